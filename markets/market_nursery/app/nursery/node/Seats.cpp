/*
 * Dropped characters and props are either seated on the nursery's car and chairs or sent to the
 * floor. Each drop first recounts the seat from the present children, then turns the drop into a
 * foot point in the seat's own space, tests it and claims the seat through takeSeat before the
 * node is placed. The recount must come first, because the flags are not kept up to date between
 * drops. The car also bounces on taps and after seating a baby; both go through carAction, which
 * shares _caractin and _initP.
 */
#include "app/nursery/node/Seats.h"

#include <string>

#include "app/nursery/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::nursery {

namespace {
constexpr int kBounceTag = 0x6c31;
constexpr int kWheelTag = 0x6c32;

std::string tagText(int tag) { return std::to_string(tag); }
}  // namespace

// ---------------- Shared seat ----------------

void SeatNode::ctor(const Value& params) {
  StaticNode::ctor(params);
  _tag = params.get("tag").asInt(1);
  _canPlaceRole = true;
  _seats = {0};
}

// The flags are rebuilt from the children that occupiesSeat accepts, so a node that was lifted out
// or removed needs no bookkeeping of its own.
void SeatNode::resetSeats() {
  _seats = seat::recount(this, nodeLimitRect(), 1, [this](const LifeNode* c) { return occupiesSeat(c); });
}

// The seat number counts from 1, hence the minus one for the vector. A seat handed out is marked
// at once, so the caller must go on to place the node; otherwise the seat counts as taken until
// the next recount.
std::optional<seat::Space> SeatNode::takeSeat(Point pos) {
  seat::Space s = getNodeSpace(pos);
  if (!s.index || _seats[size_t(*s.index - 1)] != 0) return std::nullopt;
  _seats[size_t(*s.index - 1)] = 1;
  return s;
}

void SeatNode::roleTouchBegan(LifeNode* node) { seat::liftRole(node); }

// ---------------- Baby car ----------------

void S_babycar::ctor(const Value& params) {
  SeatNode::ctor(params);
  _categoryName = "s_babycar";
  _imgName = "nursery/static/babycar/" + tagText(_tag) + "/1.png";
}

SeatRow S_babycar::nodeLimitRect() const {
  return _tag == 2 ? SeatRow{30, 50, 40, 60} : SeatRow{20, 150, 100, 130};
}

void S_babycar::loadOther() {
  using snode::addPicture;
  const std::string dir = "nursery/static/babycar/" + tagText(_tag) + "/";
  const Point bottom(0.5f, 0);
  if (_tag == 2) {
    addPicture(this, dir + "2.png", {37.5f, 8.6f}, 10, bottom);
  } else {
    addPicture(this, dir + "2.png", {84.7f, 79.1f}, 999, bottom);
    addPicture(this, dir + "3.png", {84.5f, 121.7f}, 999, bottom);
    addPicture(this, dir + "4.png", {84.9f, 39.3f}, 999, bottom);
  }
  struct Row {
    const char* first;
    Point pos;
    int z;
    const char* prefix;
  };
  std::vector<Row> wheels;
  if (_tag == 2)
    wheels = {{"5_1.png", {4.9f, 27}, 11, "5_"}, {"5_1.png", {69.6f, 27}, 11, "5_"}, {"6_1.png", {36.1f, 15.3f}, -1, "6_"}};
  else
    wheels = {{"5_1.png", {19.7f, 22}, 11, "5_"}, {"5_1.png", {148.2f, 22}, 11, "5_"}};
  // Clearing first keeps a second call from leaving handles to older wheels in the table.
  _wheelTbl.clear();
  for (const Row& w : wheels) {
    SpritePtr s = addPicture(this, dir + w.first, w.pos, w.z);
    // The stored stem ends in "5_" or "6_"; carAction appends "1.png" and "2.png" to it for the
    // two turning frames.
    _wheelTbl.push_back({Handle<Sprite>(s), dir + w.prefix});
  }
  _seats = {0};
  // This is the resting place every bounce returns to. Code that moves the car for good has to
  // update it too, or the next bounce puts the car back here.
  _initP = getPosition();
}

void S_babycar::onRender() {
  SeatNode::onRender();
  // The small car's body is its second picture; its own picture only gives the car its size
  // (opacity would reach the body and the baby too, so the picture is taken off instead).
  if (_tag == 2) {
    Size cs = getContentSize();
    setTexture(nullptr);
    setContentSize(cs);
  }
}

void S_babycar::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || isNodeGone(l) || l->_myType != "RoleNode") continue;
    l->setScale(relativeScale(this, l->_size));
    l->setLocalZOrder(-1);
  }
}

