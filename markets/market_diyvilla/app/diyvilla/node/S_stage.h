// The courtyard dance stage on floor 2 (holder 73): characters and props put on it stand on it
// and are saved as its children; characters that can dance dance one of their dances, drawn
// against the stage's history so that no dance follows itself; the first to step on sets off
// two fireworks beside the stage, at most once a second. Saved dancers dance again next visit
// (without fireworks). Characters landing inside it after a fall are handed to it.
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town::diyvilla {

class S_stage : public StaticNode {
 public:
  static constexpr int kHolderId = 73;
  static constexpr float kWidth = 962, kHeight = 739;
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // The stage's box spans its backdrop, screen, rack and discs: a touch on one of them is
  // theirs, though they are drawn behind the stage.
  bool canBeTouch(const Point& world) override;

  void danceEvent(LifeNode* node, bool needParticle);
  static bool judgeCanDance(const LifeNode* node);
  static bool wearsFlyingCloak(const LifeNode* node);
  int getRandomDanceId(const LifeNode* role);
  void loadDancePar(bool needParticle);
  void roleStartDance(LifeNode* role);
  void stopDacneEvent(LifeNode* role);

  std::vector<int> _danceIdTb;
  bool _canLoadParticle = true;
};

}  // namespace town::diyvilla
