/*
 * Adds a wash cycle to the base drawer: a finished closing calls startWork, the start of an
 * opening calls stopWork. A wash runs as three independent strands, the light, the sound with its
 * timer node, and the bubble action, while a scheduled pass sways the dishes and fades their dirt.
 * The bubble action is the clock: after 2.5 s it stops the swaying and puts the light out. Light
 * and bubble hang on the front, so _door must exist before they are added. Callbacks hold a handle
 * to the drawer and do nothing once it is gone.
 */
#include "app/zvhome/node/S_kitchen_dishwasher.h"

#include "app/zvhome/node/DropPoint.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/tools/tools.h"

namespace town::zvhome {

// The values are matched by position, so their order must follow the members of
// S_baseDrawer::Spec.
S_baseDrawer::Spec S_kitchen_dishwasher::spec() const {
  return {"s_kitchen_dishwasher", false,         40,           5, 176, 10, 40, Size(150, 80), 0.8f,
          Size(185, 135),         "sfx26116010", "sfx26116011"};
}

Point S_kitchen_dishwasher::coverPoint() const {
  return isDeviceX4() ? Point(567.5f, 191.6f) : Point(567.5f, 191);
}

void S_kitchen_dishwasher::placeFront(Sprite* front) {
  front->setAnchorPoint(Point(0.5f, 0.5f));
  front->setPosition(_shutPosition.x, 113);
}

void S_kitchen_dishwasher::addFrontLight() {
  Sprite* front = _door.get();
  if (!front) return;
  auto light =
      addPicture(front, "zvhome/1/static/kitchen/dishwasher/light.png", Point(41.7f, 71.2f), 10);
  light->hide();
  light->setOpacity(0);
  _light = Handle<Sprite>(light);
  // The sound's end is timed on a node of its own, so stopping that timer cancels no other action
  // of the drawer.
  auto timer = Node::create();
  addChild(timer);
  _effectTimer = Handle<Node>(timer);
}

void S_kitchen_dishwasher::addFrontBubbles() {
  Sprite* front = _door.get();
  if (!front) return;
  auto bubble =
      addPicture(front, "zvhome/1/static/kitchen/dishwasher/bubble/1.png", Point(90.7f, 36.8f), -1);
  bubble->hide();
  bubble->setOpacity(0);
  _bubble = Handle<Sprite>(bubble);
}

float S_kitchen_dishwasher::minYFor(LifeNode* node) const {
  float y = _limitArea.minY;
  if (node && node->_categoryName == "d_pot" && node->_tag == 2) y += 15;
  return y;
}

void S_kitchen_dishwasher::onExitTransitionStart() {
  // A wash is never saved: its sound ends with the place.
  if (_effect) sound.stopSound(_effect);
  // Cleared because workEffectStart does nothing while a sound handle is held.
  _effect = SoundHandle();
  S_baseDrawer::onExitTransitionStart();
}

void S_kitchen_dishwasher::openLight() {
  Sprite* light = _light.get();
  if (!light) return;
  // A fade-out still running would end by hiding the light, so it is stopped before the light is
  // shown again.
  light->stopAllActions();
  light->show();
  light->runAction(act::fadeTo(0.5, 255));
}

void S_kitchen_dishwasher::closeLight() {
  Sprite* light = _light.get();
  if (!light) return;
  light->stopAllActions();
  light->runAction(act::sequence({act::fadeTo(0.5, 0), act::hide()}));
}

void S_kitchen_dishwasher::workEffectStart() {
  if (_effect) return;
  _effect = soundEffect.playEffect(kWorkSound);
  double length = soundEffect.soundDuration(kWorkSound);
  // A length under 0.3 s counts as zero, which makes workEffectOver follow without delay.
  if (length < 0.3) length = 0;
  Handle<S_kitchen_dishwasher> self = snode::handleOf(this);
  if (Node* timer = _effectTimer.get()) {
    timer->stopAllActions();
    timer->runAction(act::sequence({act::delay(length), act::fn([self] {
                                      if (auto* d = self.get()) d->workEffectOver();
                                    })}));
  }
}

// Serves both the timer and stopWork. With no sound held it only clears the timer, so an extra
// call changes nothing.
void S_kitchen_dishwasher::workEffectOver() {
  if (Node* timer = _effectTimer.get()) timer->stopAllActions();
  if (_effect) sound.voiceFadeOut(_effect, 0.3);
  _effect = SoundHandle();
}

void S_kitchen_dishwasher::startWork() {
  openLight();
  workEffectStart();
  if (Sprite* bubble = _bubble.get()) {
    bubble->stopAllActions();
    std::vector<std::string> frames;
    for (int i = 1; i <= 5; ++i)
      frames.push_back("zvhome/1/static/kitchen/dishwasher/bubble/" + std::to_string(i) + ".png");
    Handle<S_kitchen_dishwasher> self = snode::handleOf(this);
    // Five frames at 0.2 s make 1 s, and three rounds 3 s; the third strand waits 2.5 s and fades
    // for 0.5 s, so the bubbles vanish as the frames end. This strand also ends the swaying, so
    // whoever stops the bubble's actions must call stopFloat too, as stopWork does.
    bubble->runAction(act::spawn({act::sequence({act::show(), act::fadeTo(0.5, 255)}),
                                  act::repeat(act::frames(frames, 0.2), 3),
                                  act::sequence({act::delay(2.5), act::fn([self] {
                                                   if (auto* d = self.get()) {
                                                     d->stopFloat();
                                                     d->closeLight();
                                                   }
                                                 }),
                                                 act::fadeTo(0.5, 0), act::hide()})}));
  }
  nodeFloating();
}

// Runs at each opening, also when no wash is going on; every step copes with being idle.
void S_kitchen_dishwasher::stopWork() {
  closeLight();
  workEffectOver();
  if (Sprite* bubble = _bubble.get()) {
    bubble->stopAllActions();
    bubble->runAction(act::sequence({act::fadeTo(0.5, 0), act::hide()}));
  }
  stopFloat();
}

// The first pass runs at once, the next ones every 0.8 s. Before the stop at 2.5 s that makes
// passes at 0, 0.8, 1.6 and 2.4 s. A second call while _floatAct is set is ignored.
void S_kitchen_dishwasher::nodeFloating() {
  if (_floatAct) return;
  Handle<S_kitchen_dishwasher> self = snode::handleOf(this);
  auto pass = [self](float) {
    S_kitchen_dishwasher* d = self.get();
    if (!d) return;
    std::vector<NodePtr> kids = d->getChildren();
    for (size_t i = 0; i < kids.size(); ++i) {
      auto* item = asLife(kids[i].get());
      if (isProp(item) && !isNodeGone(item)) d->nodeFloatingAct(int(i) + 1, item);
    }
  };
  pass(0);
  _floatAct = schedule(pass, kFloatInterval);
}

// Only further passes are cancelled. Sways already running finish, which brings the dishes back to
// where they lay.
void S_kitchen_dishwasher::stopFloat() {
  if (_floatAct) unschedule(_floatAct);
  _floatAct = 0;
}

void S_kitchen_dishwasher::nodeFloatingAct(int index, LifeNode* item) {
  if (isNodeGone(item)) return;
  // Neighbours in the child list sway in opposite directions. For an odd index with draws of 30
  // and 55 the item moves by (-3, -1) in 0.55 s and back by (3, 1) in another 0.55 s.
  float d = index % 2 == 1 ? 1.f : -1.f;
  float s = float(N.random(20, 40)) / 10.f;
  double t = N.random(50, 60) / 100.0;
  // Each sway ends where it began, so overlapping sways leave the item in place.
  int id = item->runAction(
      act::sequence({act::moveBy(t, Point(-s * d, -d)), act::moveBy(t, Point(s * d, d))}),
      kMoveActTag);
  item->fields["_moveAct"] = id;
  if (GenericProp* dish = propOffering(item, "dirtyFadeOut")) dish->dirtyFadeOut();
}

TOWN_PACKAGE_CLASS("zvhome", S_kitchen_dishwasher::kModule, S_kitchen_dishwasher);

}  // namespace town::zvhome
