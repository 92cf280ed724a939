#include "app/snackstreet/node/S_hamburger_bar.h"

#include <algorithm>

#include "host/life_tool.h"
#include "host/package.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

void S_hamburger_bar::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hamburger_bar";
  _ignoreTouch = true;
  _imgName.clear();
}

void S_hamburger_bar::onRender() {
  StaticNode::onRender();
  setContentSize(Size(100, 90));
}

void S_hamburger_bar::loadOther() {
  addPicture(this, "snackstreet/static/hamburger/rack/3.png", {55.5f, 0}, 0, {0.5f, 0});
}

void S_hamburger_bar::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && isProp(l)) cascadeSetIgnoreDetect(l, true);
}

Value S_hamburger_bar::getFoodInfo(int tag) {
  struct Food {
    const char* node;
    int tag;
    bool pile;
    int status;
    float y;
  };
  static const Food foods[8] = {{"D_foodRaw", 65, true, 0, 40}, {"D_food", 149, false, 0, 40},
                                {"D_foodFruit", 16, true, 0, 40}, {"D_foodFruit", 12, true, 0, 40},
                                {"D_food", 146, false, 0, 40},   {"D_food2", 131, false, 0, 55},
                                {"D_food", 150, false, 0, 40},   {"D_foodRaw", 4, false, 2, 40}};
  const Food& f = foods[std::clamp(tag, 1, 8) - 1];
  Value params = Value::object({{"tag", Value(f.tag)}, {"position", Value(Point(42, f.y))}});
  if (f.pile) params["isPile"] = true;
  if (f.status) params["status"] = f.status;
  return Value::object({{"node", Value(f.node)}, {"params", params}});
}

Value S_hamburger_bar::getFoodInfo() const { return getFoodInfo(_tag); }

bool S_hamburger_bar::hasFood() const {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && !l->isRemoved() && isFood(l)) return true;
  }
  return false;
}

bool S_hamburger_bar::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  // The ring carries a shelf up out of its touch band (y 210) and round behind the rack: a shelf
  // takes what is let go over it only while three seconds of its way in reach lie ahead, so a
  // finger finds what it laid there; above that it goes to a lower shelf or falls.
  if (getPositionY() > kTakesBelow) return false;
  Drop d = dropOf(node, this, true);
  if (!(d.w < 80 && d.h < 80 && d.p.y > 0)) return false;
  Point p = d.p;
  Tool.limitNodePos(p, d.w / 2, 100 - d.w / 2, 20.f, 25.f);
  placeBottom(node, this, p);
  if (!isNodeGone(node)) cascadeSetIgnoreDetect(node, true);
  return true;
}

void S_hamburger_bar::updateNodeData() {
  if (_myInfo.isTable() && _myInfo.get("params").isTable()) _myInfo["params"]["position"] = Value(getPosition());
  StaticNode::updateNodeData();
}

TOWN_PACKAGE_CLASS("snackstreet", S_hamburger_bar::kModule, S_hamburger_bar);

}  // namespace town::snackstreet
