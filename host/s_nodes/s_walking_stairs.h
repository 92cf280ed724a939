// Walking stairs between floors 1 and 2 of a multi-floor DIY building (holder 50): a character
// dropped on them is set at the shown floor's start point and walks the twelve hops up (or the
// same reversed down), shrinking a little and passing behind the middle picture; 1 s in, its
// saved entry names the other floor; where the layer lets the view move vertically
// (`_canMoveY`) the view travels there and the floor changes. At the end of the path it drops
// to the floor beside the top or the foot. A baby stays at the start point and keeps the
// stairs taken. Each package gives its pictures, points and hops (`WalkingStairsValues`).
#pragma once

#include <string>
#include <vector>

#include "host/node/life_node.h"
#include "host/tools/stairs_tap_tool.h"

namespace town {

struct WalkingStairsValues {
  Size size{343, 650};
  struct Picture {
    std::string path;
    Point at;
    Point anchor;
    int z;
  };
  std::vector<Picture> pictures;
  // Start points (stairs space, the character's bottom centre) and depths on floors 1 and 2.
  Point startUp{120, 0}, startDown{195, 520};
  int zUp = 800, zDown = 400;
  // The drop zone: x from `zoneLeft` to the width, y between `zoneLow` and `zoneHigh`.
  float zoneLeft = 10, zoneLow = -40, zoneHigh = 570;
  // The way up; the way down is the same reversed.
  std::vector<Point> hops;
  float hopTime = 0.2f, hopHeight = 8;
  // Landing offsets from the end of the path (x spread by up to `spread` either way).
  float landUpY = 20, landDownY = -50;
  int spread = 30;
  // What the character carries in its hands falls before it climbs.
  bool thingFall = true;
  // Written into a carried character's entry with `nowIndex` (the hotel's floors are separate
  // entries of the scene, so the entry moves with it).
  bool writeSceneId = false;
  // The tap hint's points (stairs space) on the strip's root; none: the tool's default.
  std::vector<Point> haloPositions;
  // After the view reached floor 1, the strip's y is set to exactly 0.
  bool zeroStripOnFloor1 = false;
};

class WalkingStairs : public StaticNode, public StairsTapTarget {
 public:
  static constexpr int kHolderId = 50;
  WalkingStairsValues values;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override {}
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void floorScrollview(int floor) override;
  // {parent "root", positions, pos (the first)} when the package names the points.
  Value getStairsTapHaloConfig() const override;

  bool getHaveRole() const;
  void thingFall(LifeNode* role);
  void climbStairs(LifeNode* people, bool isUp);
  ActionPtr climbStairsAct(bool reversed) const;
  void arriveFloor2(LifeNode* people);
  void arriveFloor1(LifeNode* people);
  void roleChangeFloor(int index);

  Handle<LifeNode> _nowRole;
};

}  // namespace town
