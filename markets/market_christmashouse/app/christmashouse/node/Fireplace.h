// The living room's fireplace: props on its mantel, a stocking on each of its two hooks, and
// the wood fire on the hearth that a tap lights or puts out (flames, sparks, smoke, crackle).
#pragma once

#include "engine/particles.h"
#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"
#include "host/services/sound.h"

namespace town::christmashouse {

// Its module is "S_fireplace"; it declares the class name "S_shelf1".
class S_fireplace : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_fireplace";
  static constexpr const char* kDeclared = "S_shelf1";
  void ctor(const Value& params) override;
  void loadOther() override;
  // Props above y 249 onto the mantel; everything else falls to the floor below it.
  bool staticJudgeNode(LifeNode* node) override;
};

// A hanging holder: the stocking hangs from it and takes nothing itself.
class S_fireplace_empty : public StaticNode, public HangingHolder {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_fireplace_empty";
  void ctor(const Value& params) override;
  void loadOther() override;
  // One stocking (a `D_normal` of tag 96) hangs at (25, -5); everything else falls.
  bool staticJudgeNode(LifeNode* node) override;
  bool canPutNode(const LifeNode* node) const;
  bool hasChild() const;
};

class S_wood_fire : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_wood_fire";
  static constexpr int kFrameTag = 0x7c11;
  static constexpr int kScaleTag = 0x7c12;
  void ctor(const Value& params) override;
  // The flame, the registration as `_fire`, the light under scene 32.
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;

  void fireAction(Sprite* flame);
  void stopFireAction(Sprite* flame);
  void changeType();
  void fireShowAction(Sprite* flame);
  void fireHideAction(Sprite* flame);
  void playFireSound();
  void stopPlayFireSound();
  void fireEvent();

  Handle<Sprite> _fire;
  bool _touchTag = false;
  SoundHandle _fireSound;
  Handle<ParticleSystem> _particle1;
  Handle<ParticleSystem> _particle2;
  Handle<Sprite> _maskLight;
};

}  // namespace town::christmashouse
