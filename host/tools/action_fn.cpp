/*
 * Builds short node animations (squash, swing, shake, jump, flashes, particles, stamps) as action
 * sequences and starts them on the node passed in; a node that is already gone is ignored. Motions
 * that could be restarted halfway save the node's rest value in its user data under a string key,
 * and run under a tag. A restart finds that key, stops the tagged action and puts the rest value
 * back, so repeated calls do not drift. The sequence's last step erases the key and then calls the
 * caller's `done`. Looping motions and one-shot effects keep no such state.
 */
#include "host/tools/action_fn.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/action_manager.h"
#include "engine/sprite.h"
#include "host/services/log.h"

namespace town {

namespace {

// Each tag names one motion, so a restart can stop that motion and leave the node's other actions
// running.
constexpr int kSlowTag = 0x7501;
constexpr int kSlow2Tag = 0x7502;
constexpr int kFeedbackTag = 0x7503;
constexpr int kSwingTag = 0x7504;
constexpr int kJumpTag = 0x7505;
constexpr int kShakeTag = 0x7506;
// One key serves the three scale motions, since they all change the same property: whichever
// starts next must find the rest scale of the one it interrupts.
constexpr const char* kScaleKey = "_actionFnScale";
constexpr const char* kJumpKey = "_actionFnJumpHome";
constexpr const char* kShakeKey = "_actionFnShakeAngle";

// The rest value of a canned motion: the one stored by a motion still running (which is then
// stopped and undone), else the node's value now (stored for the motion about to run).
template <class X>
X restValue(Node* node, const char* key, std::initializer_list<int> tags, X now,
            const std::function<void(const X&)>& apply) {
  auto& data = node->userData();
  auto it = data.find(key);
  // A key left behind by a motion that was stopped from outside is ignored once nothing runs on
  // the node; the current value then counts as rest and overwrites it.
  if (it != data.end() && node->getNumberOfRunningActions() > 0) {
    if (auto* v = std::any_cast<X>(&it->second)) {
      // Stop first, then apply: a motion still running could write its own value over the restored
      // one. The key stays stored, because the motion about to start needs the same rest value.
      for (int t : tags) node->stopActionByTag(t);
      apply(*v);
      return *v;
    }
  }
  data[key] = now;
  return now;
}

// Example: a node at scale 1 is caught at 1.3 in the middle of slowAction. The new motion sets it
// back to 1 and works from 1; reading the scale directly would make 1.3 the new rest size.
Point scaleRest(Node* node) {
  return restValue<Point>(node, kScaleKey, {kSlowTag, kSlow2Tag, kFeedbackTag},
                          Point(node->getScaleX(), node->getScaleY()),
                          [node](const Point& s) { node->setScale(s.x, s.y); });
}

// The factors multiply the rest scale on each axis, so a node mirrored with scale x = -1 stays
// mirrored: factor 1.3 gives -1.3.
ActionPtr scaleStep(double t, const Point& base, float fx, float fy) {
  return act::scaleTo(t, base.x * fx, base.y * fy);
}

// The last step of a canned motion: forget the rest value, then the caller's call.
ActionPtr finish(Node* node, const char* key, std::function<void()> done) {
  return act::fn([node, key, done] {
    // Erased before `done` runs, because `done` may start another motion on this node, and erasing
    // afterwards would delete the rest value that motion has just stored. A motion stopped early
    // does not get here, so its `done` is not called.
    node->userData().erase(key);
    if (done) done();
  });
}

// Moves the target once round an ellipse whose centre is given relative to where the target stands
// when the action starts. The path begins without a jump only if the offset puts the start point
// on the ellipse.
class OvalByAct : public Action {
 public:
  OvalByAct(double t, Point offset, float rx, float ry, bool clockwise)
      : offset_(offset), rx_(rx), ry_(ry), clockwise_(clockwise) {
    duration_ = t;
  }
  void start(Node* target) override {
    Action::start(target);
    centre_ = target->getPosition() + offset_;
    // Finds the angle of the start point as seen from the centre, scaled by the radii. Offset (0,
    // -5) with rx 10 and ry 5 gives (0, 1), a quarter turn, and update(0) then yields the start
    // position again. A zero radius is not divided by.
    float ux = rx_ != 0 ? -offset_.x / rx_ : -offset_.x;
    float uy = ry_ != 0 ? -offset_.y / ry_ : -offset_.y;
    startAngle_ = (ux == 0 && uy == 0) ? 0 : std::atan2(uy, ux);
  }
  void update(double t) override {
    if (!target_) return;
    double a = startAngle_ + (clockwise_ ? -1 : 1) * 2 * kPi * t;
    target_->setPosition(centre_ + Point(float(rx_ * std::cos(a)), float(ry_ * std::sin(a))));
  }
  // Only the parameters are copied; centre and start angle are worked out anew by start().
  ActionPtr clone() const override {
    return std::make_shared<OvalByAct>(duration_, offset_, rx_, ry_, clockwise_);
  }
  // A full turn ends where it began, so the same offset still leads to the centre and only the
  // direction flips.
  ActionPtr reverse() const override {
    return std::make_shared<OvalByAct>(duration_, offset_, rx_, ry_, !clockwise_);
  }

