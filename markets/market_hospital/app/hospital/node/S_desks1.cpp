/*
 * Handles a curtain that opens and closes and four desks that decide where things let go over them
 * come to rest. Each desk's staticJudgeNode takes the drop's bottom-centre point in desk space,
 * checks it against ranges or polygons that outline the usable top, and places the node there
 * through placeOn. What does not fit goes to the floor, and some desks hand characters or stray
 * drops to another fixture published on the main layer. Desks with lamps or signs widen their
 * touch box to include them, then use canBeTouch to turn down the empty corners this adds.
 */
#include "app/hospital/node/S_desks1.h"

#include "app/hospital/node/S_balance.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::hospital {

namespace {
// On the desk with the node's bottom centre at `p` (`atPoint`: the node's own position at `p`).
void placeOn(LifeNode* desk, LifeNode* node, Point p, std::optional<int> z = std::nullopt, bool atPoint = false) {
  snode::InsidePlace how;
  how.z = z;
  if (atPoint)
    snode::placeInsideAt(node, desk, p, how);
  else
    snode::placeInside(node, desk, p, how);
}
}  // namespace

// Null when the desk has no such field, when the field holds another type, or when the computer is
// gone. The cast matches only Handle<LifeNode>, so the field has to be stored as exactly that.
LifeNode* deskComputer(LifeNode* desk) {
  if (!desk) return nullptr;
  auto it = desk->fields.find("_computer");
  if (it == desk->fields.end()) return nullptr;
  auto* h = std::any_cast<Handle<LifeNode>>(&it->second);
  LifeNode* c = h ? h->get() : nullptr;
  return isNodeGone(c) ? nullptr : c;
}

// ---------------- Curtain ----------------

void S_curtain1_1::ctor(const Value& params) {
  S_baseDoor::ctor(params);
  _categoryName = "s_curtain1_1";
  _imgName = "hospital/1/static/curtain/2.png";
  _ignoreDetect = true;
  // With the anchor in the top left corner, scaling and skewing gather the curtain towards that
  // corner while it stays hung there.
  _anchor = Point(0, 1);
  _size = 1;
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _saveStatus = false;
}

void S_curtain1_1::loadOther() {
  setScaleX(0.5f);
  setScaleY(1);
  runAction(act::skewTo(1.0 / 60, 0, -26));
}

void S_curtain1_1::initData() {
  // The curtain is built in its open pose, so one saved as closed runs the whole closing motion on
  // load, with its sound.
  if (_status == 2) closeDoor();
}

// Status 1 is open and 2 is closed, the reverse of the dental compartment door. The formula swaps
// them: 1 % 2 + 1 = 2 and 2 % 2 + 1 = 1. Taps during a motion are ignored.
void S_curtain1_1::doorEvent() {
  if (_isDoorMove) return;
  _status = _status % 2 + 1;
  if (_status == 1)
    openDoor();
  else
    closeDoor();
}

void S_curtain1_1::changeStatus(int status) {
  _status = status;
  // The value is saved only if the node carries an info table; without one, just the member
  // changes.
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(status));
}

void S_curtain1_1::openDoor(bool) {
  soundEffect.playEffect("sfx26111024");
  _isDoorMove = true;
  changeStatus(1);
  // The callback holds a handle because the curtain may be gone before the motion ends. Until it
  // runs, _isDoorMove keeps doorEvent from starting another motion.
  Handle<S_curtain1_1> me = snode::handleOf(this);
  runAction(act::sequence({act::spawn({act::ease(act::skewTo(0.15, 0, -28), "sineout"),
                                       act::ease(act::scaleTo(0.15, 0.5f, 1), "sineout")}),
                           act::fn([me] {
                             if (auto* c = me.get()) c->_isDoorMove = false;
                           })}));
}

void S_curtain1_1::closeDoor(bool) {
  soundEffect.playEffect("sfx26111023");
  _isDoorMove = true;
  changeStatus(2);
  Handle<S_curtain1_1> me = snode::handleOf(this);
  // Closes in two steps: it first gathers a little too far, to a width of 0.12, then settles back
  // to 0.15, with the skew going to -9 and then -10. The whole motion takes 0.22 seconds.
  runAction(act::sequence({act::spawn({act::ease(act::scaleTo(0.15, 0.12f, 1), "sineout"),
                                       act::ease(act::skewTo(0.15, 0, -9), "sineout")}),
                           act::spawn({act::ease(act::scaleTo(0.07, 0.15f, 1), "sineout"),
                                       act::ease(act::skewTo(0.07, 0, -10), "sineout")}),
                           act::fn([me] {
                             if (auto* c = me.get()) c->_isDoorMove = false;
                           })}));
}

