/*
 * Makes the second floor's clothes stand hold one garment and one piece of headwear, and registers
 * the stand and counter classes. Headwear is handled here and remembered in `_headNode`; any other
 * drop goes on to `S_baseModel2`. What the stand already holds on entering is taken over by
 * `onEnterTransitionFinish`, with the same sizes and points.
 */
#include "app/luxurymall/node/ClothesTwins.h"

#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town::luxurymall {

void S_model4::ctor(const Value& params) {
  S_baseModel2::ctor(params);
  _categoryName = "s_model4";
  _point = snode::paramPoint(params, "point", _point);
  _clothSize = snode::paramNumber(params, "clothSize", 1);
  // Must follow the reading of `_point`, since the default is built from it: (36.8, 192.4) gives
  // (36.8, 292.4).
  _headgearPoint = snode::paramPoint(params, "headgearPoint", _point + Point(0, 100));
  _headgearSize = snode::paramNumber(params, "headgearSize", 1);
}

bool S_model4::isHeadwear(const LifeNode* node) {
  return node && node->_myType == "DynamicNode" &&
         (node->_categoryName == "d_hat" || node->_categoryName == "d_headgear");
}

bool S_model4::staticJudgeNode(LifeNode* node) {
  if (isHeadwear(node)) {
    placeHeadwear(node);
    return true;
  }
  return S_baseModel2::staticJudgeNode(node);
}

void S_model4::placeHeadwear(LifeNode* node) {
  if (!node || isNodeGone(node)) return;
  soundEffect.playEffect("sfx26102045");
  // The old piece comes off before the new one is placed and `_headNode` is overwritten, or the
  // stand would lose track of it.
  knockOff(_headNode);
  if (isNodeGone(node)) return;
  PlaceParams pp;
  pp.pos = _headgearPoint;
  pp.z = 2;
  pp.high = 10;
  pp.noSnd = true;
  node->placeNode(this, pp);
  if (isNodeGone(node)) return;
  node->setScale(_headgearSize);
  _headNode = snode::handleOf(node);
  node->_ignoreDetect = true;
}

void S_model4::onEnterTransitionFinish() {
  // Calls `StaticNode` directly, passing over `S_baseModel2`, because the loop below does the
  // taking over itself.
  StaticNode::onEnterTransitionFinish();
  if (_hasOnEnter) return;
  _hasOnEnter = true;
  bool cloth = false, head = false;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || isNodeGone(l)) continue;
    // The first garment and the first headwear found are taken; further ones are left as they are.
    if (!cloth && isGarment(l)) {
      cloth = true;
      setClothesNode(l);
      l->setScale(_clothSize);
      // Worn where the stand hangs a garment it is given, so one lifted and put back comes
      // back to the same spot.
      if (l->getPosition() != _point) {
        l->setPosition(_point);
        LifeTool.saveNodeInfo(l, "position", Value(_point));
      }
    } else if (!head && isHeadwear(l)) {
      head = true;
      _headNode = snode::handleOf(l);
      l->_ignoreDetect = true;
      l->setScale(_headgearSize);
    }
  }
}

#define MALL_TWIN(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_TWIN(S_model2);
MALL_TWIN(S_tray);
MALL_TWIN(S_tie_rack);
MALL_TWIN(S_tie_empty);
MALL_TWIN(S_model4);

}  // namespace town::luxurymall
