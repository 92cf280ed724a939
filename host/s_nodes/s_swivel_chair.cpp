/*
 * Runs a chair made of a base and a seat node that is the base's child. The seat enters itself in
 * the base's `_top` from initData, and a tap on either node ends in the base's chairEvent, which
 * flips the height and moves the seat. `_touchTag` refuses further toggles until the last step of
 * the move clears it. The two `_status` fields differ: in the base it is the height (1 down, 2
 * up), in the seat it tells whether a character sits there (0 no, 1 yes).
 */
#include "host/s_nodes/s_swivel_chair.h"

#include "engine/action.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town {

// ---------------- Base ----------------

void S_baseSwivelChair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_chair1";
  _imgName = values_.readImgName ? params.get("imgName").asString(values_.basePicture)
                                 : values_.basePicture;
  // Anything but 2 becomes 1, which keeps the toggle in chairEvent within 1 and 2.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _ignoreDetect = true;
}

void S_baseSwivelChair::chairEvent() {
  if (_touchTag) return;
  _touchTag = true;
  // 1 % 2 + 1 gives 2, and 2 % 2 + 1 gives 1.
  _status = _status % 2 + 1;
  if (Node* top = _top.get()) {
    if (_status == 2)
      chairUpAction(top);
    else
      chairDownAction(top);
  } else {
    // With no seat registered no action runs that could release the lock, so it is released here;
    // the status has still changed.
    _touchTag = false;
  }
}

void S_baseSwivelChair::chairUpAction(Node* top) {
  soundEffect.playEffect("sfx26111001");
  Handle<S_baseSwivelChair> h = snode::handleOf(this);
  // Stopping the seat's actions also drops the closing step of an earlier move, so the new
  // sequence has to clear `_touchTag` itself.
  top->stopAllActions();
  top->runAction(act::sequence({act::ease(act::moveTo(kMoveTime, kRaised), "backOut"), act::fn([h] {
                                  if (auto* c = h.get()) c->_touchTag = false;
                                })}));
}

void S_baseSwivelChair::chairDownAction(Node* top) {
  soundEffect.playEffect("sfx26111002");
  Handle<S_baseSwivelChair> h = snode::handleOf(this);
  top->stopAllActions();
  top->runAction(act::sequence({act::moveTo(kMoveTime, kLowered), act::fn([h] {
                                  if (auto* c = h.get()) c->_touchTag = false;
                                })}));
}

void S_baseSwivelChair::onTouchBegan2(float x, float y, const Touches& t) { _tap.began(this, x, y, t); }

void S_baseSwivelChair::onTouchMoved2(float x, float y, const Touches& t) { _tap.moved(this, x, y, t); }

void S_baseSwivelChair::onTouchEnded2(float x, float y, const Touches& t) {
  switch (_tap.ended(this, x, y, t)) {
    case snode::StripPassTap::End::OtherFinger: _touchTag = false; break;
    case snode::StripPassTap::End::Tap: chairEvent(); break;
    case snode::StripPassTap::End::Moved: break;
  }
}

void S_baseSwivelChair::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // The height is written under the `status` key that ctor reads. An entry that is no table is
  // left alone, and a missing `params` table is made first.
  if (!_myInfo.isTable()) return;
  if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
  _myInfo["params"]["status"] = _status;
}

// ---------------- Seat ----------------

void S_baseSwivelChairTop::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_chair_top";
  _imgName = values_.readImgName ? params.get("imgName").asString(values_.seatPicture)
                                 : values_.seatPicture;
  _canPlaceRole = true;
  _status = 0;
  _placePosX = values_.readPlacePosX ? snode::paramNumber(params, "placePosX", values_.placePosX)
                                     : values_.placePosX;
}

void S_baseSwivelChairTop::initData() {
  if (S_baseSwivelChair* b = base()) b->_top = snode::handleOf(this);
  if (!values_.reseatAtStart) return;
  for (auto& c : getChildren()) {
    auto* role = dynamic_cast<GenericRole*>(c.get());
    if (!role || isNodeGone(role)) continue;
    // Seated again where it was saved: the seat offset is not taken off a second time.
    role->sitAction();
    // Props are refused by `_status` alone, not by a look at the children, so a restored character
    // has to set it here.
    _status = 1;
  }
}

bool S_baseSwivelChairTop::getChildrenNum() const {
  // Only life nodes that are not gone and have a category name occupy the seat; other children
  // leave it free.
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && !isNodeGone(l) && !l->_categoryName.empty()) return false;
  }
  return true;
}

bool S_baseSwivelChairTop::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point p = snode::dropPoint(node, this, false);
  Size cs = getContentSize();
  float w = cs.width;
  Point target;
  // A character may miss the seat by half its width on either side: with w 100, x from -50 to 150
  // is taken. It needs a seat without props, while a prop needs only that nobody sits, so several
  // props can share the seat.
  bool role = node->_myType == "RoleNode" && node->_status == 1 && getChildrenNum() &&
              p.x > -0.5f * w && p.x < 1.5f * w && p.y > -70 &&
              (!values_.roleMaxY || p.y < *values_.roleMaxY) && _status == 0;
  if (role) {
    _status = 1;
    float d = 0;
    if (auto* r = dynamic_cast<GenericRole*>(node)) {
      d = r->sitAction();
      // The offset returned by sitAction lowers the character: with d 5 an officer is set at y 18,
      // another character at y 38.
      target = Point(_placePosX, (r->_roleType == "officer" ? 23 : 43) - d);
    } else {
      target = Point(_placePosX, 43);
    }
  } else {
    float propMaxY = values_.propMaxY.value_or(cs.height);
    // A world box width against the seat's units, as the seat was measured.
    bool prop = node->_myType == "DynamicNode" && p.x > 0 && p.x < w && p.y > 0 &&
                p.y < propMaxY && _status == 0 && node->getBoundingBoxWorld().size.width < 120;
    if (!prop) return false;
    target = Point(77, 53);
  }
  PlaceParams pp;
  // The target is meant for the node's bottom centre, so the offset for its own anchor is added.
  pp.pos = target + snode::anchorOffset(node, Point(0.5f, 0));
  node->placeNode(this, pp);
  return true;
}

void S_baseSwivelChairTop::roleTouchBegan(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  // A character whose `_status` is already 1 was not seated, so the seat's state stays as it is.
  if (!role || role->_status == 1) return;
  role->_status = 1;
  // Both feet go back to zero rotation and their stored `_position`; a missing part is skipped.
  for (int i : {5, 6}) {
    auto it = role->_parts.find(i);
    if (RoleLimb* foot = it == role->_parts.end() ? nullptr : it->second.get()) {
      foot->setRotation(0);
      foot->setPosition(foot->_position);
    }
  }
  // Frees the seat; until then staticJudgeNode refuses every drop.
  _status = 0;
}

void S_baseSwivelChairTop::onTouchBegan2(float x, float y, const Touches& t) {
  // A touch high on the screen belongs to what hangs above the chair, never to the chair.
  bool high = values_.topTouchMaxY && y > *values_.topTouchMaxY;
  _tap.began(this, x, y, t, !high);
}

void S_baseSwivelChairTop::onTouchMoved2(float x, float y, const Touches& t) { _tap.moved(this, x, y, t); }

void S_baseSwivelChairTop::onTouchEnded2(float x, float y, const Touches& t) {
  if (_tap.ended(this, x, y, t) != snode::StripPassTap::End::Tap) return;
  if (S_baseSwivelChair* b = base()) b->chairEvent();
}

}  // namespace town
