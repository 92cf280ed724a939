/*
 * Runs the palace's two-floor view and the sea transition between floors. The constructor fills
 * the values for the base layer, and onRender lays the blue cover before the base class builds the
 * floor. A floor change starts in enterNextFloor, which shuts off touches and packs the next
 * scene's parameters; loadWave then plays the wave and its callback enters the scene again.
 * Delayed callbacks hold handles, so they do nothing once their node is gone.
 */
#include "app/diypalace/layer/MainLayer.h"

#include <cmath>
#include <memory>
#include <vector>

#include "app/diypalace/node/PalaceFloor.h"
#include "engine/action.h"
#include "engine/shader.h"
#include "app/diypalace/palace_values.h"
#include "host/diy/diy_family.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/tools/display.h"
#include "host/tools/table.h"
#include "host/tools/tool.h"

namespace town::diypalace {

namespace {
float stripScale() {
  // A missing or negative scale counts as 1, so widths and limits never collapse to zero or change
  // sign.
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}
}  // namespace

MainLayer::MainLayer() {
  TAG = "Main";
  values.sceneName = kSceneName;
  values.placeId = kSceneId;
  values.minFloor = 1;
  values.maxFloor = 2;
  values.defaultFloor = 1;
  values.stripWidth = 7940;
  // Floor 1 starts at 0 and has no second limit; floor 2 has both.
  values.rows = {{1, {0, std::nullopt}}, {2, {-kUpperLeft, 7940.0f}}};
  values.limitZorGlobal = kLimitZorGlobal;
  values.limitZorDefault = kLimitZor;
  values.whiteCover = false;
}

void MainLayer::ctor(const Value& params) {
  DiyMultistoreyMainLayer::ctor(params);
  // The package's own id on every entry; the scene keeps the entry's `sceneId`.
  _sceneId = kSceneId;
  _guideAreaNode = Value::table();
}

void MainLayer::onRender() {
  seaWaveQuit(this);
  DiyMultistoreyMainLayer::onRender();
}

// True in every case but one: floor 1 with the background standing right of x 0. Without a
// background it is also true.
bool MainLayer::isForbidMoveY(float, float) { return !(_nowIndex == 1 && _bg && _bg->getPositionX() > 0); }

float MainLayer::getBgMyWidth() const {
  // At scale 0.5 this gives 3975 on floor 1 and 3972 on floor 2, the half being cut off.
  return std::floor((_nowIndex == 1 ? 7950.0f : 7945.0f) * stripScale());
}

void MainLayer::loadMultipleMusic(std::optional<int>) {
  // The old tracks are stopped before their handles are overwritten, since afterwards nothing here
  // could reach them.
  for (auto& m : _musicTable) sound.stopSound(m);
  _musicTable = sound.playMultipleMusic({Tool.isChristmas() ? kTrackChristmas : kTrackPalace});
  if (!_musicTable.empty()) sound.voiceFadeTo(_musicTable.front(), 1, 0);
  if (_nowIndex == 2) _soundEff = soundEffect.playEffect(kSeaSound, true);
}

void MainLayer::loadFalseFloor(bool isAll) {
  for (auto& [floor, node] : _floors)
    if (node && floor != _nowIndex) node->setLocalZOrder(9999);
  DiyMultistoreyMainLayer::loadFalseFloor(isAll);
}

void MainLayer::enterNextFloor(int index, bool arriveFloor, bool isMulChange) {
  // The same index counts as going down, so x is then left as it is.
  bool downTag = !(index > _nowIndex);
  float x = _bg ? _bg->getPositionX() : 0;
  float upperMax = -kUpperLeft * stripScale();
  // At scale 1 an x of -1000 becomes -3050, while -4000 is already inside floor 2 and stays.
  if (!downTag && x >= upperMax) x = upperMax;
  Value params = Value::table();
  params["nowIndex"] = index;
  params["arriveFloor"] = arriveFloor;
  params["nowBgPoint"] = Value(Point(x, 0));
  params["forceType"] = kLoadingScreen;
  params["isFloorMove"] = _isFloorMove;
  params["isMulChange"] = isMulChange;
  params["downTag"] = downTag;
  if (MarketScene* sc = scene()) {
    params["isDiyhouse"] = sc->_isDiyhouse;
    auto* fs = dynamic_cast<DiyFamilyScene*>(sc);
    // The id is passed on only if this scene was entered with one.
    if (fs && fs->_sceneIdParam) params["sceneId"] = *fs->_sceneIdParam;
  }
  // Set before the wave starts, so no second floor change can be asked for by touch while it
  // rises.
  _noTouch = true;
  Handle<MainLayer> h(std::static_pointer_cast<MainLayer>(self()));
  loadWave([h, params] {
    MainLayer* l = h.get();
    if (!l) return;
    l->runAction(act::sequence({act::fadeIn(0.2), act::fn([h, params] {
                                  MainLayer* l = h.get();
                                  if (!l) return;
                                  corvinaData.markPageStatisticContinue(l->_moduleName);
                                  enterSceneWithLoading(kSceneName, params);
                                })}));
  });
}

void MainLayer::loadWave(std::function<void()> fn) {
  auto wave = D.img(kWavePicture);
  wave->setAnchorPoint({0.5f, 0});
  // Anchored by its bottom edge, the picture begins 1300 below the screen's foot and ends level
  // with it.
  wave->setPosition(V.cw, -1300);
  wave->setScale(1.25f);
  wave->to(this, 8999);
  _effect = wave;
  shaderWave(wave.get(), 0.015f, 6, 4, 0);
  soundEffect.playEffect(kWaveSound);
  wave->runAction(act::sequence(
      {act::ease(act::moveTo(1.5, Point(V.cw, 0)), "sineOut"), act::delay(0.1), act::fn([fn] {
         if (fn) fn();
       })}));
  Handle<MainLayer> h(std::static_pointer_cast<MainLayer>(self()));
  // The cover starts 0.9 s before fn runs at 1.6 s, so its 1 s fade is still going on at that
  // moment.
  plan(
      [h] {
        if (MainLayer* l = h.get()) l->seaWaveQuit(l);
      },
      0.7f);
}

void MainLayer::seaWaveQuit(Node* parent, std::function<void()> callback) {
  if (!parent) return;
  auto cover = LayerColor::create(Color4B(51, 204, 255, 255), Size(1024, 1024));
  // Touches pass through the cover to whatever lies below.
  cover->setTouchHitTest(false);
  cover->setAnchorPoint({0.5f, 0.5f});
  cover->setPosition(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
  cover->setScale(1.25f);
  cover->to(parent, 99999);
  struct Bubble {
    Handle<Node> node;
    float speed, drift;
  };
  // Shared by the update and the closing action, both of which outlive this call.
  auto bubbles = std::make_shared<std::vector<Bubble>>();
  auto elapsed = std::make_shared<float>(0);
  Handle<Node> hp(parent->self());
  // The update belongs to the cover, so bubbles stop moving once it is removed; that is why the
  // closing action clears them first.
  cover->scheduleUpdate(
      [hp, bubbles, elapsed](float dt) {
        Node* p = hp.get();
        if (!p) return;
        // The first frame counts as 1/60 s whatever dt is, so a long frame after loading cannot
        // use up the bubble time. Each frame adds one or two bubbles, at scale 0.8 and 1.1.
        if (*elapsed < 0.5f) {
          *elapsed = *elapsed == 0 ? 1 / 60.0f : *elapsed + dt;
          int n = RD.num(1, 2);
          for (int k = 1; k <= n; ++k) {
            auto b = D.img(kBubblePicture);
            b->setPosition(float(RD.num(0, int(V.w))), 0);
            b->setScale(0.5f + 0.3f * float(k));
            b->to(p, 99999);
            bubbles->push_back({Handle<Node>(b), float(RD.num(500, 1200)), float(RD.num(-30, 30)) / 10});
          }
        }
        for (auto& b : *bubbles) {
          Node* n = b.node.get();
          if (!n) continue;
          // The rise is scaled by dt, but the drift of -3 to 3 units is added once a frame.
          n->setPosition(n->getPositionX() + b.drift, n->getPositionY() + dt * b.speed);
          if (n->getPositionY() > V.h) n->removeFromParent();
        }
      },
      1);
  Handle<Node> hc(cover);
  // The callback runs at 1 s; the further second lets the last bubbles climb before everything is
  // removed.
  cover->runAction(act::sequence({act::fadeOut(1), act::fn([callback] {
                                    if (callback) callback();
                                  }),
                                  act::delay(1), act::fn([hc, bubbles] {
                                    for (auto& b : *bubbles)
                                      if (Node* n = b.node.get()) n->removeFromParent();
                                    bubbles->clear();
                                    if (Node* c = hc.get()) c->removeFromParent();
                                  })}));
}

}  // namespace town::diypalace
