/*
 * Raises a player's hand with a fresh dice, opens the board for a tap, and carries the hand off
 * again once the dice is thrown. Taps on the hand run the board frame's own handlers, so both
 * share one lock and one throw. The lock opens when the hand has arrived, and a badge on the hand
 * pops up and shrinks in step with it.
 */
#include "app/zvhome/node/popup/MonopolyPieces.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/globals.h"
#include "host/services/sound.h"

namespace town::zvhome {

namespace {
float xOffset() { return float(globals.X_OFFSET()); }
}  // namespace

std::shared_ptr<MonopolyHand> MonopolyHand::create(const std::string& imgName, MonopolyPopup* popup,
                                                   int index, int tag) {
  auto h = std::make_shared<MonopolyHand>();
  h->display(imgName);
  if (popup) h->_popup = Handle<MonopolyPopup>(popup->selfAs<MonopolyPopup>());
  h->_index = index;
  h->_tag = tag;
  // The head badge of the hand's player, hidden (scale 0) while the hand is away.
  auto ui = Sprite::create(std::string(MonopolyPopup::kFolder) + "ui.png");
  ui->setAnchorPoint({0.5f, 0});
  h->_uiInitPos = index == 1 ? Point(125, 230) : Point(70, 230);
  ui->p(h->_uiInitPos)->to(h.get(), 2);
  ui->setScale(0);
  ui->hide();  // hidden as well while away: a picture at scale 0 is never drawn
  auto head = Sprite::create(std::string(MonopolyPopup::kFolder) +
                             (index == 1 ? "nolana" : "tavi") + ".png");
  head->p(ui->getContentSize().width / 2, 65)->to(ui.get(), 1);
  h->_ui = ui;
  // The hand stores these handlers itself, so a strong pointer in them would keep it alive for
  // ever.
  std::weak_ptr<MonopolyHand> wh = h;
  h->bindTouch({[wh](float x, float y, const Touches& t) {
                  auto s = wh.lock();
                  return s ? s->onTouchBegan(x, y, t) : int(SIGN_TOUCH_NONE);
                },
                nullptr,
                [wh](float x, float y, const Touches& t) {
                  if (auto s = wh.lock()) s->onTouchEnded(x, y, t);
                },
                nullptr});
  return h;
}

void MonopolyHand::onEnter() {
  Sprite::onEnter();
  // Taps on the badge and the dice count as taps on the hand.
  setTouchCascadeDetected(true);
}

Point MonopolyHand::createdPos() const {
  return _index == 1 ? Point(-47.4f + xOffset(), -231.5f) : Point(1006.3f, -231.5f);
}

Point MonopolyHand::outPos() const {
  return _index == 1 ? Point(69.1f + xOffset(), -78.9f) : Point(889.8f + xOffset(), -78.9f);
}

// Leaving goes farther out than the start: with an offset of 40, the first hand is created at x
// -7.4, stands at 109.1 and leaves to -87.4.
Point MonopolyHand::gonePos() const {
  return _index == 1 ? Point(-47.4f - xOffset(), -231.5f) : Point(1006.3f + 2 * xOffset(), -231.5f);
}

int MonopolyHand::onTouchBegan(float x, float y, const Touches& t) {
  MonopolyPopup* p = _popup.get();
  Sprite* frame = p ? p->_frame.get() : nullptr;
  if (!frame || !frame->touchHandlers() || !frame->touchHandlers()->began) return SIGN_TOUCH_NONE;
  auto began = frame->touchHandlers()->began;
  // Whatever accepting code the frame gives, the hand swallows the touch, so one tap is not
  // handled again below it.
  return began(x, y, t) == SIGN_TOUCH_NONE ? int(SIGN_TOUCH_NONE) : int(SIGN_TOUCH_BEGAN_SWALLOWS);
}

void MonopolyHand::onTouchEnded(float x, float y, const Touches& t) {
  MonopolyPopup* p = _popup.get();
  Sprite* frame = p ? p->_frame.get() : nullptr;
  if (!frame || !frame->touchHandlers() || !frame->touchHandlers()->ended) return;
  auto ended = frame->touchHandlers()->ended;
  ended(x, y, t);
}

void MonopolyHand::playOutSound() {
  soundEffect.playEffect(_index == 1 ? "sfx26116071" : "sfx26116070");
}

void MonopolyHand::putOutHand() {
  MonopolyPopup* p = _popup.get();
  if (!p) return;
  // The dice is attached before the hand moves, so it rises with it.
  p->loadDice(this);
  playOutSound();
  Handle<MonopolyHand> self(selfAs<MonopolyHand>());
  stopAllActions();
  runAction(act::sequence({act::ease(act::moveTo(0.35, outPos()), "backout"), act::fn([self] {
                             MonopolyHand* h = self.get();
                             MonopolyPopup* pp = h ? h->_popup.get() : nullptr;
                             if (!pp) return;
                             h->headUiJumpOut();
                             // Until this point the frame refuses taps; a tap during the rise
                             // would throw the dice from a moving hand.
                             pp->_touchTag = false;
                             pp->_isTouch = false;
                           })}));
}

void MonopolyHand::headUiJumpOut() {
  Sprite* ui = _ui.get();
  if (!ui) return;
  ui->stopAllActions();
  // A jump cut short leaves the badge in mid-air, so it restarts from its stored place; the zero
  // offset of jumpBy then makes it land there again.
  ui->setPosition(_uiInitPos);
  ui->show();
  ui->runAction(act::spawn({act::scaleTo(0.3, 1, 1), act::jumpBy(0.3, Point(0, 0), 40, 1)}));
}

void MonopolyHand::headUiJumpBack() {
  Sprite* ui = _ui.get();
  if (!ui) return;
  ui->stopAllActions();
  ui->setPosition(_uiInitPos);
  ui->runAction(act::sequence(
      {act::spawn({act::scaleTo(0.3, 0, 0), act::jumpBy(0.3, Point(0, 0), 40, 1)}), act::hide()}));
}

// Three steps of 0.2 s take the hand away in 0.6 s, while its dice, already on the layer, rolls
// on. The sign in _tag sends the first hand right and the second left before they leave.
void MonopolyHand::throwOut() {
  headUiJumpBack();
  stopAllActions();
  runAction(act::sequence(
      {act::spawn({act::ease(act::moveBy(0.2, Point(40.0f * float(_tag), 40)), "sineinout"),
                   act::scaleTo(0.2, 1, 0.8f)}),
       act::scaleTo(0.2, 1, 1), act::ease(act::moveTo(0.2, gonePos()), "sineinout")}));
}

TOWN_PACKAGE_CLASS("zvhome", MonopolyHand::kModule, MonopolyHand);

}  // namespace town::zvhome
