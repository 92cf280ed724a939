// The radio (a switch of the place's background music `_bgm`: `status` 1 off, 2 on) and the
// two-pan balance scale (one degree per unit of weight difference, at most 25, with a damped
// swing in which the pans bob). No table of the school places either.
#pragma once

#include <vector>

#include "app/seniorhighschool/node/S_band.h"

namespace town::seniorhighschool {

class S_sound : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  // A radio saved off fades the floor's music (started after the layout) to silence.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void playClickSound(int id) override;
  void openSound();
  void stopSound(bool init = false);
  void controlVoice(bool isOpen, bool init = false);
  void changeStatus(int status);
  bool isOn() const { return _status == 2; }

  std::vector<Handle<ParticleSystem>> _particles;
  bool _pulsing = false;
};

class S_balance_plate;

class S_balance : public StaticNode {
 public:
  static constexpr float kMaxAngle = 25;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void playClickSound(int id) override;
  void adjustWeight(S_balance_plate* plate, LifeNode* node, int sign);
  void initAdjustWeight(S_balance_plate* plate, LifeNode* node, int sign);
  void adjustBalanceRotate();
  void rotateAction(float n, int r);
  void initBalanceRotate();
  // The beam's angle n and direction r for the present loads (r 0 when level and `init`).
  std::pair<float, int> tilt(bool init);
  // The weight of an item: its own `_balanceWeight`, else the mean of its box's sides (world
  // units, measured at put-on and again at take-off).
  static float weightOf(LifeNode* node);

  float _weight[2] = {0, 0};
  std::vector<Handle<S_balance_plate>> _plates;
  Handle<Sprite> _rack;
  int _rotIndex = 0;
};

class S_balance_plate : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void plateRotMove(float n, int r);
  void initPlateRotate(float n, int r);
  S_balance* balance() const { return dynamic_cast<S_balance*>(getParent()); }
  float levelX() const { return _locTag == 1 ? 12.2f : 126.6f; }
  // Where the pan rests for a beam at n degrees toward r.
  Point restPoint(float n, int r) const;
  static bool takes(const std::string& kind, Size box);

  int _locTag = 1;
};

}  // namespace town::seniorhighschool
