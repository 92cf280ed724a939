/*
 * Plays the computer's tap bounce, its screen blink and its pulsing badge. A touch squashes the
 * node, opens the game pop-up part-way through the bounce and frees the tap lock at the end.
 * `_touchLock` covers the bounce and `_powerAniMove` the screen blink, and a tap is dropped while
 * either is set. Delayed callbacks carry a handle instead of `this` and test it before use,
 * because the node may be gone when they run.
 */
#include "app/luxurymall/node/ESportsComputer.h"

#include "app/luxurymall/node/sweet/PopupSweet.h"
#include "host/layers/base_main_layer.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/files.h"
#include "host/services/sound.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_computer2", S_computer2);

namespace {
const std::string kComputerDir = "luxurymall/3/static/computer/";
}

void S_computer2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_computer";
  _ignoreDetect = true;
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 2;
  if (_imgName.empty()) _imgName = kComputerDir + std::to_string(_tag) + ".png";
}

void S_computer2::loadOther() {
  _screen = Handle<Sprite>(snode::addPicture(this, kComputerDir + std::to_string(_tag) + "_2.png", Point(87.2f, 88), 0));
  snode::addPicture(this, kComputerDir + "mask.png", Point(86.86f, 88), 5000);
}

void S_computer2::initData() {
  const std::string badge = kComputerDir + "text.png";
  auto text = snode::addPicture(this, badge, Point(85, 100), 2000);
  text->setRotation(-8);
  _text = Handle<Sprite>(text);
  Handle<S_computer2> self = snode::handleOf(this);
  // Runs at the end of each 0.4 s pulse. The copy grows and fades for 0.3 s and then removes
  // itself, so it is gone before the next one is due and copies do not pile up.
  auto echo = act::fn([self, badge] {
    S_computer2* c = self.get();
    if (!c || !IO.exists(badge)) return;
    auto copy = snode::addPicture(c, badge, Point(85, 100), 2000);
    copy->setRotation(-8);
    copy->setScale(0.95f);
    copy->runAction(act::sequence({act::spawn({act::scaleTo(0.3, 1.1f, 1.1f), act::fadeTo(0.3, 0)}), act::remove()}));
  });
  text->runAction(act::repeatForever(act::sequence({act::spawn({act::scaleTo(0.2, 0.95f, 0.95f), act::fadeTo(0.2, 200)}),
                                                    act::spawn({act::scaleTo(0.2, 0.9f, 0.9f), act::fadeTo(0.2, 255)}),
                                                    echo})));
}

void S_computer2::onTouchBegan2(float, float, const Touches&) {
  if (_touchLock || _powerAniMove) return;
  _touchLock = true;
  // The squash is built around `s` and ends on it, so repeated taps do not leave the node
  // distorted.
  float s = relativeScale(getParent(), _size);
  Handle<S_computer2> self = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.03f * s, 0.97f * s), act::scaleTo(0.1, 0.97f * s, 1.03f * s),
                           act::fn([self] {
                             if (S_computer2* c = self.get()) c->openGame();
                           }),
                           act::scaleTo(0.1, s, s), act::fn([self] {
                             if (S_computer2* c = self.get()) c->_touchLock = false;
                           })}));
}

void S_computer2::openComputer() {
  soundEffect.playEffect("sfx26110047");
  _powerAniMove = true;
  Handle<S_computer2> self = snode::handleOf(this);
  // Without a screen picture there is no fade to wait for, so the closing half runs at once and
  // still clears `_powerAniMove`.
  if (Sprite* s = _screen.get())
    s->runAction(act::sequence({act::fadeIn(0.35), act::fn([self] {
                                  if (S_computer2* c = self.get()) c->closeComputer();
                                })}));
  else
    closeComputer();
}

void S_computer2::closeComputer() {
  soundEffect.playEffect("sfx26116054");
  // Set again because this can be called without openComputer(). A full blink holds the flag for
  // 0.7 s, two fades of 0.35 s.
  _powerAniMove = true;
  Handle<S_computer2> self = snode::handleOf(this);
  auto done = [self] {
    if (S_computer2* c = self.get()) c->_powerAniMove = false;
  };
  if (Sprite* s = _screen.get())
    s->runAction(act::sequence({act::fadeOut(0.35), act::fn(done)}));
  else
    done();
}

bool S_computer2::openGame() {
  BaseMainLayer* l = LifeTool.layer();
  if (!l) return false;
  // A pop-up handle that still resolves to a node already on its way out does not block a new
  // game.
  if (Node* open = l->_popup.get(); open && !isNodeGone(open)) return false;
  auto popup = BasePopup::create<PopupSweet>(PopupParams{});
  popup->setAnchorPoint(Point(0, 0));
  l->addChild(popup, 9999);
  popup->enter();
  return true;
}

}  // namespace town::luxurymall
