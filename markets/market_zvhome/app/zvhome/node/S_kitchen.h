// The kitchen furniture of the ground floor: the long unit with its worktop zones, two counter
// cabinets, the wall rack, the kitchen table and its cupboard. Each decides where a dropped item
// lands: on a top, on a shelf, inside, or on the floor in front.
#pragma once

#include "app/zvhome/node/S_basedoor.h"
#include "app/zvhome/node/S_normal.h"
#include "engine/geometry.h"
#include "host/node/life_node.h"

namespace town::zvhome {

// The long kitchen unit: nothing stays on it; every drop falls to the floor below.
class S_desk3 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  Rect getInteractiveBox() override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
};

// An invisible copy of the unit laid over it: the right worktop zone and the slanted left one.
class S_desk3_up : public StaticNode {
 public:
  // The z of what the right zone takes: in front of the fixtures standing on the unit.
  static constexpr int kRightZoneZ = 40;
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  Rect getInteractiveBox() override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  // The left zone's fit: accepted or not, and the fitted point.
  std::pair<bool, Point> judgeInside(LifeNode* node, Point pos) const;
  Point dirOffset(int dir, Point centre, Point left, Point right) const;

  Polygon _polyTb{{1, 121}, {116, 121}, {136, 227}, {36, 227}};
};

// Shared by the counter cabinets and the table's cupboard: the hit mask over the content size,
// and the floor hook that their closed hinged doors hand drops to.
class S_kitchenHolder : public StaticNode, public NodeToFloorHolder {
 public:
  void loadOther() override;
  void onTouchBegan2(float, float, const Touches&) override {}
  Handle<S_normal> _mask;

 protected:
  void buildMask(Size contentSize);
};

class S_kitchen_cabinet1 : public S_kitchenHolder {
 public:
  static constexpr float kWidth = 150, kHeight = 82;
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeToFloor(LifeNode* node) override;
};

class S_kitchen_cabinet2 : public S_kitchenHolder {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeToFloor(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
};

// The wall rack: a left and a right shelf for slim items.
class S_kitchen_rack : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  Rect getInteractiveBox() override;
  void onTouchBegan2(float, float, const Touches&) override {}
};

// The kitchen table: a middle shelf and a top in two parts, items on the top depth-sorted.
class S_desk2 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  // z of an item landing at `pos` on the top: items further back draw behind.
  int getZorderNum(LifeNode* node, Point pos) const;
};

// The table's cupboard: takes items at 90 % size.
class S_desk2_cabinet : public S_kitchenHolder {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeToFloor(LifeNode* node) override;

  bool _flipX = false;
  float _insideSize = 0.9f;
};

}  // namespace town::zvhome
