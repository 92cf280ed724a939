/*
 * Builds the shown hospital floor on one strip and answers the base layer's questions about start
 * position, walk polygon and tile pictures. The ctor settles a provisional floor number, onRender
 * replaces it with the scene's and then builds in a fixed order. After that the touch hooks keep
 * the weighing scale and worn oxygen masks up to date.
 */
#include "app/hospital/layer/MainLayer.h"

#include <algorithm>

#include "app/hospital/node/S_oxygen_mask.h"
#include "app/hospital/scene/HospitalScene.h"
#include "host/props/generic_role.h"
#include "host/bar/fixed_bars.h"
#include "host/s_nodes/s_node_util.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/services/storage.h"

namespace town::hospital {

MainLayer::MainLayer() { TAG = "Main"; }

void MainLayer::ctor(const Value& params) {
  MultistoreyMainLayer::ctor(params);
  Value idx = params.get("nowIndex");
  // Anything but the numbers 1 and 2 falls back to floor 1.
  _nowIndex = idx.isNumber() && (idx.asInt() == 1 || idx.asInt() == 2) ? idx.asInt() : 1;
  _sceneId = kSceneId;
  // The key ends in the market version, so each version has its own marker. A missing marker and a
  // stored 0 both give false.
  std::string key = kFirstEnterKeyPrefix + globals.MARKET_VERSION().value_or("");
  _firstEnterMark = ST.getNumber(key);
  _isFirstEnter = _firstEnterMark.has_value() && *_firstEnterMark != 0;
  _noTouch = false;
  _minFloorNum = 1;
  _maxFloorNum = 2;
  _floors.clear();
  _guideAreaNode = Value::table();
}

void MainLayer::onRender() {
  MultistoreyMainLayer::onRender();
  if (MarketScene* sc = scene()) {
    // The scene's floor must be taken over before loadFloor() builds from it.
    _nowIndex = sc->_nowIndex;
    _arriveFloor = sc->_arriveFloor;
  }
  loadBgNode();
  loadFloor();
  initData();
  loadUI();
  setFloorEdgePos();
  // The strip's night mask stays clear: floor 1 brings its own night picture.
  snode::loadNightMask(0);
  loadFixedNode(this);
}

void MainLayer::onEnterTransitionFinish() {
  MultistoreyMainLayer::onEnterTransitionFinish();
  sound.playMusicBackground("1001");
}

void MainLayer::loadBgNode() { createStrip(kStripWidth); }

float MainLayer::getBgXByPreScene() {
  if (MarketScene* sc = scene(); sc && sc->_hasNowBgPoint) return sc->_nowBgPoint.x;
  return HospitalScene::defaultStartX();
}

float MainLayer::getDefaultBgX() {
  float x = getBgXByPreScene();
  // std::clamp needs its lower bound first, so minX and maxX are sorted here and may come in
  // either order.
  if (_bg) x = std::clamp(x, std::min(_bg->minX, _bg->maxX), std::max(_bg->minX, _bg->maxX));
  return x;
}

void MainLayer::setFloorEdgePos() {
  if (FloorBackdrop* b = backdrop()) _poly = b->getFloorEdgePos();
}

Node* MainLayer::getFloorNode(LifeNode*, LifeNode*) { return _bg.get(); }

Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

std::string MainLayer::falseFloorPicture(int floor, int tile, bool night) {
  std::string f = std::to_string(floor), t = std::to_string(tile);
  return night ? "hospital/init/" + f + "_night_" + t + ".png" : "hospital/init/" + f + "_" + t + ".png";
}

void MainLayer::refreshBalance() {
  auto* scale = publishedNode<BalanceRefresh>("_balance");
  // BalanceRefresh is not a Node, so the cast crosses to the object's Node side to check that it
  // still exists.
  if (scale && !isNodeGone(dynamic_cast<Node*>(scale))) scale->updateBalance();
}

void MainLayer::nodeTouchBeganEvent(LifeNode* node) {
  if (_nowIndex != 1) return;
  refreshBalance();
  if (node && !isNodeGone(node) && node->fields.count("_sinAction")) node->stopAllActions();
}

void MainLayer::nodeTouchEndEvent(LifeNode* node) {
  // A character put down asks the tools it wears whether they may stay (not in the role bar,
  // not on the toilet).
  if (auto* role = dynamic_cast<GenericRole*>(node); role && !isNodeGone(role)) {
    // The list is copied because a tool that is taken off during its check could change the role's
    // own list in mid-loop.
    std::vector<Handle<LifeNode>> worn = role->_takeNodeTab;
    for (auto& h : worn)
      if (auto* tool = dynamic_cast<S_oxygen_mask*>(h.get())) tool->roleTakeEndedDetect(role);
  }
  // The floor test stands after the worn-tool check, which has to run on both floors.
  if (_nowIndex != 1) return;
  refreshBalance();
}

void MainLayer::loadElevatorPopup() { openElevatorPopup(kElevatorPopupModule); }

}  // namespace town::hospital
