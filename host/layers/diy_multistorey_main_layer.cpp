/*
 * Runs a furnishable building of several floors from the settings in `values`: floor range, strip
 * width, movement limits per floor and scene name. Construction settles which floor is shown, and
 * rendering builds the strip, layout, bars and furnishing controls with touch blocked. The end of
 * the scene transition starts music and the game, and `gameInitFinish` hands touch back. A floor
 * change does not swap nodes in place: it enters the scene again, with parameters that the next
 * construction reads. Floor outlines and limits come from backdrops, of which the shown floor's is
 * reused when it is in `_floors`.
 */
#include "host/layers/diy_multistorey_main_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/error.h"
#include "engine/shader.h"
#include "host/bar/fixed_bars.h"
#include "host/diy/diy_package.h"
#include "host/diy/diyroom_tool.h"
#include "host/services/log.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/strip_start.h"
#include "host/popup/base_popup.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/sound.h"

namespace town {

namespace {
// A scale of zero or less becomes 1, so callers can divide by the result.
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}
}  // namespace

void DiyMultistoreyMainLayer::ctor(const Value& params) {
  MultistoreyMainLayer::ctor(params);
  _minFloorNum = values.minFloor;
  _maxFloorNum = values.maxFloor;
  if (!params.get("nowIndex").isNumber()) _nowIndex = values.defaultFloor;
  // With floors 1 to 3, a request for 5 shows floor 3. `std::clamp` needs the lowest floor to be
  // no higher than the top one.
  _nowIndex = std::clamp(_nowIndex, _minFloorNum, _maxFloorNum);
  if (!params.get("sceneId").isNumber()) _sceneId = values.placeId;
  // A numeric global wins over the place's own default.
  Value z = globals.get(values.limitZorGlobal);
  _limitZor = z.isNumber() ? z.asInt() : values.limitZorDefault;
  _guidePropTable = Value::object({{"DynamicNode", true}});
  _diyColumns.clear();
}

void DiyMultistoreyMainLayer::onRender() {
  MultistoreyMainLayer::onRender();
  // The frame's holder of the design button and item bar.
  auto holder = Node::create();
  holder->setName("diyUiEmpty");
  holder->to(this, 20);
  _diyUiEmpty = holder;
  loadBgNode();
  loadBgModule();
  initData();
  loadUI();
  loadFixedNode(this);
  DiyroomTool.loadDiyUi(this);
  DiyroomTool.loadDiyContentUi(this);
  // Comes after the loading steps, so a backdrop they left in `_floors` is reused instead of a
  // second one being made.
  setFloorEdgePos();
  // The white cover hides the place until the opening ends.
  if (MarketScene* sc = values.whiteCover ? scene() : nullptr) {
    auto cover = LayerColor::create(Color4B(255, 255, 255, 255), Size(V.w, V.h));
    cover->setTouchHitTest(false);
    // Hangs on the scene, not on this layer, so its depth counts among the scene's children.
    cover->to(sc, 9990000);
    _mask = cover;
  }
  // Stays set until `gameInitFinish`, so touches during the opening are refused.
  _noTouch = true;
}

void DiyMultistoreyMainLayer::loadBgNode() {
  auto empty = Node::create();
  empty->setContentSize(Size(V.w, V.h));
  empty->to(this, 0);
  _emptyNode = empty;
  auto strip = createStrip(values.stripWidth);
  strip->reparent(empty, 0);
  // Set first, so the strip handed to `stripStartX` already carries this floor's limits.
  setBgMoveLimitX();
  // The entry's x as it comes (a floor change has limited it already), kept on the place.
  strip->setPositionX(stripStartX(_hasNowBgPoint ? _nowBgPoint.x : 0, *strip));
  float s = stripScale();
  // On floor 2 of 1 to 3 at scale 1 the strip may go from -744 to 744; on the lowest floor `maxY`
  // is 0, on the top one `minY` is.
  strip->maxY = float(_nowIndex - _minFloorNum) * kFloorGap * s;
  strip->minY = -float(_maxFloorNum - _nowIndex) * kFloorGap * s;
}

// A floor without a row gets 0 as its right limit.
float DiyMultistoreyMainLayer::maxXOf(int floor) const {
  auto it = values.rows.find(floor);
  return it == values.rows.end() ? 0 : it->second.maxX * stripScale();
}

