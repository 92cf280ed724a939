/*
 * Plays the cradle as a chain of timed half-swings rather than with physics. A touch resets the
 * balls and starts the per-frame redraw of the strings; the release calls startSwing, which lifts
 * a group, and the callback on the group's first ball calls startSwing again for the other side
 * with times one higher. The angle falls as times grows, and at 0 the callback stops the redraw
 * instead. _initAngle, _nums and _dir carry a drag from the move to the release.
 */
#include "app/zvhome/node/S_newton_pendulum.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/random.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/sound.h"

namespace town::zvhome {

namespace {
constexpr float kBallSize = 18;
constexpr float kHalfSwing = 0.3f;
const Color4F kStringColor(47 / 255.f, 168 / 255.f, 201 / 255.f, 1);
}  // namespace

Point S_newton_pendulum::pivotOf(int index) { return Point(30 + 18.f * float(index - 1), 74); }

void S_newton_pendulum::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_newton_pendulum";
  _ignoreDetect = true;
  _contentSize = Size(135, 90);
}

NewtonBall* S_newton_pendulum::ball(int index) const {
  if (index < 1 || index > int(_ballTb.size())) return nullptr;
  return _ballTb[size_t(index - 1)].get();
}

void S_newton_pendulum::loadOther() {
  setContentSize(_contentSize);
  setScale(0.8f);
  auto base = Sprite::create("zvhome/2/static/newton/base.png");
  base->setPosition(66.8f, 44.1f);
  addChild(base, 0);
  _ballTb.clear();
  for (int i = 1; i <= kBalls; ++i) {
    auto b = std::make_shared<NewtonBall>();
    b->display("zvhome/2/static/newton/" + std::to_string(i) + ".png");
    fitPlaceholder(b.get(), Size(kBallSize, kBallSize));
    // The anchor lies above the picture, at the pivot, so setRotation swings the ball on its
    // string: for a ball 18 high the anchor is 54 above its bottom edge and 45 above its centre.
    b->setAnchorPoint(Point(0.5f, 3));
    b->_index = i;
    b->_centerP = pivotOf(i);
    b->setPosition(b->_centerP);
    addChild(b, 2);
    // The hit area where the ball hangs at rest; the touch itself goes to the cradle.
    auto mask = Node::create();
    mask->setContentSize(Size(kBallSize, kBallSize));
    mask->setAnchorPoint(Point(0.5f, 0.5f));
    mask->setPosition(30 + 18.f * float(i - 1), 30);
    addChild(mask, 3);
    b->_touchMask = Handle<Node>(mask);
    _ballTb.push_back(Handle<NewtonBall>(b));
    drawBallLine(b.get());
  }
}

// The centre is taken through world space, so the string follows the ball's rotation as well as
// the small shifts of shakeAct. The DrawNode is made on first use and cleared before each redraw.
void S_newton_pendulum::drawBallLine(NewtonBall* b) {
  if (!b) return;
  DrawNode* line = b->_line.get();
  if (!line) {
    auto dn = DrawNode::create();
    addChild(dn, 1);
    b->_line = Handle<DrawNode>(dn);
    line = dn.get();
  }
  line->clear();
  const Size& s = b->getContentSize();
  Point centre = convertToNodeSpace(b->convertToWorldSpace(Point(s.width / 2, s.height / 2)));
  line->drawLine(b->_centerP, centre, 1, kStringColor);
}

void S_newton_pendulum::updateEvent() {
  if (_openUpdate) return;
  _openUpdate = true;
  Handle<S_newton_pendulum> h(selfAs<S_newton_pendulum>());
  updateId_ = scheduleUpdate(
      [h](float) {
        if (auto* c = h.get())
          for (auto& b : c->_ballTb) c->drawBallLine(b.get());
      },
      1);
}

void S_newton_pendulum::unUpdateEvent() {
  if (!_openUpdate) return;
  _openUpdate = false;
  unschedule(updateId_);
  updateId_ = 0;
  // A last redraw, so the strings still meet the balls once the per-frame one has stopped.
  for (auto& b : _ballTb) drawBallLine(b.get());
}

void S_newton_pendulum::resetBall() {
  for (auto& h : _ballTb) {
    NewtonBall* b = h.get();
    if (!b) continue;
    // This also drops the callback that would start the next half-swing, so a new touch ends the
    // running chain.
    b->stopAllActions();
    b->setRotation(0);
    b->setPosition(b->_centerP);
    drawBallLine(b);
  }
  _initAngle = kStartAngle;
  _halfSwings = 0;
  _knocks = 0;
}

NewtonBall* S_newton_pendulum::judgeTouchBall(float x, float y) {
  for (auto& h : _ballTb) {
    NewtonBall* b = h.get();
    Node* mask = b ? b->_touchMask.get() : nullptr;
    if (mask && mask->hitTest(Point(x, y))) return b;
  }
  return nullptr;
}

float S_newton_pendulum::dragAngle(Point pivot, Point finger) {
  float dx = finger.x - pivot.x;
  float dy = std::min(0.f, finger.y - pivot.y);
  // Without this check a finger straight above the pivot would give atan2 two zeros, whose signs
  // make the result half a turn instead of 0.
  if (dx == 0 && dy == 0) return 0;
  return float(std::atan2(-dx, -dy) * 180.0 / M_PI);
}

