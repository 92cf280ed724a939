// Where characters sit or stand at the front of the bakery: the baby chair, the stools, the
// sales counter (props on its top, characters behind it) and the counter's sliding door.
#pragma once

#include "host/s_nodes/s_base_door.h"

namespace town::bakery {

class S_baby_chair : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_baby_chair";
  void ctor(const Value& params) override;
  void loadOther() override;
  // Babies take the seat; everything else falls to its floor point. Never false.
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool _isTouch = false;
};

class S_chair : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_chair";
  static constexpr float kMinX = 6, kMaxX = 75, kSeatY = 70, kMaxY = 90;
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  // One seated character or one prop.
  bool staticJudgeNode(LifeNode* node) override;
  Rect getInteractiveBox() override { return getBoundingBoxWorld(); }
  void roleTouchBegan(LifeNode* node) override;
  void resetSeats();
  float _sizeX = 1;
  std::vector<int> _seats;
};

class S_cargocounter : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_cargocounter";
  void ctor(const Value& params) override;
  void initData() override;
  void onEnterTransitionFinish() override {}
  bool staticJudgeNode(LifeNode* node) override;
  // The sliding door shows through the counter's front: a touch on it reaches the door.
  bool canBeTouch(const Point& world) override;
  // The character kinds that stand 50 lower behind the counter.
  static bool isFitter(const std::string& categoryName);
};

class S_cargocounter_door : public S_baseDoor {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_cargocounter_door";
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void doorEvent() override;
  void openDoor(bool flag = false) override;
  void closeDoor(bool flag = false) override;
};

}  // namespace town::bakery
