/*
 * Measures a released node from a judging node's side, seats nodes by their bottom centre, and
 * wraps pictures, particles, published names and scroll touches for the furniture. Furniture
 * typically calls dropBox, corrects the returned point against its own shelf limits and hands it
 * to placeBottomAt. The layer helpers ask LifeTool for the current layer at each call and do
 * nothing when there is none.
 */
#include "app/bakery/node/BakeryNode.h"

#include "host/tools/tools.h"

namespace town::bakery {

DropBox dropBox(LifeNode* node, const Node* judge, bool withChildren) {
  Rect box = withChildren ? node->getCascadeBoundingBoxWorld() : node->getBoundingBoxWorld();
  DropBox b;
  b.w = box.size.width;
  b.h = box.size.height;
  b.p = judge->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  return b;
}

LifeNode* placeBottomAt(LifeNode* node, Node* holder, Point p, PlaceParams params) {
  if (!node || isNodeGone(node) || !holder) return node;
  // The offset is taken at the scale the node will show in the holder.
  float size = params.size.value_or(node->_size);
  // The scale is changed only to measure the offset; placeNode then receives the node at the scale
  // it had before.
  float was = node->getScale();
  node->setScale(relativeScale(holder, size));
  // A position the caller left in `params` is overwritten here, while its other settings, such as
  // `high` or `z`, pass through.
  params.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  node->setScale(was);
  return node->placeNode(holder, params);
}

SpritePtr addPicture(Node* parent, const std::string& path, Point pos, int z, Point anchor) {
  auto s = Sprite::create(path);
  s->setAnchorPoint(anchor);
  s->setPosition(pos);
  if (parent) parent->addChild(s, z);
  return s;
}

ParticleSystemPtr addParticle(Node* parent, const std::string& name, Point pos, int z,
                              std::optional<Color4B> color) {
  if (!parent || isNodeGone(parent)) return nullptr;
  ParticleSystemPtr ps;
  // A name of just ".plist" has six characters and so counts as a preset.
  if (name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0) {
    ps = P.newParticle(name);
    ps->setAutoRemoveOnFinish(true);
    parent->addChild(ps, z);
  } else {
    // Here the tool already receives the parent, so only the z order is left to set, and a null
    // result is passed on to the caller.
    ps = Tool.createParticle(name, parent);
    if (ps) ps->setLocalZOrder(z);
  }
  if (!ps) return nullptr;
  ps->setPosition(pos);
  if (color) {
    ps->setStartColor(Color4F(*color));
    ps->setEndColor(Color4F(*color));
  }
  return ps;
}

void publish(const std::string& name, Node* node) {
  if (auto* layer = LifeTool.layer()) layer->publish(name, node);
}

void passBegin(LifeNode* from, float x, float y, const Touches& t) {
  if (auto* l = LifeTool.layer()) l->touchSuperRootNodeBegin(x, y, t, from);
}
void passMove(LifeNode* from, float x, float y, const Touches& t) {
  if (auto* l = LifeTool.layer()) l->touchSuperRootNodeMove(x, y, t, from);
}
void passEnd(LifeNode* from, float x, float y, const Touches& t) {
  if (auto* l = LifeTool.layer()) l->touchSuperRootNodeEnd(x, y, t, from);
}

bool inBox(const Node* picture, Point world) {
  return picture && !isNodeGone(picture) && picture->getBoundingBoxWorld().containsPoint(world);
}

bool onOwnPicture(const Node* node, Point world) {
  if (!node) return false;
  // A prop it holds drawn in front of the picture under the point takes that touch.
  auto heldInFront = [&](const Node* picture) {
    // Only a strictly higher z order covers the picture: over a picture at 491, a prop at 500
    // takes the touch, while one at 491 or 5 leaves it to the picture.
    for (auto& c : node->getChildren()) {
      auto* l = asLife(c.get());
      if (l && !l->isRemoved() && !l->_myType.empty() && l->isVisible() &&
          l->getLocalZOrder() > picture->getLocalZOrder() && l->getCascadeBoundingBoxWorld().containsPoint(world))
        return true;
    }
    return false;
  };
  for (auto& c : node->getChildren())
    if (!asLife(c.get()) && c->isVisible() && dynamic_cast<const Sprite*>(c.get()) &&
        c->getBoundingBoxWorld().containsPoint(world) && !heldInFront(c.get()))
      return true;
  return false;
}

}  // namespace town::bakery
