/*
 * Gives a node an endless vertical scale cycle whose pace is drawn at random, so neighbouring
 * plants need not move in step.
 */
#include "host/tools/node_breath.h"

#include "engine/action.h"
#include "engine/random.h"

namespace town {

float breathTime() { return float(rng().random(8, 12)) / 10.f; }

void nodeBreath(Node* node, float ratio) {
  if (!node || isNodeGone(node)) return;
  float t = breathTime();
  // The scales are absolute, so the node is expected to rest at scale 1. With ratio 1 the height
  // runs 0.97, 1.03, 1 over 4t, which is 3.2 to 4.8 s.
  node->runAction(act::repeatForever(
      act::sequence({act::scaleTo(t, 1, 0.97f / ratio), act::scaleTo(2 * t, 1, 1.03f * ratio), act::scaleTo(t, 1, 1)})));
}

}  // namespace town
