// The villa's stairs between floors 1 and 2, holder 151 on both floors: `S_stairs` on floor 1
// leads up, `S_stairsDoor` at the stairwell's head on floor 2 leads down. A character dropped
// on them walks in, its entry moves to the other floor's stairs, the view scrolls there and the
// scene re-enters, where the other stairs walk it out; small props stay on the steps.
#pragma once

#include <functional>
#include <vector>

#include "host/s_nodes/s_role_transfer.h"
#include "host/tools/stairs_tap_tool.h"

namespace town::diyvilla {

class S_basStairs : public S_roleTransfer, public StairsTapTarget {
 public:
  static constexpr int kHolderId = 151;
  static constexpr float kWalkUnit = 0.006f;  // seconds per unit of path
  void ctor(const Value& params) override;
  void loadOther() override;
  // Plain taps are the host's stairs tap tool's.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  // Puts a taken node at `pos` (its bottom centre, stairs space); a traveller climbs.
  void placeStairs(LifeNode* node, Point pos, int floor = 2, int z = 0);
  void climbStairs(LifeNode* people, int floor);
  void roleChangeFloor(LifeNode* people, int floor);
  // The walk of a climb: legs to the path points with their scales, then `callback`.
  void roleClimbStairsAct(LifeNode* people, std::function<void()> callback);
  // One leg after another (point, scale, time = length x kWalkUnit unless given): the host's
  // route walk.
  using Leg = RouteLeg;
  void walk(LifeNode* people, std::vector<Leg> legs, std::function<void()> done);
  // The depth ticker: every 0.1 s, the first time at once, the walker's depth among the
  // stairs' children; starting one stops the one running.
  void updateZorder(LifeNode* role);
  void stopUpdateZorder();
  int _updateZorderSch = 0;
  void floorScrollview(int floor) override;
  bool isCanPlaceNode(LifeNode* node) override;
  // What a climber may not take along falls where it starts.
  void partNodeFallEvent(LifeNode* node);
  // Depth of a walking character at its point (its own depth there).
  virtual int getZorderWithPlaceNode(LifeNode* node);
  virtual std::vector<Leg> getMoveInfo() const;

  bool refusesForBar() const;
  // Role id 185 never climbs.
  static bool isRefusedRole(LifeNode* node);
};

class S_stairs : public S_basStairs {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void enterAct(LifeNode* role, std::function<void()> callBack) override;
};

class S_stairsDoor : public S_basStairs {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void enterAct(LifeNode* role, std::function<void()> callBack) override;
  std::vector<Leg> getMoveInfo() const override;
  int getZorderWithPlaceNode(LifeNode* node) override;
  int getTapFloorNum() const override { return 1; }
  Value getStairsTapHaloConfig() const override { return Value::object({{"pos", Value(Point(104, 437))}}); }
  // A node it cannot take falls from 100 units above the floor's bottom in front of it.
  void placeFixPos(LifeNode* node);
};

}  // namespace town::diyvilla
