/*
 * Passes touches on stairs to the main layer, so a drag still gets its scroll handling, and
 * changes floor when the touch ends as a tap. The start point kept in the node's user data links
 * touchBegan to touchEnded. Stairs may name the floor and hint position themselves; otherwise both
 * are worked out here.
 */
#include "host/tools/stairs_tap_tool.h"

#include <cmath>

#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"

namespace town {

void StairsTapToolT::setup(LifeNode* stairs) const {
  if (stairs) stairs->userData()["tapStart"] = Point();
}

int StairsTapToolT::targetFloor(const LifeNode* stairs) const {
  auto* target = dynamic_cast<const StairsTapTarget*>(stairs);
  if (target && target->getTapFloorNum() > 0) return target->getTapFloorNum();
  auto* layer = dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer());
  int now = layer ? layer->_nowIndex : 1;
  int top = layer ? layer->_maxFloorNum : 2;
  // From floor 2 of 3 this gives 3, from floor 3 it gives 2.
  return now < top ? now + 1 : now - 1;
}

Point StairsTapToolT::haloPoint(const LifeNode* stairs) const {
  auto* target = dynamic_cast<const StairsTapTarget*>(stairs);
  Value cfg = target ? target->getStairsTapHaloConfig() : Value();
  if (cfg.get("pos").isPoint()) return cfg.get("pos").asPoint();
  if (!stairs) return Point();
  return Point(stairs->getContentSize().width / 2, stairs->getContentSize().height / 2);
}

void StairsTapToolT::touchBegan(LifeNode* stairs, float x, float y, const Touches& t) const {
  stairs->userData()["tapStart"] = Point(x, y);
  if (auto* layer = LifeTool.layer()) layer->touchSuperRootNodeBegin(x, y, t, stairs);
}

void StairsTapToolT::touchMoved(LifeNode* stairs, float x, float y, const Touches& t) const {
  if (auto* layer = LifeTool.layer()) layer->touchSuperRootNodeMove(x, y, t, stairs);
}

void StairsTapToolT::touchEnded(LifeNode* stairs, float x, float y, const Touches& t) const {
  auto* layer = dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer());
  if (!layer) return;
  // Forwarded before the tap test, so the layer gets its end for drags too.
  layer->touchSuperRootNodeEnd(x, y, t, stairs);
  Point start;
  if (auto* p = std::any_cast<Point>(&stairs->userData()["tapStart"])) start = *p;
  // Only x is compared: from 100, ending at 105 is still a tap, 106 is not.
  if (std::fabs(x - start.x) > kTapSlop || LifeTool._fingerNum != 0 || layer->_noTouch) return;
  int target = targetFloor(stairs);
  // With floor 1 as both lowest and highest, targetFloor gives 0, which stops here.
  if (target < layer->_minFloorNum || target > layer->_maxFloorNum || target == layer->_nowIndex) return;
  if (auto* s = dynamic_cast<StairsTapTarget*>(stairs)) s->floorScrollview(target);
}

}  // namespace town
