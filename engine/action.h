// Timed actions with easing, and the step lists that game code builds them from.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/geometry.h"

namespace town {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

class Action : public std::enable_shared_from_this<Action> {
 public:
  virtual ~Action() = default;
  // Binds to a node and captures start values.
  virtual void start(Node* target);
  // Advances by dt seconds; returns the part of dt left over once the action is done.
  virtual double step(double dt);
  // Progress 0..1 (interval actions).
  virtual void update(double t) { (void)t; }
  virtual void stop() {}
  virtual bool isDone() const { return done_; }
  double duration() const { return duration_; }
  virtual ActionPtr clone() const = 0;
  // The same motion backwards, where the action has one (else a copy).
  virtual ActionPtr reverse() const { return clone(); }
  Node* target() const { return target_; }
  int tag = -1;

 protected:
  Node* target_ = nullptr;
  double duration_ = 0;
  double elapsed_ = 0;
  bool done_ = false;
};

using EaseFn = std::function<double(double)>;
// Easing by name: "sinein", "sineOut", "SINEINOUT", "backin", "backout", "backinout",
// "elasticin/out/inout", "bounce...", "in"/"out"/"inout" with a rate, "exponential...".
// Case-insensitive, underscores optional. Unknown names are linear.
EaseFn easingByName(const std::string& name, double rate = 2);
bool isKnownEasing(const std::string& name);

namespace act {
ActionPtr moveTo(double t, Point p);
ActionPtr moveBy(double t, Point d);
ActionPtr jumpTo(double t, Point p, float height, int jumps = 1);
ActionPtr jumpBy(double t, Point d, float height, int jumps = 1);
// Cubic Bezier relative to the start point.
ActionPtr bezierBy(double t, Point c1, Point c2, Point end);
ActionPtr bezierTo(double t, Point c1, Point c2, Point end);
ActionPtr scaleTo(double t, float sx, float sy);
ActionPtr scaleBy(double t, float sx, float sy);
ActionPtr rotateTo(double t, float deg);
ActionPtr rotateBy(double t, float deg);
ActionPtr skewTo(double t, float sx, float sy);
ActionPtr skewBy(double t, float sx, float sy);
ActionPtr fadeTo(double t, int opacity);
ActionPtr fadeIn(double t);
ActionPtr fadeOut(double t);
ActionPtr tintTo(double t, Color3 c);
ActionPtr tintBy(double t, int dr, int dg, int db);
ActionPtr blink(double t, int times);
ActionPtr delay(double t);
ActionPtr fn(std::function<void()> f);
ActionPtr show();
ActionPtr hide();
ActionPtr remove();
ActionPtr place(Point p);
// Frames shown in turn on a sprite: paths[i] for `perFrame` seconds each.
ActionPtr frames(std::vector<std::string> paths, double perFrame, bool restoreOriginal = false);
// One lap on an ellipse round `centre` (in the parent's space) starting at `startDeg`.
ActionPtr moveOval(double t, Point centre, float rx, float ry, bool clockwise, float startDeg);
// A wavy drift by `d`: sideways sine offset with `waves` periods and amplitude factor `amp`.
ActionPtr sinBy(double t, Point d, float waves, float amp);
// Turn about the vertical axis seen edge-on: x scale follows cos of the angle.
ActionPtr orbitCamera(double t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                      float angleX, float deltaAngleX);
// A custom interval action: f(target, progress).
ActionPtr tween(double t, std::function<void(Node*, double)> f);

ActionPtr ease(ActionPtr inner, EaseFn f);
ActionPtr ease(ActionPtr inner, const std::string& name, double rate = 2);
ActionPtr sequence(std::vector<ActionPtr> list);
ActionPtr spawn(std::vector<ActionPtr> list);
ActionPtr repeatForever(ActionPtr inner);
ActionPtr repeat(ActionPtr inner, int times);
ActionPtr speed(ActionPtr inner, double factor);
}  // namespace act

// One argument of a step.
using StepArg = std::variant<double, Point, std::string, std::function<void()>, ActionPtr, bool, Color3,
                             std::vector<std::string>>;

// A step of a step list: a name followed by its arguments, e.g. {"moveTo", 0.3, Point(1, 2)}.
struct Step {
  std::string name;
  std::vector<StepArg> args;
  Step(std::string n) : name(std::move(n)) {}
  Step(const char* n) : name(n) {}
  template <class... Args>
  Step(const char* n, Args&&... a) : name(n) {
    (args.push_back(toArg(std::forward<Args>(a))), ...);
  }
  Step(ActionPtr a) : name("action") { args.push_back(std::move(a)); }

 private:
  template <class T>
  static StepArg toArg(T&& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_arithmetic_v<D> && !std::is_same_v<D, bool>) return double(v);
    else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) return std::string(v);
    else if constexpr (std::is_convertible_v<D, std::function<void()>> && !std::is_same_v<D, ActionPtr>)
      return std::function<void()>(std::forward<T>(v));
    else if constexpr (std::is_convertible_v<D, ActionPtr>) return ActionPtr(std::forward<T>(v));
    else return StepArg(std::forward<T>(v));
  }
};
using StepList = std::vector<Step>;

// Builds one action from one step; unknown step names raise a ScriptError.
ActionPtr buildStep(const Step& s);
// Sequence, endless repetition and parallel run of a step list.
namespace A {
ActionPtr line(const StepList& steps);
ActionPtr cycle(const StepList& steps);
ActionPtr union_(const StepList& steps);
ActionPtr actionBezierTo(double time, Point start, Point end, Point c1, Point c2, float high = 0);
}  // namespace A

// Names of every step the builder knows (for diagnostics and tests).
std::vector<std::string> knownStepNames();

}  // namespace town
