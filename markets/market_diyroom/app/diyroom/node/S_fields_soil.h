// A soil bed of the planting box: a seed bag sows it (`status` 2, `seedType` the bag's tag),
// water grows it (`status` 3), a tap on what has grown picks it (`status` 1, empty). Saved.
#pragma once

#include "host/node/life_node.h"
#include "host/props/planting_props.h"

namespace town::diyroom {

class S_fields_soil : public StaticNode, public PlantingSoil {
 public:
  enum Status { kEmpty = 1, kSown = 2, kGrown = 3 };
  static constexpr float kWidth = 56, kHeight = 40;
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;

  bool seed(int tag) override;
  void water() override;
  Rect plantingArea() override;
  // The bed answers over what grows on it too: a tap there picks it.
  Rect getTouchBox() override;
  void setStatus(int status);

  int _seedType = 1;
  Handle<Node> _plantPic;
};

}  // namespace town::diyroom
