/*
 * Sorts a touch by its sideways travel; `began` must come first, as it resets the state the others
 * use.
 */
#include "host/s_nodes/strip_pass_tap.h"

#include <cmath>

#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"

namespace town::snode {

void StripPassTap::began(LifeNode* from, float x, float y, const Touches& t, bool pass) {
  _beganPos = Point(x, y);
  _isMove = !pass;
  if (!pass) return;
  if (BaseMainLayer* layer = LifeTool.layer()) layer->touchSuperRootNodeBegin(x, y, t, from);
}

void StripPassTap::moved(LifeNode* from, float x, float y, const Touches& t) {
  // Measured from the start point: from x 100, 105 is still a tap and 106 scrolls; coming back
  // does not undo `_isMove`.
  if (std::fabs(x - _beganPos.x) <= 5) return;
  _isMove = true;
  if (BaseMainLayer* layer = LifeTool.layer()) layer->touchSuperRootNodeMove(x, y, t, from);
}

StripPassTap::End StripPassTap::ended(LifeNode* from, float x, float y, const Touches& t) {
  if (BaseMainLayer* layer = LifeTool.layer()) layer->touchSuperRootNodeEnd(x, y, t, from);
  if (LifeTool._fingerNum > 0) return End::OtherFinger;
  return _isMove ? End::Moved : End::Tap;
}

}  // namespace town::snode
