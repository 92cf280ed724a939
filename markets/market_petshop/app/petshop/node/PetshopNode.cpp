#include "app/petshop/node/PetshopNode.h"

#include "engine/action.h"

namespace town::petshop {

void setLayerField(const std::string& name, Node* node) {
  if (BaseMainLayer* layer = LifeTool.layer()) layer->publish(name, node);
}

void tapSquash(Node* node, float base, std::function<void()> done) {
  if (!node) return;
  node->runAction(act::sequence({act::scaleBy(0.1, 1.1f, 0.9f), act::scaleTo(0.1, base, base),
                                 act::fn(std::move(done))}));
}

}  // namespace town::petshop
