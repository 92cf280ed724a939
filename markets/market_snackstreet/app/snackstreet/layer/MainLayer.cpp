#include "app/snackstreet/layer/MainLayer.h"

#include <algorithm>
#include <cmath>

#include "app/snackstreet/node/ice/IceCreamPopup.h"
#include "app/snackstreet/scene/SnackstreetScene.h"
#include "engine/action.h"
#include "host/bar/fixed_bars.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_base_draw_board.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {

// The walkable band of the street, strip units; the last point joins the first.
const Polygon kFloor = {{34, 12},    {186, 53},  {661, 53},   {763, 143},  {836, 142},  {926, 105},
                        {4069, 90},  {4101, 69}, {5158, 69},  {5158, 90},  {6181, 90},  {6305, 12}};

// Lower-left corners of the nine backdrop tiles.
const Point kTiles[9] = {{-41, -118},    {875.7f, -118}, {1815.2f, -118}, {2755.0f, -118}, {3693.4f, -118},
                         {4632.2f, -118}, {5568.6f, -118}, {2115.6f, 432},  {6096.5f, 18.8f}};

float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}

}  // namespace

MainLayer* snackLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

const std::vector<MainLayer::ListCap>& MainLayer::listCaps() {
  static const std::vector<ListCap> caps = {
      {"_hamburgerBoxes", 12}, {"_hotdogBoxes", 12}, {"_iceBoxes", 12},   {"_pizzaBoxes", 12},
      {"_sushiBoxes", 12},     {"_iceCreams", 12},   {"_cheeses", 12},    {"_headgears", 12},
      {"_cups", 12},           {"_doughts", 12},     {"_shrimpes", 12},   {"_sushis", 12},
      {"_pizzas", 15},         {"_caviars", 20},     {"_hamburgerFoods", 24}};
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
}

void MainLayer::loadBgNode() {
  auto strip = createStrip(kStripWidth);
  strip->maxX = kMaxX;
  strip->setPosition(getDefaultBgX(), 0);
  setFloorEdgePos();
}

float MainLayer::getDefaultBgX() {
  if (!_bg) return kMaxX;
  float lo = std::min(_bg->minX, _bg->maxX), hi = std::max(_bg->minX, _bg->maxX);
  if (!_hasNowBgPoint) return hi;
  return std::clamp(_nowBgPoint.x, lo, hi);
}

void MainLayer::setFloorEdgePos() { _poly = kFloor; }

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
  auto mask = Tool.loadMask(V.w / s + 400, V.h / s + 400);
  mask->setAnchorPoint({0.5f, 0.5f});
  mask->setTouchHitTest(false);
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

void MainLayer::enterList(const std::string& name, LifeNode* node) {
  PropList* list = propList(name);
  if (!list || !node) return;
  for (auto& h : *list)
    if (h.get() == node) return;
  list->push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self())));
}

int MainLayer::retireOldest(const std::string& name) {
  PropList* list = propList(name);
  if (!list) return 0;
  size_t cap = 0;
  for (const ListCap& c : listCaps())
    if (name == c.name) cap = c.cap;
  int retired = 0;
  while (list->size() > cap) {
    Handle<LifeNode> oldest = list->front();
    list->erase(list->begin());
    ++retired;
    LifeNode* n = oldest.get();
    if (!n || isNodeGone(n)) continue;
    LifeTool.removeData(n);
    n->clearNodeData();
    n->removeFromParent();
  }
  return retired;
}

}  // namespace town::snackstreet
