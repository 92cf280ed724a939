// The study's display cabinet and its placement cells: an item dropped on the cabinet goes into
// the cell under its anchor, is fitted between the cell's slanted side edges and then stands
// there as part of the shelf (nothing can be dropped onto it until it is taken out).
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "host/node/life_node.h"

namespace town::zvhome {

class S_place_grid;

class S_cabinet : public StaticNode {
 public:
  static constexpr float kWidth = 315, kHeight = 334;
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  Rect getInteractiveBox() override;
  // True when a cell took the item.
  bool judgeGrid(LifeNode* node);

  // The cells in the order they registered.
  std::vector<Handle<S_place_grid>> _gridTb;
};

// The limits of a cell kind.
struct GridKind {
  Size contentSize;
  Polygon poly;  // front left, front right, back right, back left
  float maxHeight = 0, maxWidth = 0;
};

class S_place_grid : public StaticNode {
 public:
  // The limits of a tag (1 to 5); unknown tags use tag 1.
  static const GridKind& kindOf(int tag);

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void onEnterTransitionFinish() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // True when the item was placed in the cell, false when it is too tall or too wide.
  bool judgePlaceNode(LifeNode* node);
  // Pulls the item standing at `pos` (its interactive-box width) inside the slanted side edges.
  Point getCorrectPos(LifeNode* node, Point pos) const;
  // The same for an item `width` wide in a polygon.
  static Point correctPos(const Polygon& poly, Point pos, float width);

  Polygon _polyTb;
  bool _registered = false;
};

}  // namespace town::zvhome
