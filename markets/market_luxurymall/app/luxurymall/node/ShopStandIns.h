// The shops of the three floors whose play is not built yet stand as plain fixtures: each
// shows its entry's picture, holds what the layout puts in it and takes no drops, so the floors
// open whole and nothing in them is lost.
#pragma once

#include <string>
#include <vector>

#include "host/node/life_node.h"

namespace town {
class Package;
}

namespace town::luxurymall {

class ShopStandIn : public StaticNode {
 public:
  void ctor(const Value& params) override;
};

// The layout names that stand in for now.
const std::vector<std::string>& standInClassNames();
// Registers each of them under "app.luxurymall.node." + name, unless the package already has
// a class of that name.
void registerStandIns(Package& p);

}  // namespace town::luxurymall
