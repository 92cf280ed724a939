/*
 * Sets up the manor's windows, curtains, doors and windmill, and handles their taps. Each ctor()
 * runs the host's first and then fills in a picture from the tag if none was given. Doors work in
 * two ways: a leaf with end points slides by itself, while a leaf without them passes its tap to
 * the frame, which holds the open state, saves it and moves its leaves together.
 */
#include "app/diycountrysidemanor/node/S_nodes.h"

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town::diycountrysidemanor {

namespace {
const std::string kStatic = "diycountrysidemanor/static/";
constexpr const char* kCurtainSound = "sfx26102010";
constexpr const char* kDoorOpenSound = "sfx26102001";
constexpr const char* kDoorCloseSound = "sfx26102002";
// tagged("door", 1, "out") gives "diycountrysidemanor/static/door/out1.png".
std::string tagged(const std::string& folder, int tag, const std::string& prefix = "") {
  return kStatic + folder + "/" + prefix + std::to_string(tag) + ".png";
}
}  // namespace

void S_window::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_window";
  if (_imgName.empty()) _imgName = tagged("window", _tag);
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_curtain1::ctor(const Value& params) {
  // The sounds are set before the base ctor() so that they are in place while it runs.
  leafValues.openSound = kCurtainSound;
  leafValues.closeSound = kCurtainSound;
  S_baseSlidingLeaf::ctor(params);
  _categoryName = "s_curtain1";
  if (_imgName.empty()) _imgName = tagged("curtain", _tag);
}

void S_curtain::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_curtain";
  if (_imgName.empty()) _imgName = tagged("curtain", _tag, "single");
  _ignoreDetect = true;
}

void S_curtain::onTouchBegan2(float, float, const Touches&) {
  // A tap during a sway is ignored, or a second set of skews would fight the first. The sway lasts
  // 0.3 + 0.4 + 0.3 = 1 s and ends upright, and its last step clears the flag.
  if (_isSway) return;
  _isSway = true;
  soundEffect.playEffect(kCurtainSound);
  Handle<S_curtain> h = snode::handleOf(this);
  runAction(act::sequence({act::skewTo(0.3, 4, 0), act::skewTo(0.4, -3, 0), act::skewTo(0.3, 0, 0), act::fn([h] {
                             if (S_curtain* c = h.get()) c->_isSway = false;
                           })}));
}

void S_doorsingle::ctor(const Value& params) {
  leafValues.openSound = kDoorOpenSound;
  leafValues.closeSound = kDoorCloseSound;
  S_baseSlidingLeaf::ctor(params);
  // Asked only after the base ctor() has been given the parameters.
  leafValues.tapWorks = hasEndPoints();
  // A leaf in a frame is quiet: the frame sounds.
  if (!hasEndPoints()) leafValues.openSound = leafValues.closeSound = "";
  _categoryName = "s_doorsingle";
  if (_imgName.empty()) _imgName = tagged("door", _tag);
}

void S_doorsingle::onTouchBegan2(float x, float y, const Touches& t) {
  if (hasEndPoints()) {
    S_baseSlidingLeaf::onTouchBegan2(x, y, t);
    return;
  }
  // A leaf without end points whose parent is not a door frame does nothing when tapped.
  if (auto* frame = dynamic_cast<S_doorout*>(getParent())) frame->doorEvent();
}

void S_doorout::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_doorout";
  if (_imgName.empty()) _imgName = tagged("door", _tag, "out");
  // Only 1 means open; a missing status reads as 2, and any other number also leaves the door
  // shut.
  _isOpen = params.get("status").asInt(2) == 1;
  _ignoreDetect = true;
}

void S_doorout::initData() {
  StaticNode::initData();
  // Puts the leaves in the saved state at once, without a slide.
  slideLeaves(false);
}

void S_doorout::slideLeaves(bool animate) {
  for (auto& c : getChildren()) {
    auto* leaf = dynamic_cast<S_doorsingle*>(c.get());
    // Leaves with their own end points are left alone; they keep their own travel and state.
    if (!leaf || isNodeGone(leaf) || leaf->hasEndPoints()) continue;
    float w = leaf->getContentSize().width * kSlideShare;
    // A leaf 100 wide slides by 80: to the left for tag 1, to the right for any other tag. The
    // distance is set before setOpen() so that the move can use it.
    leaf->_slideBy = Point(leaf->_tag == 1 ? -w : w, 0);
    leaf->setOpen(_isOpen, animate);
  }
}

void S_doorout::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

void S_doorout::doorEvent() {
  // One leaf still moving blocks the whole tap, so the state can't flip halfway through a slide
  // and the two leaves stay in step.
  for (auto& c : getChildren())
    if (auto* leaf = dynamic_cast<S_doorsingle*>(c.get()); leaf && leaf->_isMove) return;
  _isOpen = !_isOpen;
  // Saved before the slide starts, as 1 or 2, the values ctor() reads back.
  LifeTool.saveNodeInfo(this, "status", Value(_isOpen ? 1 : 2));
  soundEffect.playEffect(_isOpen ? kDoorOpenSound : kDoorCloseSound);
  slideLeaves(true);
}

void S_windmill::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_windmill";
  if (_imgName.empty()) _imgName = kStatic + "windmill/1.png";
  _ignoreDetect = true;
  _ignoreTouch = true;
}

void S_windmill::loadOther() {
  StaticNode::loadOther();
  auto sails = Sprite::create(kStatic + "windmill/2.png");
  sails->setAnchorPoint({0.5f, 0.5f});
  sails->setPosition(kHub);
  // The sails are a child of the tower, so kHub is in the tower's own coordinates and they move
  // with it.
  sails->to(this, 1);
  // A relative turn of 360 degrees can repeat without a jump, at 45 degrees a second.
  sails->runAction(act::repeatForever(act::rotateBy(kTurnTime, 360)));
  _sails = sails;
}

}  // namespace town::diycountrysidemanor
