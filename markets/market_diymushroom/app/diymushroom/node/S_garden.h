// The garden and window fixtures of the mushroom house: the swinging sign board, the garden
// lamp, the tree with its ledge, the lawn, the two window sills, and the table's mushrooms.
#pragma once

#include "host/node/life_node.h"

namespace town::diymushroom {

class S_board : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

// Switched on and off by a tap (1 off, 2 on); not saved: each visit starts from its entry.
class S_lamp : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override {}
  void onExitTransitionStart() override {}
  void onTouchBegan2(float x, float y, const Touches& t) override;
  Handle<Sprite> _lampOpen;
};

class S_tree : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override {}
  void onExitTransitionStart() override {}
  bool staticJudgeNode(LifeNode* node) override;
  // The tree's box spans the sign board hanging beside it: a touch on the board is the board's.
  bool canBeTouch(const Point& world) override;
  // The tree answers over its crown and its hanging leaves.
  Rect getTouchBox() override;
  std::vector<Handle<Sprite>> _parts;
};

class S_grass_empty : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override { setContentSize(Size(300, 100)); }
  void initData() override {}
  void onExitTransitionStart() override {}
  bool staticJudgeNode(LifeNode* node) override;
};

class S_window_place1 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override { setContentSize(Size(620, 200)); }
  void initData() override {}
  void onExitTransitionStart() override {}
  bool staticJudgeNode(LifeNode* node) override;
};

// A slanted lower sill (its left edge y = -x + 433) and an upper ledge.
class S_window_place2 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override { setContentSize(Size(520, 400)); }
  void initData() override {}
  void onExitTransitionStart() override {}
  bool staticJudgeNode(LifeNode* node) override;
};

// A garden mushroom: its picture by `tag`.
class S_mushroom : public StaticNode {
 public:
  void ctor(const Value& params) override;
};

}  // namespace town::diymushroom
