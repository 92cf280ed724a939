// The candy-floss stand on the candy desk: holds up to three packets, each at the point for the count already held.
#pragma once

#include "app/supermarket/node/PlacingDesk.h"

namespace town::supermarket {

class S_desk_2_candy_floss : public StaticNode {
 public:
  static constexpr const char* kClassName = "S_candy_floss";
  static constexpr int kMaxPackets = 3;
  void ctor(const Value& params) override;
  void onRender() override;
  bool staticJudgeNode(LifeNode* node) override;
  int getpackagingChild() const;
  static Point holdingPoint(int held);
};

}  // namespace town::supermarket
