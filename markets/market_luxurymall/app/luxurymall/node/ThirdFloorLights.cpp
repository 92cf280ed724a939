/*
 * Builds tap-worked lights whose state is a saved number, flipped between 1 and 2 by the same `% 2
 * + 1` step. The number does not mean the same everywhere: a board is lit at 2, a tube at 1, and
 * the tower runs its strips at 1. ctor reads the number, loadOther adds the pictures, and the
 * starting look is then set from it. A touch on a board, tube or tower takes a lock, then flips
 * and saves the state and animates; the action's last step frees the lock through a handle, so it
 * does nothing once the node is gone.
 */
#include "app/luxurymall/node/ThirdFloorLights.h"

#include "engine/action.h"
#include "engine/shader.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_light_board", S_light_board);
// Registered under its own name although className() answers S_light_board; the constructor has
// set `_isStandee` by the time ctor and loadOther branch on it.
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_rubo_board", S_rubo_board);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_lightpipe", S_lightpipe);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_host", S_host);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_camera2", S_camera2);

// ---------------- Neon boards and the standee ----------------

void S_light_board::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_light_board";
  _ignoreDetect = true;
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 2;
  if (_isStandee) {
    _imgName = "luxurymall/3/static/rubo_board/base.png";
    _contentSize = Size(110, 220);
  } else {
    _imgName = "luxurymall/3/static/lightboard/" + std::to_string(_tag) + "_1.png";
  }
}

void S_light_board::loadOther() {
  if (_isStandee) {
    setContentSize(Size(110, 220));
    // The unlit picture stays as the base and the lit one is its child, centred on it, so fading
    // the child alone uncovers the dark standee.
    auto dark = snode::addPicture(this, "luxurymall/3/static/rubo_board/1_1.png", Point(48.75f, 150));
    Size ds = dark->getContentSize();
    _lightNode = snode::addPicture(dark.get(), "luxurymall/3/static/rubo_board/1.png", Point(ds.width / 2, ds.height / 2));
    if (Tool.isChristmas()) {
      setVisible(false);
      _ignoreTouch = true;
    }
  } else {
    Size s = getContentSize();
    _lightNode = snode::addPicture(this, "luxurymall/3/static/lightboard/" + std::to_string(_tag) + ".png",
                                   Point(s.width / 2, s.height / 2));
  }
}

void S_light_board::initData() {
  // The lit picture stays visible at opacity 0; switchLight fades it up from there on the first
  // tap.
  if (_status == 1)
    if (Sprite* l = _lightNode.get()) l->setOpacity(0);
}

void S_light_board::onTouchBegan2(float x, float y, const Touches& t) {
  // The light switches on touch down. `tap_` follows the touch afterwards and its result is not
  // used, so a drag that starts here has already flipped the light.
  touchPart();
  tap_.began(this, x, y, t);
}
void S_light_board::onTouchMoved2(float x, float y, const Touches& t) { tap_.movedTo(this, x, y, t); }
void S_light_board::onTouchEnded2(float x, float y, const Touches& t) { tap_.ended(this, x, y, t); }

void S_light_board::touchPart() {
  if (_isPlaying) return;
  _isPlaying = true;
  // The tap sound and the switch sound are the same effect: it is started once.
  if (_isStandee) snode::squash(this, relativeScale(getParent(), _size), {{1, 0.9f}, {1, 1}}, 0.1f);
  switchLight();
}

void S_light_board::switchLight() {
  // 2 becomes 1 and 1 becomes 2. The new state is saved before the fade starts, so leaving halfway
  // through keeps it.
  _status = _status % 2 + 1;
  LifeTool.saveNodeInfo(this, "status", _status);
  Sprite* l = _lightNode.get();
  Handle<S_light_board> self = snode::handleOf(this);
  auto done = act::fn([self] {
    if (auto* b = self.get()) b->_isPlaying = false;
  });
  if (_status == 1) {
    soundEffect.playEffect("sfx26109026");
    if (!l) {
      // With no picture there is no action to run `done`; unless the lock is freed here, touchPart
      // would refuse every later tap.
      _isPlaying = false;
      return;
    }
    l->stopAllActions();
    l->runAction(act::sequence({act::fadeTo(0.3, 0), act::hide(), done}));
  } else {
    soundEffect.playEffect("sfx26109050");
    if (!l) {
      _isPlaying = false;
      return;
    }
    float back = _isStandee ? 0.15f : 0.1f;
    l->stopAllActions();
    // Switching off ended with a hide, so the picture must be shown before the fade can be seen.
    // It swells to 1.05 at opacity 200 in 0.1 s, then settles at full opacity and scale 1.
    l->setVisible(true);
    l->runAction(act::sequence({act::spawn({act::fadeTo(0.1, 200), act::scaleTo(0.1, 1.05f, 1.05f)}),
                                act::spawn({act::fadeTo(back, 255), act::scaleTo(back, 1, 1)}), act::show(), done}));
  }
}

// ---------------- Neon tubes ----------------

void S_lightpipe::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_lightpipe";
  _ignoreDetect = true;
  // The numbers run opposite to a board's: a tube without a saved state starts at 1, which is lit.
  _state = params.get("state").isNumber() ? params.get("state").asInt() : 1;
  _ignoreShow = params.get("ignoreShow").truthy();
  _anchor = Point(0.5f, 0);
  _hasAnchor = true;
  _imgName.clear();
}

