// The candy-bubble game that the e-sports computer opens full screen: the planet flies in,
// candies in bubbles are launched every 0.8 s while the time bar counts 30 s down and a tap pops
// one for a point; then the time bar leaves, the surprise egg forms, cracks with each swipe
// (a slash line marks it) and bursts on the ninth, the planet leaves and the game closes. It is
// held as the main layer's `_popup`; nothing of it is saved.
#pragma once

#include <vector>

#include "host/popup/base_popup.h"

namespace town::luxurymall {

class Sweet;
class Egg;
class MainStar;
class ScoreBar;
class SweetProgressBar;

class PopupSweet : public BasePopup {
 public:
  static constexpr float kLaunchEvery = 0.8f;
  static constexpr int kGameSeconds = 30;

  PopupSweet() { TAG = "PopupSweet"; }
  void ctor(const PopupParams& params) override;
  // The backdrop, the bars and the planet; the close button.
  void loadDisplay() override;
  void afterEnter() override;
  void afterQuit() override;

  // The planet has flown in: launching and the countdown begin.
  void start();
  // One candy from over the planet.
  void launch();
  // The time is up: no more candies; the egg forms at the screen centre.
  void timeUp();
  // Points for popped candies.
  void add(int points = 1);
  // The score the bar shows.
  int score() const;
  // The planet has flown out: the game closes.
  void gameFinish();
  void onTouch(int phase, Point p);
  // A line along a counted swipe that grows and fades.
  void slash(Point from, Point to);

  std::vector<Handle<Sweet>> _sweet;
  Handle<Egg> _egg;
  Handle<MainStar> _mainStar;
  Handle<ScoreBar> _scoreBar;
  Handle<SweetProgressBar> _progressBar;
  bool _started = false;
  bool _timeUp = false;
  int _launcher = 0;
  int _clock = 0;

 private:
  Point lastTouch_;
  bool touching_ = false;
};

}  // namespace town::luxurymall
