/*
 * Serves candies from bottles and bars. A tap locks the dispenser, plays its squash, then loads a
 * food prop into the layer's background and records it in a list kept by the main layer, which is
 * trimmed so that candies don't pile up. Each bottle has a list of its own, chosen by its tag,
 * while the bars share one. A bottle's candy falls and looks for a place by detection, which the
 * rack's shelf can offer; a bar's candy slides out and is placed where it stops.
 */
#include "app/bakery/node/Candy.h"

#include "app/bakery/layer/MainLayer.h"
#include "app/bakery/node/BakeryNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/tools/action_fn.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {

MainLayer* bakeryLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

const Point kCandyCentres[35] = {
    {14, 20}, {13, 22}, {13, 26}, {18, 31}, {19, 22}, {23, 20}, {21, 22}, {26, 18}, {28, 18},
    {15, 58}, {26, 37}, {26, 53}, {19, 24}, {13, 30}, {17, 24}, {23, 21}, {25, 22}, {24, 29},
    {23, 69}, {13, 55}, {13, 64}, {13, 34}, {13, 38}, {26, 45}, {14, 45}, {25, 38}, {26, 42},
    {27, 61}, {14, 74}, {26, 77}, {13, 42}, {13, 46}, {13, 50}, {13, 60}, {13, 70}};

Point randomAround(Point c, float range) {
  // The range is cut to a whole number and used on each axis alone, so the result lies in a
  // square: 3 gives offsets from -3 to 3 in x and in y.
  int r = int(range);
  return c + Point(float(N.random(-r, r)), float(N.random(-r, r)));
}

// A pile that carries a food stays: its topping would go with it.
bool carriesFood(LifeNode* n) {
  auto* prop = dynamic_cast<GenericProp*>(n);
  if (!prop || !prop->_isPile) return false;
  for (auto& c : n->getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "d_food") return true;
  return false;
}

}  // namespace

// ---------------- Rack ----------------

void S_candy_rack::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_candy_rack";
  if (_imgName.empty()) _imgName = "bakery/static/candy_rack/bg.png";
}

void S_candy_rack::loadOther() {
  Size cs = getContentSize();
  addPicture(this, "bakery/static/candy_rack/shelf.png", {196, 63}, 50);
  addPicture(this, "bakery/static/candy_rack/front.png", {cs.width / 2, cs.height / 2}, 10000);
  addPicture(this, "bakery/static/candy_rack/icon.png", {349.9f, 241}, 10000);
  // The width stays and the height becomes 700, so things let go well above the picture are still
  // over the rack. It comes last, and the front is centred with the size read earlier, or it would
  // be drawn too high.
  setContentSize(Size(cs.width, 700));
}

bool S_candy_rack::staticJudgeNode(LifeNode* node) {
  if (node->_canPlaceRole) return false;
  DropBox b = dropBox(node, this, false);
  Point p = b.p;
  // A prop from y 20 up is set on the shelf line at 62; one 40 wide is held to x 70 to 310. A
  // lower prop is refused at the end, while a role goes to the floor.
  if (isProp(node) && p.y >= 20) {
    Tool.limitNodePos(p, 50 + b.w / 2, 330 - b.w / 2, 62.f, 62.f);
    PlaceParams pp;
    pp.high = 5;
    placeBottomAt(node, this, p, pp);
    return true;
  }
  if (isRole(node)) {
    placeFloorFor(node, 0);
    return true;
  }
  return false;
}

// ---------------- Bottle ----------------

void S_candy_bottle::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_candy_bottle";
  // The tag chooses the bottle's picture, its candy pictures, the food it gives and the list that
  // counts them.
  _tag = params.get("tag").asInt(1);
  _imgName = "bakery/static/candy_rack/bottle/" + std::to_string(_tag) + ".png";
  _size = 1.3f;
  _ignoreDetect = true;
  // Starting at 1 makes the first candy variant 0, as getNewNodeInfo switches before use.
  _lastCandyType = 1;
}

void S_candy_bottle::loadOther() {
  setAnchorPoint({0.5f, 0});
  setScale(_size);
  loadCandy();
}

void S_candy_bottle::loadCandy() {
  _candyList.clear();
  // One number serves as both the pieces per centre and their scatter. Bottle 2 gets 35 x 5 = 175
  // sprites, the others 35 x 3 = 105.
  int n = _tag == 2 ? 5 : 3;
  for (const Point& c : kCandyCentres)
    for (int i = 0; i < n; ++i) {
      std::string pic = "bakery/static/candy_rack/candy/" + std::to_string(_tag);
      // Bottles 3 and 4 mix several pictures from a folder, for example candy/4/2.png; the others
      // repeat a single one.
      if (_tag == 3) pic.append("/").append(std::to_string(N.random(1, 2)));
      if (_tag == 4) pic.append("/").append(std::to_string(N.random(1, 4)));
      auto s = addPicture(this, pic + ".png", randomAround(c, float(n)), -10);
      s->setRotation(float(N.random(0, 360)));
      _candyList.push_back({Handle<Sprite>(s), c, float(n)});
    }
}

