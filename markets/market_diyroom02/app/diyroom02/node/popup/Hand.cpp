/*
 * Animates the pointing hand: create stores the target, onEnter glides the hand there while fading
 * it in, and quit sends it off and removes it.
 */
#include "app/diyroom02/node/popup/Hand.h"

#include "engine/action.h"
#include "app/diyroom02/node/popup/DiyPopup.h"

namespace town::diyroom02 {

std::shared_ptr<Hand> Hand::create(const HandParams& params) {
  auto h = std::make_shared<Hand>();
  h->display(params.imgName);
  if (params.popup) h->_popup = Handle<DiyPopup>(params.popup->selfAs<DiyPopup>());
  h->_pos = params.pos;
  return h;
}

void Hand::onEnter() {
  Sprite::onEnter();
  // Entering the scene again must not start a second glide on a hand that is already moving or
  // leaving.
  if (_isQuit || getNumberOfRunningActions() > 0) return;
  runAction(act::sequence({act::spawn({act::ease(act::moveTo(0.4, _pos), "sineout"), act::fadeIn(0.3)}),
                           act::repeatForever(act::sequence({act::moveBy(0.25, Point(0, -20)),
                                                             act::moveBy(0.25, Point(0, 20)), act::delay(0.6)}))}));
}

void Hand::quit() {
  if (_isQuit) return;
  _isQuit = true;
  stopAllActions();
  unbindTouch();
  runAction(act::sequence({act::spawn({act::moveBy(0.3, Point(0, -300)), act::fadeOut(0.3)}), act::remove()}));
}

}  // namespace town::diyroom02
