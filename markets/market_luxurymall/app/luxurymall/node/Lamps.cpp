/*
 * Switches the lamps between lit and dark, with their sounds, pictures and small squash movements.
 * For the star and glass lamps ctor reads the saved state, loadOther builds the pictures, and
 * initData then applies the state, so that order matters. A tap runs lampEvent, which flips
 * _status (1 on, 2 off) and moves the shared night mask up or down by the lamp's step. The ceiling
 * lamp overrides hooks of its base class instead, and the hanging shelf is mere scenery that
 * ignores touches.
 */
#include "app/luxurymall/node/Lamps.h"

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

// ---------------- Star and cloud lamps ----------------

void S_starlamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_starlamp";
  _tag = paramInt(params, "tag", 1);
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
  _imgName = "luxurymall/1/static/starlamp/" + std::to_string(_tag) + ".png";
  _ignoreDetect = true;
}

void S_starlamp::loadOther() {
  auto cord = Sprite::create("luxurymall/1/static/starlamp/line.png");
  // With the anchor at the cord's lower end, the 1.5 stretch grows upwards and the end at the lamp
  // stays in place.
  cord->setAnchorPoint({0.5f, 0});
  cord->setScaleY(1.5f);
  Point at = _tag == 2 ? Point(90, 41.2f) : Point(15.1f, 21.4f);
  cord->p(at.x, at.y)->to(this, -1);
  loadLight();
}

void S_starlamp::loadLight() {
  Size cs = getContentSize();
  auto glow = Sprite::create("luxurymall/1/static/starlamp/" + std::to_string(_tag) + "_1.png");
  glow->p(cs.width / 2, cs.height / 2)->to(this, 1);
  // Starts hidden; initData shows it when the saved state is on.
  glow->hide();
  _glow = glow;
}

void S_starlamp::initData() {
  // A lamp that starts lit opens silently and leaves the mask alone, while a dark one adds its
  // step. Tag 1 adds 15, tags 2 to 6 add 3, and any other tag adds 0.
  if (_status == 1) {
    openLight(true);
  } else {
    snode::stepNightMask(step(_tag));
  }
}

void S_starlamp::onTouchBegan2(float, float, const Touches&) { lampEvent(); }

// The mask step has the opposite sign for the two directions, so a pair of taps leaves the mask
// where it was: for tag 1, +15 on closing and -15 on opening.
void S_starlamp::lampEvent() {
  _status = _status == 1 ? 2 : 1;
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(_status));
  if (_status == 2)
    closeLight();
  else
    openLight();
  snode::stepNightMask(_status == 1 ? -step(_tag) : step(_tag));
}

// Shows the glow at once; with noSnd it ends there, without squash or sound. Otherwise the lamp
// shrinks to 0.9 of its resting scale and back, and the on-sound follows after 0.2 s.
void S_starlamp::openLight(bool noSnd) {
  if (Sprite* g = _glow.get()) {
    g->show();
    g->setOpacity(255);
    g->setScale(1);
  }
  if (noSnd) return;
  // The scale targets are absolute, worked out from the parent and _size, so a lamp that
  // closeLight stopped halfway through a squash returns to its proper size at the next opening.
  float s = relativeScale(getParent(), _size);
  Handle<S_starlamp> self = handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 0.9f * s, 0.9f * s), act::scaleTo(0.1, s, s), act::fn([self] {
                             if (S_starlamp* l = self.get()) l->playLightSound(false);
                           })}));
}

void S_starlamp::closeLight(bool noSnd) {
  if (!noSnd) playLightSound(true);
  if (Sprite* g = _glow.get()) {
    g->stopAllActions();
    g->hide();
  }
  // An unfinished squash stops where it is, and its on-sound with it.
  stopAllActions();
}

void S_starlamp::playLightSound(bool isClose) {
  // Cuts off this lamp's previous sound, so quick taps don't pile up on and off sounds.
  if (_snd) sound.stopSound(_snd);
  _snd = SoundHandle();
  std::string id;
  if (isClose) {
    id = "sfx26104114";
  } else {
    static const char* byTag[] = {"sfx26106022", "sfx26106006", "sfx26106007"};
    // Tags 1 to 3 have an on-sound of their own. For other tags the id stays empty and opening is
    // silent, while the closing sound is common to all tags.
    if (_tag >= 1 && _tag <= 3) id = byTag[_tag - 1];
  }
  if (id.empty() || !soundEffect.has(id)) return;
  _snd = soundEffect.playEffect(id);
}

void S_starlamp::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
  // The tag is saved with the state because it selects the picture, the mask step and the sound
  // when ctor runs again.
  setSavedParam(this, "tag", _tag);
}

// ---------------- Glass table lamp ----------------

bool S_vintage_lamp::canBeTouch(const Point& world) { return !LifeTool.getTouchNodeByPoint(world, {"RoleNode"}); }

void S_vintage_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_vintage_lamp";
  _imgName = "luxurymall/1/static/vintagelamp/master.png";
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
  _ignoreDetect = true;
}

void S_vintage_lamp::loadOther() {
  const std::string dir = "luxurymall/1/static/vintagelamp/";
  auto add = [&](const char* name, Point at, int z) {
    auto s = Sprite::create(dir + name);
    s->p(at.x, at.y)->to(this, z);
    return s;
  };
  _bulb1 = add("bulb1.png", {48.5f, 75.0f}, 0);
  _bulb2 = add("bulb2.png", {48.5f, 75.0f}, 0);
  _mask1 = add("mask1.png", {48.5f, 75.0f}, 0);
  _mask2 = add("mask2.png", {48.5f, 75.0f}, 0);
  add("top.png", {48.5f, 112.9f}, 0);
  _lightA = add("light.png", {48.5f, 75.0f}, 0);
  _lightB = add("light2.png", {49.23f, 74}, 0);
  auto line = add("line.png", {33.2f, 46.1f}, -1);
  // Anchored at its top end, so the cord hangs down from the given point.
  line->setAnchorPoint({0.5f, 1});
  _line = line;
  add("shadow.png", {49.7f, 8}, -1);
}

