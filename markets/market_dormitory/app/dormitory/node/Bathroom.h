// The two bathrooms: the toilet (one seated character, lid, flush button and a flush 1.5 s after
// someone sits), the shower (water saved across visits), the wash basin's tap, the mirror and
// the small lamps over it.
#pragma once

#include <string>

#include "engine/particles.h"
#include "host/s_nodes/s_base_closestool.h"
#include "host/s_nodes/s_base_lamp.h"
#include "host/services/sound.h"

namespace town::dormitory {

class S_closestool : public S_baseWaterClosestool {
 public:
  static constexpr const char* kFolder = "dormitory/static/closestool/";
  static constexpr float kGateY = -70;

  void ctor(const Value& params) override;
  // No picture of its own: body, lids and button are children.
  void loadDisplay() override {}
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override { return staticJudgeNode(node, false); }
  // A drop passed on by another node (`fromOther`) is not judged here.
  bool staticJudgeNode(LifeNode* node, bool fromOther);
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
};

class S_shower : public StaticNode {
 public:
  static constexpr const char* kWaterSound = "sfx26108005";

  void ctor(const Value& params) override;
  void loadOther() override;
  // Registers as the layer's `_shower`; water left running comes on again.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The shower head hangs over the hook rail beside it: a touch on a prop or character drawn
  // behind the shower (a bath ball on its hook) goes to that node, not to the water.
  bool canBeTouch(const Point& world) override;
  void onExitTransitionStart() override;
  void onDestructor() override;

  void touchEvent();
  void createWaterParticle();
  void stopWaterParticle();
  void playWaterSound();
  void stopWaterSound();

  Handle<ParticleSystem> _showerParti;
  SoundHandle _waterSound;

 private:
  void saveStatus();
};

class S_wash_basin : public StaticNode {
 public:
  static constexpr const char* kWaterSound = "sfx26119041";
  static constexpr const char* kCloseSound = "sfx26105023";
  static constexpr const char* kStream = "dormitory/static/tap/";

  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;

  void touchEvent();
  void waterFlowsOut();
  void stopWater();
  void playWaterSound();
  void stopWaterSound();

  Handle<Sprite> _water;
  std::vector<Handle<Sprite>> _waters;
  bool _isOpen = false;
  bool _isTouch = false;
  SoundHandle _waterSound;
};

class S_mirror : public StaticNode {
 public:
  void ctor(const Value& params) override;
};

// Switching, light, sounds, saved state and the wobble are the lamp base's.
class S_mirror_lamp : public S_baseLamp {
 public:
  // A small lamp (50 x 40) unless the entry gives its extent.
  void ctor(const Value& params) override;
  // The bulb picture of the lamp's tag at the centre, at the lamp's size.
  void loadLamp() override;
  // The bulb, and while the lamp is on the light it casts below it: a finger on the light
  // switches the lamp off as on the bulb.
  Rect getTouchBox() override;
};

}  // namespace town::dormitory
