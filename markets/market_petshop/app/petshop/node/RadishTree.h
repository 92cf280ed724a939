// The radish tree: two carrots hang on strings; a tap swings the strings, a picked carrot
// grows again on its string 4 s later, and what lands on the tree or falls behind it rests beside
// it.
#pragma once

#include <functional>
#include <vector>

#include "app/petshop/node/PetshopFloor.h"
#include "host/node/life_node.h"

namespace town::petshop {

class S_radishtree : public StaticNode, public FloorShade {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_radishtree";
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  // The tree is drawn in front of the whole floor at its feet: what would rest under its
  // picture rests beside it, on the side nearer where it falls.
  std::optional<Point> restClearOf(LifeNode* node, Point at, Size size) override;
  // The floor point beside the tree (right of it or left of it) for `node`, `size` big, that
  // falls from `at`.
  Point besideMe(LifeNode* node, Point at, Size size, bool right) const;
  // A pendulum swing of one node: ±7, ±2 degrees × dir × ratio, `time` per step.
  static void wubble(LifeNode* node, float dir = 1, float time = 0.1f, float ratio = 1,
                     std::function<void()> done = {});
  std::vector<Handle<LifeNode>> _radishtreeTbl;
};

class S_line : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_line";
  static constexpr float kRegrowSeconds = 4;
  void ctor(const Value& params) override;
  // The carrot is picked: a new one grows.
  void nodeTouchBegan(LifeNode* node) override;
  void loadRadishtree();
};

}  // namespace town::petshop
