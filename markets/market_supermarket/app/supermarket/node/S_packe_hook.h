// A hook of the snack cabinet: two bags of five kinds hang on it, the first behind the hook,
// the next in front of it (chosen by how many it holds).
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
};

}  // namespace town::supermarket
