// The candy dispensers: the rack of five bottles on the candy wall, whose taps drop a candy
// onto its shelf, and the three candy bars on the worktable, which push one out.
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town::bakery {

class S_candy_rack : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_candy_rack";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_candy_bottle : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_candy_bottle";
  // Listed candies of a bottle before the oldest leaves with the next one.
  static constexpr size_t kMaxCandies = 20;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void loadCandy();
  void candyAppear();
  Value getNewNodeInfo();
  void updateSweetNum();

  bool _isPlayWorkAct = false;
  int _lastCandyType = 1;
  Handle<Sprite> _hole;
  struct Candy {
    Handle<Sprite> sprite;
    Point _pos;
    float _randRange = 3;
  };
  std::vector<Candy> _candyList;
};

class S_candy_bar : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_candy_bar";
  static constexpr size_t kMaxCandies = 18;
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void candyAppear();
  Value getNewNodeInfo(float offsetX);
  void updateSweetNum();

  bool _isPlayWorkAct = false;
};

}  // namespace town::bakery
