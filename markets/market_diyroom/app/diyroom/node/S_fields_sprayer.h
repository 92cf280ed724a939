// The garden sprayer above the planting box: a tap sprays every soil bed of the box.
#pragma once

#include "host/node/life_node.h"

namespace town::diyroom {

class S_fields_sprayer : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // Waters the beds of the main layer's planting box; the number watered.
  int sprayAll();
  bool _isTouch = false;
};

}  // namespace town::diyroom
