/*
 * Actions change a node over time: start binds the node and resets the clock, step adds frame time
 * and turns it into progress from 0 to 1, and update applies that progress to the node. Composites
 * are actions too and drive their children through the same calls; most pass progress to update,
 * while repeat and speed forward step and hand back unused time. Actions keep run state in
 * themselves, so one instance must not run in two places at once, and clone gives a fresh one
 * built from the same settings. The act functions are the way to the private classes. Script steps
 * arrive as a name with loose arguments, are looked up in a table of builders, and end in those
 * same act functions.
 */
#include "engine/action.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/error.h"
#include "engine/node.h"
#include "engine/redraw.h"
#include "engine/sprite.h"

namespace town {

// ---------- Base ----------

void Action::start(Node* target) {
  // Everything the base class tracks about a run is reset here, so a finished action can be
  // started again; RepeatAct depends on that between cycles. Overrides must call up to this first,
  // since their update uses target_.
  target_ = target;
  elapsed_ = 0;
  done_ = false;
}

double Action::step(double dt) {
  if (done_) return dt;
  // A zero duration would divide by zero below, so the end state is applied at once and the whole
  // dt is handed back.
  if (duration_ <= 0) {
    update(1);
    done_ = true;
    return dt;
  }
  elapsed_ += dt;
  double t = elapsed_ / duration_;
  // The small tolerance ends the action when summed frame times fall a rounding error short of the
  // duration. The last call is then exactly update(1), never a value just below or above it, so
  // the action lands on its end state.
  if (elapsed_ + 1e-9 >= duration_) {
    update(1);
    done_ = true;
    return std::max(0.0, elapsed_ - duration_);
  }
  update(t);
  return 0;
}

// ---------- Easing ----------

namespace {
// Lookup keys are stored in this form: lower case, without underscores, hyphens or spaces.
// "Move_To", "move-to" and "moveTo" all become "moveto". The cast to unsigned char is needed
// because tolower is undefined for negative char values.
std::string normalizeName(const std::string& n) {
  std::string out;
  for (char c : n)
    if (c != '_' && c != '-' && c != ' ') out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

// Four parabolas joined end to end, each later one shallower. The offsets make them meet at 1: at
// t = 2 / 2.75 the second gives 0.25 + 0.75, and at t = 1 the last gives 0.015625 + 0.984375.
double bounceTime(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) { t -= 1.5 / 2.75; return 7.5625 * t * t + 0.75; }
  if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return 7.5625 * t * t + 0.9375; }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

const double kPiD = 3.14159265358979323846;

// Maps a canonical easing name to a maker that takes the rate and returns the curve. The rate is
// the exponent for "in", "out" and "inout" and the period for the elastic curves; the others
// ignore it. New keys must be written in the form canonicalEasing produces, or they can't be
// found.
std::map<std::string, std::function<EaseFn(double)>>& easingTable() {
  static std::map<std::string, std::function<EaseFn(double)>> t = {
      {"linear", [](double) { return EaseFn([](double x) { return x; }); }},
      {"sinein", [](double) { return EaseFn([](double x) { return -std::cos(x * kPiD / 2) + 1; }); }},
      {"sineout", [](double) { return EaseFn([](double x) { return std::sin(x * kPiD / 2); }); }},
      {"sineinout", [](double) { return EaseFn([](double x) { return -0.5 * (std::cos(kPiD * x) - 1); }); }},
      {"backin", [](double) {
         return EaseFn([](double x) { const double o = 1.70158; return x * x * ((o + 1) * x - o); });
       }},
      {"backout", [](double) {
         // The back curves leave the 0 to 1 range on purpose. Here x = 0.5 gives about 1.088, so
         // the eased action runs past its target and returns. Actions that can be eased must
         // therefore cope with progress outside 0 to 1.
         return EaseFn([](double x) { const double o = 1.70158; x -= 1; return x * x * ((o + 1) * x + o) + 1; });
       }},
      {"backinout", [](double) {
         return EaseFn([](double x) {
           const double o = 1.70158 * 1.525;
           x *= 2;
           if (x < 1) return (x * x * ((o + 1) * x - o)) / 2;
           x -= 2;
           return (x * x * ((o + 1) * x + o)) / 2 + 1;
         });
       }},
      {"elasticin", [](double p) {
         // A period outside the open range 0 to 1 falls back to 0.3. The "easing" step passes a
         // rate of 2 when none is given, so that default lands on this fallback as well.
         double period = p > 0 && p < 1 ? p : 0.3;
         return EaseFn([period](double x) {
           if (x == 0 || x == 1) return x;
           double s = period / 4;
           x -= 1;
           return -std::pow(2, 10 * x) * std::sin((x - s) * kPiD * 2 / period);
         });
       }},
      {"elasticout", [](double p) {
         double period = p > 0 && p < 1 ? p : 0.3;
         return EaseFn([period](double x) {
           // The end points are returned as they are, because the formula does not reach them
           // exactly: with period 0.3 it would give about 1.0005 at x = 1.
           if (x == 0 || x == 1) return x;
           double s = period / 4;
           return std::pow(2, -10 * x) * std::sin((x - s) * kPiD * 2 / period) + 1;
         });
       }},
      {"elasticinout", [](double p) {
         double period = p > 0 && p < 1 ? p : 0.45;
         return EaseFn([period](double x) {
           if (x == 0 || x == 1) return x;
           x = x * 2;
           double s = period / 4;
           x -= 1;
           if (x < 0) return -0.5 * std::pow(2, 10 * x) * std::sin((x - s) * kPiD * 2 / period);
           return std::pow(2, -10 * x) * std::sin((x - s) * kPiD * 2 / period) * 0.5 + 1;
         });
       }},
      {"bouncein", [](double) { return EaseFn([](double x) { return 1 - bounceTime(1 - x); }); }},
      {"bounceout", [](double) { return EaseFn([](double x) { return bounceTime(x); }); }},
      {"bounceinout", [](double) {
         return EaseFn([](double x) {
           if (x < 0.5) return (1 - bounceTime(1 - x * 2)) * 0.5;
           return bounceTime(x * 2 - 1) * 0.5 + 0.5;
         });
       }},
      {"exponentialin", [](double) {
         // Exactly 1 at the end, so an eased move lands on its target.
         return EaseFn([](double x) { return x == 0 ? 0 : x == 1 ? 1 : std::pow(2, 10 * (x - 1)) - 0.001; });
       }},
      {"exponentialout", [](double) {
         return EaseFn([](double x) { return x == 1 ? 1 : -std::pow(2, -10 * x) + 1; });
       }},
      {"in", [](double r) { return EaseFn([r](double x) { return std::pow(x, r); }); }},
      {"out", [](double r) { return EaseFn([r](double x) { return std::pow(x, 1 / r); }); }},
      {"inout", [](double r) {
         // Two mirrored halves that meet at 0.5. With r = 2, x = 0.25 gives 0.5 * 0.25 = 0.125 and
         // x = 0.75 gives 1 - 0.125 = 0.875.
         return EaseFn([r](double x) {
           x *= 2;
           if (x < 1) return 0.5 * std::pow(x, r);
           return 1 - 0.5 * std::pow(2 - x, r);
         });
       }},
  };
  return t;
}
}  // namespace

static std::string canonicalEasing(const std::string& name) {
  std::string n = normalizeName(name);
  // The "ease" prefix goes only when something follows it, so "EaseSineOut" becomes "sineout" and
  // a bare "ease" stays as it is. The aliases below are compared after the prefix is gone, so they
  // cover "easeExpoIn" style names only if the remaining word order matches, as in "expoin".
  if (n.rfind("ease", 0) == 0 && n.size() > 4) n = n.substr(4);
  if (n == "exponential" ) n = "exponentialin";
  if (n == "expoin") n = "exponentialin";
  if (n == "expoout") n = "exponentialout";
  return n;
}

bool isKnownEasing(const std::string& name) { return easingTable().count(canonicalEasing(name)) > 0; }

// An unknown name is not an error here and yields the linear curve. Callers that need to tell a
// misspelt name from a real linear easing must ask isKnownEasing first.
EaseFn easingByName(const std::string& name, double rate) {
  auto& t = easingTable();
  auto it = t.find(canonicalEasing(name));
  if (it == t.end()) return [](double x) { return x; };
  return it->second(rate);
}

// ---------- Interval actions ----------

namespace {

// Base of the actions that take time. A negative duration becomes 0, which makes step apply the
// end state on its first call.
class Interval : public Action {
 public:
  explicit Interval(double d) { duration_ = std::max(0.0, d); }
};

// Moves are stackable: a move adds its own delta to whatever else moves the node meanwhile.
class MoveBy : public Interval {
 public:
  // Serves both kinds of move. With absolute set, end is the goal and delta is worked out in start
  // from where the node then stands; otherwise delta is used as given and end is ignored.
  MoveBy(double d, Point delta, bool absolute, Point end) : Interval(d), delta_(delta), absolute_(absolute), end_(end) {}
  void start(Node* t) override {
    Interval::start(t);
    start_ = prev_ = t->getPosition();
    if (absolute_) delta_ = end_ - start_;
  }
  void update(double t) override {
    Point cur = target_->getPosition();
    // Whatever moved the node since the last update is added to the start point, so it is kept and
    // not overwritten. For a delta of (100, 0) from the origin, t = 0.5 puts the node at (50, 0);
    // if something else lifts it to (50, 10), start_ becomes (0, 10) and t = 0.6 gives (60, 10).
    // prev_ must hold the last position written here, or the move would count its own travel as
    // foreign.
    start_ += cur - prev_;
    Point np = start_ + delta_ * float(t);
    target_->setPosition(np);
    prev_ = np;
  }
  ActionPtr clone() const override { return std::make_shared<MoveBy>(duration_, delta_, absolute_, end_); }
  ActionPtr reverse() const override { return std::make_shared<MoveBy>(duration_, -delta_, false, Point()); }

