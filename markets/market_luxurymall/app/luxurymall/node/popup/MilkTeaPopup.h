// The milk-tea pearl play: six levels of pearls floating in tea that the child sucks up with a
// straw. The pop-up builds the play area, the levels, the colours and the bubbles; the pearls,
// the straw and the progress bar are its pieces. Closing hands one drink per finished level to
// the milk-tea machine of the floor.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "host/node/armature_base.h"
#include "host/popup/base_popup.h"

namespace town::luxurymall {

class MilkTeaPopup;

// One pearl: a skeleton with three colour skins, breathing loops, an appearance, one float
// pattern per level and being sucked.
class PearlBone : public ArmatureBase {
 public:
  PearlBone() { TAG = "PearlBone"; }
  static std::shared_ptr<PearlBone> make(MilkTeaPopup* popup, int tag);
  void onRender() override;
  void initData();
  void initBone1();
  void initBone2();
  void initBone3();
  void movementHandler(int kind, const std::string& movement) override;
  // Breathing: one of the two loops, drawn anew at every completed loop.
  void playBreath();

  void comeInAction();
  // The float pattern of the current level.
  void moveAction(int d1, int d2);
  void moveAction1(int d1, int d2);
  void moveAction2(int d1, int d2);
  void moveAction3(int d1, int d2);
  void moveAction3_1();
  void moveAction4(int d1, int d2);
  void moveAction5();
  void moveAction6(int d1, int d2);
  // Restart rules of the patterns; each answers the new directions or false for none.
  static bool detectNewAct2(float x, int d2, int moveIndex, int* nd1, int* nd2);
  static bool detectNewAct4(Point p, int d1, int d2, int* nd1, int* nd2);
  static int detectNewAct6(float x, int d1);
  void stopMoveAction();
  void absorbAction();
  void absorbAction1();
  void finishLevel();
  void squash(float delay = 0);

  MilkTeaPopup* popup() const;
  Handle<MilkTeaPopup> _popup;
  int _tag = 1;
  bool _hasAbsorb = true;
  bool _bigTag = false;
  int _moveAct = 0;
  int _scaleAct = 0;
  int _pulseAct = 0;

 private:
  void runMove(ActionPtr a);
};

// The straw the child drags; its tip marker is the point that sucks.
class Straw : public Sprite {
 public:
  static std::shared_ptr<Straw> make(MilkTeaPopup* popup);
  std::string className() const override { return "Straw"; }
  void build();
  void comeInAction();
  // Catches the first suckable pearl within 30 of the world point; at most one per call.
  bool detectAbsorbPearl(Point p);
  void starwAction();
  int onTouchBegan(float x, float y, const Touches& t);
  int onTouchMoved(float x, float y, const Touches& t);
  void onTouchEnded(float x, float y, const Touches& t) { (void)x, (void)y, (void)t; }
  // The straw's position for a finger at a screen point, clamped to its range.
  Point positionForTouch(Point screen) const;
  Point tipWorld() const;

  Handle<MilkTeaPopup> _popup;
  bool _touchTag = true;
  bool _absorbTag = true;
  Handle<Sprite> _helpNode;
};

// The bar along the bottom: fills pearl by pearl and lights one icon per finished level.
class ProgressBar : public Sprite {
 public:
  static std::shared_ptr<ProgressBar> make(MilkTeaPopup* popup);
  std::string className() const override { return "ProgressBar"; }
  void build();
  void riseUpAction();
  void finishLevel();
  // The bar's percentage after pearl `absorbed` of `level` (0 before the first).
  static float percentFor(int level, int absorbed);

  Handle<MilkTeaPopup> _popup;
  Handle<FillBar> _progress;
  std::vector<Handle<Sprite>> _brands;
  std::vector<Handle<Sprite>> _lights;
  int _celebrated = 0;  // icons raised so far
};

class MilkTeaPopup : public BasePopup {
 public:
  static constexpr const char* kDir = "luxurymall/1/static/popup/";
  static constexpr std::array<int, 6> kTargetNum{7, 6, 6, 5, 5, 6};

  MilkTeaPopup() { TAG = "MilkTeaPopup"; }
  void onRender() override;
  void startEnter() override;
  void gameStart();
  void createNewLevel();
  void confirmColorTab();
  int confirmColor() const;
  void loadPearlBone(int color, int index);
  void changeSoup();
  void shaderWave1(Sprite* soup);
  void createRandomBubble();
  void addBubble();
  void gameOver();
  void quit(bool noIcon = false) override;
  void afterQuit() override;

  int targetNum() const { return _level >= 1 && _level <= 6 ? kTargetNum[size_t(_level - 1)] : 0; }
  // The slice width of a level: (750 - 60) / pearls, rounded up.
  static int sliceWidth(int pearls);
  std::vector<PearlBone*> pearls() const;

  int _level = 1;
  int _absorbNum = 0;
  std::vector<int> _hasColor;
  std::vector<int> _colorTab;
  std::vector<Handle<PearlBone>> _pearls;
  Handle<Sprite> _soup;
  Handle<ClipNode> _clip;
  Handle<Straw> _straw;
  Handle<ProgressBar> _progressBar;
};

}  // namespace town::luxurymall
