/*
 * Builds the bakery's strip of ground, decorations and floor outline, opens the cake pop-up and
 * keeps lists of the things made there. onRender lays the strip first, because the pictures hang
 * on _bg, and finishes by walking that tree to refill the lists from nodes already present. The
 * lists hold handles, oldest first, and recordMade and capMade both drop nodes that are gone
 * before they do anything else. Cake ids are drawn from a bag that empties before any id comes
 * round again.
 */
#include "app/bakery/layer/MainLayer.h"

#include <algorithm>
#include <cmath>

#include "app/bakery/scene/BakeryScene.h"
#include "host/package.h"
#include "host/popup/base_popup.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {

// The walkable floor of the whole strip, in strip design units.
const Polygon kFloor = {{222, 2},    {225, 82},   {461, 147},  {661, 157},  {839, 232},
                        {1482, 232}, {1563, 269}, {1701, 276}, {1677, 119}, {2242, 123},
                        {2285, 94},  {2516, 95},  {2627, 95},  {2660, 223}, {3237, 225},
                        {3306, 144}, {3581, 148}, {3733, 23},  {4605, 21},  {4600, 20}};

void addPicture(Node* parent, const std::string& path, Point pos, int z,
                Point anchor = {0.5f, 0.5f}) {
  auto s = D.img(path);
  s->setAnchorPoint(anchor);
  s->setPosition(pos);
  parent->addChild(s, z);
}

// Visits depth first, a parent before its children. A removed node is not passed to fn, but its
// children are still searched.
void walkLife(Node* n, const std::function<void(LifeNode*)>& fn) {
  if (!n) return;
  for (auto& c : n->getChildren()) {
    if (auto* l = asLife(c.get()); l && !l->isRemoved()) fn(l);
    walkLife(c.get(), fn);
  }
}

}  // namespace

MainLayer::MainLayer() { TAG = "Main"; }

void MainLayer::ctor(const Value& params) {
  BaseMainLayer::ctor(params);
  _sceneId = kSceneId;
  _nowIndex = 1;
  _guideAreaNode = Value::table();
  _guidePropTable = Value::object({{"DynamicNode", true}});
  _printCakeTb.clear();
  for (auto& l : _candyTb) l.clear();
  _3dCakeIdList = {1, 2, 3, 4, 5, 6};
  _pipeCakeTb.clear();
}

// The order matters: loadBg does nothing until _bg exists, and fillMadeLists can only find nodes
// that already hang under _bg.
void MainLayer::onRender() {
  BaseMainLayer::onRender();
  loadBgNode();
  loadBgModule();
  initData();
  loadUI();
  fillMadeLists();
}

void MainLayer::loadBgNode() {
  MarketScene* sc = scene();
  // The scene's flag decides when there is a scene, the layer's own flag otherwise. A reset is not
  // recorded in the statistics.
  bool reset = sc ? sc->_isReset : _isReset;
  if (!reset) statsOP.recordzvmkfst151();
  createStrip(kStripWidth);
  setFloorEdgePos();
  // The stand of the balloon that the layout hangs above it.
  addPicture(_bg.get(), "bakery/static/balloon/1_1.png", {2165, 296}, -2960);
}

void MainLayer::setFloorEdgePos() { _poly = kFloor; }

// The same outline serves for every node; the argument plays no part.
Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

void MainLayer::loadBgModule() { loadBg(kGroundFolder); }