 private:
  Point delta_, start_, prev_;
  bool absolute_;
  Point end_;
};

// A move along a straight line with hops added in y. It stacks with other moves by the same start_
// and prev_ bookkeeping as MoveBy, and at least one hop is made whatever count is passed in.
class JumpBy : public Interval {
 public:
  JumpBy(double d, Point delta, float h, int jumps, bool absolute, Point end)
      : Interval(d), delta_(delta), height_(h), jumps_(std::max(1, jumps)), absolute_(absolute), end_(end) {}
  void start(Node* t) override {
    Interval::start(t);
    start_ = prev_ = t->getPosition();
    if (absolute_) delta_ = end_ - start_;
  }
  void update(double t) override {
    // frac is the progress inside the current hop, and 4 * frac * (1 - frac) is a parabola that is
    // 0 at both ends and 1 in the middle. With 2 jumps and height 20, t = 0.25 gives frac 0.5 and
    // the full 20 above the line. From t = 1 on frac is held at 0, so an easing that overshoots
    // follows the straight line without beginning another hop.
    double frac = std::fmod(t * jumps_, 1.0);
    if (t >= 1) frac = 0;
    double y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    double x = delta_.x * t;
    Point cur = target_->getPosition();
    start_ += cur - prev_;
    Point np = start_ + Point(float(x), float(y));
    target_->setPosition(np);
    prev_ = np;
  }
  ActionPtr clone() const override {
    return std::make_shared<JumpBy>(duration_, delta_, height_, jumps_, absolute_, end_);
  }

 private:
  Point delta_, start_, prev_;
  float height_;
  int jumps_;
  bool absolute_;
  Point end_;
};

// The points passed in are kept untouched in c1_, c2_ and end_, and start derives offsets from the
// node's position into rc1_, rc2_ and rend_. That keeps clone correct after a run and lets an
// absolute curve be started again from a new place. The curve is evaluated from the origin and
// added to start_, which makes it stack like the moves.
class BezierBy : public Interval {
 public:
  BezierBy(double d, Point c1, Point c2, Point end, bool absolute)
      : Interval(d), c1_(c1), c2_(c2), end_(end), absolute_(absolute) {}
  void start(Node* t) override {
    Interval::start(t);
    start_ = prev_ = t->getPosition();
    if (absolute_) {
      rc1_ = c1_ - start_;
      rc2_ = c2_ - start_;
      rend_ = end_ - start_;
    } else {
      rc1_ = c1_;
      rc2_ = c2_;
      rend_ = end_;
    }
  }
  void update(double t) override {
    Point off = bezierPoint(Point(), rc1_, rc2_, rend_, float(t));
    Point cur = target_->getPosition();
    start_ += cur - prev_;
    Point np = start_ + off;
    target_->setPosition(np);
    prev_ = np;
  }
  ActionPtr clone() const override { return std::make_shared<BezierBy>(duration_, c1_, c2_, end_, absolute_); }

 private:
  Point c1_, c2_, end_, rc1_, rc2_, rend_, start_, prev_;
  bool absolute_;
};

// Scales from the values found at start, either to fixed values or, with by_ set, by a factor.
// Each update writes the scale outright, so unlike the moves it replaces changes made by others
// during the run.
class ScaleAct : public Interval {
 public:
  ScaleAct(double d, float sx, float sy, bool by) : Interval(d), sx_(sx), sy_(sy), by_(by) {}
  void start(Node* t) override {
    Interval::start(t);
    bx_ = t->getScaleX();
    by0_ = t->getScaleY();
    ex_ = by_ ? bx_ * sx_ : sx_;
    ey_ = by_ ? by0_ * sy_ : sy_;
  }
  void update(double t) override {
    target_->setScale(float(bx_ + (ex_ - bx_) * t), float(by0_ + (ey_ - by0_) * t));
  }
  ActionPtr clone() const override { return std::make_shared<ScaleAct>(duration_, sx_, sy_, by_); }
  ActionPtr reverse() const override {
    // The inverse of a relative scale is its reciprocal: a factor of 2 is undone by 0.5. An
    // absolute scale does not know what it started from, so its reverse is the same action again.
    if (by_) return std::make_shared<ScaleAct>(duration_, 1 / sx_, 1 / sy_, true);
    return clone();
  }

