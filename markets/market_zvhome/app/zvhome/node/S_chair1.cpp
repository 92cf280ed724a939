/*
 * Seats characters and fits props on a chair whose tag selects the picture, the seat limits and
 * the polygon. A drop is first tested for cases that belong elsewhere, then the seat state is
 * rebuilt from the children, and then a role or prop handler names a holder and a target point.
 * With a holder the node is placed on the chair; without one it goes to the floor or to a fixed
 * line. Lifting a character resets its `_status` to 1, which a later drop needs for sitting down
 * again.
 */
#include "app/zvhome/node/S_chair1.h"

#include "app/zvhome/node/HomeFit.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/services/log.h"
#include "host/tools/tool.h"

namespace town::zvhome {

const S_chair1::Seat& S_chair1::seatOf(int tag) {
  static const Seat seats[] = {
      {25, 120, 35, 65, {72.5f, 35}, {{72, 35}, {123, 49}, {74, 67}, {22, 49}}},
      {31, 107, 65, 100, {69, 65}, {{70, 64}, {107, 86}, {68, 107}, {31, 83}}},
      {8, 82, 65, 100, {45, 65}, {{46, 64}, {82, 82}, {45, 106}, {8, 84}}},
      {2, 150, 80, 114, {76, 80}, {{86, 73}, {154, 104}, {72, 139}, {5, 118}}},
  };
  return seats[(tag >= 1 && tag <= 4 ? tag : 1) - 1];
}

void S_chair1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_chair1";
  _canPlaceRole = true;
  if (_tag < 1 || _tag > 4) {
    release_print("[LAYOUT] S_chair1: unknown tag", _tag, "taken as 1");
    _tag = 1;
  }
  _flipX = paramBool(params, "flipX", false);
  // A tag 1 chair takes no props, whatever the parameter says.
  _canPlaceDy = _tag == 1 ? false : paramBool(params, "canPlaceDy", true);
  // Tags 2 and 3 share picture 2 but keep separate seat limits and polygons.
  _imgName = "zvhome/1/static/chair/" + std::to_string(_tag == 3 ? 2 : _tag) + ".png";
  _polyTb = seatOf(_tag).poly;
}

void S_chair1::onRender() {
  StaticNode::onRender();
  setFlippedX(_flipX);
  if (_tag != 1) return;
  // The chair stands behind the dining table: its picture goes behind, the node stays a seat.
  hideOwnPicture(this);
  if (Node* parent = getParent()) {
    // The picture belongs to the parent and takes the chair's position and scale as they are at
    // this moment.
    auto back = addPic(parent, "zvhome/1/static/chair/1.png", _position, -2, Point(0.5f, 0));
    back->setScale(getScaleX(), getScaleY());
    _backPicture = back;
  }
}

Rect S_chair1::getInteractiveBox() { return getBoundingBoxWorld(); }

// No handler here frees the seat when its occupant is lifted, so the state is worked out anew from
// the remaining children before a drop is fitted.
void S_chair1::resetSeats() {
  for (auto& s : _seats) s = 0;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && !l->_myType.empty() && !isNodeGone(l)) _seats[0] = 1;
  }
}

std::pair<bool, Point> S_chair1::judgeInside(LifeNode* node, Point pos) const {
  float w = node ? node->getInteractiveBox().size.width : 0;
  // The qualifier is needed: inside the class the plain name finds this member and not the free
  // function.
  FitResult r = zvhome::judgeInside(_polyTb, w, pos);
  return {r.accepted, r.pos};
}

Point S_chair1::dirOffset(int dir, Point centre, Point left, Point right) const {
  return zvhome::dirOffset(_polyTb, dir, centre, left, right);
}

// Claims the seat at once. The seat point is lowered by what `sitAction` returns; a node that is
// no `GenericRole` gets the point unchanged.
std::pair<LifeNode*, Point> S_chair1::dealWithRoleNode(Point pos, LifeNode* node) {
  if (_seats[0] != 0) return {nullptr, pos};
  _seats[0] = 1;
  Point target = seatOf(_tag).point;
  if (auto* role = dynamic_cast<GenericRole*>(node)) target.y -= role->sitAction();
  return {this, target};
}