void S_newton_pendulum::onTouchBegan2(float x, float y, const Touches& t) {
  (void)t;
  // Reset comes first: the touch masks stay at the rest places and do not swing with the balls, so
  // the hit test matches the picture only when the balls hang at rest.
  resetBall();
  updateEvent();
  NewtonBall* b = judgeTouchBall(x, y);
  _touchBall = b ? Handle<NewtonBall>(std::static_pointer_cast<NewtonBall>(b->self()))
                 : Handle<NewtonBall>();
}

void S_newton_pendulum::onTouchMoved2(float x, float y, const Touches& t) {
  (void)t;
  NewtonBall* held = _touchBall.get();
  if (!held) return;
  Point pivot = convertToWorldSpace(held->_centerP);
  float a = dragAngle(pivot, Point(x, y));
  int turned = 0;
  for (auto& h : _ballTb) {
    NewtonBall* b = h.get();
    if (!b) continue;
    // With ball 4 pulled to the right the angle is negative, balls 4 and 5 turn, and the release
    // gets _nums 2 and _dir -1.
    bool turns = a < 0 ? b->_index >= held->_index : b->_index <= held->_index;
    b->setRotation(turns ? a : 0);
    if (turns) ++turned;
  }
  _nums = turned;
  _dir = a < 0 ? -1 : 1;
  _initAngle = std::fabs(a);
}

void S_newton_pendulum::onTouchEnded2(float x, float y, const Touches& t) {
  (void)x, (void)y, (void)t;
  if (_touchBall.get()) {
    _touchBall.reset();
    startSwing(_nums, _dir, 0, true);
    return;
  }
  // Successive taps lift 1, 2, 3, 4, 5 and then 1 ball again.
  _index = _index % kBalls + 1;
  int side = rng().random(1, 100) % 2 == 0 ? 1 : -1;
  startSwing(_index, side);
}

void S_newton_pendulum::startSwing(int num, int dir, int times, bool isDrag) {
  num = std::clamp(num, 1, kBalls);
  std::vector<int> group;
  for (int k = 0; k < num; ++k) group.push_back(dir == 1 ? 1 + k : kBalls - k);
  // From 40 degrees the angle is 38 at times 1 and reaches 0 at times 20, which ends the chain.
  float angle = std::max(0.f, _initAngle - 2.f * float(times));
  ++_halfSwings;
  if (times != 0) {
    ++_knocks;
    if (dir == 1)
      for (int i = num + 1; i <= kBalls; ++i) shakeAct(i, dir, times);
    else
      for (int i = kBalls - num; i >= 1; --i) shakeAct(i, dir, times);
  }
  Handle<S_newton_pendulum> h(selfAs<S_newton_pendulum>());
  plan(
      [h] {
        if (auto* c = h.get()) c->playColliSound();
      },
      kHalfSwing);
  for (size_t k = 0; k < group.size(); ++k) {
    std::function<void()> cb;
    // Only the first ball carries the callback; one on each ball would start the next half-swing
    // num times.
    if (k == 0) {
      cb = [h, num, dir, times, angle] {
        S_newton_pendulum* c = h.get();
        if (!c || isNodeGone(c)) return;
        if (angle == 0)
          c->unUpdateEvent();
        else
          c->startSwing(num, -dir, times + 1);
      };
    }
    swingAct(group[k], angle * float(dir), isDrag, cb);
  }
}

void S_newton_pendulum::swingAct(int index, float angle, bool isDrag,
                                 std::function<void()> callBack) {
  NewtonBall* b = ball(index);
  if (!b) return;
  std::vector<ActionPtr> steps;
  if (isDrag)
    b->setRotation(angle);
  else
    steps.push_back(act::ease(act::rotateTo(kHalfSwing, angle), "out", 2));
  steps.push_back(act::ease(act::rotateTo(kHalfSwing, 0), "in", 2));
  if (callBack) steps.push_back(act::fn(std::move(callBack)));
  b->runAction(act::sequence(std::move(steps)));
}

void S_newton_pendulum::shakeAct(int index, int dir, int times) {
  NewtonBall* b = ball(index);
  if (!b) return;
  // The six moves below add up to 0, so the ball ends where it began, and their 0.48 s fit into
  // the 0.6 s of a half-swing, before the ball may have to swing itself.
  float s = 2.5f * std::pow(0.95f, float(times)) * float(dir);
  std::vector<ActionPtr> steps;
  for (float f : {-1.f, 1.f, -0.9f, 0.9f, -0.8f, 0.8f})
    steps.push_back(act::moveBy(0.08, Point(f * s, 0)));
  b->runAction(act::sequence(std::move(steps)));
}

void S_newton_pendulum::playColliSound() {
  float x = convertToWorldSpace(Point()).x;
  if (x < -20 || x > V.w + 20) return;
  soundEffect.playEffect(_soundIndex == 1 ? "sfx26116064" : "sfx26116065");
  _soundIndex = _soundIndex == 1 ? 2 : 1;
}

bool S_newton_pendulum::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  placeFloorFor(node);
  return true;
}

void S_newton_pendulum::onDestructor() {
  unUpdateEvent();
  StaticNode::onDestructor();
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_newton_pendulum", S_newton_pendulum);

}  // namespace town::zvhome
