// The first floor's slots and small holders: the handbag cabinet's shelves, the floor spot with
// the shopping bags, the vintage counter's three slots, the wall shelf with its clocks, the
// price cards, the front plant and the carpet. Each slot takes what its row allows on a band or
// along a shelf line.
#pragma once

#include <optional>

#include "app/luxurymall/node/TapFixture.h"
#include "host/s_nodes/s_base_carpet.h"

namespace town::luxurymall {

// A character lifted from a post where it took nothing (the clerk spot, the ball pit's
// structures): standing, raising its hands and taking drops again.
void backToPlay(LifeNode* role);

// A slot whose rule answers where a released node goes (its bottom centre, slot space), or
// nothing to refuse it.
class RuleSlot : public SlotNode {
 public:
  bool staticJudgeNode(LifeNode* node) override;
  virtual std::optional<Point> where(LifeNode* node, const DropBox& b) = 0;
  virtual void afterPlace(LifeNode* node) { (void)node; }
};

class S_bag_cabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
};

class S_bag_empty1 : public RuleSlot {
 public:
  S_bag_empty1() { _slotSize = Size(210, 200); }
  void ctor(const Value& params) override;
  std::optional<Point> where(LifeNode* node, const DropBox& b) override;
};

class S_bag_empty2 : public RuleSlot {
 public:
  S_bag_empty2() { _slotSize = Size(135, 110); }
  void ctor(const Value& params) override;
  std::optional<Point> where(LifeNode* node, const DropBox& b) override;
};

class S_floor_empty : public RuleSlot {
 public:
  S_floor_empty() { _slotSize = Size(150, 70); }
  void ctor(const Value& params) override;
  std::optional<Point> where(LifeNode* node, const DropBox& b) override;
};

class S_cashier_empty1 : public RuleSlot {
 public:
  S_cashier_empty1() { _slotSize = Size(125, 115); }
  void ctor(const Value& params) override;
  std::optional<Point> where(LifeNode* node, const DropBox& b) override;
};

class S_cashier_empty2 : public RuleSlot {
 public:
  S_cashier_empty2() { _slotSize = Size(330, 50); }
  void ctor(const Value& params) override;
  std::optional<Point> where(LifeNode* node, const DropBox& b) override;
};

// The shop assistant's place behind the vintage counter: any number of characters, who stop
// raising their hands and taking drops there.
class S_cashier_empty3 : public RuleSlot {
 public:
  S_cashier_empty3() { _slotSize = Size(200, 250); }
  void ctor(const Value& params) override;
  void initData() override;
  std::optional<Point> where(LifeNode* node, const DropBox& b) override;
  void afterPlace(LifeNode* node) override { partNodeFall(node); }
  void partNodeFall(LifeNode* node);
  void roleTouchBegan(LifeNode* node) override;
};

class S_ball_partition : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_discount_card : public TapFixture {
 public:
  void ctor(const Value& params) override;
  void onTap() override { cardEvent(); }
  void cardEvent();
};

// Whatever is released over the plant falls to the floor behind it at its own x.
class S_front_plant : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFixPos(LifeNode* node);
  void breathe(Sprite* top);
};

// A plain carpet: bounces on a tap and takes no drops.
class S_carpet : public S_baseCarpet {
 public:
  void ctor(const Value& params) override;
};

}  // namespace town::luxurymall
