// The CT room of the upper floor: the scanner's bed (it builds the gantry around itself and
// carries a lying character through it), the sliding door, the film printer, the light box on
// which films hang, and the invisible wall piece beside the door.
#pragma once

#include <vector>

#include "engine/progress.h"
#include "host/node/life_node.h"

namespace town::hospital {

class S_normal;

class S_ct_bed : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void loadlightBand();
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void roleTouchBegan(LifeNode* node) override;
  void lightBandOpen();
  void lightBandClose();
  // The character lying on the bed now, or null.
  LifeNode* lyingRole();

  Handle<LifeNode> _seat;
  bool _isWork = false;
  Handle<Sprite> _back;
  Handle<S_normal> _front;
  std::vector<Handle<Node>> _light_band;
  Handle<FillBar> _progress;
};

class S_ct_door : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  void onEnterTransitionFinish() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void controlDoor(int status, bool unlock);
  void changeStatus(int status);

  bool _touchLock = false;
};

class S_ct_printer : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  LifeNode* loadOneFilm();
  void windowAction();

  Handle<Sprite> _window;
};

class S_ct_view : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  static std::string picture(int status) { return "hospital/2/static/ct/view_" + std::to_string(status) + ".png"; }
};

class S_ct_wall : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void onEnterTransitionFinish() override;
  // A node released on the wall is put beside it, so nothing lands behind the wall.
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
};

}  // namespace town::hospital
