// Fixtures of the shop and the grooming room that only take or turn aside what is dropped:
// the billboards, the grooming cabinet, the counter with its computer, and the invisible
// walls (columns).
#pragma once

#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::petshop {

// A standing billboard: what lands on it goes behind it, or beside it from its lower right
// quarter; a tap makes its picture hop.
class S_adBorad : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_adBorad";
  static constexpr Size kSize{180, 150};
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  Handle<Sprite> _show, _shadow;
};

// The grooming cabinet: small props (at most 65 high) on its upper or lower shelf.
class S_cabinet : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_cabinet";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
};

// The shop counter: its top takes props, characters go behind it; a prop at its slanted left
// end is pushed right onto the edge.
class S_cashier : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_cashier";
  void ctor(const Value& params) override;
  Rect getInteractiveBox() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The point moved right so that the node's left side rests on the slanted edge.
  Point getCorrectPos(LifeNode* node, Point p);
};

// An invisible wall of its entry's size that sends what is dropped on it to the floor behind
// it (by tag: 2 to its left from the lower left quarter, 1 and 3 further back at one end).
class S_colum : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_colum";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  Size _rect{120, 450};
};

// The computer on the counter: a tap makes it hop; what lands on it goes to the counter.
class S_computer : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_computer";
  void ctor(const Value& params) override;
  void loadOther() override;
  Rect getInteractiveBox() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  Handle<Sprite> _shadow;
};

// The hop of the billboard's picture and the computer, with their shadows.
void fixtureHop(LifeNode* owner, Node* picture, Node* shadow);

}  // namespace town::petshop
