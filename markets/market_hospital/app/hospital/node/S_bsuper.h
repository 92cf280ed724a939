// The ground floor's ultrasound scanner: the machine with its screen, and the probe on its
// cable. Dragged over a character, the probe's check point makes the screen show that
// character's scan; let go, the probe flies back into its holder and the screen goes dark.
#pragma once

#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::hospital {

class S_bsuper : public StaticNode {
 public:
  static constexpr const char* kFolder = "hospital/1/static/bsuper/";

  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  void onEnterTransitionFinish() override {}
  bool staticJudgeNode(LifeNode*) override { return false; }

  // The probe's check square moved: shows the scan of the character under it, if any.
  void judgeRole(Node* checkNode);
  // Chooses the character's picture (kept on it for the visit) and shows it.
  void showImg(LifeNode* role);
  // A draw of 1..count: 1 surprise, 2 joy, higher nothing.
  void roleShow(LifeNode* role, int count);
  void stopShow();
  Point cableAnchorWorld() const;

  int _count = 80;
  // A picture number 1..5 or a character kind name.
  Value _screenIndex = Value(1);
  Handle<Sprite> _top, _part, _screen;
};

class S_bsuperhead : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;

  // Follows the finger (world point), kept within the machine's reach.
  void nozzleMove(float x, float y);
  void goback();
  void startWork();
  void stopWork();
  // The resting cable, into a new drawing node (the previous one removed).
  void loadLine();
  // The moving cable, redrawn into the same node every 1/60 s; one loop at a time.
  void drawLineAction();
  void stopLineAction();
  void drawMovingLine();

  S_bsuper* machine() const { return _machine.get(); }

  Point _home;
  bool _isBack = false;
  Handle<S_bsuper> _machine;
  Handle<Node> _checkNode;
  Handle<DrawNode> _line;
  int _lineAct = 0;
  int _loopPlan = 0;
  SoundHandle _workSound;

  static constexpr const char* kWorkSound = "sfx26102011";
  static constexpr double kLoopFrom = 1.147, kLoopTo = 4.147;
};

}  // namespace town::hospital
