/*
 * Builds a long scrolling street with its backdrop, music and walkable floor, and keeps the number
 * of food props in bounds. onRender creates the strip first, since the backdrop and shadows are
 * attached to it. The props sit in named lists, oldest first, all created from the table in
 * listCaps. enterList appends to them, and retireOldest removes from the front whatever exceeds
 * the cap, where needed moving a topping off the food before it goes. On leaving, drawings are
 * saved before the base layer's exit work.
 */
#include "app/snackstreet/layer/MainLayer.h"

#include <algorithm>
#include <cmath>

#include "app/snackstreet/node/ice/IceCreamPopup.h"
#include "app/snackstreet/scene/SnackstreetScene.h"
#include "engine/action.h"
#include "host/bar/fixed_bars.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_base_draw_board.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/tools/tools.h"
#include "host/town_ledger.h"

namespace town::snackstreet {

namespace {

// The walkable band of the street, strip units; the last point joins the first.
const Polygon kFloor = {{34, 12},    {186, 53},  {661, 53},   {763, 143},  {836, 142},  {926, 105},
                        {4069, 90},  {4101, 69}, {5158, 69},  {5158, 90},  {6181, 90},  {6305, 12}};

// Lower-left corners of the nine backdrop tiles.
const Point kTiles[9] = {{-41, -118},    {875.7f, -118}, {1815.2f, -118}, {2755.0f, -118}, {3693.4f, -118},
                         {4632.2f, -118}, {5568.6f, -118}, {2115.6f, 432},  {6096.5f, 18.8f}};

// Falls back to 1 for a scale that is not positive, because loadIceCreamPopup divides by the
// result.
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}

}  // namespace

// Gives null when the current layer is not this street's, so callers have to test it.
MainLayer* snackLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

// The one source for list names, caps and the hand-over flag. ctor makes a list for each entry,
// and a name missing here has no list, so enterList ignores it.
const std::vector<MainLayer::ListCap>& MainLayer::listCaps() {
  static const std::vector<ListCap> caps = {
      {"_hamburgerBoxes", 12, false}, {"_hotdogBoxes", 12, false}, {"_iceBoxes", 12, false},
      {"_pizzaBoxes", 12, false},     {"_sushiBoxes", 12, false},  {"_iceCreams", 12, false},
      {"_cheeses", 12, false},        {"_headgears", 12, false},   {"_cups", 12, false},
      {"_doughts", 12, false},        {"_shrimpes", 12, true},     {"_sushis", 12, true},
      {"_pizzas", 15, false},         {"_caviars", 20, true},      {"_hamburgerFoods", 24, true}};
  return caps;
}

MainLayer::MainLayer() { TAG = "Main"; }

void MainLayer::ctor(const Value& params) {
  BaseMainLayer::ctor(params);
  _sceneId = kSceneId;
  _nowIndex = 1;
  _lists.clear();
  for (const ListCap& c : listCaps()) _lists[c.name] = {};
  published["_saveDrawNodes"] = std::vector<Handle<Node>>();
  published.erase("_desk");
}

void MainLayer::onRender() {
  BaseMainLayer::onRender();
  if (MarketScene* sc = scene()) _isReset = sc->_isReset;
  loadBgNode();
  loadMultipleMusic();
  loadBgModule();
  initData();
  loadUI();
  // The table holds no character: they come from the role bar.
  loadFixedNode(this);
  loadStreetNightMask();
}

void MainLayer::loadBgNode() {
  auto strip = createStrip(kStripWidth);
  // The limit has to be set before the strip is placed, as getDefaultBgX clamps the start to it.
  strip->maxX = kMaxX;
  strip->setPosition(getDefaultBgX(), 0);
  setFloorEdgePos();
}

float MainLayer::getDefaultBgX() {
  if (!_bg) return kMaxX;
  // The limits may come in either order, and std::clamp needs the lower one first. With limits
  // -500 and 0, a saved x of 120 starts at 0; without a saved point the start is the upper limit.
  float lo = std::min(_bg->minX, _bg->maxX), hi = std::max(_bg->minX, _bg->maxX);
  if (!_hasNowBgPoint) return hi;
  return std::clamp(_nowBgPoint.x, lo, hi);
}

void MainLayer::setFloorEdgePos() { _poly = kFloor; }

// The node plays no part: one polygon in strip units holds for all.
Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

void MainLayer::loadMultipleMusic() { _musicTable = sound.playMultipleMusic({kMusic}); }

void MainLayer::loadBgModule() {
  loadBg();
  loadShadow();
}

void MainLayer::loadBg() {
  if (!_bg) return;
  bool night = globals.IS_MARKET_NIGHT();
  for (int k = 1; k <= 9; ++k) {
    std::string path = "snackstreet/background/" + std::to_string(k) + (night ? "_night.png" : ".png");
    auto s = D.img(path);
    s->setAnchorPoint({0, 0});
    s->setPosition(kTiles[k - 1]);
    // The ninth tile lies one level higher, so it covers the others where they overlap.
    s->to(_bg.get(), k == 9 ? -9998 : -9999);
  }
}

void MainLayer::loadShadow() {
  if (!_bg) return;
  const char* path = "snackstreet/background/shadow.png";
  auto a = D.img(path);
  a->setPosition(4727.7f, 218.7f);
  a->to(_bg.get(), -9999);
  auto b = D.img(path);
  b->setPosition(5630.5f, 218.5f);
  b->setScaleX(1.5f);
  b->to(_bg.get(), -9999);
}