 private:
  float sx_, sy_;
  bool by_;
  float bx_ = 1, by0_ = 1, ex_ = 1, ey_ = 1;
};

class RotateAct : public Interval {
 public:
  RotateAct(double d, float deg, bool by) : Interval(d), deg_(deg), by_(by) {}
  void start(Node* t) override {
    Interval::start(t);
    start_ = t->getRotation();
    if (by_) {
      diff_ = deg_;
    } else {
      // Turn the short way round.
      float s = std::fmod(start_, 360.0f);
      if (s > 180) s -= 360;
      if (s < -180) s += 360;
      start_ = s;
      diff_ = deg_ - s;
      if (diff_ > 180) diff_ -= 360;
      if (diff_ < -180) diff_ += 360;
    }
  }
  void update(double t) override { target_->setRotation(float(start_ + diff_ * t)); }
  ActionPtr clone() const override { return std::make_shared<RotateAct>(duration_, deg_, by_); }
  ActionPtr reverse() const override {
    if (by_) return std::make_shared<RotateAct>(duration_, -deg_, true);
    return clone();
  }

 private:
  float deg_;
  bool by_;
  float start_ = 0, diff_ = 0;
};

// A relative skew adds to the angles found at start, where a relative scale multiplies.
class SkewAct : public Interval {
 public:
  SkewAct(double d, float sx, float sy, bool by) : Interval(d), sx_(sx), sy_(sy), by_(by) {}
  void start(Node* t) override {
    Interval::start(t);
    bx_ = t->getSkewX();
    byy_ = t->getSkewY();
    ex_ = by_ ? bx_ + sx_ : sx_;
    ey_ = by_ ? byy_ + sy_ : sy_;
  }
  void update(double t) override {
    target_->setSkewX(float(bx_ + (ex_ - bx_) * t));
    target_->setSkewY(float(byy_ + (ey_ - byy_) * t));
  }
  ActionPtr clone() const override { return std::make_shared<SkewAct>(duration_, sx_, sy_, by_); }

 private:
  float sx_, sy_;
  bool by_;
  float bx_ = 0, byy_ = 0, ex_ = 0, ey_ = 0;
};

// Fades from the opacity the node has at start, so fading in does not first make the node
// transparent: on an opaque node it changes nothing. The target is clamped to 0 to 255.
class FadeAct : public Interval {
 public:
  FadeAct(double d, int to) : Interval(d), to_(std::clamp(to, 0, 255)) {}
  void start(Node* t) override {
    Interval::start(t);
    from_ = t->getOpacity();
  }
  void update(double t) override { target_->setOpacity(uint8_t(std::lround(from_ + (to_ - from_) * t))); }
  ActionPtr clone() const override { return std::make_shared<FadeAct>(duration_, to_); }
  // The reverse mirrors the target in the 0 to 255 range, which turns a fade in into a fade out.
  // It does not return to the opacity the node had before: a fade to 100 reverses into a fade to
  // 155.
  ActionPtr reverse() const override { return std::make_shared<FadeAct>(duration_, 255 - to_); }

 private:
  int to_;
  int from_ = 255;
};

class TintAct : public Interval {
 public:
  TintAct(double d, int r, int g, int b, bool by) : Interval(d), r_(r), g_(g), b_(b), by_(by) {}
  void start(Node* t) override {
    Interval::start(t);
    from_ = t->getColor();
  }
  void update(double t) override {
    // Clamping comes after the interpolation, so a relative tint may reach the limit before its
    // end. A channel at 200 tinted by 100 shows 250 at t = 0.5 and rests at 255 from t = 0.55. The
    // offsets may be negative, which is why they are kept as int.
    auto lerp = [&](int f, int v) {
      int e = by_ ? f + v : v;
      return uint8_t(std::clamp(int(std::lround(f + (e - f) * t)), 0, 255));
    };
    target_->setColor(Color3(lerp(from_.r, r_), lerp(from_.g, g_), lerp(from_.b, b_)));
  }
  ActionPtr clone() const override { return std::make_shared<TintAct>(duration_, r_, g_, b_, by_); }

 private:
  int r_, g_, b_;
  bool by_;
  Color3 from_;
};

// Splits the run into times_ equal slices, with the node hidden in the first half of each and
// shown in the second. With 2 blinks it is hidden up to t = 0.25, shown until 0.5, and so on. The
// visibility found at start comes back at the end, so a hidden node ends hidden.
class BlinkAct : public Interval {
 public:
  BlinkAct(double d, int times) : Interval(d), times_(std::max(1, times)) {}
  void start(Node* t) override {
    Interval::start(t);
    orig_ = t->isVisible();
  }
  void update(double t) override {
    if (t >= 1) {
      target_->setVisible(orig_);
      return;
    }
    double slice = 1.0 / times_;
    double m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
  }
  // Also restores visibility when the action is cut short in a hidden phase. target_ may still be
  // unset if start was never called.
  void stop() override {
    if (target_) target_->setVisible(orig_);
  }
  ActionPtr clone() const override { return std::make_shared<BlinkAct>(duration_, times_); }

 private:
  int times_;
  bool orig_ = true;
};

class DelayAct : public Interval {
 public:
  explicit DelayAct(double d) : Interval(d) {}
  ActionPtr clone() const override { return std::make_shared<DelayAct>(duration_); }
};

class FramesAct : public Interval {
 public:
  // The base is initialised before paths_, so the size is read while the parameter still holds the
  // list; the move happens afterwards. An empty list gives a duration of 0.
  FramesAct(std::vector<std::string> paths, double perFrame, bool restore)
      : Interval(perFrame * double(paths.size())), paths_(std::move(paths)), per_(perFrame), restore_(restore) {}
  void start(Node* t) override {
    Interval::start(t);
    // No index equals -1, so the first update shows a picture even when it is the first in the
    // list. On a node that is not a Sprite the action merely takes up its time.
    shown_ = -1;
    if (auto* s = dynamic_cast<Sprite*>(t)) original_ = s->getPicture();
  }
  void update(double t) override {
    if (paths_.empty()) return;
    // Each picture gets an equal share of the time: with 4 pictures, t = 0.5 gives index 2. At t =
    // 1 the product equals the size, so min holds it on the last one.
    int idx = std::min(int(paths_.size()) - 1, int(t * double(paths_.size())));
    if (t >= 1 && restore_) {
      if (auto* s = dynamic_cast<Sprite*>(target_)) s->display(original_);
      return;
    }
    // The sprite is touched only when the index changes, not on each frame.
    if (idx != shown_) {
      shown_ = idx;
      if (auto* s = dynamic_cast<Sprite*>(target_)) s->display(paths_[size_t(idx)]);
    }
  }
  ActionPtr clone() const override { return std::make_shared<FramesAct>(paths_, per_, restore_); }

