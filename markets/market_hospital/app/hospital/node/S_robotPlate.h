// The tray a robot waiter carries: small props can be put on it; the waiter (its parent, the
// host's `D_robot7`) hears of every change of its load. What does not fit falls to the floor.
#pragma once

#include "host/s_nodes/s_robot_plate.h"

namespace town::hospital {

class S_robotPlate : public S_baseRobotPlate {
 public:
  static constexpr int kMaxChildren = 10;
  static constexpr float kMaxHeight = 100;
  const RobotPlateValues& values() const override;
};

// The floor point where `node` comes to rest when it falls to `at` (strip space): `at`, or, when
// the robot waiter, drawn at its own depth, would stand in front of the middle of it there, the
// floor point just in front of the waiter's foot.
Point floorPointClearOfWaiter(LifeNode* node, Point at);

}  // namespace town::hospital
