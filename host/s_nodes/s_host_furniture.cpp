/*
 * Builds a room's furniture and settles what is dropped on it. Constructors read shared settings
 * through `HostFurnitureInfo`, and `loadDisplay()` turns them into a picture. A drop arrives at
 * `staticJudgeNode()`, which seats a character, stands a prop in or on the piece, puts it on the
 * floor, or returns false to decline it. Hinged doors are children of their furniture: they pass
 * drops up to it, and it reads their `_status` to decide whether they keep things out. Animations
 * set a busy flag first and clear it in their last step through a `Handle`, as the node may be
 * gone by then.
 */
#include "host/s_nodes/s_host_furniture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/action.h"
#include "engine/texture.h"
#include "host/diy/base_furniture.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_base_hanger.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town {

namespace {

// Clamp with crossed bounds giving their midpoint.
float clampMid(float v, float lo, float hi) {
  // A prop wider than its holder crosses the bounds, which `std::clamp` does not allow. A prop 120
  // wide in a piece 100 wide has bounds 60 and 40 and lands on 50, the middle.
  if (lo > hi) return (lo + hi) / 2;
  return std::clamp(v, lo, hi);
}

std::string lower(std::string s) {
  // The cast matters: `std::tolower` is undefined for negative values, which a plain char can
  // hold.
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Offset that puts the node's bottom centre on a point once it stands at `scale`.
Point bottomOffsetAt(const LifeNode* node, float scale) {
  // A node of 100 x 80 with its anchor in the middle, at scale 0.5, gives (0, 20): placed 20 above
  // the point, it has its lower edge on it.
  const Size& cs = node->getContentSize();
  const Point& a = node->getAnchorPoint();
  return Point((a.x - 0.5f) * cs.width * scale, a.y * cs.height * scale);
}

// The same for a node as it stands now, turned or not: a turned prop's bottom centre is that of
// its turned box, which its anchor offset alone does not give.
Point placedBottomOffset(const LifeNode* node, float scale) {
  // Whole turns count as upright, and so does anything within 0.01 degrees past one.
  if (std::fmod(std::fabs(node->getRotation()), 360.0f) < 0.01f) return bottomOffsetAt(node, scale);
  float worldScale = node->getScaleX();
  // The scales of all ancestors are multiplied in, so world distances can be turned back into the
  // node's own units.
  for (const Node* p = node->getParent(); p; p = p->getParent()) worldScale *= p->getScaleX();
  if (worldScale == 0) return bottomOffsetAt(node, scale);
  Rect box = node->getBoundingBoxWorld();
  Point anchor = node->worldpoint();
  // At a world scale of 0.5 and a target scale of 1, f is 2: an anchor 30 above the box on screen
  // gives an offset of 60. The absolute value keeps a mirrored node from turning the offset round.
  float f = scale / std::fabs(worldScale);
  return Point((anchor.x - box.getMidX()) * f, (anchor.y - box.getMinY()) * f);
}

// World units per unit of the node's own space.
float worldUnit(const Node* n) {
  Size cs = n->getContentSize();
  Rect wb = n->getBoundingBoxWorld();
  // A node without a width, or with none on screen, cannot be measured, so the strip's scale
  // stands in and callers still have something to divide by.
  if (cs.width > 0 && wb.size.width > 0) return wb.size.width / cs.width;
  return snode::stripScale();
}

}  // namespace

// ---------------- Shared settings ----------------

void HostFurnitureInfo::read(LifeNode& node, const Value& params) {
  isDiyroom = params.get("isDiyroom").truthy();
  if (isDiyroom) node._typeName = "Furniture";
  // The first of these keys that holds a non-empty string wins, in this order.
  for (const char* key : {"imgPre", "imgPath", "prePath"}) {
    if (params.get(key).isString() && !params.get(key).asString().empty()) {
      imgPre = params.get(key).asString();
      break;
    }
  }
  parentTag = params.get("parentTag").asInt(0);
  Value r = params.get("rect");
  if (r.isTable()) {
    // A table of four or more entries gives its size in `at(2)` and `at(3)`; a shorter one is read
    // as a size itself. A width or height of zero or less leaves `rect` unset, and the picture's
    // size stands.
    Size s = r.size() >= 4 ? Size(float(r.at(2).asNumber()), float(r.at(3).asNumber()))
                           : r.asSize(Size());
    if (s.width > 0 && s.height > 0) rect = s;
  }
  // Can set the flip but not clear it, so a flip already on the node stays.
  if (params.get("isFlipX").truthy() || params.get("isFlip").truthy()) node._isFlip = true;
}

std::string HostFurnitureInfo::folder(const LifeNode& node) const {
  // The result ends in a slash, so callers can append a file name directly. Without `imgPre` a
  // category "S_Oven" gives "diyroom/static/s_oven/".
  if (!imgPre.empty()) return imgPre.back() == '/' ? imgPre : imgPre + "/";
  std::string cat =
      node._categoryName.empty() ? lower(node.className()) : lower(node._categoryName);
  return "diyroom/static/" + cat + "/";
}

std::string HostFurnitureInfo::picture(const LifeNode& node) const {
  // The node's own picture comes first, then an `imgPre` that is itself a ".png", then the
  // numbered file: `imgPre` "a/b" with tag 3 gives "a/b/3.png".
  if (!node._imgName.empty()) return node._imgName;
  // The length test has to come first, as `size() - 4` would wrap round on a shorter string.
  if (imgPre.size() > 4 && imgPre.compare(imgPre.size() - 4, 4, ".png") == 0) return imgPre;
  return folder(node) + std::to_string(node._tag) + ".png";
}

// ---------------- Furniture ----------------

void S_hostFurniture::ctor(const Value& params) {
  StaticNode::ctor(params);
  _info.read(*this, params);
}

void S_hostFurniture::loadDisplay() {
  display(_info.picture(*this));
  // Follows `display()` so that the given size, not the picture's, is the one that remains.
  if (_info.rect) setContentSize(*_info.rect);
  setFlippedX(_isFlip);
}

void S_hostFurniture::loadOther() {
  if (_info.rect) setContentSize(*_info.rect);
  // A holder with an id (DIY seats) is found by the characters saved in it.
  if (_tblIndex)
    if (auto* layer = LifeTool.layer()) layer->ownerRoleStaticNode(this);
}

// One open door is enough, and a piece without doors counts as open, so `needsOpenDoor` does not
// block it.
bool S_hostFurniture::doorOpen() const {
  bool any = false;
  for (auto& c : getChildren()) {
    auto* d = dynamic_cast<S_hingedDoor*>(c.get());
    if (!d || isNodeGone(d)) continue;
    any = true;
    if (d->_status == 1) return true;
  }
  return !any;
}

// The point is in this piece's own space, the same one the doors' bounding boxes are in.
bool S_hostFurniture::shutDoorAt(const Point& p) const {
  for (auto& c : getChildren()) {
    auto* d = dynamic_cast<S_hingedDoor*>(c.get());
    if (d && !isNodeGone(d) && d->_status == 2 && d->getBoundingBox().containsPoint(p)) return true;
  }
  return false;
}

// Empty when no door is shut, which differs from a top of 0; `staticJudgeNode()` relies on that
// difference.
std::optional<float> S_hostFurniture::shutDoorsTop() const {
  std::optional<float> top;
  for (auto& c : getChildren()) {
    auto* d = dynamic_cast<S_hingedDoor*>(c.get());
    if (!d || isNodeGone(d) || d->_status != 2) continue;
    float y = d->getBoundingBox().getMaxY();
    if (!top || y > *top) top = y;
  }
  return top;
}

bool S_hostFurniture::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // Characters do not go through the door checks below; `_hold.roles` and `seatRole()` alone
  // decide about them.
  if (node->_myType == "RoleNode") return _hold.roles && seatRole(node);
  if (node->_myType != "DynamicNode" || !_hold.props) return false;
  Point p = snode::dropPoint(node, this, true);
  // Shut doors keep out what comes down at their height: the part of the piece above them
  // (a wardrobe's open rail, an oven's hob) still takes props.
  bool keptOut = false;
  if (_hold.needsOpenDoor && !doorOpen()) {
    std::optional<float> top = shutDoorsTop();
    // With shut doors reaching up to y 300, a prop coming down at 250 is kept out and one at 320
    // goes on to `placeProp()`.
    keptOut = !top || p.y < *top;
  }
  // The second test also holds for pieces that do not need an open door, and for a shut door
  // beside an open one. True is returned because the drop has been dealt with on the floor.
  if (keptOut || shutDoorAt(p)) {
    // Shut doors keep it out: it lands in front of the furniture.
    placeFloorFor(node, 0, false);
    return true;
  }
  return placeProp(node);
}