bool S_babycar::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  resetSeats();
  Point b = seat::dropFoot(node, this);
  // The foot must lie strictly inside the car's width and at most 170 above its base, and the
  // character must be both standing and a baby. A baby that meets all this but finds the seat
  // taken still goes to the floor rule below.
  if (b.x > 0 && b.x < getContentSize().width && b.y > 0 && b.y <= 170 && seat::isStandingRole(node) &&
      seat::isBaby(node)) {
    if (auto s = takeSeat(b)) {
      // This call stores _lastSeatPoint, which the placing below reads, so the two cannot change
      // places.
      dealWithRoleNode(node, s->point(nodeLimitRect()));
      PlaceParams pp;
      if (_tag == 2) pp.z = -1;
      seat::placeAt(node, this, _lastSeatPoint, pp);
      // Passing a time starts a bounce even while another one runs, unlike a tap.
      carAction(0.3f);
      return true;
    }
  }
  placeFloorFor(node);
  return true;
}

void S_babycar::dealWithRoleNode(LifeNode* node, Point seatPoint, bool noSnd) {
  _lastSeatPoint = seat::sitDown(node, seatPoint);
  bedPlaceRole(node, noSnd);
}

void S_babycar::bedPlaceRole(LifeNode* node, bool noSnd) {
  (void)noSnd;  // the poses make no sound of their own
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role) return;
  // The falling pose is ended before the new one starts: asleep in the car of tag 1, happy in the
  // others.
  role->roleNodeFall();
  if (_tag == 1) role->play_sleep();
  else role->play_happy();
}

void S_babycar::partNodeFall(LifeNode* node) {
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->roleNodeFall();
}

void S_babycar::roleTouchBegan(LifeNode* node) {
  SeatNode::roleTouchBegan(node);
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->setIgnoreDetect();
}

void S_babycar::onTouchBegan2(float, float, const Touches&) { carAction(); }

void S_babycar::carAction(std::optional<float> time) {
  // Only calls without a time are dropped here. The flag is set as soon as a bounce is asked for,
  // so taps are also ignored during its delay.
  if (!time && _caractin) return;
  // A later bounce cancels one still waiting for its delay; every bounce starts from the
  // built place, so the car never drifts.
  stopAllActions();
  setPosition(_initP);
  // Stopping the actions may have cut off the step that clears this flag, so it is set afresh and
  // the new sequence clears it at its end.
  _caractin = true;
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(self()));
  auto bounce = [h] {
    auto* car = dynamic_cast<S_babycar*>(h.get());
    if (!car) return;
    // Down and up take 0.38 s each, 0.76 s in all; the wheels show two frames of 0.12 s three
    // times, 0.72 s, and so stop just before the car does.
    car->runAction(act::sequence({act::ease(act::moveBy(0.38, {0, -10}), "sineout"),
                                  act::ease(act::moveBy(0.38, {0, 10}), "sineout"),
                                  act::fn([h] {
                                    if (auto* c = dynamic_cast<S_babycar*>(h.get())) c->_caractin = false;
                                  })}),
                   kBounceTag);
    for (auto& w : car->_wheelTbl) {
      Sprite* s = w.sprite.get();
      if (!s) continue;
      s->stopAllActions();
      s->runAction(act::repeat(act::frames({w._imgPath + "1.png", w._imgPath + "2.png"}, 0.12), 3), kWheelTag);
    }
  };
  runAction(act::sequence({act::delay(time.value_or(0)), act::fn(bounce)}), kBounceTag);
}

void S_babycar::placeFloorFor(LifeNode* node, float disy, bool behind) {
  (void)disy, (void)behind;
  if (!node || isNodeGone(node)) return;
  Rect all = node->getCascadeBoundingBoxWorld();
  Rect box = node->getInteractiveBox();
  float w = all.size.width, h = all.size.height;
  // The point is the middle of the node's bottom edge in car space, using the width of the whole
  // node with its children but the left edge of its interactive box.
  Point p = convertToNodeSpace(Point(box.getMinX() + w / 2, box.getMinY()));
  const Size& cs = getContentSize();
  float W = cs.width, Hc = cs.height;
  Point F = LifeTool.getFloorPoint(node);
  float r = node->_myType == "RoleNode" ? 4.f : 2.f;
  if (p.x >= 0 && p.x <= W) {
    // Low drops are pushed out to the left. With equal scales, p.x 40 and w 30 move the node 55
    // left, so its middle ends at -15 and its right edge at the car's left side. Higher drops keep
    // their x and land near the car's top.
    if (p.y <= 60) F.x = F.x - p.x - w / 2;
    else F.y = F.y - p.y + Hc - h * 0.06f * r;
  } else if (p.x < 0) {
    F.x = F.x - p.x - w / 2;
  } else {
    // On the right a character ends a quarter of its width past the car's edge and a prop half of
    // its width.
    F.x = F.x - p.x + W + w / r;
    F.y = F.y - p.y + Hc - h * 0.06f * r;
  }
  node->placeFloor(F);
}

