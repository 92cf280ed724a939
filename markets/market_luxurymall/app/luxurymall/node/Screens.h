// The first floor's two wall screens, switched on and off by a still tap: one toggle with a
// 12-frame power animation, told apart by a table of pictures and by their content (the ad
// screen's looping clip, the television's spinning background, product and notes).
#pragma once

#include <string>
#include <vector>

#include "app/luxurymall/node/TapFixture.h"
#include "engine/clip.h"
#include "engine/particles.h"
#include "host/node/armature_base.h"

namespace town::luxurymall {

struct ScreenValues {
  std::string category;
  std::string frame;
  std::string light;
  Point lightPos;
  int lightZ;
  std::string clip;
  Point clipPos;  // also where the background lies
  std::string bg;
  Point openPos;
  float openSkewY;
  int defaultStatus;
};

class ToggleScreen : public TapFixture {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  static constexpr int kPowerFrames = 12;
  static constexpr float kFrameTime = 0.05f;

  void ctor(const Value& params) override;
  void onRender() override;
  void initData() override;
  void onExitTransitionStart() override;
  void onTap() override { tvEvent(); }
  void tvEvent();
  void elasticAction();
  void switchScreen();
  void openAnimAction();
  void closeAnimAction();
  static std::string powerFrame(int i);

  // The content while on.
  virtual void loadContent() = 0;
  virtual void deleteContent() = 0;
  virtual void startContent() {}
  virtual const ScreenValues& values() const = 0;

  Handle<ClipNode> _clip;
  Handle<Sprite> _openAnim;
  Handle<Sprite> _bg;
};

// The ad screen's clip: "xsp2_01" once, then a fade-out, a 1 s pause and the next play.
class AdBone : public ArmatureTouch {
 public:
  AdBone() { TAG = "AdBone"; }
  static std::shared_ptr<AdBone> make(Node* ad);
  void onRender() override;
  void xsp2_01();
  void movementHandler(int kind, const std::string& movement) override;
  void boneFadeOutAction();
};

class S_ad_screen : public ToggleScreen {
 public:
  static const ScreenValues& screenValues();
  const ScreenValues& values() const override { return screenValues(); }
  void loadContent() override { loadAd(); }
  void deleteContent() override { deleteAd(); }
  void startContent() override { startPlay(); }
  void loadAd();
  void deleteAd();
  void startPlay();
  Handle<AdBone> _adBone;
};

class S_tv : public ToggleScreen {
 public:
  static const ScreenValues& screenValues();
  const ScreenValues& values() const override { return screenValues(); }
  void loadContent() override { loadAnimation(); }
  void deleteContent() override { deleteAnimation(); }
  void loadAnimation();
  void deleteAnimation();
  void loadParticle();
  void bgRotateAction();
  void loadGood();
  void goodElasticAction();

  Handle<Sprite> _good;
  int _goodNumber = 0;
  std::vector<int> _goods;
  std::vector<Handle<ParticleSystem>> _particles;
  int _spinAct = 0;
};

}  // namespace town::luxurymall
