// Rules every machine of the production line shares: the stations (the window in the belt in
// which a machine finds its bowl), the food-tag colour table, the belt's busy count and the
// machine base whose work a work button starts and which reports its end exactly once.
#pragma once

#include <functional>
#include <optional>

#include "engine/geometry.h"
#include "host/node/life_node.h"
#include "host/props/dough_prop.h"

namespace town::bakery {

class S_conveyor_belt;
class S_conveyor_bowl;
class S_machine_btn_work;

enum class Station { Charge = 1, Color, Stir, Mould, Oven, Stamp };

// A point of the belt's space inside a station's window (strict bounds, but the mould press's
// x range includes both ends).
bool inStationWindow(Station station, Point p);
// The belt of the place (`_conveyor` of the main layer), or null.
S_conveyor_belt* lineBelt();
// The bowl a station works on now: the first bowl of the belt's lines in the window that
// meets the station's condition (the stirrer only while the belt stands; the oven's search
// ends at the first bowl in its window; the stamp needs a dough that takes a pattern).
S_conveyor_bowl* stationBowl(Station station);

// The batter colour a food tag gives, none for tags outside the table.
std::optional<int> foodTagColor(int tag);
Color3 batterColor3(int index);

// Raises or lowers the belt's busy count (never below 0).
void addLineWork(int delta);

// Food the batter machine takes: raw foods up to tag 22, eggs, milk, fruit, wheat flour.
bool isBatterFood(const LifeNode* node);

// Takes a food into a machine's mouth without a visible jump: z 1300, bottom-centre anchor,
// its own size; it cannot be touched any more (the machine uses it up).
void takeIntoMachine(Node* machine, LifeNode* food);
// The squash of a machine that swallowed a food.
void machineFeedback(Node* machine);

// A machine whose work a work button starts.
class LineMachine : public StaticNode {
 public:
  // Starts the work once; `cb` runs exactly once, when it has ended. A machine that is busy
  // with its own work ignores the call (and does not call back).
  virtual void workEvent(std::function<void()> cb) = 0;
  // Steps the machine's pattern (choosers).
  virtual void changeIcon(int dir) { (void)dir; }
  // Presses the machine's work button as a tap on it would.
  void pressWorkButton();
  bool _isWork = false;
  Handle<S_machine_btn_work> _btn;
};

}  // namespace town::bakery