// Clamps to the seat's box first and fits into the polygon afterwards. For tag 2 a drop at (20,
// 110) is clamped to (31, 100) before the fit. The seat is not marked here; the placed child makes
// `resetSeats` count it.
std::pair<LifeNode*, Point> S_chair1::dealWithDynamicNode(Point pos, LifeNode* node) {
  if (_seats[0] != 0) return {nullptr, pos};
  const Seat& s = seatOf(_tag);
  Tool.limitNodePos(pos, s.minX, s.maxX, s.minY, s.maxY);
  auto [ok, fitted] = judgeInside(node, pos);
  if (!ok) return {nullptr, pos};
  return {this, fitted};
}

void S_chair1::placeFixPos(LifeNode* node, float disy) { zvhome::placeFixPos(this, node, disy); }

bool S_chair1::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point pos = bottomCentreIn(node->getBoundingBoxWorld(), this);
  Size cs = getContentSize();
  bool isRole = node->_myType == "RoleNode";
  // Must come before the seat test: a character let go high over a tag 1 chair right of x 360 is
  // handed to the grocery room, and the drop counts as settled whatever the room answers.
  if (isRole && _tag == 1 && _position.x > 360 && pos.y > cs.height - 40) {
    BaseMainLayer* layer = LifeTool.layer();
    if (auto* room = layer ? layer->publishedNode<LifeNode>("_groceryRoom") : nullptr) {
      if (!isNodeGone(room)) {
        room->staticJudgeNode(node);
        return true;
      }
    }
  }
  resetSeats();
  // The upper left of the tag 4 chair refuses props outright, so they do not reach the floor
  // fallback below.
  if (_tag == 4 && node->_myType == "DynamicNode" && pos.x < 100 && pos.y > 155) return false;
  LifeNode* holder = nullptr;
  Point target;
  if (pos.x > 0 && pos.x < cs.width && pos.y > 0) {
    if (isRole && node->_status == 1)
      std::tie(holder, target) = dealWithRoleNode(pos, node);
    else if (_canPlaceDy && node->_myType == "DynamicNode")
      std::tie(holder, target) = dealWithDynamicNode(pos, node);
  }
  if (holder) {
    PlaceParams pp;
    pp.pos = target + bottomAnchorOffset(node);
    node->placeNode(holder, pp);
    return true;
  }
  if (_tag == 4) {
    placeFloorFor(node);
    return true;
  }
  // Height of the fixed line by where the drop fell. Tag 2 uses 170 left of the chair, 130 over it
  // and 230 to its right; tag 3 uses 130 from just inside its left edge onwards and 230 otherwise;
  // tag 1 stays at 230.
  float disy = 230;
  if (_tag == 2 && pos.x < 0)
    disy = 170;
  else if (_tag == 2 && pos.x < cs.width)
    disy = 130;
  else if (_tag == 3 && pos.x > 0)
    disy = 130;
  placeFixPos(node, disy);
  return true;
}

// `_status` is reset for other nodes too, but only a `GenericRole` has parts 5 and 6 turned back
// to 0 and moved to their stored `_position`. Parts that are absent are skipped.
void standUpLifted(LifeNode* node) {
  if (!node || node->_status == 1) return;
  node->_status = 1;
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role) return;
  for (int i : {5, 6}) {
    auto it = role->_parts.find(i);
    if (it == role->_parts.end()) continue;
    if (RoleLimb* limb = it->second.get()) {
      limb->setRotation(0);
      limb->setPosition(limb->_position);
    }
  }
}

void S_chair1::roleTouchBegan(LifeNode* node) { standUpLifted(node); }

static PackageClassRegistrar chairRegistrar(
    "zvhome", "app.zvhome.node.S_chair1",
    [] { return std::static_pointer_cast<Node>(std::make_shared<S_chair1>()); }, S_chair1::TAG);

}  // namespace town::zvhome
