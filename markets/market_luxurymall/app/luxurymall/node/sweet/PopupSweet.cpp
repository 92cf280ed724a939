#include "app/luxurymall/node/sweet/PopupSweet.h"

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
  auto score = ScoreBar::make();
  score->setPosition(120, float(V.h) - 50);
  addChild(score, 100);
  _scoreBar = score;
  auto bar = SweetProgressBar::make();
  bar->setPosition(float(V.w) / 2, float(V.h) - 50);
  bar->setValue(kGameSeconds);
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
  if (MainStar* m = _mainStar.get()) m->enterScreen();
}

void PopupSweet::start() {
  if (_started) return;
  _started = true;
  std::weak_ptr<PopupSweet> wp = std::static_pointer_cast<PopupSweet>(self());
  _launcher = schedule(
      [wp](float) {
        if (auto p = wp.lock()) p->launch();
      },
      kLaunchEvery);
  if (SweetProgressBar* b = _progressBar.get()) b->countDown(1, kGameSeconds, [wp] {
      if (auto p = wp.lock()) p->timeUp();
    });
}

void PopupSweet::launch() {
  if (_timeUp || _isQuit) return;
  auto candy = Sweet::make(N.random(1, 8), this);
  Point from(float(V.w) / 2, 260);
  candy->setPosition(from);
  addChild(candy, 60);
  _sweet.push_back(candy);
  candy->flyAction(2);
  if (MainStar* m = _mainStar.get()) m->squash();
}

void PopupSweet::timeUp() {
  if (_timeUp) return;
  _timeUp = true;
  if (_launcher > 0) unschedule(_launcher);
  _launcher = 0;
  auto egg = Egg::make(this);
  egg->setPosition(float(V.w) / 2, float(V.h) / 2);
  addChild(egg, 70);
  _egg = egg;
  egg->appear();
}

void PopupSweet::add(int points) {
  _score += points;
  if (ScoreBar* s = _scoreBar.get()) s->setScore(_score);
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
        if (Sweet* s = it->get(); s && !s->_popped && s->getBoundingBoxWorld().containsPoint(p)) {
          s->touchEffect();
          break;
        }
    return;
  }
  if (phase == 1 && touching_) {
    Egg* egg = _egg.get();
    if (egg && !isNodeGone(egg)) {
      Rect box = egg->getBoundingBoxWorld();
      // Each move that enters the egg counts as a swipe across it.
      if (box.containsPoint(p) && !box.containsPoint(lastTouch_)) egg->eggTouchEffect();
    }
    lastTouch_ = p;
    return;
  }
  touching_ = false;
}

void PopupSweet::afterQuit() {
  if (_launcher > 0) unschedule(_launcher);
  _launcher = 0;
}

}  // namespace town::luxurymall