// Also used by `S_drawer`, which makes its own checks first. False means the prop was not placed.
bool S_hostFurniture::placeProp(LifeNode* node) {
  Size cs = getContentSize();
  Point p = snode::dropPoint(node, this, true);
  // Sideways the point must lie within the piece; above and below, 20 units of slack are allowed.
  if (p.x < 0 || p.x > cs.width || p.y < -20 || p.y > cs.height + 20) return false;
  float unit = worldUnit(this);
  Rect box = node->getCascadeBoundingBoxWorld();
  // The prop's size on screen, turned into this piece's units, so it can be compared with `cs`.
  float w = box.size.width / unit, h = box.size.height / unit;
  // Keeps the whole prop inside: 40 wide in a piece of 200, its middle stays between 20 and 180.
  float x = clampMid(p.x, w / 2, cs.width - w / 2);
  float y =
      _hold.onTop ? cs.height + _hold.topOffsetY : clampMid(p.y, 0, std::max(0.f, cs.height - h));
  // The test point is the prop's middle, because a prop resting under a fixture in front could not
  // be picked up there.
  if (_info.isDiyroom && snode::fixtureInFrontAt(this, convertToWorldSpace(Point(x, y + h / 2)))) return false;
  float scale = relativeScale(this, node->_size);
  PlaceParams pp;
  // Allows for the prop's rotation, so a turned prop also rests on its lowest edge.
  pp.pos = Point(x, y) + placedBottomOffset(node, scale);
  pp.z = propDepth(Rect(x - w / 2, y, w, h));
  node->placeNode(this, pp);
  return true;
}

