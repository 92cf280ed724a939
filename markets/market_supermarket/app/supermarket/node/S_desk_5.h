// The deli's tasting table: its own cover goes back on it, small samples let go anywhere over it
// stand in a band on its top, everything else lands beside it.
#pragma once

#include "app/supermarket/node/PlacingDesk.h"

namespace town::supermarket {

class S_desk_5 : public StaticNode {
 public:
  static constexpr float kFloorY = 200;
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  static Point coverPoint() { return Point(57, 103); }
};

}  // namespace town::supermarket
