/*
 * Switches a small screen on and off and, while it is on, redraws the front door's outside view
 * into a canvas about 30 times a second. _isOpen decides everything: initData applies it at once,
 * and a press flips it and applies it with a fade. changeBell sets mask and button to match and
 * starts or stops the drawing loop. The view is found by the name that S_door_out publishes, so
 * without it nothing is drawn.
 */
#include "app/zvhome/node/S_doorbell.h"

#include "app/zvhome/node/DropPoint.h"
#include "app/zvhome/node/S_door_out.h"
#include "engine/action.h"
#include "engine/director.h"
#include "host/package.h"
#include "host/services/sound.h"

namespace town::zvhome {

void S_doorbell::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_doorbell";
  if (_imgName.empty()) _imgName = "zvhome/1/static/doorbell/1.png";
  _ignoreDetect = true;
  _isOpen = params.get("isOpen").isNil() ? true : params.get("isOpen").truthy();
}

void S_doorbell::loadOther() {
  _btn = Handle<Sprite>(addPicture(this, _isOpen ? kOnButton : kOffButton, Point(32, 11.1f), 9));
  auto mask = addPicture(this, "zvhome/1/static/doorbell/mask.png", Point(31.4f, 43.9f), -1);
  mask->setScale(1.1f);
  _mask = Handle<Sprite>(mask);
  // 205 x 185 at 1.3 times the resolution, shown at 0.2.
  if (auto canvas = RenderCanvas::create(205 * 1.3f, 185 * 1.3f)) {
    canvas->setPosition(31.3f, 45);
    canvas->setScale(0.2f);
    // At z -2 the canvas lies behind the mask at -1, so an opaque mask blanks the picture.
    addChild(canvas, -2);
    _renderTexture = Handle<RenderCanvas>(canvas);
  }
}

void S_doorbell::initData() { changeBell(true); }

void S_doorbell::onTouchBegan2(float, float, const Touches&) {
  if (!_canTouch) return;
  _canTouch = false;
  touchEvent();
  Handle<S_doorbell> self = snode::handleOf(this);
  auto ready = act::fn([self] {
    if (auto* bell = self.get()) bell->_canTouch = true;
  });
  // The press lock lasts 0.3 s either way. The release runs on the button because closeScreen
  // stops all of this node's own actions.
  if (Sprite* btn = _btn.get()) {
    btn->stopAllActions();
    btn->runAction(act::sequence({act::scaleTo(0.1, 1.05f, 0.95f), act::scaleTo(0.1, 0.95f, 1.05f),
                                  act::scaleTo(0.1, 1, 1), ready}));
  } else {
    plan(
        [self] {
          if (auto* bell = self.get()) bell->_canTouch = true;
        },
        0.3f);
  }
}

void S_doorbell::touchEvent() {
  _isOpen = !_isOpen;
  soundEffect.playEffect(_isOpen ? "sfx26101032" : "sfx26101033");
  changeBell();
}

void S_doorbell::changeBell(bool isInit) {
  Sprite* mask = _mask.get();
  // Ends a fade still under way; its closing hide would otherwise take away a mask that has just
  // been shown again.
  if (mask) mask->stopAllActions();
  if (_isOpen) {
    if (mask) {
      if (isInit) {
        mask->setOpacity(0);
        mask->hide();
      } else {
        mask->runAction(act::sequence({act::fadeTo(0.2, 0), act::hide()}));
      }
    }
    if (Sprite* btn = _btn.get()) btn->display(kOnButton);
    openScreen();
  } else {
    if (mask) {
      mask->show();
      if (isInit)
        mask->setOpacity(255);
      else
        mask->runAction(act::fadeTo(0.2, 255));
    }
    if (Sprite* btn = _btn.get()) btn->display(kOffButton);
    closeScreen();
  }
}

void S_doorbell::openScreen() {
  // Removing the tagged loop first keeps a second call from starting two.
  stopActionByTag(kScreenActionTag);
  Handle<S_doorbell> self = snode::handleOf(this);
  runAction(act::repeatForever(act::sequence({act::fn([self] {
                                                if (auto* bell = self.get()) bell->drawScreen();
                                              }),
                                              act::delay(1.0 / 30)})),
            kScreenActionTag);
}

void S_doorbell::closeScreen() { stopAllActions(); }

void S_doorbell::drawScreen() {
  RenderCanvas* canvas = _renderTexture.get();
  if (!canvas) return;
  // No drawing is done while the bell's world x is off the screen.
  float x = worldpoint().x;
  if (x < 0 || x > V.w) return;
  auto* view = publishedOnLayer<S_door_out>("_doorOut");
  if (!view || isNodeGone(view)) return;
  // The view is moved, drawn and put back within this one step: it never shows out of place.
  Point home = view->getPosition();
  // The view is really moved in the scene, so no return may come between this line and the one
  // that puts it back.
  view->setPosition(kDrawPosition);
  canvas->begin();
  canvas->drawNode(*view);
  canvas->end();
  view->setPosition(home);
  ++_screenFrames;
}

void S_doorbell::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = Value(_isOpen);
}

TOWN_PACKAGE_CLASS("zvhome", S_doorbell::kModule, S_doorbell);

}  // namespace town::zvhome
