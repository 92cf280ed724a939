/*
 * Builds the backdrop of the cut-scene and runs its opening and closing. enter puts the
 * surrounding controls away, locks the layer and fades the pop-up in, and only then starts the two
 * belts. quitGift brings music, icons and buttons back through startQuit, fades out, and at the
 * end runs finishQuit, afterQuit and the removal in that order. The flags `entered_`, `_isQuit`
 * and `musicSwitched_` let each phase run once, and delayed steps hold weak pointers or handles
 * because their target may be gone by then.
 */
#include "app/christmashouse/node/gift/PopupGift.h"

#include "app/christmashouse/layer/MainLayer.h"
#include "engine/action.h"
#include "host/bar/fixed_bars.h"
#include "host/layers/base_button_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/native.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

namespace {

constexpr const char* kPre = "christmashouse/static/gift/";

BaseButtonLayer* buttonLayerOf(BaseMainLayer* ml) {
  MarketScene* sc = ml ? ml->scene() : nullptr;
  return sc ? sc->getButtonLayer() : nullptr;
}

// Null when there is no strip or its fixed node is of another type, so callers test the result.
FixedNode* fixedNodeOf() {
  Strip* s = LifeTool.strip();
  return s ? dynamic_cast<FixedNode*>(s->_fixedNode.get()) : nullptr;
}

// A random number from `lo` to `hi` in steps of `step`.
float stepped(int lo, int hi, float step) { return float(RD.number(lo, hi)) * step; }

}  // namespace

// ---------------- Belt ----------------

void GiftBelt::recycle() {
  if (_viewTb.size() != 3) return;
  size_t i = size_t(_moveIndex - 1);
  // `_moveIndex` counts from 1, so `i` is the leftmost tile and `before` the one now last in the
  // ring. On the first call tile 0 goes behind tile 2, from x 0 to 2048 + 1024 = 3072, and the
  // index becomes 2; after 3 it returns to 1.
  size_t before = (i + 2) % 3;
  Node* tile = _viewTb[i].get();
  Node* prev = _viewTb[before].get();
  if (tile && prev) tile->setPositionX(prev->getPositionX() + PopupGift::kTile);
  _moveIndex = _moveIndex % 3 + 1;
}

// ---------------- Pop-up ----------------

void PopupGift::ctor(const PopupParams& params) {
  PopupParams p = params;
  p.frameName.clear();
  p.mask = false;
  BasePopup::ctor(p);
  setContentSize(Size(V.w, V.h));
  setAnchorPoint({0.5f, 0.5f});
}

GiftBelt* PopupGift::loadBelt(bool stars) {
  auto belt = std::make_shared<GiftBelt>();
  addChild(belt);
  for (int k = 0; k < 3; ++k) {
    auto tile = U.loadNode();
    tile->setAnchorPoint({0, 0});
    tile->setPosition(float(k) * kTile, 0);
    belt->addChild(tile);
    if (stars)
      loadStar(tile.get());
    else
      snode::addPicture(tile.get(), std::string(kPre) + "view.png", {0, 0}, 0, {0, 0});
    belt->_viewTb.push_back(Handle<Node>(tile));
  }
  // The pop-up owns the belt through addChild; the caller gets a plain pointer.
  return belt.get();
}

void PopupGift::loadStar(Node* tile) {
  auto field = U.loadNode();
  field->setPosition(0, 200);
  tile->addChild(field, -1);
  Tool.setCascadeOpacity(field.get(), true);
  for (int col = 1; col <= 8; ++col) {
    for (int row = 1; row <= 6; ++row) {
      // One random point per cell of 125 by 110, which spreads the stars evenly without a visible
      // grid: column 3, row 2 gives x 250 to 375 and y 110 to 220.
      Point at(float(RD.number((col - 1) * 125, col * 125)), float(RD.number((row - 1) * 110, row * 110)));
      auto star = snode::addPicture(field.get(), std::string(kPre) + "star.png", at);
      float s = stepped(4, 10, 0.1f);
      star->setScale(s);
      star->setRotation(float(RD.number(0, 300)));
      // Times of 0.4 to 0.6 seconds are drawn separately for each half of the fade and of the
      // pulse, so the stars do not twinkle in step. The pulse is relative to the star's own scale:
      // 0.5 swings between 0.45 and 0.55.
      double t1 = stepped(40, 60, 0.01f), t2 = stepped(40, 60, 0.01f);
      double t3 = stepped(40, 60, 0.01f), t4 = stepped(40, 60, 0.01f);
      star->runAction(act::repeatForever(act::sequence({act::fadeTo(t1, 150), act::fadeTo(t2, 255)})));
      star->runAction(act::repeatForever(
          act::sequence({act::scaleTo(t3, 0.9f * s, 0.9f * s), act::scaleTo(t4, 1.1f * s, 1.1f * s)})));
    }
  }
}

void PopupGift::loadDisplay() {
  auto bg = snode::addPicture(this, std::string(kPre) + "bg.png", {V.w_2, V.h_2});
  bg->setScale(float(globals.BG_SCALE()));
  _beforeNode = Handle<GiftBelt>(loadBelt(false)->selfAs<GiftBelt>());
  _afterNode = Handle<GiftBelt>(loadBelt(true)->selfAs<GiftBelt>());
  if (auto* ml = mainLayer()) {
    SnowConfig range{0, V.w};
    ml->loadSnows(this, 9999, MainLayer::kSnowWave, range);
    ml->loadSnows(this, 9999, MainLayer::kSnowWave, range);
  }
}

