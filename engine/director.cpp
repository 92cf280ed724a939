#include "engine/director.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/action_manager.h"
#include "engine/error.h"
#include "engine/redraw.h"
#include "engine/render.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "engine/touch_gate.h"

namespace town {

#if defined(__GLIBC__)
// Places build and free thousands of nodes at once. With glibc's fast bins in use, every
// allocation of a node-sized block (a kilobyte and more) first sweeps all of them
// (malloc_consolidate), which made entering and leaving a place several times slower.
// A place left hands its memory back to the heap; it is kept (up to a quarter of a gigabyte)
// for the next place instead of going back to the system and being faulted in again.
static const bool g_allocatorTuned = [] {
  bool ok = mallopt(M_MXFAST, 0) == 1;
  ok = mallopt(M_TRIM_THRESHOLD, 256 << 20) == 1 && ok;
  ok = mallopt(M_TOP_PAD, 16 << 20) == 1 && ok;
  return ok;
}();
#endif

ScreenMetrics V;

void ScreenMetrics::set(float width, float height) {
  w = width;
  h = height;
  w_2 = width / 2;
  h_2 = height / 2;
  cw = w_2;
  ch = h_2;
  fullSize = Size(width, height);
  right = width;
  top = height;
}

float stripScaleForScreen(const ScreenMetrics& m) { return m.h / 768.0f; }

Director& Director::instance() {
  static Director d;
  return d;
}

void Director::setDesignSize(Size s) { V.set(s.width, s.height); }

void Director::runScene(ScenePtr scene) {
  if (!running_ && phase_ == Phase::Idle) {
    next_ = std::move(scene);
    transition_ = {};
    swapToNext();
    return;
  }
  replaceScene(std::move(scene));
}

void Director::replaceScene(ScenePtr scene, Transition t) {
  // Applied at the start of the next step, never inside a callback of the old scene. The
  // scene being left takes no touch from here on: what a finger holds is let go now, by the
  // scene's own rules, before anything the leave writes.
  pendingNext_ = std::move(scene);
  pendingTransition_ = t;
  closeTouches();
}

void Director::tearDown(ScenePtr scene) {
  if (!scene) return;
  touchDispatcher().cancelAll();
  if (sceneLeave_) guarded("scene event", [&] { sceneLeave_(scene.get()); });
  if (scene->isRunning()) {
    guarded("scene event", [&] { scene->exitStartRecursive(); });
    guarded("scene event", [&] { scene->exitRecursive(); });
  }
  if (sceneExit_) guarded("scene event", [&] { sceneExit_(scene.get()); });
  scene->markRemovedRecursive();
  scene->destructRecursive();
}

void Director::swapToNext() {
  markFrameDirty();
  ScenePtr old = running_;
  if (old && phase_ == Phase::Idle) {
    // No transition in flight: the old scene has not started its exit yet.
    tearDown(old);
  } else if (old) {
    touchDispatcher().cancelAll();
    if (sceneLeave_) guarded("scene event", [&] { sceneLeave_(old.get()); });
    if (old->isRunning()) guarded("scene event", [&] { old->exitRecursive(); });
    if (sceneExit_) guarded("scene event", [&] { sceneExit_(old.get()); });
    old->markRemovedRecursive();
    old->destructRecursive();
  }
  running_ = next_;
  next_.reset();
  touchDispatcher().setRoot(running_.get());
  // The next scene runs: it takes touches (unless its build leaves again).
  openTouches();
  if (!running_) return;
  // The hook runs before the scene is built, so that what its build starts (music played
  // while its layers render) belongs to the scene and ends with it.
  if (sceneEnter_) guarded("scene event", [&] { sceneEnter_(running_.get()); });
  guarded("scene event", [&] { running_->prepare(); });
  running_->enterRecursive();
  if (transition_.kind == Transition::None || transition_.duration <= 0) {
    phase_ = Phase::Idle;
    running_->enterFinishRecursive();
  } else {
    phase_ = Phase::In;
    phaseTime_ = 0;
  }
}

void Director::endRunningScene() {
  markFrameDirty();
  ScenePtr old = running_;
  running_.reset();
  touchDispatcher().setRoot(nullptr);
  if (phase_ == Phase::Idle) {
    tearDown(old);
  } else if (old) {
    if (sceneLeave_) guarded("scene event", [&] { sceneLeave_(old.get()); });
    if (old->isRunning()) guarded("scene event", [&] { old->exitRecursive(); });
    if (sceneExit_) guarded("scene event", [&] { sceneExit_(old.get()); });
    old->markRemovedRecursive();
    old->destructRecursive();
  }
  phase_ = Phase::Idle;
}

void Director::step(float dt) {
  if (pendingNext_ && phase_ == Phase::Idle) {
    next_ = std::move(pendingNext_);
    transition_ = pendingTransition_;
    pendingNext_.reset();
    if (transition_.kind == Transition::None || transition_.duration <= 0 || !running_) {
      swapToNext();
    } else {
      phase_ = Phase::Out;
      phaseTime_ = 0;
      touchDispatcher().cancelAll();
      if (running_) guarded("scene event", [&] { running_->exitStartRecursive(); });
    }
  }
  ++frame_;
  time_ += dt;
  scheduler().update(dt);
  actionManager().update(dt);
  auto hooks = hooks_;
  for (auto& h : hooks) guarded("update", [&] { h.fn(dt); });
  if (phase_ != Phase::Idle) {
    // The fade over the scene changes every step.
    markFrameDirty();
    phaseTime_ += dt;
    float half = transition_.duration / 2;
    if (phase_ == Phase::Out && phaseTime_ + 1e-6f >= half) {
      phaseTime_ = 0;
      swapToNext();  // sets phase In
    } else if (phase_ == Phase::In && phaseTime_ + 1e-6f >= half) {
      phase_ = Phase::Idle;
      if (running_) running_->enterFinishRecursive();
    }
  }
}

void Director::render(FrameBuffer& fb) {
  fb.render(running_.get(), designSize());
  if (phase_ == Phase::Idle) return;
  float half = std::max(1e-3f, transition_.duration / 2);
  float a = phase_ == Phase::Out ? phaseTime_ / half : 1 - phaseTime_ / half;
  a = std::clamp(a, 0.0f, 1.0f);
  cairo_t* cr = cairo_create(fb.surface());
  const Color3& c = transition_.color;
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, a);
  cairo_paint(cr);
  cairo_destroy(cr);
}

void Director::keyBack() {
  if (running_ && phase_ == Phase::Idle) guarded("touch", [&] { running_->onKeyBack(); });
}

int Director::addFrameHook(std::function<void(float)> fn) {
  hooks_.push_back({nextHook_, std::move(fn)});
  return nextHook_++;
}

void Director::removeFrameHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.id == id; }), hooks_.end());
}

void Director::reset() {
  if (running_) endRunningScene();
  running_.reset();
  next_.reset();
  pendingNext_.reset();
  phase_ = Phase::Idle;
  scheduler().clear();
  actionManager().clear();
  touchDispatcher().clear();
  hooks_.clear();
  markFrameDirty();
  frame_ = 0;
  time_ = 0;
}

}  // namespace town
