/*
 * Sets up a DIY house: background, floor and wall shapes, saved layout, fixed controls and DIY
 * controls. onRender builds these in a set order and ends by covering the screen with a white mask
 * and setting _noTouch; gameStart later fades the mask out and gives touch back. The floor outline
 * is held in _poly once it is filled, and later floor queries answer from there.
 */
#include "host/layers/base_diy_main_layer.h"

#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "host/bar/fixed_bars.h"
#include "host/diy/diy_package.h"
#include "host/diy/diyroom_tool.h"
#include "host/package.h"
#include "host/popup/base_popup.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/log.h"

namespace town {

// The id chosen here is provisional: onRender replaces it when the scene carries a nonzero one.
void BaseDiyMainLayer::ctor(const Value& params) {
  BaseMainLayer::ctor(params);
  _diyColumns.clear();
  // Without an id in the entry the place is the running DIY package's own.
  if (!params.get("sceneId").isNumber())
    if (const DiyPackageConfig* cfg = diy::current()) _sceneId = cfg->sceneId;
}

void BaseDiyMainLayer::onRender() {
  BaseMainLayer::onRender();
  // The place is the one the host entered (the house comes in under the first room's name).
  if (MarketScene* sc = scene(); sc && sc->_sceneId != 0) _sceneId = sc->_sceneId;
  // Columns, the pool and the diving board add themselves while the layout loads.
  _diyColumns.clear();
  auto holder = Node::create();
  holder->setName("diyUiEmpty");
  holder->to(this, 20);
  _diyUiEmpty = holder;
  loadBgNode();
  // A fallback for when loadBgNode leaves no _bg: without it loadBgModule returns early and
  // getFloorNode has nothing to hand out.
  if (!_bg) createStrip(kHouseWidth);
  loadBgModule();
  // A floor outline that is already set is kept; only an empty one takes the house polygon.
  if (_poly.empty()) _poly = getFloorEdgePos();
  initData();
  loadUI();
  loadFixedNode(this);
  DiyroomTool.loadDiyUi(this);
  DiyroomTool.loadDiyContentUi(this);
  initGameData();
  // The entry mask: nothing is touched until the game has started.
  auto mask = LayerColor::create(Color4B(255, 255, 255, 255), Size(V.w, V.h));
  // With the hit test off the mask's handler takes touches wherever they land, and swallowing them
  // keeps them from the nodes below.
  mask->setTouchHitTest(false);
  mask->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); },
                   nullptr, nullptr, nullptr});
  // Far above the DIY holder at 20, so the mask covers the controls as well.
  mask->to(this, 10000);
  _mask = mask;
  _noTouch = true;
}

void BaseDiyMainLayer::loadBgNode() {
  auto strip = createStrip(kHouseWidth);
  _emptyNode = Handle<Node>(strip);
}

void BaseDiyMainLayer::loadBgModule() {
  if (!_bg) return;
  // The house: two background halves and the wall behind the rooms.
  auto left = Sprite::create(globals.IS_MARKET_NIGHT() ? "diyroom/background/1_night.png"
                                                       : "diyroom/background/1.png");
  left->setAnchorPoint({0, 0});
  left->p(-163.0f, -135.3f)->to(_bg.get(), -10000);
  left->setScaleY(1.0522f);
  auto right = Sprite::create(globals.IS_MARKET_NIGHT() ? "diyroom/background/2_night.png"
                                                        : "diyroom/background/2.png");
  right->setAnchorPoint({0, 0});
  // Starts 2 units before the left half ends, so no gap shows at the seam. The unscaled width is
  // right here because only the height is scaled: a width of 1000 would put this half at -163 +
  // 1000 - 2 = 835.
  right->p(left->getPositionX() + left->getContentSize().width - 2, -135.3f)->to(_bg.get(), -10000);
  right->setScaleY(1.0522f);
  auto wall = Sprite::create("diyroom/background/wall.png");
  wall->setAnchorPoint({0, 0});
  // -9994 draws the wall in front of both halves at -10000, yet still behind the room's contents
  // at ordinary depths.
  wall->p(1343.4f, -35.9f)->to(_bg.get(), -9994);
}

