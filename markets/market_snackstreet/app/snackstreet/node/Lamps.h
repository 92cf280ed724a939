// The street's lights on the host's lamp base (which keeps and saves on/off): the hanging lamp,
// the paper lantern, the stall signboard lamps and the tall street lights. Each is drawn lit
// and then takes its saved state; none shifts the night mask or reads the night flag.
#pragma once

#include "engine/particles.h"
#include "host/s_nodes/s_base_lamp.h"

namespace town::snackstreet {

class S_lamp : public S_baseLamp {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_lamp";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadLamp() override;
  void loadLight() override;
  void ceilingLampEffect() override;
  void openLight(bool noSnd = false) override;
  void closeLight(bool noSnd = false) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // The lamp and, while lit, its glow.
  Rect getTouchBox() override;
  void playClickSound(int id) override;
  Handle<ParticleSystem> _particle;
  int _lampEffect = -1;
};

class S_lantern : public S_baseLamp {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_lantern";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void loadLamp() override {}
  void loadLight() override {}
  void twinkleAct() override {}
  void ceilingLampEffect() override;
  void openLight(bool noSnd = false) override;
  void closeLight(bool noSnd = false) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  bool _isFlipX = false;
  Handle<Sprite> _body;
  Handle<ParticleSystem> _particle;
};

class S_stall_lamp : public S_baseLamp {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_stall_lamp";
  static constexpr const char* kDefaultPrefix = "snackstreet/static/pizza/lamp2_";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void loadLamp() override {}
  void loadLight() override {}
  void twinkleAct() override {}
  void ceilingLampEffect() override;
  void openLight(bool noSnd = false) override;
  void closeLight(bool noSnd = false) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  std::string _prePath;
  Handle<Sprite> _body;
};

class S_streetlight : public S_baseLamp {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_streetlight";
  void ctor(const Value& params) override;
  void loadLight() override;
  void twinkleAct() override;
  void ceilingLampEffect() override {}
  void lampEvent() override;
  void openLight(bool noSnd = false) override;
  void closeLight(bool noSnd = false) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // The post and, while lit, the glow round its head, which nothing else stands in.
  Rect getTouchBox() override;
  std::string picture(bool lit) const;
  int _lampAct = -1;
  float _twinkleStep = 0.4f;  // the step time of the running twinkle
};

}  // namespace town::snackstreet
