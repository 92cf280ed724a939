/*
 * Judges what is dropped on the crepe stall, its griddle and its box rack, and makes the new
 * crepes and boxes that result. The stall itself places props on two counters and one role at the
 * cook's spot. On the griddle, _hasDought decides whether batter is accepted: batter is used up
 * and replaced by a crepe, other foods lie on top, and lifting the crepe takes the small ones
 * along and clears the flag. The rack answers a dropped crepe by creating a box and passing the
 * crepe to it.
 */
#include "app/snackstreet/node/CrepesStall.h"

#include <algorithm>

#include "app/snackstreet/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/globals.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {
constexpr const char* kDir = "snackstreet/static/crepes/";
std::string pic(const std::string& n) { return std::string(kDir) + n; }
}  // namespace

// ---------------- Stall ----------------

void S_crepes_stall::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_crepes_stall";
  _imgName = pic("1.png");
  _ignoreTouch = true;
  _canPlaceRole = true;
}

void S_crepes_stall::loadOther() { addPicture(this, pic("2.png"), {248.9f, 462.1f}); }

void S_crepes_stall::initData() {
  // The street's ambient sound, heard near the stall; it loops while the place lives and stops
  // with it.
  _ambient = soundEffect.playEffect("sfx26122068", true);
  double span = 3 * V.w;
  Tool.setEffect(_ambient, Point(getPositionX() + float(span) - 400, 0), span, span);
  if (Strip* s = LifeTool.strip()) {
    float scale = float(globals.MARKET_BG_SCALE2());
    // Turns the middle of the screen into strip coordinates: with the strip at -1000, V.w_2 at 500
    // and a scale of 2 the centre is 750. A scale of zero or less counts as 1, which avoids
    // dividing by zero.
    sound.setSoundAreaCenter(Point((-s->getPositionX() + V.w_2) / (scale > 0 ? scale : 1), 0));
  }
}

bool S_crepes_stall::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, false);
  float W = getContentSize().width;
  Point p = d.p;
  // Props 200 or wider are refused on both counters.
  if (isProp(node) && d.w < 200 && p.x > 0 && p.x < W) {
    // Two counters, split at height 110. A prop 40 wide let go at (10, 100) belongs to the lower
    // one and is moved to (20, 85), so that its edge stays on the counter.
    if (p.y > 60 && p.y <= 110 && p.x < 170)
      Tool.limitNodePos(p, d.w / 2, 160 - d.w / 2, 77.f, 85.f);
    else if (p.y > 110 && p.x < 260)
      Tool.limitNodePos(p, d.w / 2, 250 - d.w / 2, 127.f, 135.f);
    else
      return false;
    placeBottom(node, this, p);
    return true;
  }
  // One role at a time; a second is refused while the first is still a child of the stall.
  if (isRole(node) && !isExistenceRole() && p.y > 20 && p.x > 300 && p.x < 400) {
    Point cook(350, 165);
    // Kinds outside isFitter stand at y 115 instead of 165, and a baby is raised by 80 on top of
    // whichever applies.
    if (!isFitter(node->_categoryName)) cook.y -= 50;
    if (node->_categoryName == "baby") cook.y += 80;
    placeBottom(node, this, cook, 5, -99);
    return true;
  }
  return false;
}

// ---------------- Griddle ----------------

void S_crepes_pan::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_crepes_pan";
  _imgName = pic("pan/1.png");
  _ignoreTouch = true;
  Value v = params.get("hasDought");
  // A missing value counts as true, so only a stored false leaves the griddle ready for batter.
  _hasDought = v.isNil() ? true : v.truthy();
}

void S_crepes_pan::loadOther() {
  Size s = getContentSize();
  if (auto heat = Tool.createParticle("reqilz", this, std::nullopt, false)) {
    heat->setPosition(s.width / 2, s.height);
    heat->setLocalZOrder(10000);
    heat->setScale(1.5f);
  }
}

