// The stairs between the home's two floors. Tag 1 is the foot of the stairs on the ground floor
// (leads up), tag 2 the curtained doorway at their head on the upper floor (leads down). A
// character dropped on them climbs, the view scrolls to the other floor and the scene reopens
// there with the character coming off that floor's stairs; props may rest on the steps. Both
// floors' stairs are the character holder 50, so a carried character's entry keeps its holder
// and lands in the other floor's stairs.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/node/life_node.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/stairs_tap_tool.h"

namespace town {
class MultistoreyMainLayer;
}

namespace town::zvhome {

class S_stairs;

// The vertical scroll between floors shared by the stairs and the slide: touch closed, the other
// floors' pictures shown, the strip moved 744 x MARKET_BG_SCALE2 per floor with a small bounce,
// then `done`. Nothing happens when `index` is the floor shown.
void scrollToFloor(int index, std::function<void()> done = {});


// A plain tap is the host's stairs tap tool's: the next floor up from the ground floor, else
// the one below.
class S_stairs : public StaticNode, public StairsTapTarget {
 public:
  static constexpr int kHolderId = 50;

  S_stairs();
  void ctor(const Value& params) override;
  void loadOther() override;
  // Publishes `_stairs`; the arrival walk after a floor change, else the foot placement.
  void initData() override;
  // Characters that stay are put at the foot, so that only the carried one leaves.
  void onExitTransitionStart() override;

  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  // The stairs answer over every picture they show, the shadow the foot casts over the wall
  // beside it too.
  Rect getTouchBox() override { return snode::shownPicturesBox(this); }

  // Carries `people` to the other floor: climb, scroll, entry rewrite.
  void climbStairs(LifeNode* people);
  // Scrolls the strip to floor `index` and re-enters the scene there.
  void floorScrollview(int index) override;
  // One second later, files every character child for floor `index`.
  void roleChangeFloor(int index);
  // Writes the sending fields into every character child's entry now.
  void rewriteRolesFor(int index);
  void arriveFloor();
  void arriveFloor1();
  void arriveFloor2();
  // At the stairs' foot on the strip (saved).
  void forcePlaceFloor(LifeNode* role);
  // What the character holds in its hands falls.
  void thingFall(LifeNode* role);
  bool getHaveRole() const;
  // Depth of a walking character from its position in the stairs' space.
  void adjustZorder(LifeNode* node, const Point& pos);
  void loadUpdateMove(std::function<void()> fn);
  void closeUpdateMove();

  // Where a dropped character stands (bottom centre, stairs space).
  Point startPoint() const;
  // The floor the stairs lead to.
  int targetFloor() const { return _tag == 2 ? 1 : 2; }
  // The point (stairs space) where the bottom centre of a dropped node goes, if any.
  std::optional<Point> dropTarget(LifeNode* node) const;

  Handle<LifeNode> _nowRole;
  // Landing points on the target floor, in its stairs' space.
  static constexpr float kUpperLandX = 120, kUpperLandY = 20;
  static constexpr int kUpperLandZ = -200;
  static constexpr float kLowerLandX = -55.2f, kLowerLandY = 261;

 private:
  MultistoreyMainLayer* layer() const;
  std::vector<LifeNode*> roleChildren() const;
  void curtainSway(Node* curtain);
  // End of an arrival walk: the stepping stops and the character falls to the floor below the
  // stairs, `dyMin`..`dyMax` under their foot.
  void finishArrival(LifeNode* role, int dyMin, int dyMax);
  int updateId_ = 0;
  float pictureScale_ = 1;
};

}  // namespace town::zvhome