 private:
  Point offset_;
  float rx_, ry_;
  bool clockwise_;
  Point centre_;
  double startAngle_ = 0;
};

}  // namespace

// A field that gives no number leaves its member as it was; swingAction2 puts in 0, 1 and 0.3 for
// empty ones.
SwingParams SwingParams::fromValue(const Value& v) {
  SwingParams p;
  if (auto n = v.get("targetAngle").number()) p.targetAngle = float(*n);
  if (auto n = v.get("amplitude").number()) p.amplitude = float(*n);
  if (auto n = v.get("frequency").number()) p.frequency = float(*n);
  return p;
}

// With amplitude 1 the width goes 1.3, 0.8, 1.1, 1 times rest while the height goes 0.7, 1.2, 0.9,
// 1, one `unit` of seconds per step. A negative unit counts as 0.
void ActionFnFacade::slowAction(Node* node, float unit, float amplitude,
                                std::function<void()> done) const {
  if (isNodeGone(node)) return;
  Point base = scaleRest(node);
  double u = std::max(0.0f, unit);
  float a = amplitude;
  node->runAction(
      act::sequence({scaleStep(u, base, 1 + a * 0.3f, 1 - a * 0.3f),
                     scaleStep(u, base, 1 - a * 0.2f, 1 + a * 0.2f),
                     scaleStep(u, base, 1 + a * 0.1f, 1 - a * 0.1f), scaleStep(u, base, 1, 1),
                     finish(node, kScaleKey, std::move(done))}),
      kSlowTag);
}

void ActionFnFacade::slowAction2(Node* node, float unit, float amplitude) const {
  if (isNodeGone(node)) return;
  Point base = scaleRest(node);
  double u = std::max(0.0f, unit);
  float a = amplitude;
  node->runAction(act::sequence({scaleStep(u, base, 1 + a * 0.1f, 1 - a * 0.1f),
                                 scaleStep(u, base, 1 - a * 0.05f, 1 + a * 0.05f),
                                 scaleStep(u, base, 1, 1), finish(node, kScaleKey, {})}),
                  kSlow2Tag);
}

void ActionFnFacade::feedback(Node* node, std::optional<float> time, std::optional<float> amount,
                              std::optional<float> backTime, std::function<void()> done) const {
  if (isNodeGone(node)) return;
  Point base = scaleRest(node);
  double t = std::max(0.0f, time.value_or(0.1f));
  // Without a back time, both return steps take as long as the first. With all defaults the scale
  // goes to 1.1, 0.96 and 1 in 0.1 s each.
  double back = std::max(0.0f, backTime.value_or(float(t)));
  float b = amount.value_or(0.1f);
  node->runAction(
      act::sequence({act::ease(scaleStep(t, base, 1 + b, 1 + b), "sineout"),
                     scaleStep(back, base, 1 - b * 0.4f, 1 - b * 0.4f), scaleStep(back, base, 1, 1),
                     finish(node, kScaleKey, std::move(done))}),
      kFeedbackTag);
}

void ActionFnFacade::swingAction2(Node* node, const SwingParams& p,
                                  std::function<void()> done) const {
  if (isNodeGone(node)) return;
  // No rest value is needed here: every step turns to an absolute angle around `target`, so a
  // restart can begin from any rotation.
  node->stopActionByTag(kSwingTag);
  float target = p.targetAngle.value_or(0);
  float amp = 12 * std::fabs(p.amplitude.value_or(1));
  // `frequency` is used as the seconds per swing, so a larger value swings more slowly.
  double half = std::max(0.05f, p.frequency.value_or(0.3f));
  std::vector<ActionPtr> steps;
  float sign = 1;
  // Swings alternate sides and shrink to 65% each time until below half a degree. Amplitude 1
  // gives 12, 7.8, 5.07 and so on down to 0.59: eight swings. The cap of 40 keeps the list finite
  // even for an infinite amplitude.
  for (int i = 0; amp >= 0.5f && i < 40; ++i) {
    steps.push_back(act::ease(act::rotateTo(half, target + sign * amp), "sineinout"));
    sign = -sign;
    amp *= 0.65f;
  }
  steps.push_back(act::ease(act::rotateTo(half / 2, target), "sineout"));
  steps.push_back(act::fn([done] {
    if (done) done();
  }));
  node->runAction(act::sequence(std::move(steps)), kSwingTag);
}

void ActionFnFacade::swayAction(Node* node, float time, float amount) const {
  if (isNodeGone(node)) return;
  // The rotation at the time of the call becomes the middle of the sway, so call this with the
  // node at rest. Amount 1 sways 3 degrees to either side.
  float base = node->getRotation();
  double t = std::max(0.05f, time);
  float d = 3 * amount;
  node->runAction(
      act::repeatForever(act::sequence({act::ease(act::rotateTo(t, base + d), "sineinout"),
                                        act::ease(act::rotateTo(t, base - d), "sineinout")})));
}

// The two moves cancel out, so each round ends where it began.
void ActionFnFacade::waggleAction(Node* node, const Point& offset, float time) const {
  if (isNodeGone(node)) return;
  double t = std::max(0.05f, time);
  node->runAction(
      act::repeatForever(act::sequence({act::ease(act::moveBy(t, offset), "sineinout"),
                                        act::ease(act::moveBy(t, -offset), "sineinout")})));
}

void ActionFnFacade::breathAction(Node* node, float time, float percent) const {
  if (isNodeGone(node)) return;
  // The present scale is taken as rest without going through scaleRest, so the node should not be
  // in the middle of a scale motion. Percent 4 breathes between 1.04 by 0.96 and the rest scale.
  Point base(node->getScaleX(), node->getScaleY());
  double t = std::max(0.05f, time);
  float k = percent / 100;
  node->runAction(
      act::repeatForever(act::sequence({act::ease(scaleStep(t, base, 1 + k, 1 - k), "sineinout"),
                                        act::ease(scaleStep(t, base, 1, 1), "sineinout")})));
}

void ActionFnFacade::breathAction2(Node* node, float seconds, float degrees) const {
  if (isNodeGone(node)) return;
  float base = node->getRotation();
  // `seconds` covers both turns: 2 means one second to each side, and values below 0.1 are raised
  // to it.
  double half = std::max(0.1f, seconds) / 2;
  node->runAction(act::repeatForever(
      act::sequence({act::ease(act::rotateTo(half, base + degrees), "sineinout"),
                     act::ease(act::rotateTo(half, base - degrees), "sineinout")})));
}

void ActionFnFacade::jumpAction(Node* node, float height, bool final, float delay) const {
  if (isNodeGone(node)) return;
  // With `final` set, a jump still in the air is stopped and the node put back on its starting
  // point before the next one. The returned position is not needed, since jumpBy works from where
  // the node then stands.
  if (final) {
    restValue<Point>(node, kJumpKey, {kJumpTag}, node->getPosition(),
                     [node](const Point& p) { node->setPosition(p); });
  }
  node->runAction(
      act::sequence({act::delay(std::max(0.0f, delay)), act::jumpBy(0.3, Point(0, 0), height, 1),
                     finish(node, kJumpKey, {})}),
      kJumpTag);
}

void ActionFnFacade::shakeAction(Node* node) const {
  if (isNodeGone(node)) return;
  // All steps are absolute angles around `r`, and the last one lands on it exactly, after 0.36 s
  // in all.
  float r = restValue<float>(node, kShakeKey, {kShakeTag}, node->getRotation(),
                             [node](const float& a) { node->setRotation(a); });
  node->runAction(act::sequence({act::rotateTo(0.05, r - 8), act::rotateTo(0.1, r + 8),
                                 act::rotateTo(0.08, r - 5), act::rotateTo(0.08, r + 5),
                                 act::rotateTo(0.05, r), finish(node, kShakeKey, {})}),
                  kShakeTag);
}

std::shared_ptr<WaveShader> ActionFnFacade::shaderWave(Node* node, float high, float speed,
                                                       float waveNum, float offY) const {
  if (isNodeGone(node)) return nullptr;
  // The `town::` is required: inside this member the plain name would find the member itself and
  // hide the free function.
  return town::shaderWave(*node, high, speed, waveNum, offY);
}

std::shared_ptr<ScrollShader> ActionFnFacade::setScrollShader(Node* node, float offset) const {
  if (isNodeGone(node)) return nullptr;
  return town::setScrollShader(*node, offset);
}

void ActionFnFacade::clickEff(Node* node, const Point& point) const {
  if (isNodeGone(node)) return;
  auto ring = DrawNode::create();
  ring->drawCircle(Point(0, 0), 28, Color4F(1, 1, 1, 0.9f), false, 3);
  ring->drawCircle(Point(0, 0), 14, Color4F(1, 1, 1, 0.5f), true);
  ring->setPosition(point);
  ring->setScale(0.3f);
  node->addChild(ring, 99999);
  // Growth and fade take the same 0.35 s, so the ring is invisible when it is removed. Its outline
  // grows from radius 8.4 to 33.6.
  ring->runAction(act::sequence(
      {act::spawn({act::ease(act::scaleTo(0.35, 1.2f, 1.2f), "sineout"), act::fadeOut(0.35)}),
       act::remove()}));
}

void ActionFnFacade::floatAct(Node* node, float amount) const {
  if (isNodeGone(node)) return;
  double t = 1.5;
  node->runAction(act::repeatForever(
      act::sequence({act::ease(act::moveBy(t, Point(0, amount)), "sineinout"),
                     act::ease(act::moveBy(t, Point(0, -amount)), "sineinout")})));
}

void ActionFnFacade::lightEffect(Node* node, float seconds) const {
  if (isNodeGone(node)) return;
  auto flash = DrawNode::create();
  flash->drawCircle(Point(0, 0), 40, Color4F(1, 1, 0.9f, 0.55f), true);
  flash->drawCircle(Point(0, 0), 22, Color4F(1, 1, 1, 0.8f), true);
  flash->setPosition(node->cw() / 2, node->ch() / 2);
  flash->setScale(0.2f);
  node->addChild(flash, 9999);
  // The floor keeps the flash from having no duration when `seconds` is zero or negative.
  double t = std::max(0.05f, seconds);
  flash->runAction(act::sequence(
      {act::spawn({act::ease(act::scaleTo(t, 1.5f, 1.5f), "sineout"), act::fadeOut(t)}),
       act::remove()}));
}

ParticleSystemPtr ActionFnFacade::loadRotUpPar(const std::string& name, Node* parent,
                                               const Point& from, const Point& to, float rise,
                                               float speed, int z) const {
  if (isNodeGone(parent)) return nullptr;
  auto ps = ParticleSystem::createPreset(name);
  ps->setName(name);
  ps->setDuration(-1);
  ps->setAutoRemoveOnFinish(true);
  ps->setPosition(from);
  parent->addChild(ps, z);
  Point end = to + Point(0, rise);
  float dist = from.distance(end);
  // Travel time is distance over speed, at least 0.2 s, with speeds below 1 counted as 1. From (0,
  // 0) to (300, 300) with rise 100 the end is (300, 400), 500 away; speed 250 takes 2 s.
  double t = std::max(0.2, double(dist) / std::max(1.0f, speed));
  // A raw pointer, because the action runs on the particle system itself: a shared pointer held
  // there would let the system keep itself alive.
  ParticleSystem* raw = ps.get();
  ps->runAction(act::sequence(
      {act::sinBy(t, end - from, 1.5f, 0.15f), act::fn([raw] { raw->stopSystem(); })}));
  return ps;
}

void ActionFnFacade::stickerPaper(Node* stamp, const std::string& picture,
                                  const std::string& basePicture, float scale, float fromScale,
                                  std::function<void()> done) const {
  if (isNodeGone(stamp)) return;
  // The picture is changed only when the stamp is a Sprite and a name was given; other nodes are
  // just animated.
  if (auto* s = dynamic_cast<Sprite*>(stamp); s && !picture.empty()) s->display(picture);
  SpritePtr base;
  if (!basePicture.empty()) {
    base = Sprite::create(basePicture);
    base->setAnchorPoint(Point(0.5f, 0.5f));
    base->setPosition(stamp->cw() / 2, stamp->ch() / 2);
    base->setOpacity(0);
    stamp->addChild(base, -1);
  }
  // A slowAction still running would go on writing the scale that is set next.
  stamp->stopActionByTag(kSlowTag);
  stamp->setScale(scale * fromScale);
  stamp->setOpacity(0);
  // The base is optional and may be removed before the stamp lands, so the handle is checked when
  // the fade-in is due.
  Handle<Node> baseH(base);
  stamp->runAction(act::sequence(
      {act::spawn({act::ease(act::scaleTo(0.3, scale, scale), "sinein"), act::fadeIn(0.2)}),
       act::fn([baseH] {
         if (!isNodeGone(baseH)) baseH->runAction(act::fadeIn(0.15));
       }),
       act::scaleTo(0.08, scale * 1.08f, scale * 0.92f),
       act::scaleTo(0.08, scale * 0.96f, scale * 1.04f), act::scaleTo(0.06, scale, scale),
       act::fn([done] {
         if (done) done();
       })}));
}

namespace A {

ActionPtr actionOvalBy(double time, const Point& centreOffset, float rx, float ry, bool clockwise) {
  return std::make_shared<OvalByAct>(std::max(0.0, time), centreOffset, rx, ry, clockwise);
}

ActionPtr actionBezierTo(const BezierToParams& p) {
  return actionBezierTo(p.time, p.startPosition, p.endPosition, p.controlPoint1, p.controlPoint2,
                        p.high);
}

// A null action gives null back, so calls can be chained without a check.
ActionPtr reverse(const ActionPtr& action) { return action ? action->reverse() : nullptr; }

void removeAction(int handle) { actionManager().stop(handle); }

// With no node given, the handle is looked up through the action manager instead of the node.
void removeAction(Node* node, int handle) {
  if (node)
    node->stopAction(handle);
  else
    actionManager().stop(handle);
}

}  // namespace A

}  // namespace town
