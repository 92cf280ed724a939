// The coffee machine on the counter: two outlets, each with a filter seat and a cup seat; a tap
// pours coffee from a filled filter or water into the cup below. Its swinging steam nozzle.
#pragma once

#include <array>

#include "host/node/life_node.h"

namespace town::bakery {

class S_coffee_machine : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_coffee_machine";
  // Outlets are told apart at this x of the machine; items with their bottom lower stand in
  // the seats, higher ones on the top.
  static constexpr float kOutletSplit = 63;
  static constexpr float kTopY = 85;
  static constexpr float kPourFrame = 1.f / 8;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void actionCoffeeFlowOut(int index);
  void cupFullWater(int index);
  void changeNum(int num);
  bool staticJudgeNode(LifeNode* node) override;
  // A seat for a cup / a filter: true with the point and z when the seat is free.
  bool putCup(LifeNode* node, Point& pos, int& z);
  bool putFilterScreen(LifeNode* node, Point& pos, int& z);
  void resetSeats();
  void resetSeats1();
  void nodeTouchBegan(LifeNode* node) override;
  // The outlet (1 or 2) of a point of the machine's space.
  static int outletAt(float x) { return x <= kOutletSplit ? 1 : 2; }

  bool _canTouch = true;
  bool _isOpen = false;
  std::array<int, 2> _seats = {0, 0};
  std::array<int, 2> _seats1 = {0, 0};
  std::array<Handle<Sprite>, 2> _water;
  std::array<Handle<Sprite>, 2> _cup;
  std::array<Handle<Sprite>, 3> _nums;
};

// The steam nozzle: bubbles run while it is touched and it swings after the finger.
class S_injector : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_injector";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  Handle<Sprite> _bubble;
  static constexpr int kBubbleTag = 0x7d01;
};

}  // namespace town::bakery
