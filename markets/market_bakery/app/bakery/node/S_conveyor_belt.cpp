/*
 * Carries the markers and bowls round a closed route, one stop for an accepted press. A tap on the
 * button or the strip reaches touchSwitchEvent(), which asks the belt to start; a repeating tick
 * then steps the entries of _lines towards their next route points. The tick has no end of its
 * own: the move is over when the bowl marked _isFlagBowl reaches a stop, and the lines are then
 * settled and the bowls saved. The button takes its belt from its parent, so built elsewhere it
 * refuses presses.
 */
#include "app/bakery/node/S_conveyor_belt.h"

#include <cmath>

#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/S_conveyor_bowl.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/analytics.h"
#include "host/services/sound.h"

namespace town::bakery {

// Point 2 is a bend on the way in, not a stop, so a lap of the flag bowl has twelve stops: points
// 1 and 3 to 13. Point 14 is reached out of sight and turns straight into point 1.
const std::array<Point, S_conveyor_belt::kPoints> S_conveyor_belt::kRoute = {{
    {-35, 280}, {81, 192}, {177, 192}, {349, 192}, {521, 192}, {693, 192}, {849, 192},
    {1035, 106}, {1067, 24}, {884, 24}, {728, 24}, {551, 24}, {410, 24}, {230, 24}}};

// ---------------- Belt ----------------

void S_conveyor_belt::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_conveyor_belt";
  _ignoreTouch = true;
  _ignoreDetect = true;
  _anchor = Point(0, 0);
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 1;
}

void S_conveyor_belt::onRender() {
  StaticNode::onRender();
  publish("_conveyor", this);
}

void S_conveyor_belt::loadOther() {
  setContentSize(Size(1160, 470));
  loadMoveLine();
  // Bowls at the entry seem to come out from under it.
  addPicture(this, "bakery/static/make_machine/orbital/mask2.png", {-16.19f, 363}, 1002);
}

void S_conveyor_belt::loadMoveLine() {
  for (int p : {1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13}) {
    auto marker = addPicture(this, "bakery/static/make_machine/orbital/pot.png", routePoint(p), 0);
    // Lines ride hidden from point 13 to 14, so the marker built there starts out hidden too.
    if (p == 13) marker->hide();
    BeltLine line;
    line.node = marker;
    line.markerNextPosId = p + 1;
    _lines.push_back(line);
  }
}

void S_conveyor_belt::addBowl(S_conveyor_bowl* bowl) {
  BeltLine line;
  line.node = Handle<Node>(bowl->self());
  line.bowl = Handle<S_conveyor_bowl>(std::static_pointer_cast<S_conveyor_bowl>(bowl->self()));
  _lines.push_back(line);
}

int S_conveyor_belt::nextPosId(const BeltLine& line) const {
  if (S_conveyor_bowl* b = line.bowl.get()) return b->_nextPosId;
  return line.markerNextPosId;
}

void S_conveyor_belt::setNextPosId(BeltLine& line, int id) {
  if (S_conveyor_bowl* b = line.bowl.get()) b->_nextPosId = id;
  line.markerNextPosId = id;
}

void S_conveyor_belt::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

bool S_conveyor_belt::workEvent() { return doLineAct(); }

bool S_conveyor_belt::doLineAct() {
  if (_isPlayAct) return false;
  _isPlayAct = true;
  soundEffect.playEffect("sfx26127004");
  _lineAct = runAction(act::repeatForever(
      act::sequence({act::delay(kTick), act::fn([this] { doNodeMoveAct(); })})));
  return true;
}

void S_conveyor_belt::stopBowlAct() {
  if (!_isPlayAct) return;
  stopAction(_lineAct);
  _lineAct = -1;
  _isPlayAct = false;
}

