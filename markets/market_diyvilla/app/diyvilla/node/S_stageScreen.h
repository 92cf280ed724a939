// The stage's screen: mode 1 the cast show (six figures dancing in turn above fourteen level
// bars) with the stage song, mode 2 the club light show (pulsing rings, glowing halos and
// sparkles) with the villa's music. A tap switches the show; the mode is saved as `bgmTag` and
// published on the layer (`_stageScreen`), where the floor's music watcher reads it.
#pragma once

#include <vector>

#include "engine/clip.h"
#include "engine/particles.h"
#include "host/node/life_node.h"

namespace town::diyvilla {

class S_stage_screen : public StaticNode {
 public:
  static constexpr int kFigures = 6, kBars = 14, kRings = 8;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;

  // Flips the mode and applies it.
  void screenEvent();
  void applyMode();
  void roleStageBegan();
  void roleStageEnded();
  void ledStageBegan();
  void ledStageEnded();
  void loadClipScreen();
  void loadRoles();
  void loadProsody();
  void loadLedNodes();
  // Figure `i` (1 to 6) dances for ever, 2.2 s a pass.
  void roleAction(Sprite* figure, int i);
  // A bar steps one level each 0.1 s toward a target it draws anew on reaching it.
  void prosodyAction(Sprite* bar);
  void playLedAct();
  static void fadeOutAction(Node* node);
  void setBgmTag(int tag);
  // The figure's picture for the pose (`dance` the "_1" picture) and its point.
  static std::string figurePicture(int i, bool dance);
  static Point figurePoint(int i, bool dance);

  int _bgmTag = 1;
  bool _touchTag = false;
  int _status = 2;
  int _posed = 0;  // figures that took this pass's pose
  Handle<ClipNode> _clipScreen;
  std::vector<Handle<Sprite>> _roles, _prosodies, _rings, _lights;
  Handle<ParticleSystem> _particle;
  struct Bar {
    int level = 1, target = 0, dir = 0;
  };
  std::vector<Bar> _bars;
  bool _moved = false;
  float _beganX = 0;
};

}  // namespace town::diyvilla
