// The club floor's band corner: the speaker that owns the floor's music (two tracks, one
// raised at a time), the panel of two track buttons, the wall board's running signal lines and
// the screen's bar chart or rings of light.
#pragma once

#include <vector>

#include "engine/clip.h"
#include "engine/particles.h"
#include "host/node/life_node.h"

namespace town::seniorhighschool {

class S_band_board;
class S_band_screen;

// Note emitters of the preset "yueqilz" on the floor node: made on the first start, then only
// stopped and restarted.
struct NoteEmitters {
  std::vector<Handle<ParticleSystem>> list;
  void start(const std::vector<Point>& floorPoints);
  void stop();
};

// The speaker ("S_sound"): `status` 1 off, 2 on (saved at once); `musicIndex` 1 or 2 (saved on
// leaving).
class S_sound2 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void openMusic(bool isInitData = false);
  void stopMusic();
  void changeMusicIndex(int offsetIndex);
  void changeStatus(int status);
  bool isOn() const { return _status == 2; }

  int _musicIndex = 1;
  std::vector<Handle<Sprite>> _wooferTab;
  NoteEmitters _particles;
};

// Two track buttons, each with its own 0.12 s lock.
class S_band_btnBoard : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void changeMusic(int offsetIndex);
  // Presses button i (0 up, 1 down).
  void press(size_t i);

  struct Button {
    Handle<Sprite> sprite;
    std::string released, pressed;
    int step = 0;
    bool locked = false;
  };
  std::vector<Button> _buttons;
};

// The wall board: two line windows sliding over their lines while the music plays.
class S_band_board : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void playClipLineAct();
  void stopClipLineAct();

  struct Line {
    Handle<ClipNode> window;
    Handle<Sprite> line;
    Point rest;
    float dir = 1;
  };
  std::vector<Line> _lines;
};

// The screen: a bar chart for track 1, rings of light for track 2.
class S_band_screen : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  static constexpr float kChartRise = 204.5f;
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void playClipChartAct();
  void stopClipChartAct();
  void changeClipChart();
  void playLedAct();
  void stopLedAct();
  bool chartRunning() const { return _chartRunning; }
  bool ledRunning() const { return _ledRunning; }

  int _chartTag = 1;
  Handle<ClipNode> _screenWindow, _chartWindow;
  Handle<Sprite> _chartFace;
  std::vector<Handle<Sprite>> _rings, _glows;
  Handle<ParticleSystem> _sparkle;
  bool _chartRunning = false, _ledRunning = false;
};

}  // namespace town::seniorhighschool