bool S_crepes_pan::staticJudgeNode(LifeNode* node) {
  if (!isFood(node) || isNodeGone(node) || node->_typeName == "d_foodCrepes") return false;
  Drop d = dropOf(node, this, false);
  // There is no upper limit on y, so food let go well above the plate still counts.
  if (!(d.p.x > 0 && d.p.x < getContentSize().width && d.p.y > 0)) return false;
  auto* food = dynamic_cast<GenericProp*>(node);
  // Batter ends here either way: it becomes a crepe or is refused, and never lies on the griddle
  // as a topping.
  if (node->_tag == kBatterTag) {
    if (food && food->isRipening()) return false;
    return addDought(node);
  }
  if (food && food->canPileFood()) return addFood(node, d.p, d);
  return false;
}

Rect S_crepes_pan::getInteractiveBox() {
  Rect box = StaticNode::getInteractiveBox();
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    // Children without a type, such as the heat particles, don't widen the box.
    if (!l || l->isRemoved() || l->_myType.empty() || !l->isVisible()) continue;
    Rect r = l->getBoundingBoxWorld();
    // A crepe just shown still has scale 0; its empty rectangle must not stretch the union.
    if (r.size.width > 0 && r.size.height > 0) box = box.unionWith(r);
  }
  return box;
}

bool S_crepes_pan::addDought(LifeNode* node) {
  if (_hasDought || !node || isNodeGone(node)) return false;
  soundEffect.playEffect("sfx26131015");
  // Must come before showDought, which returns at once while the flag is false.
  hasDought(true);
  node->removeFromPlay();
  showDought();
  return true;
}

void S_crepes_pan::showDought(float time) {
  if (!_hasDought) return;
  LifeNode* crepe = createDought();
  if (!crepe) return;
  crepe->show();
  // createDought leaves the crepe hidden with opacity and scale 0, so it grows from nothing to its
  // own size.
  crepe->runAction(act::ease(act::spawn({act::fadeIn(time), act::scaleTo(time, crepe->_size, crepe->_size)}), "sineout"));
}

LifeNode* S_crepes_pan::createDought() {
  Value entry = Value::object(
      {{"node", Value("D_foodCrepes")}, {"params", Value::object({{"z", Value(1)}, {"position", Value(Point(77, 60))}})}});
  LifeNode* crepe = LifeTool.loadUIAndChild(entry, this);
  if (!crepe) return nullptr;
  _dought = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(crepe->self()));
  // Saved before opacity and scale are set to 0 for the entrance.
  LifeTool.saveData(crepe);
  crepe->updateNodeData();
  crepe->setOpacity(0);
  crepe->setScale(0);
  crepe->hide();
  if (auto* c = dynamic_cast<GenericProp*>(crepe)) c->inCrepesPan();
  return crepe;
}

void S_crepes_pan::hasDought(bool flag) {
  _hasDought = flag;
  LifeTool.saveNodeInfo(this, "hasDought", Value(flag));
}

bool S_crepes_pan::addFood(LifeNode* node, Point pos, const Drop& box) {
  // Keeps the whole width on the griddle: a topping 30 wide stays at least 15 from either side,
  // with y between 35 and 65.
  Tool.limitNodePos(pos, box.w / 2, getContentSize().width - box.w / 2, 35.f, 65.f);
  if (auto* food = dynamic_cast<GenericProp*>(node)) food->displayPileFood(node);
  // Over the crepe (depth 1), so a topping shows lying on it.
  placeBottom(node, this, pos, 5, kToppingZ);
  return true;
}

Point S_crepes_pan::toppingPlace(float w) {
  // Keeps the topping between x 10 and 60. Width 20 gives 20 to 50; width 51 gives 36 to 34, which
  // is empty, so x becomes 35.
  int lo = int(std::ceil(10 + w / 2)), hi = int(std::floor(60 - w / 2));
  // An empty range (toppings 50 to 55 wide) takes its middle.
  float x = lo <= hi ? float(RD.number(lo, hi)) : (10 + w / 2 + 60 - w / 2) / 2;
  return {x, float(RD.number(55, 65))};
}

