/*
 * Throws the dice from a hand to the middle of the screen, draws the number and then sets the
 * mover going. One action sequence drives the throw, while a timer started inside it picks the
 * number, which must reach the pop-up before the sequence ends with the move. The dice accepts one
 * throw and removes itself afterwards.
 */
#include "app/zvhome/node/popup/MonopolyPieces.h"
#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

std::shared_ptr<MonopolyDice> MonopolyDice::create(MonopolyPopup* popup, MonopolyHand* hand) {
  auto d = std::make_shared<MonopolyDice>();
  // The skeleton ships with the home; found through the search paths or the home's own folder.
  std::string file = homeResource(std::string(kFile) + ".json");
  d->init(file.empty() ? std::string(kFile) : file, kArmature);
  if (popup) d->_popup = Handle<MonopolyPopup>(popup->selfAs<MonopolyPopup>());
  if (hand) d->_hand = Handle<MonopolyHand>(hand->selfAs<MonopolyHand>());
  return d;
}

void MonopolyDice::calcuNewNum() {
  if (_isThrown) return;
  MonopolyPopup* p = _popup.get();
  if (!p) return;
  _isThrown = true;
  MonopolyHand* hand = _hand.get();
  int side = hand ? hand->_tag : 1;
  // The dice starts as the hand's child; moved to the layer, it no longer follows the hand and can
  // fly to screen coordinates.
  if (BaseMainLayer* layer = p->layer()) Tool.resetParent(this, layer, 999);
  _diceSound = soundEffect.playEffect("sfx26116072");
  Handle<MonopolyDice> self(selfAs<MonopolyDice>());
  runAction(act::sequence(
      {act::spawn({act::scaleTo(0.2, 0.8f, 0.8f),
                   act::ease(act::moveBy(0.2, Point(40.0f * float(side), 40)), "sineinout")}),
       act::scaleTo(0.1, 1, 1), act::fn([self] {
         // This runs 0.3 s into the throw, so the number falls at about 1.66 s, well before
         // chessMove reads it at 3.5 s.
         if (MonopolyDice* d = self.get()) d->runPlay();
       }),
       act::spawn({act::ease(act::jumpTo(0.4, Point(V.w_2, V.h_2), 50, 1), "sineinout"),
                   act::sequence({act::scaleTo(0.2, 1.6f, 1.6f), act::scaleTo(0.2, 1.3f, 1.3f)})}),
       act::delay(2.5), act::scaleTo(0.1, 1.6f, 1.6f), act::scaleTo(0.2, 0, 0), act::fn([self] {
         MonopolyDice* d = self.get();
         MonopolyPopup* pp = d ? d->_popup.get() : nullptr;
         if (!pp) return;
         // The pop-up's handle is cleared before the move, and just when it still names this dice,
         // so a later dice is not dropped.
         if (pp->_dice.get() == d) pp->_dice.reset();
         pp->chessMove();
       }),
       act::remove()}));
  if (hand && !isNodeGone(hand)) hand->throwOut();
}

void MonopolyDice::runPlay() {
  play("shaizi_paodong");
  Handle<MonopolyDice> self(selfAs<MonopolyDice>());
  plan(
      [self] {
        if (MonopolyDice* d = self.get()) d->changeDiceNum();
      },
      kNumberDelay);
}

void MonopolyDice::stopPlay() { play("shaizi_ting"); }

void MonopolyDice::startPlay() { play("shaizi_kaishi"); }

void MonopolyDice::changeDiceNum() {
  int n = N.random(1, 6);
  _number = n;
  change("dianshu_1", "dianshu_" + std::to_string(n));
  stopPlay();
  // chessMove passes this stored number to the mover, so the face and the steps agree.
  if (MonopolyPopup* p = _popup.get()) p->_nowDiceNum = n;
}

void MonopolyDice::movementHandler(int evtType, const std::string& moveId) {
  if (evtType == MOVEMENT_LOOP_COMPLETE && moveId == "shaizi_kaishi") runPlay();
}

void MonopolyDice::movementEvent(int kind, const std::string& movement) {
  Armature::movementEvent(kind, movement);
  movementHandler(kind, movement);
}

TOWN_PACKAGE_CLASS("zvhome", MonopolyDice::kModule, MonopolyDice);

}  // namespace town::zvhome
