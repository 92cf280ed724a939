/*
 * Draws four kinds of street light and switches each between a lit and an unlit look. The base
 * lamp drives the loading and the on/off state; the overrides here supply the parts, sounds and
 * movement. Three of the lamps hold _status at 1 during the base render and then put the saved
 * value back. openLight and closeLight swap pictures and start or stop glow or particles, staying
 * silent when noSnd is set. Child parts are kept in handles and tested before use, because a
 * handle can come back empty.
 */
#include "app/snackstreet/node/Lamps.h"

#include "app/snackstreet/node/SnackNode.h"
#include "engine/action.h"
#include "engine/texture.h"
#include "host/package.h"
#include "host/services/files.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {
constexpr int kTwinkle = 7601;
// Asks three sources in turn and stops at the first hit: the manifest, the file service, then the
// texture cache's own resolving.
bool pictureExists(const std::string& path) {
  auto& tc = TextureCache::instance();
  return tc.manifestSize(path).has_value() || IO.exists(path) || tc.resolve(path);
}
}  // namespace

// ---------------- Hanging lamp ----------------

void S_lamp::ctor(const Value& params) {
  S_baseLamp::ctor(params);
  _categoryName = "s_lamp";
  _imgName.clear();
  _isCanTouch = true;
  _ignoreDetect = true;
  // With no picture of its own the lamp has no natural size, so a fixed one is given; the visible
  // bulb is a child.
  _contenterSize = Size(98, 149);
  _hasContenterSize = true;
}

void S_lamp::onRender() {
  // Drawn lit; the base applies the saved state at game start.
  int saved = _status;
  _status = 1;
  S_baseLamp::onRender();
  // Without this the borrowed 1 would replace the saved state, and a lamp saved as off would count
  // as on.
  _status = saved;
}

void S_lamp::loadLamp() {
  std::string d = "snackstreet/static/lamp/" + std::to_string(_tag);
  // Anchored at its top middle, close to the top of the 149 high box, so the bulb hangs down from
  // there.
  _bulb = Handle<Node>(addPicture(this, d + "_1.png", {51.1f, 148.5f}, 0, {0.5f, 1}));
}

void S_lamp::loadLight() {
  std::string glow = "snackstreet/static/lamp/" + std::to_string(_tag) + "_3.png";
  Node* bulb = _bulb.get();
  // The bulb must be loaded first, as glow and dust are its children. A kind without a "_3.png"
  // picture gets neither.
  if (!bulb || !pictureExists(glow)) return;
  auto light = addPicture(bulb, glow, {160.1f, 60}, -1, {0.5f, 1});
  light->setOpacity(150);
  // One breath takes 0.8 seconds: 0.4 up to 1.02 and 0.4 back to 1.
  light->runAction(act::repeatForever(act::sequence({act::scaleTo(0.4, 1.02f, 1.02f), act::scaleTo(0.4, 1, 1)})));
  _light = Handle<Node>(light);
  if (auto dust = Tool.createParticle("dengchenlz", bulb, std::nullopt, false)) {
    dust->setPosition(80.25f, -71.5f);
    dust->setLocalZOrder(-1);
    dust->setScale(0.8f);
    _particle = Handle<ParticleSystem>(dust);
  }
}

Rect S_lamp::getTouchBox() {
  Rect box = S_baseLamp::getTouchBox();
  if (Node* l = _light.get(); l && l->isVisibleCascade()) box = box.unionWith(l->getBoundingBoxWorld());
  return box;
}

// Id 1 belongs to openLight and 2 to closeLight; other ids play nothing.
void S_lamp::playClickSound(int id) {
  // The table's lamp is kind 1; a kind-2 lamp keeps its swapped sounds.
  bool two = _tag == 2;
  if (id == 1) soundEffect.playEffect(two ? "sfx26104114" : "sfx26106006");
  else if (id == 2) soundEffect.playEffect(two ? "sfx26104119" : "sfx26106005");
}

void S_lamp::openLight(bool noSnd) {
  if (!noSnd) playClickSound(1);
  if (ParticleSystem* p = _particle.get()) {
    p->resetSystem();
    p->show();
  }
  if (Node* l = _light.get()) l->show();
  if (auto* b = dynamic_cast<Sprite*>(_bulb.get())) b->display("snackstreet/static/lamp/" + std::to_string(_tag) + "_1.png");
}

