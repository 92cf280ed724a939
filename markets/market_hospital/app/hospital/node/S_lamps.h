// The hospital's lamps: `S_lamp` (six kinds by tag: the ambulance's roof light, room lamps, the
// toilet lamp and the dentist's lamp on a movable arm), which also darkens or lightens the
// strip's night mask; the ward's bed lamps `S_lamp2`, also switched from the bed-head panels;
// the cloud lamp; the CT room's lamp with its three pulsing glows.
#pragma once

#include "host/node/arm_logic.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::hospital {

class S_lamp : public StaticNode, public ArmScreen {
 public:
  struct Kind {
    const char* off;
    Point offPos;
    const char* on;
    Point onPos;
    int mask;
  };
  static const Kind& kind(int tag);

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void lampEvent();
  void playAni();
  Point getArmPos() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onExitTransitionStart() override;
  // The picture of the state shown: a lit lamp answers over its light, an unlit one over its
  // bar or shade.
  Rect getTouchBox() override;

  int _openTag = 1;
  Point _arm1Pos{-75.2f, 282.5f};
  Handle<Sprite> _offPic, _onPic;
  Handle<Node> _arm;
  Point _lastTouch;
  float _path = 0;
  SoundHandle _dragSnd;

 private:
  static constexpr int kAniTag = 0x5e30;
  void show();
};

// The switching shared by the ward, cloud and CT lamps: `bright()` flips `_isBright`.
class BrightLamp : public StaticNode {
 public:
  void bright();
  virtual void brightOpen() = 0;
  virtual void brightClose() = 0;
  bool staticJudgeNode(LifeNode*) override { return false; }
  bool _isBright = false;

 protected:
  // A 0.1 s guard against a second tap.
  bool guardTap();
};

class S_lamp2 : public BrightLamp {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // A lit lamp answers over its light as well.
  Rect getTouchBox() override;
  void brightOpen() override;
  void brightClose() override;
  void onExitTransitionStart() override;
  Handle<Sprite> _light;
};

class S_lamp_cloud : public BrightLamp {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // A lit lamp answers over its cloud and light cone as well.
  Rect getTouchBox() override;
  void brightOpen() override;
  void brightClose() override;
  void onExitTransitionStart() override;
  Handle<Sprite> _cloud, _cone;
};

class S_lamp_ct : public BrightLamp {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void brightOpen() override;
  void brightClose() override;
  std::vector<Handle<Sprite>> _glows;
};

}  // namespace town::hospital
