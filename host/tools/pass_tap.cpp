/*
 * Tracks one touch from began through moved_ to ended, handing it to the current layer while
 * deciding whether it was a tap. Only sideways distance counts, so a purely vertical drag can
 * still end as a tap.
 */
#include "host/tools/pass_tap.h"

#include <cmath>

#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"

namespace town {

void PassTap::began(LifeNode* node, float x, float y, const Touches& t) {
  start = Point(x, y);
  moved = false;
  if (auto* l = LifeTool.layer()) l->touchSuperRootNodeBegin(x, y, t, node);
}

void PassTap::moved_(LifeNode* node, float x, float y, const Touches& t) {
  if (std::fabs(x - start.x) <= kSlop) return;
  moved = true;
  if (auto* l = LifeTool.layer()) l->touchSuperRootNodeMove(x, y, t, node);
}

bool PassTap::ended(LifeNode* node, float x, float y, const Touches& t) {
  if (auto* l = LifeTool.layer()) l->touchSuperRootNodeEnd(x, y, t, node);
  // Catches a finger that went too far without a move being reported. From x = 100, ending at 105
  // still counts as a tap, 106 does not.
  if (std::fabs(x - start.x) > kSlop) moved = true;
  return !moved && LifeTool._fingerNum <= 0;
}

}  // namespace town
