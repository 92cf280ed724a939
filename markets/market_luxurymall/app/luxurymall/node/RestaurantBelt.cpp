/*
 * Runs the conveyor as two independent sets of chained actions: picture lines that slide along the
 * surface, and slots that travel a similar route with dishes on them. _status steers both: 3 runs
 * from the right end to the left, 1 the other way, and other values stand still. A slot at the top
 * of the right end takes the next ready order, builds the dish as its child and starts a short
 * flight effect that may pass the dish to the waiter. What lies on a slot is registered for touch
 * over the belt's whole stretch and has its contents locked; lifting it must undo both. The
 * cabinet compartments at the end share only the small helpers.
 */
#include "app/luxurymall/node/RestaurantBelt.h"

#include <cmath>

#include "app/luxurymall/layer/MainLayer.h"
#include "app/luxurymall/node/MallFit.h"
#include "app/luxurymall/node/RestaurantKitchen.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/robot_waiter.h"
#include "host/s_nodes/area_sound.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/log.h"
#include "host/tools/tools.h"
#include "host/town_ledger.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_conveyor_belt", S_conveyor_belt);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_conveyor_empty", S_conveyor_empty);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_cabinet", S_cabinet);

namespace {

constexpr const char* kBeltDir = "luxurymall/3/static/conveyor/";
// Lines and slots both run their travel under this tag, so a slot can stop its travel without
// ending other actions on it.
constexpr int kRunTag = 7201;

// The surface lines' path: down the left side, along the bottom, up the right side.
const Point kRoute[6] = {{105.5f, 245}, {109, 156}, {126, 150}, {482.1f, 150}, {495.5f, 156}, {480.5f, 245}};

struct LineStart {
  Point pos;
  float rotation;
  float scaleY;
};
// Starting places for direction 3 and 1 alike; the detect methods work out from position and
// rotation which leg each line is on. Along the bottom the lines stand 71.22 apart, a fifth of the
// 356.1 between x 126 and 482.1.
const LineStart kLines[13] = {
    {{107.25f, 200.5f}, 90, 1.5f}, {{107.25f, 200.5f}, 90, 1.5f}, {{109, 156}, 90, 1.5f},
    {{117.5f, 153}, 45, 1.58f},    {{126, 150}, 0, 1.58f},        {{197.22f, 150}, 0, 1.58f},
    {{268.44f, 150}, 0, 1.58f},    {{339.66f, 150}, 0, 1.58f},    {{410.88f, 150}, 0, 1.58f},
    {{482.1f, 150}, 0, 1.58f},     {{488.8f, 153}, -45, 1.58f},   {{495.5f, 156}, -90, 1.58f},
    {{488, 200.5f}, -90, 1.58f}};

// Slot routes, points 1 to 8.
const Point kRoute3[8] = {{520, 320}, {546, 124}, {530, 110}, {501, 104}, {111, 104}, {90, 110}, {73, 136}, {51, 320}};
// Direction 1 has its own points, not the reverse of kRoute3. In both tables _nextPosId n means
// entry n - 1, and the first and last points are the belt's upper ends, where a slot is at its
// smallest.
const Point kRoute1[8] = {{54, 320}, {67, 145}, {83, 124}, {111, 104}, {501, 104}, {531, 127}, {540, 147}, {527, 320}};

// A handle can still give a node that is already on its way out, so delayed callbacks ask through
// this and get null in that case too.
template <class T>
T* alive(const Handle<T>& h) {
  T* n = h.get();
  return n && !isNodeGone(n) ? n : nullptr;
}

bool isDrink(const LifeNode* n) { return n && n->_categoryName == "d_drinks"; }
bool isPlateOrBowl(const LifeNode* n) {
  return n && (n->_categoryName == "d_plate" || n->_categoryName == "d_bowl");
}

}  // namespace

// n counts from 1, so entry 1 is at(0). An n outside the table, as the 0 used for a null order,
// gives nil. The deep copy lets the caller change the entry without altering the shared table.
Value foodTabEntry(int n) {
  Package* p = PackageRegistry::instance().find("luxurymall");
  if (!p) return {};
  std::string err;
  Value tab = p->table("layer/Config", &err);
  if (!tab.isTable() || n < 1 || size_t(n) > tab.size()) {
    if (!err.empty()) releaseLog().write("luxurymall: dish table: " + err);
    return {};
  }
  return tab.at(size_t(n - 1)).deepCopy();
}