void S_conveyor_belt::doNodeMoveAct() {
  // While the parent is hidden the ticks run on without moving anything, and the move later
  // resumes where it stood.
  if (Node* p = getParent(); p && !p->isVisible()) return;
  for (size_t i = 0; i < _lines.size(); ++i) {
    BeltLine& line = _lines[i];
    Node* n = line.node.get();
    if (!n || isNodeGone(n)) continue;
    int N = nextPosId(line);
    if (N < 2 || N > kPoints) continue;
    Point target = routePoint(N), from = routePoint(N - 1);
    float x = n->getPositionX(), y = n->getPositionY();
    float dx = target.x - x, dy = target.y - y;
    // From y 280 a line drops about 2.5 a tick, so twelve steps bring it to 249.8 and the growth
    // to full size begins. scAct keeps the following ticks from starting it again. The callback
    // looks the line up by node, since a reference into _lines would not survive a push_back that
    // moves the vector.
    if (N == 2 && y < 250 && !line.scAct) {
      line.scAct = true;
      Handle<Node> hn(n->self());
      auto* self = this;
      n->runAction(act::sequence({act::scaleTo(1.2, 1, 1), act::fn([self, hn] {
                                    for (auto& l : self->_lines)
                                      if (l.node.get() == hn.get()) l.scAct = false;
                                  })}));
    }
    // A leg takes 70 steps: from point 3 to 4 that is 172 / 70, about 2.46 a tick. The two entry
    // legs take 35 each, so a line going from point 1 to 3 keeps time with lines moving one point.
    float k = N > 3 ? 70.f : 35.f;
    float sx = std::fabs(target.x - from.x) / k, sy = std::fabs(target.y - from.y) / k;
    if (std::fabs(dx) <= 2 && std::fabs(dy) <= 2) {
      updateLineNextPosId(line);
      continue;
    }
    if (std::fabs(dx) > 2) x += dx > 0 ? sx : -sx;
    if (std::fabs(dy) > 2) y += dy > 0 ? sy : -sy;
    n->setPosition(x, y);
    refreshTouchData(n);
    if (S_conveyor_bowl* b = line.bowl.get()) b->updateEvent();
  }
}

void S_conveyor_belt::refreshTouchData(Node* n) {
  // The touch table files nodes by where they lie along the strip: a bowl and the dough it
  // carries are filed again as they ride, so a finger finds them at every stop.
  if (auto* l = asLife(n); l && !l->isRemoved()) l->updateNodeData();
  for (auto& c : n->getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && !l->_myType.empty()) l->updateNodeData();
}

// Runs when a line has reached its target. Arriving at 13 gives next = 14: the line hides and a
// bowl hands over its dough. Arriving at 14 gives 15: a bowl is emptied and the line starts again
// at point 1, small and visible, heading for 2.
void S_conveyor_belt::updateLineNextPosId(BeltLine& line) {
  Node* n = line.node.get();
  S_conveyor_bowl* bowl = line.bowl.get();
  int next = nextPosId(line) + 1;
  if (next > kPoints) {
    if (bowl) bowl->deleteAllInfo();
    n->setPosition(routePoint(1));
    n->show();
    n->setScale(0.6f);
    setNextPosId(line, 2);
  } else {
    setNextPosId(line, next);
    if (next == kPoints) {
      n->hide();
      if (bowl) bowl->resetInfo();
    }
  }
  // Passing point 2 gives next = 3 and the move goes on; at point 3 it is 4 and the move ends.
  // After a wrap next is still 15 here, so the entry counts as a stop.
  if (bowl && bowl->_isFlagBowl && next != 3) {
    stopBowlAct();
    settleLines(line);
    // Saved after settling, so that the stored positions are the ones settleLines() chose.
    for (auto& l : _lines) {
      S_conveyor_bowl* b = l.bowl.get();
      if (!b || isNodeGone(b)) continue;
      LifeTool.saveNodeInfo(b, "position", Value(b->getPosition()));
      LifeTool.saveNodeInfo(b, "nextPosId", b->_nextPosId);
    }
  }
}

