// The bedroom's toy sheep (taps throw a new toy out or puff little sheep; props and babies sit on
// its back), the ring-toss peg and the feeding corner's love board with its nine heart slots.
#pragma once

#include <array>
#include <optional>
#include <utility>

#include "host/node/life_node.h"

namespace town::nursery {

class S_sheep : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_sheep";
  static constexpr int kMaxNewToys = 20;
  static constexpr int kToyLow = 33, kToyHigh = 37;
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  LifeNode* loadGift();
  void toyDown(LifeNode* toy);
  void loadParticle();

  int _touchCnt = 0;
  int _particleIndex = 1;
  bool _isTouch = false;
  Handle<Node> _particle;
  Handle<Sprite> _shadow;
};

class S_kit : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_kit";
  static constexpr float kSpace = 8;
  void ctor(const Value& params) override;
  void initData() override { updateCircle(nullptr); }
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void updateCircle(LifeNode* except);
  void loadTop(LifeNode* ring);
  void setCircleTouch(bool flag);

  int _circleNum = 0;
  float _bottomY = 0;
};

class S_lovelist : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_lovelist";
  static constexpr float kSpace = 8;
  static const std::array<Rect, 3>& rows();
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // Row and column (1-based) of the slot holding a point, or nothing.
  static std::optional<std::pair<int, int>> getAreaLove(Point p);
  // Takes the slot for the heart: its position there, or nothing when it is taken.
  std::optional<Point> updateLove(LifeNode* heart, int row, int col);
  void sparkle(LifeNode* heart);

  std::array<std::array<Handle<LifeNode>, 3>, 3> _loveTbl;
};

}  // namespace town::nursery
