/*
 * Directs one round of the game and leaves the animation to its pieces. afterEnter sends the
 * planet in, and the planet calls start when it arrives; start runs a launcher and a clock, and
 * the clock's timeUp replaces the candies with the egg. When the egg has burst, the planet leaves
 * and calls gameFinish. Touches reach onTouch through one full-screen pad, which pops candies
 * before the time is up and swipes the egg afterwards.
 */
#include "app/luxurymall/node/sweet/PopupSweet.h"

#include <cmath>

#include "app/luxurymall/node/sweet/SweetPieces.h"
#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.sweet.PopupSweet", PopupSweet);

void PopupSweet::ctor(const PopupParams& params) {
  PopupParams p = params;
  if (p.frameName.empty()) p.frameName = "luxurymall/3/static/sweet/bg.png";
  BasePopup::ctor(p);
}

void PopupSweet::loadDisplay() {
  BasePopup::loadDisplay();
  setContentSize(Size(float(V.w), float(V.h)));
  auto score = ScoreBar::make(0);
  score->setPosition(V.w - 120, V.h - 60);
  addChild(score, 100);
  _scoreBar = score;
  Point barAt(70, V.h_2);
  auto bar = SweetProgressBar::make(barAt, 2, this);
  bar->setPosition(barAt);
  addChild(bar, 100);
  _progressBar = bar;
  auto star = MainStar::make(this);
  addChild(star, 50);
  _mainStar = star;
  // A full-screen catcher of the game's touches (candy taps, egg swipes).
  auto pad = Node::create();
  pad->setContentSize(Size(float(V.w), float(V.h)));
  addChild(pad, 90);
  std::weak_ptr<PopupSweet> wp = std::static_pointer_cast<PopupSweet>(self());
  pad->bindTouch({[wp](float x, float y, const Touches&) {
                    if (auto p = wp.lock()) p->onTouch(0, Point(x, y));
                    return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                  },
                  [wp](float x, float y, const Touches&) {
                    if (auto p = wp.lock()) p->onTouch(1, Point(x, y));
                    return int(SIGN_TOUCH_NONE);
                  },
                  [wp](float x, float y, const Touches&) {
                    if (auto p = wp.lock()) p->onTouch(2, Point(x, y));
                  },
                  nullptr});
  loadButton();
}

void PopupSweet::afterEnter() {
  if (MainStar* m = _mainStar.get()) m->enterAction1();
}

void PopupSweet::start() {
  // A second launcher would double the candies and overwrite the id needed to cancel the first.
  if (_started) return;
  _started = true;
  std::weak_ptr<PopupSweet> wp = std::static_pointer_cast<PopupSweet>(self());
  _launcher = schedule(
      [wp](float) {
        if (auto p = wp.lock()) p->launch();
      },
      kLaunchEvery);
  if (SweetProgressBar* b = _progressBar.get()) b->countDown(1, kGameSeconds);
  _clock = plan(
      [wp] {
        if (auto p = wp.lock()) p->timeUp();
      },
      float(kGameSeconds));
}

void PopupSweet::launch() {
  if (_timeUp || _isQuit) return;
  auto candy = Sweet::make(N.random(1, 8), this);
  addChild(candy, 60);
  // Listing the candy makes it tappable; it takes itself off the list when popped or when its
  // flight ends.
  _sweet.push_back(candy);
  candy->flyAction(2);
  if (MainStar* m = _mainStar.get()) m->mainStarScale();
}

void PopupSweet::timeUp() {
  if (_timeUp) return;
  _timeUp = true;
  if (_launcher > 0) unschedule(_launcher);
  _launcher = 0;
  if (_clock > 0) unschedule(_clock);
  _clock = 0;
  if (SweetProgressBar* b = _progressBar.get()) b->leave();
  auto egg = Egg::make(this);
  // Place and scale are set before addChild because joining the scene starts form. The later
  // pulses and bounces return to this 1.2.
  egg->setPosition(V.w_2, V.h_2);
  egg->setScale(1.2f);
  _egg = egg;
  // Forms as it joins the running game.
  addChild(egg, 70);
}

void PopupSweet::add(int points) {
  if (ScoreBar* s = _scoreBar.get()) s->add(points);
}

int PopupSweet::score() const {
  ScoreBar* s = _scoreBar.get();
  return s ? s->_score : 0;
}

void PopupSweet::gameFinish() {
  if (_isQuit) return;
  quit();
}

void PopupSweet::onTouch(int phase, Point p) {
  if (_isQuit || !_canTouch) return;
  if (phase == 0) {
    touching_ = true;
    lastTouch_ = p;
    if (!_timeUp)
      for (auto it = _sweet.rbegin(); it != _sweet.rend(); ++it)
        if (Sweet* s = it->get(); s && s->isVisible() && s->getBoundingBoxWorld().containsPoint(p)) {
          s->touchEffect();
          add(1);
          break;
        }
    return;
  }
  if (phase == 1 && touching_) {
    Egg* egg = _egg.get();
    if (egg && !isNodeGone(egg)) {
      Rect box = egg->getBoundingBoxWorld();
      // Each move that enters the egg counts as a swipe across it; a slash line marks it.
      if (box.containsPoint(p) && !box.containsPoint(lastTouch_)) {
        // Read before the call, because eggTouchEffect sets the locks itself.
        bool counted = !egg->_touchLock && !egg->_scaleEffectLock && !egg->_bombLock;
        egg->eggTouchEffect();
        if (counted) slash(lastTouch_, p);
      }
    }
    lastTouch_ = p;
    return;
  }
  touching_ = false;
}

void PopupSweet::slash(Point from, Point to) {
  Point a = convertToNodeSpace(from), b = convertToNodeSpace(to);
  // Works in the pop-up's own space. A swipe of (30, 40) gives length 50, and one of (10, 10) a
  // rotation of -45; a zero length has no direction and draws nothing.
  Point d = b - a;
  float dis = std::sqrt(d.x * d.x + d.y * d.y);
  if (dis <= 0) return;
  auto line = LineNode::make("luxurymall/3/static/sweet/line.png", this);
  line->setAnchorPoint(Point(0, 0.5f));
  line->setPosition(a);
  line->setRotation(-std::atan2(d.y, d.x) * 180 / 3.14159265f);
  addChild(line, 80);
  line->initData(dis);
  Handle<LineNode> h(line);
  line->drawLine([h] {
    if (LineNode* l = h.get()) l->outStage();
  });
}

// Closing in mid-game leaves both timers running, so they are cancelled here as in timeUp.
void PopupSweet::afterQuit() {
  if (_launcher > 0) unschedule(_launcher);
  _launcher = 0;
  if (_clock > 0) unschedule(_clock);
  _clock = 0;
}

}  // namespace town::luxurymall