void S_curtain1_1::placeFloorFor(LifeNode* node, float disy, bool) {
  if (!node) return;
  node->setScale(node->_size * snode::stripScale());
  node->placeFloor(LifeTool.getFloorPoint(node, disy));
}

// ---------------- Plain desk ----------------

void S_desk1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk1";
  if (_imgName.empty()) _imgName = "hospital/1/static/desk/1.png";
}

// Moves a character straight down or up to disy above the strip's base, keeping its x, and then
// releases it through placeStaticNode with this desk as the judging node. Does nothing without a
// strip.
void S_desk1::placeFixPos(LifeNode* node, float disy) {
  Strip* strip = LifeTool.strip();
  if (!node || !strip) return;
  Point world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
  Point inStrip = strip->convertToNodeSpace(world);
  inStrip.y = strip->py() + disy + Tool.getChangeAnchorOffset(node, Point(0.5f, 0)).y;
  node->_judgeNode = snode::handleOf<LifeNode>(this);
  Point target = strip->convertToWorldSpace(inStrip);
  if (Node* parent = node->getParent()) node->setPosition(parent->convertToNodeSpace(target));
  Handle<LifeNode> before = _releasing;
  Point beforePoint = _releasePoint;
  // Marks the node as being released, so that if placeStaticNode asks this desk again,
  // staticJudgeNode puts it at _releasePoint instead of calling placeFixPos once more without end.
  // The earlier values are put back afterwards, so a nested release does not wipe out the outer
  // one.
  _releasing = snode::handleOf<LifeNode>(node);
  _releasePoint = Point(inStrip.x, strip->py() + disy);
  node->placeStaticNode(target);
  _releasing = before;
  _releasePoint = beforePoint;
}

bool S_desk1::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (node->_myType == "RoleNode") {
    if (_releasing.get() == node) {
      node->placeFloor(_releasePoint);
      return true;
    }
    placeFixPos(node, 60);
    return true;
  }
  snode::DropBox d = snode::dropBox(node, this);
  Point p = d.p;
  // The usable top starts at x = 140, and only props up to 100 wide are accepted.
  if (p.y >= 30 && p.x >= 140 && d.w <= 100) {
    Tool.limitNodePos(p, 140 + d.w / 2, cw() - d.w / 2 - 10, 80.f, 100.f);
    // Follows the slant of the desk top: the further back a prop stands, the further right it
    // goes. At y = 95 it moves 15, at the limit of 100 it moves 20. The shift is applied after the
    // clamp.
    p.x += p.y - 80;
    placeOn(this, node, p);
    return true;
  }
  placeFloorFor(node, 50, false);
  return true;
}

// ---------------- Guide desk ----------------

void S_desk2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk2";
  if (_imgName.empty()) _imgName = "hospital/1/static/desk2/4.png";
  _canPlaceRole = true;
  // Two separate areas of the desk top, in desk space. The second surrounds the spot at (403.9,
  // 183.9) where the phone snaps into place.
  _polyTbl = {{{20, 132}, {116, 98}, {237, 87}, {289, 110}, {218, 161}, {113, 190}, {9, 188}},
              {{380, 119}, {449, 155}, {439, 219}, {377, 221}}};
}

void S_desk2::loadOther() {
  auto lamp = snode::addPicture(this, "hospital/1/static/desk2/1.png", Point(223.0f, 431.3f), 998, Point(0.5f, 0));
  lamp->setScale(1 / 0.99f);
  _lamp = Handle<Sprite>(lamp);
}

Rect S_desk2::getTouchBox() { return snode::withShown(StaticNode::getTouchBox(), {_lamp.get()}); }

// The touch box is one rectangle around desk and lamp, so it also spans empty space beside the
// lamp. Only points on the desk's own box or on the visible lamp count. The base class version is
// called by name because the override already includes the lamp.
bool S_desk2::canBeTouch(const Point& world) {
  if (StaticNode::getTouchBox().containsPoint(world)) return true;
  Sprite* lamp = _lamp.get();
  return lamp && lamp->isVisibleCascade() && lamp->getBoundingBoxWorld().containsPoint(world);
}

