// The garden's fountain (off, running, a second running form, advanced by a tap or a pet put
// on top) and the lawns, patches of ground that keep props and characters in a band.
#pragma once

#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::petshop {

class S_fountain : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_fountain";
  void ctor(const Value& params) override;
  // The saved state's animation, without sounds.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;
  void touchEvent();
  void playAni(bool sceneStart);
  // True while the fountain runs (state 1 or 2); for the host's pets, nothing here asks.
  bool canEatWater() const { return _status == 1 || _status == 2; }
  bool busy() const { return _isTouch; }
  LifeNode* petOnTop() const;
  SoundHandle _effect1, _effect2;

 private:
  void loop();
  void changeSounds();
};

class S_lawn : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_lawn";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The lawn's area and the big lawn's fence, which hands its taps and drops to the lawn.
  Rect getTouchBox() override;
  Rect band() const;
  Size _rect{500, 140};
  // The big lawn's fence stands in front of what stands on the lawn, up to this height (own
  // units); a prop set on the lawn shows at least kOverFence of its height above it.
  static constexpr float kFenceTop = -25.7f + 90;
  static constexpr float kOverFence = 0.6f;
  Handle<Node> _fence;
};

}  // namespace town::petshop
