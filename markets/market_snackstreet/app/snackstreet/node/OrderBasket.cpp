/*
 * Runs a basket roped to a window: it shows a wished food and gives a headgear when that food is
 * dropped in. A matching drop goes from staticJudgeNode to intoEvent, then pullBack draws the
 * basket up, the window closes, the wish changes and throwBasket lets it down again. _rewarding is
 * set from the first of these steps to the last and blocks drops and clicks. Wishes are numbers
 * from 1 to 4, drawn from _needsFoodTab and saved in the node's params. A running update redraws
 * the ropes and withdraws wishes whose foods are gone.
 */
#include "app/snackstreet/node/OrderBasket.h"

#include <algorithm>

#include "app/snackstreet/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {
constexpr const char* kWin = "snackstreet/static/window/";
constexpr const char* kBasket = "snackstreet/static/basket/";
constexpr int kSwayTag = 7701, kBobTag = 7702;

// Makes a hidden marker whose position serves as a rope end, so the point moves with its parent.
SpritePtr helpDot(Node* parent, Point at) {
  auto d = addPicture(parent, "common/beta.png", at);
  d->setScale(0.1f);
  d->hide();
  return d;
}

// A node that is not a GenericProp counts as family 1, so its tag is compared like that of an
// ordinary food.
int familyOf(const LifeNode* n) {
  auto* g = dynamic_cast<const GenericProp*>(n);
  return g ? g->_typeId : 1;
}

// Every food of the place below `root`.
void eachFood(Node* root, const std::function<void(LifeNode*)>& fn) {
  if (!root) return;
  for (auto& c : root->getChildren()) {
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && isFood(l)) fn(l);
    eachFood(c.get(), fn);
  }
}
}  // namespace

// ---------------- Window ----------------

void S_window::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_window";
  _imgName.clear();
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_window::onRender() {
  StaticNode::onRender();
  // Set again after the base render, so the window keeps this size although it has no picture.
  setContentSize(Size(400, 300));
}

void S_window::loadOther() {
  setContentSize(Size(400, 300));
  _windowTab[0] = addPicture(this, std::string(kWin) + "1.png", {-25.6f, 47.3f}, 0, {0, 0});
  _windowTab[1] = addPicture(this, std::string(kWin) + "2.png", {351.2f, 47.6f}, 0, {1, 0});
  _front = addPicture(this, std::string(kWin) + "front.png", {188.8f, 1.7f}, 0);
  _helpDot[0] = helpDot(this, {110, 47});
  _helpDot[1] = helpDot(this, {242, 47});
  windowController(1);
}

// Status 1 opens at once and ignores the time; any other value closes with movement. The callback
// runs before the call returns when opening, but only after the movement when closing.
void S_window::windowController(int status, float time, std::function<void()> callback) {
  if (status == 1)
    openWindow(std::move(callback));
  else
    closeWindow(time, std::move(callback));
}

void S_window::openWindow(std::function<void()> callback) {
  // The same points as in loadOther; the two places must agree, or the tabs shift after the first
  // reward.
  const Point at[2] = {{-25.6f, 47.3f}, {351.2f, 47.6f}};
  for (int i = 0; i < 2; ++i)
    if (Sprite* s = _windowTab[i].get()) {
      // Stops a closing movement still under way, together with the callback at its end.
      s->stopAllActions();
      s->setScale(1);
      s->display(std::string(kWin) + std::to_string(i + 1) + ".png");
      s->setPosition(at[i]);
      s->setLocalZOrder(0);
    }
  if (callback) callback();
}

void S_window::closeWindow(float time, std::function<void()> callback) {
  const Point at[2] = {{65.2f, 36.9f}, {340.7f, 36.9f}};
  for (int i = 0; i < 2; ++i) {
    Sprite* s = _windowTab[i].get();
    if (!s) continue;
    s->display(std::string(kWin) + "3.png");
    s->setPosition(at[i]);
    // Closed tabs are raised to 9999, above the ropes at 1; openWindow puts them back to 0.
    s->setLocalZOrder(9999);
    std::vector<ActionPtr> steps;
    steps.reserve(3);
    steps.push_back(act::scaleTo(time, 0.9f, 0.9f));
    steps.push_back(act::scaleTo(time, 1, 1));
    // Only the second tab carries the callback, so it runs once, after both scale steps: a time of
    // 0.2 gives 0.4 seconds.
    if (i == 1 && callback) steps.push_back(act::fn(callback));
    s->runAction(act::sequence(std::move(steps)));
  }
  // With the second tab gone no sequence would call back, so a timer of the same length does.
  if (!_windowTab[1].get() && callback) plan(callback, 2 * time);
}

