// The robot restaurant's conveyor belt: its moving surface lines, its sound, the eleven slots
// that carry dishes from the kitchen hatch round the belt, and the two cabinet compartments at
// its left end. The dishes a slot can load are the package's dish table (layer/Config.json).
#pragma once

#include <string>
#include <vector>

#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::luxurymall {

class S_conveyor_empty;

// A copy of dish entry n (1..15) of the dish table, or nil.
Value foodTabEntry(int n);

class S_conveyor_belt : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // Masks, the surface lines; registers as `_conveyor`.
  void loadOther() override;
  // Touch registration of everything on it, the slots, the z ticker and the start 0.5 s later.
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onExitTransitionStart() override;
  void onDestructor() override;

  void conveyorAction();
  void switchDirect(int status);
  void forwardAction();
  void backwardAction();
  void stopConveyorBelt();
  // Registers a node in every touch bucket of the belt's stretch of the strip.
  void insertTouchTab(LifeNode* node);
  void childInsertTouchTab(Node* node);
  // The bucket keys the belt covers.
  std::vector<std::string> beltBuckets() const;

  void loadMoveLine();
  void detectLineForwardMove(Sprite* line);
  void detectLineBackwardMove(Sprite* line);
  void lineMove(Sprite* line, bool forward, int leg);
  static float detectTime(float t) { return t < 0 ? 0 : t; }
  void cycleDetectZ();
  void playConveyorSound();
  void stopConveyorSound();
  void stopConveyorMove();

  std::vector<Handle<Sprite>> _lines;
  std::vector<Handle<S_conveyor_empty>> _empties;
  SoundHandle _conveyorSound;
  int _zTicker = 0;
};

class S_conveyor_empty : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  // Drinks at 1.3 of their size; every load locked.
  void initData() override;
  // Slots are never re-registered by their position.
  void updateNodeData() override {}
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;

  void forwardAction();
  void backwardAction();
  void stopRun();
  // Takes the first ready dish, if any, and builds it here.
  void loadNewFood(LifeNode* node = nullptr);
  void detectNewFood();
  void clearFoods();
  void putToConveryEffect(LifeNode* dish);
  static void openPlateTouch(Node* node, bool flag);
  static void changeSuperposition(Node* node, bool flag);

  int _nextPosId = 1;
  // 3 (from the hatch) or 1 (the other way) while running.
  int _runStatus = 0;

 private:
  void doRuningAction();
  S_conveyor_belt* belt() const;
};

class S_cabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // It takes no taps: a touch on its front reaches what it holds behind it.
  bool hasTapHandlers() const override { return false; }
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::luxurymall
