// The second floor's washroom: the cubicle (an invisible room whose tap swings its door), the
// door, the toilet with its lid, flush button and one seat, the wall tissue box that carries
// small props on its top, and the two dustbins.
#pragma once

#include <functional>

#include "app/luxurymall/node/RoomDoor.h"
#include "host/s_nodes/s_base_carpet.h"
#include "host/s_nodes/s_base_closestool.h"
#include "host/s_nodes/s_base_dustbin.h"

namespace town::luxurymall {

class S_toilet : public DoorRoom {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  // Whatever the cubicle's own fixtures do not take falls to its floor point.
  bool staticJudgeNode(LifeNode* node) override;
};

class S_toilet_door : public RoomDoor {
 public:
  void ctor(const Value& params) override;
  const Look& look() const override;
  DoorRoom* room() const override;
};

class S_closestool : public S_baseWaterClosestool {
 public:
  static constexpr float kWidth = 140, kHeight = 200;

  void ctor(const Value& params) override;
  void loadOther() override;
  // A sitter saved on the seat sits there again, hands down and out of drop detection.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;

  float _insideSize = 1;
};

class S_toilet_carton : public S_baseCarton {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override {}
  bool staticJudgeNode(LifeNode* node) override;
  // The box's world rectangle reaching 1000 units up, so props released above it reach it.
  Rect getInteractiveBox() override;
  void drawPaper(LifeNode* paper) override;
  void loadNewPaper() override;
  Point paperPosition() const override { return Point(22.8f, -17.8f); }
};

// A dustbin that swallows props narrower than itself: the placed one and the one no layout
// places share the rule and differ in their overlay, landing height and squash.
class ToiletDustbin : public S_baseDustbin {
 public:
  void ctor(const Value& params) override;
  void initData() override {}
  bool staticJudgeNode(LifeNode* node) override;
  Rect getInteractiveBox() override;
  void createParticle() override;
  void feedback(std::function<void()> done = {}) override;
  Point dropTarget() const override { return Point(getContentSize().width / 2, _targetY); }

  float _targetY = 50;
  float _squashX = 1.05f, _squashY = 0.95f;
};

class S_toilet_dustbin1 : public ToiletDustbin {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
};

class S_toilet_dustbin : public ToiletDustbin {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float, float, const Touches&) override {}
};

}  // namespace town::luxurymall
