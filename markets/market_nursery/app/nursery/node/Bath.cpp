/*
 * Turns a touch on a tap into running water and fills the nursery's tubs. A shower tap flips its
 * own `_status`, hangs a spray on the tub that registered itself as the layer's `_bathtub`, and
 * asks its parent tub to fill; a washstand tap leaves the open or shut state to its sink. Delayed
 * callbacks hold handles and look their node up again, because it may be gone by the time they
 * run. Filling is guarded by `_hasLoadWater`, so repeated calls build no second set of waves.
 */
#include "app/nursery/node/Bath.h"

#include "app/nursery/layer/MainLayer.h"
#include "app/nursery/node/S_normal.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::nursery {

namespace {

SpritePtr pic(Node* parent, const std::string& path, Point pos, int z = 0, Point anchor = {0.5f, 0.5f}) {
  return snode::addPicture(parent, path, pos, z, anchor);
}

// The entry's `status` := value; written through at once once the game runs.
void saveEntryStatus(LifeNode* n, int value) {
  // An entry that is not a table has no `params` to write to, so nothing is recorded for it.
  if (!n->_myInfo.isTable()) return;
  BaseMainLayer* l = LifeTool.layer();
  // Before the game has started only the entry in memory changes.
  if (l && l->_gameStarted)
    LifeTool.saveNodeInfo(n, "status", value);
  else
    n->_myInfo["params"]["status"] = value;
}

}  // namespace

// ---------------- Bathtub ----------------

Rect S_bathtub::areaOfTag(int tag) { return tag == 2 ? Rect(8.5f, 64.9f, 167, 76) : Rect(25.3f, 55.7f, 137, 82); }

void S_bathtub::ctor(const Value& params) {
  S_baseBathtub::ctor(params);
  _imgName = "nursery/static/bathtub/" + std::to_string(_tag) + "_1.png";
  _shape.area = areaOfTag(_tag);
  _shape.babyY = 65;
  _shape.maxPropWidth = 110;
}

void S_bathtub::loadOther() {
  S_baseBathtub::loadOther();
  const std::string f = "nursery/static/bathtub/";
  Size cs = getContentSize();
  bool small = _tag != 2;
  pic(this, f + std::to_string(_tag) + "_2.png", small ? Point(94.0f, 48.8f) : Point(92.4f, 48.5f), 99999);
  pic(this, f + "shadow" + std::to_string(_tag) + ".png", {cs.width / 2, small ? 37.f : 25.f}, -1);
  if (small) {
    pic(this, f + "wave.png", {93.3f, 75});
    loadWave(0, true);
  } else {
    // Anchored at its bottom edge and flattened to 0.35, the floor can rise without its base
    // moving; loadWave finds it through `_baseWave` and grows it to full size.
    auto floor = pic(this, f + "wave.png", {93.3f, 40}, 0, {0.5f, 0});
    floor->setScale(0.8f, 0.35f);
    _baseWave = Handle<Node>(floor);
  }
}

void S_bathtub::onRender() {
  S_baseBathtub::onRender();
  if (_tag == 2) {
    if (MainLayer* l = nurseryLayer()) l->_bathtub = snode::handleOf<LifeNode>(this);
  } else {
    _status = 1;
  }
}

void S_bathtub::initData() {
  // This does nothing for a tub that has already filled, since loadWave returns on
  // `_hasLoadWater`.
  if (_status > 0) loadWave(0, true);
  // Worked out afresh from the children, so an old true does not outlive the character that set
  // it.
  _isRole = false;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_myType != "RoleNode") continue;
    _isRole = true;
    if (l->_categoryName == "shark") l->setScale(relativeScale(this, 0.9f * l->_size));
  }
}