void S_crepes_pan::nodeTouchBegan(LifeNode* node) {
  auto* crepe = dynamic_cast<GenericProp*>(node);
  if (!crepe || !crepe->isCrepe()) return;
  std::vector<LifeNode*> toppings;
  // Collected first and moved afterwards, because placeNode changes the child list this loop
  // walks.
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l == crepe || l->isRemoved() || l->_myType.empty()) continue;
    // Toppings 55 or wider stay behind on the griddle.
    if (l->getContentSize().width < 55) toppings.push_back(l);
  }
  for (LifeNode* t : toppings) {
    if (isNodeGone(t)) continue;
    // Drops the record made on the griddle before the topping is placed on the crepe.
    LifeTool.removeData(t);
    PlaceParams pp;
    pp.pos = toppingPlace(t->getContentSize().width);
    pp.high = 0;
    t->placeNode(crepe, pp);
  }
  crepe->leaveCrepesPan();
  // Frees the griddle for the next batter and saves that.
  hasDought(false);
}

// ---------------- Box rack ----------------

void S_box_rack::ctor(const Value& params) {
  TapDispenser::ctor(params);
  _categoryName = "s_box_rack";
  _imgName = pic("box_rack/1.png");
  _ignoreDetect = false;
  _onMainLayer = true;
}

void S_box_rack::onRender() {
  TapDispenser::onRender();
  Size s = getContentSize();
  // Extends the rack's area 50 above its picture; this height also enters the anchor point used in
  // staticJudgeNode.
  setContentSize(Size(s.width, s.height + 50));
}

void S_box_rack::loadOther() {
  addPicture(this, pic("box_rack/2.png"), {38, 63}, 9999);
  // Each pass steps 20 down. The backs sit at y 147, 127, 107 with depths 2, 1, 0 and the fronts
  // at 107, 87, 67 with depths 4, 5, 6, so a lower front covers the one above it.
  for (int i = 1; i <= 3; ++i) {
    float up = 20.f * float(i - 1);
    addPicture(this, pic("box_rack/3_1.png"), {39, 147 - up}, 3 - i);
    addPicture(this, pic("box_rack/3_2.png"), {39.5f, 107 - up}, 3 + i);
  }
}

LifeNode* S_box_rack::createCrepesBox(Point pos) {
  Node* layer = LifeTool.layer();
  if (!layer) return nullptr;
  Value entry = Value::object({{"node", Value("D_crepes_box")}, {"params", Value::object({{"position", Value(pos)}})}});
  LifeNode* box = LifeTool.loadUIAndChild(entry, layer);
  if (box) box->setLocalZOrder(0);
  return box;
}

bool S_box_rack::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node) || node->_typeName != "d_foodCrepes") return false;
  Drop d = dropOf(node, this, false);
  // Reaches 30 below the rack and has no limit above.
  if (!(d.p.x > 0 && d.p.x < getContentSize().width && d.p.y > -30)) return false;
  soundEffect.playEffect("sfx26104042");
  Point anchor = convertToWorldSpace(Point(getAnchorPoint().x * getContentSize().width, getAnchorPoint().y * getContentSize().height));
  auto* box = dynamic_cast<GenericProp*>(createCrepesBox(anchor + Point(float(RD.number(-30, 30)), 0)));
  if (!box) return false;
  Node* parent = node->getParent();
  Point above = box->getPosition() + Point(0, box->getContentSize().height);
  // Moves the crepe to the box's top edge before the box judges it. The point goes through world
  // space because the two may have different parents.
  if (parent) node->setPosition(parent->convertToNodeSpace(box->getParent()->convertToWorldSpace(above)));
  box->DynamicJudgeNode(node);
  // The box is set down only after it has been offered the crepe.
  box->placeStaticNode();
  return true;
}

TOWN_PACKAGE_CLASS("snackstreet", S_crepes_stall::kModule, S_crepes_stall);
TOWN_PACKAGE_CLASS("snackstreet", S_crepes_pan::kModule, S_crepes_pan);
TOWN_PACKAGE_CLASS("snackstreet", S_box_rack::kModule, S_box_rack);

}  // namespace town::snackstreet
