/*
 * Keeps the raw-pizza plate and the topping bowls stocked by building a replacement the moment an
 * item is touched. Both handlers send an entry through refill, which loads, saves and registers
 * the new node, then pass the lifted one to a main layer list and have that list retire its
 * oldest. The plate always builds the same pizza at a fixed spot, while the bowl copies the
 * topping that was taken.
 */
#include "app/snackstreet/node/Refills.h"

#include "app/snackstreet/layer/MainLayer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"

namespace town::snackstreet {

namespace {
// Builds, saves and registers a dispenser's new item.
LifeNode* refill(Node* holder, const Value& entry) {
  LifeNode* n = LifeTool.loadUIAndChild(entry, holder);
  // A failed load saves nothing, and both callers cope with the null.
  if (!n) return nullptr;
  LifeTool.saveData(n, std::nullopt, nullptr, true);
  n->updateNodeData();
  return n;
}
}  // namespace

void S_pizza_plate::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pizza_plate";
  _imgName = "snackstreet/static/pizza/plate.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_pizza_plate::loadOther() { addPicture(this, "snackstreet/static/pizza/plateshadow.png", {71.9f, 16.2f}, -1); }

void S_pizza_plate::nodeTouchBegan(LifeNode* node) {
  if (!node || node->_typeName != "d_foodPizza") return;
  LifeNode* pizza =
      refill(this, Value::object({{"node", Value("D_foodPizza")}, {"params", Value::object({{"position", Value(kPizzaPos)}})}}));
  if (pizza) pulse(pizza);
  if (MainLayer* l = snackLayer()) {
    // Entered before retiring, so the pizza just lifted already counts towards the list.
    l->enterList("_pizzas", node);
    // A pizza packed in a box leaves with its box.
    l->retireOldest("_pizzas", [](LifeNode* p) -> LifeNode* {
      auto* box = asLife(p->getParent());
      return box && box->_categoryName == "d_pizza_box" ? box : nullptr;
    });
  }
}

void S_pizza_bowl::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pizza_bowl";
  _imgName = "common/bowl/7/1.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_pizza_bowl::loadOther() {
  addPicture(this, "common/bowl/7/2.png", {getContentSize().width / 2, 0}, 500, {0.5f, 0});
}

// Gives loaded toppings the same mark that nodeTouchBegan sets on each replacement.
void S_pizza_bowl::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved()) l->_ignoreDetect = true;
}

void S_pizza_bowl::nodeTouchBegan(LifeNode* node) {
  if (!isFood(node)) return;
  std::string cls = node->_typeName;
  // Class names differ from type names in the first letter: "d_food" becomes "D_food". The cast is
  // needed because toupper is undefined for negative char values.
  if (!cls.empty()) cls[0] = char(std::toupper(static_cast<unsigned char>(cls[0])));
  auto* food = dynamic_cast<GenericProp*>(node);
  // Position and depth are read as the touch begins, so the copy takes the lifted topping's place
  // in the heap; size is always reset to 1.
  Value params = Value::object({{"position", Value(node->getPosition())},
                                {"tag", Value(node->_tag)},
                                {"size", Value(1)},
                                {"z", Value(node->getLocalZOrder())},
                                {"isPile", Value(food && food->_isPile)}});
  LifeNode* copy = refill(this, Value::object({{"node", Value(cls)}, {"params", params}}));
  if (copy) copy->_ignoreDetect = true;
  pulse(this);
  if (MainLayer* l = snackLayer()) {
    l->enterList("_shrimpes", node);
    l->retireOldest("_shrimpes");
  }
}

TOWN_PACKAGE_CLASS("snackstreet", S_pizza_plate::kModule, S_pizza_plate);
TOWN_PACKAGE_CLASS("snackstreet", S_pizza_bowl::kModule, S_pizza_bowl);

}  // namespace town::snackstreet