void S_desk2::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty() && l->_name.isString() && l->_name.asString() == "phoneBottom")
      _bottom = snode::handleOf(l);
}

// Gives the number of the area, counting from 1, so the result is never 0 and can be tested
// directly for having a value.
std::optional<int> S_desk2::getPutPoint(Point pos) const {
  for (size_t i = 0; i < _polyTbl.size(); ++i)
    if (pointInPolygon(pos, _polyTbl[i]) == 1) return int(i) + 1;
  return std::nullopt;
}

bool S_desk2::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  snode::DropBox d = snode::dropBox(node, this);
  Point p = d.p;
  if (node->_myType == "RoleNode" && p.y >= 60 && p.x >= 100 && p.x <= 350) {
    if (node->_categoryName == "baby")
      Tool.limitNodePos(p, 100 + d.w / 2, 300 - d.w / 2, 145.f, 155.f);
    else
      Tool.limitNodePos(p, 100 + d.w / 2, 350 - d.w / 2, 120.f, 140.f);
    // Depth -1 draws the character behind the desk. Here the node's own position is set to the
    // point, not its bottom centre as for props.
    placeOn(this, node, p, -1, true);
    return true;
  }
  if (node->_myType != "RoleNode" && p.y >= 60 && getPutPoint(p) && !node->_canPlaceRole) {
    std::optional<int> z;
    LifeNode* stand = _bottom.get();
    // A phone let go within 20 of its stand snaps onto it and takes the stand's depth. It must
    // first have been let go inside one of the two areas, like any other prop.
    if (node->_name.isString() && node->_name.asString() == "phone" && stand && !isNodeGone(stand) &&
        p.distance(stand->getPosition()) <= 20) {
      p = Point(403.9f, 183.9f);
      z = stand->getLocalZOrder();
    }
    placeOn(this, node, p, z);
    return true;
  }
  placeFloorFor(node, 0, false);
  return true;
}

// ---------------- Dispensary desk ----------------

void S_desk3::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk3";
  if (_imgName.empty()) _imgName = "hospital/1/static/desk3/1.png";
}

void S_desk3::loadOther() {
  // Order matters: getInteractiveBox uses only the first of these pictures, while the touch tests
  // go through all three.
  _decor = {
      Handle<Sprite>(snode::addPicture(this, "hospital/1/static/desk3/2.png", Point(253.8f, 89.4f), 999, Point(0.5f, 0))),
      Handle<Sprite>(snode::addPicture(this, "hospital/1/static/desk3/3.png", Point(20.1f, 90.0f), 989, Point(0.5f, 0))),
      Handle<Sprite>(
          snode::addPicture(this, "hospital/1/static/desk3/logo.png", Point(468.4f, 298.3f), 1000, Point(0.5f, 0)))};
}

Rect S_desk3::getTouchBox() {
  Rect box = StaticNode::getTouchBox();
  for (auto& d : _decor) box = snode::withShown(box, {d.get()});
  return box;
}

Rect S_desk3::getInteractiveBox() {
  Rect box = StaticNode::getInteractiveBox();
  if (!_decor.empty()) box = snode::withShown(box, {_decor.front().get()});
  return box;
}

bool S_desk3::canBeTouch(const Point& world) {
  if (StaticNode::getTouchBox().containsPoint(world)) return true;
  for (auto& d : _decor)
    if (Sprite* s = d.get(); s && s->isVisibleCascade() && s->getBoundingBoxWorld().containsPoint(world)) return true;
  return false;
}

