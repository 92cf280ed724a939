/*
 * Builds the dormitory's main layer from two constant tables, one for the walkable floor and one
 * for the pictures. ctor fixes the scene id and floor number, then onRender runs the building
 * steps in order: strip and bars, base data and UI, pictures, floor outline, music. The pictures
 * hang on the strip held in _bg, and the floor outline is copied into _poly, where getFloorEdgePos
 * reads it. backdropPictures needs no layer, since it works from the picture table alone.
 */
#include "app/dormitory/layer/MainLayer.h"

#include <algorithm>

#include "app/dormitory/scene/DormitoryScene.h"
#include "engine/sprite.h"
#include "host/bar/fixed_bars.h"
#include "host/scene_base.h"
#include "host/tools/display.h"

namespace town::dormitory {

namespace {

// The walkable floor, back edge from left to right, then the front edge back to the start.
const Polygon kFloor = {
    {399.84f, 21.79f},   {432.10f, 85.38f},   {1227.50f, 100.26f}, {1548.48f, 100.43f},
    {1697.86f, 100.28f}, {1772.45f, 112.59f}, {1784.82f, 241.93f}, {2124.47f, 241.91f},
    {2116.49f, 106.15f}, {2286.16f, 105.87f}, {2349.43f, 328.32f}, {2688.52f, 322.91f},
    {2769.55f, 182.75f}, {2954.99f, 183.41f}, {3133.00f, 117.15f}, {3228.14f, 117.12f},
    {3218.84f, 236.48f}, {3567.38f, 236.49f}, {3596.75f, 124.44f}, {4876.67f, 124.92f},
    {4941.38f, 13.81f}};

// One row for each picture placed, not for each picture file: a path may come back at another
// position or depth. z is the child order within the strip, so -9999 lies behind -2000, and the
// one row at 1111 lies in front of both.
struct Backdrop {
  const char* path;
  Point pos;
  int z;
  bool centre;
  bool mirrored;
};

// Anchored at the lower-left corner unless centred; a mirrored picture extends to the left.
const Backdrop kBackdrop[] = {
    {"dormitory/background/1.png", {-20, -2}, -9999, false, false},
    {"dormitory/background/2.png", {883.1f, -2}, -9999, false, false},
    {"dormitory/background/3.png", {1786.4f, -2}, -9999, false, false},
    {"dormitory/background/4.png", {2691, -2}, -9999, false, false},
    {"dormitory/background/5.png", {3594.6f, -2}, -9999, false, false},
    {"dormitory/background/6.png", {4499.5f, -2}, -9999, false, false},
    {"dormitory/background/7.png", {1490.2f, 139.9f}, -8886, false, false},
    {"dormitory/background/8.png", {3591.3f, 139.9f}, -8886, false, false},
    {"dormitory/background/10.png", {1920, 250}, -2500, false, false},
    {"dormitory/background/24.png", {2157.9f, 266.4f}, -2500, false, false},
    {"dormitory/background/10.png", {3432, 250}, -2500, false, true},
    {"dormitory/background/24.png", {3190.5f, 271.9f}, -2500, false, true},
    {"dormitory/background/bed/1.png", {176.1f, 137.7f}, -8888, false, false},
    {"dormitory/background/bed/2.png", {921.2f, 137.7f}, -8888, false, false},
    {"dormitory/background/bed/3.png", {3835, 137.7f}, -8889, false, false},
    {"dormitory/background/bed/4.png", {4408.8f, 137.7f}, -8888, false, false},
    {"dormitory/background/staircase/1.png", {1360.1f, 157.7f}, -8888, false, false},
    {"dormitory/background/staircase/3.png", {3835.1f, 157.7f}, -8888, false, false},
    {"dormitory/background/staircase/2.png", {4600, 157.7f}, -8888, false, false},
    {"dormitory/background/decoration/1.png", {4031.3f, 338.4f}, -9999, false, false},
    {"dormitory/background/decoration/2.png", {4094.4f, 377.9f}, -9999, false, false},
    {"dormitory/background/decoration/5.png", {4057.6f, 405.7f}, -9999, false, false},
    {"dormitory/background/decoration/6.png", {4313.6f, 430.9f}, -8000, false, false},
    {"dormitory/background/decoration/6.png", {990.3f, 418.7f}, -2000, false, false},
    {"dormitory/background/decoration/10.png", {3850.3f, 470.7f}, -9000, false, false},
    {"dormitory/background/decoration/7.png", {1017.5f, 533.1f}, -9999, false, false},
    {"dormitory/background/decoration/8.png", {64, 187.9f}, -9999, false, false},
    {"dormitory/background/carpet/1.png", {227.5f, 58}, -9999, false, false},
    {"dormitory/background/disc.png", {622.4f, 590.7f}, -9999, false, false},
    {"dormitory/background/disc.png", {172.8f, 417.9f}, -6999, false, false},
    {"dormitory/background/mask/1.png", {4365.8f, 137.5f}, -2000, false, false},
    {"dormitory/background/11.png", {1599.5f, 590.4f}, -2000, true, false},
    {"dormitory/background/12.png", {3750.5f, 590.4f}, -2000, true, false},
    {"dormitory/background/13.png", {1815.4f, 631.3f}, -9000, true, false},
    {"dormitory/background/13.png", {3541, 631.3f}, -9000, true, false},
    {"dormitory/background/decoration/9.png", {4533.8f, 442.8f}, -9000, false, false},
    {"dormitory/static/fill_light/microphone.png", {5065.8f, 140.3f}, 1111, true, false},
};

}  // namespace

MainLayer::MainLayer() { TAG = "Main"; }

void MainLayer::ctor(const Value& params) {
  BaseMainLayer::ctor(params);
  _sceneId = kSceneId;
  MarketScene* sc = scene();
  // A missing scene and an index of 0 or below both give floor 1, while an index of 3 stays 3.
  _nowIndex = sc && sc->_nowIndex > 0 ? sc->_nowIndex : 1;
  _noTouch = false;
}

void MainLayer::onRender() {
  BaseMainLayer::onRender();
  // Has to stay ahead of loadBg, which adds nothing while _bg is empty.
  loadBgNode();
  initData();
  loadUI();
  loadBg();
  setFloorEdgePos();
  loadMultipleMusic();
}

void MainLayer::loadBgNode() {
  createStrip(kStripWidth);
  // The table places no character: the role bar is how characters come in.
  loadFixedNode(this);
}

void MainLayer::loadBg() {
  Node* strip = _bg.get();
  if (!strip) return;
  for (const Backdrop& b : kBackdrop) {
    auto s = D.img(b.path);
    // The anchor decides what pos means: at (0.5, 0.5) it is the middle of the picture, at (0, 0)
    // its lower-left corner.
    s->setAnchorPoint(b.centre ? Point(0.5f, 0.5f) : Point(0, 0));
    s->setPosition(b.pos);
    // The flip turns about the anchor. The row at x 3432 therefore ends there and reaches left,
    // while its unmirrored twin at x 1920 starts there and reaches right. No row is both centred
    // and mirrored; such a picture would flip in place.
    if (b.mirrored) s->setScaleX(-1);
    strip->addChild(s, b.z);
  }
}

void MainLayer::setFloorEdgePos() { _poly = kFloor; }

// The node is ignored, so each character gets the same outline. It is returned by value, and a
// caller may change its copy without moving the layer's floor.
Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

void MainLayer::loadMultipleMusic() {
  // _bgm is the only hold this layer has on the running track. Overwriting it without the stop
  // would leave the old track playing under the new one, with no handle left to end it.
  if (_bgm) {
    sound.stopSound(_bgm);
    _bgm = SoundHandle();
  }
  _bgm = sound.playMusicBackground(kMusic);
}

// Paths are compared as text, and the first appearance sets the place in the result. Five pictures
// are used twice, so the 37 rows give 32 paths.
std::vector<std::string> MainLayer::backdropPictures() {
  std::vector<std::string> out;
  for (const Backdrop& b : kBackdrop)
    if (std::find(out.begin(), out.end(), b.path) == out.end()) out.push_back(b.path);
  return out;
}

}  // namespace town::dormitory
