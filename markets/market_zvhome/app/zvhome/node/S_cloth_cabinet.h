// The parents' wardrobe: two halves behind two sliding doors. Props go on the shelves of a half
// no door covers; the bedroom television hands its drops to the wardrobe. The clothes hanger
// also serves the kids' wardrobe.
#pragma once

#include <array>
#include <string>

#include "host/node/life_node.h"
#include "host/s_nodes/s_base_hanger.h"

namespace town::zvhome {

class S_cloth_cabinet : public StaticNode {
 public:
  static constexpr int kOpen = 1;
  static constexpr int kCovered = 2;

  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;

  // Works out which halves the doors cover.
  void adjustCabinetStatus();
  // The shelf place for a prop's drop point (wardrobe space); false when there is none.
  bool judgeDynamicNode(LifeNode* node, Point& pos, float w);

  // {left half, right half}: 1 open, 2 covered by a door.
  std::array<int, 2> _statusPair{kCovered, kCovered};
};

class S_sliding_door : public StaticNode {
 public:
  static constexpr int kOpen = 1;
  static constexpr int kClosed = 2;
  static constexpr float kLeftX = 118.1f, kRightX = 310.9f, kY = 45.6f;
  static constexpr float kSlide = 192.8f;

  void ctor(const Value& params) override;
  void onRender() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;

  void doorEvent();
  void openDoor();
  void closeDoor();
  // The half the door stands over now: true for the left half.
  bool standsLeft() const;
  Point placeForStatus() const;

  std::string _dir = "left";
  std::string _prePath = "zvhome/2/static/clothcabinet/";
  Handle<S_cloth_cabinet> _cabinet;
  bool _isDoorMove = false;

 private:
  void slide(int d);
};

class S_hanger : public S_baseHanger {
 public:
  void ctor(const Value& params) override;
};

}  // namespace town::zvhome
