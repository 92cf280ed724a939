// The mushroom cottage in the garden: the cottage takes small items through its open doorway,
// the door opens and shuts on a tap (its state saved and followed by the cottage), the window
// switches between its two looks (not saved).
#pragma once

#include "host/s_nodes/s_base_door.h"

namespace town::diymushroom {

class S_house : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  // Door shut: the item falls in front of the cottage. Open: a small item whose bottom
  // centre is on the doorway goes in.
  bool staticJudgeNode(LifeNode* node) override;
  void initData() override {}
  void onExitTransitionStart() override {}
  // The item falls to the floor just in front of the cottage.
  void dropInFront(LifeNode* node);

  static constexpr float kWidth = 432, kHeight = 348.5f;
};

class S_house_door : public S_baseDoor {
 public:
  void ctor(const Value& params) override;
  void loadOther() override {}
  void initData() override;
  void doorEvent() override;
  void openDoor(bool flag = false) override;
  void closeDoor(bool flag = false) override;
  bool staticJudgeNode(LifeNode* node) override;
  S_house* house() const;

  std::string _imgNamePre;
  Point _pos;
  Point _openOffset{-38, -30};
};

class S_house_window : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void initData() override {}
  void onExitTransitionStart() override {}
  bool staticJudgeNode(LifeNode*) override { return false; }

  Handle<Sprite> _window, _windowOpen;
};

}  // namespace town::diymushroom