// ---------------- Belt ----------------

void S_conveyor_belt::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_conveyor_belt";
  _imgName = std::string(kBeltDir) + "master.png";
  _ignoreTouch = true;
  // The status written back by conveyorAction and onExitTransitionStart is read here, so a belt
  // rebuilt from its saved params keeps its direction; without one it runs in direction 3.
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 3;
}

void S_conveyor_belt::loadOther() {
  snode::addPicture(this, std::string(kBeltDir) + "mask.png", Point(304, 125), 999);
  snode::addPicture(this, std::string(kBeltDir) + "entermask.png", Point(54, 248), 10000, Point(0.5f, 0));
  snode::addPicture(this, std::string(kBeltDir) + "exitmask.png", Point(527.7f, 248), 10000, Point(0.5f, 0));
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_conveyor", this);
  loadMoveLine();
}

void S_conveyor_belt::loadMoveLine() {
  _lines.clear();
  for (const auto& s : kLines) {
    auto line = snode::addPicture(this, std::string(kBeltDir) + "line.png", s.pos, 0, Point(0.5f, 1));
    line->setRotation(s.rotation);
    line->setScaleY(s.scaleY);
    _lines.push_back(line);
  }
}

// Example: with buckets 256 long, a belt from strip x 3000 to 3600 gives floor(11.7) = 11 to
// floor(14.06) = 14, so the keys "11", "12", "13" and "14". Without a strip the list is empty.
std::vector<std::string> S_conveyor_belt::beltBuckets() const {
  std::vector<std::string> out;
  Strip* strip = LifeTool.strip();
  if (!strip) return out;
  float right = std::max(getContentSize().width, 560.f);
  Point a = strip->convertToNodeSpace(convertToWorldSpace(Point(0, 0)));
  Point b = strip->convertToNodeSpace(convertToWorldSpace(Point(right, 0)));
  float len = LifeTool.INTERVAL_LENGTH > 0 ? LifeTool.INTERVAL_LENGTH : 256;
  int k0 = int(std::floor(std::min(a.x, b.x) / len)), k1 = int(std::floor(std::max(a.x, b.x) / len));
  for (int k = k0; k <= k1; ++k) out.push_back(std::to_string(k));
  return out;
}

void S_conveyor_belt::insertTouchTab(LifeNode* node) {
  if (!node || isNodeGone(node)) return;
  // The old registration is cleared before the keys are replaced. Holding every key of the belt,
  // an item needs no new registration while its slot carries it along.
  LifeTool.clearNodeData(node);
  node->_areaTable = beltBuckets();
  LifeTool.updateNodeData(node);
}

// Walks the whole subtree. A node without a category gets no registration itself, but its children
// are still visited.
void S_conveyor_belt::childInsertTouchTab(Node* node) {
  if (!node) return;
  for (auto& c : node->getChildren()) {
    if (auto* l = asLife(c.get()); l && !l->_categoryName.empty()) insertTouchTab(l);
    childInsertTouchTab(c.get());
  }
}

void S_conveyor_belt::initData() {
  childInsertTouchTab(this);
  _empties.clear();
  // Only direct children count as slots. Lines and slots must both be gathered before
  // conveyorAction runs, which is why the start is planned for later and not made here.
  for (auto& c : getChildren())
    if (auto* s = dynamic_cast<S_conveyor_empty*>(c.get()); s && s->_categoryName == "s_conveyor_empty")
      _empties.push_back(snode::handleOf(s));
  Handle<S_conveyor_belt> self = snode::handleOf(this);
  _zTicker = schedule(
      [self](float) {
        if (auto* b = alive(self)) b->cycleDetectZ();
      },
      0.5f);
  plan(
      [self] {
        if (auto* b = alive(self)) b->conveyorAction();
      },
      0.5f);
}

void S_conveyor_belt::cycleDetectZ() {
  if (_status == 2) return;
  // Lower slots are drawn in front, and at equal height the left one is: (111, 104) gives 1384,
  // (501, 104) gives 1345. On the routes the values stay above the mask at 999 and below the two
  // end masks at 10000.
  for (auto& h : _empties)
    if (auto* s = alive(h)) s->setLocalZOrder(int(1500 - s->getPositionY() - 0.1f * s->getPositionX()));
}