void MainLayer::onEnterTransitionFinish() {
  Node::onEnterTransitionFinish();
  gameStart();
  float delay = _whiteMaskTime > 0 ? _whiteMaskTime : 1 / 60.f;
  // Replaces the delay chosen above, even a longer _whiteMaskTime.
  if (_diyScene) delay = 1;
  Node* cover = _whiteMask.get();
  if (cover && !isNodeGone(cover))
    cover->runAction(act::sequence({act::delay(delay), act::fadeOut(0.1), act::remove()}));
}

void MainLayer::onExitTransitionStart() {
  // Drawings first: the boards' pictures are named in what the nodes then write.
  saveDraw();
  sound.stopMultipleMusic();
  _musicTable.clear();
  BaseMainLayer::onExitTransitionStart();
}

void MainLayer::loadIceCreamPopup() {
  float s = stripScale();
  // Dividing by the strip scale enlarges the mask when the street is shown smaller: a view width
  // of 1000 at scale 0.5 gives 2000 + 400 = 2400.
  auto mask = Tool.loadMask(V.w / s + 400, V.h / s + 400);
  mask->setAnchorPoint({0.5f, 0.5f});
  mask->setTouchHitTest(false);
  // The mask swallows touches, so nothing beneath it reacts while the popup, one level above,
  // stays usable.
  mask->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); },
                   nullptr, nullptr, nullptr});
  mask->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  mask->setOpacity(0);
  mask->to(this, 49);
  _iceMasks.push_back(Handle<Node>(mask));
  auto popup = std::make_shared<IceCreamPopup>();
  PopupParams pp;
  pp.frameName = kPopupFrame;
  pp.layer = this;
  popup->ctor(pp);
  // Handed over before enter(), so the popup already knows its mask when it opens.
  popup->_layerMask = Handle<Node>(mask);
  popup->setAnchorPoint({0, 0});
  addChild(popup, 50);
  popup->enter();
  _drawPopup = Handle<BasePopup>(popup);
}

void MainLayer::saveDraw() { S_baseDrawBoard::saveAllDrawings(this); }

PropList* MainLayer::propList(const std::string& name) {
  auto it = _lists.find(name);
  return it == _lists.end() ? nullptr : &it->second;
}

// A node already listed keeps its place, so entering it again does not make it younger. Unknown
// names and null nodes are ignored.
void MainLayer::enterList(const std::string& name, LifeNode* node) {
  PropList* list = propList(name);
  if (!list || !node) return;
  for (auto& h : *list)
    if (h.get() == node) return;
  list->push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self())));
}

// With a cap of 12 and 14 entries, the two at the front go. The return value counts removed
// entries, including those whose node was already gone. The optional whole maps a listed node to
// the larger one to remove in its place; null or a gone node falls back to the listed one.
int MainLayer::retireOldest(const std::string& name, const std::function<LifeNode*(LifeNode*)>& whole) {
  PropList* list = propList(name);
  if (!list) return 0;
  size_t cap = 0;
  bool handOver = false;
  for (const ListCap& c : listCaps())
    if (name == c.name) {
      cap = c.cap;
      handOver = c.handOver;
    }
  int retired = 0;
  while (list->size() > cap) {
    Handle<LifeNode> oldest = list->front();
    list->erase(list->begin());
    ++retired;
    LifeNode* n = oldest.get();
    if (!n || isNodeGone(n)) continue;
    if (whole)
      if (LifeNode* w = whole(n); w && !isNodeGone(w)) n = w;
    // Must come before the removal, as the topping is a child of the food and would disappear with
    // it. The ledger likewise reads _myInfo before clearNodeData.
    if (handOver) handOverTopping(n);
    ledger::usedUp(n->_myInfo, "retired as the oldest " + name + " in " + ledger::hereName());
    LifeTool.removeData(n);
    n->clearNodeData();
    n->removeFromParent();
  }
  return retired;
}

// Picks the last direct child that is a DynamicNode with a category starting with "d_food"; one
// marked _ignoreDetect stays and goes with the food. Held by a role or a body part, the topping
// drops to the floor, and a role also plays its eating action. Any other typed holder receives it
// in the food's place.
void MainLayer::handOverTopping(LifeNode* food) {
  if (!food || isNodeGone(food)) return;
  LifeNode* topping = nullptr;
  for (auto& c : food->getChildren()) {
    auto* l = asLife(c.get());
    if (l && !l->isRemoved() && l->_myType == "DynamicNode" && l->_categoryName.rfind("d_food", 0) == 0) topping = l;
  }
  if (!topping || topping->_ignoreDetect) return;
  Node* parent = food->getParent();
  auto* holder = asLife(parent);
  auto toFloor = [&] {
    // Moved to the strip first, so the floor point is worked out from its new parent.
    Tool.resetParent(topping, LifeTool.strip());
    topping->placeFloor(LifeTool.getFloorPoint(topping));
  };
  if (holder && holder->_myType == "RoleNode") {
    if (auto* role = dynamic_cast<GenericRole*>(holder)) role->play_eat(std::nullopt, food);
    toFloor();
  } else if (holder && (holder->_myType == "PartNode" || holder->_categoryName == "head" || holder->_categoryName == "hand")) {
    toFloor();
  } else if (holder && !holder->_myType.empty()) {
    PlaceParams pp;
    // The food's position is already in the holder's coordinates, so it can be used for the
    // topping unchanged.
    pp.pos = food->getPosition();
    topping->placeNode(holder, pp);
  } else {
    toFloor();
  }
}

void MainLayer::loadStreetNightMask() {
  snode::loadNightMask(0);
}

}  // namespace town::snackstreet
