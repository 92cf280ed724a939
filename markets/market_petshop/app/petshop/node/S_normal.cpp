/*
 * Provides an invisible touch area that passes taps and drops to the handlers its creator sets,
 * and ignores them when none is set.
 */
#include "app/petshop/node/S_normal.h"

#include "app/petshop/node/PetshopNode.h"
#include "host/package.h"

namespace town::petshop {

std::shared_ptr<S_normal> S_normal::create(Node* parent, Point position, Point anchor, Size size,
                                           int z) {
  Value params = Value::object({{"position", Value(position)}, {"anchor", Value(anchor)}});
  auto mask = makeHelper<S_normal>("S_normal", kModule, params, parent, z);
  // With no picture to take a size from, the mask gets its area here, after makeHelper has built
  // it.
  mask->setContentSize(size);
  return mask;
}

void S_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_normal";
  _name = params.get("name");
  _ignoreDetect = true;
}

void S_normal::onTouchBegan2(float x, float y, const Touches& t) {
  if (onTap) onTap(x, y, t);
}

bool S_normal::staticJudgeNode(LifeNode* node) {
  if (onDrop) return onDrop(node);
  // Without a handler the drop is reported as not handled.
  return false;
}

TOWN_PACKAGE_CLASS("petshop", S_normal::kModule, S_normal);

}  // namespace town::petshop