// Moves x away from characters already seated. With a gap of 80 on a seat 300 wide and a sitter at
// 150, a drop at 160 moves to 230 and one at 140 to 70. If the preferred side leaves less than 20
// to the edge the other is tried, and if neither fits x stays as it is.
float S_hostFurniture::besideSitters(LifeNode* node, float x, float scale) const {
  Size cs = getContentSize();
  // Far enough apart that the one in front leaves the other's body to a finger.
  float gap = node->getContentSize().width * scale * 0.8f;
  for (auto& c : getChildren()) {
    auto* sitter = asLife(c.get());
    if (!sitter || sitter == node || isNodeGone(sitter) || sitter->_myType != "RoleNode") continue;
    float at = snode::dropPoint(sitter, this, false).x;
    if (std::fabs(at - x) >= gap) continue;
    float right = at + gap, left = at - gap;
    bool rightFits = right <= cs.width - 20, leftFits = left >= 20;
    if (rightFits && (x >= at || !leftFits)) x = right;
    else if (leftFits) x = left;
  }
  return x;
}

bool S_hostFurniture::seatRole(LifeNode* node) {
  // Checked before anything else, so a full seat leaves the character's pose unchanged.
  if (LifeTool.getRoleChildNum(this) >= _hold.maxRoles) return false;
  Size cs = getContentSize();
  Point p = snode::dropPoint(node, this, true);
  if (p.x < 0 || p.x > cs.width || p.y < -30) return false;
  // A negative `seatY` stands for 40 percent of the height: a seat 200 high gives 80.
  float seatY = _hold.seatY >= 0 ? _hold.seatY : cs.height * 0.4f;
  // `sitAction()` both changes the pose and returns how far to lower the character. A `seatY` of
  // exactly 0 skips it, which is how `S_roleplace` keeps its character's pose.
  if (auto* role = dynamic_cast<GenericRole*>(node); role && _hold.seatY != 0)
    seatY -= role->sitAction();
  float scale = relativeScale(this, node->_size);
  float x = clampMid(p.x, 20, cs.width - 20);
  if (_info.isDiyroom) x = besideSitters(node, x, scale);
  if (_info.isDiyroom) {
    // Seated, it is taken by a finger on its body: neither its middle nor its head may lie
    // under a fixture drawn in front.
    if (snode::bodyInFrontAt(this, Point(x, seatY), node->getContentSize().height * scale)) return false;
  }
  PlaceParams pp;
  pp.pos = Point(x, seatY) + bottomOffsetAt(node, scale);
  // Later sitters are drawn in front: the first gets 100, the second 101.
  pp.z = 100 + LifeTool.getRoleChildNum(this);
  node->placeNode(this, pp);
  return true;
}

void S_fruitAreaCabinet::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  // With this set, `placeProp()` stands props on the upper edge plus the offset, whatever height
  // they were dropped at.
  _hold.onTop = params.get("placeTop").truthy();
  _hold.topOffsetY = snode::paramNumber(params, "placeTopOffsetY", 0);
}

void S_refrigerator::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _hold.needsOpenDoor = true;
}

void S_doorcabinet::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _hold.needsOpenDoor = true;
}

// Raises a prop above the hangers it overlaps. Starting from 5 with overlapping hangers at 5 and
// 8, it goes to 6 and then 9; met in the other order, the 8 gives 9 at once and the 5 changes
// nothing.
int S_doorcabinet::propDepth(const Rect& placed) const {
  int z = S_hostFurniture::propDepth(placed);
  for (auto& c : getChildren()) {
    auto* hanger = dynamic_cast<S_baseHanger*>(c.get());
    if (hanger && !isNodeGone(hanger) && hanger->getLocalZOrder() >= z &&
        hanger->getBoundingBox().intersectsRect(placed))
      z = hanger->getLocalZOrder() + 1;
  }
  return z;
}

void S_oven::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _hold.needsOpenDoor = true;
}

