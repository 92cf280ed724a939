// The soft-serve machine on the counter: two cup places under two nozzles, a stand of spare
// cones, and two buttons that each fill the cone under their nozzle once.
#pragma once

#include <array>

#include "host/node/life_node.h"

namespace town {
class D_icecreamCone;
}

namespace town::bakery {

class S_ice_cream : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_ice_cream";
  // Cones whose bottom lies below this line are taken; the stand starts at x 90, the second
  // cup place right of x 52.
  static constexpr float kCatchY = 78, kStandX = 90, kPlaceSplitX = 52;
  // A floor landing this far back never lies left of the shop's front.
  static constexpr float kBackFloorY = 239, kFrontLeftX = 1480;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  // Fills the first unfilled cone in cup place `index` (1 or 2), or lets a dollop fall.
  void makeIceCream(int index);
  // Seats from the cones that stand in the cup places (`skip` is not counted).
  void resetSeats(const LifeNode* skip = nullptr);

  std::array<Handle<Sprite>, 2> _ice;
  std::array<Handle<Sprite>, 2> _btn;
  std::array<int, 2> _seats{0, 0};

 private:
  void restoreButtons();
  void landOnFloor(LifeNode* node);
};

}  // namespace town::bakery
