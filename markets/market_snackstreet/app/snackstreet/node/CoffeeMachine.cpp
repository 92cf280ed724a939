/*
 * Pours coffee and fills cups. A tap or a cup set down starts the same pour, which _isOpen keeps
 * from overlapping itself. Cups are looked for among the machine's own children, so a dropped cup
 * must be attached before the pour begins. Props standing here are kept out of detection until
 * they are lifted.
 */
#include "app/snackstreet/node/CoffeeMachine.h"

#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {
std::vector<std::string> frames(const std::string& folder, int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back(folder + std::to_string(i) + ".png");
  return out;
}
}  // namespace

void S_coffee_machine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_coffee_machine";
  _imgName = "snackstreet/static/coffee_machine/1.png";
}

void S_coffee_machine::loadOther() {
  Size s = getContentSize();
  auto water = addPicture(this, "snackstreet/static/coffee_machine/1/1.png", {s.width / 2, s.height / 2 - 15}, 1);
  water->hide();
  _water = water;
  addPicture(this, "snackstreet/static/coffee_machine/2.png", {59.7f, 108.9f}, 9999);
}

void S_coffee_machine::initData() {
  // Props restored with the layout get the same flag as ones dropped in play.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && !l->_myType.empty()) l->_ignoreDetect = true;
}

void S_coffee_machine::onTouchBegan2(float, float, const Touches&) { actionCoffeeFlowOut(); }

void S_coffee_machine::cupFullWater() {
  for (auto& c : getChildren())
    if (auto* cup = dynamic_cast<GenericProp*>(c.get()); cup && !cup->isRemoved() && cup->_categoryName == "d_cup")
      cup->appearWater(kColorId);
}

void S_coffee_machine::actionCoffeeFlowOut() {
  if (_isOpen) return;
  _isOpen = true;
  soundEffect.playEffect("sfx26131001");
  cupFullWater();
  if (Sprite* w = _water.get()) {
    w->show();
    // Eight frames of 0.1 s last 0.8 s, which is also the delay used without a water sprite, so
    // the latch opens after the same time either way.
    w->runAction(act::sequence({act::frames(frames("snackstreet/static/coffee_machine/1/", 8), 0.1), act::hide(),
                                act::fn([this] { _isOpen = false; })}));
  } else {
    plan([this] { _isOpen = false; }, 0.8f);
  }
  // The splash starts at 0.2 s and runs 7 frames to 0.9 s, past the end of the pour, so it is a
  // sprite of its own that removes itself.
  plan(
      [this] {
        auto splash = addPicture(this, "snackstreet/static/coffee_machine/2/1.png", {60, 23}, 2);
        splash->setScale(0.8f);
        splash->runAction(
            act::sequence({act::frames(frames("snackstreet/static/coffee_machine/2/", 7), 0.1), act::remove()}));
      },
      0.2f);
}

bool S_coffee_machine::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, true);
  if (!(d.w < 80 && d.h < 80 && d.p.x > 0 && d.p.x < getContentSize().width && d.p.y > -10 && d.p.y < 80)) return false;
  Point p = d.p;
  bool cup = node->_categoryName == "d_cup";
  if (cup) {
    p = Point(60, 12);
    if (node->_tag == 2 || node->_tag == 6)
      if (auto* g = dynamic_cast<GenericProp*>(node)) g->dropCover(this);
  } else {
    // A prop 40 wide is kept between x 35 and the width less 20.
    Tool.limitNodePos(p, 15 + d.w / 2, getContentSize().width - d.w / 2, 13.f, 16.f);
  }
  placeBottom(node, this, p, 10);
  // Placing may take the prop out of play; the drop still counts as taken, but the prop must not
  // be touched further.
  if (isNodeGone(node)) return true;
  node->_ignoreDetect = true;
  if (cup) actionCoffeeFlowOut();
  return true;
}

void S_coffee_machine::nodeTouchBegan(LifeNode* node) {
  if (node) node->_ignoreDetect = false;
}

TOWN_PACKAGE_CLASS("snackstreet", S_coffee_machine::kModule, S_coffee_machine);

}  // namespace town::snackstreet