void S_oven::bake() {
  // Closing the door again during the 2 s of glowing does not start a second bake.
  if (_isBaking) return;
  _isBaking = true;
  Handle<S_oven> h = snode::handleOf(this);
  runAction(act::sequence(
      {act::tintTo(0.5, Color3(255, 170, 150)), act::tintTo(0.5, Color3::white()),
       act::tintTo(0.5, Color3(255, 170, 150)), act::tintTo(0.5, Color3::white()), act::fn([h] {
         S_oven* oven = h.get();
         if (!oven) return;
         oven->_isBaking = false;
         // Food is looked up when the glow ends, so a prop put in meanwhile ripens and one taken
         // out does not. The list is copied because ripening may change the children while they
         // are walked.
         for (auto& c : std::vector<NodePtr>(oven->getChildren()))
           if (auto* food = dynamic_cast<GenericProp*>(c.get()); food && food->offers("ripening"))
             food->ripening(true);
       })}));
}

void S_sofa::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _hold.roles = true;
  _hold.maxRoles = 2;
}

void S_roleplace::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _hold.props = false;
  _hold.roles = true;
  _hold.maxRoles = 1;
  // Zero is not the default here but the lower edge of the area, with no sitting pose; see
  // `seatRole()`.
  _hold.seatY = 0;
  // Gives the place an area to drop on even when the params name no size.
  if (!_info.rect) _info.rect = Size(120, 60);
}

// ---------------- Drawer ----------------

void S_drawer::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  Value info = params.get("drawerInfo");
  _dis = snode::paramNumber(info, "dis", _dis);
  Size cs = info.get("contentSize").asSize(Size());
  // A `rect` read by the base constructor takes precedence over the size in `drawerInfo`.
  if (cs.width > 0 && cs.height > 0 && !_info.rect) _info.rect = cs;
  _isOpen = params.get("isOpen").truthy();
}

void S_drawer::initData() {
  // The shut position has to be taken before the drawer is moved to its open place, since both
  // animations are measured from it.
  _closePos = _position;
  setPosition(_isOpen ? _closePos - Point(0, _dis) : _closePos);
}

void S_drawer::onTouchBegan2(float, float, const Touches&) {
  // A tap during the 0.4 s slide is ignored, so opening and closing never run together.
  if (_isMove) return;
  if (_isOpen)
    closeDrawer();
  else
    openDrawer();
}

void S_drawer::openDrawer() {
  _isMove = true;
  _isOpen = true;
  soundEffect.playEffect("sfx26113010");
  // Saved when the slide starts, so leaving the room halfway keeps the new state.
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "isOpen", Value(true));
  Handle<S_drawer> h = snode::handleOf(this);
  runAction(act::sequence(
      {act::ease(act::moveTo(0.4, _closePos - Point(0, _dis)), "backout"), act::fn([h] {
         if (auto* d = h.get()) {
           d->_isMove = false;
           LifeTool.updateNodeData(d);
         }
       })}));
}

void S_drawer::closeDrawer() {
  _isMove = true;
  _isOpen = false;
  soundEffect.playEffect("sfx26113011");
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "isOpen", Value(false));
  Handle<S_drawer> h = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::moveTo(0.4, _closePos), "backout"), act::fn([h] {
                             if (auto* d = h.get()) {
                               d->_isMove = false;
                               LifeTool.updateNodeData(d);
                             }
                           })}));
}

// A shut drawer declines props instead of putting them on the floor, and characters are declined
// in either state.
bool S_drawer::staticJudgeNode(LifeNode* node) {
  if (!_isOpen || !node || node->_myType != "DynamicNode") return false;
  return placeProp(node);
}

// ---------------- Decorations ----------------

void S_decoration::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _ignoreDetect = true;
  _hold.props = false;
}

void S_column::ctor(const Value& params) {
  S_decoration::ctor(params);
  _ignoreTouch = true;
  if (!_info.rect) _info.rect = Size(40, 560);
}

void S_freezerbag::ctor(const Value& params) {
  S_decoration::ctor(params);
  // Must follow the base constructor, which switches detection off; without this the bag would not
  // be asked about drops.
  _ignoreDetect = false;
  _isHide = params.get("isHide").truthy();
  _downOffsetY = snode::paramNumber(params, "downOffsetY", 0);
}

bool S_freezerbag::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  // Props are not held here but set on the floor, shifted by `_downOffsetY`, and the drop counts
  // as settled.
  placeFloorFor(node, _downOffsetY, false);
  return true;
}

void S_normalTouch::ctor(const Value& params) {
  S_tapBounce::ctor(params);
  _eventName = params.ref("eventName").asString();
  _imgPre = params.ref("imgPre").asString();
  // The picture shown first: its number in `imgPre` when it is one of them.
  if (!_imgPre.empty() && _imgName.rfind(_imgPre, 0) == 0)
    _pictureIndex = std::max(1, std::atoi(_imgName.c_str() + _imgPre.size()));
}