// The outline starts at the front left corner, follows the back edge to the right and ends at the
// front right corner; closing it gives the front edge. The back edge dips from about y 281 to 128
// between x 955 and 1545.
Polygon BaseDiyMainLayer::houseFloorPolygon() {
  return {{33.25f, 9.43f},     {33.26f, 196.22f},   {172.20f, 197.85f},  {172.20f, 281.57f},  {955.20f, 281.57f},
          {955, 178.20f},      {1458.50f, 179.08f}, {1456.36f, 127.92f}, {1545.34f, 128.82f}, {1598.50f, 251.56f},
          {3714.54f, 250.94f}, {6537.00f, 251.94f}, {6652.00f, 8.05f}};
}

// Each quad runs bottom left, top left, top right, bottom right. Gaps of about 74 to 80 units
// separate neighbours, so a point between two walls belongs to neither.
std::vector<Polygon> BaseDiyMainLayer::houseWallQuads() {
  return {{{1606.08f, 284.83f}, {1604.36f, 630.54f}, {2843.00f, 641.10f}, {2843.00f, 281.10f}},
          {{2917.4f, 280}, {2917.4f, 640}, {3917.4f, 640}, {3917.4f, 280}},
          {{3992.5f, 279.3f}, {3992.5f, 639.3f}, {5508.5f, 639.3f}, {5508.5f, 279.3f}},
          {{5588.2f, 279.8f}, {5588.2f, 639.8f}, {6533.2f, 639.8f}, {6533.2f, 279.8f}}};
}

Polygon BaseDiyMainLayer::getFloorEdgePos(LifeNode*) {
  if (!_poly.empty()) return _poly;
  return houseFloorPolygon();
}

std::vector<Polygon> BaseDiyMainLayer::getWallEdgePos() { return houseWallQuads(); }

// Both arguments are ignored: whatever is asked about, the floor is the one background node.
Node* BaseDiyMainLayer::getFloorNode(LifeNode*, LifeNode*) { return _bg.get(); }

void BaseDiyMainLayer::gameStart() {
  if (_gameStarted) return;
  BaseMainLayer::gameStart();
  auto open = [this] {
    if (_mask) _mask->remove();
    _mask.reset();
    // Removing the mask does not by itself allow touch: _noTouch stays set when judgeLifeTouch
    // says no, while the guide is entered either way.
    if (judgeLifeTouch()) _noTouch = false;
    enterGuide();
  };
  // The fade has to finish before open runs, so touches stay swallowed during it; with no mask,
  // open runs at once.
  if (Node* m = _mask.get()) {
    m->runAction(act::sequence({act::fadeOut(_whiteMaskTime), act::fn(open)}));
  } else {
    open();
  }
}

void BaseDiyMainLayer::onExitTransitionStart() {
  for (auto& h : _musicTable) sound.stopSound(h);
  // The handles are dropped once stopped, so a second exit has nothing left to stop.
  _musicTable.clear();
  BaseMainLayer::onExitTransitionStart();
}

void BaseDiyMainLayer::ownerRoleStaticNode(LifeNode* role, Point pos, std::optional<int> z) {
  ownerRoleToPlace(this, role, pos, z);
}

void BaseDiyMainLayer::fixedNodeQuit() {
  if (FixedNode* f = fixedNodeOf(this)) f->quitAllIcons();
}

std::shared_ptr<DiyPopup> BaseDiyMainLayer::makeDiyPopup() { return makePackageDiyPopup(); }

// Returns null and opens nothing when the node is gone or isLoadDiyPopup already holds for it, so
// callers must check the result.
DiyPopup* BaseDiyMainLayer::loadDIYPopup(LifeNode* node, const std::string& name) {
  if (isNodeGone(node) || isLoadDiyPopup(node)) return nullptr;
  return openDiyPopup(this, node, name, makeDiyPopup());
}

}  // namespace town
