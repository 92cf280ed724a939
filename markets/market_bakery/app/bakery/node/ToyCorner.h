// The toy cabinet and the baker's standee beside the ball pool.
#pragma once

#include "host/node/life_node.h"

namespace town::bakery {

// Three shelves of toys and gifts; a boxed toy can be taken only once its box is out.
class S_cabinet_toy : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_cabinet_toy";
  // Props on the top shelf show at this share of their size.
  static constexpr float kTopScale = 0.9f;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;

  struct Slot {
    Point target;
    int z = 0;
    bool top = false;
    bool bottom = false;
  };
  // Where the cabinet puts a prop whose box (bottom centre `p`, height `h`, width `w`) was
  // released over it; none when it does not take it.
  std::optional<Slot> judgeDynamicNode(LifeNode* node, Point p, float w, float h) const;
  // Makes the toy and the cover of a gift box untouchable (or touchable again).
  static void giftCoverDealWith(LifeNode* node, bool ignoreTouch = true);
};

// The standee (`_breadBoard`): swings when tapped and hands what is dropped on it to the display
// cabinet, the floor beside it or the ball pool.
class S_bread_board : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_bread_board";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  bool canBeTouch(const Point& world) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void boardAction();
  bool _isTouch = false;
};

}  // namespace town::bakery
