/*
 * Adds the chair's own drop rule on top of the host's swivel chair and registers this package's
 * furniture classes.
 */
#include "app/dormitory/node/Shared.h"

#include "host/package.h"
#include "host/s_nodes/s_node_util.h"

namespace town::dormitory {

void S_chair1::ctor(const Value& params) {
  S_baseSwivelChair::ctor(params);
  _ignoreDetect = false;
}

bool S_chair1::staticJudgeNode(LifeNode* node) {
  S_baseSwivelChairTop* seat = _top.get();
  // Only an empty seat (_status 0) takes the prop, and only one narrower than 120 in world units;
  // 119 passes and 120 is refused. Returning false leaves the release unclaimed by the chair.
  if (!seat || !node || node->_myType != "DynamicNode" || seat->_status != 0) return false;
  if (node->getBoundingBoxWorld().size.width >= 120) return false;
  PlaceParams pp;
  pp.pos = kSeatPropPoint + snode::anchorOffset(node, Point(0.5f, 0));
  node->placeNode(seat, pp);
  return true;
}

TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_computer", S_computer);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_clock", S_clock);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_chair1", S_chair1);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_chair_top", S_chair_top);

}  // namespace town::dormitory
