// The lamp base `app.common.s_nodes.S_baseLamp`: a static node that a tap switches on and off,
// saving `status` (1 on, 2 off) and stepping the strip's night mask by `_value`.
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town {

class S_baseLamp : public StaticNode {
 public:
  // Reads `tag`, `status` (default 1), `contenterSize` (default 150 x 80), `maxTag`,
  // `bulbPosTab` and `value`.
  void ctor(const Value& params) override;
  // Picture and loadOther, then the lamp's extent, loadLamp() and loadLight().
  void onRender() override;
  // The saved state shown silently; a lamp that is off darkens the strip by its step once.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;

  // Builds the lamp body `_bulb` (or one bulb per point of `bulbPosTab` into `_bulbs`).
  virtual void loadLamp();
  // Builds the light `_light`, shown while the lamp is on.
  virtual void loadLight();
  // One switch: status flipped and saved, ceilingLampEffect(), the light, the night mask.
  virtual void lampEvent();
  // A short flicker of the light after it comes on.
  virtual void twinkleAct();
  // The tap effect on the lamp (a small squash).
  virtual void ceilingLampEffect();
  virtual void openLight(bool noSnd = false);
  virtual void closeLight(bool noSnd = false);
  // Picture paths of the default body, bulbs and light for this lamp's tag.
  virtual std::string lampPicture() const;
  virtual std::string bulbPicture(int colorId) const;
  virtual std::string lightPicture() const;

  // ---- Fields ----
  int _value = 0;  // night-mask step
  bool _isCanTouch = true;
  Size _contenterSize{150, 80};
  bool _hasContenterSize = false;
  int _maxTag = 0;
  std::vector<Point> _bulbPosTab;
  Handle<Node> _bulb;
  std::vector<Handle<Node>> _bulbs;
  Handle<Node> _light;
  bool _isTouching = false;
  bool _lampEff = false;

 protected:
  static constexpr int kLampEffTag = 0x5d10;
  static constexpr int kTwinkleTag = 0x5d11;
  void applyStatus(bool noSnd);
};

}  // namespace town
