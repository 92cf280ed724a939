// A hook of a DIY building's shell (`S_hangerPoint`): it holds one hanging lamp, which hangs
// 100 units below it; the hook's picture is the backdrop's. A lamp released near the hook
// while it holds none is hung there and saved as its child.
#pragma once

#include "host/s_nodes/s_host_furniture.h"
#include "host/s_nodes/shelf_holder.h"

namespace town {

class S_hangerPoint : public S_hostFurniture, public HangingHolder {
 public:
  // Where the lamp hangs, in the hook's space.
  static constexpr Point kLampPoint{10, -100};
  // Releases whose bottom centre lies within this box (hook space) are for the hook.
  static constexpr float kReachLeft = -90, kReachRight = 110, kReachBottom = -260, kReachTop = 40;
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool staticJudgeNode(LifeNode* node) override;
  static bool isHangingLamp(const LifeNode* node);
  LifeNode* lamp() const;
};

}  // namespace town
