/*
 * Builds the home's backdrop on the host's two-floor layer. The constructor fills the host's place
 * values, and the background load then adds floors, slab, sky and clouds to the shared strip.
 * Depths are offsets from `_limitZor`: sky 1100 below it and clouds 1050 below, so the clouds pass
 * in front of the sky. The slab, sky and cloud loaders add nothing while `_bg` is missing.
 */
#include "app/diyhome/layer/MainLayer.h"

#include "app/diyhome/home_values.h"
#include "engine/action.h"
#include "host/tools/table.h"

namespace town::diyhome {

MainLayer::MainLayer() {
  TAG = "Main";
  values.sceneName = kSceneName;
  values.placeId = kSceneId;
  values.minFloor = 1;
  values.maxFloor = 2;
  values.defaultFloor = 1;
  values.stripWidth = kStripWidth;
  // Each row starts with the strip's x: -595 for floor 2 brings strip x 595 to the left of the
  // view.
  values.rows = {{1, {0, std::nullopt}}, {2, {-kUpperLeft, std::nullopt}}};
  values.limitZorGlobal = kLimitZorGlobal;
  values.limitZorDefault = kLimitZor;
  music = kTrack;
}

void MainLayer::ctor(const Value& params) {
  MultistoreyMainLayer2::ctor(params);
  _sceneId = kSceneId;
  _guideAreaNode = Value::table();
}

void MainLayer::loadBgModule() {
  loadFloor();
  loadInterlayer();
  loadSky();
  loadCloud();
  setFloorEdgePos();
}

void MainLayer::loadSky() {
  if (!_bg) return;
  auto sky = Sprite::create("diyhome/background/bg.png");
  // With the vertical scale of 1.9 the 510 becomes 969, so the sky spans y 500 to 1469 and, at
  // 4200 wide, reaches past the 4080 strip.
  sky->setTiled(Size(4200, 510));
  sky->setAnchorPoint({0, 0});
  sky->setPosition(0, 500);
  sky->setScaleY(1.9f);
  _bg->addChild(sky, _limitZor - 1100);
}

void MainLayer::loadCloud() {
  if (!_bg) return;
  static const Point points[] = {{151.46f, 1206.56f}, {496.69f, 1099.58f},  {1096.62f, 1159.88f},
                                 {767.99f, 1312.72f}, {1495.2f, 1288.95f},  {1939.54f, 1105.03f},
                                 {2307.53f, 1300.08f}, {2752.17f, 1160.68f}, {3123.23f, 1307.52f},
                                 {3423.67f, 1134.2f}, {3969.88f, 1088.1f},  {3751.49f, 1270.37f}};
  auto cloud = [this](Point at) {
    auto c = Sprite::create("diyhome/background/cloud/1.png");
    c->setScale(float(RD.num(50, 100)) / 200);
    c->setPosition(at);
    _bg->addChild(c, _limitZor - 1050);
    return c;
  };
  for (const Point& p : points) {
    Point back(p.x - 4500, p.y);
    auto loop = [back] {
      return act::repeatForever(act::sequence({act::moveBy(180, Point(9000, 0)), act::place(back)}));
    };
    // This cloud starts half way through a lap, so it runs 4500 units once before joining the
    // loop; its twin starts at `back`, and the two stay half a 9000-unit lap apart. For x 151.46
    // the lap runs from -4348.54 to 4651.46, both beyond the strip, where the jump back happens.
    cloud(p)->runAction(act::sequence({act::moveBy(90, Point(4500, 0)), act::place(back), loop()}));
    cloud(back)->runAction(loop());
  }
}

void MainLayer::loadInterlayer() {
  if (!_bg) return;
  auto slab = [this](Point at, int z) {
    auto s = Sprite::create("diyhome/background/floor/6.png");
    s->setAnchorPoint({0, 0});
    s->setScaleY(0.8f);
    s->setPosition(at);
    _bg->addChild(s, z);
  };
  for (int i = 1; i <= 15; ++i) slab(Point(1475 + 290 * float(i - 1), 720), 2);
  // Starts 94 units left of the row's first slab and lies at the depth base instead of 2, hence
  // behind the row.
  slab(Point(1381, 720), _limitZor);
}

}  // namespace town::diyhome
