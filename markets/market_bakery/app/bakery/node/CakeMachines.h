// The cake pipe above the fried-food counter, which drops a bread at each press, and the 3D
// cake printer, which opens the cake painting pop-up and prints the painted cake.
#pragma once

#include "host/node/life_node.h"

namespace town::bakery {

class S_cake_pipe : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_cake_pipe";
  // Bread the pipe keeps in the place at most.
  static constexpr size_t kMaxBread = 15;
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void clickBtnEvent();
  void pipeEffect();
  void cakeAppear();
  // The new bread's layout entry.
  Value getNewNodeInfo();
  // Keeps the pipe's bread to kMaxBread with the one about to drop.
  void updateCakeNum();
  void onExitTransitionStart() override {}

  bool _isBeClick = false;
  Handle<Sprite> _pipe;
  Handle<Sprite> _btn;
};

class S_cake_printer : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_cake_printer";
  // Times of the print from its start.
  static constexpr float kWaterShows = 0.35f;
  static constexpr float kRevealStarts = 0.85f;
  static constexpr float kRevealTime = 0.9f;
  static constexpr float kPrintEnds = 2.85f;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onEnterTransitionFinish() override {}
  bool canBeTouch(const Point& world) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // Prints a hidden printed cake that is a child of the printer.
  void startPlayWaterFrames(LifeNode* cake);
  // Reveals the cake from the bottom up with its picture.
  void changeItem(LifeNode* cake, const std::string& imgName);
  void loadFreshPar(LifeNode* cake, float freshTime);
  void pipeAutoMove();
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override {}

  bool _isWaterWork = false;
  Handle<Sprite> _pipe;
  Handle<Sprite> _water;
};

}  // namespace town::bakery
