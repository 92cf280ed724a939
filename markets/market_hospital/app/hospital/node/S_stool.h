// The washroom toilet of the ground floor (one seat, a lid taps raise and lower) and the hinged
// cubicle door in front of it, which hands drops to the toilet only while it is open.
#pragma once

#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::hospital {

class S_stool : public StaticNode {
 public:
  static constexpr float kWidth = 148;

  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override { return staticJudgeNode(node, false); }
  bool staticJudgeNode(LifeNode* node, bool fromOther);
  void roleTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;

  // Seats a character; returns the seat point (toilet space) and sets `size`.
  Point judgeRoleNode(LifeNode* node, float& size);
  void partNodeFall(LifeNode* node);
  void setNodeStatus(bool noSnd);
  void feedback();
  void playStoolSnd(float delay = 1);

  bool _canTouch = true;
  Handle<Sprite> _stool, _lid1, _lid2, _front;
  SoundHandle _waterSnd;

 private:
  static constexpr int kFlushTag = 0x5e20;
};

class S_toilet_door : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void initData() override;
  void updateFrame();
  void onTouchBegan2(float, float, const Touches&) override { doorEvent(); }
  void doorEvent();
  void openDoor();
  void closeDoor();
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;

  bool _isDoorMove = false;
};

}  // namespace town::hospital
