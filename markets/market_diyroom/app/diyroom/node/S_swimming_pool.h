// The garden pool and its diving board. The pool (holder 265) takes every prop and character
// dropped over it into the water: characters sit, each gets a water surface over its lower
// part with a splash. A character dropped on the board's upper part bounces, dives into the
// pool with waves and a ripple, and bobs there.
#pragma once

#include "host/diy/base_furniture.h"

namespace town::diyroom {

class S_swimming_pool : public BaseFurniture {
 public:
  static constexpr int kHolderId = 265;
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override { pickUp(node); }
  void nodeTouchBegan(LifeNode* node) override { pickUp(node); }

  void addWaterMask(LifeNode* node, bool noSound = false);
  void removeWaterMask(LifeNode* node);
  // The surface offset of a node's category; nothing for floating things.
  static std::optional<Point> getMaskOffset(LifeNode* node);
  static bool isIgnoreAddWaterMask(LifeNode* node);
  void placeFloatAction(LifeNode* node);
  void loadWave(LifeNode* node);
  void waveAni(LifeNode* node, Point pos);
  void leaveEvent(LifeNode* node);
  void pickUp(LifeNode* node);

  Size _rect{720, 160};
};

class S_diving_board : public BaseFurniture {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void setIgnoreDetct(LifeNode* node, bool ignore);
  void jumpDown(LifeNode* node, Point startPos);
  void roleJump(LifeNode* role);
  void platformAction();
  // The landing point in the pool's space and the landing z; saves the diver in the pool.
  std::pair<Point, int> processingData(LifeNode* node, Point endP);
  static int judegezNum(LifeNode* node, Point pos);
  static Point adjustSlidePos(LifeNode* node, Point endP);
  S_swimming_pool* pool() const;

  Size _rect{154, 198};
  Handle<Sprite> _platform;
};

}  // namespace town::diyroom
