/*
 * Judges drops on the sushi counter, the mat and the desk, and makes new sushi at the mat. The
 * desk publishes itself on the main layer as it loads, and the counter finds it there through
 * sushiDesk to pass on what would fall. A tap and a dropped food both go through createSushiEvent,
 * which makes the sushi, offers it to the mat's parent and then tries to add the food as a
 * topping. What the desk has no room for goes to the floor.
 */
#include "app/snackstreet/node/SushiCorner.h"

#include "app/snackstreet/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {
constexpr const char* kDir = "snackstreet/static/japanese_cuisine/";
std::string pic(const std::string& n) { return std::string(kDir) + n; }

void toFloor(LifeNode* node) {
  if (!node || isNodeGone(node)) return;
  node->placeFloor(LifeTool.getFloorPoint(node));
}
}  // namespace

S_desk* sushiDesk() {
  MainLayer* l = snackLayer();
  S_desk* d = l ? l->publishedNode<S_desk>("_desk") : nullptr;
  // A published desk that is gone counts as none, so callers need only one null test.
  return d && !isNodeGone(d) ? d : nullptr;
}

// ---------------- Counter ----------------

void S_japanese_cuisine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_japanese_cuisine";
  // The counter has no picture of its own; its look comes from the pictures added in loadOther,
  // and its size has to be set by hand.
  _imgName.clear();
  _ignoreTouch = true;
  _canPlaceRole = true;
}

void S_japanese_cuisine::onRender() {
  StaticNode::onRender();
  // Set after the base call so that the fixed size is the one left standing.
  setContentSize(Size(1025.5f, 654));
}

void S_japanese_cuisine::loadOther() {
  setContentSize(Size(1025.5f, 654));
  const Point pos[4] = {{562.3f, 243.6f}, {394.0f, 131.0f}, {609.6f, 416}, {512.5f, 327}};
  const int z[4] = {-9999, -9990, 9999, 9998};
  for (int k = 1; k <= 4; ++k) addPicture(this, pic(std::to_string(k) + ".png"), pos[k - 1], z[k - 1]);
  const int j[3] = {1, 2, 1};
  for (int i = 1; i <= 3; ++i) {
    // Anchored at the top centre, so the curtain sways and stretches from its upper edge. The
    // three hang at x 255, 340 and 425.
    auto curtain = addPicture(this, pic("5_" + std::to_string(j[i - 1]) + ".png"), {255 + 85.f * float(i - 1), 390}, 9999,
                              {0.5f, 1});
    // Each curtain draws its own step time of 1.0 to 1.2 seconds, so they need not swing in step.
    double t = double(RD.number(10, 12)) / 10;
    curtain->runAction(act::repeatForever(act::sequence(
        {act::spawn({act::skewTo(t, 2.5f, 0), act::scaleTo(t, 1, 0.95f)}),
         act::spawn({act::skewTo(t, -2.5f, 0), act::scaleTo(t, 1, 1)}),
         act::spawn({act::skewTo(t, 1.25f, 0), act::scaleTo(t, 1, 0.95f)}),
         act::spawn({act::skewTo(t, -1.25f, 0), act::scaleTo(t, 1, 1)})})));
  }
}

bool S_japanese_cuisine::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, false);
  Point p = d.p;
  if (isProp(node) && d.w < 150 && d.h < 150 && p.x > 380 && p.x <= 510 &&
      ((p.y > 150 && p.y < 350) || p.y > 400)) {
    // A prop 40 wide ends up at x 450 to 490 and y 175 to 190, whichever of the two height bands
    // it was dropped in.
    Tool.limitNodePos(p, d.w / 2 + 430, 510 - d.w / 2, 175.f, 190.f);
    // p is already clamped here, so z runs from -1750 at y 175 to -1900 at y 190: props farther
    // back sort behind nearer ones, and all stay above the back pictures.
    placeBottom(node, this, p, 5, int(-10 * p.y));
    return true;
  }
  if (isRole(node) && !isExistenceRole() && p.y > 20 && p.x > 450 && p.x < 650) {
    // Small kinds stand at y 95 and others at 65. A baby is not a small kind, so it takes both
    // steps: 95 - 30 + 35 = 100.
    Point cook(600, 95);
    if (!isFitter(node->_categoryName)) cook.y -= 30;
    if (node->_categoryName == "baby") cook.y += 35;
    placeBottom(node, this, cook, 5, -1);
    return true;
  }
  return false;
}

bool S_japanese_cuisine::placeFloorNode(LifeNode* node) {
  // The desk puts down on the floor whatever misses its areas, so the node is dealt with on either
  // path.
  if (S_desk* desk = sushiDesk()) return desk->staticJudgeNode(node);
  toFloor(node);
  return true;
}

void S_japanese_cuisine::placeFloorFor(LifeNode* node, float, bool) { placeFloorNode(node); }

// ---------------- Mat ----------------

void S_sushi_roll::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_sushi_roll";
  _imgName = "snackstreet/static/sushi_roll.png";
}

