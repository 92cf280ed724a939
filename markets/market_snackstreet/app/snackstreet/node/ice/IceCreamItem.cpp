/*
 * Handles the touches of one choice button. The press gives sound and bounce at once, while the
 * choice itself waits for the release and is dropped if the finger has strayed. An accepted
 * release moves the selection within the bar, then passes bar id and tag to the pop-up, which
 * plays the change.
 */
#include "app/snackstreet/node/ice/IceCreamItem.h"

#include "app/snackstreet/node/ice/IceCreamPopup.h"
#include "app/snackstreet/node/ice/IceCreamScrollview.h"
#include "engine/action.h"
#include "host/services/sound.h"

namespace town::snackstreet {

void IceCreamItem::ctor(IceCreamPopup* main, int barId, int tag, const std::string& imgName) {
  _main = main;
  _barId = barId;
  _tag = tag;
  _imgName = imgName;
  // Cone 1 is on show when the pop-up opens.
  display(barId == 1 && tag == 1 ? kSelected : kPlain);
  // Bar 2, tag 3 becomes 23; with tags 1 to 6 no two buttons of the three bars share a number.
  setTag(barId * 10 + tag);
  auto pic = Sprite::create(imgName);
  pic->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  pic->to(this, 1);
  // The callbacks are stored on the button itself, so a shared pointer in them would keep it alive
  // for good.
  std::weak_ptr<IceCreamItem> w = selfAs<IceCreamItem>();
  bindTouch({[w](float x, float y, const Touches& t) {
               auto s = w.lock();
               return s ? s->onTouchBegan(x, y, t) : int(SIGN_TOUCH_NONE);
             },
             [w](float x, float y, const Touches& t) {
               auto s = w.lock();
               return s ? s->onTouchMoved(x, y, t) : int(SIGN_TOUCH_NONE);
             },
             [w](float x, float y, const Touches& t) {
               if (auto s = w.lock()) s->onTouchEnded(x, y, t);
             },
             nullptr});
}

int IceCreamItem::onTouchBegan(float x, float y, const Touches&) {
  if (!_main || !_main->_canTouch || !_scrollView || !_scrollView->isVisible()) return SIGN_TOUCH_NONE;
  _bTouch = Point(x, y);
  _moved = false;
  clickEvent();
  return SIGN_TOUCH_BEGAN_NO_SWALLOWS;
}

int IceCreamItem::onTouchMoved(float x, float y, const Touches&) {
  if (Point(x, y).distance(_bTouch) > 30) {
    _moved = true;
    return SIGN_TOUCH_MOVED_STOP;
  }
  return SIGN_TOUCH_NONE;
}

void IceCreamItem::onTouchEnded(float, float, const Touches&) {
  if (_moved || !_main || !_scrollView) return;
  if (_main->_isDetermine) return;
  // A selected cone or flavour is not played again, but bar 3 lets the same topping be added
  // repeatedly.
  if (_isPitchOn && _scrollView->_id != 3) return;
  for (auto& item : _scrollView->items()) item->_isPitchOn = false;
  _isPitchOn = true;
  changePitchOn(_scrollView);
  // Cones need no nozzle; the other two bars bring it into view first.
  if (_scrollView->_id != 1) _main->outPutIn();
  _main->determineEvent(_scrollView->_id, _tag);
}

void IceCreamItem::clickEvent() {
  soundEffect.playEffect("sfx26107020");
  constexpr int kBounce = 7301;
  // Stopping the old bounce and resetting the scale keeps rapid taps from starting at a
  // half-shrunk size.
  stopActionByTag(kBounce);
  setScale(kScale);
  runAction(act::sequence({act::scaleTo(0.05, kScale * 0.9f, kScale * 0.9f), act::scaleTo(0.05, kScale, kScale)}),
            kBounce);
}

void IceCreamItem::changePitchOn(IceCreamScrollview* bar) {
  if (!bar) return;
  for (auto& item : bar->items()) item->display(item->_isPitchOn ? kSelected : kPlain);
}

}  // namespace town::snackstreet
