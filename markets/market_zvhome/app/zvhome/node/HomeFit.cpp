/*
 * Works out where furniture puts a dropped item and at what size. Drop points are taken in world
 * space and converted to the holder's space; slanted tops are judged by testing the item's two
 * bottom corners against a polygon and sliding it sideways when one is outside. Releases onto a
 * fixed line or the floor go back through the node's own placing methods, which may lead to
 * another holder, so a running list stops endless returns. The rest are helpers for depth,
 * pictures and layout params.
 */
#include "app/zvhome/node/HomeFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/services/globals.h"
#include "host/tools/tool.h"

namespace town::zvhome {

float bgScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  // The fallback to 1 matters because callers multiply by this value: zero would shrink a node to
  // nothing.
  return s > 0 ? s : 1;
}

Point bottomCentreIn(const Rect& worldBox, const Node* space) {
  Point world(worldBox.getMidX(), worldBox.getMinY());
  return space ? space->convertToNodeSpace(world) : world;
}

Point dropPointIn(LifeNode* item, const Node* space) {
  if (!item) return Point();
  return bottomCentreIn(item->getInteractiveBox(), space);
}

Point bottomAnchorOffset(const Node* item) {
  return Tool.getChangeAnchorOffset(item, Point(0.5f, 0));
}

bool lineCrossing(const Point& a1, const Point& a2, const Point& b1, const Point& b2, Point* out) {
  Point r = a2 - a1, s = b2 - b1;
  float d = r.cross(s);
  if (std::fabs(d) < 1e-9f) return false;
  // `t` is the place along a1-a2: 0 at a1, 1 at a2, and beyond that range on the extended line.
  // `d` is the divisor, so near-parallel lines must have left above.
  float t = (b1 - a1).cross(s) / d;
  if (out) *out = a1 + r * t;
  return true;
}

static bool cornerInside(const Polygon& poly, const Point& p) {
  return pointInPolygon(p, poly, 2) >= 0;
}

FitResult judgeInside(const Polygon& poly, float width, Point pos) {
  Point left(pos.x - width / 2, pos.y), right(pos.x + width / 2, pos.y);
  bool inL = cornerInside(poly, left), inR = cornerInside(poly, right);
  if (inL && inR) return {true, pos};
  if (inL) return {true, dirOffset(poly, -1, pos, left, right)};
  if (inR) return {true, dirOffset(poly, 1, pos, left, right)};
  return {false, pos};
}

// Casts a ray from each corner towards the other and takes the first edge that both rays cross,
// which is the edge between them. In a box from x 0 to 100, an item 20 wide at x 5 has corners at
// -5 and 15; both rays cross x 0, the outside corner is 5 away, and the centre moves to 10. With
// no such edge the centre comes back unchanged, and judgeInside() still accepts it.
Point dirOffset(const Polygon& poly, int dir, Point centre, Point left, Point right) {
  const Point& p = dir == 1 ? left : right;
  const Point& q = dir == 1 ? right : left;
  Point pFar = p + Point(5000.f * float(dir), 0);
  Point qFar = q - Point(5000.f * float(dir), 0);
  for (size_t i = 0; i < poly.size(); ++i) {
    const Point& a = poly[i];
    const Point& b = poly[(i + 1) % poly.size()];
    // A level edge cannot be crossed at a single point by these level rays.
    if (a.y == b.y) continue;
    if (!segmentsIntersect(p, pFar, a, b) || !segmentsIntersect(q, qFar, a, b)) continue;
    Point x;
    if (!lineCrossing(p, pFar, a, b, &x)) continue;
    centre.x += float(dir) * p.distance(x);
    return centre;
  }
  return centre;
}

static float worldScaleOf(const Node* n) {
  float s = 1;
  // The absolute value keeps a mirrored parent from turning the product negative.
  for (const Node* p = n; p; p = p->getParent()) s *= std::fabs(p->getScaleX());
  return s;
}

void scaleToFloorSize(LifeNode* node) {
  if (isNodeGone(node)) return;
  float parentScale = worldScaleOf(node->getParent());
  if (parentScale <= 0) return;
  // The parents' scale is divided out: `_size` 0.8 with a background scale of 1.25 under parents
  // at 0.5 gives 2.0, which shows as 1.0 on screen.
  float s = node->_size * bgScale() / parentScale;
  node->setScale(s);
}