void PopupGift::switchMusic(bool toGift) {
  auto* ml = mainLayer();
  if (!ml) return;
  // The two tracks cross-fade over half a second. One without a handle is skipped and the other
  // still fades.
  if (SoundHandle h = ml->track(1)) sound.voiceFadeTo(h, toGift ? 0 : 1, 0.5);
  if (SoundHandle h = ml->track(2)) sound.voiceFadeTo(h, toGift ? 1 : 0, 0.5);
}

void PopupGift::onEnter() {
  BasePopup::onEnter();
  // Keeps a repeated onEnter from switching to the delivery track again, for instance after
  // closing has turned it back.
  if (!musicSwitched_) {
    musicSwitched_ = true;
    switchMusic(true);
  }
}

void PopupGift::enter(std::function<void()> callback) {
  if (entered_) return;
  entered_ = true;
  render();
  BaseMainLayer* ml = layer();
  if (ml) ml->_noTouch = true;
  // The banner comes back however the cut-scene ends, leaving the place included.
  bannerWasVisible_ = true;
  NV.removeAd();
  if (BaseButtonLayer* b = buttonLayerOf(ml)) b->hide();
  if (FixedNode* f = fixedNodeOf()) f->quitAllIcons();
  if (ml) ml->stopGuide();
  Tool.setCascadeOpacity(this, true);
  setOpacity(50);
  // Read before the scale is enlarged, as the entrance has to end on this value. The fade lasts
  // longer than the scaling, so the belts and `callback` start after 0.8 seconds.
  float s = getScaleX();
  setScale(1.2f * s);
  std::weak_ptr<PopupGift> wp = selfAs<PopupGift>();
  runAction(act::sequence({act::spawn({act::fadeTo(0.8, 255), act::scaleTo(0.5, s, s)}), act::fn([wp, callback] {
                             auto p = wp.lock();
                             if (!p || p->_isQuit) return;
                             p->startBgMove();
                             if (callback) callback();
                           })}));
}

void PopupGift::runBelt(GiftBelt* belt, float speed) {
  if (!belt) return;
  // A leg takes 1024 / 200 = 5.12 seconds for the landscape and 10.24 for the stars; this
  // difference makes the parallax.
  double t = kTile / speed;
  Handle<GiftBelt> h(belt->selfAs<GiftBelt>());
  auto recycle = [h] {
    if (GiftBelt* b = h.get()) b->recycle();
  };
  // The first leg eases in from standstill, the following ones run evenly. Each is exactly one
  // tile long, so a tile has left the screen on the left when recycle moves it to the end.
  belt->runAction(act::sequence(
      {act::ease(act::moveBy(t, {-kTile, 0}), "sinein"), act::fn(recycle),
       act::repeatForever(act::sequence({act::moveBy(t, {-kTile, 0}), act::fn(recycle)}))}));
}

void PopupGift::startBgMove() {
  runBelt(_beforeNode.get(), kViewSpeed);
  runBelt(_afterNode.get(), kStarSpeed);
}

void PopupGift::quitGift(std::function<void()> callback) {
  // A second call returns here and its callback is dropped.
  if (_isQuit) return;
  _isQuit = true;
  _canTouch = false;
  quitCallback_ = std::move(callback);
  quitHooksRun_ = true;
  startQuit();
  unbindTouch();
  // Its own actions stop; the belts run on until it goes.
  stopAllActions();
  Tool.setCascadeOpacity(this, true);
  // Taken from the current scale, so closing during the entrance goes on from the size reached
  // without a jump.
  float s = getScaleX();
  std::weak_ptr<PopupGift> wp = selfAs<PopupGift>();
  runAction(act::sequence({act::spawn({act::fadeTo(0.8, 0), act::scaleTo(0.5, 1.15f * s, 1.15f * s)}),
                           act::fn([wp] {
                             auto p = wp.lock();
                             if (!p || p->closed_) return;
                             p->finishQuit();
                             if (!p->afterQuitRun_) {
                               p->afterQuitRun_ = true;
                               p->afterQuit();
                             }
                             // Comes last, since afterQuit still needs the layer and the stored
                             // callback.
                             p->remove();
                           })}));
}

void PopupGift::startQuit() {
  switchMusic(false);
  if (FixedNode* f = fixedNodeOf()) f->enterAllIcons();
  BaseMainLayer* ml = layer();
  if (ml) ml->_popup.reset();
  if (BaseButtonLayer* b = buttonLayerOf(ml)) b->show();
}

void PopupGift::afterQuit() {
  if (BaseMainLayer* ml = layer()) ml->openGuide();
  // Moved out and cleared before the call, so a callback that leads back here finds nothing to run
  // twice.
  auto cb = std::move(quitCallback_);
  quitCallback_ = nullptr;
  if (cb) cb();
}

TOWN_PACKAGE_CLASS("christmashouse", PopupGift::kModule, PopupGift);

}  // namespace town::christmashouse
