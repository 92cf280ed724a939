/*
 * Builds the shop when the layer renders and ties its music to the scene's transitions. The strip
 * is made first because the backdrop pictures are added to it, and the walk polygon is set last.
 * Starting and stopping the music share one handle, and each change to it is published for other
 * nodes to read.
 */
#include "app/couture/layer/MainLayer.h"

#include "app/couture/scene/CoutureScene.h"
#include "engine/sprite.h"
#include "host/bar/fixed_bars.h"
#include "host/scene_base.h"
#include "host/tools/display.h"
#include "host/tools/tool.h"

namespace town::couture {

namespace {

// The shop floor: from the back wall's foot to the front edge, over the whole strip.
const Polygon kFloor = {{12, 250}, {4084, 250}, {4084, 12}, {12, 12}};

// One backdrop picture per screen, anchored at its lower-left corner.
const char* const kBackdrop[] = {"couture/background/1.png", "couture/background/2.png",
                                 "couture/background/3.png", "couture/background/4.png"};

}  // namespace

MainLayer::MainLayer() { TAG = "Main"; }

void MainLayer::ctor(const Value& params) {
  BaseMainLayer::ctor(params);
  // Set after the base call, so these values replace whatever it stored.
  _sceneId = kSceneId;
  _nowIndex = 1;
  _noTouch = false;
}

void MainLayer::onRender() {
  BaseMainLayer::onRender();
  createStrip(kStripWidth);
  loadFixedNode(this);
  initData();
  loadUI();
  loadBg();
  _poly = kFloor;
}

std::string MainLayer::getConfigFilename(int) { return Tool.isChristmas() ? "Configchristmas" : "Config"; }

void MainLayer::loadBg() {
  Node* strip = _bg.get();
  // Without a strip there is nothing to hang the pictures on, so the backdrop is left out.
  if (!strip) return;
  float x = 0;
  for (const char* path : kBackdrop) {
    auto s = D.img(path);
    s->setAnchorPoint(Point(0, 0));
    s->setPosition(Point(x, 0));
    strip->addChild(s, -9999);
    // The pictures land at x 0, 1024, 2048 and 3072, one for each quarter of the 4096-unit strip.
    x += 1024;
  }
}

void MainLayer::playMusic() {
  if (_bgm) sound.stopSound(_bgm);
  _bgm = sound.playMusicBackground(kMusic);
  published["_bgm"] = _bgm;
}

void MainLayer::onEnterTransitionFinish() {
  playMusic();
  BaseMainLayer::onEnterTransitionFinish();
}

void MainLayer::onExitTransitionStart() {
  if (_bgm) {
    sound.stopSound(_bgm);
    // The emptied handle is published too, so a reader of `_bgm` does not keep a stopped track,
    // and a second exit finds nothing to stop.
    _bgm = SoundHandle();
    published["_bgm"] = _bgm;
  }
  BaseMainLayer::onExitTransitionStart();
}

std::vector<std::string> MainLayer::backdropPictures() {
  return std::vector<std::string>(std::begin(kBackdrop), std::end(kBackdrop));
}

}  // namespace town::couture
