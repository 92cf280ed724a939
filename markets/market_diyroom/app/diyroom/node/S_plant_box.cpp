/*
 * Publishes itself on the main layer so that its list of beds can be found, and settles props
 * dropped on or near it.
 */
#include "app/diyroom/node/S_plant_box.h"

#include <algorithm>

#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/tools/tool.h"

namespace town::diyroom {

void S_plant_box::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_plant_box";
  _ignoreTouch = true;
  _soil.clear();
  _plant.clear();
  _surprise.clear();
}

void S_plant_box::loadOther() {
  setContentSize(Size(kWidth, kHeight));
  if (auto* layer = LifeTool.layer()) layer->publish("_plantbox", this);
}

bool S_plant_box::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  Rect box = node->getCascadeBoundingBoxWorld();
  float w = box.size.width;
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (p.y < -kReachBelow || p.x < -kReachLeft) return false;
  // The prop's middle is kept between -w/2 and 350 - w/2, so one 100 wide ends between -50 and
  // 300.
  p.x = std::clamp(p.x, -w / 2, std::max(-w / 2, kWidth - w / 2));
  p.y = std::clamp(p.y, -20.0f, 18.0f);
  p = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  PlaceParams pp;
  pp.pos = p;
  pp.high = 5;
  node->placeNode(this, pp);
  return true;
}

Rect S_plant_box::getInteractiveBox() {
  Rect box = getBoundingBoxWorld();
  // Converts the reaches, given in the box's own units, to world size: at a world width of 175 the
  // unit is 0.5 and the left reach 30.
  float unit = box.size.width > 0 ? box.size.width / kWidth : 1;
  box.origin.x -= kReachLeft * unit;
  box.origin.y -= kReachBelow * unit;
  box.size.width += kReachLeft * unit;
  box.size.height += kReachBelow * unit;
  return box;
}

}  // namespace town::diyroom
