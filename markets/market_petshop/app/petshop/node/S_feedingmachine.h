// The garden's feeding machine: a tap on the hopper tumbles the pellets and drops a bait into
// the tray; a tap on the tank starts or stops a drip of water.
#pragma once

#include <vector>

#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::petshop {

class S_feedingmachine : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_feedingmachine";
  // The tray keeps at most this many baits; a hopper tap beyond it tumbles the pellets only.
  static constexpr int kMaxBaits = 10;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override { waterFlow(true); }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  bool canEatWater() const { return _status == 2; }
  void feedEffect();
  void loadDownFeed();
  void feedDown(LifeNode* bait);
  void waterFlow(bool force = false);
  void createDrop();
  int baitCount() const;
  std::vector<Handle<Sprite>> _feedTbl;
  Handle<Sprite> _water;
  Rect _rect1{7.1f, 3.8f, 100, 130};
  Rect _rect2{106.7f, 26.0f, 65, 130};
};

}  // namespace town::petshop