// ---------------- Basket ----------------

void S_basket::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_basket";
  _imgName = std::string(kBasket) + "1.png";
  Value tab = params.get("needsFoodTab");
  _needsFoodTab.clear();
  // A saved table is kept even when it is empty, which means that the round is used up; only a
  // missing table starts with all four wishes. Numbers outside 1 to 4 are dropped.
  if (tab.isTable()) {
    for (auto& v : tab.items())
      if (v.isNumber() && v.asInt() >= 1 && v.asInt() <= 4) _needsFoodTab.push_back(v.asInt());
  } else {
    _needsFoodTab = {1, 2, 3, 4};
  }
  // A valid saved wish is shown again without a new draw. Otherwise one is drawn now, while the
  // food lists are still empty, so a refill at this point offers only 1 and 4.
  int saved = params.get("needsFood").asInt(0);
  if (saved >= 1 && saved <= 4)
    _needsFood = saved;
  else
    getNeedsFood();
}

// Null when the basket does not hang directly in a window, so callers have to check.
S_window* S_basket::window() const { return dynamic_cast<S_window*>(getParent()); }

void S_basket::loadOther() {
  if (MainLayer* l = snackLayer()) l->publish("_basket", this);
  Size s = getContentSize();
  auto front = addPicture(this, std::string(kBasket) + "2.png", {s.width / 2, s.height / 2}, 999);
  _logo = addPicture(front.get(), std::string(kBasket) + "food/" + std::to_string(_needsFood) + ".png", {67, 40}, 1);
  addPicture(this, std::string(kBasket) + "3.png", {96.2f, 116.7f}, 999);
  auto overlay = addPicture(this, std::string(kBasket) + "mask.png", {67.9f, 39.4f}, 1000);
  overlay->setScale(0.95f);
  _helpDot[0] = helpDot(this, {34.3f, 126.2f});
  _helpDot[1] = helpDot(this, {167.2f, 126.8f});
  // Needs the two markers above, since it draws the ropes at once.
  loadRope();
  basketRock();
  _updteSch = scheduleUpdate([this](float) {
    updateLine();
    updateFood();
  });
}

void S_basket::initData() {
  // Props restored in the basket get the same ignored detection as those dropped in later.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && isProp(l)) cascadeSetIgnoreDetect(l, true);
  // The hot dogs and cakes of the street keep those wishes coming back.
  _hotDog.clear();
  _cakes.clear();
  // Collects the foods that wishes 3 and 2 depend on. The tags here must match those in fulfils,
  // or a wish could be withdrawn while its food is still around.
  eachFood(LifeTool.strip(), [this](LifeNode* f) {
    if (familyOf(f) != 1) return;
    Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(f->self()));
    if (f->_tag == 130) _hotDog.push_back(h);
    if (f->_tag >= 125 && f->_tag <= 127) _cakes.push_back(h);
  });
}

void S_basket::loadRope() {
  S_window* w = window();
  if (!w) return;
  for (int i = 0; i < 2; ++i) {
    auto rope = DrawNode::create();
    // The ropes belong to the window, not the basket, so they do not move or scale with the
    // basket.
    rope->to(w, 1);
    _ropeNode[i] = rope;
  }
  updateLine();
}

void S_basket::updateLine() {
  S_window* w = window();
  if (!w) return;
  for (int i = 0; i < 2; ++i) {
    DrawNode* rope = _ropeNode[i].get();
    Node* a = _helpDot[i].get();
    Node* b = w->_helpDot[i].get();
    if (!rope || !a || !b) continue;
    // Without clearing, each update would add a line on top of the old ones.
    rope->clear();
    // The basket's marker goes through world space into the window's space; the window's own
    // marker is already in it.
    Point from = w->convertToNodeSpace(a->worldpoint());
    // Half-width 4.
    rope->drawLine(from, b->getPosition(), 8, Color4F(69 / 255.f, 29 / 255.f, 25 / 255.f, 1));
  }
}

