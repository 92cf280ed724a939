// The back door behind the checkout: a tap slides its two leaves open on their slants for 3 s
// (a tap while open leaves the shop for the hub); a character dragged through it while open
// leaves for the town. Nothing of it is saved.
#pragma once

#include <vector>

#include "app/supermarket/node/ShopDoor.h"

namespace town::supermarket {

class S_backdoor : public S_shopDoor {
 public:
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kOpenSeconds = 3;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override {}
  void onEnterTransitionFinish() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The door answers over its leaves wherever they stand, closed or open.
  Rect getTouchBox() override;
  void openDoor(bool flag = false) override;
  void closeDoor(bool flag = false) override;

  std::vector<Point> _openPoints;  // by leaf, with the base's closed points
};

}  // namespace town::supermarket
