/*
 * Forwards a fixture's touch to the current layer and judges at the end whether it was a tap. The
 * `active` flag ties the calls together: began sets it, moved needs it and ended clears it.
 */
#include "host/tools/pass_through_tap.h"

#include <cmath>

#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"

namespace town {

void PassThroughTap::began(LifeNode* node, float x, float y, const Touches& t) {
  _beganPos = Point(x, y);
  _isMove = false;
  active = true;
  if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeBegin(x, y, t, node);
}

void PassThroughTap::moved(LifeNode* node, float x, float y, const Touches& t) {
  if (!active) return;
  // The flag latches: once the finger has passed 5 units, later moves are forwarded even if it
  // comes back near the start.
  if (!_isMove && std::fabs(x - _beganPos.x) > 5) _isMove = true;
  if (_isMove)
    if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeMove(x, y, t, node);
}

bool PassThroughTap::ended(LifeNode* node, float x, float y, const Touches& t, bool* otherFinger) {
  // Remembered before clearing, so an end without a began is still forwarded and still fills
  // `otherFinger`, but never counts as a tap.
  bool was = active;
  active = false;
  if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeEnd(x, y, t, node);
  if (otherFinger) *otherFinger = LifeTool._fingerNum > 0;
  if (!was || _isMove || std::fabs(x - _beganPos.x) > 5) return false;
  return LifeTool._fingerNum == 0;
}

}  // namespace town
