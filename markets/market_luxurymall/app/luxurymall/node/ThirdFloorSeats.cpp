/*
 * Seats characters and lays props on two pieces of furniture, each deciding in staticJudgeNode
 * what happens to a dropped node. The bench keeps two parallel lists, role ids for the saved entry
 * and live handles for the present visit: initData rebuilds the handles from the ids, a
 * character's drop refreshes both, and leaving writes the ids back. The office chair takes one
 * node at a time and carries it along when a tap moves the seat by 10 units. Such a tap changes
 * the status first, then the rider's saved place, then what is shown.
 */
#include "app/luxurymall/node/ThirdFloorSeats.h"

#include "app/luxurymall/node/MallFit.h"
#include "app/luxurymall/node/RestaurantKitchen.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/props/seat_props.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_long_chair", S_long_chair);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_office_chair", S_office_chair);

void standOnPickUp(LifeNode* role) {
  auto* r = dynamic_cast<GenericRole*>(role);
  // A character that already stands is left as it is, so a second call changes nothing.
  if (!r || r->_status == 1) return;
  r->_status = 1;
  for (int i : {5, 6}) {
    auto it = r->_parts.find(i);
    if (it == r->_parts.end()) continue;
    // The leg may be missing or its handle dead; otherwise it returns to its own stored
    // `_position`, undoing the seated pose.
    if (RoleLimb* leg = it->second.get()) {
      leg->setRotation(0);
      leg->setPosition(leg->_position);
    }
  }
}

// ---------------- Long bench ----------------

void S_long_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_long_chair";
  _canPlaceRole = true;
  // An unseen seat area over the wall: it takes characters let go over it, never a tap, so
  // the signs and lamps behind it answer.
  _ignoreTouch = true;
  _imgName.clear();
  _contentSize = Size(520, 600);
  _seatConfig.assign(kSeats, Value(""));
  _seats.assign(kSeats, {});
  // The four free seats are laid out first, so a short list leaves the rest free, entries past the
  // fourth are ignored, and an entry that is neither string nor number counts as free.
  Value saved = params.get("seatConfig");
  if (saved.isTable())
    for (size_t i = 0; i < size_t(kSeats) && i < saved.size(); ++i)
      if (saved.at(i).isString() || saved.at(i).isNumber()) _seatConfig[i] = saved.at(i);
}

void S_long_chair::loadOther() { setContentSize(Size(520, 600)); }

// For example 129 gives seat 1 and 300 gives seat 3. Exactly 130 or 260 gives 0, which
// staticJudgeNode refuses, while exactly 390 already belongs to seat 4.
int S_long_chair::seatAt(float x) {
  if (x < 130) return 1;
  if (x > 130 && x < 260) return 2;
  if (x > 260 && x < 390) return 3;
  if (x >= 390) return 4;
  return 0;
}

// `seat` must be 1 to 4: it is not checked, and 0 would read before the array, so callers rule out
// seatAt's 0 first.
Point S_long_chair::seatPoint(int seat) {
  static const Point pts[kSeats] = {{80, 65}, {200, 65}, {340, 65}, {460, 65}};
  return pts[seat - 1];
}

void S_long_chair::initData() {
  std::vector<Point> points;
  for (int i = 1; i <= kSeats; ++i) points.push_back(seatPoint(i));
  bool changed = false;
  std::vector<LifeNode*> sitters = seat::sittersById(this, _seatConfig, points, &changed);
  for (size_t i = 0; i < size_t(kSeats); ++i) {
    _seats[i] = sitters[i] ? snode::handleOf(sitters[i]) : Handle<LifeNode>();
    if (!hasRoleId(_seatConfig[i])) _seatConfig[i] = Value("");
  }
  // The corrected list goes into the entry at once; otherwise it is written in
  // onExitTransitionStart.
  if (changed && _myInfo.isTable()) {
    if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
    _myInfo["params"]["seatConfig"] = Value::list(_seatConfig);
  }
}

