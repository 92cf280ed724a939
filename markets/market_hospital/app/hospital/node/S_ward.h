// The ward of the upper floor: the lying bed, the adjustable bed with its hand control, the
// over-bed tray table, the bedside cabinet and its top, the bedhead panels (lamp switch and call
// bell) and the window blinds.
#pragma once

#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::hospital {

class S_bed1_1 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void bedPlaceRole(LifeNode* node, bool noSnd);
  void updateSeatStatus();
  Handle<LifeNode> _seat;
};

class S_bed_upDown : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void onEnterTransitionFinish() override {}
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  // 1 raises by 20 up to the layout y + 40, 2 lowers by 20 down to the layout y.
  void changeY(int index);
  Handle<LifeNode> _seat;
};

class S_bed_control : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  S_bed_upDown* bed() const;

  std::string _controlName;
  Handle<S_bed_upDown> _bed;
  Handle<Sprite> _btn[2];
  int _pressed = 0;
  bool _lock = false, _down = false;
  SoundHandle _releaseSnd;
};

class S_bed_desk : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The table answers over its board and its foot, folded or open.
  Rect getTouchBox() override;
  bool _moving = false;
};

class S_bed_cabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // The cabinet answers over its body below the top as well.
  Rect getTouchBox() override;
  Handle<Sprite> _body, _base;
};

class S_bed_cabinet_table : public StaticNode {
 public:
  void ctor(const Value& params) override;
  Rect getInteractiveBox() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_belt : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void brightCall();
  void brightOpen();
  void brightClose();
  void btnCallAction();
  void btnCallStop();
  void onExitTransitionStart() override;

  int _lightStatus = 2;
  int _callStatus = 1;
  Handle<Sprite> _light, _call;
  SoundHandle _bell;

 private:
  static constexpr int kCallTag = 0x5e40;
};

class S_blinds : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void close();
  std::vector<Handle<Sprite>> _slats, _rods;
};

}  // namespace town::hospital
