// The capsule-toy pop-up of the hub: a glass drum of eight eggs tumbling under gravity, a
// ticket counter and a switch. A tap on the switch spends a ticket; the picks stir the eggs, a
// prize egg rolls out and bursts, and the prize of the fixed cycle shows: a gift (handed to the
// hub when the pop-up closes) or gold beads. Without tickets the machine refuses and closes.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/sprite.h"
#include "host/popup/base_popup.h"
#include "host/services/sound.h"
#include "host/value.h"

namespace town::capsule {

// The prize cycle: 141 kinds, position 1 first (1 a gift, 2..6 beads of kBeads[kind - 2]).
inline constexpr int kCycleLength = 141;
extern const int luckyconfig[kCycleLength];
inline constexpr int kBeads[5] = {1, 2, 3, 5, 10};
// The position after `position` (0 before the first draw; 141 wraps to 1).
int nextLuckyPosition(int position);
// The kind at a position 1..141.
int luckyKind(int position);

class PopupEgg : public BasePopup {
 public:
  PopupEgg();
  ~PopupEgg() override;
  std::string className() const override { return "PopupEgg"; }

  // ---- Base steps ----
  void ctor(const PopupParams& params) override;
  void loadDisplay() override;
  void onRender() override;
  void afterEnter() override;
  void onCloseButton() override;
  void startQuit() override;
  void afterQuit() override;

  // ---- Physics ----
  void loadWorld();
  void openTick();
  void tick();
  void removeWorld();

  // ---- Building ----
  void loadOther();
  void loadEgg();
  void loadPick();
  void loadLuckyDraws();
  void updateNum(int count);

  // ---- The draw ----
  void clickSwitch();
  void noLuckyEvent();
  void openMachine();
  void closeMachine();
  void loadPickBody();
  void removePickBody();
  void loadGiftEgg();
  void giftBoxFlyOutprop(Sprite* egg, Sprite* egg1);
  void loadGiftLight(Node* node, float size);
  void removeGiftLight(Node* node);
  void listenQuit();
  void closeListenQuit();
  // Whether the steps of a running draw go on: not once closing has begun.
  bool drawGoesOn() const { return !_isQuit && !closing_; }

  // ---- Prizes ----
  int jugedLuckyResult();
  void loadLuckyGift(Node* holder);
  void loadGift(Node* holder);
  void loadRedemptionBeads(Node* holder, int k);
  void loadGiftNode();
  // The queue gifts go to: the hub machine's list, else this pop-up's own.
  Value& giftQueue();

  // ---- Fields ----
  std::vector<Handle<Node>> _helpNode;  // pick pivots
  std::vector<Handle<Sprite>> _pick;
  std::vector<Handle<Node>> _tips;      // tip markers of the picks
  std::vector<Handle<Sprite>> _eggs;
  Handle<Sprite> _otherFrame, _switch, _lotteryticket;
  Handle<Sprite> _icon, _ticket, _multiple, _unit, _ten;
  Handle<Node> _empty;  // prize holder
  bool _switchOpen = false;  // the switch's `_isOpen`: a draw runs
  bool _isFirst = false;     // the per-frame step is registered
  bool _listen = false;      // an automatic close is pending
  SoundHandle _sound;
  Value _gift = Value::table();  // gifts queued without a hub machine
  int lastPrize = 0;   // kind of the last prize decided (0 none)
  int lastGift = 0;    // gift number of the last gift
  int draws = 0;       // draws accepted by this pop-up

  // The world and its bodies, with the picture each one moves or follows.
  struct BodyLink {
    PhysicsBody body;
    Handle<Node> node;
    bool pick = false;
  };
  std::unique_ptr<PhysicsWorld> _world;
  PhysicsBody _edge;
  std::vector<BodyLink> bodies;
  const std::vector<BodyLink>& bodyLinks() const { return bodies; }

 private:
  void startDraw();
  void stopDraw();
  void addEggBody(Sprite* egg);
  void prizeShade(Node* holder);
  Node* popupSpace() { return this; }
  bool decided_ = false;  // the running draw has decided its prize
  bool closing_ = false;
};

}  // namespace town::capsule