void S_conveyor_belt::conveyorAction() {
  if (_myInfo.isTable()) {
    if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
    _myInfo["params"]["status"] = _status;
  }
  if (_status == 3)
    backwardAction();
  else if (_status == 1)
    forwardAction();
  else
    stopConveyorBelt();
}

void S_conveyor_belt::switchDirect(int status) {
  _status = status;
  // Everything is stopped first, because the new direction picks each leg from where the lines and
  // slots stand, and an old action left running would pull against the new one.
  stopConveyorMove();
  conveyorAction();
}

void S_conveyor_belt::stopConveyorMove() {
  stopConveyorSound();
  for (auto& h : _lines)
    if (Sprite* l = h.get()) l->stopAllActions();
  for (auto& h : _empties)
    if (auto* s = alive(h)) s->stopRun();
}

void S_conveyor_belt::stopConveyorBelt() { stopConveyorMove(); }

void S_conveyor_belt::backwardAction() {
  playConveyorSound();
  for (auto& h : _lines)
    if (Sprite* l = h.get()) detectLineBackwardMove(l);
  for (auto& h : _empties)
    if (auto* s = alive(h)) s->backwardAction();
}

void S_conveyor_belt::forwardAction() {
  playConveyorSound();
  for (auto& h : _lines)
    if (Sprite* l = h.get()) detectLineForwardMove(l);
  for (auto& h : _empties)
    if (auto* s = alive(h)) s->forwardAction();
}

void S_conveyor_belt::detectLineBackwardMove(Sprite* line) {
  float x = line->getPositionX(), y = line->getPositionY(), r = line->getRotation();
  // Rotation settles what position leaves open. A line at (126, 150) with rotation 0 still has to
  // turn, so it takes leg 4; one at (109, 156) with rotation 90 has turned and takes leg 5.
  int leg = 5;
  if (x < 495.5f && y > 156 && r == -90)
    leg = 1;
  else if (x > 482.1f)
    leg = 2;
  else if (x > 126)
    leg = 3;
  else if (x > 109 && r < 90)
    leg = 4;
  lineMove(line, false, leg);
}

void S_conveyor_belt::detectLineForwardMove(Sprite* line) {
  float x = line->getPositionX(), y = line->getPositionY(), r = line->getRotation();
  // The mirror case of the backward choice: at x 482.1 or more, a line not yet at -90 is still in
  // the turn (leg 4), and one at -90 is climbing the right side (leg 5).
  int leg = 5;
  if (x < 109 && y > 156)
    leg = 1;
  else if (x < 126)
    leg = 2;
  else if (x < 482.1f)
    leg = 3;
  else if (r > -90)
    leg = 4;
  lineMove(line, true, leg);
}

