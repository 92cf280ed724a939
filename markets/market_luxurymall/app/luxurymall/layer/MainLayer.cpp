/*
 * Builds one floor of the mall, opens its pop-ups and moves between floors. ctor checks the
 * requested floor, then onRender takes the scene's floor number and builds strip, floor, nodes,
 * interface and walk polygon in that order. A floor change does not rebuild this layer in place:
 * enterNextFloor enters the scene again and hands over the strip's x, which getBgXByPreScene reads
 * when the next strip starts. The live-node getters filter stored handles, so their callers never
 * meet a removed node.
 */
#include "app/luxurymall/layer/MainLayer.h"

#include <algorithm>
#include <cmath>

#include "app/luxurymall/node/S_elevator.h"
#include "app/luxurymall/scene/LuxurymallScene.h"
#include "engine/action.h"
#include "host/bar/fixed_bars.h"
#include "host/package.h"
#include "host/popup/base_popup.h"
#include "host/s_nodes/s_node_util.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

// Stands in for a play whose pop-up class is not registered: a frame with a close button, so
// that the child can always get back to the place.
class PlaceholderPopup : public BasePopup {
 public:
  void onRender() override {
    BasePopup::onRender();
    loadButton();
  }
};

// loadFalseFloor divides by this value, so a zero or negative scale is replaced by 1.
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}

// Falls through to the plain pop-up both when the module is unknown and when its class is not a
// BasePopup, so callers never get null.
std::shared_ptr<BasePopup> makePopup(const std::string& module) {
  if (auto* info = PackageRegistry::instance().importModule(module))
    if (auto p = std::dynamic_pointer_cast<BasePopup>(info->make())) return p;
  release_print("[LUXURYMALL] play not built yet, opening a plain pop-up for", module);
  auto plain = std::make_shared<PlaceholderPopup>();
  // The tag is the part after the last dot: "app.luxurymall.node.PopupElevator" gives
  // "PopupElevator". A name without a dot is used whole.
  auto dot = module.rfind('.');
  plain->TAG = dot == std::string::npos ? module : module.substr(dot + 1);
  return plain;
}

// Keeps the nodes that still exist, are of type T and are not marked gone. The result holds raw
// pointers, so use it at once and do not store it.
template <class T>
std::vector<T*> alive(const std::vector<Handle<LifeNode>>& list) {
  std::vector<T*> out;
  for (auto& h : list)
    if (auto* n = dynamic_cast<T*>(h.get()); n && !isNodeGone(n)) out.push_back(n);
  return out;
}

}  // namespace

MainLayer::MainLayer() { TAG = "Main"; }

void MainLayer::ctor(const Value& params) {
  MultistoreyMainLayer::ctor(params);
  Value idx = params.get("nowIndex");
  _nowIndex = idx.isNumber() && idx.asNumber() >= 1 && idx.asNumber() <= kFloorCount ? idx.asInt() : 1;
  _sceneId = kSceneId;
  _noTouch = false;
  _maxFloorNum = kFloorCount;
  _minFloorNum = 1;
  _guideAreaNode = Value::table();
  _elevatorDoors.clear();
  _elevatorBtn.clear();
  _kitchenFoodList.clear();
  _shotPoly = {{1410, 0}, {1410, 611}, {1875, 611}, {1875, 0}};
}

void MainLayer::onRender() {
  MultistoreyMainLayer::onRender();
  // Has to come before the building steps, since the scene's floor number overrides the one read
  // in ctor.
  if (MarketScene* sc = scene()) _nowIndex = sc->_nowIndex;
  loadBgNode();
  loadFloor();
  initData();
  loadUI();
  setFloorEdgePos();
  loadFixedNode(this);
  snode::loadNightMask();
}

float MainLayer::getBgXByPreScene() {
  float x = 0;
  if (MarketScene* sc = scene())
    x = sc->_nowBgPoint.x;
  else if (_hasNowBgPoint)
    x = _nowBgPoint.x;
  // std::clamp needs its lower bound first, so the two limits are sorted in case minX is the
  // larger one. Without a strip the x passes unclamped.
  if (_bg) x = std::clamp(x, std::min(_bg->minX, _bg->maxX), std::max(_bg->minX, _bg->maxX));
  return x;
}

void MainLayer::loadBgNode() { createStrip(kStripWidth); }

void MainLayer::setFloorEdgePos() {
  // Without a backdrop the previous walk polygon is kept.
  if (FloorBackdrop* b = backdrop()) _poly = b->getFloorEdgePos();
  _shotPoly = {{1410, 0}, {1410, 611}, {1875, 611}, {1875, 0}};
}

Node* MainLayer::getFloorNode(LifeNode*, LifeNode*) { return _bg.get(); }

Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

void MainLayer::onEnterTransitionFinish() {
  MultistoreyMainLayer::onEnterTransitionFinish();
  if (Tool.isChristmas())
    sound.playMusicBackground("02021");
  else
    sound.playMusicBackground("45001");
}

void MainLayer::onExitTransitionStart() {
  sound.stopMusic();
  MultistoreyMainLayer::onExitTransitionStart();
}

void MainLayer::loadMilkTeaPopup() {
  auto popup = makePopup(kMilkTeaModule);
  PopupParams pp;
  pp.frameName = "luxurymall/1/static/popup/master.png";
  pp.layer = this;
  popup->ctor(pp);
  popup->setAnchorPoint({0, 0});
  addChild(popup, 9999);
  popup->enter();
  statsOP.recordModuleTimeStart("奶茶");
  soundEffect.playEffect("sfx26109015");
  _hasPopup = true;
}

