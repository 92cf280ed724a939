#include "app/supermarket/node/S_desk_1.h"

#include <algorithm>

#include "host/life_tool.h"

namespace town::supermarket {

void S_desk_1::ctor(const Value& params) {
  S_polygonDesk::ctor(params);
  _categoryName = "s_desk_1";
  if (_imgName.empty()) _imgName = "supermarket/static/desk/1.png";
  _plecePos = {{33.16f, 71.40f}, {90.28f, 139.19f}, {118.55f, 114.93f}, {81.75f, 72.64f}};
}

bool S_desk_1::admits(LifeNode* node, const Release& r) const {
  return isPlainProp(node) && r.w < 40;
}

// A small prop let go over the table's legs or beside its top goes onto the top's edge
// straight above or below where it was let go, kept within the top's width: the table takes
// what it can hold over the whole of its picture.
bool S_desk_1::refuse(LifeNode* node) {
  Release r = releaseOf(node, this);
  if (admits(node, r)) {
    float lo = _plecePos[0].x, hi = _plecePos[0].x;
    for (const Point& p : _plecePos) {
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
    }
    std::optional<Point> at;
    if (lo + r.w / 2 <= hi - r.w / 2)
      at = borderLanding(Point(std::clamp(r.pos.x, lo + r.w / 2, hi - r.w / 2), r.pos.y), r.w);
    if (at) {
      placeAtFoot(this, node, *at);
      return true;
    }
  }
  LifeTool.placeNodeSide(this, node);
  return true;
}

}  // namespace town::supermarket