 private:
  std::vector<std::string> paths_;
  double per_;
  bool restore_;
  int shown_ = -1;
  std::string original_;
};

// Carries the node once round an oval. Positions are computed from the centre alone, so the node
// jumps to the start angle on the first update and moves by other actions are overwritten. With
// cw_ set the angle falls: from 0 degrees, t = 0.25 puts the node at the centre's x and at c_.y -
// ry_.
class OvalAct : public Interval {
 public:
  OvalAct(double d, Point c, float rx, float ry, bool cw, float startDeg)
      : Interval(d), c_(c), rx_(rx), ry_(ry), cw_(cw), start_(startDeg) {}
  void update(double t) override {
    double a = degToRad(start_) + (cw_ ? -1 : 1) * 2 * kPiD * t;
    target_->setPosition(Point(c_.x + rx_ * float(std::cos(a)), c_.y + ry_ * float(std::sin(a))));
  }
  ActionPtr clone() const override { return std::make_shared<OvalAct>(duration_, c_, rx_, ry_, cw_, start_); }

 private:
  Point c_;
  float rx_, ry_;
  bool cw_;
  float start_;
};

class SinByAct : public Interval {
 public:
  SinByAct(double d, Point delta, float waves, float amp) : Interval(d), d_(delta), waves_(waves), amp_(amp) {}
  void start(Node* t) override {
    Interval::start(t);
    start_ = prev_ = t->getPosition();
  }
  void update(double t) override {
    // Along the straight path, with a sine offset across it that is zero at both ends.
    Point along = d_ * float(t);
    float len = d_.length();
    // The normal is the path turned by 90 degrees and scaled to length 1. A zero delta has no
    // direction, so the sway then goes along y and the node swings in place.
    Point normal = len > 0 ? Point(-d_.y / len, d_.x / len) : Point(0, 1);
    // waves_ counts half periods of the sine: 2 swings once to each side. It has to be a whole
    // number for the offset to be zero again at t = 1.
    float off = amp_ * float(std::sin(t * kPiD * waves_));
    Point cur = target_->getPosition();
    start_ += cur - prev_;
    Point np = start_ + along + normal * off;
    target_->setPosition(np);
    prev_ = np;
  }
  ActionPtr clone() const override { return std::make_shared<SinByAct>(duration_, d_, waves_, amp_); }
  ActionPtr reverse() const override { return std::make_shared<SinByAct>(duration_, -d_, waves_, amp_); }

 private:
  Point d_;
  float waves_, amp_;
  Point start_, prev_;
};

// Of the values given, only z_ and dz_, in degrees, affect what is drawn. The radius and x angle
// are stored so that clone and reverse can pass them on.
class OrbitAct : public Interval {
 public:
  OrbitAct(double d, float r, float dr, float z, float dz, float x, float dx)
      : Interval(d), r_(r), dr_(dr), z_(z), dz_(dz), x_(x), dx_(dx) {}
  // A camera turn leaves the node's own scale alone; here it is drawn through the x scale, so
  // the node keeps the width it has face-on (`kTurnKey`: that width and the x scale the turn
  // left). A turn that starts where the last one ended (a lid turned edge-on, its picture
  // changed, turned back) takes that width again instead of the near-zero scale it left; a
  // scale set since then counts as the face-on width.
  static constexpr const char* kTurnKey = "engine.turn";
  // Kept in the node's user data, so it outlives the action and the next turn on the same node can
  // read it. Both values are widths without sign; mirroring is handled by sign_.
  struct TurnState {
    float faceOn, left;
  };
  void start(Node* t) override {
    Interval::start(t);
    float sx = t->getScaleX();
    sign_ = sx < 0 ? -1.f : 1.f;
    float now = std::fabs(sx);
    auto& data = t->userData();
    auto it = data.find(kTurnKey);
    // The pointer form of any_cast gives null when the entry holds another type, where the
    // reference form would throw.
    const TurnState* last = it == data.end() ? nullptr : std::any_cast<TurnState>(&it->second);
    // A match means nothing has changed the scale since the last turn. A node of width 1 turned
    // from 0 to 90 degrees is left at 0.0001; a second turn from -90 to 0 finds that value, takes
    // 1 as its base and opens to full width again. Without the stored state it would stay at
    // 0.0001.
    if (last && std::fabs(now - last->left) <= 1e-6f * std::max(1.f, last->faceOn)) {
      baseX_ = last->faceOn;
    } else {
      // With no usable record, the face-on width is recovered from the starting angle: a scale of
      // 0.5 at 60 degrees means a width of 1. Near edge-on the cosine is too small to divide by,
      // so the current scale is taken as it is.
      double c = std::fabs(std::cos(degToRad(z_)));
      baseX_ = c > 1e-3 ? float(now / c) : now;
    }
    if (baseX_ == 0) baseX_ = 1;
  }
  void update(double t) override {
    // Seen from the front, a turn about the vertical axis narrows the node by cos(angle).
    double angle = degToRad(float(z_ + dz_ * t));
    double c = std::cos(angle);
    // Keeps the scale from reaching zero edge-on, while past 90 degrees the cosine turns negative
    // and shows the node mirrored.
    float sx = float(baseX_ * (std::fabs(c) < 1e-4 ? 1e-4 : c));
    target_->setScaleX(sign_ * sx);
    // Written on each update, not just at the end, so a turn that is interrupted still leaves a
    // record that matches the node's scale.
    target_->userData()[kTurnKey] = TurnState{baseX_, std::fabs(sx)};
  }
  ActionPtr clone() const override { return std::make_shared<OrbitAct>(duration_, r_, dr_, z_, dz_, x_, dx_); }
  ActionPtr reverse() const override {
    return std::make_shared<OrbitAct>(duration_, r_ + dr_, -dr_, z_ + dz_, -dz_, x_ + dx_, -dx_);
  }

 private:
  float r_, dr_, z_, dz_, x_, dx_;
  float baseX_ = 1, sign_ = 1;
};

// Calls a function with the node and the progress on each update. Under an easing the progress is
// the eased value and can lie outside 0 to 1.
class TweenAct : public Interval {
 public:
  TweenAct(double d, std::function<void(Node*, double)> f) : Interval(d), f_(std::move(f)) {}
  void update(double t) override {
    // What the function changes may be drawn state no node field shows.
    markFrameDirty();
    f_(target_, t);
  }
  ActionPtr clone() const override { return std::make_shared<TweenAct>(duration_, f_); }