void S_bathtub::loadWave(float delay, bool) {
  if (_hasLoadWater) return;
  _status = 2;
  // Set before the delay runs, so a second call during the wait cannot queue another pair of
  // waves.
  _hasLoadWater = true;
  Handle<S_bathtub> h = snode::handleOf(this);
  auto make = [h] {
    S_bathtub* tub = h.get();
    if (!tub) return;
    if (Node* floor = tub->_baseWave.get()) floor->runAction(act::scaleTo(0.6, 1, 1));
    // The shower tub's waves sit at y 50 and 65 and the small tub's at 65 and 80. The z order
    // falls from 4930 to 4920, so the higher wave lies behind the lower one.
    float b = tub->_tag == 2 ? 35.f : 50.f;
    for (int n = 1; n <= 2; ++n) {
      float offY = n == 1 ? 0.52f : 0.3f;
      auto wave = pic(tub, "nursery/static/bathtub/wave2.png", {90, b + 15.f * float(n)}, 4940 - 10 * n);
      wave->setScaleX(0.8f);
      if (tub->_tag == 2) {
        // With the anchor at the bottom, the shower tub's waves grow upward from a low strip.
        wave->setAnchorPoint(Point(0.5f, 0));
        wave->setScaleY(offY);
      }
      actionFn.shaderWave(wave.get());
      // Each wave keeps its own height factor: the first rises to 2.8 * 0.52 = 1.456, then swings
      // between about 1.33 and 1.35.
      wave->userData()["_offY"] = offY;
      tub->_waves.push_back(Handle<Node>(wave));
      auto floating = act::fn([h] {
        if (S_bathtub* t = h.get()) t->nodeFloating();
      });
      wave->runAction(act::sequence(
          {act::ease(act::scaleTo(0.9, 1, 2.8f * offY), "sineinout"), floating, act::scaleTo(0.1, 1, 2.6f * offY),
           act::repeatForever(
               act::sequence({act::scaleTo(1.2, 1, 2.55f * offY), floating, act::scaleTo(1.2, 1, 2.6f * offY)}))}));
    }
  };
  if (delay > 0)
    plan(make, delay);
  else
    make();
  // The entry gets 1 although `_status` is 2 here; initData only asks for a value above zero.
  saveEntryStatus(this, 1);
}

// ---------------- Taps ----------------

void S_tap::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tap";
  if (_imgName.empty()) _imgName = "hospital/2/static/checkcabinet/4.png";
  _ignoreDetect = true;
  // For the shower tap 1 means shut and 2 means running; an entry without a number counts as shut.
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 1;
}

void S_tap::onRender() {
  StaticNode::onRender();
  if (auto* sink = dynamic_cast<S_baseSink*>(getParent())) sink->_tap = snode::handleOf<LifeNode>(this);
}

void S_tap::loadOther() {
  if (_tag == 1) {
    auto b = pic(this, "nursery/static/washstand/2.png", {40.3f, 17.0f}, 0, {0.35f, 0.24f});
    b->setScale(1.2f);
    _button = Handle<Node>(b);
  } else if (_tag == 2) {
    S_normal* handle = S_normal::make(this, 99, {51.3f, 64.4f}, Point(0.12f, 0.52f), std::nullopt,
                                      "nursery/static/bathtub/tap_3.png");
    if (handle) {
      handle->_ignoreDetect = true;
      // The handle receives its own touches, so they are passed on to the tap, through a handle in
      // case the tap has gone.
      Handle<S_tap> me = snode::handleOf(this);
      handle->onTap = [me](float x, float y, const Touches& t) {
        if (S_tap* tap = me.get()) tap->onTouchBegan2(x, y, t);
      };
      _button = Handle<Node>(handle->self());
    }
  } else if (_tag == 3) {
    _button = Handle<Node>(pic(this, "nursery/static/washstand/2/button.png", {7.6f, 20.4f}, 0, {0.70f, 0.36f}));
  }
}

void S_tap::openOrClose(int mode) {
  Node* b = _button.get();
  if (!b) return;
  // Mode 1 is open and any other value shuts. This is not the numbering of `_status`, where 2 is
  // running, so the two must not be passed for one another.
  bool open = mode == 1;
  if (_tag == 1) {
    if (auto* s = dynamic_cast<Sprite*>(b)) s->display(open ? "nursery/static/washstand/2_1.png" : "nursery/static/washstand/2.png");
    b->setPosition(open ? Point(35.3f, 17.0f) : Point(40.3f, 17.0f));
  } else if (_tag == 2) {
    b->setRotation(open ? 20 : 0);
  } else if (_tag == 3) {
    b->setRotation(open ? -20 : 0);
  }
}

void S_tap::initData() {
  if (_tag != 2 || _status != 2) return;
  openOrClose(1);
  // The spray hangs on the layer's `_bathtub`, so the tub must have registered before this runs;
  // without it only the sound starts.
  createWaterParticle();
}

