/*
 * Publishes the waiter on the main layer when it is rendered, unless it is a clone, and passes
 * offered dishes to its plate's own drop rule.
 */
#include "host/props/robot_waiter.h"

#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"

namespace town {

void D_robot7::onRender() {
  GenericProp::onRender();
  if (_isClone) return;
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_robotWaiter", this);
}

bool D_robot7::carryTargetFood(LifeNode* dish) {
  LifeNode* plate = _plate.get();
  if (!dish || isNodeGone(dish) || !plate || isNodeGone(plate)) return false;
  return plate->staticJudgeNode(dish);
}

}  // namespace town
