// The rooftop helicopter at the right end of the third floor: two seats and a small cabin that
// take riders and props while its door is open, a tap that closes the door and flies it out and
// back in 25 s, and the pad's ring of lamps with its chasing light.
#pragma once

#include <vector>

#include "app/luxurymall/node/MallFit.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::luxurymall {

class S_helicopter_door;

class S_helicopter : public StaticNode {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  static constexpr float kSeatY = 115;
  static constexpr float kSeat1X = 312, kSeat2X = 312 * 1.32f;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  Rect getInteractiveBox() override { return getBoundingBoxWorld(); }
  void onExitTransitionStart() override {}
  void onDestructor() override;

  void resetSeats();
  void carEvent();
  void toFlyOut();
  void toFly();
  void propeller1DoAction();
  void propeller2DoAction();
  void flyOut();
  void toFlyBack(float unit = 2);
  void toLand();
  void cascadeSetIgnoreTouch(Node* node, bool flag);
  void reviveChildTouch();
  S_helicopter_door* door() const;

  int _seats[2] = {0, 0};
  bool _touchTag = false;
  SoundHandle _flySound, _farSound;
  Handle<Sprite> _propeller1, _propeller2;

 private:
  StillTap tap_;
};

class S_helicopter_door : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  bool canBeTouch(const Point& world) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}
  void doorEvent();
  void openDoor();
  void closeDoor();

  std::string _imgNamePre = "luxurymall/3/static/helicopter/door/";
  bool _isDoorMove = false;

 private:
  std::vector<std::string> frames(bool forward) const;
  StillTap tap_ = [] {
    StillTap t;
    t.passCrossingMove = false;
    return t;
  }();
};

class S_helicopter_ground : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onEnterTransitionFinish() override;
  void onExitTransitionStart() override {}
  std::vector<Handle<Sprite>> _lampList;
  int _nextLamp = 0;
};

}  // namespace town::luxurymall