void S_normalTouch::onTouchBegan2(float x, float y, const Touches& t) {
  // Read before the base call, which sets `_isTouch` itself; read afterwards it would be true on
  // each tap and the picture would not change.
  bool busy = _isTouch;
  S_tapBounce::onTouchBegan2(x, y, t);
  if (busy || _eventName != "change" || _imgPre.empty()) return;
  auto known = [](const std::string& path) {
    auto& tc = TextureCache::instance();
    return tc.manifestSize(path).has_value() || tc.resolve(path).has_value();
  };
  int next = _pictureIndex + 1;
  // The first missing number ends the series: with pictures 1 to 3 the taps show 2, 3, then 1
  // again.
  if (!known(_imgPre + std::to_string(next) + ".png")) next = 1;
  _pictureIndex = next;
  display(_imgPre + std::to_string(next) + ".png");
}

void S_freezerbag::loadOther() {
  S_decoration::loadOther();
  // Comes after the base's loading, so hiding is the last word on the bag's visibility.
  if (_isHide) setVisible(false);
}

void S_tapBounce::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26102052");
  Handle<S_tapBounce> h = snode::handleOf(this);
  // The factors are applied to the scale that suits the present parent, and the last pair returns
  // the node to exactly that scale.
  snode::squash(this, relativeScale(getParent(), _size), {{1.08f, 0.92f}, {0.96f, 1.04f}, {1, 1}},
                0.1f, [h] {
                  if (auto* n = h.get()) n->_isTouch = false;
                });
}

// ---------------- Doors ----------------

void S_hingedDoor::ctor(const Value& params) {
  S_baseDoor::ctor(params);
  _info.read(*this, params);
  // Unless an anchor was given, tag 2 hangs on its right edge and other tags on their left.
  if (!_hasAnchor) _anchor = _tag == 2 ? Point(1, 0.5f) : Point(0, 0.5f);
  Value info = params.get("doorInfo").deepCopy();
  _hasDoorInfo = info.get("close").isPoint() || info.get("open").isPoint();
  _closePos = snode::paramPoint(info, "close", _position);
  // Without an open position the door moves 25 outwards and 8 down: a door with tag 2 shut at
  // (100, 50) opens to (125, 42).
  _openPos = snode::paramPoint(info, "open", _closePos + Point(_tag == 2 ? 25.f : -25.f, -8.f));
  _closeScale = snode::paramNumber(info, "closeScale", _closeScale);
}

std::string S_hingedDoor::doorPicture(int status) const {
  // A picture of its own replaces the shut view only; the open view still comes from the folder,
  // as in "door2_1.png" for tag 2.
  if (!_imgName.empty() && status == 2) return _imgName;
  return _info.folder(*this) + "door" + std::to_string(_tag) + "_" + std::to_string(status) +
         ".png";
}

void S_hingedDoor::loadDisplay() { display(doorPicture(_status)); }

void S_hingedDoor::loadOther() { setPosition(_status == 1 ? _openPos : _closePos); }

void S_hingedDoor::restoreDoorStatus() {
  // Stopping the action also drops its final step, so the lines below do that step's work: they
  // clear the moving flag, set detection and update the node's data. The scale is reset because a
  // closing may be cut off in mid-squeeze.
  stopActionByTag(kDoorActionTag);
  _isDoorMove = false;
  _isOpen = _status == 1;
  display(doorPicture(_status));
  setPosition(_isOpen ? _openPos : _closePos);
  setScale(relativeScale(getParent(), _size));
  _ignoreDetect = _isOpen;
  LifeTool.updateNodeData(this);
}

void S_hingedDoor::openDoor(bool noSnd) {
  if (_isDoorMove || _status == 1) return;
  _isDoorMove = true;
  _isOpen = true;
  // Set before the move starts, so a drop judged while the door is still swinging already finds it
  // open.
  _status = 1;
  saveStatus();
  if (!noSnd) soundEffect.playEffect("sfx26104040");
  display(doorPicture(1));
  Handle<S_hingedDoor> h = snode::handleOf(this);
  runAction(act::sequence({act::moveTo(0.15, _openPos), act::fn([h] {
                             if (auto* d = h.get()) {
                               d->_isDoorMove = false;
                               // An open door stops answering drops, which then reach the
                               // furniture without passing through it.
                               d->_ignoreDetect = true;
                               LifeTool.updateNodeData(d);
                             }
                           })}),
            kDoorActionTag);
}