void MainLayer::loadBg(const std::string& folder) {
  Node* strip = _bg.get();
  if (!strip) return;
  bool night = globals.IS_MARKET_NIGHT();
  const Point ground[6] = {{395, 313},    {510, 393},    {1532.8f, 393},
                           {2554.7f, 393}, {3577.7f, 393}, {4427, 393}};
  for (int i = 1; i <= 6; ++i) {
    std::string path = folder + std::to_string(i) + ".png";
    if (i == 1 && night) path = folder + "1_night.png";
    // The pieces get -10000, -9999 and then -9998 for the third to the sixth: the cap keeps later
    // pieces from climbing further.
    addPicture(strip, path, ground[i - 1], std::min(-10001 + i, -9998));
  }
  // The particle is optional: without it the background is still completed.
  if (auto leaves = Tool.createParticle("bakery_yezi", strip)) {
    leaves->setPosition(845, 533);
    leaves->setLocalZOrder(-10000);
  }
  addPicture(strip, "bakery/background/balloon.png", {1500, 655}, -5000);
  const Point deco[5] = {{2558, 415}, {2617, 431}, {3030, 500}, {3636.03f, 364.92f}, {3552, 424}};
  const int decoZ[5] = {-9990, -1240, -9990, -2000, -2980};
  for (int i = 0; i < 5; ++i)
    addPicture(strip, folder + "decorate/" + std::to_string(i + 1) + ".png", deco[i], decoZ[i]);
  // Anchored at the top centre, so each position is the point a light hangs from. Their depths run
  // from -8001 down to -8005.
  const Point lights[5] = {{458.2f, 717.1f}, {680, 718}, {1856, 703}, {2062, 703}, {2325, 703}};
  for (int i = 0; i < 5; ++i)
    addPicture(strip, "bakery/background/light.png", lights[i], -8001 - i, {0.5f, 1});
  if (!night) addPicture(strip, "bakery/background/light1.png", {960, 435.6f}, 1);
  // Sits just in front of the picture at -2890, which is a different one by night and by day.
  addPicture(strip, "bakery/background/icon.png", {4570, 465}, -2888);
  if (night)
    addPicture(strip, folder + "night_window.png", {4582.8f, 439}, -2890);
  else
    addPicture(strip, "bakery/background/icon_light.png", {4440, 420}, -2890);
}

void MainLayer::onEnterTransitionFinish() {
  // The base's hook would start the game at once; here it starts 1/30 s after the music.
  Node::onEnterTransitionFinish();
  // Only the music depends on the platform; the delayed start is planned either way.
  if (!ismac()) sound.playMusicBackground("15001");
  plan([this] { gameStart(); }, 1 / 30.f);
}

// ---------------- Cake pop-up ----------------

int MainLayer::drawCakeId() {
  if (_3dCakeIdList.empty()) _3dCakeIdList = {1, 2, 3, 4, 5, 6};
  // The drawn id leaves the bag, so six draws from a full bag give each of 1 to 6 exactly once.
  size_t i = size_t(N.random(0, int(_3dCakeIdList.size()) - 1));
  int id = _3dCakeIdList[i];
  _3dCakeIdList.erase(_3dCakeIdList.begin() + long(i));
  // Refilled as soon as the last id is taken, so the bag is never left empty. The next draw may
  // therefore repeat the id just returned.
  if (_3dCakeIdList.empty()) _3dCakeIdList = {1, 2, 3, 4, 5, 6};
  return id;
}

void MainLayer::loadCakePopup() {
  // Does nothing while the pop-up in _popup is still there, so no cake id is used up either.
  if (_popup && !isNodeGone(_popup.get())) return;
  _noTouch = true;
  int cakeId = drawCakeId();
  std::shared_ptr<BasePopup> popup;
  bool plain = false;
  // popup stays null both when the module is not found and when it makes something that is not a
  // BasePopup; both cases take the fallback below.
  if (auto* info = PackageRegistry::instance().importModule(kCakePopupModule))
    popup = std::dynamic_pointer_cast<BasePopup>(info->make());
  if (!popup) {
    release_print("[BAKERY] cake pop-up not available, opening a plain pop-up:", kCakePopupModule);
    popup = std::make_shared<BasePopup>();
    popup->TAG = "PopupCake";
    plain = true;
  }
  PopupParams pp;
  pp.frameName = kCakePopupFrame;
  pp.layer = this;
  // The drawn id reaches the pop-up through its parameters, so it has to be set before ctor is
  // called.
  pp.values["cakeId"] = cakeId;
  popup->ctor(pp);
  popup->setAnchorPoint({0, 0});
  addChild(popup, 50);
  if (plain) {
    // A way back to the place while the painting play is missing.
    popup->render();
    popup->loadButton();
  }
  _cakePopupOpen = popup;
  statsOP.recordModuleTimeStart("3D打印机");
  statsOP.recordzvmkfst153();
  popup->enter();
}

