// The washing machine and the tumble dryer share one build: a machine with a knob and a hinged
// door, up to seven clothes inside, a 20-second run with spinning drum overlays, a digit
// countdown, a looping area sound and a wobble the two machines share.
#pragma once

#include <array>
#include <string>

#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::zvhome {

class LaundryKnob;
class LaundryDoor;

// What differs between the two machines.
struct LaundrySpec {
  std::string category;
  std::string runKey;  // params key of the run state
  std::string picture;
  std::string shadow;
  Point shadowPos;
  Point drumBack;
  Point drumCentre;
  float displayX[5];
  float displayY;
  float dotY;
  Point firstSlot;
  float slotStep;
  std::string doorEffect;
  float doorEffectY;
  std::string doorSound;
  std::string loopSound;
  double loopEnd;
  double loopStart;
  std::string layerField;    // where the machine publishes itself
  std::string partnerField;  // the machine it wobbles with
  std::string knobCategory;
  bool givesLooks;    // wet and creased looks on the clothes put in
  float refusedDrop;  // floor offset of a refused node
  bool scaledDrop;    // the offset is in strip units (times MARKET_BG_SCALE2)
};

class LaundryMachine : public StaticNode {
 public:
  static constexpr int kSlots = 7;
  static constexpr float kRunSeconds = 20;
  static constexpr const char* kClickSound = "sfx26116096";
  static constexpr const char* kCloseSound = "sfx26116083";
  static constexpr const char* kOpenSound2 = "sfx26116082";

  virtual const LaundrySpec& spec() const = 0;
  // 1 running, 2 stopped (`_washStatus` of the washer, `_dryStatus` of the dryer).
  virtual int& runState() = 0;
  int runStatus() { return runState(); }

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The loop sound ends with the place.
  void onExitTransitionStart() override;
  void onDestructor() override;

  // ---- Machine side of the door ----
  void openDoor();
  void closeDoor(bool silent = false);

  // ---- Runs ----
  void runStart();
  void runStop();
  // Starts or stops a run from a tap (machine body or knob).
  void toggleRun();

  // ---- Wobble shared with the partner machine ----
  void shakeMachine();
  void stopShakeMachine();
  bool isShaking() const { return _shakeAct != 0; }
  LaundryMachine* partner() const;

  // ---- Pieces ----
  // The clothes count: each clothes child counts 1 plus the clothes stacked on it.
  int countClothes() const;
  // The slot a new item goes to (1 to 7).
  int chooseSlot() const;
  Point slotPoint(int slot) const;
  // The wet and creased looks (washer) or only the no-drop flag (dryer), recursively.
  void applyLooks(LifeNode* item, bool stackOff);
  // Shows the remaining seconds on the digits.
  void showTime(int t);
  void blinkDisplay(bool in);
  LaundryKnob* knob() const;

  // ---- State ----
  int _doorStatus = 1;  // 1 closed, 2 open
  int _clothNum = 2;
  std::array<bool, kSlots> _clothLoc{};
  bool _touchTag = false;
  Handle<Sprite> _cloth, _water, _bubble;
  std::array<Handle<Sprite>, 5> _digits;
  int _countdown = 0;     // seconds left on the display
  int _countdownAct = 0;  // schedule of the countdown
  int _shakeAct = 0;      // wobble action
  SoundHandle _loopSound;
  SoundHandle _clickSound;

 protected:
  static constexpr int kSpinUpTag = 0x7a01;
  static constexpr int kSpinTag = 0x7a02;
  static constexpr int kSpinDownTag = 0x7a03;
  static constexpr int kBlinkTag = 0x7a04;
  void stopCountdown();
  void spin(bool on);
};

// The knob: 0 degrees while the machine runs, -90 while it stands.
class LaundryKnob : public StaticNode {
 public:
  virtual const char* picture() const = 0;
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void pushDownButton();
  void pushUpButton();
  LaundryMachine* machine() const;
  bool _touchTag = false;

 protected:
  void turnTo(float deg);
};

// The hinged door: closed picture from its left edge, open picture from its right edge.
class LaundryDoor : public StaticNode {
 public:
  static constexpr const char* kClosed = "zvhome/2/static/machine/close.png";
  static constexpr const char* kOpen = "zvhome/2/static/machine/open.png";

  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void changeDoorStatus(bool isOpen);
  void openDoor();
  void closeDoor();
  LaundryMachine* machine() const;

  bool _touchTag = false;
  bool _isDoorMove = false;
  Point _openOffsetP{10, 0};

 protected:
  void finishMotion();
};

}  // namespace town::zvhome
