/*
 * Works out from a node's parent, afresh at each call, whether the node hangs; no hanging state is
 * stored.
 */
#include "host/s_nodes/shelf_holder.h"

#include "host/node/life_node.h"
#include "host/props/generic_prop.h"

namespace town {

bool HangingHolder::holdsHanging(const LifeNode*) const { return true; }

bool ShelfHolder::holdsHanging(const LifeNode* held) const {
  // A null or non-prop `held` fails the cast and so does not hang.
  auto* prop = dynamic_cast<const GenericProp*>(held);
  return prop && prop->_shelfAngle.has_value();
}

bool hangsFromHolder(const LifeNode* node) {
  if (!node) return false;
  auto* holder = dynamic_cast<const HangingHolder*>(node->getParent());
  return holder && holder->holdsHanging(node);
}

}  // namespace town
