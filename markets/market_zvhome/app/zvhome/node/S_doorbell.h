// The front door's intercom: while switched on, its little screen shows the front door's
// outside view live, with whoever stands outside. A press of its button switches it.
#pragma once

#include "engine/canvas.h"
#include "host/node/life_node.h"

namespace town::zvhome {

class S_doorbell : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_doorbell";
  static constexpr const char* kOnButton = "zvhome/1/static/doorbell/2.png";
  static constexpr const char* kOffButton = "zvhome/1/static/doorbell/3.png";
  // The outside view stands here (its parent's space) while it is drawn into the screen.
  static constexpr Point kDrawPosition{130, -100};
  static constexpr int kScreenActionTag = 0x2d0b;

  // `isOpen` (default true: on).
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;

  void touchEvent();
  void changeBell(bool isInit = false);
  void openScreen();
  void closeScreen();
  // One frame of the live picture.
  void drawScreen();

  bool _isOpen = true;
  bool _canTouch = true;
  Handle<Sprite> _btn;
  Handle<Sprite> _mask;
  Handle<RenderCanvas> _renderTexture;
  int _screenFrames = 0;  // pictures drawn so far (for the dump and tests)
};

}  // namespace town::zvhome
