// Small fixtures of every floor: the strip lights in showcases and toy cabinets, a wall lamp,
// the shop counters' computers, the rubbish bin by the elevator and the fire-extinguisher niche
// with its hinged door.
#pragma once

#include <functional>

#include "app/luxurymall/node/MallFit.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_base_dustbin.h"

namespace town::luxurymall {

class S_closet_lamp : public StaticNode {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  void ctor(const Value& params) override;
  // The bulbs and the glow of the variant.
  void loadOther() override;
  void initData() override;
  // Acts at once: on shows lit bulbs and fades the glow in, off the reverse.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void lampEvent();
  void showBulbs();

  std::vector<Handle<Sprite>> _bulbs;
  Handle<Sprite> _light;
};

class S_wall_lamp : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  // The strip's darkness: 15 lighter when on, 15 darker when off.
  void setMaskOpacity();
  void lampEvent();
  std::string picture() const;
};

class S_computer : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  // A character standing behind the counter the computer stands on takes a touch on its body.
  bool canBeTouch(const Point& world) override;
  void onExitTransitionStart() override {}
  // A click and a wobble; busy until it has settled.
  void mirrorEvent();
  bool _touchTag = false;

 private:
  StillTap tap_;
};

class S_dustbin : public S_baseDustbin {
 public:
  void ctor(const Value& params) override;
  // The bin's front, over what falls in.
  void loadOther() override;
  void initData() override {}
  // Swallows a small prop released over its opening; a book closes first either way.
  bool staticJudgeNode(LifeNode* node) override;
  // Into the bin without moving on screen, a jump down behind the front, then particles, the
  // wobble and the prop is gone.
  void drop(LifeNode* node) override;
  void feedback(std::function<void()> done = {}) override;
  void loadParticle();
  void onTouchBegan2(float, float, const Touches&) override {}
};

class S_safe_cabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // The rim over what the niche holds, under its door.
  void loadOther() override;
  // Anything lower than 100 and narrower than 70 on screen goes into the niche while its door
  // is open; while it is shut, what is let go over it falls to the floor below.
  bool staticJudgeNode(LifeNode* node) override;
};

class S_hole_door : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  // While closed, anything but a character dropped on it falls to the floor.
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  // The resting poses of the two states.
  void openDoor();
  void closeDoor();
  void touchEvent();
  void openDoorAction();
  void closeDoorAction();
  FlapPose pose(int status) const;

  bool _isBusy = false;
};

}  // namespace town::luxurymall