void S_candy_bottle::initData() {
  // The hole is made once. Clones go without it, and their taps give the candy at once.
  if (_hole || _isClone) return;
  auto hole = addPicture(this, "bakery/static/candy_rack/bottle/" + std::to_string(_tag) + "_1.png",
                         {19, 10}, 500, {0.5f, 0});
  hole->setScale(0.85f);
  // The hole moves from the bottle to the rack, so the bottle's squash doesn't deform it. At z 400
  // it lies above the shelf (50) and behind the front (10000).
  if (Node* rack = getParent()) Tool.resetParent(hole.get(), rack, 400);
  _hole = Handle<Sprite>(hole);
}

void S_candy_bottle::onTouchBegan2(float, float, const Touches&) {
  if (_isPlayWorkAct) return;
  _isPlayWorkAct = true;
  Handle<S_candy_bottle> h(std::static_pointer_cast<S_candy_bottle>(self()));
  actionFn.slowAction(this, 0.08f, 0.4f, [h] {
    if (S_candy_bottle* b = h.get()) b->_isPlayWorkAct = false;
  });
  if (Sprite* hole = _hole.get()) {
    float s = hole->getScaleX();
    hole->stopAllActions();
    // The hole widens, turns edge-on, and the candy is loaded at that moment, 0.37 s in; then it
    // turns back from the same angle and shrinks to its scale. With s at 0.85 the widest step is 1
    // by 0.8.
    hole->runAction(act::sequence(
        {act::scaleTo(0.07, s / 0.85f, s / 0.85f * 0.8f), act::orbitCamera(0.3, 1, 0, 0, -90, -90, 0),
         act::fn([h] {
           if (S_candy_bottle* b = h.get()) b->candyAppear();
         }),
         act::orbitCamera(0.12, 1, 0, -90, 90, -90, 0), act::scaleTo(0.08, s, s)}));
  } else {
    candyAppear();
  }
  // The loose pieces jump two or three times. Targets are drawn around each piece's stored centre,
  // not its present place, so repeated taps can't make them drift out of the bottle.
  for (auto& c : _candyList) {
    Sprite* s = c.sprite.get();
    if (!s) continue;
    std::vector<ActionPtr> jumps;
    int times = N.random(2, 3);
    for (int i = 0; i < times; ++i) {
      Handle<Sprite> sh(s->selfAs<Sprite>());
      jumps.push_back(act::spawn({act::jumpTo(0.14, randomAround(c._pos, c._randRange),
                                              float(N.random(2, 8))),
                                  act::rotateBy(0.14, float(N.random(-360, 360)))}));
      // A new z after each jump reshuffles the pieces; it stays negative, so they remain behind
      // the bottle's picture.
      jumps.push_back(act::fn([sh] {
        if (Sprite* p = sh.get()) p->setLocalZOrder(N.random(-20, -10));
      }));
    }
    s->stopAllActions();
    s->runAction(act::sequence(jumps));
  }
}

Value S_candy_bottle::getNewNodeInfo() {
  // The two variants take turns: bottle 1 gives 87 and 88, bottle 5 gives 95 and 96.
  int variant = _lastCandyType == 0 ? 1 : 0;
  _lastCandyType = variant;
  // The bottle sits inside the rack, so its world point is converted to the strip's space; without
  // a strip its own position is used.
  Point at = LifeTool.strip() ? LifeTool.strip()->convertToNodeSpace(worldpoint()) : getPosition();
  Value params = Value::table();
  params["tag"] = 85 + 2 * _tag + variant;
  params["position"] = Value(at);
  params["z"] = -3000;
  return Value::object({{"node", Value("D_food")}, {"params", params}});
}

void S_candy_bottle::updateSweetNum() {
  MainLayer* ml = bakeryLayer();
  if (!ml || _tag < 1 || _tag > 5) return;
  MainLayer::capMade(ml->candyList(_tag), kMaxCandies);
}