void S_conveyor_belt::settleLines(const BeltLine& flag) {
  // Lines take 70 to 72 ticks for a stop and the flag bowl's arrival ends the move: a line a
  // tick or two short of its point (or just past the entry) is put on it, so that the belt
  // always stands with every line on a route point and no line falls behind over many presses.
  constexpr float kSettle = 10;
  for (auto& l : _lines) {
    if (&l == &flag) continue;
    Node* n = l.node.get();
    if (!n || isNodeGone(n)) continue;
    int N = nextPosId(l);
    if (N < 2 || N > kPoints) continue;
    Point p = n->getPosition();
    // One step short of point 4 a line stands at x 346.5; it is put on 349 and then goes through
    // the normal arrival, hiding or wrapping included.
    if (p.distance(routePoint(N)) <= kSettle) {
      n->setPosition(routePoint(N));
      updateLineNextPosId(l);
    } else if (N - 1 != 2 && p.distance(routePoint(N - 1)) <= kSettle) {
      // This line has already been given its next target, so just its position is corrected.
      n->setPosition(routePoint(N - 1));
    }
    refreshTouchData(n);
  }
}

// ---------------- Button ----------------

void S_conveyor_button::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_conveyor_button";
  if (params.get("imgPre").isString()) _imgPre = params.get("imgPre").asString();
  _imgName = _imgPre + "base.png";
  _ignoreDetect = true;
}

void S_conveyor_button::onRender() {
  StaticNode::onRender();
  if (auto* belt = dynamic_cast<S_conveyor_belt*>(getParent()))
    _machine = Handle<S_conveyor_belt>(std::static_pointer_cast<S_conveyor_belt>(belt->self()));
  publish("_conveyorBtn", this);
}

void S_conveyor_button::loadOther() {
  auto b = addPicture(this, _imgPre + "1.png", {43, 26}, 50);
  b->setTag(1);
  _btnList.push_back(b);
}

void S_conveyor_button::onTouchBegan2(float, float, const Touches&) {
  touchSwitchEvent(firstButton());
}

bool S_conveyor_button::touchSwitchEvent(Sprite* button) {
  S_conveyor_belt* belt = _machine.get();
  if (!belt || isNodeGone(belt)) return false;
  if (belt->_workMachineNum >= 1) return false;
  if (_beClick) return true;
  statsOP.recordzvmkfst148();
  _beClick = true;
  if (button) button->stopAllActions();
  btnBeChooseEvent(button);
  touchSwitchEffect(button);
  bool started = belt->workEvent();
  // About 70 ticks of 1/40 s make a move of some 1.75 s, so the button is freed slightly before
  // the belt stops. A press in that gap starts nothing and holds the button for 0.3 s.
  plan(
      [this] {
        _beClick = false;
        resetBtn();
      },
      started ? 1.6f : 0.3f);
  return true;
}

void S_conveyor_button::btnBeChooseEvent(Sprite* button) {
  soundEffect.playEffect("sfx26111010");
  if (button) button->display(_imgPre + std::to_string(button->getTag()) + "_1.png");
}

void S_conveyor_button::touchSwitchEffect(Sprite* button) {
  if (!button) return;
  auto copy = addPicture(this, _imgPre + std::to_string(button->getTag()) + "_1.png",
                         button->getPosition(), 50);
  copy->runAction(act::sequence(
      {act::spawn({act::fadeOut(0.5), act::scaleTo(0.5, 1.3f, 1.3f)}), act::remove()}));
}

void S_conveyor_button::resetBtn() {
  for (auto& h : _btnList)
    if (Sprite* b = h.get()) b->display(_imgPre + std::to_string(b->getTag()) + ".png");
}

// ---------------- Touch strip ----------------

void S_conveyor_button_mask::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_conveyor_button_mask";
  _ignoreDetect = true;
  _contentSize = params.get("contentSize").asSize(Size(50, 50));
}

void S_conveyor_button_mask::loadOther() { setContentSize(_contentSize); }

void S_conveyor_button_mask::onTouchBegan2(float, float, const Touches&) {
  // Going through the button shares its _beClick lock, so tapping both cannot start two presses at
  // once.
  if (auto* btn = published<S_conveyor_button>("_conveyorBtn"))
    btn->touchSwitchEvent(btn->firstButton());
}

TOWN_PACKAGE_CLASS("bakery", S_conveyor_belt::kModule, S_conveyor_belt);
TOWN_PACKAGE_CLASS("bakery", S_conveyor_button::kModule, S_conveyor_button);
TOWN_PACKAGE_CLASS("bakery", S_conveyor_button_mask::kModule, S_conveyor_button_mask);

}  // namespace town::bakery