void S_basket::updateFood() {
  // Reports true only when a list goes from filled to empty. A list that was empty from the start
  // therefore withdraws nothing, and the withdrawal does not repeat with each update.
  auto prune = [](std::vector<Handle<LifeNode>>& list) {
    bool had = !list.empty();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Handle<LifeNode>& h) {
                                LifeNode* n = h.get();
                                return !n || isNodeGone(n) || !n->getParent();
                              }),
               list.end());
    return had && list.empty();
  };
  auto withdraw = [this](int wish) {
    _needsFoodTab.erase(std::remove(_needsFoodTab.begin(), _needsFoodTab.end(), wish), _needsFoodTab.end());
    // The wish on show is replaced at once, except during a reward, which brings its own change of
    // wish.
    if (_needsFood == wish && !_rewarding) changeNeedsFood();
  };
  if (prune(_hotDog)) withdraw(3);
  if (prune(_cakes)) withdraw(2);
}

void S_basket::basketRock() {
  stopActionByTag(kSwayTag);
  // The moves add up to zero (-5, +10, -5), so the basket does not wander over the two-second
  // loops.
  runAction(act::repeatForever(act::sequence({act::moveBy(0.5, {-5, 0}), act::moveBy(1, {10, 0}), act::moveBy(0.5, {-5, 0})})),
            kSwayTag);
}

void S_basket::onTouchBegan2(float, float, const Touches&) {
  // A click during a running bob is ignored.
  if (_rewarding || _clickAct >= 0) return;
  clickFeedback();
}

void S_basket::clickFeedback() {
  soundEffect.playEffect("sfx26102052");
  // These moves also cancel out (-5, +8, -5, +2), and the bob ends where it began after 0.7
  // seconds.
  _clickAct = runAction(act::sequence({act::ease(act::moveBy(0.2, {0, -5}), "sineout"), act::ease(act::moveBy(0.2, {0, 8}), "sineout"),
                                       act::ease(act::moveBy(0.2, {0, -5}), "sineout"), act::ease(act::moveBy(0.1, {0, 2}), "sineout"),
                                       act::fn([this] { _clickAct = -1; })}),
                        kBobTag);
}

void S_basket::stopClickFeedback() {
  if (_clickAct >= 0) stopAction(_clickAct);
  // The stopped sequence no longer reaches its last step, so the id is reset here; otherwise later
  // clicks would stay blocked.
  _clickAct = -1;
}

// Family and tag must both match: tag 60 meets wish 4 in family 3 but not in family 1. An unknown
// wish is met by nothing.
bool S_basket::fulfils(const LifeNode* f, int wish) {
  if (!f || !isFood(f)) return false;
  int fam = familyOf(f), tag = f->_tag;
  switch (wish) {
    case 1: return fam == 1 && tag == 146;
    case 2: return fam == 1 && tag >= 125 && tag <= 127;
    case 3: return fam == 1 && tag == 130;
    case 4: return fam == 3 && tag == 60;
    default: return false;
  }
}

// Searches only through foods, to any depth; a child that is not food ends that branch.
bool S_basket::getChildTaste(LifeNode* node) const {
  for (auto& c : node->getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->isRemoved() || l->_myType.empty() || !isFood(l)) continue;
    if (successJudge(l) || getChildTaste(l)) return true;
  }
  return false;
}

// The dropped item itself need not be food: a box holding a food that carries the wished one
// counts, because getChildTaste follows the chain.
bool S_basket::jugedIsHaveFood(LifeNode* node) const {
  if (!node) return false;
  if (isFood(node) && successJudge(node)) return true;
  // Foods in a box, on a plate or on another food are seen; not what lies deeper in non-foods.
  for (auto& c : node->getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->isRemoved() || l->_myType.empty() || !isFood(l)) continue;
    if (successJudge(l) || getChildTaste(l)) return true;
  }
  return false;
}

