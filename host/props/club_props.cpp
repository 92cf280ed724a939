/*
 * Gives the drone, the toy robots and the printed photo their own behaviour on top of
 * `GenericProp`. The drone and the robots share one pattern: a non-empty stored callback marks a
 * landing or a show under way, and a finger's lift finishes it through the same method as the
 * normal end. The photo has no motion; it takes its path in `ctor` and lays the picture on the
 * frame in `loadOther`.
 */
#include "host/props/club_props.h"

#include <algorithm>

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/files.h"

namespace town {

namespace {
// Flight and hover carry separate tags so that either can be stopped without touching the other.
constexpr int kFlyTag = 0x7a01, kHoverTag = 0x7a02;
}

// ---------------- Drone ----------------

void D_uav::onRender() {
  GenericProp::onRender();
  if (_isClone) return;
  // A copy returns before this, so it does not take the real drone's place under `_uav`.
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_uav", this);
}

void D_uav::flyOutAct() {
  Handle<D_uav> h(std::static_pointer_cast<D_uav>(self()));
  if (onLanded_) {
    // The landing under way is called off: the drone turns back up from where it is.
    onLanded_ = nullptr;
    stopActionByTag(kFlyTag);
  } else if (_flying) {
    return;
  } else {
    // Home is recorded only when leaving the ground. Taking it during a cancelled landing would
    // raise the hover point: with home at y 100 and the drone at y 180, the target would become
    // 330 instead of 250.
    _home = getPosition();
  }
  _flying = true;
  stopActionByTag(kHoverTag);
  Point up = _home + Point(0, kRise);
  runAction(act::sequence({act::ease(act::moveTo(kOutTime, up), "sineOut"), act::fn([h] {
                             D_uav* d = h.get();
                             if (!d) return;
                             // The two moves cancel out, so the hover does not drift however long
                             // it lasts. Stopping it mid-swing is harmless to the landing, which
                             // moves to the absolute `_home`.
                             d->runAction(act::repeatForever(act::sequence(
                                              {act::ease(act::moveBy(1, Point(0, 6)), "sineInOut"),
                                               act::ease(act::moveBy(1, Point(0, -6)), "sineInOut")})),
                                          kHoverTag);
                           })}),
            kFlyTag);
}

void D_uav::flyBackAct(std::function<void()> callback) {
  if (!_flying) {
    // Already down: the callback still comes once, on the next frame.
    plan([callback] {
      if (callback) callback();
    }, 0);
    return;
  }
  if (onLanded_) {
    // A second landing request: both callbacks run when it lands.
    auto first = std::move(onLanded_);
    onLanded_ = [first, callback] {
      if (first) first();
      if (callback) callback();
    };
    return;
  }
  // An empty callback is replaced by one that does nothing, because `flyOutAct` and later landing
  // requests recognise a landing by `onLanded_` being set.
  onLanded_ = callback ? std::move(callback) : [] {};
  stopActionByTag(kHoverTag);
  stopActionByTag(kFlyTag);
  Handle<D_uav> h(std::static_pointer_cast<D_uav>(self()));
  runAction(act::sequence({act::ease(act::moveTo(kBackTime, _home), "sineInOut"), act::fn([h] {
                             if (D_uav* d = h.get()) d->landed();
                           })}),
            kFlyTag);
}

// State is cleared before the callback runs, so the callback may call `flyOutAct` and have it
// treated as a fresh start from the ground.
void D_uav::landed() {
  _flying = false;
  auto fn = std::move(onLanded_);
  onLanded_ = nullptr;
  if (fn) fn();
}

void D_uav::onTouchBegan2(float x, float y, const Touches& t) {
  // The lift stopped every motion: the drone is down in the child's hand.
  if (_flying) landed();
  GenericProp::onTouchBegan2(x, y, t);
}

// ---------------- Robots ----------------

void D_robotShow::playAction(std::function<void()> callback) {
  if (onEnd_) {
    // A show is on: the new request ends with it.
    auto first = std::move(onEnd_);
    onEnd_ = [first, callback] {
      if (first) first();
      if (callback) callback();
    };
    return;
  }
  onEnd_ = callback ? std::move(callback) : [] {};
  Handle<D_robotShow> h(std::static_pointer_cast<D_robotShow>(self()));
  // The starting scales are kept so the squash returns to them exactly: 0.5 becomes 0.55 wide and
  // 0.45 high, then 0.5 again.
  float s = getScaleX(), sy = getScaleY();
  ActionPtr show;
  // The kind picks the show, and any kind other than these two gets the spin. The hops last 1
  // second, the wave 1.2 and the spin 1.
  if (kind() == "robot4") {
    show = act::sequence({act::jumpBy(0.5, Point(), 20, 1), act::jumpBy(0.5, Point(), 12, 1)});
  } else if (kind() == "robot5") {
    show = act::sequence({act::rotateTo(0.2, -10), act::rotateTo(0.4, 10), act::rotateTo(0.4, -10),
                          act::rotateTo(0.2, 0)});
  } else {
    show = act::sequence({act::scaleTo(0.2, s * 1.1f, sy * 0.9f), act::rotateBy(0.6, 360),
                          act::scaleTo(0.2, s, sy)});
  }
  runAction(act::sequence({show, act::fn([h] {
                             if (D_robotShow* r = h.get()) r->ended();
                           })}),
            kShowTag);
}

void D_robotShow::ended() {
  // Emptied before the call, so a callback that asks for another show starts one instead of
  // joining the show that has just ended.
  auto fn = std::move(onEnd_);
  onEnd_ = nullptr;
  if (fn) fn();
}

void D_robotShow::onTouchBegan2(float x, float y, const Touches& t) {
  if (onEnd_) {
    // The lift stopped the show: it ends here, standing straight.
    setRotation(_angle);
    ended();
  }
  GenericProp::onTouchBegan2(x, y, t);
}

// ---------------- Photo ----------------

void D_photo2::ctor(const Value& params) {
  GenericProp::ctor(params);
  const Value& p = params.ref("cameraPhotoPath");
  if (p.isString()) _cameraPhotoPath = p.asString();
}

void D_photo2::loadOther() {
  GenericProp::loadOther();
  if (_cameraPhotoPath.empty() || !isInPictureFolder(_cameraPhotoPath)) return;
  auto pic = Sprite::create(_cameraPhotoPath);
  Size frame = getContentSize(), ps = pic->getContentSize();
  // An empty size on either side would divide by zero or scale the picture to nothing, so the
  // frame stays blank.
  if (ps.width <= 0 || ps.height <= 0 || frame.width <= 0 || frame.height <= 0) return;
  // The picture fits inside the frame's border, keeping its proportions.
  float k = std::min(frame.width * 0.86f / ps.width, frame.height * 0.8f / ps.height);
  // A 400 x 200 picture in a 200 x 100 frame gets min(172 / 400, 80 / 200) = 0.4 and is drawn 160
  // x 80.
  pic->setScale(k);
  pic->setPosition(frame.width / 2, frame.height * 0.55f);
  addChild(pic, 1);
  _picture = pic;
}

void registerClubProps(PackageRegistry& reg) {
  reg.addHost<D_uav>("D_uav");
  for (const char* n : {"D_robot4", "D_robot5", "D_robot6"}) reg.addHost<D_robotShow>(n);
  reg.addHost<D_photo2>("D_photo2");
}

}  // namespace town
