// `actionFn`: the host's canned animations, and the step-list helpers of `A` beyond the
// engine's (oval laps, reversal, action removal, the Bezier table form).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/shader.h"
#include "host/value.h"

namespace town {

// Settings of the dying pendulum (`swingAction2`).
struct SwingParams {
  std::optional<float> targetAngle = std::nullopt;  // the angle it settles at (default 0)
  std::optional<float> amplitude = std::nullopt;    // 1 = a first swing of 12 degrees (default 1)
  std::optional<float> frequency = std::nullopt;    // seconds per half swing (default 0.3)
  static SwingParams fromValue(const Value& v);
};

// Scale-based canned motions (squashes, bounces) measure from the node's scale when the first
// of them starts and hand that scale on when one interrupts another, so they never drift.
struct ActionFnFacade {
  // Squash and stretch of a tapped piece: four steps of `unit` seconds; `done` at the end.
  void slowAction(Node* node, float unit = 0.1f, float amplitude = 0.3f,
                  std::function<void()> done = {}) const;
  void slowAction(Node* node, std::function<void()> done) const {
    slowAction(node, 0.1f, 0.3f, std::move(done));
  }
  // The small wobble: three steps of `unit` seconds.
  void slowAction2(Node* node, float unit = 0.1f, float amplitude = 0.5f) const;
  // Bounce: up by `amount` (negative squashes first) in `time` s, a little below in `backTime`
  // s, back in `backTime` s. Defaults 0.1, 0.1 and `time`.
  void feedback(Node* node, std::optional<float> time = std::nullopt,
                std::optional<float> amount = std::nullopt,
                std::optional<float> backTime = std::nullopt,
                std::function<void()> done = {}) const;
  // Dying pendulum about the target angle; `done` once it has settled. (Settings kept in a
  // Value record: SwingParams::fromValue.)
  void swingAction2(Node* node, const SwingParams& params = {},
                    std::function<void()> done = {}) const;
  // Endless sway of 3 x `amount` degrees each side, `time` s a side.
  void swayAction(Node* node, float time = 0.5f, float amount = 1) const;
  // Endless drift by `offset` and back, `time` s each way.
  void waggleAction(Node* node, const Point& offset, float time) const;
  // Endless breathing: `percent` % wider and lower and back, `time` s each way.
  void breathAction(Node* node, float time = 1, float percent = 3) const;
  // Endless sway of `degrees` each side with a full period of `seconds`.
  void breathAction2(Node* node, float seconds, float degrees) const;
  // One hop in place after `delay` s. With `final` a hop still running ends first, so hops never
  // stack.
  void jumpAction(Node* node, float height = 20, bool final = false, float delay = 0) const;
  // The refusal shake: a short turn left and right, ending at the angle it started from.
  void shakeAction(Node* node) const;
  // Rippling water on a picture node (the engine's wave program).
  std::shared_ptr<WaveShader> shaderWave(Node* node, float high = 0.01f, float speed = 3,
                                         float waveNum = 2, float offY = 0) const;
  // Texture scroll with uniform "offset".
  std::shared_ptr<ScrollShader> setScrollShader(Node* node, float offset = 0) const;
  // A tap ripple at a point of the node's space.
  void clickEff(Node* node, const Point& point) const;
  // Endless gentle bobbing by `amount` units around the node's place.
  void floatAct(Node* node, float amount = 3) const;
  // A flash of light at the node's centre for `seconds`.
  void lightEffect(Node* node, float seconds = 0.3f) const;
  // A preset rising from `from` to `rise` units above `to` at `speed` units/s while circling,
  // on `parent` at `z`; it stops emitting on arrival and goes once its particles have faded.
  ParticleSystemPtr loadRotUpPar(const std::string& name, Node* parent, const Point& from,
                                 const Point& to, float rise = 120, float speed = 200,
                                 int z = 0) const;
  // A stamp stuck on a card: the stamp shows `picture`, comes down from `fromScale` x `scale` to
  // `scale` with the `basePicture` appearing under it, gives a small squash, then `done`.
  void stickerPaper(Node* stamp, const std::string& picture, const std::string& basePicture,
                    float scale = 1, float fromScale = 3.5f, std::function<void()> done = {}) const;
};
inline constexpr ActionFnFacade actionFn{};

struct BezierToParams {
  double time = 1;
  Point startPosition{}, endPosition{}, controlPoint1{}, controlPoint2{};
  float high = 0;
};

namespace A {
// One lap round the point `centreOffset` away from where the node stands when it starts.
ActionPtr actionOvalBy(double time, const Point& centreOffset, float rx, float ry,
                       bool clockwise = true);
ActionPtr actionBezierTo(const BezierToParams& p);
// The same motion backwards (a copy where the action has none).
ActionPtr reverse(const ActionPtr& action);
// Stops a running action by the handle `runAction` gave.
void removeAction(int handle);
void removeAction(Node* node, int handle);
}  // namespace A

}  // namespace town