// Seats count from 1 and both lists change together. The entry itself is not written here.
void S_long_chair::setSeatConfig(int index, LifeNode* role) {
  if (index < 1 || index > kSeats) return;
  _seats[size_t(index - 1)] = snode::handleOf(role);
  _seatConfig[size_t(index - 1)] = role ? role->_name : Value("");
}

void S_long_chair::updateSeatStatus() {
  for (int i = 0; i < kSeats; ++i) {
    LifeNode* r = _seats[size_t(i)].get();
    // A seat stays taken only while its sitter is alive and still a child of the bench. Picking a
    // sitter up does not clear its seat; this check does, at the next character's drop.
    if (r && !isNodeGone(r) && r->getParent() == this) continue;
    _seats[size_t(i)] = {};
    _seatConfig[size_t(i)] = Value("");
  }
}

bool S_long_chair::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  // The bottom middle of the node, in bench units, decides the drop.
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (!(p.x > 0 && p.x < 520 && p.y > 0 && getChildrenCount() < 10)) return false;
  if (isRole(node)) {
    if (node->_status != 1) return false;
    // Must come before the test of the seat below, or a seat whose sitter has left would still
    // refuse newcomers.
    updateSeatStatus();
    int seat = seatAt(p.x);
    if (seat == 0 || _seats[size_t(seat - 1)].get()) return false;
    setSeatConfig(seat, node);
    // The drop's x only picks the seat. Let go at x 300, a character takes seat 3 and sits at
    // (340, 65), lowered by what sitAction returns.
    p = seatPoint(seat);
    if (auto* r = dynamic_cast<GenericRole*>(node)) p.y -= r->sitAction();
    PlaceParams how;
    how.pos = p;
    how.z = 500;
    node->placeNode(this, how);
    return true;
  }
  if (isProp(node) && p.y > 20) {
    float w = box.size.width;
    // Lowers the upper limit by a few units at random, so props do not all line up at one height.
    int r = N.random(0, 5);
    Tool.limitNodePos(p, 10 + w / 2, 510 - w / 2, 70.f, 94.f - float(r));
    std::optional<float> x = clearSpotAlong(box.size, p);
    if (!x) return false;
    p.x = *x;
    // Added last, because the search above works with the prop's bottom middle and not with its
    // anchor.
    p = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    PlaceParams how;
    how.pos = p;
    node->placeNode(this, how);
    return true;
  }
  return false;
}

std::optional<float> S_long_chair::clearSpotAlong(Size size, Point p) {
  // The tables and their menus stand in front of the bench: a prop goes to the nearest spot
  // within a seat's width where none of them hides it, a menu counted as open (a tap on its
  // table opens it).
  float lo = 10 + size.width / 2, hi = 510 - size.width / 2;
  auto hidden = [&](float x) {
    Point w = convertToWorldSpace(Point(x, p.y));
    Rect box(w.x - size.width / 2, w.y, size.width, size.height);
    if (hiddenInFront(this, box)) return true;
    for (LifeNode* f : fixturesInFront(this, box))
      if (dynamic_cast<S_restaurant_order*>(f) && coversQuarter(f->getBoundingBoxWorld(), box)) return true;
    return false;
  };
  // Tries offsets 0, 5, 10 and so on up to 130, left before right, so the left spot wins a tie. A
  // prop wider than 500 has `lo` above `hi` and finds no spot.
  for (float d = 0; d <= kSeatWidth; d += 5)
    for (float x : {p.x - d, p.x + d})
      if (x >= lo && x <= hi && !hidden(x)) return x;
  return std::nullopt;
}

void S_long_chair::roleTouchBegan(LifeNode* node) { standOnPickUp(node); }

void S_long_chair::onExitTransitionStart() {
  if (!_myInfo.isTable()) return;
  if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
  _myInfo["params"]["seatConfig"] = Value::list(_seatConfig);
}

// ---------------- Office chair ----------------

void S_office_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_office_chair";
  _canPlaceRole = true;
  _imgName.clear();
  _contentSize = Size(126, 240);
}

