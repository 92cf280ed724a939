/*
 * Sets up the nodes of the cart and decides which dropped items each of them takes. Every
 * constructor here picks a picture and flags, and initData then brings restored nodes into their
 * working state. The drop judges share one path: filter the item, measure the drop in the node's
 * own space, refuse it outside a zone, then limit the point and place the item. Returning true
 * means the drop is settled. After placing, the item is tested with isNodeGone before it is
 * touched again. The lamp and notebook take no drops and answer touches instead.
 */
#include "app/snackstreet/node/HotdogStall.h"

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {
constexpr const char* kDir = "snackstreet/static/hotdog/";
std::string pic(const std::string& name) { return std::string(kDir) + name; }
}  // namespace

// ---------------- Cart ----------------

void S_hotdog_stall::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hotdog_stall";
  _imgName = pic("stall.png");
  _ignoreTouch = true;
  _canPlaceRole = true;
}

void S_hotdog_stall::loadOther() {
  addPicture(this, pic("back.png"), {315.1f, 308.3f}, -999);
  addPicture(this, pic("shadow.png"), {431.9f, 38.7f}, -9999);
}

bool S_hotdog_stall::staticJudgeNode(LifeNode* node) {
  // A role already standing here makes the stall refuse a second one.
  if (!isRole(node) || isNodeGone(node) || isExistenceRole()) return false;
  Drop d = interactiveDropOf(node, this);
  // The zone shrinks with the item's width: one 100 wide must be let go with x between 200 and
  // 660.
  if (!(d.p.y > 100 && d.p.y < 280 && d.p.x > d.w / 2 + 150 && d.p.x < 710 - d.w / 2)) return false;
  bool baby = node->_categoryName == "baby";
  Point p = d.p;
  // Both y bounds are equal, so the height is fixed: 230 for a baby, 160 for others. A role 100
  // wide ends with x from 300 to 460, a baby from 330 to 460.
  Tool.limitNodePos(p, d.w / 2 + (baby ? 280 : 250), 510 - d.w / 2, baby ? 230.f : 160.f, baby ? 230.f : 160.f);
  placeBottom(node, this, p, 5, -997);
  // Keeps the role between the back panel at -999 and the children at 0 or above.
  if (!isNodeGone(node)) node->setLocalZOrder(-997);
  return true;
}

// ---------------- Seasoning shelf ----------------

void S_hotdog_board::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hotdog_board";
  _imgName = pic("board.png");
  _ignoreTouch = true;
}

Rect S_hotdog_board::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  // Only the size changes, so a box 50 high becomes 200 high from the same origin.
  r.size.height *= 4;
  return r;
}

bool S_hotdog_board::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node) || node->_categoryName != "d_seasioning") return false;
  Drop d = dropOf(node, this, false);
  Point p = d.p;
  Tool.limitNodePos(p, d.w / 2 + 5, getContentSize().width - d.w / 2 - 5, 15.f, 22.f);
  placeBottom(node, this, p);
  return true;
}

// ---------------- Desks ----------------

void S_hotdog_desk1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hotdog_desk1";
  _imgName = pic("desk1.png");
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_hotdog_desk2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hotdog_desk2";
  _imgName = pic("desk2.png");
  _ignoreTouch = true;
}

bool S_hotdog_desk2::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, false);
  // There is no right-hand limit here; the step below brings such a drop back inside. An item 60
  // wide let go at x 120 slides to 160.
  if (!(d.p.y > -20 && d.p.x > 115)) return false;
  Point p = d.p;
  Tool.limitNodePos(p, d.w / 2 + 130, getContentSize().width - d.w / 2 - 5, 20.f, 40.f);
  placeBottom(node, this, p);
  return true;
}

// ---------------- Frying pan ----------------

void S_hotdog_fryingpan::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hotdog_fryingpan";
  _imgName = pic("fryingpan/1.png");
  _ignoreTouch = true;
}

void S_hotdog_fryingpan::loadOther() {
  Size s = getContentSize();
  addPicture(this, pic("fryingpan/2.png"), {s.width / 2, s.height / 2}, 999);
  if (auto steam = Tool.createParticle("reqilz", this, std::nullopt, false)) {
    steam->setPosition(s.width / 2, s.height);
    steam->setLocalZOrder(10000);
    steam->setScale(1.5f);
  }
}

bool S_hotdog_fryingpan::staticJudgeNode(LifeNode* node) {
  if (!isFood(node) || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, false);
  // Food 80 or more high is refused. No x is tested, since the limits below pull the food over the
  // pan.
  if (!(d.h < 80 && d.p.y > 20)) return false;
  Point p = d.p;
  Tool.limitNodePos(p, d.w / 2 + 10, getContentSize().width - d.w / 2 - 10, 40.f, 70.f);
  placeBottom(node, this, p);
  putDownFood(node);
  return true;
}