 private:
  std::function<void(Node*, double)> f_;
};

// ---------- Instant actions ----------

class Instant : public Action {
 public:
  // An instant action finishes in its first step and uses none of the time. done_ is set before
  // run, so a callback that steps this action again does not fire it twice.
  double step(double dt) override {
    if (done_) return dt;
    done_ = true;
    run();
    return dt;
  }
  void update(double t) override {
    // This is the route taken inside composites, which may pass progress of 1 or more several
    // times in one run; fired_ limits it to one call per start. Progress below 1, as an easing may
    // give, does not fire it.
    if (t >= 1 && !fired_) {
      fired_ = true;
      run();
    }
  }
  void start(Node* t) override {
    Action::start(t);
    fired_ = false;
  }
  virtual void run() = 0;

 protected:
  bool fired_ = false;
};

// Runs a callback once; an empty function is skipped. A clone holds its own copy of the function
// object, though whatever that object points to or refers to stays shared.
class FnAct : public Instant {
 public:
  explicit FnAct(std::function<void()> f) : f_(std::move(f)) {}
  void run() override {
    if (f_) f_();
  }
  ActionPtr clone() const override { return std::make_shared<FnAct>(f_); }

 private:
  std::function<void()> f_;
};

class VisAct : public Instant {
 public:
  explicit VisAct(bool v) : v_(v) {}
  void run() override { target_->setVisible(v_); }
  ActionPtr clone() const override { return std::make_shared<VisAct>(v_); }
  ActionPtr reverse() const override { return std::make_shared<VisAct>(!v_); }

 private:
  bool v_;
};

class RemoveAct : public Instant {
 public:
  void run() override { target_->removeFromParent(true); }
  ActionPtr clone() const override { return std::make_shared<RemoveAct>(); }
};

class PlaceAct : public Instant {
 public:
  explicit PlaceAct(Point p) : p_(p) {}
  void run() override { target_->setPosition(p_); }
  ActionPtr clone() const override { return std::make_shared<PlaceAct>(p_); }

 private:
  Point p_;
};

// ---------- Composites ----------

class EaseAct : public Action {
 public:
  // The easing takes its length from the inner action and drives it purely through update, so the
  // inner step and done state are not used. inner_ must not be null, since its duration is read
  // here.
  EaseAct(ActionPtr inner, EaseFn f) : inner_(std::move(inner)), f_(std::move(f)) { duration_ = inner_->duration(); }
  void start(Node* t) override {
    Action::start(t);
    inner_->start(t);
  }
  void update(double t) override { inner_->update(f_(t)); }
  void stop() override { inner_->stop(); }
  ActionPtr clone() const override { return std::make_shared<EaseAct>(inner_->clone(), f_); }

 private:
  ActionPtr inner_;
  EaseFn f_;
};

// Runs its steps one after another, each started only when its turn comes. That lets a step read
// the position, scale or colour left by the ones before it, which absolute moves rely on.
class SequenceAct : public Action {
 public:
  explicit SequenceAct(std::vector<ActionPtr> list) : list_(std::move(list)) {
    for (auto& a : list_) duration_ += a->duration();
  }
  void start(Node* t) override {
    Action::start(t);
    cur_ = 0;
    curStarted_ = false;
  }
  void update(double t) override {
    double T = t * duration_;
    // The extra second puts T past the end of the last step, so rounding in the summed durations
    // can't leave a step unfinished.
    if (t >= 1) T = duration_ + 1;  // finish everything
    double begin = 0;
    for (size_t i = 0; i < list_.size(); ++i) {
      auto& a = list_[i];
      double d = a->duration();
      // Steps before cur_ are complete and only add their length to begin. If an easing makes the
      // time run backwards they are not replayed; the line waits until T reaches the current step
      // again.
      if (i < cur_) { begin += d; continue; }
      if (T < begin) break;
      if (i > cur_ || !curStarted_) {
        cur_ = i;
        a->start(target_);
        curStarted_ = true;
      }
      // One update can pass several steps, and each still gets its start, a final update(1) and
      // stop, in order. With steps of 1, 0 and 2 seconds, t = 0.5 gives T = 1.5: the first is
      // completed, the zero-length one runs, and the third starts and gets (1.5 - 1) / 2 = 0.25.
      if (T >= begin + d) {
        a->update(1);
        a->stop();
        cur_ = i + 1;
        curStarted_ = false;
        begin += d;
        // A step that removed the node ends the line: later steps never run on a gone node.
        if (isNodeGone(target_)) return;
        continue;
      }
      a->update(d > 0 ? (T - begin) / d : 1);
      break;
    }
  }
  void stop() override {
    // Completed steps have already had their stop and later ones were never started, so only the
    // step in progress needs one.
    if (curStarted_ && cur_ < list_.size()) list_[cur_]->stop();
  }
  ActionPtr clone() const override {
    std::vector<ActionPtr> c;
    for (auto& a : list_) c.push_back(a->clone());
    return std::make_shared<SequenceAct>(std::move(c));
  }
  ActionPtr reverse() const override {
    std::vector<ActionPtr> c;
    // Undoing a line means undoing its last step first, so the order is turned round as well as
    // each step.
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) c.push_back((*it)->reverse());
    return std::make_shared<SequenceAct>(std::move(c));
  }

 private:
  std::vector<ActionPtr> list_;
  size_t cur_ = 0;
  bool curStarted_ = false;
};

// Runs its parts side by side on one node and lasts as long as the longest. Stackable moves add up
// here, while parts that write the same value outright override each other in list order.
class SpawnAct : public Action {
 public:
  explicit SpawnAct(std::vector<ActionPtr> list) : list_(std::move(list)) {
    for (auto& a : list_) duration_ = std::max(duration_, a->duration());
  }
  void start(Node* t) override {
    Action::start(t);
    for (auto& a : list_) a->start(t);
    // The flags are sized here, so start has to come before update and stop, which index them by
    // part.
    finished_.assign(list_.size(), false);
  }
  void update(double t) override {
    double T = t * duration_;
    for (size_t i = 0; i < list_.size(); ++i) {
      if (finished_[i]) continue;
      double d = list_[i]->duration();
      // The longest part follows an eased overshoot past 1; shorter parts rest at their end.
      double lt = d > 0 ? T / d : 1.0;
      bool longest = d >= duration_ - 1e-9;
      if (!longest) lt = std::min(lt, 1.0);
      list_[i]->update(lt);
      // A shorter part is stopped as soon as it ends and then left alone, so it does not keep
      // writing its end state for the rest of the run. The longest parts are stopped in stop.
      if (!longest && lt >= 1) {
        finished_[i] = true;
        list_[i]->stop();
      }
    }
  }
  void stop() override {
    for (size_t i = 0; i < list_.size(); ++i)
      if (!finished_[i]) list_[i]->stop();
  }
  ActionPtr clone() const override {
    std::vector<ActionPtr> c;
    for (auto& a : list_) c.push_back(a->clone());
    return std::make_shared<SpawnAct>(std::move(c));
  }

