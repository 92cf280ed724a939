// A hook of the snack cabinet: two bags of five kinds hang on it, one behind the hook and one in
// front of it; a bag let go over it takes the place left free, behind first.
#pragma once

#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::supermarket {

class S_packe_hook : public StaticNode, public HangingHolder {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  static bool acceptsTag(int tag);
  // Top centre of the bag behind: a bag's width right of the one in front, so that the part of
  // it beside the hook's front bar stays in reach.
  static constexpr Point kBehind{18, 30};
};

}  // namespace town::supermarket
