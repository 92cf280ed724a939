// The parents' bedroom: the double bed with two sleeping places, the dressing table with its
// mirror, and the dressing chair with one seat.
#pragma once

#include <array>

#include "host/node/life_node.h"

namespace town::zvhome {

class S_parent_bed : public StaticNode {
 public:
  static constexpr int kFree = 0;
  static constexpr int kTaken = 1;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // Lets a node down in front of the bed, or behind it at its own floor point.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;

  // True for a character (it can be put to sleep).
  bool isNodeCanSleep(LifeNode* node) const;
  void sleepEvnet(LifeNode* node, int sleepIndex);
  void stopSleepEvent(LifeNode* node);
  // A character's sleeping place for its drop point (bed space); false without a free place.
  bool dealWithRoleNode(Point& pos, LifeNode* node);
  void partNodeFall(LifeNode* node);
  // The place (1 left, 2 right) a character sleeps in, 0 for none.
  static int sleepIndexOf(const LifeNode* node);

  // The sleeping places {left, right}: 0 free, 1 taken.
  std::array<int, 2> _statusPair{kFree, kFree};
};

class S_desk5 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
};

class S_mirror2 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
};

class S_chair : public StaticNode {
 public:
  static constexpr int kFree = 0;
  static constexpr int kTaken = 1;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  // True when the chair holds no item and no character.
  bool getChildrenNum() const;
};

}  // namespace town::zvhome