void S_lamp::closeLight(bool noSnd) {
  if (!noSnd) playClickSound(2);
  if (Node* l = _light.get()) l->hide();
  if (ParticleSystem* p = _particle.get()) {
    // Hiding makes the dust vanish at once, whatever particles are still alive when the system
    // stops.
    p->hide();
    p->stopSystem();
  }
  if (auto* b = dynamic_cast<Sprite*>(_bulb.get())) b->display("snackstreet/static/lamp/" + std::to_string(_tag) + "_2.png");
}

void S_lamp::ceilingLampEffect() {
  // _lampEffect is -1 while no stretch runs. A new one replaces a running one, and since the
  // sequence ends at scale 1, an interrupted stretch leaves no lasting change.
  if (_lampEffect >= 0) stopAction(_lampEffect);
  _lampEffect = runAction(act::sequence({act::scaleTo(0.1, 1, 1.02f), act::scaleTo(0.2, 1, 0.98f), act::scaleTo(0.1, 1, 1),
                                         act::fn([this] { _lampEffect = -1; })}));
}

// ---------------- Paper lantern ----------------

void S_lantern::ctor(const Value& params) {
  S_baseLamp::ctor(params);
  _categoryName = "s_lantern";
  _imgName.clear();
  _isCanTouch = true;
  _ignoreDetect = true;
  _isFlipX = params.get("isFlipX").truthy();
  _contenterSize = Size(138, 169);
  _hasContenterSize = true;
}

void S_lantern::onRender() {
  int saved = _status;
  _status = 1;
  S_baseLamp::onRender();
  _status = saved;
}

void S_lantern::loadOther() {
  // Set before the size is read below: 138 by 169 puts the particles at (69, 54.5).
  setContentSize(_contenterSize);
  auto bar = addPicture(this, "snackstreet/static/lantern/1_1.png", {38, 160});
  bar->setFlippedX(_isFlipX);
  // The body is a child of the bar with its anchor at the top middle, so it can move while the bar
  // stays still.
  auto body = addPicture(bar.get(), "snackstreet/static/lantern/1_2.png", {55, 35}, -1, {0.5f, 1});
  actionFn.swayAction(body.get(), 0.5f, 1);
  _body = body;
  Size s = getContentSize();
  if (auto p = Tool.createParticle("ch_huadeng", this, std::nullopt, false)) {
    p->setPosition(s.width / 2, s.height / 2 - 30);
    p->setLocalZOrder(500);
    _particle = Handle<ParticleSystem>(p);
  }
}

void S_lantern::openLight(bool noSnd) {
  if (!noSnd) soundEffect.playEffect("sfx26122034");
  if (Sprite* b = _body.get()) b->display("snackstreet/static/lantern/1_2.png");
  if (ParticleSystem* p = _particle.get()) p->resetSystem();
}

void S_lantern::closeLight(bool noSnd) {
  if (!noSnd) soundEffect.playEffect("sfx26122035");
  if (Sprite* b = _body.get()) b->display("snackstreet/static/lantern/1_3.png");
  // The particles are only stopped, not hidden as in S_lamp, so openLight needs no show.
  if (ParticleSystem* p = _particle.get()) p->stopSystem();
}

void S_lantern::ceilingLampEffect() {
  Sprite* b = _body.get();
  if (!b) return;
  _isCanTouch = false;
  // Ends the idle sway before the swing starts. The callback fetches the body again, because it
  // may be gone by then.
  b->stopAllActions();
  actionFn.swingAction2(b, {}, [this] {
    _isCanTouch = true;
    if (Sprite* body = _body.get()) actionFn.swayAction(body, 0.5f, 1);
  });
}

// ---------------- Stall signboard lamp ----------------

void S_stall_lamp::ctor(const Value& params) {
  S_baseLamp::ctor(params);
  _categoryName = "s_stall_lamp";
  _ignoreDetect = true;
  Value p = params.get("prePath");
  // A missing, empty or non-string prefix falls back to the default. The prefix is completed with
  // "1.png" for lit and "2.png" for unlit.
  _prePath = p.isString() && !p.asString().empty() ? p.asString() : kDefaultPrefix;
  _imgName.clear();
}

void S_stall_lamp::onRender() {
  int saved = _status;
  _status = 1;
  S_baseLamp::onRender();
  _status = saved;
}

void S_stall_lamp::loadOther() {
  auto body = Sprite::create(_prePath + "1.png");
  // The size comes from the picture, so any prefix gives a node that fits its body.
  setContentSize(body->getContentSize());
  _contenterSize = body->getContentSize();
  body->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  body->to(this, 0);
  _body = body;
}

void S_stall_lamp::openLight(bool noSnd) {
  if (Sprite* b = _body.get()) b->display(_prePath + "1.png");
  if (!noSnd) soundEffect.playEffect("sfx26104119");
}

