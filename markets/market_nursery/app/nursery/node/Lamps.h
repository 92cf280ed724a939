// The lamps of the nursery: the UFO lamp that starts the star show and hangs a copy of itself
// on the show's stage, the star lamps that switch the place's light and hang their own copies
// in the show, and the cloud lamp with its seven letter lamps, a small sound toy.
#pragma once

#include "app/nursery/node/TouchBox.h"

#include <functional>
#include <string>
#include <vector>

#include "app/nursery/layer/MainLayer.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::nursery {

class S_normal;

class S_ufolamp : public StaticNode, public ShowLamp, public UfoLampApi {
 public:
  // Answers over every picture it shows (TouchBox.h).
  Rect getTouchBox() override { return pictureTouchBox(this, StaticNode::getTouchBox()); }
  static constexpr const char* kModule = "app.nursery.node.S_ufolamp";
  // Below the lamp's layout point, where its touch mask lies in the strip.
  static constexpr float kMaskDrop = 65;
  static constexpr float kMaskFollow = 0.1f;

  void ctor(const Value& params) override;
  // Registers as the layer's `_ufo` (a copy registers nowhere).
  void onRender() override;
  void loadOther() override { loadPart(); }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // `status` and `tag` into the entry; a show still running leaves no mask in the layout.
  void onExitTransitionStart() override;

  void loadPart();
  // Always lights: the show, the copy on its rope and the lamp raised out of sight.
  void lampEvent();
  void openLight();
  // Touch mask, copy, rope, swing and lights.
  void startLampEffect() override;
  // On the copy: beams, glow and small lamps come alive.
  void startLightEffect();
  // On the copy at the show's end: the beams fold away.
  void stopEffect() override;
  // The mask in the strip that stands in for the hanging copy.
  void loadTouchNode();

  ShowLamp* showCopy() override { return dynamic_cast<ShowLamp*>(_lamp.get()); }
  LifeNode* touchMask() override { return _mask.get(); }
  Node* head() override { return _head.get(); }
  void setBusy(bool busy) override { _isTouch = busy; }
  Node* asNode() override { return this; }

  Handle<Sprite> _head;
  Handle<Sprite> _light;
  Handle<Sprite> _light2;
  std::vector<Handle<Sprite>> _effects;
  std::vector<Handle<Sprite>> _lampTbl;
  Handle<LifeNode> _lamp;
  Handle<LifeNode> _mask;
};

class S_starlamp : public StaticNode, public ShowLamp {
 public:
  // Answers over every picture it shows (TouchBox.h).
  Rect getTouchBox() override { return pictureTouchBox(this, StaticNode::getTouchBox()); }
  static constexpr const char* kModule = "app.nursery.node.S_starlamp";
  // How far a lamp of each tag moves the place's darkening mask.
  static constexpr int kValueTb[] = {15, 3, 3, 3, 3, 3};
  static int valueOf(int tag) { return tag >= 1 && tag <= 6 ? kValueTb[tag - 1] : 0; }

  void ctor(const Value& params) override;
  // Rope, light and (not on a copy) its place in the layer's show lamps.
  void loadOther() override;
  // A lit lamp shows its light quietly; a dark one darkens the place.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;

  void loadLight();
  void lampEvent();
  void openLight(bool quiet = false);
  void closeLight();
  void setMaskOpacity();
  void playLightSound(bool on);
  void startLampEffect() override;
  void stopEffect() override;

  Handle<Sprite> _light;
  int _id = 0;
  Handle<LifeNode> _lamp;
  SoundHandle _snd;
};

class S_wordlamp : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_wordlamp";
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // One swing, each of its eight turns over `time`; busy throughout, then `fn`.
  void wubble(int dir = 1, float time = 0.1f, float ratio = 1, std::function<void()> fn = {});
};

class S_cloud : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_cloud";
  static constexpr float kRockStep = 0.3f;
  void ctor(const Value& params) override;
  // Rain particle, sound, every letter lamp swings twice and the cloud rocks.
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

}  // namespace town::nursery
