/*
 * Matches the production line's machines with bowls on the belt and holds the small helpers those
 * machines share. A station asks for its bowl, the belt's lines are walked in order, and a bowl is
 * handed out when its position lies in that station's window. The belt is looked up afresh on each
 * call, so without one a machine gets no bowl and the busy count is left alone.
 */
#include "app/bakery/node/Line.h"

#include <cmath>

#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/S_conveyor_belt.h"
#include "app/bakery/node/S_conveyor_bowl.h"
#include "app/bakery/node/S_machine_btn.h"
#include "engine/action.h"
#include "host/props/dough_prop.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {
struct Window {
  Point at;
  float dx, dy;
};
Window windowOf(Station s) {
  switch (s) {
    case Station::Charge: return {{177, 192}, 40, 10};
    case Station::Color: return {{349, 192}, 70, 10};
    case Station::Stir: return {{521, 192}, 40, 10};
    case Station::Mould: return {{693, 192}, 0, 10};  // x from 633 to 703, see below
    case Station::Oven: return {{884, 24}, 100, 10};
    case Station::Stamp: return {{551, 24}, 40, 10};
  }
  return {{0, 0}, 0, 0};
}
}  // namespace

// At the charge station x 138 passes because it is 39 from 177, while x 137 is 40 away and fails
// the strict test.
bool inStationWindow(Station s, Point p) {
  Window w = windowOf(s);
  if (std::fabs(p.y - w.at.y) >= w.dy) return false;
  if (s == Station::Mould) {
    float d = w.at.x - p.x;
    return d >= -10 && d <= 60;
  }
  return std::fabs(p.x - w.at.x) < w.dx;
}

S_conveyor_belt* lineBelt() {
  auto* b = published<S_conveyor_belt>("_conveyor");
  return b && !isNodeGone(b) ? b : nullptr;
}

S_conveyor_bowl* stationBowl(Station s) {
  S_conveyor_belt* belt = lineBelt();
  if (!belt) return nullptr;
  if (s == Station::Stir && belt->isMoving()) return nullptr;
  for (auto& line : belt->_lines) {
    S_conveyor_bowl* bowl = line.bowl.get();
    if (!bowl || isNodeGone(bowl)) continue;  // markers offer no bowl operation
    if (!inStationWindow(s, bowl->getPosition())) continue;
    // A bowl without dough is passed over and the search goes on, so a later bowl in the window
    // can still be stamped. For the other stations the first bowl in the window ends the search,
    // whatever it holds.
    if (s == Station::Stamp && !bowl->dough()) continue;
    return bowl;
  }
  return nullptr;
}

std::optional<int> foodTagColor(int tag) {
  static const std::pair<int, int> kTable[] = {{8, 4},  {6, 3},  {21, 2}, {20, 6},
                                               {18, 5}, {17, 3}, {38, 6}};
  for (auto& [t, c] : kTable)
    if (t == tag) return c;
  return std::nullopt;
}

Color3 batterColor3(int index) {
  Color4B c = batterColor(index);
  return Color3(c.r, c.g, c.b);
}

void addLineWork(int delta) {
  // The clamp keeps a surplus -1 at count 0 from going negative, which would swallow the next +1.
  if (S_conveyor_belt* belt = lineBelt())
    belt->_workMachineNum = std::max(0, belt->_workMachineNum + delta);
}

bool isBatterFood(const LifeNode* n) {
  if (!isProp(n)) return false;
  if (n->_typeName == "d_foodRaw" && n->_tag <= 22) return true;
  if (n->_typeName == "d_foodEeg" || n->_typeName == "d_foodFruit") return true;
  if (n->_categoryName == "d_drinks" && n->_tag == 3 && n->_status == 1) return true;
  return n->_categoryName == "d_seasioning" && n->_tag == 12;
}

void takeIntoMachine(Node* machine, LifeNode* food) {
  food->stopAllActions();
  food->clearNodeData();
  food->_ignoreTouch = true;
  food->_ignoreDetect = true;
  Tool.resetParent(food, machine, 1300);
  Tool.changeAnchorP(food, Point(0.5f, 0));
  food->setScale(food->_size);
}

void machineFeedback(Node* machine) {
  float s = machine->getScaleX();
  machine->runAction(act::sequence({act::scaleTo(0.1, 1.2f * s, 0.9f * s), act::scaleTo(0.05, s, s)}));
}

void LineMachine::pressWorkButton() {
  if (S_machine_btn_work* b = _btn.get(); b && !isNodeGone(b)) b->forceBeClickEvent();
}

}  // namespace town::bakery
