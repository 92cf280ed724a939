/*
 * Sorts what is dropped on the two display stands and the plant pot. On the stands the node's foot
 * is tested against the polygons of the tops, filled in by `loadOther`: a prop inside one is
 * placed right there through `putOn`. The first stand also draws props that miss a top onto the
 * nearest one, while the second sends them to the floor. The pot keeps nothing and only hops when
 * tapped.
 */
#include "app/petshop/node/Stands.h"

#include <algorithm>

#include "app/petshop/node/PetshopNode.h"
#include "app/petshop/node/ShopFixtures.h"
#include "host/diy/diyroom_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"

namespace town::petshop {

namespace {
// Numbers count from 1, and where polygons overlap the earlier one wins.
std::optional<int> firstPolygon(const std::vector<Polygon>& polys, Point p) {
  for (size_t i = 0; i < polys.size(); ++i)
    if (pointInPolygon(p, polys[i]) > 0) return int(i) + 1;
  return std::nullopt;
}
// The point of the polygons nearest `p`, a few units inside the edge it meets.
Point nearestInside(const std::vector<Polygon>& polys, Point p) {
  // Each polygon offers its closest point, and the smallest distance from `p` wins; a tie keeps
  // the earlier polygon. With no usable polygon `p` comes back unchanged.
  constexpr float kInside = 8;
  Point best = p;
  float bestD = -1;
  for (const Polygon& poly : polys) {
    if (poly.empty()) continue;
    Point at = clampIntoPolygon(poly, p);
    float d = at.distance(p);
    if (bestD >= 0 && d >= bestD) continue;
    Point mid;
    // The mean of the corners serves as the direction inward. From an edge point (100, 50) with
    // the mean at (100, 80), 8 of the 30 units are walked, giving (100, 58); the step never passes
    // the mean.
    for (const Point& q : poly) mid = mid + q;
    mid = mid * (1.0f / float(poly.size()));
    Point toMid = mid - at;
    float len = toMid.length();
    if (len > 0) {
      Point in = at + toMid * (std::min(kInside, len) / len);
      // In a polygon that bends inward the step could end outside, so it is kept only if it is
      // still inside.
      if (pointInPolygon(in, poly) > 0) at = in;
    }
    best = at;
    bestD = d;
  }
  return best;
}
void putOn(LifeNode* stand, LifeNode* node, Point p) {
  PlaceParams pp;
  pp.pos = p + anchorOffset(node);
  node->placeNode(stand, pp);
}
}  // namespace

// ---------------- First stand ----------------

void S_exhibition_stand1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_exhibition_stand1";
  _imgName = "petshop/static/exhibitionstand/1.png";
  _canPlaceRole = true;
}

void S_exhibition_stand1::loadOther() {
  snode::addPicture(this, "petshop/static/exhibitionstand/1_2.png", Point(180.0f, 89.6f), 1000);
  _polyTbl = {
      {{8.9f, 65.2f}, {47, 51.5f}, {102.5f, 54.9f}, {124.8f, 76.7f}, {104.6f, 102.1f}, {53.3f, 107.1f}, {10.6f, 91.7f}},
      {{186.0f, 87.6f}, {262.3f, 84}, {332.8f, 105.5f}, {342.8f, 144.2f}, {308, 165.2f}, {221.2f, 181.3f},
       {147.2f, 165.7f}, {120.5f, 120.6f}},
      {{363.0f, 44.1f}, {398.8f, 35.4f}, {436.6f, 45.0f}, {447.9f, 57.5f}, {437.4f, 74.6f}, {405.3f, 84.5f},
       {363.3f, 84.7f}, {341.5f, 61.4f}}};
}

std::optional<int> S_exhibition_stand1::getPutPoint(Point p) const { return firstPolygon(_polyTbl, p); }

