/*
 * Supplies the measuring, flag and animation helpers that the holders share. The foot functions
 * turn a node's box into its bottom centre in a chosen space, the setters hide the host's inverted
 * flags, and the animations run a callback at the end, which callers use to free their touch
 * locks.
 */
#include "app/petshop/node/PetshopNode.h"

#include "engine/action.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/tools/tool.h"

namespace town::petshop {

void setLayerField(const std::string& name, Node* node) {
  if (BaseMainLayer* layer = LifeTool.layer()) layer->publish(name, node);
}

void tapSquash(Node* node, float base, std::function<void()> done) {
  // The first step multiplies the current scale, but the second returns to the absolute base, so
  // repeated taps do not add up.
  if (!node) return;
  node->runAction(act::sequence({act::scaleBy(0.1, 1.1f, 0.9f), act::scaleTo(0.1, base, base),
                                 act::fn([d = std::move(done)] {
                                   if (d) d();
                                 })}));
}

void petService(LifeNode* node, const char* op) {
  // No host prop offers these services yet; the call is kept where the place asks for it.
  (void)node, (void)op;
}

Point footOf(const LifeNode* node, const Node* space, bool cascade) {
  if (!node) return Point();
  Rect box = cascade ? node->getCascadeBoundingBoxWorld() : node->getBoundingBoxWorld();
  Point world(box.getMidX(), box.getMinY());
  return space ? space->convertToNodeSpace(world) : world;
}

Point interactiveFoot(LifeNode* node, const Node* space) {
  if (!node) return Point();
  Rect box = node->getInteractiveBox();
  Point world(box.getMidX(), box.getMinY());
  return space ? space->convertToNodeSpace(world) : world;
}

Point anchorOffset(const Node* node) { return Tool.getChangeAnchorOffset(node, Point(0.5f, 0)); }

void setStacking(LifeNode* node, bool on) { setNotStack(node, !on); }

void setDetect(LifeNode* node, bool on) {
  // A role has its own setter for the flag; for other nodes it is passed down to their children.
  if (auto* r = dynamic_cast<GenericRole*>(node)) {
    r->setIgnoreDetect(!on);
    return;
  }
  if (node) cascadeSetIgnoreDetect(node, !on);
}

void holderFeedback(Node* node, float base, float delay, std::function<void()> done) {
  if (!node) return;
  // Also discards the callback of a feedback still running, so a lock it was meant to free must be
  // freed by the new one.
  node->stopAllActions();
  node->runAction(act::sequence({act::delay(delay), act::scaleTo(0.1, 1.1f * base, 0.9f * base),
                                 act::scaleTo(0.1, base, base), act::fn([d = std::move(done)] {
                                   if (d) d();
                                 })}));
}

void leafBurst(Point world) {
  Strip* strip = LifeTool.strip();
  if (!strip) return;
  if (auto p = Tool.createParticle("shuconglz", strip)) {
    p->setLocalZOrder(9999);
    p->setPosition(strip->convertToNodeSpace(world));
  }
}

void pendulum(Node* node, const std::vector<float>& angles, float time, std::function<void()> done) {
  if (!node) return;
  std::vector<ActionPtr> steps;
  for (float a : angles)
    steps.push_back(act::ease(act::rotateTo(time, a), a == 0 ? "sineIn" : "sineOut"));
  steps.push_back(act::fn([d = std::move(done)] {
    if (d) d();
  }));
  node->runAction(act::sequence(steps));
}

}  // namespace town::petshop