// One leg of a surface line, timed from where the line stands; the next leg follows.
void S_conveyor_belt::lineMove(Sprite* line, bool forward, int leg) {
  float x = line->getPositionX(), y = line->getPositionY();
  // Each duration is the full leg's time multiplied by the part still ahead, so a line restarted
  // mid-leg keeps its pace. Backward from (488, 200.5): 3.75 * 44.5 / 89 = 1.875 s. A full round
  // takes 24 s backward (four legs of 3.75 and one of 9) and 16 s forward. detectTime turns a
  // negative remainder into 0.
  ActionPtr move;
  if (!forward) {
    switch (leg) {
      case 1: move = act::moveTo(detectTime(3.75f * (y - 156) / 89), kRoute[4]); break;
      case 2: {
        float t = detectTime(3.75f * (x - 482.1f) / 13.4f);
        move = act::spawn({act::moveTo(t, kRoute[3]), act::rotateTo(t, 0)});
        break;
      }
      case 3: move = act::moveTo(detectTime(9 * (x - 126) / 356.1f), kRoute[2]); break;
      case 4: {
        float t = detectTime(3.75f * (x - 109) / 17);
        move = act::spawn({act::moveTo(t, kRoute[1]), act::rotateTo(t, 90)});
        break;
      }
      default: move = act::moveTo(detectTime(3.75f * (245 - y) / 89), kRoute[0]); break;
    }
  } else {
    switch (leg) {
      case 1: move = act::moveTo(detectTime(2.5f * (y - 156) / 89), kRoute[1]); break;
      case 2: {
        float t = detectTime(2.5f * (126 - x) / 17);
        move = act::spawn({act::moveTo(t, kRoute[2]), act::rotateTo(t, 0)});
        break;
      }
      case 3: move = act::moveTo(detectTime(6 * (482.1f - x) / 356.1f), kRoute[3]); break;
      case 4: {
        float t = detectTime(2.5f * (495.5f - x) / 13.4f);
        move = act::spawn({act::moveTo(t, kRoute[4]), act::rotateTo(t, -90)});
        break;
      }
      default: move = act::moveTo(detectTime(2.5f * (245 - y) / 89), kRoute[5]); break;
    }
  }
  Handle<S_conveyor_belt> self = snode::handleOf(this);
  Handle<Sprite> hl(std::static_pointer_cast<Sprite>(line->self()));
  line->runAction(act::sequence({move, act::fn([self, hl, forward, leg] {
                                   auto* b = alive(self);
                                   Sprite* l = hl.get();
                                   if (!b || !l) return;
                                   int next = leg + 1;
                                   // After leg 5 the line jumps back to the start of the path. Its
                                   // rotation must be reset as well, since leg 1 only moves and
                                   // the line arrives turned the other way.
                                   if (next > 5) {
                                     next = 1;
                                     l->setPosition(forward ? kRoute[0] : kRoute[5]);
                                     l->setRotation(forward ? 90 : -90);
                                   }
                                   b->lineMove(l, forward, next);
                                 })}),
                  kRunTag);
}

void S_conveyor_belt::playConveyorSound() {
  if (_status == 2) return;
  // The previous sound is stopped before the handle is overwritten; otherwise nothing could stop
  // it any more.
  stopConveyorSound();
  _conveyorSound = soundEffect.playEffect("sfx26103037");
  if (_conveyorSound) snode::areaSound(_conveyorSound, this);
}

void S_conveyor_belt::stopConveyorSound() {
  if (_conveyorSound) soundSystem().stop(_conveyorSound);
  _conveyorSound = SoundHandle();
}

void S_conveyor_belt::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) {
    if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
    _myInfo["params"]["status"] = _status;
  }
}

void S_conveyor_belt::onDestructor() { stopConveyorSound(); }

// ---------------- Slot ----------------

void S_conveyor_empty::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_conveyor_empty";
  _imgName.clear();
  _contentSize = Size(60, 60);
  _ignoreTouch = true;
}

void S_conveyor_empty::loadOther() { setContentSize(Size(60, 60)); }

// Null when the slot's parent is not a live belt, so callers check it before registering anything.
S_conveyor_belt* S_conveyor_empty::belt() const {
  auto* b = dynamic_cast<S_conveyor_belt*>(getParent());
  return b && !isNodeGone(b) ? b : nullptr;
}

void S_conveyor_empty::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_myType.empty()) continue;
    if (isDrink(l)) l->setScale(relativeScale(this, 1.3f * l->_size));
    openPlateTouch(l, true);
  }
}

void S_conveyor_empty::openPlateTouch(Node* node, bool flag) {
  auto* holder = asLife(node);
  if (!holder) return;
  // Locks (true) or frees (false) what lies on the holder, two levels deep, and leaves the holder
  // itself alone. Detection is switched for all typed contents, touch only for those lying on a
  // plate or bowl, so a filled plate is picked up as one piece.
  bool plate = isPlateOrBowl(holder);
  for (auto& c : holder->getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_myType.empty()) continue;
    if (plate) l->_ignoreTouch = flag;
    l->_ignoreDetect = flag;
    if (l->_categoryName.empty()) continue;
    bool inner = isPlateOrBowl(l);
    for (auto& g : l->getChildren()) {
      auto* gl = asLife(g.get());
      if (!gl || gl->_myType.empty()) continue;
      if (inner) gl->_ignoreTouch = flag;
      gl->_ignoreDetect = flag;
    }
  }
}

void S_conveyor_empty::changeSuperposition(Node* node, bool flag) {
  if (auto* p = dynamic_cast<GenericProp*>(node)) p->changeSuperposition(flag);
  if (node)
    for (auto& c : node->getChildren()) changeSuperposition(c.get(), flag);
}

