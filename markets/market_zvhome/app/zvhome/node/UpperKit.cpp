/*
 * Helpers for measuring a dropped node, placing it by its bottom centre and keeping integer marks
 * in its `fields`. placeBottom builds on bottomOffset and placeShown: the first finds the anchor
 * shift at the final scale, the second places the node without losing its own `_size`.
 */
#include "app/zvhome/node/UpperKit.h"

#include <cmath>

#include "app/zvhome/layer/MainLayer.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/services/globals.h"
#include "host/tools/tool.h"

namespace town::zvhome::kit {

MainLayer* homeLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

float stripScale() { return float(globals.MARKET_BG_SCALE2()); }

Drop dropOf(const Rect& world, const Node* space) {
  Drop d;
  Point bottom(world.getMidX(), world.getMinY());
  if (!space) {
    d.p = bottom;
    d.w = world.size.width;
    d.h = world.size.height;
    return d;
  }
  d.p = space->convertToNodeSpace(bottom);
  Point a = space->convertToNodeSpace(world.origin);
  Point b = space->convertToNodeSpace(Point(world.getMaxX(), world.getMaxY()));
  // Converting both corners gives the size in the space's units: 100 world units become 200 in a
  // space scaled by 0.5. The absolute value covers mirrored spaces.
  d.w = std::fabs(b.x - a.x);
  d.h = std::fabs(b.y - a.y);
  return d;
}

Point bottomOffset(LifeNode* item, Node* holder, std::optional<float> size) {
  if (!item) return Point();
  // The offset is measured at the scale the item will have inside the holder.
  float sx = item->getScaleX(), sy = item->getScaleY();
  float s = relativeScale(holder, size.value_or(item->_size));
  // Keeps the sign of each axis, so a flipped item is measured flipped; the real scale is put back
  // below.
  item->setScale(sx < 0 ? -s : s, sy < 0 ? -s : s);
  Point off = Tool.getChangeAnchorOffset(item, Point(0.5f, 0));
  item->setScale(sx, sy);
  return off;
}

LifeNode* placeShown(LifeNode* item, Node* holder, const PlaceParams& pp,
                     std::optional<float> shown) {
  if (!item || isNodeGone(item) || !holder) return item;
  float own = item->_size;
  PlaceParams p = pp;
  if (shown) p.size = *shown;
  LifeNode* r = item->placeNode(holder, p);
  // The shown size applies to this placement alone, so the item's own `_size` is restored unless
  // placing it removed it.
  if (!isNodeGone(item)) item->_size = own;
  return r;
}

LifeNode* placeBottom(LifeNode* item, Node* holder, Point target, PlaceParams pp,
                      std::optional<float> shown) {
  if (!item || isNodeGone(item)) return item;
  pp.pos = target + bottomOffset(item, holder, shown ? shown : pp.size);
  return placeShown(item, holder, pp, shown);
}

void showScaled(LifeNode* node, float factor) {
  if (!node || isNodeGone(node)) return;
  node->setScale(relativeScale(node->getParent(), node->_size * factor));
}

Point furnitureFloorPoint(LifeNode* furniture, LifeNode* node, float disy, bool behind) {
  Strip* strip = LifeTool.strip();
  if (!node || !furniture || !strip) return Point();
  // The node's own size on the strip, wherever it hangs now.
  float parentScale = 1;
  for (Node* p = node->getParent(); p; p = p->getParent()) parentScale *= p->getScaleX();
  float wanted = node->_size * strip->getScaleX();
  // With `_size` 0.5, a strip scale of 0.8 and parents multiplying to 0.4, the node gets scale 1.
  // This scale stays on the node after the call.
  if (parentScale != 0) node->setScale(wanted / parentScale);
  if (behind) return LifeTool.getFloorPoint(node);
  Rect nb = node->getBoundingBoxWorld();
  Rect fb = furniture->getBoundingBoxWorld();
  Point bottom = strip->convertToNodeSpace(Point(nb.getMidX(), nb.getMinY()));
  float floorY = strip->convertToNodeSpace(Point(fb.getMidX(), fb.getMinY())).y;
  // A node already at or below the furniture's foot uses the general floor point. A higher one
  // keeps its x and lands at the foot: with a foot at 40, `disy` 0 and a bottom at 120, it ends 5
  // to 10 lower, at 30 to 35.
  if (bottom.y <= floorY + disy) return LifeTool.getFloorPoint(node);
  Point target(bottom.x, floorY + disy);
  if (floorY >= 10) target.y -= float(rng().random(5, 10));
  return target;
}

void setNoDropTarget(Node* node, bool flag) {
  if (!node) return;
  // Nodes without a category are left unchanged, but their children are still visited.
  if (auto* l = asLife(node); l && !l->_categoryName.empty()) l->_ignoreDetect = flag;
  for (auto& c : node->getChildren()) setNoDropTarget(c.get(), flag);
}

SpritePtr addPic(Node* parent, const std::string& path, Point pos, int z, Point anchor) {
  auto s = Sprite::create(path);
  s->setAnchorPoint(anchor);
  s->setPosition(pos);
  if (parent) parent->addChild(s, z);
  return s;
}

int intField(const LifeNode* n, const std::string& name, int def) {
  if (!n) return def;
  auto it = n->fields.find(name);
  if (it == n->fields.end()) return def;
  // The cast does not convert: a float or bool stored under this name yields `def`, although
  // hasField reports it as present.
  if (const int* i = std::any_cast<int>(&it->second)) return *i;
  return def;
}

void setIntField(LifeNode* n, const std::string& name, int value) {
  if (n) n->fields[name] = value;
}

void clearField(LifeNode* n, const std::string& name) {
  if (n) n->fields.erase(name);
}

bool hasField(const LifeNode* n, const std::string& name) { return n && n->fields.count(name) > 0; }

}  // namespace town::zvhome::kit