// ---------------- Baby chair ----------------

void S_babychair::ctor(const Value& params) {
  SeatNode::ctor(params);
  _categoryName = "s_babychair";
  if (!params.get("imgName").isString()) _imgName = "nursery/static/babychair/" + tagText(_tag) + ".png";
}

void S_babychair::loadOther() {
  static const Point kBack[] = {{49.2f, 135.8f}, {51.4f, 132.4f}, {49.4f, 138.2f}};
  // Tags outside 1 to 3 take the first entry, which keeps the index inside the table.
  Point at = kBack[(_tag >= 1 && _tag <= 3) ? _tag - 1 : 0];
  snode::addPicture(this, "nursery/static/babychair/" + tagText(_tag) + "_1.png", at, 1);
  setContentSize(Size(getContentSize().width, kHeight));
  _seats = {0};
}

bool S_babychair::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  resetSeats();
  Point b = seat::dropFoot(node, this);
  if (b.x > 0 && b.x < getContentSize().width && b.y > 0 && b.y <= 160 && seat::isStandingRole(node)) {
    if (auto s = takeSeat(b)) {
      dealWithRoleNode(node, s->point(nodeLimitRect()));
      return true;
    }
  }
  node->placeFloor();
  return true;
}

void S_babychair::dealWithRoleNode(LifeNode* node, Point seatPoint) {
  // A baby sits 15 higher than other characters, and sitDown answers the point to place it at.
  Point p = seat::sitDown(node, seatPoint, seat::isBaby(node) ? kBabyRaise : 0);
  seat::placeAt(node, this, p);
}

// ---------------- Chair ----------------

void S_chair::ctor(const Value& params) {
  SeatNode::ctor(params);
  _categoryName = "s_chair";
  if (!params.get("imgName").isString()) _imgName = "nursery/static/chair/" + tagText(_tag) + ".png";
}

void S_chair::onRender() {
  SeatNode::onRender();
  // The dental chair is published for a main layer that shows teeth with it.
  if (_tag == 4)
    if (MainLayer* l = nurseryLayer()) l->_toothChair = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(self()));
}

SeatRow S_chair::nodeLimitRect() const {
  switch (_tag) {
    case 3: return SeatRow{20, 60, 50, 70};
    case 4: return SeatRow{30, 140, 90, 120};
    default: return SeatRow{10, 60, 40, 50};
  }
}

Rect S_chair::propBox() const {
  SeatRow r = nodeLimitRect();
  // The single purple seat keeps props from 20 below its seat.
  float low = _tag == 3 ? r.seatY - 20 : r.seatY;
  return Rect(r.minX, low, r.maxX - r.minX, r.topY - low);
}

bool S_chair::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  resetSeats();
  Point b = seat::dropFoot(node, this);
  // Only the height is tested here; the x is judged in takeSeat, where a point without a seat
  // number is refused.
  if (b.y > -15 && b.y <= 170) {
    if (seat::isStandingRole(node)) {
      if (auto s = takeSeat(b)) {
        dealWithRoleNode(node, s->point(nodeLimitRect()));
        // Props that carry _canPlaceRole, the flag the seats themselves set, are not held on a
        // chair.
        return true;
      }
    } else if (node->_myType == "DynamicNode" && !node->_canPlaceRole) {
      // A prop claims the same single seat as a character, so the chair holds one or the other. It
      // keeps its own drop point, limited to propBox, where a character moves to the seat's point.
      if (takeSeat(b)) {
        dealWithDynamicNode(node, b);
        return true;
      }
    }
  }
  node->placeFloor();
  return true;
}

void S_chair::dealWithRoleNode(LifeNode* node, Point seatPoint) {
  Point p = seat::sitDown(node, seatPoint);
  // A dental chair would show the teeth of a main layer with a tooth screen; the nursery has none.
  seat::placeAt(node, this, p);
}

void S_chair::dealWithDynamicNode(LifeNode* node, Point foot) {
  Rect box = propBox();
  Tool.limitNodePos(foot, box.getMinX(), box.getMaxX(), box.getMinY(), box.getMaxY());
  seat::placeAt(node, this, foot);
}

}  // namespace town::nursery