void S_hotdog_fryingpan::putDownFood(LifeNode* node) {
  // Runs after placing, hence the check for a gone node. Food that does not offer "ripening" just
  // lies in the pan unchanged.
  if (auto* food = dynamic_cast<GenericProp*>(node); food && !isNodeGone(food) && food->offers("ripening"))
    food->ripening(true);
}

// ---------------- Tray and compartments ----------------

void S_hotdog_container::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hotdog_container";
  _imgName = pic("container/1.png");
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_hotdog_container::loadOther() {
  addPicture(this, pic("container/2.png"), {getContentSize().width / 2, 0}, 999, {0.5f, 0});
}

void S_hotdog_grid::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hotdog_grid";
  _imgName = pic("container/grid" + std::to_string(_tag) + ".png");
  _ignoreTouch = true;
}

// Food restored with the compartment gets the same turn and ignored detection that staticJudgeNode
// gives to newly dropped food.
void S_hotdog_grid::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->isRemoved() || l->_myType.empty()) continue;
    l->setRotation(-90);
    cascadeSetIgnoreDetect(l, true);
  }
}

bool S_hotdog_grid::staticJudgeNode(LifeNode* node) {
  if (!isFood(node) || isNodeGone(node)) return false;
  if (node->_tag != 65 && node->_tag != 129 && node->_tag != 130) return false;
  Drop d = dropOf(node, this, true);
  if (!(d.h < 60 && d.p.y > -40)) return false;
  Point p = d.p;
  // The food will lie on its side, so its height becomes its horizontal extent: at height 50, x
  // starts at 40, whatever the width.
  Tool.limitNodePos(p, d.h / 2 + 15, getContentSize().width - d.h / 2 - 5, 0.f, 10.f);
  placeBottom(node, this, p);
  if (isNodeGone(node)) return true;
  // nodeTouchBegan undoes this turn and the ignored detection when the food is picked up, so the
  // two methods must change together.
  node->setRotation(-90);
  cascadeSetIgnoreDetect(node, true);
  return true;
}

void S_hotdog_grid::nodeTouchBegan(LifeNode* node) {
  if (!node || isNodeGone(node)) return;
  node->setRotation(node->_angle);
  cascadeSetIgnoreDetect(node, false);
}

// ---------------- Lamp ----------------

void S_hotdog_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hotdog_lamp";
  _imgName = pic("lamp1.png");
  _ignoreDetect = true;
  // Any value other than 2 counts as 1, so lampEvent has just two states to toggle between.
  _openTag = params.get("openTag").asInt(1) == 2 ? 2 : 1;
}

void S_hotdog_lamp::initData() {
  // The constructor chose the picture for state 1, so only a restored state 2 needs a swap.
  if (_openTag == 2) display(pic("lamp2.png"));
}

void S_hotdog_lamp::onTouchBegan2(float, float, const Touches&) { lampEvent(); }

void S_hotdog_lamp::lampEvent() {
  _openTag = _openTag == 1 ? 2 : 1;
  if (_openTag == 1) {
    display(pic("lamp1.png"));
    soundEffect.playEffect("sfx26106006");
  } else {
    display(pic("lamp2.png"));
    soundEffect.playEffect("sfx26106005");
  }
}

void S_hotdog_lamp::onExitTransitionStart() {
  // Written under the key that the constructor reads. Without a params table the state is not
  // kept.
  if (_myInfo.isTable() && _myInfo.get("params").isTable()) _myInfo["params"]["openTag"] = _openTag;
}

// ---------------- Notebook ----------------

void S_hotdog_notebook::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_notebook";
  _imgName = pic("notebook.png");
  _ignoreDetect = true;
}

void S_hotdog_notebook::initData() { actionFn.swayAction(this, 0.5f, 1); }

void S_hotdog_notebook::onTouchBegan2(float, float, const Touches&) {
  if (!_isCanTouch) return;
  // Further touches are ignored until the swing's callback sets the flag again. The idle sway is
  // stopped first so that it does not run against the swing, and the callback starts it anew.
  _isCanTouch = false;
  soundEffect.playEffect("sfx26109061");
  stopAllActions();
  actionFn.swingAction2(this, {}, [this] {
    _isCanTouch = true;
    actionFn.swayAction(this, 0.5f, 1);
  });
}

TOWN_PACKAGE_CLASS("snackstreet", S_hotdog_stall::kModule, S_hotdog_stall);
TOWN_PACKAGE_CLASS("snackstreet", S_hotdog_board::kModule, S_hotdog_board);
TOWN_PACKAGE_CLASS("snackstreet", S_hotdog_desk1::kModule, S_hotdog_desk1);
TOWN_PACKAGE_CLASS("snackstreet", S_hotdog_desk2::kModule, S_hotdog_desk2);
TOWN_PACKAGE_CLASS("snackstreet", S_hotdog_fryingpan::kModule, S_hotdog_fryingpan);
TOWN_PACKAGE_CLASS("snackstreet", S_hotdog_container::kModule, S_hotdog_container);

}  // namespace town::snackstreet