void S_conveyor_empty::stopRun() {
  stopActionByTag(kRunTag);
  _runStatus = 0;
}

void S_conveyor_empty::backwardAction() {
  stopRun();
  _runStatus = 3;
  float x = getPositionX(), y = getPositionY();
  // Finds the point the slot is heading for. A slot at (533, 222) is on the way down the right
  // side and gets 2; one at (300, 104) gets 5 and moves on to (111, 104).
  if (x > 520 && y > 110)
    _nextPosId = y > 320 ? 1 : (y > 124 ? 2 : 3);
  else if (x > 501 && x <= 530)
    _nextPosId = 4;
  else if (x > 111 && x <= 501)
    _nextPosId = 5;
  else if (x > 90 && x <= 111)
    _nextPosId = 6;
  else if (x > 73 && x <= 90)
    _nextPosId = 7;
  else
    _nextPosId = 8;
  float s = 0.68f;
  // On the two end legs the size follows the height, so a restart shows no jump: heading for point
  // 2 at y 222, 0.5 + 98 / 196 * 0.18 = 0.59. It is 0.5 at y 320 and 0.68 at the leg's lower end.
  if (_nextPosId == 2) s = 0.5f + (320 - y) / 196 * 0.18f;
  if (_nextPosId == 8) s = 0.5f + (320 - y) / 184 * 0.18f;
  setScale(s);
  doRuningAction();
}

void S_conveyor_empty::forwardAction() {
  stopRun();
  _runStatus = 1;
  float x = getPositionX(), y = getPositionY();
  if (x >= 54 && x < 67)
    _nextPosId = 2;
  else if (x >= 67 && x < 83)
    _nextPosId = 3;
  else if (x >= 83 && x < 111)
    _nextPosId = 4;
  else if (x >= 111 && x < 501)
    _nextPosId = 5;
  else if (x >= 501 && x < 531)
    _nextPosId = 6;
  else if (x >= 531 && x < 540)
    _nextPosId = 7;
  else
    _nextPosId = 8;
  float s = 0.68f;
  // The divisors are the heights of this direction's end legs: 320 - 145 = 175 and 320 - 147 =
  // 173. They must change together with kRoute1.
  if (_nextPosId == 2) s = 0.5f + (320 - y) / 175 * 0.18f;
  if (_nextPosId == 8) s = 0.5f + (320 - y) / 173 * 0.18f;
  setScale(s);
  doRuningAction();
}

void S_conveyor_empty::doRuningAction() {
  if (_runStatus == 0) return;
  const Point* route = _runStatus == 3 ? kRoute3 : kRoute1;
  Point from = getPosition();
  // Each wrap in direction 3 puts the slot at (520, 320), which meets this test, so it asks for a
  // dish once a round. In direction 1 the wrap goes to (54, 320), which does not.
  if (from.x > 500 && from.y > 270) detectNewFood();
  // Loading calls into the kitchen, the layer and the waiter, so the slot's own state is checked
  // again before a new action starts.
  if (isNodeGone(this) || _runStatus == 0) return;
  Point to = route[_nextPosId - 1];
  float speed = (_nextPosId == 2 || _nextPosId == 8) ? 30.f : 40.f;
  // From (300, 104) to (111, 104) this is 189 / 40, about 4.7 s. Straight after a wrap the target
  // is point 1, where the slot already stands, so the time is 0 and the next leg follows.
  float t = from.distance(to) / speed;
  std::vector<ActionPtr> legs;
  if (_nextPosId == 2) {
    setVisible(true);
    legs.push_back(act::spawn({act::moveTo(t, to), act::scaleTo(t, 0.68f, 0.68f)}));
  } else if (_nextPosId == 8) {
    legs.push_back(act::spawn({act::moveTo(t, to), act::scaleTo(t, 0.5f, 0.5f)}));
  } else {
    legs.push_back(act::moveTo(t, to));
  }
  Handle<S_conveyor_empty> self = snode::handleOf(this);
  legs.push_back(act::fn([self, route] {
    auto* s = alive(self);
    if (!s || s->_runStatus == 0) return;
    // The wrap changes only the place. The scale stays at the 0.5 reached on leg 8, from which leg
    // 2 grows it to 0.68 again.
    if (s->_nextPosId == 8) {
      s->setPosition(route[0]);
      s->_nextPosId = 1;
    } else {
      ++s->_nextPosId;
    }
    s->doRuningAction();
  }));
  runAction(act::sequence(legs), kRunTag);
}

