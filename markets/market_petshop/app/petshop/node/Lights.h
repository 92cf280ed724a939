// The pet shop's lamps (a tap switches one; each lamp that is off darkens the strip's night
// mask by 15) and the night light overlay, a screen-sized canvas that darkens the place at
// night with lit holes around the lit light sources of the main layer's `_lights`.
#pragma once

#include <vector>

#include "engine/canvas.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::petshop {

class S_lamp : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_lamp";
  static constexpr int kMaskStep = 15;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The lamp and, while it is lit, the light it casts below it: a finger on the light switches
  // the lamp as one on the lamp does.
  Rect getTouchBox() override;
  void lampEvent();
  void setMaskOpacity();
  void changeStatus();
  bool isOn() const { return _openTag == 1; }
  int _openTag = 1;
  Handle<Sprite> _openType, _closeType, _maskLight;
  Handle<ParticleSystem> _particle;
  float _disX = 2, _disY = 40;
};

// Three colour fractions (red, green, blue).
struct Rgb {
  float r = 1, g = 1, b = 1;
};

class S_mask_empty : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_mask_empty";
  static constexpr Rgb kNight{234 / 255.f, 230 / 255.f, 242 / 255.f};
  static constexpr Rgb kDay{1, 1, 1};
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void createMask();
  void setEnvironmentColor(Rgb colour);
  // One frame of the canvas: the environment colour, the darkening picture, the light holes.
  void update(float dt);
  // The colour the canvas is cleared to.
  Rgb clearColour() const;
  void toNight(float seconds);
  void toDay(float seconds);
  // A light picture of the overlay's kind (nothing in the place asks for one).
  SpritePtr loadLight(const Value& params);
  // How many holders were drawn in the last frame (read by tests).
  int _drawnLastFrame = 0;
  Rgb _environmentColor, _environmentColorDelta{0, 0, 0};
  float _progressTime = 0.01f;
  std::vector<Handle<Sprite>> _masks;
  Handle<RenderCanvas> _renderTexture;
  Handle<Sprite> _environment;

 private:
  void ramp(float seconds, bool night);
  int rampId_ = 0;
};

}  // namespace town::petshop
