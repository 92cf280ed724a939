// The palace's own shell classes that its tables name: bubble emitters, light shafts, the
// platform, the pool, the front-hall door with its wall button, and the bedroom curtain.
#pragma once

#include "host/diy/diy_more_furniture.h"
#include "host/s_nodes/s_base_door.h"

namespace town::diypalace {

// Releases a bubble picture `delayTime` s after the game starts and then one every
// `intervalTime` s; bubbles rise and vanish and are never saved.
class S_bubblebuilder : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void releaseBubble();
  float _delayTime = 0;
  float _intervalTime = 5;
  int _released = 0;
};

// A shaft of light through the water that fades in and out (still with `stopfadeAct`).
class S_light : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  bool _stopFade = false;
};

class S_platform : public S_plainFixture {
 public:
  S_platform() : S_plainFixture("diypalace/static/platform/1.png") {}
};

class S_pool : public S_plainFixture {
 public:
  S_pool() : S_plainFixture("diypalace/static/pool/1.png") {}
};

// The front-hall door: two leaves that slide apart; published on the layer as `_door`.
class S_door : public S_baseDoor {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
};

// The wall button beside the door: a tap presses it and works the door.
class S_button : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
};

// A curtain drawn (status 1) or open (status 2) by a tap; the status is saved.
class S_curtain : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  std::string picture() const;
};

}  // namespace town::diypalace
