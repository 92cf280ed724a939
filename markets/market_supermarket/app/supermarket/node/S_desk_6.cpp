/*
 * Decides where a released node ends up. staticJudgeNode tries the polygon top first, then the
 * top's edge for a release elsewhere inside the content box, then a fixed floor height for a
 * RoleNode, and leaves the rest to the host's side placement. So it reports every non-null node as
 * handled.
 */
#include "app/supermarket/node/S_desk_6.h"

#include <algorithm>

#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::supermarket {

void S_desk_6::ctor(const Value& params) {
  S_polygonDesk::ctor(params);
  _categoryName = "s_desk_6";
  if (_imgName.empty()) _imgName = "supermarket/static/desk/6.png";
  _plecePos = {{38.50f, 81.76f}, {54.83f, 173.72f}, {533.90f, 175.17f}, {521.36f, 80.73f}};
}

void S_desk_6::loadOther() {
  snode::addPicture(this, "supermarket/static/desk/6_1.png", Point(283.5f, 118), 1000);
  snode::addPicture(this, "supermarket/static/desk/6_2.png", Point(283.8f, 141), 0);
  snode::addPicture(this, "supermarket/static/desk/6_hot.png", Point(21.5f, 76), 1000);
}

std::optional<Point> S_desk_6::frontLanding(const Release& r) const {
  Size cs = getContentSize();
  if (r.pos.x < 0 || r.pos.x > cs.width || r.pos.y < 0 || r.pos.y > cs.height) return std::nullopt;
  float lo = _plecePos[0].x, hi = _plecePos[0].x;
  for (const Point& p : _plecePos) {
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  // The stricter limit wins on each side: the polygon starts at x 38.5, so a prop with r.w 30 may
  // start at 38.5, but one with r.w 100 only at 100.
  float from = std::max(lo, r.w), to = std::min(hi, cs.width - r.w);
  // A prop too wide for the remaining span has no landing here; std::clamp below also needs from
  // not to exceed to.
  if (from > to) return std::nullopt;
  float x = std::clamp(r.pos.x, from, to);
  return borderLanding(Point(x, r.pos.y), r.w);
}

bool S_desk_6::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Release r = releaseOf(node, this);
  float cw = getContentSize().width;
  if (isPlainProp(node) && r.w < 190 && onPolygon(r.pos)) {
    Tool.limitNodePos(r.pos, r.w, cw - r.w);
    placeAtFoot(this, node, r.pos);
  } else if (std::optional<Point> edge = isPlainProp(node) && r.w < 190 ? frontLanding(r) : std::nullopt) {
    // Let go over the counter's front or beside its top: onto the top's edge straight above or
    // below, so the counter takes what it can hold over the whole of its picture.
    placeAtFoot(this, node, *edge);
  } else if (node->_myType == "RoleNode") {
    node->placeFloor(Point(LifeTool.getFloorPoint(node).x, kRoleFloorY));
  } else {
    LifeTool.placeNodeSide(this, node);
  }
  return true;
}

}  // namespace town::supermarket
