/*
 * Lets a small cabinet take props while its door is open, and animates that door. On load the door
 * enters itself in its parent cabinet, which from then on reads the door's status to accept or
 * refuse a drop. A tap flips the status at once, plays the swing and unlocks the door in
 * finishMove. The status goes into the entry when the place is left.
 */
#include "app/zvhome/node/S_bed_cabinet.h"

#include <string>
#include <vector>

#include "app/zvhome/node/UpperKit.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/sound.h"

namespace town::zvhome {

// ---------------- Cabinet ----------------

void S_bed_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bed_cabinet";
  _imgName = "zvhome/2/static/bed/kid/cabinet.png";
  _ignoreTouch = true;
}

void S_bed_cabinet::initData() {
  // Above the bed's covers; what it holds shows a little smaller.
  setLocalZOrder(1000);
  // Walks a copy of the child list, so the loop holds even if the list changes on the way. The
  // door and children without a category keep their scale.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (!l || l->_categoryName.empty() || dynamic_cast<S_cabinet_door*>(l)) continue;
    kit::showScaled(l, 0.9f);
  }
}

bool S_bed_cabinet::staticJudgeNode(LifeNode* node) {
  S_cabinet_door* door = _door.get();
  // Until a door has entered itself, the cabinet refuses drops as if it were shut.
  if (!node || !door || isNodeGone(door) || door->_status == S_cabinet_door::kClosed) return false;
  kit::Drop d = kit::cascadeDrop(node, this);
  const Size& cs = getContentSize();
  // The drop must be more than 10 inside both edges, so a cabinet 120 wide takes x between 10 and
  // 110. The prop must also be smaller than the cabinet both ways.
  if (!(d.p.x > 10 && d.p.x < cs.width - 10)) return false;
  if (!(d.h < cs.height && d.w < cs.width)) return false;
  PlaceParams pp;
  pp.high = 5;
  // The drop point served just for the test: the prop lands near the middle of the bottom at 0.9
  // of its own size.
  kit::placeBottom(node, this, Point(cs.width / 2 - 5, 10), pp, 0.9f * node->_size);
  // Nothing can be stacked on the prop while it lies inside; nodeTouchBegan lifts this when it is
  // taken.
  if (!isNodeGone(node)) node->_ignoreDetect = true;
  return true;
}

void S_bed_cabinet::nodeTouchBegan(LifeNode* node) {
  if (node) node->_ignoreDetect = false;
}

// ---------------- Door ----------------

void S_cabinet_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet_door";
  _status = params.get("status").isNumber() ? params.get("status").asInt() : kClosed;
  // A missing, non-numeric or unknown status ends up as shut.
  if (_status != kOpen) _status = kClosed;
  _ignoreDetect = _status == kOpen;
  // Hinged on the middle of its left edge, whatever the entry says.
  _anchor = Point(0, 0.5f);
  _imgName = picture(false);
}

std::string S_cabinet_door::picture(bool open) const {
  // Tag 3 gives 3_2.png open and 3_1.png shut.
  return "zvhome/2/static/bed/kid/door/" + std::to_string(_tag) + (open ? "_2.png" : "_1.png");
}

void S_cabinet_door::initData() {
  if (_status == kOpen) display(picture(true));
  if (auto* cab = dynamic_cast<S_bed_cabinet*>(getParent()))
    cab->_door = Handle<S_cabinet_door>(selfAs<S_cabinet_door>());
}

void S_cabinet_door::onTouchBegan2(float x, float y, const Touches& t) {
  (void)x, (void)y, (void)t;
  doorEvent();
}

bool S_cabinet_door::staticJudgeNode(LifeNode* node) {
  if (!node || _status == kOpen || node->_myType != "DynamicNode") return false;
  node->placeFloor(LifeTool.getFloorPoint(node));
  return true;
}

void S_cabinet_door::doorEvent() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  _status = _status == kOpen ? kClosed : kOpen;
  // Set at the tap and not at the end of the swing, so a drop during the animation already follows
  // the new status.
  _ignoreDetect = _status == kOpen;
  if (_status == kOpen)
    openDoor();
  else
    closeDoor();
}

void S_cabinet_door::finishMove() {
  updateNodeData();
  _isDoorMove = false;
}

void S_cabinet_door::openDoor() {
  soundEffect.playEffect("sfx26116007");
  Handle<S_cabinet_door> h(selfAs<S_cabinet_door>());
  runAction(
      act::sequence({act::delay(0.1), act::fn([h] {
                       if (auto* d = h.get()) d->display(d->picture(true));
                     }),
                     act::scaleBy(0.1, 1, 1.1f), act::scaleBy(0.05, 1, 1 / 1.1f), act::fn([h] {
                       if (auto* d = h.get()) d->finishMove();
                     })}));
}

void S_cabinet_door::closeDoor() {
  soundEffect.playEffect("sfx26116008");
  // Keeps the open look through the delay, until the callback swaps in the shut one.
  display(picture(true));
  Handle<S_cabinet_door> h(selfAs<S_cabinet_door>());
  runAction(act::sequence({act::delay(0.1), act::fn([h] {
                             if (auto* d = h.get()) d->display(d->picture(false));
                           }),
                           act::scaleBy(0.1, 0.9f, 0.9f), act::scaleBy(0.05, 1 / 0.9f, 1 / 0.9f),
                           act::fn([h] {
                             if (auto* d = h.get()) d->finishMove();
                           })}));
}

void S_cabinet_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // Written after the base class has done its part, so this value is the one left by this method.
  if (_myInfo.isTable()) _myInfo["params"]["status"] = Value(_status);
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_cabinet_door", S_cabinet_door);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_bed_cabinet", S_bed_cabinet);

}  // namespace town::zvhome