void S_hingedDoor::closeDoor(bool noSnd) {
  if (_isDoorMove || _status == 2) return;
  _isDoorMove = true;
  _isOpen = false;
  _status = 2;
  saveStatus();
  if (!noSnd) soundEffect.playEffect("sfx26104041");
  display(doorPicture(2));
  // After the 0.15 s slide the width goes to `_closeScale` times this and back, while the height
  // is held at it.
  float base = relativeScale(getParent(), _size);
  Handle<S_hingedDoor> h = snode::handleOf(this);
  runAction(
      act::sequence({act::moveTo(0.15, _closePos), act::scaleTo(0.1, base * _closeScale, base),
                     act::scaleTo(0.05, base, base), act::fn([h] {
                       if (auto* d = h.get()) {
                         d->_isDoorMove = false;
                         d->_ignoreDetect = false;
                         LifeTool.updateNodeData(d);
                       }
                     })}),
      kDoorActionTag);
}

// The holder judges the drop, and its own checks see whether this door is shut. A door without a
// holder declines.
bool S_hingedDoor::staticJudgeNode(LifeNode* node) {
  LifeNode* holder = this->holder();
  if (!holder || !node) return false;
  return holder->staticJudgeNode(node);
}

void S_hingedDoor::placeFloorFor(LifeNode* node, float disy, bool behind) {
  // The holder does the placing, so the node comes down relative to the whole piece rather than to
  // the door.
  if (LifeNode* h = holder())
    h->placeFloorFor(node, disy, behind);
  else
    S_baseDoor::placeFloorFor(node, disy, behind);
}

void S_oven_door::closeDoor(bool noSnd) {
  // Taken before the base call, which changes both values. Baking then starts only on a real
  // closing, not on a call the base ignores.
  bool wasOpen = _status == 1 && !_isDoorMove;
  S_hingedDoor::closeDoor(noSnd);
  if (wasOpen)
    if (auto* oven = dynamic_cast<S_oven*>(holder())) oven->bake();
}

void S_oven_door::ctor(const Value& params) {
  S_hingedDoor::ctor(params);
  if (!_hasAnchor) _anchor = Point(0.5f, 0);
}

void S_oven_door::loadOther() {
  S_hingedDoor::loadOther();
  // Makes the door reachable from its holder under the name "_door".
  if (LifeNode* oven = holder()) oven->fields["_door"] = Handle<Node>(self());
}

// ---------------- On the host bases ----------------

void S_carpet::ctor(const Value& params) {
  S_baseCarpet::ctor(params);
  _info.read(*this, params);
  _ignoreDetect = true;
}

void S_carpet::loadDisplay() {
  display(_info.picture(*this));
  setFlippedX(_isFlip);
}

bool S_carpet::canBeTouch(const Point& world) {
  // A carpet gives way: it takes a touch only where `otherTakesAt()` reports no other taker.
  return !snode::otherTakesAt(this, world, [](const LifeNode* n) {
    bool standsOnStrip = n->_myType == "StaticNode" && n->getParent() == LifeTool.strip();
    return standsOnStrip || dynamic_cast<const S_baseCarpet*>(n) || dynamic_cast<const S_base_texture*>(n);
  });
}

void S_dustbin::ctor(const Value& params) {
  S_baseDustbin::ctor(params);
  _info.read(*this, params);
  // The mere presence of `isOpen` means there is a lid. A bin without one stays open and hands its
  // taps straight to the base class.
  _hasLid = params.has("isOpen");
  _isOpen = params.has("isOpen") ? params.get("isOpen").truthy() : true;
}

void S_dustbin::loadDisplay() { display(_info.picture(*this)); }

bool S_dustbin::staticJudgeNode(LifeNode* node) {
  if (!_isOpen) return false;
  return S_baseDustbin::staticJudgeNode(node);
}

void S_dustbin::onTouchBegan2(float x, float y, const Touches& t) {
  if (!_hasLid) {
    S_baseDustbin::onTouchBegan2(x, y, t);
    return;
  }
  // Keeps the lid as it is during a running tap animation or while something is dropping in.
  if (_isTouch || _dropping) return;
  _isOpen = !_isOpen;
  soundEffect.playEffect("sfx26102010");
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "isOpen", Value(_isOpen));
  S_baseDustbin::onTouchBegan2(x, y, t);
}

void S_lamp::ctor(const Value& params) {
  S_baseLamp::ctor(params);
  _info.read(*this, params);
  _ignoreDetect = true;
  // Ten is the value used when the params name none.
  _value = params.get("value").asInt(10);
}

void S_lamp::loadDisplay() {
  display(_info.picture(*this));
  setFlippedX(_isFlip);
}

Rect S_lamp::getTouchBox() {
  std::vector<const Node*> parts{_bulb.get(), _light.get()};
  for (auto& b : _bulbs) parts.push_back(b.get());
  // Takes in the light as well as the bulbs; `canBeTouch()` then narrows where the light counts.
  return snode::boxWithShownParts(this, parts);
}

bool S_lamp::canBeTouch(const Point& world) {
  std::vector<const Node*> parts{_bulb.get()};
  for (auto& b : _bulbs) parts.push_back(b.get());
  // On the lamp itself or a bulb a touch is taken outright. Elsewhere, such as on the light, which
  // is left out of these parts, it is taken only if nothing else there wants it.
  return snode::boxWithShownParts(this, parts).containsPoint(world) || !snode::otherTakesAt(this, world);
}

