// The grooming room's wash stand: a counter top that keeps props wherever their foot lands
// inside its top polygon; everything else goes to the floor behind or in front of it.
#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "host/node/life_node.h"

namespace town::petshop {

class S_washstand : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_washstand";

  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The number (from 1) of the first top polygon holding the point, if any.
  std::optional<int> getPutPoint(Point pos) const;

  std::vector<Polygon> _polyTbl;
};

}  // namespace town::petshop
