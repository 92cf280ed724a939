// The pieces of the candy-bubble game: the candy in its bubble, the surprise egg, the candy
// planet, the growing line, the time bar and the score bar.
#pragma once

#include <functional>
#include <vector>

#include "engine/sprite.h"

namespace town::luxurymall {

class PopupSweet;

class Sweet : public Sprite {
 public:
  std::string className() const override { return "Sweet"; }
  static std::shared_ptr<Sweet> make(int kind, PopupSweet* popup);
  // Launched from over the planet to beyond a screen edge in `time` s, then removed.
  void flyAction(float time = 1);
  // Popped: the bubble bursts, a point, out of the game's list.
  void touchEffect();
  int _kind = 1;
  bool _popped = false;
  Handle<Sprite> _bubble;
  PopupSweet* _popup = nullptr;
};

class Egg : public Sprite {
 public:
  static constexpr int kSwipes = 8;
  std::string className() const override { return "SpriteName"; }
  static std::shared_ptr<Egg> make(PopupSweet* popup);
  // Forms at the screen centre (its swipes count once it has formed).
  void appear();
  // One swipe across the egg: a point and a bigger crack; the ninth bursts it.
  void eggTouchEffect();
  void bomb();
  int _touchCount = 0;
  bool _touchLock = true;
  bool _scaleEffectLock = false;
  bool _bombLock = false;
  Handle<Sprite> _crack;
  PopupSweet* _popup = nullptr;
};

class MainStar : public Sprite {
 public:
  std::string className() const override { return "SpriteName"; }
  static std::shared_ptr<MainStar> make(PopupSweet* popup);
  // Flies in, then the game's start().
  void enterScreen();
  void squash();
  // Flies out, then the game's gameFinish().
  void leave();
  bool _mainStarScaleLock = false;
  PopupSweet* _popup = nullptr;
};

class LineNode : public Sprite {
 public:
  std::string className() const override { return "LineNode"; }
  // Grows from nothing to `maxDis` and fades out.
  void grow(float maxDis, float time);
  float maxDis = 0;
  float scaleXNum = 0;
};

class SweetProgressBar : public Sprite {
 public:
  std::string className() const override { return "ProgressBar"; }
  static std::shared_ptr<SweetProgressBar> make();
  // Counts down from `seconds` in steps of `step`; `done` at zero.
  void countDown(float step, int seconds, std::function<void()> done);
  void setValue(int seconds);
  int _value = 0;
  bool _canAction = true;
  Handle<Sprite> _fill;
};

class ScoreBar : public Sprite {
 public:
  std::string className() const override { return "ScoreBar"; }
  static std::shared_ptr<ScoreBar> make();
  void setScore(int score);
  int _score = 0;
  std::vector<Handle<Sprite>> _digits;
};

}  // namespace town::luxurymall
