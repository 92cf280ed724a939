// The first floor's lamps: the star and cloud lamps over the children's corner, the glass table
// lamp on the vintage counter, the vintage shop's ceiling lamp (on the host's lamp base) and the
// hanging shelf with its beams. A lamp that is off darkens the strip's night mask by its step.
#pragma once

#include <array>

#include "app/luxurymall/node/TapFixture.h"
#include "host/s_nodes/s_base_lamp.h"
#include "host/services/sound.h"

namespace town::luxurymall {

class S_starlamp : public StaticNode {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  static constexpr std::array<int, 6> kValueTb{15, 3, 3, 3, 3, 3};
  // The night-mask step of a tag (0 past the table).
  static int step(int tag) { return tag >= 1 && tag <= 6 ? kValueTb[size_t(tag - 1)] : 0; }

  void ctor(const Value& params) override;
  void loadOther() override;
  void loadLight();
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void lampEvent();
  void openLight(bool noSnd = false);
  void closeLight(bool noSnd = false);
  void playLightSound(bool isClose);

  Handle<Sprite> _glow;
  SoundHandle _snd;
};

class S_vintage_lamp : public TapFixture {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  // A character standing behind the counter the lamp stands on takes a touch on its body.
  bool canBeTouch(const Point& world) override;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onExitTransitionStart() override;
  void onTap() override { lampEvent(); }
  void lampEvent();
  // The on or off look of bulbs, shades and glow.
  void showLook();

  Handle<Sprite> _bulb1, _bulb2, _mask1, _mask2, _lightA, _lightB, _line;
};

class S_top_lamp : public S_baseLamp {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  void ctor(const Value& params) override;
  void loadLamp() override {}
  void loadLight() override;
  void ceilingLampEffect() override;
  void openLight(bool noSnd = false) override;
  void closeLight(bool noSnd = false) override;
  std::vector<Handle<Sprite>> _lights;
};

class S_hang_lamp : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
};

}  // namespace town::luxurymall
