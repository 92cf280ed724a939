// The stairs tap tool (`app.common.StairsTapTool`): a plain tap on stairs hands the touch on to
// the strip's scroll and, when it stayed a tap, takes the view to another floor. Stairs name
// that floor (`getTapFloorNum`, 0 for the tool's choice: the floor above, from the top floor
// the one below) and where the tool's tap hint stands (`getStairsTapHaloConfig`).
#pragma once

#include "host/node/life_node.h"
#include "host/value.h"

namespace town {

class StairsTapTarget {
 public:
  virtual ~StairsTapTarget() = default;
  virtual int getTapFloorNum() const { return 0; }
  // {pos = Point} in the stairs' space, or nil for the tool's default (the box centre).
  virtual Value getStairsTapHaloConfig() const { return Value(); }
  // Scrolls the view to `floor` and changes floor.
  virtual void floorScrollview(int floor) = 0;
};

struct StairsTapToolT {
  static constexpr float kTapSlop = 5;
  // Prepares a stairs node for taps (from its constructor).
  void setup(LifeNode* stairs) const;
  // The floor a tap on these stairs leads to.
  int targetFloor(const LifeNode* stairs) const;
  // Where the tap hint stands, in the stairs' space.
  Point haloPoint(const LifeNode* stairs) const;
  void touchBegan(LifeNode* stairs, float x, float y, const Touches& t) const;
  void touchMoved(LifeNode* stairs, float x, float y, const Touches& t) const;
  void touchEnded(LifeNode* stairs, float x, float y, const Touches& t) const;
};
inline constexpr StairsTapToolT StairsTapTool{};

}  // namespace town
