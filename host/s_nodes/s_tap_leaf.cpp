/*
 * Shows one of two pictures and swaps them on touch. The flip happens when the touch begins, not
 * on release, so a drag that starts here flips the leaf too.
 */
#include "host/s_nodes/s_tap_leaf.h"

#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/services/sound.h"

namespace town {

void S_tapLeaf::ctor(const Value& params) {
  StaticNode::ctor(params);
  // Anything but 2 becomes 1, so flip and the picture name meet only these two values.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _ignoreDetect = true;
}

// Folder "diyhome/static/door2/", tag 3 and status 2 give "diyhome/static/door2/3_2.png".
std::string S_tapLeaf::picture() const { return folder + std::to_string(_tag) + "_" + std::to_string(_status) + ".png"; }

void S_tapLeaf::loadDisplay() { display(picture()); }

void S_tapLeaf::initData() { display(picture()); }

void S_tapLeaf::flip() {
  _status = _status % 2 + 1;
  soundEffect.playEffect(_status == 2 ? "sfx26109032" : "sfx26109033");
  display(picture());
  LifeTool.saveNodeInfo(this, "status", Value(_status));
}

void S_tapLeaf::onTouchBegan2(float x, float y, const Touches& t) {
  flip();
  if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeBegin(x, y, t, this);
}

void S_tapLeaf::onTouchMoved2(float x, float y, const Touches& t) {
  if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeMove(x, y, t, this);
}

void S_tapLeaf::onTouchEnded2(float x, float y, const Touches& t) {
  if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeEnd(x, y, t, this);
}

}  // namespace town
