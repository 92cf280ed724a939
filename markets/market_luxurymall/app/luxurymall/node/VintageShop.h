// Show furniture of the first floor: the vintage shop's back area where characters stand, its
// show chair, display desk and counter, and the display stand with its sofa and the wall cabinet
// by the home-furnishing shop.
#pragma once

#include <array>
#include <string>

#include "app/luxurymall/node/TapFixture.h"

namespace town::luxurymall {

class S_tableMask : public StaticNode {
 public:
  // The depth the toolkit offers a release to after every other fixture.
  static constexpr int kAskedLast = -9999;
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_show_chair : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // A character already sitting on the chair when the floor is built keeps it taken.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  // True when nothing is placed on the chair.
  bool getChildrenNum() const;
};

class S_vintage_desk : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_vintage_cashier : public StaticNode {
 public:
  void ctor(const Value& params) override;
};

class S_showcase : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onEnterTransitionFinish() override {}
};

// Two seats, each remembered by its character's `_name` in `seatConfig`.
class S_sofa : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;
  void setSeatConfig(int index, LifeNode* role);
  void updateSeatStatus();
  void saveSeats();

  std::array<Handle<LifeNode>, 2> _seats;
  std::array<Value, 2> _seatConfig;
};

class S_showcase1 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onEnterTransitionFinish() override {}
};

// A character stands up from a seat: standing status, feet back in their rest pose.
void standUp(LifeNode* role);

}  // namespace town::luxurymall
