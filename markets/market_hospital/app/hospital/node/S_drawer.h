// The drawer of a ward bedside cabinet: a tap pulls it out or pushes it back; while it is out it
// takes small props and clothes, while it is shut a cover over it sends releases to the floor.
// It keeps no state: every visit starts with it shut.
#pragma once

#include "host/node/life_node.h"

namespace town::hospital {

class S_normal;

class S_drawer : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void nodeTouchBegan(LifeNode* node) override;

  static constexpr float kPull = 24;  // how far the drawer slides out, down on screen
  int _orientation = 1;  // 1 shut, -1 out
  Handle<S_normal> _mask;

 private:
  // The cover takes taps and releases only while the drawer is shut.
  void coverFollows();
};

}  // namespace town::hospital
