// The height meter of the children's corner: a character on its platform is measured, the
// pointer goes to the top of its head and the height shows above the scale; the pointer can be
// dragged along the scale. The pointer height is kept in the meter's entry (`posY`).
#pragma once

#include <optional>

#include "app/luxurymall/node/TapFixture.h"

namespace town::luxurymall {

class S_pointer;

class S_measurement : public StaticNode {
 public:
  static constexpr float kMaxHeight = 300;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  // The pointer height for a character's box height and kind (before any saved height).
  static float measuredHeight(float boxHeight, const std::string& category);
  // The height the character is drawn (world units): the box of the pictures it shows, head,
  // hair and legs included, not its touch box, which is the same for most kinds.
  static float drawnHeight(LifeNode* role);
  void changePointer(LifeNode* node, std::optional<float> forceY = std::nullopt);
  void changeHight(float value);
  void removeNum();
  void partNodeFall(LifeNode* node);
  S_pointer* pointer() const;
  LifeNode* nowRole() const;

  std::optional<float> _posY;
  Handle<LifeNode> _nowRole;
  Handle<LifeNode> _pointer;
  Handle<Node> _num;
  int _shownNumber = -1;
};

class S_pointer : public StaticNode {
 public:
  static constexpr float kMinY = 67.2f;
  static constexpr float kMaxY = 290;

  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  // The pointer's y for a finger at a height of the meter's space.
  float dragY(float fingerY) const;

  float _minY = kMinY;
};

}  // namespace town::luxurymall