void S_sink::ctor(const Value& params) {
  S_baseSink::ctor(params);
  _info.read(*this, params);
}

void S_sink::loadDisplay() {
  display(_info.picture(*this));
  setFlippedX(_isFlip);
}

void S_sink::waterFlowsOut(std::optional<int> type) {
  bool wasOpen = _isOpen;
  S_baseSink::waterFlowsOut(type);
  // Starts the timer only when this call has turned the water on. With `_autoStop` at 0 or less
  // the water runs until it is stopped.
  if (wasOpen || !_isOpen || _autoStop <= 0) return;
  // Water stops by itself after a while.
  Handle<S_sink> h = snode::handleOf(this);
  if (_autoAct) unschedule(_autoAct);
  _autoAct = plan(
      [h] {
        if (auto* s = h.get()) {
          // Zero stands for no timer, which is what `S_tap` tests before cancelling one.
          s->_autoAct = 0;
          s->stopWater();
        }
      },
      _autoStop);
}

bool S_sink::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  Size cs = getContentSize();
  Point p = snode::dropPoint(node, this, true);
  if (p.x < 0 || p.x > cs.width || p.y < -20 || p.y > cs.height + 20) return false;
  float scale = relativeScale(this, node->_size);
  float unit = worldUnit(this);
  Rect box = node->getCascadeBoundingBoxWorld();
  float w = box.size.width / unit, h = box.size.height / unit;
  // Props rest between 5 and 40 percent of the height: a sink 100 high gives 5 to 40. The inner
  // `std::max` keeps the bounds in order for sinks lower than 12.5.
  Point at(clampMid(p.x, w / 2, cs.width - w / 2), std::clamp(p.y, 5.f, std::max(5.f, cs.height * 0.4f)));
  // A DIY sink or tub set behind another piece takes no prop whose middle would rest under it.
  if (_info.isDiyroom && snode::fixtureInFrontAt(this, convertToWorldSpace(at + Point(0, h / 2))))
    return false;
  PlaceParams pp;
  pp.pos = at + bottomOffsetAt(node, scale);
  pp.z = 5;
  node->placeNode(this, pp);
  return true;
}

bool S_bathtub::staticJudgeNode(LifeNode* node) {
  if (node && node->_myType == "RoleNode") {
    // One character at a time; props are still judged by the sink's rules.
    if (LifeTool.getRoleChildNum(this) >= 1) return false;
    Size cs = getContentSize();
    Point p = snode::dropPoint(node, this, true);
    if (p.x < 0 || p.x > cs.width || p.y < -30) return false;
    float scale = relativeScale(this, node->_size);
    float seatY = cs.height * 0.2f;
    if (auto* role = dynamic_cast<GenericRole*>(node)) seatY -= role->sitAction();
    float x = clampMid(p.x, 40, cs.width - 40);
    if (_info.isDiyroom) {
      // Sitting in it, the character is taken by a finger on its body: a DIY tub set behind
      // another piece takes none whose middle or head would lie under that piece.
      if (snode::bodyInFrontAt(this, Point(x, seatY), node->getContentSize().height * scale)) return false;
    }
    PlaceParams pp;
    pp.pos = Point(x, seatY) + bottomOffsetAt(node, scale);
    // Below the 5 that props get from `S_sink::staticJudgeNode()`, so they are drawn in front of
    // the character.
    pp.z = 3;
    node->placeNode(this, pp);
    return true;
  }
  return S_sink::staticJudgeNode(node);
}

void S_tap::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _ignoreDetect = true;
}

void S_tap::loadOther() {
  S_hostFurniture::loadOther();
  // Lets the sink find its tap; a tap without a sink as holder ignores touches.
  if (auto* sink = dynamic_cast<S_baseSink*>(holder()))
    sink->_tap = snode::handleOf<LifeNode>(this);
}

void S_tap::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  auto* sink = dynamic_cast<S_baseSink*>(holder());
  if (!sink) return;
  _isTouch = true;
  // The old timer goes first, or it could cut off water that this tap is about to start.
  // `S_sink::waterFlowsOut()` sets a new one when the water comes on.
  if (sink->_autoAct) {
    sink->unschedule(sink->_autoAct);
    sink->_autoAct = 0;
  }
  soundEffect.playEffect("sfx26102052");
  Handle<S_tap> h = snode::handleOf(this);
  snode::squash(this, relativeScale(getParent(), _size), {{1.1f, 0.9f}, {1, 1}}, 0.1f, [h] {
    if (auto* t = h.get()) t->_isTouch = false;
  });
  if (sink->_isOpen)
    sink->stopWater();
  else
    sink->waterFlowsOut();
}