bool S_sushi_roll::staticJudgeNode(LifeNode* node) {
  if (!isFood(node) || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, false);
  if (!(d.p.x > 0 && d.p.x < getContentSize().width && d.p.y > 0)) return false;
  // The answer tells whether the food became a topping. It can be false although a new sushi was
  // made.
  return createSushiEvent(node);
}

void S_sushi_roll::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  // Held for the 0.3 seconds of the squash, so quick taps do not each make a sushi.
  _isTouch = true;
  createSushiEvent(nullptr);
  float m = _size;
  runAction(act::sequence({act::scaleTo(0.1, 1.03f * m, 0.97f * m), act::scaleTo(0.1, 0.97f * m, 1.03f * m),
                           act::scaleTo(0.1, m, m), act::fn([this] { _isTouch = false; })}));
}

LifeNode* S_sushi_roll::createSushi(Point pos) {
  // The sushi becomes a sibling of the mat, so `pos` is in the space of the mat's parent.
  Node* parent = getParent();
  if (!parent) return nullptr;
  Value entry = Value::object(
      {{"node", Value("D_food")}, {"params", Value::object({{"tag", Value(128)}, {"position", Value(pos)}})}});
  LifeNode* sushi = LifeTool.loadUIAndChild(entry, parent);
  if (!sushi) return nullptr;
  if (MainLayer* l = snackLayer()) {
    l->enterList("_sushis", sushi);
    l->retireOldest("_sushis");
  }
  return sushi;
}

bool S_sushi_roll::addPileFood(LifeNode* sushi, LifeNode* food) {
  // Only a GenericProp can serve as a topping; for other foods the cast gives null and the answer
  // is false.
  auto* f = dynamic_cast<GenericProp*>(food);
  return f && f->d_food(sushi);
}

bool S_sushi_roll::createSushiEvent(LifeNode* food) {
  Point q = getPosition();
  // Starts to the left of the mat and a little above its position: from a mat at (500, 100) that
  // is x 360 to 400, y 115 to 150.
  LifeNode* sushi = createSushi(q + Point(-float(RD.number(100, 140)), float(RD.number(15, 50))));
  if (!sushi) return false;
  // Lets the parent settle the sushi as if it had been dropped there. This comes before the
  // topping, which needs the sushi's final box.
  if (auto* parent = asLife(getParent())) parent->staticJudgeNode(sushi);
  bool answer = false;
  // Both are checked again, since making and settling the sushi may have removed either one.
  if (food && !isNodeGone(food) && !isNodeGone(sushi)) {
    Rect sb = sushi->getBoundingBoxWorld();
    Point top(sb.getMidX(), sb.getMidY() + sb.size.height / 2);
    // The food is moved to the sushi's top centre before it is offered, through world space
    // because the two may have different parents.
    if (Node* fp = food->getParent()) food->setPosition(fp->convertToNodeSpace(top));
    answer = addPileFood(sushi, food);
  }
  q.y += getContentSize().height / 2;
  // The particles show for a plain sushi and for a refused topping as well; only a failed
  // createSushi skips them.
  if (MainLayer* l = snackLayer()) l->loadChangeParticleBeauty(getParent(), 0.8f, q);
  return answer;
}

// ---------------- Desk ----------------

void S_desk::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk";
  _imgName = pic("desk.png");
  _ignoreTouch = true;
}

void S_desk::loadOther() {
  addPicture(this, pic("sushi_dish.png"), {530, 88.3f});
  // From here on sushiDesk can find this desk; before that the counter sends its nodes to the
  // floor.
  if (MainLayer* l = snackLayer()) l->publish("_desk", this);
}

bool S_desk::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, false);
  float W = getContentSize().width;
  Point p = d.p;
  if (isProp(node) && d.w < 130 && d.h < 150) {
    bool taken = false;
    if (p.x > 150 && p.x <= 330 && p.y > 30) {
      // A prop 60 wide lands at x 213 to 255, so it rests within the left area even when dropped
      // near its edge.
      Tool.limitNodePos(p, d.w / 2 + 183, 285 - d.w / 2, 60.f, 79.f);
      taken = true;
    } else if (p.x > 450 && p.x < W && p.y > 60) {
      // The right limit follows the desk's width W, keeping the prop's right side 70 short of the
      // edge.
      Tool.limitNodePos(p, d.w / 2 + 455, W - d.w / 2 - 70, 85.f, 95.f);
      taken = true;
    }
    if (taken) {
      placeBottom(node, this, p);
      return true;
    }
  }
  // Reached by characters, by props too large, and by drops outside both areas, such as one at x
  // 400.
  toFloor(node);
  return true;
}

TOWN_PACKAGE_CLASS("snackstreet", S_japanese_cuisine::kModule, S_japanese_cuisine);
TOWN_PACKAGE_CLASS("snackstreet", S_sushi_roll::kModule, S_sushi_roll);
TOWN_PACKAGE_CLASS("snackstreet", S_desk::kModule, S_desk);

}  // namespace town::snackstreet