void S_tap::onExitTransitionStart() {
  if (_waterSound) sound.stopSound(_waterSound);
  _waterSound = SoundHandle();
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

void S_tap::onTouchBegan2(float, float, const Touches&) {
  // Touches are ignored for the 0.2 seconds of the squash, so a fast double tap toggles once.
  if (_isTouch) return;
  _isTouch = true;
  float base = relativeScale(getParent(), _size);
  Handle<S_tap> me = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.1f * base, 0.9f * base), act::scaleTo(0.1, base, base), act::fn([me] {
                             if (S_tap* t = me.get()) t->_isTouch = false;
                           })}));
  if (_tag == 2)
    toggleShower();
  else
    toggleWashstand();
}

void S_tap::toggleShower() {
  _status = _status == 1 ? 2 : 1;
  LifeTool.saveNodeInfo(this, "status", _status);
  auto* tub = dynamic_cast<S_baseBathtub*>(getParent());
  // `_status` has already been flipped, so 1 here means the shower was just shut.
  if (_status == 1) {
    stopWaterParticle();
    openOrClose(2);
    return;
  }
  if (tub) tub->cleanPet();
  openOrClose(1);
  createWaterParticle();
  // Only the first opening fills the tub; later calls return at once.
  if (tub) tub->loadWave(0.5f, false);
}

void S_tap::toggleWashstand() {
  auto* sink = dynamic_cast<S_baseSink*>(getParent());
  if (!sink) return;
  // A pending automatic action is cancelled first, so that it cannot act on the sink after this
  // touch has changed it.
  if (sink->_autoAct) sink->unschedule(sink->_autoAct);
  sink->_autoAct = 0;
  // The sink's `_isOpen` decides the direction; `_status` of a washstand tap is not touched.
  if (sink->_isOpen) {
    sink->stopWater();
    openOrClose(2);
  } else {
    sink->waterFlowsOut();
    openOrClose(1);
  }
}

void S_tap::createWaterParticle() {
  MainLayer* layer = nurseryLayer();
  LifeNode* tub = layer ? layer->_bathtub.get() : nullptr;
  // A spray that is still alive is kept, so two never overlap on the tub.
  if (tub && !isNodeGone(tub) && !_showerParti.get()) {
    if (auto p = P.newParticle("particles/baby_water.plist")) {
      p->setScale(1.4f);
      p->setRotation(-10);
      p->setPosition(100, 220);
      P.setParticlePositionType(p.get(), P.POSITION_TYPE_RELATIVE);
      tub->addChild(p, 1);
      _showerParti = Handle<ParticleSystem>(p);
    }
  }
  // The old sound is stopped before its handle is overwritten, as nothing here could reach it
  // afterwards.
  if (_waterSound) sound.stopSound(_waterSound);
  _waterSound = soundEffect.playEffect("sfx26108005", true);
  if (_waterSound) {
    Point at = LifeTool.strip() ? LifeTool.strip()->convertToNodeSpace(worldpoint()) : getPosition();
    snode::areaSound(_waterSound, Point(at.x, 0), V.w_2 + 200, V.w + 400);
  }
}

void S_tap::stopWaterParticle() {
  if (_waterSound) sound.stopSound(_waterSound);
  _waterSound = SoundHandle();
  ParticleSystem* p = _showerParti.get();
  if (!p) return;
  p->stopSystem();
  Handle<S_tap> me = snode::handleOf(this);
  // The stopped spray gets 0.2 seconds to thin out before it is removed. `_showerParti` stays set
  // until then, and createWaterParticle adds no new one while it lives.
  Handle<ParticleSystem> ph = _showerParti;
  plan(
      [me, ph] {
        if (ParticleSystem* q = ph.get()) q->removeFromParent();
        if (S_tap* t = me.get()) {
          // The tap's handle is cleared only if it still names this spray, so a newer one would
          // not be lost.
          if (t->_showerParti.get() == ph.get()) t->_showerParti = Handle<ParticleSystem>();
          t->_isTouch = false;
        }
      },
      0.2f);
}

// ---------------- Shower head ----------------

void S_nozzle::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_nozzle";
  _ignoreDetect = true;
}

void S_nozzle::onTouchBegan2(float x, float y, const Touches& t) {
  // The touch is dropped when the parent is no LifeNode or is already gone.
  if (auto* parent = dynamic_cast<LifeNode*>(getParent()); parent && !isNodeGone(parent)) parent->onTouchBegan2(x, y, t);
}

}  // namespace town::nursery