void DiyMultistoreyMainLayer::setBgMoveLimitX() {
  if (!_bg) return;
  float s = stripScale();
  auto it = values.rows.find(_nowIndex);
  _bg->maxX = maxXOf(_nowIndex);
  // `minXWidth` is in design units and needs scaling; the strip's own width is taken as it is. A
  // width of 3000 on a screen of 1000 gives a `minX` of -2000.
  float width = (it != values.rows.end() && it->second.minXWidth) ? *it->second.minXWidth * s : _bg->myWidth;
  _bg->minX = V.fullSize.width - width;
}

// For another floor each call makes a new backdrop, given its parameters but without `loadNodes`,
// so it serves questions about geometry and shows nothing. The result is null when `makeBackdrop`
// has none.
std::shared_ptr<FloorBackdrop> DiyMultistoreyMainLayer::backdropFor(int floor) {
  if (floor == _nowIndex) {
    auto it = _floors.find(floor);
    if (it != _floors.end())
      if (auto bd = std::dynamic_pointer_cast<FloorBackdrop>(it->second)) return bd;
  }
  auto bd = makeBackdrop(floor);
  if (bd) bd->ctor(_sceneParams);
  return bd;
}

// Without a backdrop the former outline and limits stay.
void DiyMultistoreyMainLayer::setFloorEdgePos() {
  if (auto bd = backdropFor(_nowIndex)) {
    _poly = bd->getFloorEdgePos();
    _diyBgOffsetY = bd->getDiyBgOffsetY();
    _limitMoveLeft = bd->getLimitMoveLeft();
    _limitMoveRight = bd->getLimitMoveRight();
  }
}

// A node noted on another floor is measured against that floor's outline; with no backdrop there,
// the shown floor's outline answers.
Polygon DiyMultistoreyMainLayer::getFloorEdgePos(LifeNode* node) {
  if (node && !isNodeGone(node) && node->_nowFloorIndex && *node->_nowFloorIndex != _nowIndex)
    if (auto bd = backdropFor(*node->_nowFloorIndex)) return bd->getFloorEdgePos();
  return _poly;
}

std::vector<Polygon> DiyMultistoreyMainLayer::getWallEdgePos() {
  auto bd = backdropFor(_nowIndex);
  return bd ? bd->getWallEdgePos() : std::vector<Polygon>{};
}

void DiyMultistoreyMainLayer::loadElevatorPopup() {
  // Checks the name published on the layer, not the `_elevator` field.
  if (!publishedNode<Node>("_elevator")) return;
  openElevatorPopup(values.elevatorPopup);
}

std::optional<FloorBackdrop::MoveRect> DiyMultistoreyMainLayer::getLimitMoveRect(LifeNode*) {
  auto bd = backdropFor(_nowIndex);
  return bd ? bd->getLimitMoveRect() : std::nullopt;
}

void DiyMultistoreyMainLayer::shaderWave(Node* node, float high, float speed, float waveNum, float offY) {
  // The `town::` prefix is needed: the plain name would find this method itself.
  if (node && !isNodeGone(node)) town::shaderWave(*node, high, speed, waveNum, offY);
}

// With a cover, the start runs 0.3 s later from the cover's action, so the layer is looked up
// again through the handle; without one it runs at once.
void DiyMultistoreyMainLayer::onEnterTransitionFinish() {
  Handle<DiyMultistoreyMainLayer> h(std::static_pointer_cast<DiyMultistoreyMainLayer>(self()));
  auto open = [h] {
    if (auto* l = h.get()) {
      l->loadMultipleMusic();
      l->gameStart();
    }
  };
  if (Node* cover = _mask.get()) {
    cover->runAction(act::sequence({act::delay(0.3), act::fn(open), act::fadeOut(0.2)}));
  } else {
    open();
  }
}

void DiyMultistoreyMainLayer::gameInitFinish() {
  LifeTool.openRootNodeSchedule();
  _noTouch = false;
}

void DiyMultistoreyMainLayer::onExitTransitionStart() {
  DiyroomTool.closeDIY(this);
  for (auto& m : _musicTable) sound.stopSound(m);
  // Emptied so that a later pass does not stop the same sounds again.
  _musicTable.clear();
  MultistoreyMainLayer::onExitTransitionStart();
}

bool DiyMultistoreyMainLayer::diyBarOpen() const {
  // The item bar is open all through furnishing mode, also while it has stepped aside for a
  // drag (the stairs refuse every drop then).
  if (_isDiyMode) return true;
  // An empty handle or another kind of node casts to null and counts as closed.
  auto* bar = dynamic_cast<DiyContentBar*>(_diyContentBar.get());
  return bar && bar->_isEnter;
}

void DiyMultistoreyMainLayer::touchBg() { bindFloorSwipe(); }

