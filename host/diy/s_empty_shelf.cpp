/*
 * A released prop passes through staticJudgeNode, which converts its bottom centre and width to
 * holder space, lets spotFor refuse or clamp the point, and only then places it.
 */
#include "host/diy/s_empty_shelf.h"

#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town {

void S_empty_shelf::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _categoryName = "s_empty_shelf";
  _area = params.get("contentSize").asSize(_area);
  _openPlace = params.get("openPlace").truthy();
  _limitUp = float(params.get("limitUp").asNumber(0));
  _hold.props = true;
  _hold.roles = false;
}

void S_empty_shelf::loadDisplay() { setContentSize(_area); }

std::optional<Point> S_empty_shelf::spotFor(Point p, float w) const {
  // Refusing a prop as wide as the area keeps the x range below from inverting: width 100 and w 30
  // give 15 to 85.
  if (w >= _area.width || p.x < 0 || p.x > _area.width || p.y < -20 || p.y > _area.height + _limitUp)
    return std::nullopt;
  Tool.limitNodePos(p, w / 2, _area.width - w / 2, 0, _openPlace ? _area.height : 0);
  return p;
}

bool S_empty_shelf::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node) || node->_myType != "DynamicNode") return false;
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  auto spot = spotFor(p, box.size.width / std::max(0.01f, getScaleX()));
  if (!spot) return false;
  PlaceParams pp;
  pp.pos = *spot + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  // A lower spot gets a higher z: y 0 gives 100, y 60 gives 40.
  pp.z = int(100 - spot->y);
  node->placeNode(this, pp);
  return true;
}

}  // namespace town
