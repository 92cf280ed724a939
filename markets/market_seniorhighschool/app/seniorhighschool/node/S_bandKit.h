// The band corner's drum kit (holder 66: one character, three drums and a cymbal on its
// stand, a strike making the placed character play along) and keyboard (holder 76: switched
// on and off by a tap, saved as `isTurnOn`; while on it breathes and sends notes).
#pragma once

#include <optional>

#include "app/seniorhighschool/node/S_band.h"
#include "host/props/generic_role.h"

namespace town::seniorhighschool {

// A struck piece: its sound, a burst at its point, a squash with its own step list.
class S_bandPiece : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void playWorkAct();
  // Whether a tap at this point (the piece's space) strikes it.
  virtual bool strikesAt(Point local) const { (void)local; return true; }
  virtual const char* field() const = 0;
  virtual const char* picture() const = 0;
  virtual const char* effect() const = 0;
  virtual Point burstPoint() const = 0;
  virtual float speed() const = 0;
  virtual ActionPtr steps() const = 0;

  bool _playWorkAct = false;
};

class S_band_drumFront : public S_bandPiece {
 public:
  const char* field() const override { return "_drumFront"; }
  const char* picture() const override { return "club/static/band/drum/front.png"; }
  const char* effect() const override { return "sfx26139002"; }
  Point burstPoint() const override { return Point(360, 260); }
  float speed() const override { return 0.5f; }
  ActionPtr steps() const override;
};

class S_band_drumLeft : public S_bandPiece {
 public:
  const char* field() const override { return "_drumLeft"; }
  const char* picture() const override { return "club/static/band/drum/left.png"; }
  const char* effect() const override { return "sfx26139001"; }
  Point burstPoint() const override { return Point(257, 340); }
  float speed() const override { return 0.3f; }
  bool strikesAt(Point local) const override { return local.y > 50; }
  ActionPtr steps() const override;
};

class S_band_drumRight : public S_band_drumLeft {
 public:
  const char* field() const override { return "_drumRight"; }
  const char* picture() const override { return "club/static/band/drum/right.png"; }
  Point burstPoint() const override { return Point(485, 340); }
};

class S_band_tray : public S_bandPiece {
 public:
  const char* field() const override { return "_tray"; }
  const char* picture() const override { return "club/static/band/drum/tray/1.png"; }
  const char* effect() const override { return "sfx26139003"; }
  Point burstPoint() const override { return Point(423, 395); }
  float speed() const override { return 0.5f; }
  ActionPtr steps() const override;
};

class S_band_trayBrace : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
  void knockFeedback();
  bool _beatDrumAct = false;
};

// What the kit and the keyboard share: one character and its alternating pose.
struct BandSeat {
  Handle<GenericRole> role;
  std::optional<int> lastPose;
  GenericRole* get() const {
    GenericRole* r = role.get();
    return r && !isNodeGone(r) ? r : nullptr;
  }
  // The next pose number: random the first time, then the other one.
  int nextPose();
  void startPose(int pose);
  void stopPose(bool standby);
};

class S_band_drum : public StaticNode {
 public:
  static constexpr int kHolderId = 66;
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void playRoleAct();
  void stopRoleAct();
  // Where a character's bottom goes in the kit (y): 65, or higher for one the front would hide.
  float seatHeight(LifeNode* role) const;

  BandSeat _seat;
  bool _isPlayRoleAct = false;
  Handle<Sprite> _shadow;
};

class S_band_piano : public StaticNode {
 public:
  static constexpr int kHolderId = 76;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;
  void checkIsPlayMusic();
  void playMusic(bool isInitData = false);
  void stopMusic();
  void playRoleAct();
  void stopRoleAct();

  bool _isTurnOn = false;
  bool _breathing = false;
  BandSeat _seat;
  NoteEmitters _particles;
  Handle<Sprite> _picture;
};

}  // namespace town::seniorhighschool
