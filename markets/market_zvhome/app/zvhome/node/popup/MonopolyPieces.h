// The board game's pieces, the players' hands and the skeletal dice.
#pragma once

#include <memory>
#include <string>

#include "app/zvhome/node/popup/MonopolyPopup.h"
#include "engine/armature.h"
#include "host/services/sound.h"

namespace town::zvhome {

// A piece: walks the track a cell per hop, climbs ladders, falls through traps, makes room on
// a shared cell and celebrates at the finish.
class MonopolyRole : public Sprite {
 public:
  static constexpr const char* kModule = "app.zvhome.node.popup.MonopolyRole";
  static constexpr int kAdjustTag = 0x5a01;
  std::string className() const override { return "MonopolyRole"; }
  static std::shared_ptr<MonopolyRole> create(const std::string& imgName, MonopolyPopup* popup,
                                              int index);

  void roleMove(int num);
  void moveToNextGrid(int num);
  void roundEnd();
  void getFinish();
  void getLadder();
  void getTrap();
  void openNewRound();
  void adjustPosBefore();
  void adjustPosAfter();
  void gameOverJump();

  // The other piece (the one waiting while this one moves).
  MonopolyRole* other() const;

  Handle<MonopolyPopup> _popup;
  int _index = 1;
  Cell _nowLoc;

 private:
  // The stand point of `cell`, with this piece's shared-cell offset when the other piece is on
  // that cell.
  Point targetOn(const Cell& cell, bool* shared) const;
};

// A player's hand: rises from the bottom edge holding the dice and throws it.
class MonopolyHand : public Sprite {
 public:
  static constexpr const char* kModule = "app.zvhome.node.popup.MonopolyHand";
  std::string className() const override { return "MonopolyHand"; }
  static std::shared_ptr<MonopolyHand> create(const std::string& imgName, MonopolyPopup* popup,
                                              int index, int tag);

  void putOutHand();
  void throwOut();
  void playOutSound();
  void headUiJumpOut();
  void headUiJumpBack();
  // Touches pass to the board frame's handlers, so a tap on a hand counts as one on the board.
  int onTouchBegan(float x, float y, const Touches& t);
  void onTouchEnded(float x, float y, const Touches& t);
  void onEnter() override;

  // Positions in the pop-up's (the screen's) space.
  Point createdPos() const;
  Point outPos() const;
  Point gonePos() const;

  Handle<MonopolyPopup> _popup;
  int _index = 1;
  int _tag = 1;
  Handle<Sprite> _ui;
  Point _uiInitPos;
};

// The dice: rolls, shows a number from 1 to 6 and hands it to the game.
class MonopolyDice : public Armature {
 public:
  static constexpr const char* kModule = "app.zvhome.node.popup.MonopolyDice";
  static constexpr const char* kFile = "bone/shaizi";
  static constexpr const char* kArmature = "shaizi";
  static constexpr float kNumberDelay = 1.357f;
  std::string className() const override { return "MonopolyDice"; }
  static std::shared_ptr<MonopolyDice> create(MonopolyPopup* popup, MonopolyHand* hand);

  void calcuNewNum();
  void runPlay();
  void stopPlay();
  void startPlay();
  void changeDiceNum();
  void movementHandler(int evtType, const std::string& moveId);
  void movementEvent(int kind, const std::string& movement) override;

  Handle<MonopolyPopup> _popup;
  Handle<MonopolyHand> _hand;
  SoundHandle _diceSound;
  bool _isThrown = false;
  int _number = 0;  // the face shown (0 before the roll)
};

}  // namespace town::zvhome
