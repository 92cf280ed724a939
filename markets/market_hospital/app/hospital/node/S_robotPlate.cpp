/*
 * Supplies the fixed limits of the waiter's tray and moves a falling prop's landing point out from
 * behind the robot waiter.
 */
#include "app/hospital/node/S_robotPlate.h"

#include "host/floor_fall.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"

namespace town::hospital {

const RobotPlateValues& S_robotPlate::values() const {
  static const RobotPlateValues v = [] {
    RobotPlateValues r;
    r.picture = "hospital/dynamic/robot/3.png";
    r.front = "hospital/dynamic/robot/3_2.png";
    r.frontPos = Point(68.9f, 11.6f);
    r.widthMargin = 40;
    r.maxHeight = kMaxHeight;
    r.maxChildren = kMaxChildren;
    r.minY = 3;
    r.maxY = 10;
    r.refusedFall = true;
    return r;
  }();
  return v;
}

Point floorPointClearOfWaiter(LifeNode* node, Point at) {
  BaseMainLayer* layer = LifeTool.layer();
  Strip* strip = LifeTool.strip();
  LifeNode* waiter = layer ? layer->publishedNode<LifeNode>("_robotWaiter") : nullptr;
  // The point stays as given if the waiter carries the node, is not directly in the strip, or is
  // drawn no higher than the landing depth.
  if (!strip || !waiter || isNodeGone(waiter) || isNodeGone(node) || waiter == node || waiter->isAncestorOf(node) ||
      waiter->getParent() != strip || waiter->getLocalZOrder() <= floorDepth(at.y))
    return at;
  Rect box = node->getBoundingBoxWorld();
  Point world = strip->convertToWorldSpace(at);
  // `at` is the prop's bottom, so half its height is added: 80 high landing at 100 gives 140.
  Point middle(world.x, world.y + box.size.height / 2);
  if (!waiter->getTouchBox().containsPoint(middle)) return at;
  float foot = strip->convertToNodeSpace(Point(0, waiter->getBoundingBoxWorld().getMinY())).y;
  Point front = LifeTool.floorPointBelow(Point(at.x, foot - kFallInFront), node);
  // Taken only if lower than `at`, so the result is never higher.
  return front.y < at.y ? front : at;
}

}  // namespace town::hospital
