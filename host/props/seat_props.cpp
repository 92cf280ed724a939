/*
 * Finds a free seat for a character and sets it down there. A row is split into equal bands:
 * `nodeSpace` turns an x into a seat number, `recount` rebuilds the taken flags from the children,
 * and `sitDown` gives the point that `placeAt` uses. `MovableSeat` runs these steps in
 * `staticJudgeNode` for a row of one seat, and `liftRole` stands the character up again when it is
 * picked out.
 */
#include "host/props/seat_props.h"

#include <algorithm>
#include <cmath>

#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/tools/tool.h"

namespace town {

namespace seat {

Space nodeSpace(const SeatRow& row, int count, float x) {
  Space s;
  if (count < 1) return s;
  // S is half a band. With minX 0, maxX 300 and 3 seats S is 50: x 130 lies between 100 and 200,
  // so index is 2, odd is 3 and the seat's x is 150. An x of exactly 100 belongs to no seat.
  s.S = (row.minX + row.maxX) / (2.f * float(count));
  if (s.S <= 0) return s;
  for (int i = 1; i <= count; ++i) {
    if (x > s.S * 2 * float(i - 1) && x < s.S * 2 * float(i)) {
      s.index = i;
      s.odd = 2 * i - 1;
      break;
    }
  }
  return s;
}

std::vector<int> recount(const Node* holder, const SeatRow& row, int count,
                         const std::function<bool(const LifeNode*)>& counts) {
  std::vector<int> flags(size_t(std::max(count, 0)), 0);
  if (!holder) return flags;
  for (const auto& c : holder->getChildren()) {
    auto* l = asLife(c.get());
    if (!l || isNodeGone(l) || l->_myType.empty()) continue;
    if (counts && !counts(l)) continue;
    Space s = nodeSpace(row, count, l->getPositionX());
    if (s.index) flags[size_t(*s.index - 1)] = 1;
  }
  return flags;
}

Point dropFoot(const LifeNode* node, const Node* holder) {
  Rect box = node->getBoundingBoxWorld();
  return holder->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
}

bool isStandingRole(const LifeNode* node) { return node && node->_myType == "RoleNode" && node->_status == 1; }

bool isBaby(const LifeNode* node) { return node && node->_categoryName == "baby"; }

Point sitDown(LifeNode* role, Point seatPoint, float raise) {
  // The pose comes first because it yields the offset that lowers the point. A node that is no
  // `GenericRole` just gets the seated status and no offset.
  float d = 0;
  if (auto* r = dynamic_cast<GenericRole*>(role)) d = r->sitAction();
  else role->_status = 2;
  return Point(seatPoint.x, seatPoint.y - d + raise);
}

LifeNode* placeAt(LifeNode* node, LifeNode* holder, Point p, PlaceParams params) {
  // `p` is meant for the bottom centre, so the node's anchor offset is added before placing.
  params.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  return node->placeNode(holder, params);
}

void liftRole(LifeNode* node) {
  if (!node || node->_myType != "RoleNode" || node->_status == 1) return;
  node->_status = 1;
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role) return;
  for (RoleLimb* leg : {role->getLeftLeg(), role->getRightLeg()})
    if (leg) leg->rest();
  role->keepPose();
}

// Works in two passes, so a character that is named in `ids` gets its seat before any unnamed one
// is given a free seat.
std::vector<LifeNode*> sittersById(Node* holder, std::vector<Value>& ids, const std::vector<Point>& seatPoints,
                                   bool* changed) {
  size_t n = std::min(ids.size(), seatPoints.size());
  std::vector<LifeNode*> sitters(n, nullptr);
  if (changed) *changed = false;
  if (!holder) return sitters;
  std::vector<LifeNode*> unnamed;
  for (auto& c : holder->getChildren()) {
    LifeNode* r = asLife(c.get());
    if (!r || isNodeGone(r) || r->_myType != "RoleNode") continue;
    bool seated = false;
    for (size_t i = 0; i < n && !seated; ++i) {
      // Once a character is seated the loop ends, so an id listed twice fills the first of its
      // seats, and the second stays recorded without a sitter.
      if (sitters[i] || !hasRoleId(ids[i]) || !(ids[i] == r->_name)) continue;
      sitters[i] = r;
      seated = true;
    }
    if (!seated) unnamed.push_back(r);
  }
  // A seat that names nobody here is free for one that no seat names; a named seat whose
  // character is elsewhere stays recorded.
  for (LifeNode* r : unnamed) {
    float x = r->getPositionX();
    size_t best = n;
    for (size_t i = 0; i < n; ++i) {
      if (sitters[i] || hasRoleId(ids[i])) continue;
      if (best == n || std::fabs(seatPoints[i].x - x) < std::fabs(seatPoints[best].x - x)) best = i;
    }
    // With no free seat left, or no id of its own to record, the character stays a child of the
    // holder but is missing from the answer.
    if (best == n || !hasRoleId(r->_name)) continue;
    sitters[best] = r;
    ids[best] = r->_name;
    if (changed) *changed = true;
  }
  return sitters;
}

}  // namespace seat