bool S_exhibition_stand1::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point p = interactiveFoot(node, this);
  // Props that can hold characters do not count as plain and go to the floor in front, even from
  // right over a top.
  bool plainProp = node->_myType == "DynamicNode" && !node->_canPlaceRole;
  if (plainProp && getPutPoint(p)) {
    putOn(this, node, p);
    return true;
  }
  // The empty corners above the two low outer tops are refused. The polygon test has to come
  // first: (50, 100) lies in this corner zone but also inside the left top, and a plain prop is
  // kept there.
  if ((p.y >= 95 && p.x <= 89) || (p.x >= 377 && p.y >= 100)) return false;
  // A prop let go over the rest of the stand goes onto the nearest log top: the stand takes
  // what is let go anywhere over it, and shows it where a finger finds it again.
  if (plainProp) {
    putOn(this, node, nearestInside(_polyTbl, p));
    return true;
  }
  placeFloorFor(node, -kInFront, false);
  return true;
}

// Gives a spot in front of the stand for a node that would rest hidden behind it, and nothing
// otherwise. The node's middle height decides: resting at y = 200 and 80 high, it is tested at
// 240. The new spot keeps x and lies kInFront below the stand's lower edge.
std::optional<Point> S_exhibition_stand1::restClearOf(LifeNode* node, Point at, Size size) {
  Rect r = stripBox(this);
  if (!restsBehind(this, at.y) || !r.containsPoint(Point(at.x, at.y + size.height / 2))) return std::nullopt;
  return LifeTool.floorPointBelow(Point(at.x, r.getMinY() - kInFront), node);
}

TOWN_PACKAGE_CLASS("petshop", S_exhibition_stand1::kModule, S_exhibition_stand1);

// ---------------- Second stand ----------------

void S_exhibition_stand2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_exhibition_stand2";
  _imgName = "petshop/static/exhibitionstand/2.png";
  _canPlaceRole = true;
}

void S_exhibition_stand2::loadOther() {
  _polyTbl = {{{0.5f, 133.0f}, {11.8f, 88.5f}, {84.8f, 54.6f}, {160.5f, 47.4f}, {225.2f, 56.8f}, {284.5f, 85.9f},
               {301.1f, 133.5f}, {258.9f, 134.1f}, {205.6f, 89.0f}, {137.0f, 83.7f}, {81.0f, 92.6f}, {41.3f, 135.5f}},
              {{54.4f, 175.7f}, {112.0f, 143.1f}, {186.4f, 145.1f}, {239.0f, 166.9f}, {253.7f, 195.3f},
               {202.9f, 227.6f}, {123.0f, 231.1f}, {62.7f, 208.5f}}};
}

std::optional<int> S_exhibition_stand2::getPutPoint(Point p) const { return firstPolygon(_polyTbl, p); }

bool S_exhibition_stand2::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point p = interactiveFoot(node, this);
  // Unlike on the first stand, props that can hold characters are taken here as well.
  if (node->_myType == "DynamicNode" && getPutPoint(p)) {
    putOn(this, node, p);
    return true;
  }
  // A foot above two thirds of the stand's height goes behind it, a lower one in front: for a
  // height of 240 the line is at 160.
  placeFloorFor(node, 0, p.y > getContentSize().height / 1.5f);
  return true;
}

TOWN_PACKAGE_CLASS("petshop", S_exhibition_stand2::kModule, S_exhibition_stand2);

// ---------------- Plant pot ----------------

void S_plantPot::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_plantPot";
  _imgName = params.get("imgName").asString("petshop/static/plantpot/1.png");
  _ignoreDetect = true;
}

void S_plantPot::loadOther() {
  Size cs = getContentSize();
  // Clearing the texture must not cost the node its size, so that is saved and set again. Pot and
  // shadow become separate children, which lets `fixtureHop` move one and scale the other.
  setTexture(nullptr);
  setContentSize(cs);
  _show = Handle<Sprite>(
      snode::addPicture(this, "petshop/static/plantpot/1.png", Point(cs.width / 2, 0), 100, Point(0.5f, 0)));
  _shadow = Handle<Sprite>(snode::addPicture(this, "petshop/static/plantpot/2.png", Point(cs.width / 2 + 3, 14), 1));
}

void S_plantPot::onTouchBegan2(float, float, const Touches&) { fixtureHop(this, _show.get(), _shadow.get()); }

bool S_plantPot::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  placeFloorFor(node, 0, false);
  return true;
}

TOWN_PACKAGE_CLASS("petshop", S_plantPot::kModule, S_plantPot);

}  // namespace town::petshop
