// The club floor's vending machine on the host's coin-machine base: a tap drops a coin by
// itself, every shelf drink rocks and one falls into the tray; an empty shelf refills with six
// drinks of different kinds. The shelf is saved as `goodsInfoTb`, the tray drinks as the
// machine's children. Its tray flap and the animated screen on top.
#pragma once

#include <vector>

#include "host/s_nodes/s_slot_machine.h"

namespace town::seniorhighschool {

class S_normal;

class S_vending_machine : public S_slot_machine {
 public:
  static constexpr int kKinds = 17;
  static constexpr int kRockTag = 0x7c01, kPopTag = 0x7c02;
  struct Slot {
    Point pos;
    int z;
    int firstTag;
  };
  static const std::vector<Slot>& slots();
  // A shelf drink and its record {pos, id, z, isFood}.
  struct Goods {
    Handle<LifeNode> node;
    Value info;
  };

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void onEnterTransitionFinish() override {}
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  void onExitTransitionStart() override;

  void createSlotClippingNode() override;
  bool slot(LifeNode* coin) override;
  void slotEndEvent() override;
  void playSoundEff(int stage) override;

  // Fills the shelf: from the saved records, or (empty records or `force`) slot by slot.
  void loadGoods(bool force = false);
  LifeNode* creatDrinks(const Value& info);
  LifeNode* creatFoods(const Value& info);
  void goodsOut(LifeNode* drink);
  void updateDrink();
  void createMachineParticle(LifeNode* drink);
  // The shelf records in shelf order (what leaving saves).
  Value shelfRecords() const;
  static int foodTagOf(int id);

  std::vector<Goods> _goodsTb;
  Value _goodsInfoTb;
  Handle<LifeNode> _touchGoods;
  bool _isPlaying = false;

 private:
  void rock(LifeNode* drink, bool chosen);
  LifeNode* addGoods(const Value& entry);
  void dropEntryFromChildren(LifeNode* node);
};

// The tray's flap: `isOpen` saved on leaving; a tap on the shut flap opens it, a tap on the
// open tray (its mask) shuts it.
class S_vending_machine_door : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void initData() override;
  void onEnterTransitionFinish() override {}
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void doorEvent();
  void openDoor();
  void closeDoor();

  bool _isOpen = false;
  Handle<Sprite> _door;
  Handle<S_normal> _mask;
};

// The screen on top: a bean figure eats a row of eight sweets, which come back, for ever.
class S_vending_machine_screen : public StaticNode {
 public:
  static constexpr int kIdleTag = 0x7c11, kBeanTag = 0x7c12;
  struct Sweet {
    Handle<Sprite> sprite;
    int picture;
    Point home;
  };
  void ctor(const Value& params) override;
  void loadOther() override;
  void onEnterTransitionFinish() override {}
  void startIdle(size_t i);
  void stopIdle(size_t i);
  void chomp(std::function<void()> then);
  void eat(size_t k);
  void sweetsBack();
  void beanBack();

  Handle<Sprite> _bean;
  std::vector<Sweet> _sweets;
};

}  // namespace town::seniorhighschool
