#include "app/zvhome/node/DropPoint.h"

#include <cmath>

#include "host/layers/base_main_layer.h"
#include "host/props/generic_prop.h"
#include "host/services/globals.h"

namespace town::zvhome {

Size sizeIn(const Rect& world, const Node* space) {
  if (!space) return world.size;
  Point a = space->convertToNodeSpace(world.origin);
  Point b = space->convertToNodeSpace(Point(world.getMaxX(), world.getMaxY()));
  return Size(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

DropBox dropBox(LifeNode* item, const Node* space) {
  DropBox d;
  if (!item) return d;
  Rect box = item->getInteractiveBox();
  Point bottom(box.getMidX(), box.getMinY());
  d.p = space ? space->convertToNodeSpace(bottom) : bottom;
  Size s = sizeIn(box, space);
  d.w = s.width;
  d.h = s.height;
  return d;
}

Size cascadeSizeIn(LifeNode* item, const Node* space) {
  if (!item) return Size();
  return sizeIn(item->getCascadeBoundingBoxWorld(), space);
}

Point bottomOffset(const LifeNode* item, const Node* holder, float size) {
  if (!item) return Point();
  float scale = relativeScale(const_cast<Node*>(holder), size);
  const Size& cs = item->getContentSize();
  const Point& a = item->getAnchorPoint();
  return Point((a.x - 0.5f) * cs.width * scale, a.y * cs.height * scale);
}

LifeNode* placeInsideAt(LifeNode* item, Node* holder, Point position, const InsidePlace& how) {
  if (isNodeGone(item) || !holder) return item;
  PlaceParams pp;
  pp.pos = position;
  pp.z = how.z;
  pp.high = how.high;
  LifeNode* placed = how.own ? item->placeNode(holder, pp) : item->LifeNode::placeNode(holder, pp);
  if (!isNodeGone(item) && item->getParent() == holder)
    item->setScale(relativeScale(holder, how.factor * item->_size));
  return placed;
}

LifeNode* placeInside(LifeNode* item, Node* holder, Point p, const InsidePlace& how) {
  if (isNodeGone(item) || !holder) return item;
  return placeInsideAt(item, holder, p + bottomOffset(item, holder, how.factor * item->_size), how);
}

float worldScale(const Node* node) {
  if (!node) return 1;
  Affine t = node->nodeToWorldTransform();
  return std::sqrt(t.a * t.a + t.b * t.b);
}

void scaleOnStrip(LifeNode* node, float factor) {
  if (isNodeGone(node)) return;
  float strip = LifeTool.strip() ? worldScale(LifeTool.strip()) : snode::stripScale();
  float parent = node->getParent() ? worldScale(node->getParent()) : 1;
  if (parent <= 0) parent = 1;
  float s = factor * node->_size * strip / parent;
  node->setScale(s);
}

void fallToFloorPoint(LifeNode* node, float disy) {
  if (isNodeGone(node)) return;
  scaleOnStrip(node, 1);
  Point p = LifeTool.getFloorPoint(node);
  p.y += disy;
  node->placeFloor(p);
}

void publishOnLayer(const std::string& name, Node* node) {
  if (auto* layer = LifeTool.layer()) layer->publish(name, node);
}

GenericProp* propOffering(Node* n, const std::string& op) {
  auto* p = dynamic_cast<GenericProp*>(n);
  return p && !isNodeGone(p) && p->offers(op) ? p : nullptr;
}

SpritePtr addPicture(Node* parent, const std::string& path, Point pos, int z, Point anchor) {
  return snode::addPicture(parent, path, pos, z, anchor);
}

std::string joinPath(const std::string& folder, const std::string& rest) {
  if (!folder.empty() && folder.back() == '/' && !rest.empty() && rest.front() == '/')
    return folder + rest.substr(1);
  return folder + rest;
}

float numberField(const LifeNode* n, const std::string& name, float def) {
  if (!n) return def;
  auto it = n->fields.find(name);
  if (it == n->fields.end()) return def;
  if (auto* f = std::any_cast<float>(&it->second)) return *f;
  if (auto* d = std::any_cast<double>(&it->second)) return float(*d);
  if (auto* i = std::any_cast<int>(&it->second)) return float(*i);
  return def;
}

bool isDeviceX4() { return globals.DEVICE_MODEL().value_or("") == "x4"; }

}  // namespace town::zvhome
