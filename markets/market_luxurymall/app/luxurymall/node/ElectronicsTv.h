// The electronics shop's wall TV, which plays a two-programme cartoon while it is on, and the
// four speakers that pulse and throw out notes while the TV is on.
#pragma once

#include <vector>

#include "app/luxurymall/node/MallFit.h"
#include "engine/particles.h"
#include "host/node/armature_base.h"
#include "host/node/life_node.h"

namespace town::luxurymall {

class S_audio;

class ElectronicsTvBone : public ArmatureBase {
 public:
  ElectronicsTvBone() { TAG = "ElectronicsTvBone"; }
  void onRender() override;
  void movementHandler(int kind, const std::string& movement) override;
  void playTv1();
  void playTv2();
  void closeTv();

  std::string _name = "rb_0";
  Handle<Sprite> _page1, _page2;
};

class S_electronics_tv : public StaticNode {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  void ctor(const Value& params) override;
  // Screen clip, fronts, pages and the cartoon; on when saved on; registers as `_electronicsTv`.
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onEnterTransitionFinish() override {}
  void onExitTransitionStart() override {}

  void changeDisplay();
  void powerOnAni();
  void powerOffAni();
  void openAudio();
  void closeAudio();

  int _maxNum = 2;
  std::vector<Handle<S_audio>> _audio;
  Handle<Node> _clip;
  Handle<ElectronicsTvBone> _tv;
  bool _tvAct = false;

 private:
  StillTap tap_ = [] {
    StillTap t;
    t.passCrossingMove = false;
    return t;
  }();
};

class S_audio : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // The wave; joins the registered TV and pulses at once when it is on.
  void loadOther() override;
  void onExitTransitionStart() override {}
  void activeEvent();
  void unActiveEvent();
  void loadParticle();

  std::vector<ParticleSystemPtr> _particles;
  Handle<Sprite> _line;
  float _sc = 1;
  bool _active = false;
};

}  // namespace town::luxurymall