void S_conveyor_empty::detectNewFood() { loadNewFood(); }

void S_conveyor_empty::loadNewFood(LifeNode*) {
  ReadyList* ready = readyFoodList();
  // With no order ready the slot goes round with what it already holds; clearing starts only once
  // an order has been taken.
  if (!ready || ready->empty()) return;
  FoodOrderPtr rec = ready->front();
  ready->pop_front();
  if (RobotCooksBone* chef = robotCookBone()) --chef->_finishFoodNum;
  if (S_kitchenScreen* k = kitchenScreen()) k->doNextFood(rec);
  clearFoods();
  Value entry = foodTabEntry(rec ? rec->foodId : 0);
  if (!entry.isTable()) return;
  LifeNode* dish = LifeTool.loadUIAndChild(entry, this);
  if (!dish) return;
  if (isDrink(dish)) dish->setScale(relativeScale(this, 1.3f * dish->_size));
  setVisible(true);
  dish->setVisible(true);
  // The field marks a dish that nobody has picked up yet. clearFoods tests only whether the key
  // exists, so an empty menu handle marks it too.
  dish->fields["_order"] = rec ? rec->menu : Handle<LifeNode>();
  if (auto* l = mallLayer()) l->_kitchenFoodList.push_back(snode::handleOf(dish));
  LifeTool.saveData(dish, std::nullopt, nullptr, true);
  // Registration and locking come after the dish is built, as both walk through the children it
  // has by then.
  if (S_conveyor_belt* b = belt()) {
    b->insertTouchTab(dish);
    b->childInsertTouchTab(dish);
  }
  if (auto* p = dynamic_cast<GenericProp*>(dish)) p->changeSuperposition(true);
  openPlateTouch(dish, true);
  putToConveryEffect(dish);
}

void S_conveyor_empty::clearFoods() {
  // Dishes still marked with _order stay; other items on the slot go. They are gathered first
  // because removing a child while walking the child list would break the loop.
  std::vector<LifeNode*> gone;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->fields.count("_order")) gone.push_back(l);
  for (LifeNode* l : gone) {
    // The ledger entry is made from _myInfo before the item's data and registration are removed.
    ledger::usedUp(l->_myInfo, "cleared off the restaurant's conveyor in " + ledger::hereName());
    LifeTool.removeData(l);
    LifeTool.clearNodeData(l);
    l->removeFromParent();
  }
}

void S_conveyor_empty::putToConveryEffect(LifeNode* dish) {
  Strip* strip = LifeTool.strip();
  if (!dish || !strip) return;
  Point land(3502, 395);
  D_robot7* waiter = nullptr;
  // Stays huge when there is no waiter or it has no parent, so neither distance test can pass.
  float d = 1e9f;
  if (BaseMainLayer* l = LifeTool.layer()) waiter = l->publishedNode<D_robot7>("_robotWaiter");
  if (waiter && isNodeGone(waiter)) waiter = nullptr;
  Point waiterPoint;
  if (waiter && waiter->getParent()) {
    waiterPoint = strip->convertToNodeSpace(waiter->getParent()->convertToWorldSpace(waiter->getPosition()));
    d = Point(3560, 300).distance(waiterPoint);
    if (waiter->_status == 1 && d < 60) land = waiterPoint;
  }
  // Only a copy flies. The real dish already lies on the slot and can be used during the 0.3 s.
  LifeNodePtr copy = dish->clone();
  Handle<LifeNode> hd = snode::handleOf(dish);
  Handle<D_robot7> hw = waiter ? snode::handleOf(waiter) : Handle<D_robot7>();
  Handle<S_conveyor_empty> self = snode::handleOf(this);
  // Decided when the flight starts and carried out when it ends. By then the dish or the waiter
  // may be gone, so the callback looks both up again through handles.
  bool handOver = waiter && d < 50;
  auto done = [hd, hw, self, handOver] {
    if (!handOver) return;
    LifeNode* dish = alive(hd);
    D_robot7* w = alive(hw);
    if (!dish || !w) return;
    Node* before = dish->getParent();
    w->carryTargetFood(dish);
    // A changed parent is the sign that the waiter really took the dish. If the parent is the
    // same, the dish is still on the belt and must keep its belt registration and locks.
    if (!isNodeGone(dish) && dish->getParent() != before) {
      // Off the belt: registered where it stands and its contents free again.
      dish->_areaTable.clear();
      LifeTool.updateNodeData(dish);
      changeSuperposition(dish, false);
      openPlateTouch(dish, false);
    }
  };
  // Without a copy there is no flight to wait for, so the hand-over is tried at once.
  if (!copy) {
    done();
    return;
  }
  copy->setPosition(3280, 330);
  strip->addChild(copy, -7999);
  Handle<LifeNode> hc(copy);
  copy->runAction(act::sequence({act::spawn({act::jumpTo(0.3, land, 50, 1), act::scaleTo(0.3, 0.5f, 0.5f)}),
                                 act::fn([hc, done] {
                                   done();
                                   if (LifeNode* c = hc.get()) c->removeFromParent();
                                 })}));
}