 private:
  std::vector<ActionPtr> list_;
  std::vector<bool> finished_;
};

class RepeatAct : public Action {
 public:
  RepeatAct(ActionPtr inner, int times) : inner_(std::move(inner)), times_(times) {
    // A negative count repeats without end. Such an action reports a duration of 0, so a sequence
    // passes over it as a step without length, and update does nothing for it; it has to be driven
    // by step.
    duration_ = times_ < 0 ? 0 : inner_->duration() * times_;
  }
  void start(Node* t) override {
    Action::start(t);
    count_ = 0;
    inner_->start(t);
  }
  double step(double dt) override {
    if (done_) return dt;
    double left = dt;
    int guard = 0;
    while (!done_) {
      // Time left over from one cycle goes into the next, so repeats do not drift with the frame
      // rate. With a cycle of 0.3 and dt 0.5, the first cycle returns 0.2, the inner action is
      // restarted, and the loop steps it by 0.2.
      left = inner_->step(left);
      if (!inner_->isDone()) return 0;
      inner_->stop();
      ++count_;
      // Counted before the restart, so the inner action is not started again after its last cycle
      // and its end state stays in place.
      if (times_ >= 0 && count_ >= times_) {
        done_ = true;
        return left;
      }
      // The finished cycle may have removed the node, and starting the inner action again would
      // then read from a node that is gone.
      if (isNodeGone(target_)) { done_ = true; return 0; }
      inner_->start(target_);
      // A cycle that takes no time runs once a frame, not without end.
      if (inner_->duration() <= 0 || ++guard > 1000) return 0;
      if (left <= 0) return 0;
    }
    return left;
  }
  void update(double t) override {
    // Used when nested in a sequence (finite repeats only).
    if (times_ <= 0) return;
    double total = t * times_;
    int whole = int(std::floor(total));
    // Completes each cycle that the progress has passed, then gives the rest to the current one.
    // With 3 repeats, t = 0.5 gives a total of 1.5: the first cycle ends, the second starts and
    // gets 0.5. At t = 1 all cycles are complete and the last update is skipped.
    while (count_ < whole && count_ < times_) {
      inner_->update(1);
      inner_->stop();
      ++count_;
      if (count_ < times_) inner_->start(target_);
    }
    if (count_ < times_) inner_->update(total - whole);
  }
  void stop() override { inner_->stop(); }
  bool isDone() const override { return done_; }
  ActionPtr clone() const override { return std::make_shared<RepeatAct>(inner_->clone(), times_); }

 private:
  ActionPtr inner_;
  int times_;
  int count_ = 0;
};

// Runs the inner action f_ times as fast by scaling the time passed to its step. f_ is a divisor
// here and must not be 0; act::speed replaces a factor of 0 or less with 1.
class SpeedAct : public Action {
 public:
  SpeedAct(ActionPtr inner, double f) : inner_(std::move(inner)), f_(f) { duration_ = inner_->duration() / f; }
  void start(Node* t) override {
    Action::start(t);
    inner_->start(t);
  }
  double step(double dt) override {
    // The leftover comes back in the inner action's time and is converted again: with f_ = 2, a dt
    // of 0.1 steps the inner by 0.2, and an unused 0.04 is returned as 0.02.
    double left = inner_->step(dt * f_);
    done_ = inner_->isDone();
    return left / f_;
  }
  void stop() override { inner_->stop(); }
  ActionPtr clone() const override { return std::make_shared<SpeedAct>(inner_->clone(), f_); }

 private:
  ActionPtr inner_;
  double f_;
};

}  // namespace

namespace act {
// The "to" and "by" forms share one class. The absolute form passes the goal with an empty delta,
// the relative form passes the delta with an empty goal, and the flag tells the class which to
// use.
ActionPtr moveTo(double t, Point p) { return std::make_shared<MoveBy>(t, Point(), true, p); }
ActionPtr moveBy(double t, Point d) { return std::make_shared<MoveBy>(t, d, false, Point()); }
ActionPtr jumpTo(double t, Point p, float h, int j) { return std::make_shared<JumpBy>(t, Point(), h, j, true, p); }
ActionPtr jumpBy(double t, Point d, float h, int j) { return std::make_shared<JumpBy>(t, d, h, j, false, Point()); }
ActionPtr bezierBy(double t, Point c1, Point c2, Point e) { return std::make_shared<BezierBy>(t, c1, c2, e, false); }
ActionPtr bezierTo(double t, Point c1, Point c2, Point e) { return std::make_shared<BezierBy>(t, c1, c2, e, true); }
ActionPtr scaleTo(double t, float sx, float sy) { return std::make_shared<ScaleAct>(t, sx, sy, false); }
ActionPtr scaleBy(double t, float sx, float sy) { return std::make_shared<ScaleAct>(t, sx, sy, true); }
ActionPtr rotateTo(double t, float d) { return std::make_shared<RotateAct>(t, d, false); }
ActionPtr rotateBy(double t, float d) { return std::make_shared<RotateAct>(t, d, true); }
ActionPtr skewTo(double t, float sx, float sy) { return std::make_shared<SkewAct>(t, sx, sy, false); }
ActionPtr skewBy(double t, float sx, float sy) { return std::make_shared<SkewAct>(t, sx, sy, true); }
ActionPtr fadeTo(double t, int o) { return std::make_shared<FadeAct>(t, o); }
ActionPtr fadeIn(double t) { return std::make_shared<FadeAct>(t, 255); }
ActionPtr fadeOut(double t) { return std::make_shared<FadeAct>(t, 0); }
ActionPtr tintTo(double t, Color3 c) { return std::make_shared<TintAct>(t, c.r, c.g, c.b, false); }
ActionPtr tintBy(double t, int r, int g, int b) { return std::make_shared<TintAct>(t, r, g, b, true); }
ActionPtr blink(double t, int times) { return std::make_shared<BlinkAct>(t, times); }
ActionPtr delay(double t) { return std::make_shared<DelayAct>(t); }
ActionPtr fn(std::function<void()> f) { return std::make_shared<FnAct>(std::move(f)); }
ActionPtr show() { return std::make_shared<VisAct>(true); }
ActionPtr hide() { return std::make_shared<VisAct>(false); }
ActionPtr remove() { return std::make_shared<RemoveAct>(); }
ActionPtr place(Point p) { return std::make_shared<PlaceAct>(p); }
ActionPtr frames(std::vector<std::string> paths, double perFrame, bool restore) {
  return std::make_shared<FramesAct>(std::move(paths), perFrame, restore);
}
ActionPtr moveOval(double t, Point c, float rx, float ry, bool cw, float s) {
  return std::make_shared<OvalAct>(t, c, rx, ry, cw, s);
}
ActionPtr sinBy(double t, Point d, float waves, float amp) { return std::make_shared<SinByAct>(t, d, waves, amp); }
ActionPtr orbitCamera(double t, float r, float dr, float z, float dz, float x, float dx) {
  return std::make_shared<OrbitAct>(t, r, dr, z, dz, x, dx);
}
ActionPtr tween(double t, std::function<void(Node*, double)> f) { return std::make_shared<TweenAct>(t, std::move(f)); }
// Composites keep the pointer they are given and do not clone it, so using one action in two of
// them makes both share its run state. Pass a clone when it is needed twice.
ActionPtr ease(ActionPtr inner, EaseFn f) { return std::make_shared<EaseAct>(std::move(inner), std::move(f)); }
ActionPtr ease(ActionPtr inner, const std::string& name, double rate) {
  return ease(std::move(inner), easingByName(name, rate));
}
ActionPtr sequence(std::vector<ActionPtr> list) { return std::make_shared<SequenceAct>(std::move(list)); }
ActionPtr spawn(std::vector<ActionPtr> list) { return std::make_shared<SpawnAct>(std::move(list)); }
ActionPtr repeatForever(ActionPtr inner) { return std::make_shared<RepeatAct>(std::move(inner), -1); }
ActionPtr repeat(ActionPtr inner, int times) { return std::make_shared<RepeatAct>(std::move(inner), times); }
ActionPtr speed(ActionPtr inner, double f) { return std::make_shared<SpeedAct>(std::move(inner), f > 0 ? f : 1); }
}  // namespace act