void S_stall_lamp::closeLight(bool noSnd) {
  if (Sprite* b = _body.get()) b->display(_prePath + "2.png");
  if (!noSnd) soundEffect.playEffect("sfx26104114");
}

void S_stall_lamp::ceilingLampEffect() {
  _isCanTouch = false;
  // Taken before the move, so the lamp returns to this exact point. A second run begun halfway
  // would take a lowered point as rest, which is why touches are switched off for the 0.2 seconds.
  Point rest = _position;
  runAction(act::sequence({act::moveBy(0.1, {0, -10}), act::moveTo(0.1, rest), act::fn([this] { _isCanTouch = true; })}));
}

// ---------------- Street light ----------------

void S_streetlight::ctor(const Value& params) {
  S_baseLamp::ctor(params);
  _categoryName = "s_streetlight";
  _ignoreDetect = true;
  _anchor = {0.5f, 0};
  _hasAnchor = true;
  // Starts with the lit picture; closeLight swaps it if the lamp is off.
  _imgName = picture(true);
}

std::string S_streetlight::picture(bool lit) const {
  return "snackstreet/static/streetlight/" + std::to_string(_tag) + (lit ? "_1.png" : "_2.png");
}

void S_streetlight::loadLight() {
  Size s = getContentSize();
  auto light = addPicture(this, "snackstreet/static/streetlight/light.png", {s.width / 2, s.height - 50}, -1);
  light->setOpacity(120);
  _light = Handle<Node>(light);
  twinkleAct();
}

Rect S_streetlight::getTouchBox() {
  Rect box = S_baseLamp::getTouchBox();
  // A hidden glow is left out, so the touch area shrinks once the light has faded.
  if (Node* l = _light.get(); l && l->isVisible()) box = box.unionWith(l->getBoundingBoxWorld());
  return box;
}

void S_streetlight::twinkleAct() {
  Node* light = _light.get();
  if (!light) return;
  // Removes the earlier twinkle by its tag, so repeated calls do not pile up loops on one glow.
  light->stopActionByTag(kTwinkle);
  // A draw of 7 gives a step of 0.47 and a loop of 1.88 seconds. The random part lets neighbouring
  // lamps drift out of step.
  _twinkleStep = 0.4f + float(RD.number(0, 10)) / 100;
  double t = _twinkleStep;
  light->runAction(act::repeatForever(act::sequence({act::scaleTo(t, 1.05f, 1.05f), act::scaleTo(t, 1, 1),
                                                     act::scaleTo(t, 0.95f, 0.95f), act::scaleTo(t, 1, 1)})),
                   kTwinkle);
}

void S_streetlight::lampEvent() {
  S_baseLamp::lampEvent();
  // The base has already handled the tap; only the squash is skipped while one is running. It
  // scales by _size, so a lamp of size 0.8 peaks at 0.816 wide and ends at 0.8.
  if (_lampAct >= 0) return;
  float s = _size;
  _lampAct = runAction(act::sequence({act::scaleTo(0.1, 1.02f * s, 0.98f * s), act::scaleTo(0.1, s, 1.02f * s),
                                      act::scaleTo(0.1, s, s), act::fn([this] { _lampAct = -1; })}));
}

void S_streetlight::openLight(bool noSnd) {
  if (!noSnd) soundEffect.playEffect("sfx26106006");
  display(picture(true));
  if (Node* l = _light.get()) {
    // Cancels a fade-out still under way, whose last step would hide the glow again. This also
    // ends the twinkle, so it is started anew below.
    l->stopAllActions();
    l->show();
    twinkleAct();
    l->runAction(act::fadeTo(0.2, 120));
  }
}

void S_streetlight::closeLight(bool noSnd) {
  if (!noSnd) soundEffect.playEffect("sfx26106005");
  display(picture(false));
  if (Node* l = _light.get()) {
    l->stopAllActions();
    // Hiding waits for the fade, so getTouchBox still counts the glow for these 0.2 seconds.
    l->runAction(act::sequence({act::fadeOut(0.2), act::hide()}));
  }
}

TOWN_PACKAGE_CLASS("snackstreet", S_lamp::kModule, S_lamp);
TOWN_PACKAGE_CLASS("snackstreet", S_lantern::kModule, S_lantern);
TOWN_PACKAGE_CLASS("snackstreet", S_stall_lamp::kModule, S_stall_lamp);
TOWN_PACKAGE_CLASS("snackstreet", S_streetlight::kModule, S_streetlight);

}  // namespace town::snackstreet
