/*
 * Builds the Christmas house: a wide strip with its floor outline, backdrop, decorations and two
 * snowfalls, then two music tracks, and on request one of two pop-ups. In onRender the strip has
 * to be made before the backdrop, as the pictures and the snow hang on it. Snow keeps itself
 * going: a wave makes some flakes and plans the next wave, while each flake falls and sways
 * through its own actions until it is removed. Pop-ups are looked up by module name when needed,
 * and a missing one is logged and skipped.
 */
#include "app/christmashouse/layer/MainLayer.h"

#include "app/christmashouse/scene/ChristmashouseScene.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/popup/base_popup.h"
#include "host/services/analytics.h"
#include "host/services/log.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

namespace {

// The walkable floor of the strip, in strip design units.
const Polygon kFloor = {{150.66f, 1.00f},   {82.04f, 101.97f},  {258.24f, 240.21f}, {516.18f, 240.50f},
                        {499.47f, 106.93f}, {663.04f, 99.69f},  {673.12f, 203.51f}, {798.62f, 194.40f},
                        {814.36f, 73.17f},  {1191.84f, 69.12f}, {1290.69f, 155.36f}, {1662.15f, 151.98f},
                        {1737.50f, 110.40f}, {2507.15f, 114.54f}, {2498.75f, 202.26f}, {2664.14f, 114.67f},
                        {2957.48f, 115.03f}, {3122.60f, 151.41f}, {3459.28f, 151.26f}, {3537.96f, 149.98f},
                        {3798.95f, 152.37f}, {3897.04f, 217.83f}, {4801.13f, 222.87f}, {4557.44f, 3.23f}};

struct Backdrop {
  const char* path;
  int z;
  float scale;
  Point pos;
};
// Positions are lower left corners, since loadBg adds the pictures with anchor (0, 0). At z
// -10000, pictures 4 and 4_2 lie behind picture 3; picture 5 at -1550 stands in front of them all.
const Backdrop kBackdrop[] = {
    {"christmashouse/background/1.png", -9999, 1.344f, {0, -3.0f}},
    {"christmashouse/background/2.png", -9999, 1.344f, {1375, 0}},
    {"christmashouse/background/3.png", -9999, 1.344f, {2751, 0}},
    {"christmashouse/background/4.png", -10000, 1.344f, {3467.5f, -100.3f}},
    {"christmashouse/background/4_2.png", -10000, 1.344f, {4513.1f, -100.3f}},
    {"christmashouse/background/5.png", -1550, 1, {2729.8f, 123.0f}},
};

// Gives -1 or 1 with equal chance and never 0, so it can serve as a direction.
int sign() { return RD.number(0, 1) == 0 ? -1 : 1; }

}  // namespace

MainLayer* mainLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

MainLayer::MainLayer() { TAG = "Main"; }

void MainLayer::ctor(const Value& params) {
  BaseMainLayer::ctor(params);
  // Without an id from the entry the place is scene 32, where its layout is saved.
  _sceneId = params.get("sceneId").isNumber() ? params.get("sceneId").asInt() : kSceneId;
  _nowIndex = 1;
  _drawCard.clear();
}

void MainLayer::onRender() {
  BaseMainLayer::onRender();
  loadBgNode();
  loadBgModule();
  initData();
  loadUI();
  loadMultipleMusic();
}

void MainLayer::loadBgNode() {
  createStrip(kStripWidth);
  setFloorEdgePos();
}

void MainLayer::setFloorEdgePos() { _poly = kFloor; }

Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

void MainLayer::loadBgModule() { loadBg(); }

void MainLayer::loadBg() {
  Node* strip = _bg.get();
  if (!strip) return;
  for (const Backdrop& b : kBackdrop) {
    auto s = snode::addPicture(strip, b.path, b.pos, b.z, {0, 0});
    s->setScale(b.scale);
  }
  // Anchored at its top middle, a decoration hangs down from the given point; one that cannot be
  // loaded is left out.
  auto decorate = [&](int id, int z, Point pos) {
    if (auto d = Tool.loadChristmasDecorate(id)) {
      d->setAnchorPoint({0.5f, 1});
      d->setPosition(pos);
      strip->addChild(d, z);
    }
  };
  decorate(2, -9999, {786.4f, 718.7f});
  decorate(1, -9999, {2046.4f, 714.7f});
  snode::addPicture(strip, "christmashouse/background/flag.png", {1563.2f, 631.6f}, 900, {0.5f, 0});
  decorate(3, 1000, {2650.4f, 720.7f});
  // The last pair is the range of x, in strip units, in which flakes start; the middle of the
  // strip gets no snow of its own.
  loadSnows(strip, 9999, kSnowWave, {0, 700});
  loadSnows(strip, 9999, kSnowWave, {3800, 4800});
}

void MainLayer::loadMultipleMusic() {
  // The order in this list fixes the numbers used by track: 1 is kPlaceTrack and 2 is kGiftTrack.
  _musicTable = sound.playMultipleMusic({kPlaceTrack, kGiftTrack});
  sound.voiceFadeTo(track(1), 1, 0);
}

// Counts from 1. With two tracks loaded, track(0) and track(3) both give an empty handle instead
// of reading past the table.
SoundHandle MainLayer::track(int n) const {
  return n >= 1 && size_t(n) <= _musicTable.size() ? _musicTable[size_t(n - 1)] : SoundHandle();
}

// ---------------- Snow ----------------

