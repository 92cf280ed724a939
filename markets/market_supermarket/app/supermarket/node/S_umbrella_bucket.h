// The umbrella bucket at the entrance: an umbrella released over it is furled and stands in
// it, on the upper or the lower point by the height of its foot; the bucket squashes.
#pragma once

#include "host/node/life_node.h"

namespace town::supermarket {

class S_umbrella_bucket : public StaticNode {
 public:
  static constexpr Point kUpper{70, 50};
  static constexpr Point kLower{50, 30};
  // How far above the bucket's top a released umbrella is still offered to it (bucket space).
  static constexpr float kReachAboveRim = 100;

  void ctor(const Value& params) override;
  void loadOther() override;
  // A released umbrella goes to placeNodeToBucket; false is a refusal.
  bool staticJudgeNode(LifeNode* node) override { return node && placeNodeToBucket(node); }
  // Drops are judged over the bucket and the height of a standing umbrella above its rim, so
  // an umbrella let go above the rim reaches the upper point.
  Rect getInteractiveBox() override;
  bool placeNodeToBucket(LifeNode* node);
  void shakeShelf();
  bool _shakeing = false;
};

}  // namespace town::supermarket