void S_lightpipe::loadOther() {
  // Leaves `_lightNode` empty, which initData and onTouchBegan2 both check before using it.
  if (_ignoreShow) return;
  // The lit picture gives the tube its size; the shown tube is a child.
  Size s = Sprite::create("luxurymall/3/static/lightpipe/" + std::to_string(_tag) + ".png")->getContentSize();
  setContentSize(s);
  snode::addPicture(this, "luxurymall/3/static/lightpipe/close.png", Point(5, 0), 0, Point(0.5f, 0));
  _lightNode = snode::addPicture(this, "luxurymall/3/static/lightpipe/" + std::to_string(_tag) + ".png",
                                 Point(5, s.height / 2), 1);
}

void S_lightpipe::initData() {
  if (_state == 2)
    if (Sprite* l = _lightNode.get()) {
      l->setOpacity(0);
      l->setVisible(false);
    }
}

void S_lightpipe::onTouchBegan2(float, float, const Touches&) {
  if (_isPlaying || _ignoreShow || !_lightNode.get()) return;
  setScale(relativeScale(getParent(), _size));
  bright();
}

// The caller must have checked that `_lightNode` is alive, since it is used here without a test;
// onTouchBegan2 does so.
void S_lightpipe::bright() {
  _isPlaying = true;
  _state = _state % 2 + 1;
  Sprite* l = _lightNode.get();
  Handle<S_lightpipe> self = snode::handleOf(this);
  auto done = act::fn([self] {
    if (auto* p = self.get()) p->_isPlaying = false;
  });
  l->stopAllActions();
  if (_state == 2) {
    soundEffect.playEffect("sfx26109026");
    l->runAction(act::sequence({act::fadeTo(0.5, 0), act::hide(), done}));
  } else {
    soundEffect.playEffect("sfx26109050");
    l->setVisible(true);
    // Both initData and the fade to dark leave opacity 0, so showing the tube is not enough. It
    // then flickers: lit for 0.05 s, hidden for 0.1 s, lit again.
    l->setOpacity(255);
    l->runAction(act::sequence({act::delay(0.05), act::hide(), act::delay(0.1), act::show(), done}));
  }
  LifeTool.saveNodeInfo(this, "state", _state);
}

// ---------------- Computer tower ----------------

void S_host::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_host";
  _imgName = "luxurymall/3/static/computer/host.png";
  _ignoreDetect = true;
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 0;
}

void S_host::loadOther() {
  for (Point p : {Point(15, 62), Point(71, 62)}) {
    auto strip = snode::addPicture(this, "luxurymall/3/static/computer/host_light1.png", p, 500);
    strip->setRotation(-90);
    // `_light` is still empty on the first pass and takes the left strip's shader; the second pass
    // finds it set and fills `_light2`.
    auto shader = actionFn.setScrollShader(strip.get(), 0);
    (_light ? _light2 : _light) = shader;
  }
  if (_status == 1) startLight();
}

void S_host::startLight() {
  // A running timer is kept: a second one would double the scroll speed, and its overwritten id
  // could no longer be unscheduled.
  if (_lableAct > 0) return;
  Handle<S_host> self = snode::handleOf(this);
  _lableAct = schedule(
      [self](float) {
        auto* h = self.get();
        if (!h || isNodeGone(h)) return;
        // At 30 ticks a second and 0.02 a tick, the offset runs from 1 down to 0 in about 50
        // ticks, so the strips repeat roughly every 1.7 s.
        h->_offset -= 0.02f;
        if (h->_offset <= 0) h->_offset = 1;
        for (auto* s : {h->_light.get(), h->_light2.get()})
          if (s) s->setUniformFloat("offset", h->_offset);
      },
      1.f / 30);
}

// Also called from onDestructor, perhaps with no timer running: id 0 skips the unschedule, and the
// strips go back to offset 1.
void S_host::stopLight() {
  if (_lableAct > 0) unschedule(_lableAct);
  _lableAct = 0;
  _offset = 1;
  for (auto* s : {_light.get(), _light2.get()})
    if (s) s->setUniformFloat("offset", 1);
}

void S_host::onTouchBegan2(float, float, const Touches&) {
  if (_touchLock) return;
  soundEffect.playEffect("sfx26101027");
  jumpAction();
  changeStatus();
}

void S_host::jumpAction() {
  // Drops further taps for the 0.25 s of the squash, so the scale actions do not overlap.
  _touchLock = true;
  Handle<S_host> self = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.1f, 0.8f), act::scaleTo(0.15, 1, 1), act::fn([self] {
                             if (auto* h = self.get()) h->_touchLock = false;
                           })}));
}

void S_host::changeStatus() {
  // A tower never switched has 0, which becomes 1, so the first tap starts the lights; after that
  // 1 and 2 alternate.
  _status = _status % 2 + 1;
  LifeTool.saveNodeInfo(this, "status", _status);
  if (_status == 1)
    startLight();
  else
    stopLight();
}

// ---------------- Second camera ----------------

void S_camera2::ctor(const Value& params) {
  S_camera::ctor(params);
  _categoryName = "s_camera2";
}

}  // namespace town::luxurymall
