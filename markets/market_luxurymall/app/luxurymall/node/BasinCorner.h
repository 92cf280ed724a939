// The open part of the second floor's washroom: the washbasin and its tap, the wall shelf with
// two boards, the hand dryer, the wall lamp and the potted plant.
#pragma once

#include "app/luxurymall/node/TapFixture.h"
#include "engine/particles.h"
#include "host/s_nodes/s_base_sink.h"

namespace town::luxurymall {

class S_toilet_sink : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // Small props land on the upper ledge or on the basin counter.
  bool staticJudgeNode(LifeNode* node) override;
};

class S_toilet_tap : public S_baseSink {
 public:
  // Answers over every picture it shows, the running water too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onExitTransitionStart() override;
  void touchEvent();
  void waterFlowsOut(std::optional<int> type = std::nullopt) override;
  void stopWater(std::optional<int> type = std::nullopt) override;
  // Fills the cups standing on the basin counter below the tap.
  void cupFullWater() override;

  Handle<ParticleSystem> _paritcle;

 private:
  static constexpr int kFramesTag = 0x6a20;
};

class S_toilet_shelf : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  // Small props land on the lower board (drop point below y 70) or the upper one (above).
  bool staticJudgeNode(LifeNode* node) override;
};

class S_toilet_handdryer : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void openMachine();
  void loadWind();
  bool _openMachine = false;
};

class S_toilet_lamp : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float, float, const Touches&) override { lampEvent(); }
  void onExitTransitionStart() override;
  void lampEvent();
};

class S_toilet_plant : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float, float, const Touches&) override { lampEvent(); }
  // The wobble.
  void lampEvent();
};

}  // namespace town::luxurymall
