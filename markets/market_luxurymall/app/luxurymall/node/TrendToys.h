// The trend-toy area in the middle of the second floor: its checkout counter (the toy shop's
// cashier place, shopping bags only on top), the pulsing lamp, two ball stands, the wall closet
// whose items stand at 0.8 of their size, the folded-clothes table and a seat for one.
#pragma once

#include "app/luxurymall/node/MallFit.h"

#include "app/luxurymall/node/ToyShop.h"

namespace town::luxurymall {

class S_play_cashier : public ToyCounter {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;

 protected:
  bool placeItem(LifeNode* node, DropBox b) override;
  bool roleInReach(const DropBox& b) const override;
};

class S_play_lamp : public StaticNode {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void pulse();
  bool _busy = false;
  Handle<Sprite> _glow;
};

class S_play_ballbase : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool _busy = false;
};

class S_play_closet : public StaticNode {
 public:
  static constexpr float kItemScale = 0.8f;
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_play_desk : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

// One seat that remembers its sitter by `_name` (`seatConfig`).
class S_play_chair : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;
  void setSeatConfig(int seat, LifeNode* role);
  void updateSeatStatus();
  bool hasRole() const;
  void saveSeatConfig(bool now);

  Handle<LifeNode> _seat;  // seat 1
  Value _seatName;         // its sitter's `_name`, nil when free
};

}  // namespace town::luxurymall
