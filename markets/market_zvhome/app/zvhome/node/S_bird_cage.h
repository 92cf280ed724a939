// The bird cage hanging over the balcony, swaying, with a parrot inside and a small hinged
// door that must be open before anything goes in or comes out.
#pragma once

#include <string>

#include "app/zvhome/node/WetRoomKit.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_base_door.h"

namespace town::zvhome {

class S_cage_door;

class S_bird_cage : public wet::StripTouch<StaticNode> {
 public:
  static constexpr const char* kFront = "zvhome/2/static/cage/front.png";
  static constexpr const char* kBack = "zvhome/2/static/cage/back.png";
  static constexpr float kPerchX = 66.7f, kPerchY = 24.2f;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The endless sway about the cage's top.
  void cageShake();
  // `_ignoreTouch` and `_ignoreDetect` of every item inside (true locks them in).
  void controlNodesTouch(bool flag = false);
  bool doorOpen() const;
  Handle<S_cage_door> _door;
};

// The cage's door on the host door base: 1 open, 2 closed, saved at every tap.
class S_cage_door : public S_baseDoor {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void doorEvent() override;
  void openDoor(bool flag = false) override;
  void closeDoor(bool flag = false) override;
  void changeDoorStatus(bool isOpen);
  S_bird_cage* cage() const;
  std::string picturePath(bool open) const;

  std::string _prePath = "zvhome/1/static/refrigerator/";
  std::string _dir = "left";
  Point _openOffsetP{30, 5};

 private:
  float side() const { return _dir == "right" ? 1.f : -1.f; }
  Point closedAnchor() const { return _dir == "right" ? Point(1, 0) : Point(0, 0.5f); }
  Point openAnchor() const { return _dir == "right" ? Point(0, 0) : Point(1, 0.5f); }
};

}  // namespace town::zvhome
