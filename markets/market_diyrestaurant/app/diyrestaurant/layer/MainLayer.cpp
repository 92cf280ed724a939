/*
 * Sets the two-storey strip's measures and music in the constructor, then hooks into the
 * multi-storey base: the background step loads the floor and the clouds, and the render step takes
 * the floor polygon once the base has finished.
 */
#include "app/diyrestaurant/layer/MainLayer.h"

#include <cmath>

#include "app/diyrestaurant/restaurant_values.h"
#include "engine/action.h"
#include "host/services/globals.h"
#include "host/tools/table.h"

namespace town::diyrestaurant {

MainLayer::MainLayer() {
  TAG = "Main";
  values.sceneName = kSceneName;
  values.placeId = kSceneId;
  values.minFloor = 1;
  values.maxFloor = 2;
  values.defaultFloor = 1;
  values.stripWidth = kStripWidth;
  // Floor 2's left edge is stored negated: its row reads {-1120, 3545}.
  values.rows = {{1, {0, kStripWidth}}, {2, {-kUpperLeft, kUpperRight}}};
  values.limitZorGlobal = kLimitZorGlobal;
  values.limitZorDefault = kLimitZor;
  music = kTrack;
}

void MainLayer::ctor(const Value& params) {
  MultistoreyMainLayer2::ctor(params);
  _sceneId = kSceneId;
  _guideAreaNode = Value::table();
}

void MainLayer::onRender() {
  MultistoreyMainLayer2::onRender();
  setFloorEdgePos();
}

void MainLayer::loadBgModule() {
  loadFloor();
  loadCloud();
}

float MainLayer::getBgMyWidth() const {
  float s = float(globals.MARKET_BG_SCALE2());
  // A scale of zero or less counts as 1, so the width cannot collapse to 0.
  if (s <= 0) s = 1;
  return std::floor((_nowIndex == 1 ? 5400.0f : 3600.0f) * s);
}

void MainLayer::loadCloud() {
  if (!_bg) return;
  static const Point points[] = {{164.83f, 661.97f},  {401.35f, 629.84f},  {2098.64f, 1566.56f}, {1796.87f, 1330.54f},
                                 {1341.88f, 1372.64f}, {1036.22f, 1510.10f}, {228.28f, 1460.68f},  {3528.38f, 1539.59f},
                                 {414.27f, 919.84f},  {768.90f, 1097.77f},  {2802.85f, 1592.68f}, {285.54f, 1135.34f},
                                 {2430.16f, 1422.63f}, {3093.78f, 1391.79f}};
  for (const Point& p : points) {
    auto c = Sprite::create("diyrestaurant/background/cloud/1.png");
    // A draw of 50 gives scale 0.25 and 100 gives 0.5.
    c->setScale(float(RD.num(50, 100)) / 200);
    c->setPosition(p);
    _bg->addChild(c, _limitZor - 3);
    // The four moves sum to zero, so a cloud is back at its start every 12 seconds and does not
    // drift.
    c->runAction(act::repeatForever(act::sequence({act::moveBy(3, Point(5, 10)), act::moveBy(3, Point(-5, -10)),
                                                   act::moveBy(3, Point(-5, -10)), act::moveBy(3, Point(5, 10))})));
  }
}

}  // namespace town::diyrestaurant