void S_candy_bottle::candyAppear() {
  MainLayer* ml = bakeryLayer();
  if (!ml || !ml->_bg) return;
  LifeNode* candy = LifeTool.loadUI(getNewNodeInfo(), ml->_bg.get());
  if (!candy) return;
  // Unlike the bar, the bottle records first and trims after, so the new candy counts towards the
  // 20. That is why the candy is checked once more before it is animated.
  if (_tag >= 1 && _tag <= 5) MainLayer::recordMade(ml->candyList(_tag), candy);
  updateSweetNum();
  if (isNodeGone(candy)) return;
  candy->_ignoreTouch = true;
  Handle<LifeNode> ch(std::static_pointer_cast<LifeNode>(candy->self()));
  candy->runAction(act::sequence(
      {act::ease(act::moveTo(0.12, Point(candy->getPositionX(), 410)), "sinein"), act::fn([ch] {
         // Once it has fallen to y 410, the candy looks for what lies under it.
         auto* c = dynamic_cast<GenericProp*>(ch.get());
         if (c) c->judgeDetectNode();
       })}));
}

// ---------------- Bar ----------------

void S_candy_bar::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_candy_bar";
  _tag = params.get("tag").asInt(1);
  _imgName = "bakery/static/worktable/candybar/" + std::to_string(_tag) + ".png";
  _ignoreDetect = true;
  // With the anchor at the bottom centre, the squash keeps the bar standing on the table.
  _anchor = Point(0.5f, 0);
  _hasAnchor = true;
}

void S_candy_bar::onTouchBegan2(float, float, const Touches&) {
  if (_isPlayWorkAct) return;
  _isPlayWorkAct = true;
  Handle<S_candy_bar> h(std::static_pointer_cast<S_candy_bar>(self()));
  actionFn.slowAction(this, 0.08f, 0.6f, [h] {
    S_candy_bar* b = h.get();
    if (!b) return;
    // The candy comes out when the squash is over, and the bar stays locked 0.3 s longer, which
    // covers the 0.1 s slide.
    b->candyAppear();
    b->plan(
        [h] {
          if (S_candy_bar* bb = h.get()) bb->_isPlayWorkAct = false;
        },
        0.3f);
  });
}

Value S_candy_bar::getNewNodeInfo(float offsetX) {
  // Measured from the bar's left edge: at x 300, 100 wide, scale 1 and offset -30, the candy ends
  // at x 220.
  Point local(getPositionX() - getContentSize().width * getScaleX() / 2 + offsetX, getPositionY() + 5);
  Node* parent = getParent();
  Point at = local;
  if (parent && LifeTool.strip())
    at = LifeTool.strip()->convertToNodeSpace(parent->convertToWorldSpace(local));
  Value params = Value::table();
  params["tag"] = 112 + _tag;
  params["position"] = Value(at);
  params["z"] = 3000;
  return Value::object({{"node", Value("D_food")}, {"params", params}});
}

void S_candy_bar::updateSweetNum() {
  MainLayer* ml = bakeryLayer();
  if (!ml) return;
  // The bars share this list and its limit, so tapping one bar can remove a candy that came from
  // another.
  MainLayer::capMade(ml->candyList(MainLayer::kBarCandyList), kMaxCandies,
                     [](LifeNode* n) { return !carriesFood(n); });
}

void S_candy_bar::candyAppear() {
  MainLayer* ml = bakeryLayer();
  if (!ml || !ml->_bg) return;
  updateSweetNum();
  LifeNode* candy = LifeTool.loadUI(getNewNodeInfo(float(N.random(-40, -20))), ml->_bg.get());
  if (!candy) return;
  MainLayer::recordMade(ml->candyList(MainLayer::kBarCandyList), candy);
  candy->_ignoreTouch = true;
  float s = candy->getScaleX();
  // The start is moved 25 to the right and the slide goes 25 back, so the candy stops exactly at
  // the position from getNewNodeInfo, upright and at full scale.
  candy->setPositionX(candy->getPositionX() + 25);
  candy->setRotation(90);
  candy->setScale(s * 0.7f);
  Handle<LifeNode> ch(std::static_pointer_cast<LifeNode>(candy->self()));
  candy->runAction(act::sequence(
      {act::ease(act::spawn({act::moveBy(0.1, Point(-25, 0)), act::rotateTo(0.1, 0),
                             act::scaleTo(0.1, s, s)}),
                 "sinein"),
       act::fn([ch] {
         if (LifeNode* c = ch.get()) {
           c->_ignoreTouch = false;
           c->placeStaticNode();
         }
       })}));
}

TOWN_PACKAGE_CLASS("bakery", S_candy_rack::kModule, S_candy_rack);
TOWN_PACKAGE_CLASS("bakery", S_candy_bottle::kModule, S_candy_bottle);
TOWN_PACKAGE_CLASS("bakery", S_candy_bar::kModule, S_candy_bar);

}  // namespace town::bakery
