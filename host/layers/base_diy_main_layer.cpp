#include "host/layers/base_diy_main_layer.h"

#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "host/bar/fixed_bars.h"
#include "host/package.h"
#include "host/popup/base_popup.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/log.h"

namespace town {

void BaseDiyMainLayer::ctor(const Value& params) {
  BaseMainLayer::ctor(params);
  _diyColumns.clear();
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
  if (!_bg) createStrip(kHouseWidth);
  loadBgModule();
  if (_poly.empty()) _poly = getFloorEdgePos();
  initData();
  loadUI();
  loadFixedNode(this);
  initGameData();
  // The entry mask: nothing is touched until the game has started.
  auto mask = LayerColor::create(Color4B(255, 255, 255, 255), Size(V.w, V.h));
  mask->setTouchHitTest(false);
  mask->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); },
                   nullptr, nullptr, nullptr});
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
  right->p(left->getPositionX() + left->getContentSize().width - 2, -135.3f)->to(_bg.get(), -10000);
  right->setScaleY(1.0522f);
  auto wall = Sprite::create("diyroom/background/wall.png");
  wall->setAnchorPoint({0, 0});
  wall->p(1343.4f, -35.9f)->to(_bg.get(), -9994);
}

Polygon BaseDiyMainLayer::getFloorEdgePos(LifeNode*) {
  if (!_poly.empty()) return _poly;
  // The house's floor: a band along the front of the rooms.
  return {{33, 9}, {33, 196}, {1598.5f, 251.5f}, {6537, 251.9f}, {6652, 8}};
}

std::vector<Polygon> BaseDiyMainLayer::getWallEdgePos() {
  return {{{1606, 285}, {1604, 630}, {6533, 640}, {6533, 280}}};
}

Node* BaseDiyMainLayer::getFloorNode(LifeNode*, LifeNode*) { return _bg.get(); }

void BaseDiyMainLayer::gameStart() {
  if (_gameStarted) return;
  BaseMainLayer::gameStart();
  auto open = [this] {
    if (_mask) _mask->remove();
    _mask.reset();
    if (judgeLifeTouch()) _noTouch = false;
    enterGuide();
  };
  if (Node* m = _mask.get()) {
    m->runAction(act::sequence({act::fadeOut(_whiteMaskTime), act::fn(open)}));
  } else {
    open();
  }
}

void BaseDiyMainLayer::onExitTransitionStart() {
  for (auto& h : _musicTable) sound.stopSound(h);
  _musicTable.clear();
  BaseMainLayer::onExitTransitionStart();
}

void BaseDiyMainLayer::ownerRoleStaticNode(LifeNode* role, Point pos, std::optional<int> z) {
  ownerRoleToPlace(this, role, pos, z);
}

void BaseDiyMainLayer::fixedNodeQuit() {
  if (FixedNode* f = fixedNodeOf(this)) f->quitAllIcons();
}

std::shared_ptr<DiyPopup> BaseDiyMainLayer::makeDiyPopup() {
  Package* pkg = PackageRegistry::instance().current();
  if (pkg) {
    std::string folder = pkg->classFolder;
    for (auto& c : folder)
      if (c == '/') c = '.';
    if (auto* info = pkg->byModule(folder + ".node.popup.DiyPopup")) {
      if (auto p = std::dynamic_pointer_cast<DiyPopup>(info->make())) return p;
    }
  }
  return std::make_shared<DiyPopup>();
}

DiyPopup* BaseDiyMainLayer::loadDIYPopup(LifeNode* node, const std::string& name) {
  if (isNodeGone(node) || isLoadDiyPopup(node)) return nullptr;
  node->fields["_isNotFirstIn"] = true;
  setLoadDiyPopup(node, true);
  auto popup = makeDiyPopup();
  DiyPopupParams params;
  params.frameName = "common/diy/frame.png";
  params.node = node;
  params.nodeName = name;
  params.mainlayer = this;
  params.layer = this;
  popup->ctorDiy(params);
  popup->setAnchorPoint({0, 0});
  popup->to(this, 990);
  _diypopup = Handle<Node>(popup);
  popup->enter();
  popup->loadButton();
  return popup.get();
}

}  // namespace town