void S_stool::ctor(const Value& params) {
  S_baseClosestool::ctor(params);
  _info.read(*this, params);
}

void S_stool::loadDisplay() {
  display(_info.picture(*this));
  setFlippedX(_isFlip);
}

void S_stool::loadOther() {
  Size cs = getContentSize();
  std::string f = _info.folder(*this);
  _lid1 = Handle<Node>(
      snode::addPicture(this, f + "lid1.png", Point(cs.width / 2, cs.height * 0.5f), 5));
  _lid2 = Handle<Node>(
      snode::addPicture(this, f + "lid2.png", Point(cs.width / 2, cs.height * 0.75f), 5));
  // Comes last, once both lids exist.
  setNodeStatus(true);
}

void S_bed::ctor(const Value& params) {
  S_bed_lateral::ctor(params);
  _info.read(*this, params);
}

void S_bed::loadDisplay() {
  display(_info.picture(*this));
  setFlippedX(_isFlip);
}

bool S_bed::staticJudgeNode(LifeNode* node) {
  // Checked only when the character could really lie down here; other drops go straight to the
  // base class.
  if (_info.isDiyroom && node && isNodeCanSleep(node) && !hasSleeper()) {
    // Lying, it is taken by a finger on its body: judged turned, where it will lie.
    Size cs = node->getContentSize();
    for (float k : snode::kBodyAims)
      if (snode::fixtureInFrontAt(this, lyingPoint(node, Point(cs.width / 2, cs.height * k)))) return false;
  }
  return S_bed_lateral::staticJudgeNode(node);
}

void S_tissue_box::ctor(const Value& params) {
  S_baseCarton::ctor(params);
  _info.read(*this, params);
  _ignoreDetect = true;
}

void S_tissue_box::loadDisplay() { display(_info.picture(*this)); }

// ---------------- Clock ----------------

void S_clock::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _hourOffset = params.get("hourOffset").asInt(0);
  _ignoreDetect = true;
  _hold.props = false;
}

void S_clock::loadDisplay() {
  if (!_imgName.empty())
    display(_imgName);
  else
    display(_info.folder(*this) + std::to_string(_tag) + "/1.png");
}

// The qualified name is needed, as the member of the same name hides the function.
DeviceTime S_clock::deviceClock() const { return town::deviceClock().now(); }

float S_clock::hourAngle(const DeviceTime& t) const {
  // The offset shifts the hour hand alone; minutes and seconds follow the device.
  return hourAngleAt(t.hour + _hourOffset, t.minute);
}

void S_clock::tickSecond() {
  _secondAngle += 6;
  // A step is 6 degrees, a sixtieth of a turn: 354 goes to 360, and the next step starts again at
  // 6.
  if (_secondAngle > 360) _secondAngle = 6;
  if (Node* s = _secondHand.get()) s->setRotation(_secondAngle);
}

void S_clock::loadOther() {
  Size cs = getContentSize();
  Point c = Point(cs.width / 2, cs.height / 2) + _pivotOffset;
  // An explicit hand folder comes first. Otherwise a clock without a picture of its own uses its
  // numbered subfolder, the one `loadDisplay()` takes its face from.
  std::string f = !_handFolder.empty() ? _handFolder
                  : _imgName.empty()   ? _info.folder(*this) + std::to_string(_tag) + "/"
                                       : _info.folder(*this);
  DeviceTime now = deviceClock();
  // Anchored at their lower ends, the hands turn about the clock's centre.
  auto hour = snode::addPicture(this, f + "2.png", c, 0, Point(0.5f, 0));
  auto minute = snode::addPicture(this, f + "3.png", c, 0, Point(0.5f, 0));
  auto second = snode::addPicture(this, f + "4.png", c, 0, Point(0.5f, 0));
  hour->setScaleY(_handScaleY);
  minute->setScaleY(_handScaleY);
  if (_hasDot) snode::addPicture(this, f + "dot.png", c, 2);
  _secondAngle = secondAngle(now);
  hour->setRotation(hourAngle(now));
  minute->setRotation(minuteAngle(now));
  second->setRotation(_secondAngle);
  // A full turn takes 43200 s, which is 12 hours, and the minute hand's takes 3600 s. Both glide
  // on from the angles set above, while the second hand is moved in steps by `tickSecond()`.
  hour->runAction(act::repeatForever(act::rotateBy(43200, 360)));
  minute->runAction(act::repeatForever(act::rotateBy(3600, 360)));
  _hourHand = Handle<Node>(hour);
  _minuteHand = Handle<Node>(minute);
  _secondHand = Handle<Node>(second);
  Handle<S_clock> h = snode::handleOf(this);
  schedule(
      [h](float) {
        if (auto* k = h.get()) k->tickSecond();
      },
      1, -1, 1);
}

}  // namespace town