void placeFixPos(LifeNode* holder, LifeNode* node, float disy, bool unscaled) {
  if (isNodeGone(node)) return;
  // Shared by all calls. The pointers are only compared and not followed, so an entry does no harm
  // if its node goes away during the release.
  static std::vector<const LifeNode*> running;
  if (std::find(running.begin(), running.end(), node) != running.end()) {
    node->placeFloor();
    return;
  }
  Strip* strip = LifeTool.strip();
  float stripY = strip ? strip->getPositionY() : 0;
  Point off = bottomAnchorOffset(node);
  // With the strip at y 0 and a background scale of 1.2, the default 230 gives a line at 276; the
  // offset then puts the node's bottom on it, not its anchor.
  Point world(node->worldx(), stripY + disy * (unscaled ? 1 : bgScale()) + off.y);
  if (holder && !isNodeGone(holder))
    node->_judgeNode = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(holder->self()));
  Node* parent = node->getParent();
  node->setPosition(parent ? parent->convertToNodeSpace(world) : world);
  // The entry is taken out by the destructor, so it goes on every way out of the placing call
  // below.
  struct Running {
    const LifeNode* n;
    explicit Running(const LifeNode* x) : n(x) { running.push_back(x); }
    ~Running() { running.erase(std::find(running.begin(), running.end(), n)); }
  } guard(node);
  node->placeStaticNode(world);
}

void placeFloorInFront(LifeNode* holder, LifeNode* node, float disy, bool behind, int extraDrop) {
  if (isNodeGone(node) || isNodeGone(holder)) return;
  // Scaling comes first because the boxes measured below depend on it.
  scaleToFloorSize(node);
  BaseMainLayer* layer = LifeTool.layer();
  Node* floor = layer ? layer->getFloorNode(node, holder) : LifeTool.strip();
  Rect hb = holder->getBoundingBoxWorld();
  Rect nb = node->getBoundingBoxWorld();
  if (floor && !behind) {
    float holderBottom = floor->convertToNodeSpace(Point(hb.getMidX(), hb.getMinY())).y;
    Point nodeBottom = floor->convertToNodeSpace(Point(nb.getMidX(), nb.getMinY()));
    // With the holder's bottom at 200 and `disy` 20, a node bottom at 260 is above 220 and is
    // brought down to 220, less the extra drop; one at 210 goes to its own floor point.
    if (nodeBottom.y > holderBottom + disy) {
      float y = holderBottom + disy;
      if (hb.getMinY() >= 10 * bgScale())
        y -= float(extraDrop < 0 ? rng().random(5, 10) : extraDrop);
      node->placeFloor(Point(nodeBottom.x, y));
      return;
    }
  }
  node->placeFloor(LifeTool.getFloorPoint(node));
}

int frontOfFixtures(const Node* holder) {
  int z = 0;
  if (!holder) return z;
  for (auto& c : holder->getChildren()) {
    auto* l = asLife(c.get());
    if (l && !l->isRemoved() && l->_myType == "StaticNode") z = std::max(z, l->getLocalZOrder() + 1);
  }
  return z;
}

void hideOwnPicture(Sprite* sprite) {
  if (!sprite) return;
  // The size is saved and put back so that the node's extent does not depend on what clearing the
  // texture does to it.
  Size keep = sprite->getContentSize();
  sprite->setTexture(nullptr);
  sprite->setContentSize(keep);
}

SpritePtr addPic(Node* parent, const std::string& path, Point pos, int z, Point anchor) {
  auto s = Sprite::create(path);
  s->setAnchorPoint(anchor);
  s->setPosition(pos);
  if (parent) parent->addChild(s, z);
  return s;
}

float paramNum(const Value& params, const std::string& key, float def) {
  Value v = params.get(key);
  // Text that looks like a number is not parsed; it gives `def`.
  return v.isNumber() ? float(v.asNumber()) : def;
}

bool paramBool(const Value& params, const std::string& key, bool def) {
  Value v = params.get(key);
  // Only a nil value gives `def`; a present false stays false.
  return v.isNil() ? def : v.truthy();
}

std::string paramText(const Value& params, const std::string& key, const std::string& def) {
  Value v = params.get(key);
  return v.isString() ? v.asString() : def;
}

}  // namespace town::zvhome
