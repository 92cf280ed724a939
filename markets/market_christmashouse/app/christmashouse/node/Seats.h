// The chair (one seated character or small props), the Christmas tree's base (carries the
// tree only) and the carpet (a rug that passes swipes of 40 units or more to the strip).
#pragma once

#include "host/node/life_node.h"
#include "host/s_nodes/s_base_carpet.h"

namespace town::christmashouse {

class S_chair : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_chair";
  static constexpr float kMaxPropWidth = 135;
  void ctor(const Value& params) override;
  // Mirrored for tag 2; the seat point and the prop band.
  void loadOther() override;
  // Seated characters seated again; the chair is taken while one sits.
  void initData() override;
  // Handles every drop: into the chair or onto the floor in front of it.
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  bool hasAnyChild() const;

  Point _center{50, 60};
  Rect _rect{0, 53, 100, 20};
};

class S_tree_seat : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_tree_seat";
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
};

class S_carpet : public S_baseCarpet {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_carpet";
  static constexpr float kDragDistance = 40;
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  Point _startPoint;
};

}  // namespace town::christmashouse
