// The nursery's two bathtubs on the host's bath base (tag 1 a small tub that always holds
// water, tag 2 the shower tub that fills the first time its shower runs), the taps (tag 2 the
// shower tap of the shower tub, tags 1 and 3 the washstand taps) and the shower head.
#pragma once

#include "app/nursery/node/TouchBox.h"

#include <optional>

#include "app/nursery/node/Washroom.h"
#include "engine/particles.h"
#include "host/s_nodes/s_base_bathtub.h"
#include "host/services/sound.h"

namespace town::nursery {

class S_bathtub : public S_baseBathtub {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_bathtub";
  void ctor(const Value& params) override;
  // Front and shadow pictures; the small tub's water surface (it fills at once), the shower
  // tub's water floor.
  void loadOther() override;
  // The shower tub registers as the layer's `_bathtub`; the small tub ends switched off.
  void onRender() override;
  // A tub that held water fills again; a character lying in it is on record.
  void initData() override;
  void onEnterTransitionFinish() override {}
  // Fills once a visit: the two rippling waves after `delay` (the water floor rises first).
  void loadWave(float delay, bool noSteam) override;
  using S_baseBathtub::loadWave;

  static Rect areaOfTag(int tag);
};

class S_tap : public StaticNode, public SinkTapApi {
 public:
  // Answers over every picture it shows (TouchBox.h).
  Rect getTouchBox() override { return pictureTouchBox(this, StaticNode::getTouchBox()); }
  static constexpr const char* kModule = "app.nursery.node.S_tap";
  void ctor(const Value& params) override;
  // Registers as its sink's `_tap`.
  void onRender() override;
  // The handle of its tag.
  void loadOther() override;
  // A shower tap saved open runs its spray again.
  void initData() override;
  void onExitTransitionStart() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void openOrClose(int mode) override;
  void createWaterParticle();
  void stopWaterParticle();

  Handle<Node> _button;
  Handle<ParticleSystem> _showerParti;
  SoundHandle _waterSound;

 private:
  void toggleShower();
  void toggleWashstand();
};

class S_nozzle : public StaticNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_nozzle";
  void ctor(const Value& params) override;
  // Passed on to the tap it stands on.
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

}  // namespace town::nursery