// Shows one of two picture sets according to _status and hides the other. It changes neither mask
// nor state, so it can be called repeatedly.
void S_vintage_lamp::showLook() {
  bool on = _status == 1;
  for (Sprite* s : {_bulb1.get(), _mask1.get(), _lightA.get(), _lightB.get()})
    if (s) s->setVisible(on);
  for (Sprite* s : {_bulb2.get(), _mask2.get()})
    if (s) s->setVisible(!on);
}

void S_vintage_lamp::initData() {
  // Only a dark lamp has to add its 15; the mask starts out as if this lamp were lit.
  if (_status == 2) snode::stepNightMask(15);
  showLook();
}

void S_vintage_lamp::lampEvent() {
  _status = _status == 1 ? 2 : 1;
  snode::stepNightMask(_status == 1 ? -15 : 15);
  if (Sprite* line = _line.get())
    line->runAction(act::sequence({act::moveBy(0.15, Point(0, -5)), act::moveBy(0.15, Point(0, 5))}));
  Handle<S_vintage_lamp> self = handleOf(this);
  tapBounce(this, {{1.03f, 0.97f}, {0.97f, 1.03f}, {1, 1}}, 0.1f, [self] {
    // _touchTag is cleared when the bounce ends, through a handle because the lamp may be gone by
    // then.
    if (S_vintage_lamp* l = self.get()) l->_touchTag = false;
  });
  soundEffect.playEffect(_status == 1 ? "sfx26104119" : "sfx26104114");
  showLook();
}

void S_vintage_lamp::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
}

// ---------------- Ceiling lamp ----------------

void S_top_lamp::ctor(const Value& params) {
  S_baseLamp::ctor(params);
  _categoryName = "S_top_lamp";
  _value = 10;
  _isCanTouch = true;
  _contenterSize = Size(160, 82);
  _hasContenterSize = true;
  _anchor = Point(0.1f, 0.9f);
  _hasAnchor = true;
  _ignoreDetect = true;
}

void S_top_lamp::loadLight() {
  // Forgets the handles of an earlier call, so that openLight and closeLight work on the three
  // pictures made here.
  _lights.clear();
  for (Point at : {Point(30, 5), Point(82, -8), Point(133, 5)}) {
    auto l = Sprite::create("luxurymall/1/static/toplamp/1_1.png");
    l->p(at.x, at.y)->to(this, -1);
    _lights.push_back(l);
  }
}

// The sound plays on every call, but a squash already under way isn't started again; _lampEff
// holds until the last step is done.
void S_top_lamp::ceilingLampEffect() {
  soundEffect.playEffect("sfx26102052");
  if (_lampEff) return;
  _lampEff = true;
  Handle<S_top_lamp> self = handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 1, 0.98f), act::scaleTo(0.1, 1, 1.02f), act::scaleTo(0.1, 1, 1), act::fn([self] {
                             if (S_top_lamp* l = self.get()) l->_lampEff = false;
                           })}));
}

void S_top_lamp::openLight(bool noSnd) {
  if (!noSnd) soundEffect.playEffect("sfx26106040");
  for (auto& h : _lights)
    if (Sprite* l = h.get()) {
      // Stops an opposite fade first, so that rapid switching ends in the state asked for last.
      // With noSnd the opacity is set directly, with no fade; closeLight mirrors this.
      l->stopAllActions();
      if (noSnd)
        l->setOpacity(255);
      else
        l->runAction(act::fadeIn(0.3));
    }
}

void S_top_lamp::closeLight(bool noSnd) {
  if (!noSnd) soundEffect.playEffect("sfx26106039");
  for (auto& h : _lights)
    if (Sprite* l = h.get()) {
      l->stopAllActions();
      if (noSnd)
        l->setOpacity(0);
      else
        l->runAction(act::fadeOut(0.3));
    }
}

// ---------------- Hanging shelf ----------------

void S_hang_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hang_lamp";
  // A picture name that is already set wins over the default shelf.
  if (_imgName.empty()) _imgName = "luxurymall/1/static/hang_lamp/shelf.png";
  _ignoreDetect = true;
  _ignoreTouch = true;
}

void S_hang_lamp::loadOther() {
  const std::string dir = "luxurymall/1/static/hang_lamp/";
  // Two beam pictures serve four beams: the left-hand ones, at x 179.7 and 114, are mirrored
  // copies. The negative heights put them below the shelf.
  struct Beam {
    const char* pic;
    Point at;
    bool flip;
  } beams[] = {{"light1.png", {363.2f, -112.6f}, false},
               {"light1.png", {179.7f, -109.6f}, true},
               {"light2.png", {431.2f, -106.7f}, false},
               {"light2.png", {114.0f, -109.2f}, true}};
  for (const Beam& b : beams) {
    auto s = Sprite::create(dir + b.pic);
    s->setFlippedX(b.flip);
    s->p(b.at.x, b.at.y)->to(this, -1);
  }
}

#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_starlamp);
MALL_CLASS(S_vintage_lamp);
MALL_CLASS(S_top_lamp);
MALL_CLASS(S_hang_lamp);
#undef MALL_CLASS

}  // namespace town::luxurymall
