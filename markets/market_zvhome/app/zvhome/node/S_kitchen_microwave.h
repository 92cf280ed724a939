// The microwave on the worktop: two places for pots, each with a blue light ring that fades in
// under a pot set there and out when it is lifted. Small items can stand on its top.
#pragma once

#include <optional>

#include "host/node/life_node.h"

namespace town::zvhome {

class S_kitchen_microwave : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_kitchen_microwave";
  static constexpr Size kContentSize{228, 150};

  void ctor(const Value& params) override;
  // Base look, then the two rings.
  void onRender() override;
  void loadOther() override;
  // Relights the rings of the pots it holds.
  void initData() override;
  bool hasTapHandlers() const override { return false; }
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // The item falls to its own floor point.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;

  // The landing point of an item (microwave space, before the bottom-centre offset), or none.
  std::optional<Point> judgeDynamicNode(LifeNode* node, Point pos, float w);
  // 1 left, 2 right.
  int placeIndex(float x) const { return x > kContentSize.width / 2 ? 2 : 1; }
  bool lightAppear(float x);
  void lightDisappear(float x);

  Handle<Sprite> _light[2];
  int _potPos[2] = {0, 0};
};

}  // namespace town::zvhome
