// The electronics and e-sports shop's holders: the glass counter, the floor patch before the TV,
// the oval display table with the invisible mask before it, the gaming shelf, the colour cubbies,
// the computer desk and the headphone stand.
#pragma once

#include "app/luxurymall/node/MallFit.h"
#include "host/node/life_node.h"

namespace town::luxurymall {

class S_electronics_counter : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // A character standing behind the counter (on the floor patch behind it) takes a touch on
  // its body.
  bool canBeTouch(const Point& world) override;
};

class S_electronics_ground : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_electronics_tableMask : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_electronics_table : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  // Fits a point to the ellipse of centre `c` (semi-axes 140, 40) within `tolerance`.
  static std::optional<Point> fitEllipse(Point p, Point c, float tolerance);
};

class S_gaming_cabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
};

class S_color_cabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  Handle<Sprite> _mask;
};

class S_computer_table : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  Rect getInteractiveBox() override;
};

class S_headphone_stand : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void shake();
  float _vacancyRange[2] = {87, 163};
  bool _isShaking = false;
};

}  // namespace town::luxurymall
