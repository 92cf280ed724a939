// The third floor's tap lights: the neon boards and the mascot standee, the neon tubes at the
// floor's left end, the computer tower with its scrolling light strips and the second camera.
#pragma once

#include <memory>

#include "app/luxurymall/node/MallFit.h"
#include "app/luxurymall/node/S_camera.h"
#include "host/node/life_node.h"

namespace town {
class ScrollShader;
}

namespace town::luxurymall {

// A neon board (`S_light_board`) or, with `_isStandee`, the mascot standee (`S_rubo_board`):
// 2 lit, 1 dark, saved at once as `status`.
class S_light_board : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}
  void touchPart();
  void switchLight();
  std::string touchSound() const { return _status == 2 ? "sfx26109026" : "sfx26109050"; }

  bool _isStandee = false;
  bool _isPlaying = false;
  Handle<Sprite> _lightNode;

 private:
  StillTap tap_ = [] {
    StillTap t;
    t.passCrossingMove = false;
    return t;
  }();
};

class S_rubo_board : public S_light_board {
 public:
  S_rubo_board() { _isStandee = true; }
  std::string className() const override { return "S_light_board"; }
};

// A neon tube: `_state` 1 lit, 2 dark, saved at once as `state`.
class S_lightpipe : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}
  void bright();

  int _state = 1;
  bool _ignoreShow = false;
  bool _isPlaying = false;
  Handle<Sprite> _lightNode;
};

// The computer tower: 0 never switched, 1 lights running, 2 lights off; saved at once.
class S_host : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}
  void onDestructor() override { stopLight(); }
  void startLight();
  void stopLight();
  void changeStatus();
  void jumpAction();

  float _offset = 1;
  int _lableAct = 0;
  bool _touchLock = false;
  std::shared_ptr<ScrollShader> _light, _light2;
};

class S_camera2 : public S_camera {
 public:
  S_camera2() { _folder = "luxurymall/3/static/camera/"; }
  void ctor(const Value& params) override;
};

}  // namespace town::luxurymall