// ---------------- Made-lists ----------------

void MainLayer::recordMade(MadeList& list, LifeNode* node) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const Handle<LifeNode>& h) { return isNodeGone(h.get()); }),
             list.end());
  // A null or gone node adds nothing, but the list has been cleaned by then.
  if (!node || isNodeGone(node)) return;
  // A node already listed keeps its place. A second entry would make it count twice towards the
  // cap.
  for (auto& h : list)
    if (h.get() == node) return;
  list.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self())));
}

// Trims the list to `cap` entries, oldest first, and takes the nodes out of the scene. With five
// entries and a cap of 3, the first two go. Returns how many entries were dropped for the cap, not
// counting those already gone.
int MainLayer::capMade(MadeList& list, size_t cap, const std::function<bool(LifeNode*)>& removable) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const Handle<LifeNode>& h) { return isNodeGone(h.get()); }),
             list.end());
  int removed = 0;
  while (list.size() > cap) {
    auto it = list.begin();
    if (removable) {
      // Takes the oldest entry that may go. When none may, the loop ends and the list stays above
      // the cap.
      it = std::find_if(list.begin(), list.end(),
                        [&](const Handle<LifeNode>& h) { return removable(h.get()); });
      if (it == list.end()) break;
    }
    // The pointer is read before the erase, which makes the iterator invalid.
    LifeNode* node = it->get();
    list.erase(it);
    if (node && !isNodeGone(node)) {
      // The data goes first: removeFromParent may free the node, so nothing touches it afterwards.
      LifeTool.removeData(node);
      node->removeFromParent();
    }
    ++removed;
  }
  return removed;
}

// Tags 87 to 96 go in pairs: 87 and 88 give list 1, 89 and 90 list 2, up to 95 and 96 for list 5.
// 0 means the tag belongs to no list, and fillMadeLists skips such a node.
int MainLayer::candyListOfTag(int tag) {
  if (tag >= 87 && tag <= 96) return (tag - 87) / 2 + 1;
  if (tag >= 113 && tag <= 115) return kBarCandyList;
  return 0;
}

void MainLayer::fillMadeLists() {
  _printCakeTb.clear();
  _pipeCakeTb.clear();
  for (auto& l : _candyTb) l.clear();
  // Cakes are gathered first and recorded after sorting, because the order of the tree need not be
  // that of their cakeIndex.
  std::vector<std::pair<double, LifeNode*>> cakes;
  walkLife(_bg.get(), [&](LifeNode* n) {
    Value params = n->_myInfo.get("params");
    if (n->className() == "D_foodCakeBakery") {
      cakes.emplace_back(params.get("cakeIndex").asNumber(0), n);
    } else if (params.get("fromPipe").truthy()) {
      // Tested before the class D_food, so a food node with fromPipe set goes into the pipe list
      // only, whatever its tag.
      recordMade(_pipeCakeTb, n);
    } else if (n->className() == "D_food") {
      if (int list = candyListOfTag(n->_tag)) recordMade(candyList(list), n);
    }
  });
  // The lowest cakeIndex ends up at the front, where capMade starts removing. Cakes without an
  // index count as 0, and equal ones keep their tree order.
  std::stable_sort(cakes.begin(), cakes.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [index, node] : cakes) recordMade(_printCakeTb, node);
}

}  // namespace town::bakery
