// The speaker on the parents' window sill (the home's music switch) and the sill itself, a
// narrow shelf for small props.
#pragma once

#include <optional>
#include <vector>

#include "engine/particles.h"
#include "host/node/life_node.h"

namespace town::zvhome {

// A main layer that switches between several music tracks. The home's main layer plays one
// track and is not one of these, so the speaker's track-switch steps do nothing there.
class MultipleBgmLayer {
 public:
  virtual ~MultipleBgmLayer() = default;
  virtual void changeMultipleBgm() = 0;
  virtual std::optional<int> nowMusicIndex() const = 0;
};

class S_sound : public StaticNode {
 public:
  static constexpr int kOff = 1;
  static constexpr int kOn = 2;
  static constexpr const char* kStatusKey = "ZVH_SOUND_STATUS";

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;

  void openSound(bool notChange = false);
  void stopSound(bool noChange = false);
  void stopSoundAction();
  void changeStatus(int status);
  void controlVoice(bool isOpen);
  void loadParticle();
  void startBarAction();
  void stopBarAction();
  bool isPulsing() const { return _soundAct != 0; }

  std::vector<ParticleSystemPtr> _particles;
  int _soundAct = 0;  // handle of the running pulse, 0 while off
  Handle<Sprite> _bar;

 private:
  MultipleBgmLayer* trackSwitcher() const;
};

class S_window : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::zvhome
