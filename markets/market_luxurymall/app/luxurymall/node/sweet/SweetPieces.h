// The pieces of the candy-bubble game: the candy in its bubble, the surprise egg, the candy
// planet with its orbiting moons, the growing line, the time bar and the score bar. They live in
// the game's pop-up, whose space is the screen; nothing of them is saved.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/progress.h"
#include "engine/sprite.h"
#include "host/services/sound.h"

namespace town::luxurymall {

class PopupSweet;

// A screen position of the base layout shifted by X_OFFSET and Y_OFFSET.
Point sweetOffset(float x, float y);

class Sweet : public Sprite {
 public:
  std::string className() const override { return "Sweet"; }
  static std::shared_ptr<Sweet> make(const std::string& imgName, int kind, PopupSweet* popup);
  // A candy of kind `kind` with its item picture.
  static std::shared_ptr<Sweet> make(int kind, PopupSweet* popup);
  // The launch point over the planet.
  static Point launchPoint();
  // Where a launched candy leaves: below the bottom edge half the time, else beyond the left or
  // the right edge; never through the top.
  static Point flyTarget();
  // Launched from over the planet to beyond the bottom, left or right edge in `time` s, then
  // out of the game's list and removed.
  void flyAction(float time = 1);
  // Popped: hidden, its bubble bursts, a trail flies to the score bar, out of the game's list.
  void touchEffect();
  // A copy flies to the time bar's alarm clock.
  void changeCountEffect();
  // One small bob up and down.
  void floatAction();
  // Takes the candy out of the game's list (the first equal entry; nothing when absent).
  void leaveList();

  int _kind = 1;
  Handle<Sprite> _bubble;
  PopupSweet* _popup = nullptr;
};

class Egg : public Sprite {
 public:
  static constexpr int kSwipes = 8;
  static constexpr int kFrames = 16;
  std::string className() const override { return "SpriteName"; }
  static std::shared_ptr<Egg> make(PopupSweet* popup);
  // Added to the running game: twenty candies fly in and the egg forms (2.4 s).
  void onEnterTransitionFinish() override;
  // Leaving with the game (closed early): the rotation sound stops.
  void onExit() override;
  void form();
  // One swipe across the egg: a point and a bigger crack; the ninth bursts it.
  void eggTouchEffect();
  void bomb();
  void halo();
  void showGuide();
  void stepFlame();

  int _touchCount = 0;
  bool _touchLock = true;
  bool _scaleEffectLock = false;
  bool _bombLock = false;
  bool _starPar = false;
  bool _forming = false;
  int _flame = 1;
  Handle<Sprite> _crack, _colour;
  SoundHandle _sfx26110049;
  PopupSweet* _popup = nullptr;
  // Action tags of the rotation frames, the bob and the halo ticker.
  static constexpr int kRoAct1 = 901, kRoAct2 = 902, kHaloAct = 903;

 private:
  int flameTicker_ = 0;
};

class MainStar : public Sprite {
 public:
  static constexpr int kOrbitPoints = 13;
  std::string className() const override { return "SpriteName"; }
  static std::shared_ptr<MainStar> make(PopupSweet* popup);
  static Point orbitPoint(int i);  // 1 to 13
  // Flies in along two curves (3.2 s), then the game's start().
  void enterAction1();
  // The planet picture squashes (0.3 s; one at a time).
  void mainStarScale();
  // Flies out (1 s), then the game's gameFinish().
  void leave();

  bool _mainStarScaleLock = false;
  Handle<Sprite> _mainStar;
  std::array<Handle<Sprite>, 3> _moons;
  std::array<int, 3> _moonPoint{1, 5, 8};
  PopupSweet* _popup = nullptr;

 private:
  void moonStep(size_t moon);
};

class LineNode : public Sprite {
 public:
  std::string className() const override { return "LineNode"; }
  static std::shared_ptr<LineNode> make(const std::string& imgName, Node* main);
  // The length to reach (default the picture width); the line collapses to nothing.
  void initData(std::optional<float> dis = std::nullopt);
  // Grows in 0.3 s to its length and twice its height, then `callback`.
  void drawLine(std::function<void()> callback = {});
  // Fades out in 0.5 s and is removed.
  void outStage();

  Node* _main = nullptr;
  float length = 0;
  float maxDis = 0;
  float scaleXNum = 0;
};

// The time bar: a fill with an alarm clock as its slider.
class SweetProgressBar : public Sprite {
 public:
  static constexpr int kFullCount = 70;
  std::string className() const override { return "ProgressBar"; }
  static std::shared_ptr<SweetProgressBar> make(Point initPos = Point(), int orientation = 2, Node* layer = nullptr);
  // Unless `_canAction` is false: one more count, the fill to `value` (0..1) and the slider with it.
  void setValue(float value, float time = 0.5f);
  // The fill runs down to nothing in `time` s, the slider to the bottom.
  void countDown(float value, float time);
  // Stops the countdown and shows `_count` / 70 of the bar in 0.2 s.
  void changeCount(float value = 0, float time = 0);
  // The slider to the fill's height times `value`, plus 10.
  void rollMove(float value, float time = 0.5f);
  // After 1 s the bar slides off to the left; the alarm clock shakes.
  void leave();
  float fillHeight() const;

  Point _initPos;
  Node* _layer = nullptr;
  bool _canAction = true;
  int _orientation = 2;
  int _count = kFullCount;
  Handle<FillBar> _bar;
  Handle<Sprite> _roll;
  int _moveAct = -1;
  int _countDownAct = -1;
};

// The score bar: up to three digit pictures over the bar's picture.
class ScoreBar : public Sprite {
 public:
  static constexpr int kMaxShown = 999;
  std::string className() const override { return "ScoreBar"; }
  static std::shared_ptr<ScoreBar> make(int score = 0, const std::string& imgName = "");
  // Adds points, shows them and plays the point sound.
  void add(int num = 1);
  // `num` times: after 0.1 s one point and a bounce.
  void addMany(int num = 20);
  // A bounce, ignored while one runs.
  void scaleEffect();
  void showScore();
  // The x of the digits for a count of 1 to 3, ones first.
  std::vector<float> posX(int digits) const;

  int _score = 0;
  bool _scaleLock = false;
  std::array<Handle<Sprite>, 3> _num;  // ones, tens, hundreds
};

}  // namespace town::luxurymall
