// The fish tank with its swimming fish and bubble bursts (props dropped in drift in the water,
// a touch catches a fish), and the water fountain that fills the cups on its tray.
#pragma once

#include "host/node/life_node.h"
#include "host/s_nodes/s_base_sink.h"
#include "host/services/sound.h"

namespace town::hospital {

class S_fishtank;

class S_fish : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // A caught fish follows the finger within its tank's swim range and swims on when let go.
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  void playSwimAni();
  Point getRandomPos() const;
  void fishTurnAround(Point target);
  // Clockwise tilt that points the head along the path to the target.
  float adjustRotate(Point target) const;
  void swimToPos(Point target);
  void pickFish();
  void putFish();
  // The swim range in the tank's space.
  Rect swimRange() const;

  float _speed = 30;
  int _dir = -1;
  int _state = 0;
  int _startZ = 0;
  bool _caught = false;
};

class S_fishtank : public S_baseSink {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeFloatingAct(int index, LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void onDestructor() override;
  void waterFlowsOut(std::optional<int>) override {}
  void stopWater(std::optional<int>) override {}

  void bubbleBurst();
  Handle<S_fish> _touchFish;
  Handle<Sprite> _lid;

  static constexpr int kSinTag = 0x5f10;
};

class S_water_fountain : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;

  void touchEvent();
  void waterFlowsOut();
  void stopWater();
  void cupFullWater();
  void loadParticle();
  void playWorkSound(const char* id);
  void stopWorkSound();

  int _colorId = 1;
  bool _isOpen = false;
  int _autoAct = 0;
  SoundHandle _nowSnd;
  Handle<Sprite> _surface, _water;
  Handle<Node> _particle, _particle2;
};

}  // namespace town::hospital
