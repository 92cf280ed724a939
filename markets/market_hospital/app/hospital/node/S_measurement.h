// The ground floor's height measure: a standing board for one character with a sliding head
// pointer (its child `S_pointer`). A character stepping on is measured: the pointer drops onto
// its head and a label shows its height; the height is kept with the board as `posY`.
#pragma once

#include <optional>

#include "host/node/life_node.h"

namespace town::hospital {

class S_pointer;

class S_measurement : public StaticNode {
 public:
  static constexpr float kMaxY = 300;
  static constexpr float kFreeMinY = 67.2f;

  void ctor(const Value& params) override;
  void initData() override;
  void changePointer(LifeNode* node, std::optional<float> forceY = std::nullopt);
  void changeHight(float num);
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void partNodeFall(LifeNode* node);
  // Head correction of a character kind.
  static float headCorrection(const std::string& kind);

  std::optional<float> _posY;
  Handle<S_pointer> _pointer;
  Handle<LifeNode> _nowRole;
  Handle<Node> _num;
};

class S_pointer : public StaticNode {
 public:
  static constexpr float kTop = 290;

  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // The y a touch at board-space y puts the pointer at: at most 290, then at least `_minY`.
  float clampY(float y) const;

  float _minY = S_measurement::kFreeMinY;
};

}  // namespace town::hospital
