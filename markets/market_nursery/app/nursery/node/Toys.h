// The music box in the toy cabinet, which steps the place's music (and pulses, winds and
// sends up notes while music plays), and the balloon stand that keeps three balloons in the
// place.
#pragma once

#include <optional>
#include <vector>

#include "app/nursery/layer/MainLayer.h"
#include "engine/particles.h"
#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::nursery {

class S_sound : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_sound";
  static constexpr int kPlaying = 2;
  static constexpr int kStopped = 1;
  void ctor(const Value& params) override;
  // The winding key; registers as the layer's `_radio`.
  void loadOther() override;
  // Shows the stored choice: stopped on silence, else playing without a switch.
  void initData() override;
  // Next track (nothing while the star show runs).
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }

  void openSound(bool notChange = false);
  void stopSoundAction();
  void changeStatus(int status);
  void loadParticle();
  void startBarAction();
  void stopBarAction();

  Handle<Sprite> _bar;
  int _barAct = 0;
  int _soundAct = 0;
  std::vector<Handle<ParticleSystem>> _particles;
};

class S_nail : public StaticNode, public HangingHolder {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_nail";
  static constexpr Point kPin{8, 12};
  void ctor(const Value& params) override;
  // A larger drop area than the picture (50 more in height).
  void loadOther() override;
  void initData() override;
  // One prop that can hang, when the nail is free and the two boxes meet.
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* item) override;
  void shakeShelf();
  bool _isHang = false;
  bool _shakeing = false;
};

class S_balloonbase : public StaticNode, public BalloonStandApi {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_balloonbase";
  static constexpr Point kRopePoint{45, 30};
  static constexpr float kDefaultDelay = 3;
  void ctor(const Value& params) override;
  // One new balloon for each missing from the stored count of three.
  void loadOther() override;
  // Registers as the layer's `_ballonBase`.
  void onRender() override;
  // A balloon string goes back into the stand; anything else is refused.
  bool staticJudgeNode(LifeNode* node) override;
  void addBalloon(std::optional<float> time, std::optional<Point> pos) override;
  void updateBallonNum();
};

}  // namespace town::nursery
