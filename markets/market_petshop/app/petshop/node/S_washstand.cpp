#include "app/petshop/node/S_washstand.h"

#include <algorithm>

#include "host/package.h"
#include "host/tools/tool.h"

namespace town::petshop {

namespace {
// A part of the top polygon a prop let go over the stand's front is set on.
const Rect kFront(50, 80, 150, 55);
}  // namespace

void S_washstand::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_washstand";
  _imgName = "petshop/static/washstand/1.png";
  _canPlaceRole = true;
}

void S_washstand::loadOther() {
  _polyTbl = {{{8.5f, 114.4f}, {27.8f, 83.4f}, {79.8f, 62.8f}, {137.1f, 61.2f}, {204.8f, 70.3f},
               {236, 104.1f}, {216.1f, 127.4f}, {199.9f, 139.3f}, {169.9f, 151.2f},
               {118.3f, 151.9f}, {76.7f, 153.4f}, {39.5f, 146.3f}}};
}

std::optional<int> S_washstand::getPutPoint(Point pos) const {
  for (size_t i = 0; i < _polyTbl.size(); ++i)
    if (pointInPolygon(pos, _polyTbl[i]) > 0) return int(i) + 1;
  return std::nullopt;
}

bool S_washstand::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  Point pos = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  Size cs = getContentSize();
  // A prop let go over the stand's front, below its top, is set on the top's front part: the
  // top takes what is let go over most of the stand, not only over its polygon.
  if (node->_myType == "DynamicNode" && !getPutPoint(pos) && pos.x >= 0 && pos.x <= cs.width && pos.y >= 0 &&
      pos.y <= cs.height / 1.5f)
    pos = Point(std::clamp(pos.x, kFront.getMinX(), kFront.getMaxX()), std::clamp(pos.y, kFront.getMinY(), kFront.getMaxY()));
  if (node->_myType == "DynamicNode" && getPutPoint(pos)) {
    PlaceParams pp;
    pp.pos = pos + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    node->placeNode(this, pp);
    return true;
  }
  placeFloorFor(node, 0, pos.y > cs.height / 1.5f);
  return true;
}

TOWN_PACKAGE_CLASS("petshop", S_washstand::kModule, S_washstand);

}  // namespace town::petshop