bool DiyMultistoreyMainLayer::stripMoveBlocked(float y) {
  FixedNode* f = fixedNodeOf(this);
  RoleBar* bar = f ? f->_bar.get() : nullptr;
  // At scale 1, with the role bar in, a touch at y 139 is blocked and one at 140 scrolls.
  return bar && bar->_isEnter && y < 140 * stripScale();
}

DiyPopup* DiyMultistoreyMainLayer::loadDIYPopup(LifeNode* node, const std::string& name) {
  return openDiyPopup(this, node, name, makePackageDiyPopup());
}

// Carries the strip's x to the next entry; y goes as 0.
void DiyMultistoreyMainLayer::enterNextFloor(int index, bool arriveFloor, bool isMulChange) {
  corvinaData.markPageStatisticContinue(_moduleName);
  MarketScene* sc = scene();
  bool downTag = index == _nowIndex;
  float x = _bg ? _bg->getPositionX() : 0;
  // Only the right limit of the target floor is applied: with a limit of 0, x 100 becomes 0 and
  // -500 stays. Entering the same floor again keeps x untouched.
  if (!downTag && x >= maxXOf(index)) x = maxXOf(index);
  Value params = Value::table();
  params["nowIndex"] = index;
  params["arriveFloor"] = arriveFloor;
  params["nowBgPoint"] = Value(Point(x, 0));
  params["isFadeWhite"] = true;
  params["forceType"] = 10;
  params["isFloorMove"] = _isFloorMove;
  params["isMulChange"] = isMulChange;
  params["downTag"] = downTag;
  if (sc) {
    // Passed on only when numeric; otherwise the next `ctor` falls back to `values.placeId`.
    if (sc->_params.get("sceneId").isNumber()) params["sceneId"] = sc->_params.get("sceneId");
    params["isDiyhouse"] = sc->_isDiyhouse;
  }
  enterSceneWithLoading(values.sceneName, params);
}

// Unlike `enterNextFloor`, passes x without fitting it to the target floor, and sends no
// `isFadeWhite`, `forceType` or `downTag`.
void DiyMultistoreyMainLayer::enterFloorAsEntered(int index, bool arriveFloor, bool isMulChange) {
  corvinaData.markPageStatisticContinue(_moduleName);
  MarketScene* sc = scene();
  Value params = Value::table();
  params["nowIndex"] = index;
  params["arriveFloor"] = arriveFloor;
  params["nowBgPoint"] = Value(Point(_bg ? _bg->getPositionX() : 0, 0));
  params["isFloorMove"] = _isFloorMove;
  params["isMulChange"] = isMulChange;
  if (sc) {
    params["isDiyhouse"] = sc->_isDiyhouse;
    if (sc->_params.get("sceneId").isNumber()) params["sceneId"] = sc->_params.get("sceneId");
  }
  enterSceneWithLoading(values.sceneName, params);
}

// Ignores the night flag: floor 2, tile 3 gives "init/2_3.png" under the scene's name by day and
// night.
std::string DiyMultistoreyMainLayer::falseFloorPicture(int floor, int tile, bool) {
  return values.sceneName + "/init/" + std::to_string(floor) + "_" + std::to_string(tile) + ".png";
}

// Writes the same flag as the opening, and locks are not counted: one unlock ends them all.
void DiyMultistoreyMainLayer::contorLifeTouch(bool lock) { _noTouch = lock; }

void DiyMultistoreyMainLayer::nodeTouchBeganEvent(LifeNode* node) { barStepAside(node); }

void DiyMultistoreyMainLayer::nodeTouchEndEvent(LifeNode* node) { barComeBack(node); }

void DiyMultistoreyMainLayer::pieceDragBegan(LifeNode* piece, bool fromBar) { barStepAside(piece, fromBar); }

void DiyMultistoreyMainLayer::pieceDragEnded(LifeNode* piece) { barComeBack(piece); }

void DiyMultistoreyMainLayer::hideBtn() {
  if (MarketScene* sc = scene())
    if (BaseButtonLayer* b = sc->getButtonLayer()) {
      if (b->_backBtn) b->_backBtn->hide();
    }
}

// The base runs first, so `_nowPy` is read as it leaves it. The node shifts against it in design
// units: 372 at scale 0.5 gives -744.
void DiyMultistoreyMainLayer::resetNowPy() {
  MultistoreyMainLayer::resetNowPy();
  if (Node* up = _diyUpAddBg.get(); up && _bg) up->setPositionY(-_bg->_nowPy / stripScale());
}

}  // namespace town
