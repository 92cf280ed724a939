// The lounge seats, the girls' room sofa and the hook rails that take hangings and bath balls.
#pragma once

#include <vector>

#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::dormitory {

// A seat without a picture: a hit area of fixed size by variant, one character and props.
class S_seat : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  Point seatPoint() const { return _tag == 2 ? Point(30, 30) : Point(75, 30); }
};

class S_sofa : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  // The seat point for a character, else `pos` clamped into the prop area (in place).
  Point getPoint(LifeNode* node, Point& pos) const;

  bool _isFlipX = false;
};

class S_couple : public StaticNode, public HangingHolder {
 public:
  static constexpr const char* kIndexField = "_seniorhighschool_2_floor_shelf_index";
  static constexpr float kReach = 200;

  void ctor(const Value& params) override;
  // Children recorded on the hooks nearest to their top centres.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // The hook (from 1) nearest to `pos` within reach, 0 for none.
  int findMinDistance(Point pos) const;
  // The hook a prop hangs on (from 1), 0 for none.
  static int hookIndexOf(const LifeNode* node);

  std::vector<Point> _placePosTable;
  std::vector<Handle<LifeNode>> _hooked;
};

}  // namespace town::dormitory