bool S_desk3::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (node->_myType == "RoleNode") {
    auto* layer = LifeTool.layer();
    auto* counter = layer ? layer->publishedNode<RoleInto>("_floor1cabinet2") : nullptr;
    // Characters are handed to the counter, whose answer is not passed on: the drop counts as
    // handled either way.
    if (counter && !isNodeGone(dynamic_cast<Node*>(counter)))
      counter->judgeRoleInto(node);
    else
      node->placeFloor();
    return true;
  }
  snode::DropBox d = snode::dropBox(node, this);
  Point p = d.p;
  // The test is wider than the place it leads to: a prop let go at x = 60 is accepted and then
  // pulled in to at least 160 plus half its width.
  if (p.x >= 60 && p.y >= 30 && d.w <= 0.6f * _rect.size.width && !node->_canPlaceRole) {
    Tool.limitNodePos(p, 160 + d.w / 2, 460 - d.w / 2, 90.f, 130.f);
    if (LifeNode* computer = deskComputer(this)) {
      // A prop that would stand inside the computer's box, level with its base or higher, is moved
      // to 10 below that base. With the base at 110, a prop at y = 120 goes to 100.
      if (computer->py() <= p.y && computer->getBoundingBox().containsPoint(p)) p.y = computer->py() - 10;
    }
    placeOn(this, node, p);
    return true;
  }
  placeFloorFor(node, 50, true);
  return true;
}

// ---------------- Instrument desk ----------------

void S_desk4::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk4";
  if (_imgName.empty()) _imgName = "hospital/1/static/desk4/1.png";
  _canPlaceRole = true;
}

void S_desk4::onRender() {
  StaticNode::onRender();
  // The outline has a notch in its back edge: between about x = 139 and 317 the top reaches only
  // to y = 105, while both sides go up to about 160.
  _polyTbl = {{{3, 159}, {61, 88}, {435, 89}, {397, 157}, {345, 162}, {322, 154}, {317, 105}, {139, 105}, {128, 157}}};
}

// Tries the point as given and then again at y = 90, near the front edge, which catches drops in
// the notch: (230, 140) is outside but (230, 90) is inside. A point such as (30, 100) fails both
// times. The y is overwritten even on failure, so the caller passes a copy.
std::optional<int> S_desk4::getPutPoint(Point& pos) const {
  for (size_t i = 0; i < _polyTbl.size(); ++i)
    if (pointInPolygon(pos, _polyTbl[i]) == 1) return int(i) + 1;
  pos.y = 90;
  for (size_t i = 0; i < _polyTbl.size(); ++i)
    if (pointInPolygon(pos, _polyTbl[i]) == 1) return int(i) + 1;
  return std::nullopt;
}

bool S_desk4::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  snode::DropBox d = snode::dropBox(node, this);
  Point p = d.p;
  bool role = node->_myType == "RoleNode";
  if (role && p.y >= 60) {
    if (p.x >= 100 && p.x <= 350) {
      Tool.limitNodePos(p, 100 + d.w / 2, 350 - d.w / 2, 120.f, 140.f);
      placeOn(this, node, p, -1, true);
      return true;
    }
  } else if (d.w <= 200 && !node->_canPlaceRole) {
    Point q = p;
    if (getPutPoint(q)) {
      placeOn(this, node, q);
      return true;
    }
  }
  // True while any part of the node reaches past the desk's left edge. For a node 60 wide, x = -29
  // still belongs to the desk, and from -30 on it goes to the scale.
  if (p.x > -d.w / 2) {
    placeFloorFor(node);
    return true;
  }
  // Wholly left of the desk: the scale judges it; without a scale it falls to its floor point.
  auto* layer = LifeTool.layer();
  auto* scale = layer ? layer->publishedNode<S_balance>("_balance") : nullptr;
  if (scale && !isNodeGone(scale)) return scale->staticJudgeNode(node);
  node->placeFloor();
  return true;
}

void S_desk4::placeFloorFor(LifeNode* node, float disy, bool) {
  Strip* strip = LifeTool.strip();
  if (!node || !strip) return;
  // Just behind the desk's top edge, below where the node was let go.
  Point world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
  Point inStrip = strip->convertToNodeSpace(world);
  Node* parent = getParent();
  Point top = parent ? strip->convertToNodeSpace(parent->convertToWorldSpace(Point(0, py() + ch()))) : Point(0, py() + ch());
  // The small random spread keeps nodes from lining up at one height. At strip scale 1 and a draw
  // of 6, a prop goes 6 above the desk's top edge and a character 24 below it, before disy is
  // added.
  inStrip.y = top.y + float(rng().random(5, 10)) * snode::stripScale() - (node->_myType == "RoleNode" ? 30 : 0) + disy;
  inStrip = inStrip + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  node->placeFloor(inStrip);
}

}  // namespace town::hospital