bool S_basket::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node) || _rewarding) return false;
  Drop d = dropOf(node, this, true);
  float W = getContentSize().width, H = getContentSize().height;
  // Over the basket: the item's foot above its rim line, or its middle over the basket's body
  // (a tall item let go over the lower part still goes in).
  float mid = convertToNodeSpace(node->getCascadeBoundingBoxWorld().center()).y;
  // In a basket 130 high, an item with its foot at y 20 and its middle at 70 still counts, and so
  // does one with its foot at 60.
  bool over = d.p.x > 0 && d.p.x <= W && (d.p.y > 50 || (mid > 0 && mid <= H));
  _state = jugedIsHaveFood(node) ? 1 : 0;
  // A skate is not swallowed even when it carries the wished food; it can still be laid in like
  // other props below.
  if (_state == 1 && over && node->_categoryName != "d_skate") {
    intoEvent(node);
    return true;
  }
  _state = 0;
  if (isProp(node) && over && node->getContentSize().width < W - 30) {
    Point p = d.p;
    // With W at 200, an item 60 wide ends with x between 65 and 140.
    Tool.limitNodePos(p, 35 + d.w / 2, W - d.w / 2 - 30, 70.f, 80.f);
    placeBottom(node, this, p);
    if (!isNodeGone(node)) cascadeSetIgnoreDetect(node, true);
    return true;
  }
  return false;
}

void S_basket::nodeTouchBegan(LifeNode* node) {
  // A pizza box keeps its detection switched off when it is picked up; other items get it back.
  if (node && !isNodeGone(node) && node->_categoryName != "d_pizza_box") cascadeSetIgnoreDetect(node, false);
}

void S_basket::intoEvent(LifeNode* node) {
  _rewarding = true;
  // Kept apart from _needsFood, which moves on to the next wish, so the headgear matches the food
  // that was given.
  _rewardedWish = _needsFood;
  stopActionByTag(kSwayTag);
  soundEffect.playEffect("sfx26131016");
  stopClickFeedback();
  _ignoreTouch = true;
  _ignoreDetect = true;
  node->_ignoreTouch = true;
  node->_ignoreDetect = true;
  // The bottom middle is worked out while the old parent still holds the node, then carried over
  // into the basket's space. With the anchor moved to that same point, the food does not jump on
  // changing parents.
  Point bottom = node->getPosition() - Tool.getChangeAnchorOffset(node, {0.5f, 0});
  Point local = convertToNodeSpace(node->getParent() ? node->getParent()->convertToWorldSpace(bottom) : bottom);
  node->stopAllActions();
  node->changeParent(this, 1, false);
  node->setAnchorPoint({0.5f, 0});
  node->setPosition(local);
  node->setScale(relativeScale(this, node->_size));
  // The food may be gone before the delayed steps run, so they hold a handle and test it.
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(node->self()));
  Point target(getContentSize().width / 2, 70);
  node->runAction(act::sequence({act::jumpTo(0.3, target, 70, 1), act::fn([this, h, target] {
                                   if (auto p = Tool.createParticle("lajitong", this, false)) p->setPosition(target);
                                   pullBack();
                                   if (LifeNode* n = h.get())
                                     n->runAction(act::sequence({act::delay(0.8), act::fn([h] {
                                                                   LifeNode* m = h.get();
                                                                   if (!m || isNodeGone(m)) return;
                                                                   LifeTool.removeData(m);
                                                                   m->clearNodeData();
                                                                   m->removeFromParent();
                                                                 })}));
                                 })}));
}

void S_basket::pullBack() {
  S_window* w = window();
  if (!w) return;
  Point dest = getParent() == w ? Point(190, -40) : getParent()->convertToNodeSpace(w->convertToWorldSpace({190, -40}));
  runAction(act::ease(act::spawn({act::jumpTo(0.8, dest, 280, 1), act::scaleTo(0.8, 0.5f * _size, 0.5f * _size)}), "sinein"));
  // The window front is raised 0.1 seconds before the jump ends, so the basket slips behind it.
  plan(
      [this] {
        if (S_window* win = window(); win && win->_front) win->_front->setLocalZOrder(9999);
      },
      0.7f);
  plan(
      [this] {
        hide();
        // The headgear is put in while the basket is hidden. Without a window the wish changes and
        // the basket returns straight away.
        createHeadgear();
        S_window* win = window();
        if (!win) {
          changeNeedsFood();
          throwBasket();
          return;
        }
        // The next wish is set while the window is closed; only then does it open and the basket
        // come out.
        win->windowController(2, 0.2f, [this] {
          changeNeedsFood();
          if (S_window* ww = window()) ww->windowController(1);
          throwBasket();
        });
      },
      0.8f);
}

