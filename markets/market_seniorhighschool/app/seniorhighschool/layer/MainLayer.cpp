/*
 * Builds and runs the school's main layer for one of its two floors, with `_nowIndex` choosing the
 * walk polygon, scroll limits and music. onRender settles that index first, then lays the strip,
 * the interface, the music, the floor and the night mask in turn. Changing floors does not swap
 * anything in place: enterNextFloor enters the scene again with the new index in its parameters.
 * On the way out the drawings are saved before the base layer's exit step.
 */
#include "app/seniorhighschool/layer/MainLayer.h"

#include <algorithm>
#include <cmath>

#include "app/seniorhighschool/scene/SeniorhighschoolScene.h"
#include "engine/error.h"
#include "host/bar/fixed_bars.h"
#include "host/s_nodes/s_base_draw_board.h"
#include "host/s_nodes/s_node_util.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {

struct Pt {
  float x, y;
};

// Walk polygons of both floors, strip design units.
constexpr Pt kPoly1[] = {{121.37f, 19.00f},  {151.95f, 25.00f},  {334.92f, 25.00f},  {378.08f, 46.59f},
                         {448.70f, 145.00f}, {1380.00f, 145.00f}, {1380.00f, 231.05f}, {2050.44f, 237.23f},
                         {2085.35f, 301.66f}, {2315.39f, 302.24f}, {2346.50f, 231.94f}, {2731.42f, 224.30f},
                         {2770.10f, 26.90f},  {3238.70f, 28.70f},  {3215.50f, 147.10f}, {3358.80f, 151.70f},
                         {3358.50f, 26.90f},  {3820.70f, 27.20f},  {3718.10f, 232.10f}, {3850.90f, 233.80f},
                         {3960.14f, 19.00f}};
constexpr Pt kPoly2[] = {{-0.92f, -1.00f},   {86.06f, 180.15f},  {387.44f, 179.79f}, {393.42f, 57.35f},
                         {627.68f, 57.19f},  {676.14f, 201.47f}, {870.93f, 363.62f}, {1106.70f, 369.49f},
                         {1096.82f, 79.79f}, {1368.20f, 80.27f}, {1368.61f, 270.53f}, {2161.76f, 269.70f},
                         {2211.02f, 289.16f}, {2709.07f, 289.10f}, {2803.26f, 277.30f}, {2947.19f, 225.55f},
                         {3520.14f, 224.49f}, {3521.69f, 288.01f}, {3643.06f, 288.48f}, {3697.30f, 189.34f},
                         {3752.42f, -1.00f}};

float bgScale() { return snode::stripScale(); }

}  // namespace

MainLayer::MainLayer() { TAG = "Main"; }

Polygon MainLayer::floorPolygon(int floor) {
  // Whatever is not 2 gets the first floor's polygon.
  Polygon out;
  if (floor == 2)
    for (const Pt& p : kPoly2) out.push_back(Point(p.x, p.y));
  else
    for (const Pt& p : kPoly1) out.push_back(Point(p.x, p.y));
  return out;
}

std::pair<float, float> MainLayer::bgMoveLimit(int floor) {
  float end = floor == 2 ? kScrollEnd2 : kScrollEnd1;
  // With a screen 1280 wide, an end of 3000 and a scale of 0.5, the strip's x runs from 1280 -
  // 1500 = -220 up to 0.
  return {V.fullSize.width - end * bgScale(), 0.f};
}

void MainLayer::ctor(const Value& params) {
  MultistoreyMainLayer::ctor(params);
  Value idx = params.get("nowIndex");
  // A missing index, one that is not a number or one other than 1 and 2 opens the first floor.
  _nowIndex = idx.isNumber() && (idx.asInt() == 1 || idx.asInt() == 2) ? idx.asInt() : 1;
  _minFloorNum = 1;
  _maxFloorNum = 2;
  _sceneId = kSceneId;
  _floors.clear();
  _falseFloorHolderZ = 50;
}

