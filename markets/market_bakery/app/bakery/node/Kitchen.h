// The bakery's kitchen: the two wall ovens with their doors and the open cabinet above them,
// the waffle and fried-food counters, the free-standing fryer, the worktable and its board, the
// wall shelf with its hooks, and the sink with its tap.
#pragma once

#include <array>
#include <vector>

#include "host/node/life_node.h"
#include "host/s_nodes/s_base_door.h"
#include "host/s_nodes/s_base_sink.h"
#include "host/s_nodes/shelf_holder.h"
#include "host/services/sound.h"

namespace town::bakery {

class S_oven_door;

// A wall oven: food goes into its chamber while the door is open; shutting the door bakes it.
class S_oven : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_oven";
  static constexpr float kChamberTop = 73;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The prop test of a drop: true with the clamped point and z when the chamber takes it.
  bool judgeDynamicNode(LifeNode* node, Point& pos, int& z);
  void nodeTouchBegan(LifeNode* node) override;
  // Shows a three-digit temperature as "ddd.0".
  void changeNum(int num);
  void hideNum();
  // Ripens every food in the chamber (bottom at y 73 or lower).
  void ripenChamber();
  void onExitTransitionStart() override {}

  std::array<Handle<Sprite>, 5> _nums;
  Handle<S_oven_door> _door;
};

// The oven's drop-down door: 1 open, 2 shut, written into its entry at every toggle.
class S_oven_door : public S_baseDoor {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_oven_door";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void doorEvent() override;
  void openDoor(bool flag = false) override;
  void closeDoor(bool flag = false) override;
  void heating();
  bool staticJudgeNode(LifeNode* node) override;
  S_oven* oven() const;

  Handle<Sprite> _red;
  static constexpr int kGlowTag = 0x7b01;
};

// The open cabinet above the ovens.
class S_oven_cabinet : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_oven_cabinet";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  bool judgeDynamicNode(LifeNode* node, Point& pos);
  void nodeTouchBegan(LifeNode* node) override;
};

// The waffle counter: an inner shelf and a top; never refuses.
class S_worktop_cabinet1 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_worktop_cabinet1";
  bool canBeTouch(const Point& world) override;
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  bool judgeDynamicNode(LifeNode* node, Point& pos, std::optional<int>& z);
};

// What both fryers do with the food in their oil: it ripens, sways and rises in the drawing
// order; lifted out it lets off steam.
class FryerNode : public StaticNode {
 public:
  void onExitTransitionStart() override;
  bool canBeTouch(const Point& world) override;
  // The hot air over the oil.
  void createPar(Point pos, float sx, float sy);
  void removePar();
  // The frying sound as an area sound at the layout x of `at` (plus 50).
  void playSoundEff(const LifeNode* at);
  // Starts frying a prop just taken into the oil.
  void startFrying(LifeNode* prop);
  void loadHotParticle(LifeNode* prop);
  void nodeFloating();
  void nodeFloatingAct(int index, LifeNode* prop);
  void stopFloatingAct(LifeNode* prop);
  void ripeEvent(LifeNode* prop);
  void stopRipeEvent(LifeNode* prop);
  // Which children sway.
  virtual bool inOil(LifeNode* prop) const = 0;

  Handle<Node> _hotParticle;
  int _floatAct = 0;
  static constexpr int kSwayTag = 0x7b10;
  static constexpr int kRiseTag = 0x7b11;
};

// The fried-food counter (`worktopCabinet2` of the main layer): inner shelf, oil and board.
class S_worktop_cabinet2 : public FryerNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_worktop_cabinet2";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  bool judgeDynamicNode(LifeNode* node, Point& pos, std::optional<int>& z);
  void nodeTouchBegan(LifeNode* node) override;
  bool inOil(LifeNode* prop) const override;
};

// A free-standing fryer for a layout to put inside a counter.
class S_fryer : public FryerNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_fryer";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  bool inOil(LifeNode* prop) const override;
};

// The long worktable: lower shelf and slanted top; nothing falls onto its footprint: what falls
// there lands behind it (in front of it where its top would hide it).
class S_worktable : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_worktable";
  bool canBeTouch(const Point& world) override;
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  bool judgeDynamicNode(LifeNode* node, Point& pos, std::optional<int>& z);
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
};

class S_worktable_board : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_worktable_board";
  void ctor(const Value& params) override;
};

// The wall shelf over the fried-food counter: small props on its top, three hooks below.
class S_worktop_shelf : public StaticNode, public ShelfHolder {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_worktop_shelf";
  bool canBeTouch(const Point& world) override;
  static constexpr std::array<float, 3> kHooks = {20, 68, 130};
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  bool judgeDynamicNode(LifeNode* node, Point& pos);
  bool placeNodeToShelf(LifeNode* node) override;
  void resetSeats();
  // The free hook nearest to x (ties to the lower number), -1 when none is free.
  int vacancyCheck(Point pos) const;
  void shakeShelf(LifeNode* prop);

  std::array<int, 3> _vacancys = {1, 1, 1};
};

// The kitchen sink: a basin under the tap and a narrow lower place; washes while it runs.
class S_sink : public S_baseSink {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_sink";
  bool canBeTouch(const Point& world) override;
  void ctor(const Value& params) override;
  void loadOther() override;
  Rect getInteractiveBox() override;
  bool staticJudgeNode(LifeNode* node) override;
  bool judgeDynamicNode(LifeNode* node, Point& pos, std::optional<int>& z);
  void waterFlowsOut(std::optional<int> type = std::nullopt) override;
  void stopWater(std::optional<int> type = std::nullopt) override;
  void washPlate();
  void stopWashPlate();
  void cancelAutoStop();

  int _washPlateAct = 0;
};

class S_tap : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_tap";
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void touchEvent();
  S_sink* sink() const;
};

}  // namespace town::bakery