bool S_conveyor_empty::staticJudgeNode(LifeNode* node) {
  if (_tag >= 11 || !isProp(node)) return false;
  // Measured in world space, so the item's current scale counts. Both limits are exclusive: an
  // item 145 wide is refused.
  Rect box = node->getCascadeBoundingBoxWorld();
  if (!(box.size.height < 160 && box.size.width < 145)) return false;
  PlaceParams how;
  how.high = 5;
  // The drink factor 1.3 also stands in initData and loadNewFood; the three must agree, or a drink
  // would change size when the slot is rebuilt.
  how.size = isDrink(node) ? 1.3f * node->_size : 1.f;
  putInto(node, this, Point(30, 0), how);
  if (S_conveyor_belt* b = belt()) {
    b->insertTouchTab(node);
    b->childInsertTouchTab(node);
  }
  openPlateTouch(node, true);
  return true;
}

namespace {
// Goes through all levels, as childInsertTouchTab does when it hands out the belt's keys.
void clearAreaTables(Node* n) {
  if (auto* l = asLife(n)) l->_areaTable.clear();
  for (auto& c : n->getChildren()) clearAreaTables(c.get());
}
}  // namespace

// Undoes what staticJudgeNode and loadNewFood did to the item. Losing _order also means that, once
// put back on a slot, it counts as an ordinary item and is cleared for the next dish.
void S_conveyor_empty::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  changeSuperposition(node, false);
  openPlateTouch(node, false);
  // Once off the belt the item and its contents register by where they lie.
  clearAreaTables(node);
  node->fields.erase("_order");
}

void S_conveyor_empty::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (!_myInfo.isTable()) return;
  if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
  // Saves the place reached on the route as well as the drawing order, so the saved data matches
  // where the slot really was when the scene was left.
  _myInfo["params"]["position"] = Value(getPosition());
  _myInfo["params"]["z"] = getLocalZOrder();
}

// ---------------- Cabinet compartment ----------------

void S_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet";
  _imgName = "luxurymall/3/static/cabinet_mask.png";
}

void S_cabinet::initData() {
  // Uses the same 0.75 as staticJudgeNode, so props restored with the compartment have the size
  // they got when dropped in.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); isProp(l)) l->setScale(relativeScale(this, 0.75f * l->_size));
}

bool S_cabinet::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  Point p = b.p;
  if (!(p.x > 0 && p.x < 95 && p.y > -40 && p.y < 80 && b.w < 100 && b.h < 80)) return false;
  // The prop's foot is kept inside the compartment: one 40 wide may stand from x 26 to 65, and y
  // is always 5. The anchor offset is added afterwards, because the limits hold for the middle of
  // the bottom edge and not for the node's own anchor.
  Tool.limitNodePos(p, b.w / 2 + 6, 85 - b.w / 2, 5.f, 5.f);
  p = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  if (isDrink(node)) p.y += 10;
  PlaceParams how;
  how.pos = p;
  // Taken from the final y, so a higher prop lies further back: y 5 gives -505, and a drink raised
  // to 15 gives -515. The negative order keeps props behind the compartment's front.
  how.z = int(-500 - p.y);
  how.high = 4;
  how.size = 0.75f * node->_size;
  node->placeNode(this, how);
  return true;
}

}  // namespace town::luxurymall
