// The bathroom toilet on the host toilet base: this class builds the toilet's pictures and
// seats a standing character on it; lids, flush and taps are the base's.
#pragma once

#include <string>

#include "host/s_nodes/s_base_closestool.h"
#include "host/s_nodes/s_node_util.h"

namespace town::zvhome {

class S_closestool : public S_baseClosestool {
 public:
  void ctor(const Value& params) override;
  // No picture of its own: the bowl and the rest are children.
  void loadDisplay() override {}
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The toilet answers over all it shows: the tank and its lids reach above and beside its box.
  Rect getTouchBox() override { return snode::shownPicturesBox(this); }

  Handle<Node> _stool, _front, _waterTank;
};

}  // namespace town::zvhome