Node* MainLayer::loadSnows(Node* layer, int zOrder, int roundNum, SnowConfig config) {
  // Returns the holder that drives the waves. Removing it ends new waves, but flakes already
  // falling are children of the layer and finish their way.
  if (!layer || isNodeGone(layer)) return nullptr;
  auto holder = U.loadNode();
  layer->addChild(holder);
  // The screen height converted to strip units, so that flakes start at the top edge whatever the
  // strip's scale.
  float startY = V.h / snode::stripScale();
  Handle<Node> weakLayer(layer->self());
  Handle<Node> weakHolder(holder);
  int lo = int(config.offset1), hi = int(config.offset2);
  // The function refers to itself through a weak pointer; a strong one stored inside it would keep
  // it alive for good.
  auto wave = std::make_shared<std::function<void()>>();
  // The wave keeps only weak links, so the chain ends with the layer or the holder.
  *wave = [weakLayer, weakHolder, zOrder, roundNum, lo, hi, startY,
           w = std::weak_ptr<std::function<void()>>(wave)] {
    Node* l = weakLayer.get();
    Node* h = weakHolder.get();
    if (!l || !h || isNodeGone(l) || isNodeGone(h)) return;
    // A roundNum below 1 counts as 1, which keeps the range valid and gives each wave at least one
    // flake.
    int n = RD.number(1, roundNum < 1 ? 1 : roundNum);
    for (int i = 0; i < n; ++i) createSnow(l, zOrder, float(RD.number(lo, hi)), startY);
    auto next = w.lock();
    if (!next) return;
    // The pause is 30/50 to 50/50, so the next wave comes after 0.6 to 1 s.
    h->runAction(act::sequence({act::delay(RD.number(30, 50) / 50.0), act::fn([next] { (*next)(); })}));
  };
  // The holder owns the chain.
  holder->userData()["snowWave"] = wave;
  (*wave)();
  return holder.get();
}

void MainLayer::createSnow(Node* layer, int zOrder, float x, float startY) {
  auto flake = D.img(kSnowPicture);
  float y = startY + 30 + float(sign() * RD.number(0, 20));
  flake->setPosition(x, y);
  flake->setScale(RD.number(3, 5) / 10.f);
  layer->addChild(flake, zOrder);
  int d = sign();
  int v = RD.number(90, 130);
  int e = RD.number(0, 50);
  // The time comes from the screen height and a random speed, not from the distance h drawn below,
  // so flakes differ in speed and in the height where they fade. With V.h 640, e 50 and v 100 the
  // fall takes 6.2 s; with h 400 and scale 1 it covers 380 units.
  double t = (V.h + 30 - e) / double(v);
  int h = RD.number(int(V.h_2) - 250, int(V.h));
  float fall = h / snode::stripScale() + 30 - float(e);
  Node* f = flake.get();
  flake->runAction(act::sequence(
      {act::spawn({act::moveBy(t, {0, -fall}), act::rotateBy(t, float(d * RD.number(90, 180)))}),
       act::fn([f] {
         // Ends the sway as well, which would otherwise go on repeating during the fade.
         f->stopAllActions();
         f->runAction(act::sequence({act::fadeTo(0.5, 0), act::remove()}));
       })}));
  // snowFloat flips the direction on entry, so passing -d makes the first sway go towards d, the
  // sign also used for the rotation.
  snowFloat(f, -d);
}

// Each call makes one sway and plans the next in the opposite direction with a new width. A width
// of 12 takes 1.2 s, so the average speed stays at 10 units per second.
void MainLayer::snowFloat(Node* flake, int dir) {
  if (!flake || isNodeGone(flake)) return;
  dir = -dir;
  int w = RD.number(0, 15);
  // A sway of no width still takes one frame, so the chain never spins within a frame.
  double t = w > 0 ? w / 10.0 : 1 / 60.0;
  flake->runAction(act::sequence({act::ease(act::moveBy(t, {float(dir * w), 0}), "sineinout"),
                                  act::fn([flake, dir] { snowFloat(flake, dir); })}));
}

// ---------------- Pop-ups ----------------

std::shared_ptr<BasePopup> MainLayer::appearPopup() {
  std::shared_ptr<BasePopup> popup;
  if (auto* info = PackageRegistry::instance().importModule(kGiftPopupModule))
    popup = std::dynamic_pointer_cast<BasePopup>(info->make());
  if (!popup) {
    release_print("[CHRISTMASHOUSE] gift pop-up not available:", kGiftPopupModule);
    return nullptr;
  }
  PopupParams pp;
  pp.layer = this;
  // The pop-up gets its parameters before it joins the layer. Unlike loadCardPopup, this method
  // does not call enter but hands the pop-up to the caller.
  popup->ctor(pp);
  addChild(popup, 50);
  popup->setPosition(V.w_2, V.h_2);
  return popup;
}

void MainLayer::loadCardPopup() {
  auto* info = PackageRegistry::instance().importModule(kCardPopupModule);
  std::shared_ptr<BasePopup> popup = info ? std::dynamic_pointer_cast<BasePopup>(info->make()) : nullptr;
  // Checked before the mask is made, so a missing pop-up leaves no mask over the place.
  if (!popup) {
    release_print("[CHRISTMASHOUSE] postcard pop-up not available:", kCardPopupModule);
    return;
  }
  float scale = snode::stripScale();
  // The extra 400 gives 200 units beyond each screen edge, as the mask is centred. It starts fully
  // transparent and, added without a z order, lies below the pop-up at 50.
  auto mask = Tool.loadMask(Size(V.w / scale + 400, V.h / scale + 400));
  mask->setAnchorPoint({0.5f, 0.5f});
  mask->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  mask->setOpacity(0);
  addChild(mask);
  _cardMask = Handle<Node>(mask);
  PopupParams pp;
  pp.frameName = kCardFrame;
  pp.layer = this;
  popup->ctor(pp);
  popup->setAnchorPoint({0, 0});
  addChild(popup, 50);
  statsOP.recordModuleTimeStart("明信片");
  statsOP.recordzvmkfst150();
  popup->enter();
}

}  // namespace town::christmashouse
