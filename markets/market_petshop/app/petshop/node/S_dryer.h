// The grooming room's pet dryer: a box whose door the child opens and shuts with a tap. With
// the door open it takes one pet; shut with a pet inside it lights up, blows hot air, plays its
// machine sound and shakes until the door opens again. Its door is a node of its own.
#pragma once

#include "engine/particles.h"
#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::petshop {

class S_dryer;

class S_dryer_door : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_dryer_door";
  void ctor(const Value& params) override;
  // Taps on an opaque pixel go to the dryer.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // Shut: what lands on it goes to the floor in front of the dryer; open: the dryer decides.
  bool staticJudgeNode(LifeNode* node) override;
  S_dryer* dryer() const;
};

class S_dryer : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_dryer";
  static constexpr Point kShutPos{53.7f, 69.6f};
  static constexpr Point kOpenPos{5.4f, 57.5f};

  void ctor(const Value& params) override;
  // The door, the inside picture and the front overlay.
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;

  void doorEvent();
  void judgeLight();
  void openLight();
  void closeLight();
  bool hasPet() const;
  void loadHotParticle();
  void closeParticle();
  void playEffect();
  void stopEffect();
  bool isOpen() const { return _openTag == 1; }
  bool lit() const { return _lit; }

  int _openTag = 2;
  Handle<S_dryer_door> _door;
  Handle<Sprite> _under;
  Handle<ParticleSystem> _hotParticle;
  SoundHandle _effect;
  bool _isDoorMove = false;
  bool _lit = false;

 private:
  void showDoor();
};

}  // namespace town::petshop
