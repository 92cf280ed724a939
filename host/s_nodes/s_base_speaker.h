// The music speaker of a place: a tap switches the place's background music on and off by
// fading it (the track plays on silently while off); while on, the speaker pulses and four note
// emitters send up notes. Its on/off state is its entry's `status` (2 on, the default; 1 off),
// written at every change. A place gives the picture and, when its layer does not publish the
// track as `_bgm`, where the track is.
#pragma once

#include <string>
#include <vector>

#include "engine/particles.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town {

class S_baseSpeaker : public StaticNode {
 public:
  explicit S_baseSpeaker(std::string picture) : picture_(std::move(picture)) {}

  void ctor(const Value& params) override;
  // The saved state: on lets the music play, off fades it to silence.
  void initData() override;
  // Acts as the finger comes down; the touch is not handed to the strip.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  // 1 (touch start) and 3 (landing) have their sounds; other ids play nothing.
  void playClickSound(int id) override;

  void openSound();
  void stopSound();
  // Fades the track to 1 (on and status 2) or to 0 in 0.5 s; nothing without a track.
  void controlVoice(bool isOpen);
  // The state, mirrored at once into the entry when the speaker has one.
  void changeStatus(int status);
  // Makes the note emitters that do not exist yet and restarts the others.
  void loadParticle();
  // The track the speaker fades: the layer's published `_bgm` unless a place says otherwise.
  virtual SoundHandle music() const;

  std::vector<Handle<ParticleSystem>> _particles;
  bool _soundAct = false;
  static constexpr int kPulseTag = 0x6d21;

 private:
  std::string picture_;
};

}  // namespace town
