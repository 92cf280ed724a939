// The luxury home's stairs. `S_basStairs` (on the host's role transfer, holder `tblIndex`, 151
// by default; both ends of a flight share the id) holds the climb: what a character puts down,
// the hand-over of its entry to the other end at once, the walk into the flight growing
// smaller, the depth updates and the view's travel to the other floor. `S_stairs` (257 x 398.5,
// `type` 1 up or 2 down, `floorIndex`) adds the drop judge and the paths of its end.
#pragma once

#include <functional>
#include <vector>

#include "host/s_nodes/s_role_transfer.h"
#include "host/tools/stairs_tap_tool.h"

namespace town::diyluxuryhome {

struct StairsPath {
  std::vector<Point> points;
  std::vector<float> scales;
  std::optional<Point> start;  // where the character is taken to stand first
};

class S_basStairs : public S_roleTransfer, public StairsTapTarget {
 public:
  static constexpr float kClimbUnitTime = 0.006f;
  static constexpr float kEnterUnitTime = 0.01f;
  static constexpr float kDepthStep = 0.1f;
  static constexpr float kWideLoad = 230;
  static constexpr int kDepthTag = 0x5a51;

  void ctor(const Value& params) override;
  void loadOther() override;
  virtual void loadStairs() {}
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  // Puts a dropped character on the stairs at `pos` (its bottom centre); one that may travel is
  // not saved there and climbs to `floorNum` at once, one that may not hops 5 and is saved.
  void placeStairs(LifeNode* node, Point pos, int floorNum, int z = 0);
  void climbStairs(LifeNode* people, int floorNum);
  void roleChangeFloor(LifeNode* people, int floorNum);
  void roleClimbStairsAct(LifeNode* people, std::function<void()> callback);
  virtual StairsPath getMoveInfo(LifeNode* people) const;
  // A move to `endPos` and a scale to `endScale` together over `time`.
  static ActionPtr moveAndScaleAct(float time, Point endPos, float endScale);
  // Walk times: each leg's length times `unit` (the first from `start` when given).
  static std::vector<float> legTimes(const StairsPath& path, float unit);
  void floorScrollview(int floorNum) override;
  void updateZorder(LifeNode* role);
  void stopUpdateZorder();
  // A character's depth on the stairs for a position: lower stands in front.
  static int getZorderWithPlaceNode(Point pos) { return int(1000 - pos.y); }
  bool isCanPlaceNode(LifeNode* node) override;
  // A wide load (box wider than 230) drops what is in the hands.
  void partNodeFallEvent(LifeNode* node);
};

class S_stairs : public S_basStairs {
 public:
  static constexpr Size kSize{257, 398.5f};
  void ctor(const Value& params) override;
  void loadStairs() override { setContentSize(kSize); }
  // Characters (not babies) in play mode whose bottom centre lies within x 0..257 and not
  // below 240 - box height (never above -45).
  bool staticJudgeNode(LifeNode* node) override;
  static float lowestDrop(float boxHeight);
  bool isUpEnd() const;
  StairsPath getMoveInfo(LifeNode* people) const override;
  static StairsPath arrivalPath(bool upEnd);
  // Arrival: set at the path's first point at scale 0.7, z 1, and walk out at 0.01 s a unit.
  void enterAct(LifeNode* role, std::function<void()> callBack) override;
  int _type = 1;
  int _floorIndex = 1;
};

}  // namespace town::diyluxuryhome