void MainLayer::onRender() {
  MultistoreyMainLayer::onRender();
  // The scene's index replaces the one from ctor, and must do so before loadBgNode, which reads it
  // for limits and polygon.
  if (MarketScene* sc = scene()) _nowIndex = sc->_nowIndex == 2 ? 2 : 1;
  loadBgNode();
  initData();
  loadUI();
  if (_nowIndex == 2)
    loadMultipleMusic2();
  else
    loadMultipleMusic();
  loadFloor();
  // The strip's darkening mask (clear by day), which the desk lamp and the ceiling light step.
  snode::loadNightMask();
  loadFixedNode(this);
}

void MainLayer::loadBgNode() {
  // The first limits stand while the opening x is asked (createStrip asks getDefaultBgX).
  createStrip(kStripWidth);
  // setBgMoveLimitX does nothing without a strip, so it runs after createStrip, and the opening x
  // is then brought inside the limits. std::clamp needs minX no greater than maxX, so the scaled
  // strip end must not be less than the screen width.
  setBgMoveLimitX();
  _bg->setPositionX(std::clamp(_bg->getPositionX(), _bg->minX, _bg->maxX));
  setFloorEdgePos();
}

void MainLayer::setBgMoveLimitX() {
  if (!_bg) return;
  auto [minX, maxX] = bgMoveLimit(_nowIndex);
  _bg->minX = minX;
  _bg->maxX = maxX;
  _bg->minY = _bg->maxY = 0;
}

// `_poly` is a copy for the current floor, so it has to be set again if `_nowIndex` changes.
void MainLayer::setFloorEdgePos() { _poly = floorPolygon(_nowIndex); }

Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

Node* MainLayer::getFloorNode(LifeNode*, LifeNode*) { return _bg.get(); }

void MainLayer::loadMultipleMusic() {
  if (_bgm) {
    // The earlier track is stopped first, so calling this twice does not layer the music.
    sound.stopSound(_bgm);
    _bgm = SoundHandle();
  }
  _bgm = sound.playMusicBackground("67001");
}

void MainLayer::loadMultipleMusic2() { _musicTable = sound.playMultipleMusic({kTrack1, kTrack2}); }

bool MainLayer::isForbidMoveY(float, float) {
  // The second floor forbids vertical movement everywhere, the first only while the strip's x is
  // above the scaled limit.
  if (_nowIndex == 2) return true;
  return _bg && _bg->getPositionX() > kMoveYLimit * bgScale();
}

std::string MainLayer::falseFloorPicture(int floor, int tile, bool) {
  // Floor 2, tile 3 gives a path ending in "/init/2_3.png".
  return Tool.getScencName() + "/init/" + std::to_string(floor) + "_" + std::to_string(tile) + ".png";
}

void MainLayer::enterNextFloor(int index, bool arriveFloor, bool isMulChange) {
  corvinaData.markPageStatisticContinue(_moduleName);
  Value params = Value::table();
  params["nowIndex"] = index;
  params["arriveFloor"] = arriveFloor;
  // The strip's current x goes along to the next floor, or 0 if there is no strip; y is 0 either
  // way.
  params["nowBgPoint"] = Value(Point(_bg ? _bg->getPositionX() : 0, 0));
  params["isFloorMove"] = _isFloorMove;
  params["isMulChange"] = isMulChange;
  enterSceneWithLoading(kSceneName, params);
}

void MainLayer::saveDraw() { S_baseDrawBoard::saveAllDrawings(this); }

void MainLayer::loadChangeParticleB(LifeNode* node1, LifeNode*) {
  soundEffect.playEffect("sfx26105020");
  // The sound plays regardless, but the particle needs a node that still exists, as it is attached
  // to its centre.
  if (!node1 || isNodeGone(node1)) return;
  Size cs = node1->getContentSize();
  snode::addParticle(node1, "huanzhuang1", Point(cs.width / 2, cs.height / 2), 5000);
}

void MainLayer::onExitTransitionStart() {
  guarded("scene", [&] { saveDraw(); });
  sound.stopMultipleMusic();
  _musicTable.clear();
  MultistoreyMainLayer::onExitTransitionStart();
}

}  // namespace town::seniorhighschool
