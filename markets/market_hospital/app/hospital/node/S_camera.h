// The desk computer (it hops when tapped) that, when its entry says `isCamera`, is also the
// surveillance monitor showing a live miniature of the place; and the security camera, whose
// sweep pans the monitor's picture.
#pragma once

#include "engine/canvas.h"
#include "engine/clip.h"
#include "host/node/life_node.h"

namespace town::hospital {

class S_computer : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void loadCliping();
  // Redraws the miniature of the place (the computer hidden) and places it on the screen.
  void loadScreenShow();
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  Rect getInteractiveBox() override { return getBoundingBoxWorld(); }
  void jumpAction();
  // The monitor's pan during a camera sweep: from 0, 59 steps of -0.2 then 61 of +0.2.
  void shotMove();

  bool _isCamera = false;
  float _offset = 0;
  bool _touchLock = false;
  Handle<Node> _check;
  Handle<ClipNode> _clip1;
  Handle<RenderCanvas> _renderTexture;
  Point _checkWorld;
  int _panStep = 0;

 private:
  static constexpr int kPanTag = 0x5e50;
};

class S_normal;

class S_camera : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void startTurn();
  void stopTurn();

  bool _touchLock = false;
  Handle<Sprite> _right, _left;
  Handle<S_normal> _mask;

 private:
  static constexpr int kTimerTag = 0x5e51;
};

}  // namespace town::hospital
