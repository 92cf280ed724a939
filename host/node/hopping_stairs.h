// Hopping stairs between the two floors of a DIY building (`S_stairs` of the undersea palace
// and the countryside manor): a character dropped on them in play mode hops a fixed route of
// points, the view travels towards the other floor, the character's entry is rewritten to the
// other floor's stairs (the same holder id) and the scene is entered again there, where the
// stairs of that floor play the hops and set the character down. A package gives its values.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/node/life_node.h"
#include "host/tools/stairs_tap_tool.h"

namespace town {

struct HoppingStairsValues {
  Size size;
  // The picture by tag (any tag when only tag 0 is given).
  struct Look {
    std::string picture;
    Point at;
    Point anchor{0.5f, 0};
  };
  std::map<int, Look> looks;
  int holderId = 50;
  // Where a character dropped on the stairs is put, by the floor shown (stairs space, its
  // bottom centre).
  std::map<int, Point> startPoints;
  // The hop route by the floor shown (stairs space). Climbing from the lowest floor walks it
  // in order, from the other floor reversed; arriving on the upper floor in order, on the
  // lowest reversed. The first point of the order walked is skipped.
  std::map<int, std::vector<Point>> routes;
  float hopTime = 0.4f, hopHeight = 15, hopPause = 0.2f;
  int roleZ = 1500;
  std::string hopSound = "sfx26134108";
  // Drop zone: the bottom centre of a character's box above `dropMinY`, strictly within
  // `dropMinX` and the stairs' width.
  float dropMinY = -55, dropMinX = 10;
  // A landing at the top of the stairs of `tag` that holds props (and characters while
  // furnishing): boxes narrower than `maxWidth` whose bottom centre lies strictly between
  // `minX` and `maxX` are clamped to x `left` + w/2 .. `right` - w/2, y `bottom` .. `top`,
  // at depth `zBase` - y.
  struct TopLanding {
    int tag = 2;
    float maxWidth = 300, minX = 60, maxX = 255, left = 80, right = 260, bottom = 460, top = 550, zBase = 1000;
  };
  std::optional<TopLanding> topLanding;
  // The timeline of a climb: travel and rewrite start `travelDelay` after the drop; the
  // rewrite is written `rewriteDelay` after that.
  float travelDelay = 0.2f, rewriteDelay = 1;
  // The rewritten position of a carried character by the target floor (arrival stairs space).
  std::map<int, Point> arrivalPoints;
  // The place id written into carried entries; unset: the scene's `sceneId`, else the layer's.
  std::optional<int> sceneId;
  // Arrival: hops start `arrivalDelay` after the game start; the character shows again after
  // `showDelay` (by tag).
  float arrivalDelay = 0.8f;
  std::map<int, float> showDelay;
  // Where an arrived character drops after its hops, by tag: its own point moved by a random
  // whole -`landJitterX` .. `landJitterX` and this shift; without a row it falls below itself.
  std::map<int, Point> landShift;
  int landJitterX = 30;
  // A character found on the stairs at a plain start is set beside them, without a hop: the
  // stairs' position (plus this offset, by tag: a route point in stairs space), moved by a random
  // whole -20 .. 20 sideways and 10 .. 30 down.
  std::map<int, Point> settlePointByTag;
};

class HoppingStairs : public StaticNode, public StairsTapTarget {
 public:
  // The package's values; set in the subclass's constructor.
  HoppingStairsValues values;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override {}
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  struct Landing {
    Point pos;
    int z = 0;
  };
  // The top-landing rule: the clamped point and depth, or nothing.
  std::optional<Landing> dynamicNodeJudge2(LifeNode* node);
  bool getHaveRole() const;
  void climbStairs(LifeNode* people, bool isUp);
  void climbStairsAct(LifeNode* people, bool reverse, std::function<void()> done = nullptr);
  void floorScrollview(int index) override;
  void roleChangeFloor(int index);
  void arriveFloor(LifeNode* node);
  void arriveFloor1(LifeNode* people);
  void arriveFloor2(LifeNode* people);
  void forcePlaceFloor(LifeNode* role);

  // The floor shown, the lowest floor, and whether the place is in play mode.
  int shownFloor() const;
  bool playMode() const;
  std::vector<Point> route() const;
  bool _hasInit = false;

 private:
  void arrive(LifeNode* people, bool reverse);
};

}  // namespace town