LifeNode* S_basket::createHeadgear() {
  // The tag follows the wish that was met: wish 1 gives 18 and wish 4 gives 21.
  Value entry = Value::object({{"node", Value("D_headgear")},
                               {"params", Value::object({{"tag", Value(17 + _rewardedWish)},
                                                         {"position", Value(Point(getContentSize().width / 2, 60))}})}});
  LifeNode* hat = LifeTool.loadUIAndChild(entry, this);
  // A headgear that fails to load does not stop the reward, as pullBack ignores the result.
  if (!hat) return nullptr;
  LifeTool.saveData(hat);
  cascadeSetIgnoreDetect(hat, true);
  if (MainLayer* l = snackLayer()) {
    l->enterList("_headgears", hat);
    l->retireOldest("_headgears");
  }
  return hat;
}

void S_basket::throwBasket() {
  // Starting from (190, -40), the jump lands at y -50 and the three moves add 20, so the basket
  // settles at (190, -30).
  Point target = _position + Point(0, -10);
  show();
  runAction(act::sequence({act::ease(act::spawn({act::jumpTo(0.8, target, 280, 1), act::scaleTo(0.8, _size, _size)}), "sinein"),
                           act::ease(act::moveBy(0.3, {0, 30}), "sineout"), act::ease(act::moveBy(0.3, {0, -15}), "sineout"),
                           act::ease(act::moveBy(0.2, {0, 5}), "sineout"), act::fn([this] {
                             _state = 0;
                             // Runs after the last move, so the node data is updated at the
                             // resting place. The locks open only now, and the sway starts from
                             // the settled position.
                             updateNodeData();
                             _ignoreTouch = false;
                             _ignoreDetect = false;
                             _rewarding = false;
                             basketRock();
                           })}));
  // Halfway through the 0.8 second jump the front goes back to 0, and the basket comes out before
  // it.
  plan(
      [this] {
        if (S_window* win = window(); win && win->_front) win->_front->setLocalZOrder(0);
      },
      0.4f);
}

int S_basket::getNeedsFood() {
  // An empty list starts a new round: 1 and 4 are included in any case, 2 and 3 only while their
  // foods exist. With both present the list reads 1, 2, 3, 4.
  if (_needsFoodTab.empty()) {
    _needsFoodTab = {1, 4};
    bool hotDogs = false, cakes = false;
    for (auto& h : _hotDog) hotDogs |= h.get() && !isNodeGone(h.get());
    for (auto& h : _cakes) cakes |= h.get() && !isNodeGone(h.get());
    if (cakes) _needsFoodTab.insert(_needsFoodTab.begin() + 1, 2);
    if (hotDogs) _needsFoodTab.insert(_needsFoodTab.end() - 1, 3);
  }
  size_t i = size_t(RD.number(0, int(_needsFoodTab.size()) - 1));
  _needsFood = _needsFoodTab[i];
  // Drawn wishes leave the list, so none comes twice within a round. The list cannot be empty
  // here, as a refill holds at least two.
  _needsFoodTab.erase(_needsFoodTab.begin() + long(i));
  saveWishes();
  return _needsFood;
}

void S_basket::changeNeedsFood() {
  getNeedsFood();
  if (Sprite* logo = _logo.get()) logo->display(std::string(kBasket) + "food/" + std::to_string(_needsFood) + ".png");
}

void S_basket::saveWishes() {
  // Uses the two keys that the constructor reads; without a params table nothing is kept.
  if (!_myInfo.isTable() || !_myInfo.get("params").isTable()) return;
  Value tab = Value::table();
  for (int w : _needsFoodTab) tab.push(Value(w));
  _myInfo["params"]["needsFood"] = _needsFood;
  _myInfo["params"]["needsFoodTab"] = tab;
}

// Saves once more on leaving, because updateFood can strike a waiting wish from the list without
// saving.
void S_basket::onExitTransitionStart() { saveWishes(); }

TOWN_PACKAGE_CLASS("snackstreet", S_window::kModule, S_window);
TOWN_PACKAGE_CLASS("snackstreet", S_basket::kModule, S_basket);

}  // namespace town::snackstreet
