// The milk-tea bar of the first floor: the bouncing sign, the machine whose screen and body open
// the pearl play, the exit behind its flap door where drinks come out, and the counter desk with
// its stand-up board and two places for props.
#pragma once

#include <vector>

#include "app/luxurymall/node/TapFixture.h"
#include "engine/clip.h"
#include "host/node/armature_base.h"
#include "host/node/life_node.h"

namespace town::luxurymall {

class S_milktea_sign : public TapFixture {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  // The spring, the cup and the five pearls bounce; free again after 2.05 s.
  void signEvent();
  void onTap() override { signEvent(); }

  std::vector<Point> _pearlPos;
  Handle<Sprite> _spring, _cup;
  std::vector<Handle<Sprite>> _pearls;
};

class S_milktea_machine : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  // After the pearl play: with level 2 or more, the door shut and opened again and level - 1
  // drinks in the exit.
  void finishGame(int level);
  void loadNewMilktea(int index);
  void elasticAction();
};

class S_milktea_touch : public TapFixture {
 public:
  void ctor(const Value& params) override;
  void touchEvent();
  void onTap() override { touchEvent(); }
};

class ScreenBone;

class S_milktea_screen : public TapFixture {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void screenEvent();
  void onTap() override { screenEvent(); }

  Handle<ClipNode> _clip;
  Handle<Sprite> _light, _wave;
  Handle<ScreenBone> _screenBone;
};

// The animation on the machine's screen: "xsp1_01" again 1 s after each end.
class ScreenBone : public ArmatureTouch {
 public:
  ScreenBone() { TAG = "ScreenBone"; }
  static std::shared_ptr<ScreenBone> make(S_milktea_screen* screen);
  void xsp1_01();
  void movementHandler(int kind, const std::string& movement) override;
  Handle<S_milktea_screen> _screen;
};

class S_milktea_exit : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  // Every empty cup in the exit gets a drink of colour 26 to 34.
  void detectCup();
  bool staticJudgeNode(LifeNode* node) override;
};

class S_milktea_door : public TapFixture {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;
  void doorEvent();
  void onTap() override { doorEvent(); }
  void openDoorAction();
  void closeDoorAction();
  void openDoor();
  void closeDoor();
  FlapPose pose(int status) const;

};

class S_milktea_desk : public StaticNode {
 public:
  void ctor(const Value& params) override;
};

class S_milktea_signup : public TapFixture {
 public:
  void ctor(const Value& params) override;
  void signupEvent();
  void onTap() override { signupEvent(); }
};

// The desk's two places: props under 250 on screen, clamped into the place's band.
class S_milktea_empty : public SlotNode {
 public:
  explicit S_milktea_empty(float maxY) : maxY_(maxY) { _slotSize = Size(140, 60); }
  bool staticJudgeNode(LifeNode* node) override;

 private:
  float maxY_;
};
class S_milktea_empty1 : public S_milktea_empty {
 public:
  S_milktea_empty1() : S_milktea_empty(45) {}
  void ctor(const Value& params) override;
  // The layout stands the cups above the band: the place answers as high again above it, so a
  // cup lifted and let go where it stood comes back.
  Rect getInteractiveBox() override;
};
class S_milktea_empty2 : public S_milktea_empty {
 public:
  S_milktea_empty2() : S_milktea_empty(30) {}
  void ctor(const Value& params) override;
};

}  // namespace town::luxurymall
