// The dining chairs in three views and the study's computer chair: a standing character dropped
// over the free seat sits down on it; a prop is fitted into the seat polygon; what the chair does
// not take is let down on the dining room's fixed line (or at the study chair's foot).
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::zvhome {

class S_chair1 : public StaticNode {
 public:
  static constexpr const char* TAG = "S_chair";
  // A seat answers drops only; taps go to what stands behind it.
  bool hasTapHandlers() const override { return false; }

  struct Seat {
    float minX, maxX, minY, maxY;
    Point point;
    Polygon poly;
  };
  // The seat of a view (tags 1 to 4).
  static const Seat& seatOf(int tag);

  void ctor(const Value& params) override;
  void onRender() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  Rect getInteractiveBox() override;

  // Lets the node down on the fixed line `disy` strip units up.
  void placeFixPos(LifeNode* node, float disy = 230);
  // The seat is free unless a child (character, prop or part) holds it.
  void resetSeats();
  // The accepting holder (or null) and the target point.
  std::pair<LifeNode*, Point> dealWithRoleNode(Point pos, LifeNode* node);
  std::pair<LifeNode*, Point> dealWithDynamicNode(Point pos, LifeNode* node);
  std::pair<bool, Point> judgeInside(LifeNode* node, Point pos) const;
  Point dirOffset(int dir, Point centre, Point left, Point right) const;

  bool _flipX = false;
  bool _canPlaceDy = true;
  std::vector<int> _seats{0};
  Polygon _polyTb;
  // Tag-1 chairs: the picture drawn behind the dining table.
  Handle<Sprite> _backPicture;
};

// Straightens a lifted seated character: `_status` 1 and its feet back at rest.
void standUpLifted(LifeNode* node);

}  // namespace town::zvhome
