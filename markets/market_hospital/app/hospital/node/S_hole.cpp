/*
 * Handles drops on a wall niche. staticJudgeNode keeps a small node inside the niche, while
 * anything larger goes on to placeFloorFor, which picks a landing point in front of it. The result
 * is true for any non-null node.
 */
#include "app/hospital/node/S_hole.h"

#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/drop_box.h"
#include "host/services/globals.h"
#include "host/tools/tool.h"

namespace town::hospital {

void S_hole::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hole";
  _imgName = params.get("imgName").asString("hospital/1/static/hole.png");
}

bool S_hole::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  snode::DropBox d = snode::dropBox(node, this);
  float w = getContentSize().width;
  // A node exactly w - 10 wide leaves both x limits at w / 2, so it can only stand in the middle.
  if (d.w <= w - 10 && d.h <= 42) {
    Point p = d.p;
    Tool.limitNodePos(p, d.w / 2 + 5, w - d.w / 2 - 5, 5, 10);
    PlaceParams pp;
    pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    node->placeNode(this, pp);
    return true;
  }
  placeFloorFor(node, 50);
  return true;
}

void S_hole::placeFloorFor(LifeNode* node, float disy, bool behind) {
  if (!node) return;
  float scale = float(globals.MARKET_BG_SCALE2());
  // The scale is set before the box is read, since the box depends on it.
  node->setScale(relativeScale(node->getParent(), node->_size));
  Rect box = node->getBoundingBoxWorld();
  float bottom = getBoundingBoxWorld().getMinY();
  float level = bottom + disy * scale;
  if (!behind && box.getMinY() > level) {
    float y = level;
    // At scale 1, with bottom 100 and disy 50, a node at 180 lands between 140 and 145.
    if (bottom >= 10 * scale) y -= float(rng().random(5, 10)) * scale;
    BaseMainLayer* layer = LifeTool.layer();
    Node* floor = layer ? layer->getFloorNode(node, this) : LifeTool.strip();
    if (!floor) floor = LifeTool.strip();
    Point world(box.getMidX(), y);
    node->placeFloor(floor ? floor->convertToNodeSpace(world) : world);
    return;
  }
  node->placeFloor(LifeTool.getFloorPoint(node));
}

}  // namespace town::hospital