void S_office_chair::loadOther() {
  setContentSize(Size(126, 240));
  std::string pre = "luxurymall/3/static/office_chair/" + std::to_string(_tag);
  auto base = snode::addPicture(this, pre + ".png", Point(6, 0), 0, Point(0, 0));
  // The seat starts 5 units below the top of the base, so the two pictures overlap.
  auto seat = snode::addPicture(this, pre + "_1.png", Point(63, base->getContentSize().height - 5), 1,
                                Point(0.5f, 0));
  _seat = seat;
}

void S_office_chair::initData() {
  // The sitter's saved place is where it was shown (see seatAction): only the seat goes down.
  if (_status != 2) return;
  if (Sprite* s = _seat.get()) s->setPosition(s->getPosition() + Point(0, -10));
  _canTouch = true;
}

// Writes the status into the entry without a save call of its own.
void S_office_chair::changeStatus(int status) {
  _status = status;
  if (!_myInfo.isTable()) return;
  if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
  _myInfo["params"]["status"] = status;
}

bool S_office_chair::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = dropBox(node, this, false);
  bool fits = (b.w <= 400 || isRole(node)) && b.p.y > -10 && b.p.x < 120 && LifeTool.getNodeChildNum(this) == 0;
  // A refused node is sent to the floor here, and true is still returned because the drop has been
  // dealt with.
  if (!fits) {
    placeFloorFor(node);
    return true;
  }
  Point p(60, 110);
  if (isRole(node)) {
    if (auto* r = dynamic_cast<GenericRole*>(node)) r->sitAction();
    p = Point(60, node->_categoryName == "adult" ? 56.f : 76.f);
  }
  p = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  // A lowered seat is 10 units down: an adult goes to y 46 instead of 56 before the anchor offset,
  // and stays level with the seat when it rises.
  if (_status == 2) p.y -= 10;
  PlaceParams how;
  how.pos = p;
  node->placeNode(this, how);
  return true;
}

void S_office_chair::onTouchBegan2(float, float, const Touches&) {
  if (!_canTouch) return;
  // Closed until seatAction finishes, so two moves cannot overlap and leave the seat off its two
  // heights.
  _canTouch = false;
  if (_status == 2) {
    soundEffect.playEffect("sfx26111001");
    upEvent();
  } else {
    soundEffect.playEffect("sfx26111002");
    downEvent();
  }
}

void S_office_chair::upEvent(float time) {
  changeStatus(1);
  seatAction(1, time);
}

void S_office_chair::downEvent(float time) {
  changeStatus(2);
  seatAction(-1, time);
}

// `dir` is 1 for up and -1 for down. The caller has already changed `_status`; calling this alone
// would put the seat and its saved status out of step.
void S_office_chair::seatAction(int dir, float time) {
  Point d(0, 10.f * float(dir));
  std::vector<LifeNode*> riders;
  // Children with an empty or no `_myType`, such as the chair's own pictures, are no riders.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) riders.push_back(l);
  Handle<S_office_chair> self = snode::handleOf(this);
  auto done = [self] {
    if (auto* c = self.get(); c && !isNodeGone(c)) c->_canTouch = true;
  };
  // A sitter's saved place follows the seat, so the next visit shows it where it was left
  // without moving it again.
  for (LifeNode* r : riders)
    if (r->_myInfo.isTable())
      LifeTool.saveData(r, r->_myInfo.get("params").get("position").asPoint(r->getPosition()) + d, this);
  if (time <= 0) {
    if (Sprite* s = _seat.get()) s->setPosition(s->getPosition() + d);
    for (LifeNode* r : riders) r->setPosition(r->getPosition() + d);
    done();
    return;
  }
  // Riders use the same distance, time and easing as the seat, so they stay on it all the way.
  for (LifeNode* r : riders) r->runAction(act::ease(act::moveBy(time, d), "sineout"));
  // The seat's action reopens the chair to taps; without a seat picture `done` runs at once, or
  // the chair would stay locked.
  if (Sprite* s = _seat.get())
    s->runAction(act::sequence({act::ease(act::moveBy(time, d), "sineout"), act::fn(done)}));
  else
    done();
}

void S_office_chair::roleTouchBegan(LifeNode* node) {
  if (auto* r = dynamic_cast<GenericRole*>(node)) r->recovery();
}

}  // namespace town::luxurymall