// ---------------- Movable seats ----------------

void MovableSeat::ctor(const Value& params) {
  GenericProp::ctor(params);
  _canPlaceRole = true;
  _chairPos.reset();
  _carSize.reset();
  if (params.get("chairPos").isPoint()) _chairPos = params.get("chairPos").asPoint();
  if (params.get("carSize").isNumber()) _carSize = float(params.get("carSize").asNumber());
  builtSize_ = params.get("contentSize").asSize(Size());
  Value pre = params.get("imgNamePre");
  // The prefix counts when the entry gave no picture of its own: "chair" with tag 2 becomes
  // "chair2.png".
  if (_imgName.empty() && pre.isString() && !pre.asString().empty())
    _imgName = pre.asString() + std::to_string(_tag) + ".png";
}

void MovableSeat::loadOther() {
  GenericProp::loadOther();
  if (builtSize_.width > 0 && builtSize_.height > 0) fitPlaceholder(this, builtSize_);
}

void MovableSeat::placeFloor(std::optional<Point> point) {
  GenericProp::placeFloor(point);
  carryAlong();
}

LifeNode* MovableSeat::placeNode(Node* parent, const PlaceParams& params) {
  LifeNode* r = GenericProp::placeNode(parent, params);
  carryAlong();
  return r;
}

void MovableSeat::carryAlong() {
  // Checked once a frame until the seat's fall or hop has ended.
  if (settleId_) unschedule(settleId_);
  // The callback holds a handle and looks the seat up at each run, since the seat may be gone by
  // then.
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(self()));
  settleId_ = schedule(
      [h](float) {
        auto* seat = dynamic_cast<MovableSeat*>(h.get());
        if (!seat || seat->getNumberOfRunningActions() > 0) return;
        seat->unschedule(seat->settleId_);
        seat->settleId_ = 0;
        // Goes down through plain nodes too, so life nodes nested below them are also refreshed.
        std::function<void(Node*)> walk = [&](Node* n) {
          for (auto& c : n->getChildren()) {
            if (auto* l = asLife(c.get()); l && !isNodeGone(l) && !l->_myType.empty()) LifeTool.updateNodeData(l);
            walk(c.get());
          }
        };
        walk(seat);
      },
      0);
}

SeatRow MovableSeat::seatRow() const {
  const Size& cs = getContentSize();
  // Twice the x as the right bound makes S equal to `_chairPos->x` for one seat: a chair position
  // of (40, 30) seats the character at exactly (40, 30), with a band from 0 to 80.
  if (_chairPos) return SeatRow{0, 2 * _chairPos->x, _chairPos->y, cs.height};
  // Where the seat lies on the kind's picture: chairs and cars low, the horse's saddle higher.
  float seatY = cs.height * (kind() == "horse" ? 0.45f : 0.3f);
  return SeatRow{0, cs.width, seatY, cs.height};
}

bool MovableSeat::staticJudgeNode(LifeNode* node) {
  if (!seat::isStandingRole(node) || node->_canPlaceRole) return false;
  if (babiesOnly() && !seat::isBaby(node)) return false;
  SeatRow row = seatRow();
  // Only characters take the seat: a plate on a chair's tray does not.
  _seats = seat::recount(this, row, 1, [](const LifeNode* c) { return c->_myType == "RoleNode"; });
  Point b = seat::dropFoot(node, this);
  if (!(b.x > 0 && b.x < getContentSize().width && b.y > 0 && b.y <= row.topY)) return false;
  seat::Space s = seat::nodeSpace(row, 1, b.x);
  // The band can be narrower than the picture: with width 100 and a chair x of 40, a foot at x 90
  // passes the test above but lies outside the band and is refused.
  if (!s.index || _seats[size_t(*s.index - 1)] != 0) return false;
  _seats[size_t(*s.index - 1)] = 1;
  // All refusals lie above this line, because `sitDown` already changes the pose; a refused
  // character must stay standing.
  Point p = seat::sitDown(node, s.point(row), seat::isBaby(node) ? babyRaise() : 0);
  auto* role = dynamic_cast<GenericRole*>(node);
  if (babiesOnly() && role) {
    // A baby getting into a car lets go of what it carries; in the pram it falls asleep.
    role->roleNodeFall();
    if (_tag == 1) role->play_sleep();
    else role->play_happy();
  }
  PlaceParams pp;
  // Without `carSize` the size in the parameters stays unset.
  if (_carSize) pp.size = *_carSize;
  seat::placeAt(node, this, p, pp);
  return true;
}

void MovableSeat::roleTouchBegan(LifeNode* node) { seat::liftRole(node); }

void registerSeatProps(PackageRegistry& reg) {
  for (const char* n : {"D_movechair", "D_babycar", "D_horse", "D_wheelchair"}) reg.addHost<MovableSeat>(n);
}

}  // namespace town
