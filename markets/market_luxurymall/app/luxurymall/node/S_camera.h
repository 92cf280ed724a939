// The security camera above the elevator's call board (a tap swings its head once for 2 s)
// with its invisible 80 x 80 touch mask, and the mall's plain static node `S_normal`, which
// serves as that mask and as plain pictures in the layout tables.
#pragma once

#include "host/node/life_node.h"

namespace town::luxurymall {

class S_normal : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override {}
  bool hasTapHandlers() const override { return bool(onTap); }
  void onTouchBegan2(float x, float y, const Touches& t) override {
    if (onTap) onTap(x, y, t);
  }
  // Set on a mask instance: where its taps go.
  std::function<void(float, float, const Touches&)> onTap;
};

class S_camera : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // The touch mask beside it, then the head and its front part.
  void loadOther() override;
  // A camera stored turning swings once.
  void initData() override;
  // Acts at once: ignored during a swing; otherwise the status flips (1 swings, 2 stops).
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void startTurn();
  void stopTurn();
  void buildMask();

  bool _touchLock = false;
  Handle<Node> _timer;
  Handle<Sprite> _right;
  Handle<Sprite> _left;
  Handle<S_normal> _mask;
};

}  // namespace town::luxurymall
