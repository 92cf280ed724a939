/*
 * Squashes with a sound when tapped, ignoring further taps until the squash ends, and passes on
 * whatever is dropped on it.
 */
#include "app/hospital/node/S_pillow.h"

#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town::hospital {

void S_pillow::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_pillow";
  _ignoreDetect = true;
}

void S_pillow::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26102052");
  Handle<S_pillow> me = snode::handleOf(this);
  // The factors apply to the pillow's size relative to its parent and end at 1, 1, so repeated
  // taps do not leave it deformed.
  snode::squash(this, relativeScale(getParent(), _size), {{1.03f, 0.97f}, {0.97f, 1.03f}, {1, 1}}, 0.1f,
                [me] {
                  if (S_pillow* p = me.get()) p->_isTouch = false;
                });
}

bool S_pillow::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (auto* holder = asLife(getParent()))
    holder->staticJudgeNode(node);
  else
    node->placeFloor();
  return true;
}

}  // namespace town::hospital
