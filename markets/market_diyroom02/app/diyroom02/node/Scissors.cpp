/*
 * Moves a pair of scissors to its working point, lets the child drag it, and passes each drag step
 * to the pop-up's craft until `quit()` sends it away.
 */
#include "app/diyroom02/node/Scissors.h"

#include "engine/action.h"
#include "app/diyroom02/node/popup/DiyPopup.h"
#include "host/services/sound.h"

namespace town::diyroom02 {

std::shared_ptr<Scissors> Scissors::create(const ScissorsParams& params) {
  auto s = std::make_shared<Scissors>();
  s->display(params.imgName);
  if (params.popup) s->_popup = Handle<DiyPopup>(params.popup->selfAs<DiyPopup>());
  s->_pos = params.pos;
  std::weak_ptr<Scissors> ws = s;
  s->bindTouch({[ws](float x, float y, const Touches&) {
                  auto s = ws.lock();
                  // Touches are refused until the entrance move has ended, as that action would
                  // pull against the drag.
                  if (!s || s->_isQuit || !s->_isReady) return int(SIGN_TOUCH_NONE);
                  s->_last = Point(x, y);
                  soundEffect.playEffect("sfx24601001");
                  return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                },
                [ws](float x, float y, const Touches&) {
                  auto s = ws.lock();
                  if (!s || s->_isQuit) return int(SIGN_TOUCH_NONE);
                  Point p(x, y);
                  // Adds the finger's step instead of jumping to the finger, so the scissors keep
                  // their offset from the grab point.
                  s->setPosition(s->getPosition() + (p - s->_last));
                  s->_last = p;
                  if (DiyPopup* pop = s->_popup.get(); pop && pop->craft())
                    pop->craft()->toolMoved(s.get(), s->convertToWorldSpace(Point(0, s->getContentSize().height)));
                  return int(SIGN_TOUCH_NONE);
                },
                nullptr, nullptr});
  return s;
}

void Scissors::onEnter() {
  Sprite::onEnter();
  // Entering again must not start a second entrance, nor one on top of an action that is already
  // running.
  if (_isQuit || _isReady || getNumberOfRunningActions() > 0) return;
  Handle<Scissors> h(selfAs<Scissors>());
  runAction(act::sequence({act::ease(act::moveTo(0.4, _pos), "sineout"), act::fn([h] {
                             if (auto* s = h.get()) s->_isReady = true;
                           })}));
}

void Scissors::quit() {
  if (_isQuit) return;
  _isQuit = true;
  // Cancels an unfinished entrance, which would otherwise compete with the downward exit.
  stopAllActions();
  unbindTouch();
  runAction(act::sequence({act::moveBy(0.3, Point(0, -400)), act::remove()}));
}

}  // namespace town::diyroom02