// ---------- Step lists ----------

namespace {

// Marked noreturn because readers such as ArgReader::point end with this call and have no value to
// return after it.
[[noreturn]] void badStep(const Step& s, const std::string& why) {
  throw ScriptError("action step \"" + s.name + "\": " + why);
}

// Reads a step's arguments from left to right with i as the cursor. It holds a reference to the
// step, so it must not outlive it; buildStep uses it for a single call.
struct ArgReader {
  const Step& s;
  size_t i = 0;
  bool more() const { return i < s.args.size(); }
  template <class T>
  bool nextIs() const { return more() && std::holds_alternative<T>(s.args[i]); }
  double num(const char* what) {
    if (!nextIs<double>()) badStep(s, std::string("expected a number for ") + what);
    return std::get<double>(s.args[i++]);
  }
  // An optional argument of another type is left unread for the next reader. In {"image", "run",
  // 3, true} the frame time takes its default and true is then read as the restore flag.
  double num(const char*, double def) { return nextIs<double>() ? std::get<double>(s.args[i++]) : def; }
  Point point(const char* what) {
    if (nextIs<Point>()) return std::get<Point>(s.args[i++]);
    // Two numbers serve as a point as well.
    if (nextIs<double>() && i + 1 < s.args.size() && std::holds_alternative<double>(s.args[i + 1])) {
      double x = std::get<double>(s.args[i++]);
      double y = std::get<double>(s.args[i++]);
      return Point(float(x), float(y));
    }
    badStep(s, std::string("expected a point for ") + what);
  }
  std::string text(const char* what) {
    if (!nextIs<std::string>()) badStep(s, std::string("expected a text for ") + what);
    return std::get<std::string>(s.args[i++]);
  }
  bool flag(bool def) { return nextIs<bool>() ? std::get<bool>(s.args[i++]) : def; }
};

std::string framePath(const std::string& prefix, int i) {
  return prefix + std::to_string(i) + ".png";
}

using Builder = std::function<ActionPtr(ArgReader&)>;

// Keys are in the form normalizeName produces. Builders store arguments in locals, usually the
// time first, because C++ does not fix the order in which function arguments are evaluated; two
// reads from r inside one call could take them the wrong way round.
std::map<std::string, Builder>& builders() {
  static std::map<std::string, Builder> b = {
      {"moveto", [](ArgReader& r) { double t = r.num("time"); return act::moveTo(t, r.point("target")); }},
      {"moveby", [](ArgReader& r) { double t = r.num("time"); return act::moveBy(t, r.point("offset")); }},
      {"jumpto", [](ArgReader& r) {
         double t = r.num("time");
         Point p = r.point("target");
         double h = r.num("height", 20);
         return act::jumpTo(t, p, float(h), int(r.num("jumps", 1)));
       }},
      {"jumpby", [](ArgReader& r) {
         double t = r.num("time");
         Point p = r.point("offset");
         double h = r.num("height", 20);
         return act::jumpBy(t, p, float(h), int(r.num("jumps", 1)));
       }},
      {"bezierto", [](ArgReader& r) {
         double t = r.num("time");
         // Declarators in one declaration are evaluated left to right, so these reads keep the
         // order of the step's arguments.
         Point c1 = r.point("control 1"), c2 = r.point("control 2"), e = r.point("end");
         return act::bezierTo(t, c1, c2, e);
       }},
      {"bezierby", [](ArgReader& r) {
         double t = r.num("time");
         Point c1 = r.point("control 1"), c2 = r.point("control 2"), e = r.point("end");
         return act::bezierBy(t, c1, c2, e);
       }},
      {"scaleto", [](ArgReader& r) {
         double t = r.num("time");
         if (r.nextIs<Point>()) { Point p = r.point("scale"); return act::scaleTo(t, p.x, p.y); }
         double sx = r.num("scale");
         // A single number scales both axes alike, since y defaults to x.
         double sy = r.num("scale y", sx);
         return act::scaleTo(t, float(sx), float(sy));
       }},
      {"scaleby", [](ArgReader& r) {
         double t = r.num("time");
         if (r.nextIs<Point>()) { Point p = r.point("scale"); return act::scaleBy(t, p.x, p.y); }
         double sx = r.num("scale");
         double sy = r.num("scale y", sx);
         return act::scaleBy(t, float(sx), float(sy));
       }},
      {"rotateto", [](ArgReader& r) { double t = r.num("time"); return act::rotateTo(t, float(r.num("angle"))); }},
      {"rotateby", [](ArgReader& r) { double t = r.num("time"); return act::rotateBy(t, float(r.num("angle"))); }},
      {"skewto", [](ArgReader& r) {
         double t = r.num("time");
         double x = r.num("skew x");
         return act::skewTo(t, float(x), float(r.num("skew y", 0)));
       }},
      {"skewby", [](ArgReader& r) {
         double t = r.num("time");
         double x = r.num("skew x");
         return act::skewBy(t, float(x), float(r.num("skew y", 0)));
       }},
      {"fadeto", [](ArgReader& r) { double t = r.num("time"); return act::fadeTo(t, int(r.num("opacity"))); }},
      {"fadein", [](ArgReader& r) { return act::fadeIn(r.num("time")); }},
      {"fadeout", [](ArgReader& r) { return act::fadeOut(r.num("time")); }},
      {"tintto", [](ArgReader& r) {
         double t = r.num("time");
         if (r.nextIs<Color3>()) return act::tintTo(t, std::get<Color3>(r.s.args[r.i++]));
         int cr = int(r.num("red")), cg = int(r.num("green")), cb = int(r.num("blue"));
         return act::tintTo(t, Color3(uint8_t(cr), uint8_t(cg), uint8_t(cb)));
       }},
      {"tintby", [](ArgReader& r) {
         double t = r.num("time");
         int cr = int(r.num("red")), cg = int(r.num("green")), cb = int(r.num("blue"));
         return act::tintBy(t, cr, cg, cb);
       }},
      {"blink", [](ArgReader& r) { double t = r.num("time"); return act::blink(t, int(r.num("times", 1))); }},
      {"delay", [](ArgReader& r) { return act::delay(r.num("time")); }},
      {"fn", [](ArgReader& r) {
         if (!r.nextIs<std::function<void()>>()) badStep(r.s, "expected a function");
         return act::fn(std::get<std::function<void()>>(r.s.args[r.i++]));
       }},
      {"callfunc", [](ArgReader& r) {
         if (!r.nextIs<std::function<void()>>()) badStep(r.s, "expected a function");
         return act::fn(std::get<std::function<void()>>(r.s.args[r.i++]));
       }},
      {"show", [](ArgReader&) { return act::show(); }},
      {"hide", [](ArgReader&) { return act::hide(); }},
      {"remove", [](ArgReader&) { return act::remove(); }},
      {"place", [](ArgReader& r) { return act::place(r.point("position")); }},
      {"image", [](ArgReader& r) {
         std::string prefix = r.text("picture prefix");
         int count = int(r.num("count"));
         double per = r.num("seconds per frame", 0.1);
         bool restore = r.flag(false);
         std::vector<std::string> paths;
         // Picture numbers begin at 1: the prefix "run" with a count of 3 gives run1.png, run2.png
         // and run3.png. A count of 0 or less gives an empty list, and with it an action that ends
         // at once and shows nothing.
         for (int i = 1; i <= count; ++i) paths.push_back(framePath(prefix, i));
         return act::frames(std::move(paths), per, restore);
       }},
      {"imagerange", [](ArgReader& r) {
         std::string prefix = r.text("picture prefix");
         int first = int(r.num("first"));
         int count = int(r.num("count"));
         double per = r.num("seconds per frame", 0.1);
         bool restore = r.flag(false);
         std::vector<std::string> paths;
         // The second number is a count, not the last index: first 5 with count 3 gives 5, 6 and
         // 7.
         for (int i = first; i < first + count; ++i) paths.push_back(framePath(prefix, i));
         return act::frames(std::move(paths), per, restore);
       }},
      {"frames", [](ArgReader& r) {
         if (!r.nextIs<std::vector<std::string>>()) badStep(r.s, "expected a list of pictures");
         // Copied out of the step, because the step is const and may be built again; the copy is
         // then moved into the action.
         auto paths = std::get<std::vector<std::string>>(r.s.args[r.i++]);
         double per = r.num("seconds per frame", 0.1);
         return act::frames(std::move(paths), per, r.flag(false));
       }},
      {"moveoval", [](ArgReader& r) {
         double t = r.num("time");
         Point c = r.point("centre");
         double rx = r.num("x radius");
         double ry = r.num("y radius");
         bool cw = r.flag(true);
         double s = r.num("start angle", 0);
         return act::moveOval(t, c, float(rx), float(ry), cw, float(s));
       }},
      {"sinby", [](ArgReader& r) {
         double t = r.num("time");
         Point d = r.point("offset");
         double w = r.num("waves", 2);
         double a = r.num("amplitude", 2);
         return act::sinBy(t, d, float(w), float(a));
       }},
      {"orbitcamera", [](ArgReader& r) {
         double t = r.num("time");
         double rad = r.num("radius", 1), dr = r.num("radius change", 0), z = r.num("z angle", 0),
                dz = r.num("z angle change", 0), x = r.num("x angle", 0), dx = r.num("x angle change", 0);
         return act::orbitCamera(t, float(rad), float(dr), float(z), float(dz), float(x), float(dx));
       }},
      {"easing", [](ArgReader& r) {
         // {"easing", <action>, "name"[, rate]} or {"easing", "name", <action>[, rate]}
         ActionPtr inner;
         std::string name;
         // Takes up to two arguments in either order, deciding by type. A value of another type is
         // not consumed, and the checks below then report whichever part is missing. A name that
         // is given but unknown passes and eases linearly.
         for (int k = 0; k < 2 && r.more(); ++k) {
           if (r.nextIs<ActionPtr>()) inner = std::get<ActionPtr>(r.s.args[r.i++]);
           else if (r.nextIs<std::string>()) name = std::get<std::string>(r.s.args[r.i++]);
         }
         if (!inner) badStep(r.s, "expected the eased action");
         if (name.empty()) badStep(r.s, "expected an easing name");
         double rate = r.num("rate", 2);
         return act::ease(inner, name, rate);
       }},
      {"action", [](ArgReader& r) {
         if (!r.nextIs<ActionPtr>()) badStep(r.s, "expected an action");
         // Returns the very action held by the step, not a clone, so building the same step twice
         // yields one shared instance.
         return std::get<ActionPtr>(r.s.args[r.i++]);
       }},
      {"repeat", [](ArgReader& r) {
         if (!r.nextIs<ActionPtr>()) badStep(r.s, "expected an action");
         ActionPtr a = std::get<ActionPtr>(r.s.args[r.i++]);
         // A negative number here repeats without end, as RepeatAct reads it.
         return act::repeat(a, int(r.num("times")));
       }},
  };
  return b;
}

}  // namespace