S_elevator* MainLayer::elevator() const {
  auto* e = dynamic_cast<S_elevator*>(_elevator.get());
  return e && !isNodeGone(e) ? e : nullptr;
}

std::vector<S_elevator_door*> MainLayer::elevatorDoors() const { return alive<S_elevator_door>(_elevatorDoors); }

std::vector<S_elevator_button*> MainLayer::elevatorButtons() const {
  return alive<S_elevator_button>(_elevatorBtn);
}

void MainLayer::loadElevatorPopup() {
  // The flag blocks repeated taps. It is set only after the cabin check, so a call without a cabin
  // does not lock out the next one.
  if (_isAppear) return;
  S_elevator* cabin = elevator();
  if (!cabin) return;
  _isAppear = true;
  if (!cabin->_isOpen) {
    // The cabin is marked open inside the loop, so with no live door it stays closed.
    for (S_elevator_door* door : elevatorDoors()) {
      door->_touchTag = true;
      door->_status = 1;
      cabin->_isOpen = true;
      door->openDoor();
    }
  }
  auto popup = makePopup(kElevatorModule);
  PopupParams pp;
  pp.frameName = "common/elevator/s_frame.png";
  // The frame never shrinks below 1: a strip scale of 0.5 gives 0.6 and is raised to 1, while a
  // scale of 1 gives 1.2.
  pp.size = std::max(1.0f, 1.2f * stripScale());
  pp.layer = this;
  popup->ctor(pp);
  popup->setAnchorPoint({0, 0});
  addChild(popup, 50);
  popup->enter();
  // A second call within 0.5 s is ignored.
  if (_emptyPopup && !isNodeGone(_emptyPopup.get())) Tool.removeNode(_emptyPopup.get());
  // An invisible child node carries the delay. A guard left from an earlier call was removed just
  // before, so only the newest one clears the flag.
  auto guard = Node::create();
  guard->setContentSize(Size(0.1f, 0.1f));
  guard->setVisible(false);
  guard->to(this);
  _emptyPopup = guard;
  Handle<MainLayer> self(std::static_pointer_cast<MainLayer>(this->self()));
  guard->runAction(act::sequence({act::delay(0.5), act::fn([self] {
                                    if (MainLayer* l = self.get()) l->_isAppear = false;
                                  })}));
}

void MainLayer::loadFalseFloor(bool) {
  if (!_bg) return;
  float scale = stripScale();
  float x = _bg->getPositionX();
  // Tile numbers start at 1. At scale 1 with x = -1500 and a view 1136 wide, the left edge falls
  // in tile 2 and the right edge (2636) in tile 3, so tiles 2 and 3 are loaded. The clamp keeps
  // both within 1 to 6.
  int first = std::clamp(int(std::floor(-x / kTileWidth / scale)) + 1, 1, kTiles);
  int last = std::clamp(int(std::floor((-x + V.w) / kTileWidth / scale)) + 1, 1, kTiles);
  for (auto& [floor, holder] : _floors)
    if (holder && !dynamic_cast<FloorBackdrop*>(holder.get())) holder->setLocalZOrder(9999);
  for (auto& [floor, holder] : _floors) {
    // The current floor is skipped, as are empty holders and real backdrops, so flat pictures go
    // only into plain holders.
    if (floor == _nowIndex || !holder || dynamic_cast<FloorBackdrop*>(holder.get())) continue;
    for (int j = first; j <= last; ++j) {
      auto tile = D.img("luxurymall/init/" + std::to_string(floor) + "_" + std::to_string(j) + ".png");
      tile->setAnchorPoint({0, 0});
      if (floor == 2) tile->setScaleY(1.005f);
      tile->p(kTileWidth * float(j - 1), 0)->to(holder.get(), 50 - floor);
    }
  }
}

void MainLayer::enterNextFloor(int index, bool arriveFloor, bool isMulChange) {
  // True also when the index equals the current floor: going from 1 to 2 gives false, from 2 to 1
  // true.
  bool downTag = !(index > _nowIndex);
  corvinaData.markPageStatisticContinue(_moduleName);
  Value params = Value::table();
  params["nowIndex"] = index;
  params["arriveFloor"] = arriveFloor;
  // Carrying the strip's x over makes the next floor open at the same horizontal place; without a
  // strip it is 0.
  params["nowBgPoint"] = Value(Point(_bg ? _bg->getPositionX() : 0, 0));
  params["isFadeWhite"] = true;
  params["isFloorMove"] = _isFloorMove;
  params["isMulChange"] = isMulChange;
  params["downTag"] = downTag;
  _lastFloorChange = params;
  Tool.enterSceneWithLoading(kSceneName, params);
}

void MainLayer::extraDoResume() {
  for (S_elevator_button* b : elevatorButtons()) b->updateEvent();
}

bool MainLayer::roleDiyGuide() {
  // The base class's guide is reached on floor 1 only.
  if (_nowIndex != 1) return false;
  return MultistoreyMainLayer::roleDiyGuide();
}

void MainLayer::overHandle() {
  std::string name = "recordLuxurymall" + std::to_string(_nowIndex) + "End";
  // The event is recorded only if it is defined, for floor 2 "recordLuxurymall2End"; otherwise the
  // call does nothing.
  if (statsOP.has(name)) statsOP.record(name);
}

}  // namespace town::luxurymall
