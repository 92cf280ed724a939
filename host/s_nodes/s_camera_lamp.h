// Two wall fixtures of the DIY buildings that the child can only tap: a security camera that
// turns its head for two seconds (its touch area is a mask node of the package beside it), and
// a ceiling lamp with four lights that a tap switches, its state kept in its entry as
// `openTag`. Each package gives its picture folder (and the camera its mask's module).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/node/life_node.h"

namespace town {

// A node that hands its taps to someone else (the camera's mask).
class TapRelayTarget {
 public:
  virtual ~TapRelayTarget() = default;
  std::function<void(float, float, const Touches&)> _tapRelay;
};

// A screen that shows what the camera sees, published as the layer's `_cameraScreen`.
class CameraScreen {
 public:
  virtual ~CameraScreen() = default;
  virtual void shotMove() = 0;
};

class WallCamera : public StaticNode {
 public:
  // "<folder>camera.png", "camera_right.png", "camera_left.png" unless a package names them.
  std::string _folder;
  std::string _bodyName = "camera.png", _rightName = "camera_right.png", _leftName = "camera_left.png";
  std::string _maskModule;
  void ctor(const Value& params) override;
  // The mask, then the two head parts.
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The body with its turning head.
  Rect getTouchBox() override;
  void startTurn();
  void stopTurn();

  bool _touchLock = false;
  Handle<Sprite> _right, _left;
  Handle<LifeNode> _mask;
  Handle<Node> _timer;
};

class TopLamp : public StaticNode {
 public:
  // "<folder>1.png" and the lights "<folder>light1.png" / "light2.png".
  std::string _folder;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The lamp with its lights while they are lit.
  Rect getTouchBox() override;
  // Switches (unless `init`), writes the state and shows it with its sound.
  void lampEvent(bool init = false);
  void changeStatus();

  int _openTag = 1;
  std::vector<Handle<Sprite>> _lampTbl;
};

}  // namespace town
