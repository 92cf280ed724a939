// The security camera above the elevator's call board (a tap swings its head once for 2 s)
// with its invisible 80 x 80 touch mask, and the mall's plain static node `S_normal`, which
// serves as that mask and as plain pictures in the layout tables.
#pragma once

#include "app/luxurymall/node/MallFit.h"

#include "host/node/life_node.h"
#include "host/s_nodes/s_camera_lamp.h"

namespace town::luxurymall {

class S_normal : public StaticNode, public TapRelayTarget {
 public:
  void ctor(const Value& params) override;
  void loadOther() override {}
  bool hasTapHandlers() const override { return bool(_tapRelay); }
  void onTouchBegan2(float x, float y, const Touches& t) override {
    if (_tapRelay) _tapRelay(x, y, t);
  }
};

// The host's wall camera with the mall's pictures and mask. The mask is its only touch area:
// it is widened over the camera's pictures (body and swinging head), and the camera itself
// takes no touch, so a finger on any part of what the child sees swings it.
class S_camera : public WallCamera {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  S_camera() {
    _folder = "luxurymall/1/static/camera/";
    _bodyName = "master.png";
    _rightName = "right.png";
    _leftName = "left.png";
    _maskModule = "app.luxurymall.node.S_normal";
  }
};

}  // namespace town::luxurymall
