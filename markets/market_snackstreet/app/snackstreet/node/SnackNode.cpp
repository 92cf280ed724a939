/*
 * Turns a released item's box into a drop point and size that the stalls can test, and puts an
 * accepted item down by the same bottom centre. It also holds the helpers for bounces, pictures
 * and finding a character.
 */
#include "app/snackstreet/node/SnackNode.h"

#include "engine/action.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {
Drop dropFromBox(const Rect& box, const Node* judge) {
  Drop d;
  Point bottom(box.getMidX(), box.getMinY());
  // Only the point is converted; width and height stay in world units. Without a judge the point
  // stays in world space too.
  d.p = judge ? judge->convertToNodeSpace(bottom) : bottom;
  d.w = box.size.width;
  d.h = box.size.height;
  return d;
}
}  // namespace

Drop dropOf(LifeNode* item, const Node* judge, bool fullBox) {
  if (!item) return {};
  return dropFromBox(fullBox ? item->getCascadeBoundingBoxWorld() : item->getBoundingBoxWorld(), judge);
}

Drop interactiveDropOf(LifeNode* item, const Node* judge) {
  if (!item) return {};
  return dropFromBox(item->getInteractiveBox(), judge);
}

void placeBottom(LifeNode* item, Node* holder, Point p, float high, std::optional<int> z) {
  if (!item || isNodeGone(item) || !holder) return;
  PlaceParams pp;
  // Callers give the bottom centre, while placeNode gets a position for the item's own anchor,
  // hence the offset.
  pp.pos = p + Tool.getChangeAnchorOffset(item, Point(0.5f, 0));
  pp.high = high;
  pp.z = z;
  item->placeNode(holder, pp);
}

bool hasRoleChild(const Node* n) {
  if (!n) return false;
  for (auto& c : n->getChildren()) {
    auto* l = asLife(c.get());
    // Removed children are skipped, so a place is free again even while the old node is still
    // listed. Characters deeper down do not count.
    if (l && !l->isRemoved() && isRole(l)) return true;
  }
  return false;
}

bool isSmallKind(const std::string& k) { return k == "child" || k == "zv" || k == "capsule" || k == "bread"; }

bool pulse(LifeNode* node, float k, std::function<void()> started, std::function<void()> done) {
  if (!node || isNodeGone(node)) return false;
  auto it = node->fields.find("isfirst");
  // A missing flag, or one that is not a bool, counts as no bounce running.
  if (it != node->fields.end() && std::any_cast<bool>(&it->second) && std::any_cast<bool>(it->second)) return false;
  node->fields["isfirst"] = true;
  float r = (node->getScaleX() + node->getScaleY()) / 2;
  if (started) started();
  // At scale 1 and strength 1 the steps are 1.15 x 0.9, 1.1 x 0.95, then 1 x 1. Both axes end at
  // the mean scale.
  node->runAction(act::sequence({act::scaleTo(0.1, r + 0.15f * k, r - 0.1f * k), act::scaleTo(0.1, r + 0.1f * k, r - 0.05f * k),
                                 act::scaleTo(0.1, r, r), act::fn([node, done] {
                                   // Cleared before `done` runs, so `done` may start the next
                                   // bounce.
                                   node->fields["isfirst"] = false;
                                   if (done) done();
                                 })}));
  return true;
}

SpritePtr addPicture(Node* parent, const std::string& path, Point pos, int z, Point anchor) {
  auto s = Sprite::create(path);
  s->setAnchorPoint(anchor);
  s->setPosition(pos);
  // Without a parent the picture is returned unattached.
  if (parent) s->to(parent, z);
  return s;
}

}  // namespace town::snackstreet