// Turns one script step into an action. An unknown name throws, as does a required argument that
// is absent or of the wrong type; arguments the builder does not read are ignored.
ActionPtr buildStep(const Step& s) {
  auto& b = builders();
  auto it = b.find(normalizeName(s.name));
  if (it == b.end()) throw ScriptError("unknown action step \"" + s.name + "\"");
  ArgReader r{s};
  return it->second(r);
}

// Names come back in the normalised lower-case form and in sorted order, because they are the keys
// of a std::map.
std::vector<std::string> knownStepNames() {
  std::vector<std::string> out;
  for (auto& kv : builders()) out.push_back(kv.first);
  return out;
}

namespace A {
// Builds the steps in list order. An error in one of them throws out of the whole call, so no
// partly built list is returned.
static std::vector<ActionPtr> buildAll(const StepList& steps) {
  std::vector<ActionPtr> list;
  list.reserve(steps.size());
  for (auto& s : steps) list.push_back(buildStep(s));
  return list;
}
ActionPtr line(const StepList& steps) { return act::sequence(buildAll(steps)); }
ActionPtr cycle(const StepList& steps) { return act::repeatForever(act::sequence(buildAll(steps))); }
ActionPtr union_(const StepList& steps) { return act::spawn(buildAll(steps)); }
ActionPtr actionBezierTo(double time, Point start, Point end, Point c1, Point c2, float high) {
  // The control points are lifted by `high` so the path arcs over its ends.
  Point lift(0, high);
  // The place step takes no time and comes first, so the curve starts from `start` wherever the
  // node was before. The whole action therefore lasts just `time`.
  return act::sequence({act::place(start), act::bezierTo(time, c1 + lift, c2 + lift, end)});
}
}  // namespace A

}  // namespace town
