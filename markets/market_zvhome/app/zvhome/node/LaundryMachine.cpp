/*
 * Runs a laundry machine with its knob and door, where the numbers that tell one machine from
 * another come from spec(). The door must be open to take clothes and closed to start a run;
 * opening it ends a run. Starting and stopping pass through the machine, which drives the sounds,
 * the drum pictures, the countdown and the knob, while the knob and door find the machine as their
 * parent. Touch locks block new taps until a knob or door motion ends, and two partner machines
 * share one wobble.
 */
#include "app/zvhome/node/LaundryMachine.h"

#include <algorithm>

#include "app/zvhome/node/WetRoomKit.h"
#include "engine/action.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/display.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {
constexpr const char* kTemperPath = "zvhome/2/static/machine/temper/";

std::string digitPicture(int d) { return std::string(kTemperPath) + std::to_string(d) + ".png"; }

// The category alone decides what counts as laundry; the class of the item does not matter.
bool isClothes(const LifeNode* n) { return n && n->_categoryName == "d_clothes"; }

// The door motions' scale and skew steps.
ActionPtr squashBack(float b) {
  // `b` is the door's resting scale, so the squash dips to 95 percent of it and returns in 0.15
  // seconds.
  return act::sequence({act::scaleTo(0.1, b * 0.95f, b * 0.95f), act::scaleTo(0.05, b, b)});
}
// Only the width is folded, to the share `sx` of the resting scale; the height stays at `b`.
ActionPtr foldTo(double t, float sx, float b, float skewY) {
  return act::spawn({act::scaleTo(t, sx * b, b), act::skewTo(t, 0, skewY)});
}
}  // namespace

// ---------------- Machine ----------------

void LaundryMachine::ctor(const Value& params) {
  StaticNode::ctor(params);
  const LaundrySpec& s = spec();
  _categoryName = s.category;
  if (_imgName.empty()) _imgName = s.picture;
  // Door status is 1 for closed and 2 for open; a value other than 2 counts as closed. The run
  // state is 1 for running and 2 for stopped, and a value other than 1 counts as stopped.
  _doorStatus = params.get("doorStatus").asInt(1) == 2 ? 2 : 1;
  runState() = params.get(s.runKey).asInt(2) == 1 ? 1 : 2;
  // The machine begins with a count of two and its first two slots marked. closeDoor() in
  // initData() reads this count before any drop has been judged.
  _clothNum = 2;
  _clothLoc.fill(false);
  _clothLoc[0] = _clothLoc[1] = true;
}

void LaundryMachine::loadOther() {
  const LaundrySpec& s = spec();
  // Registers the machine under its own field name; partner() finds the other machine through such
  // a field.
  wet::setLayerField(s.layerField, this);
  wet::picture(this, s.shadow, s.shadowPos, -1);
  // The depths make the drum: its back at 500, the machine's front at 999, and the ridge, cloth,
  // water and bubbles at 1000. Dropped clothes go between back and front.
  wet::picture(this, "zvhome/2/static/machine/container.png", s.drumBack, 500);
  wet::picture(this, s.picture, Point(0, 0), 999, Point(0, 0));
  wet::picture(this, "zvhome/2/static/machine/ridge.png", s.drumCentre, 1000);
  _cloth = wet::picture(this, "zvhome/2/static/machine/cloth.png", s.drumCentre, 1000);
  _water = wet::picture(this, "zvhome/2/static/machine/water.png", s.drumCentre, 1000);
  _bubble = wet::picture(this, "zvhome/2/static/machine/bubble/1.png", s.drumCentre, 1000);
  // The display reads two digits, a dot and two digits. showTime() changes only the last two, at
  // indexes 3 and 4. All five start invisible until blinkDisplay() fades them in.
  const std::string pics[5] = {digitPicture(0), digitPicture(0),
                               std::string(kTemperPath) + "dot.png", digitPicture(2),
                               digitPicture(0)};
  for (int i = 0; i < 5; ++i) {
    float y = i == 2 ? s.dotY : s.displayY;
    auto d = wet::picture(this, pics[i], Point(s.displayX[i], y), 999);
    d->setOpacity(0);
    _digits[size_t(i)] = d;
  }
  _countdown = int(kRunSeconds);
}

// The door state is applied before the run, since a run belongs to a closed door. With the door
// open, openDoor() also stops a run that the params asked for.
void LaundryMachine::initData() {
  if (_doorStatus == 1) {
    closeDoor(true);
    if (runState() == 1) runStart();
  } else {
    openDoor();
  }
  for (LifeNode* c : wet::lifeChildren(this))
    if (isClothes(c)) applyLooks(c, false);
}

LaundryMachine* LaundryMachine::partner() const {
  auto* p = wet::layerField<LaundryMachine>(spec().partnerField);
  // A field that leads back to this machine counts as no partner, which keeps the shared wobble
  // from calling itself.
  return p == this ? nullptr : p;
}

LaundryKnob* LaundryMachine::knob() const {
  for (LifeNode* c : wet::lifeChildren(this))
    if (c->_categoryName == spec().knobCategory)
      if (auto* k = dynamic_cast<LaundryKnob*>(c)) return k;
  return nullptr;
}

// Clothes carried by an item count as well: one garment carrying two others adds 3.
int LaundryMachine::countClothes() const {
  int n = 0;
  for (LifeNode* c : wet::lifeChildren(this)) {
    if (!isClothes(c)) continue;
    auto* p = dynamic_cast<GenericProp*>(c);
    n += 1 + (p ? p->getSelfClothNum() : 0);
  }
  return n;
}

// Slots are numbered from 1 while `_clothLoc` starts at 0. With two clothes in slots 1 and 2 the
// search covers 1 to 3 and returns 3; if slot 1 is free it returns 1. When all searched slots are
// marked, the number after the count is used, held within 1 and kSlots.
int LaundryMachine::chooseSlot() const {
  for (int i = 1; i <= _clothNum + 1 && i <= kSlots; ++i)
    if (!_clothLoc[size_t(i - 1)]) return i;
  return std::clamp(_clothNum + 1, 1, kSlots);
}

Point LaundryMachine::slotPoint(int slot) const {
  const LaundrySpec& s = spec();
  // Slot 1 is the first point itself, and slot 3 stands two steps from it.
  return Point(s.firstSlot.x, s.firstSlot.y + s.slotStep * float(slot - 1));
}

void LaundryMachine::applyLooks(LifeNode* item, bool stackOff) {
  if (!item) return;
  auto* prop = dynamic_cast<GenericProp*>(item);
  if (spec().givesLooks && prop) {
    Point at(item->getContentSize().width / 2, 19.9f);
    for (Sprite* look : {prop->_wrinkle.get(), prop->_water.get()}) {
      if (!look) continue;
      look->show();
      look->setPosition(at);
    }
  }
  // Set on the item and, through the recursion below, on the clothes it carries, whether or not
  // this machine gives them a wet look.
  item->_ignoreDetect = true;
  for (LifeNode* c : wet::lifeChildren(item))
    if (isClothes(c)) applyLooks(c, false);
  // Only the item that was dropped is asked to do this; the recursive calls and initData() pass
  // false.
  if (stackOff && prop) prop->placeToNotStack();
}

// Takes the item into the drum or sends it to the floor. Both count as handled, so the answer is
// false only for a null node.
bool LaundryMachine::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  _clothNum = countClothes();
  auto* prop = dynamic_cast<GenericProp*>(node);
  int carried = prop ? prop->getSelfClothNum() : 0;
  // The item and what it carries must fit together: the sum with `carried` has to stay below
  // kSlots because the item itself takes one more place.
  if (isClothes(node) && _clothNum < kSlots && _clothNum + carried < kSlots && _doorStatus == 2) {
    // The slot is chosen before the count is raised, since chooseSlot() searches up to the count
    // plus one. The item takes a single slot even when it carries others.
    int slot = chooseSlot();
    _clothNum += 1 + carried;
    _clothLoc[size_t(slot - 1)] = true;
    if (prop) prop->_basketIndex = slot;
    PlaceParams pp;
    pp.pos = slotPoint(slot);
    // Equals 990 plus the count: with one garment inside, a new one carrying nothing makes the
    // count 2 and gets 992. Later items stand in front of earlier ones, yet behind the front
    // picture at 999 while the count is below 9.
    pp.z = 1000 - (10 - _clothNum);
    node->placeNode(this, pp);
    applyLooks(node, true);
    return true;
  }
  node->setVisible(true);
  float off = spec().refusedDrop * (spec().scaledDrop ? wet::bgScale() : 1.f);
  placeFloorFor(node, off);
  return true;
}

void LaundryMachine::nodeTouchBegan(LifeNode* node) {
  if (auto* p = dynamic_cast<GenericProp*>(node)) p->takeOutoNotStack();
}

// A tap while the door is open gives the lock back and does nothing, so a run cannot start with an
// open door.
void LaundryMachine::onTouchBegan2(float, float, const Touches&) {
  if (_touchTag) return;
  _touchTag = true;
  if (_doorStatus == 2) {
    _touchTag = false;
    return;
  }
  toggleRun();
}

void LaundryMachine::toggleRun() {
  if (runState() == 1)
    runStop();
  else
    runStart();
  // Without a knob nothing turns to release the lock.
  if (!knob()) _touchTag = false;
}

void LaundryMachine::onExitTransitionStart() {
  // Leaving the scene and destruction both end the timer and the looping sound, whichever comes
  // first. A second stopCountdown() finds the id at 0 and does nothing.
  stopCountdown();
  wet::stopSound(_loopSound);
  StaticNode::onExitTransitionStart();
}

void LaundryMachine::onDestructor() {
  stopCountdown();
  wet::stopSound(_loopSound);
  StaticNode::onDestructor();
}

// ---------------- Door side ----------------

void LaundryMachine::openDoor() {
  const LaundrySpec& s = spec();
  auto fx = P.newParticle(s.doorEffect);
  if (fx) {
    fx->setPosition(getContentSize().width / 2, s.doorEffectY);
    fx->setAutoRemoveOnFinish(true);
    addChild(fx, 9999);
  }
  soundEffect.playEffect(s.doorSound);
  soundEffect.playEffect(kOpenSound2);
  _doorStatus = 2;
  // The drum pictures give way to the actual clothes while the door is open.
  for (Sprite* o : {_cloth.get(), _water.get(), _bubble.get()})
    if (o) o->hide();
  for (LifeNode* c : wet::lifeChildren(this))
    if (isClothes(c)) c->show();
  // Comes after the door status is set, so the run is stopped with the machine already marked
  // open.
  if (runState() == 1) runStop();
}

void LaundryMachine::closeDoor(bool silent) {
  if (!silent) soundEffect.playEffect(kCloseSound);
  _doorStatus = 1;
  // An empty drum shows no cloth, water or bubbles. The stored count is used here without counting
  // the children again.
  if (_clothNum > 0)
    for (Sprite* o : {_cloth.get(), _water.get(), _bubble.get()})
      if (o) o->show();
}

// ---------------- Runs ----------------

void LaundryMachine::runStart() {
  const LaundrySpec& s = spec();
  // Stopped before the handle is overwritten; otherwise an earlier loop would play on with nothing
  // left to stop it.
  wet::stopSound(_loopSound);
  _loopSound = wet::playAreaEffect(s.loopSound, this);
  wet::segmentLoop(_loopSound, s.loopEnd, s.loopStart);
  _clickSound = wet::playAreaEffect(kClickSound, this);
  runState() = 1;
  spin(true);
  shakeMachine();
  // The partner wobbles along even when it is not running itself.
  if (LaundryMachine* p = partner()) p->shakeMachine();
  for (LifeNode* c : wet::lifeChildren(this))
    if (auto* k = dynamic_cast<LaundryKnob*>(c); k && c->_categoryName == s.knobCategory)
      k->pushDownButton();
  // Clears an earlier timer first, so that two timers never count the same display down.
  stopCountdown();
  showTime(int(kRunSeconds));
  // The timer holds a handle and checks it on each tick, as the machine may be gone by then.
  Handle<LaundryMachine> h = snode::handleOf(this);
  _countdownAct = schedule(
      [h](float) {
        LaundryMachine* m = h.get();
        if (!m) return;
        m->showTime(m->_countdown - 1);
        // The display reaches 0 on the last tick and the run ends in the same call, which also
        // unschedules this timer.
        if (m->_countdown <= 0) m->runStop();
      },
      1.0f);
  blinkDisplay(true);
}

void LaundryMachine::runStop() {
  const LaundrySpec& s = spec();
  stopCountdown();
  wet::stopSound(_loopSound);
  _clickSound = wet::playAreaEffect(kClickSound, this);
  // Must be set before stopShakeMachine(), which refuses to stop the wobble while this machine
  // counts as running.
  runState() = 2;
  spin(false);
  stopShakeMachine();
  for (LifeNode* c : wet::lifeChildren(this))
    if (auto* k = dynamic_cast<LaundryKnob*>(c); k && c->_categoryName == s.knobCategory)
      k->pushUpButton();
  blinkDisplay(false);
}

void LaundryMachine::stopCountdown() {
  if (_countdownAct) unschedule(_countdownAct);
  _countdownAct = 0;
}

void LaundryMachine::showTime(int t) {
  _countdown = std::max(0, t);
  // 17 shows 1 and 7, and 5 shows 0 and 5. A time of 100 or more would ask for a digit picture
  // above 9, so kRunSeconds has to stay below 100.
  if (Sprite* tens = _digits[3].get()) tens->display(digitPicture(_countdown / 10));
  if (Sprite* units = _digits[4].get()) units->display(digitPicture(_countdown % 10));
}

void LaundryMachine::blinkDisplay(bool in) {
  for (auto& h : _digits) {
    Sprite* d = h.get();
    if (!d) continue;
    // An unfinished blink is dropped and its opacity reset, so each blink starts from a known
    // state.
    d->stopActionByTag(kBlinkTag);
    d->setScale(1);
    d->setOpacity(in ? 0 : 255);
    auto a = [&](bool show) { return show ? act::fadeIn(0.1) : act::fadeOut(0.1); };
    // Five fades of 0.1 seconds that start and end with the same kind: with `in` true the digits
    // go from hidden to shown, otherwise from shown to hidden. An even number would leave them as
    // they began.
    d->runAction(act::sequence({a(in), a(!in), a(in), a(!in), a(in)}), kBlinkTag);
  }
}

void LaundryMachine::spin(bool on) {
  for (Sprite* o : {_cloth.get(), _water.get(), _bubble.get()}) {
    if (!o) continue;
    // Stopping the run-up also drops its last step, so a machine stopped within the first two
    // seconds does not begin the endless spin afterwards.
    o->stopActionByTag(kSpinUpTag);
    o->stopActionByTag(kSpinTag);
    if (on) {
      o->stopActionByTag(kSpinDownTag);
      Handle<Node> h(o->self());
      // The endless spin is started from a callback because an action without an end cannot be a
      // step of a sequence. It has its own tag so that it can be stopped apart from the run-up.
      o->runAction(act::sequence({act::ease(act::rotateBy(2, 180), "in", 2), act::fn([h] {
                                    if (Node* n = h.get())
                                      n->runAction(act::repeatForever(act::rotateBy(1, 360)),
                                                   kSpinTag);
                                  })}),
                   kSpinUpTag);
    } else {
      o->runAction(act::ease(act::rotateBy(1, 180), "out", 2), kSpinDownTag);
    }
  }
}

// ---------------- Wobble ----------------

void LaundryMachine::shakeMachine() {
  // A non-zero id means the wobble is already on, so a call from the partner does not add a second
  // one.
  if (_shakeAct) return;
  _shakeAct = runAction(
      act::repeatForever(act::sequence({act::rotateTo(0.05, -0.3f), act::rotateTo(0.05, 0),
                                        act::rotateTo(0.05, 0.3f), act::rotateTo(0.05, 0)})));
}

void LaundryMachine::stopShakeMachine() {
  if (!_shakeAct) return;
  LaundryMachine* p = partner();
  // The wobble goes on until both machines have stopped: if this one stops while the partner runs,
  // both keep shaking, and the partner's own stop ends it for both.
  if (runState() != 2 || (p && p->runStatus() != 2)) return;
  stopAction(_shakeAct);
  // Cleared before the partner is called. The partner calls back here, finds 0 and returns, which
  // ends the mutual calls.
  _shakeAct = 0;
  setRotation(0);
  if (p) p->stopShakeMachine();
}

// ---------------- Knob ----------------

void LaundryKnob::ctor(const Value& params) {
  StaticNode::ctor(params);
  if (_imgName.empty()) _imgName = picture();
  // Without an anchor from the layout the knob turns about its middle.
  if (!_hasAnchor) _anchor = Point(0.5f, 0.5f);
  _ignoreDetect = true;
}

LaundryMachine* LaundryKnob::machine() const { return dynamic_cast<LaundryMachine*>(getParent()); }

void LaundryKnob::initData() {
  LaundryMachine* m = machine();
  // The same angles as pushDownButton() and pushUpButton(), set at once without a turn.
  setRotation(m && m->runStatus() == 1 ? 0 : -90);
}

void LaundryKnob::onTouchBegan2(float, float, const Touches&) {
  LaundryMachine* m = machine();
  // Either lock blocks the tap, so the knob and the machine's body cannot both switch the run
  // during one turn.
  if (!m || _touchTag || m->_touchTag) return;
  _touchTag = m->_touchTag = true;
  if (m->_doorStatus == 2) {
    _touchTag = m->_touchTag = false;
    return;
  }
  m->toggleRun();
}

void LaundryKnob::turnTo(float deg) {
  _touchTag = true;
  constexpr int kTurnTag = 0x7a10;
  // Drops an earlier turn together with its closing callback, so the locks are released by the
  // newest turn alone.
  stopActionByTag(kTurnTag);
  Handle<LaundryKnob> h = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::rotateTo(0.2, deg), "backout"), act::fn([h] {
                             LaundryKnob* k = h.get();
                             if (!k) return;
                             k->_touchTag = false;
                             if (LaundryMachine* m = k->machine()) m->_touchTag = false;
                           })}),
            kTurnTag);
}

void LaundryKnob::pushDownButton() { turnTo(0); }
void LaundryKnob::pushUpButton() { turnTo(-90); }

// ---------------- Door ----------------

void LaundryDoor::ctor(const Value& params) {
  StaticNode::ctor(params);
  // The closed picture is set whatever the layout gave; initData() then changes it if the machine
  // is open.
  _imgName = kClosed;
  if (!_hasAnchor) _anchor = Point(0, 0.5f);
  _ignoreDetect = true;
}

LaundryMachine* LaundryDoor::machine() const { return dynamic_cast<LaundryMachine*>(getParent()); }

void LaundryDoor::initData() {
  LaundryMachine* m = machine();
  changeDoorStatus(m && m->_doorStatus == 2);
  updateNodeData();
}

void LaundryDoor::onTouchBegan2(float, float, const Touches&) {
  LaundryMachine* m = machine();
  if (!m || _touchTag) return;
  _touchTag = true;
  // The lock taken above is left on here; finishMotion() releases it when the current motion ends.
  if (_isDoorMove) return;
  if (m->_doorStatus == 1)
    openDoor();
  else
    closeDoor();
}

void LaundryDoor::changeDoorStatus(bool isOpen) {
  float b = wet::ownScale(this);
  if (isOpen) {
    Tool.changeAnchorP(this, Point(1, 0.5f));
    display(kOpen);
    // Scale and skew are reset here only for the open picture. openDoor() then sets its own narrow
    // start, while closeDoor() sets both itself after the closed picture is shown.
    setScale(b);
    setSkewX(0);
    setSkewY(0);
    // Measured from the stored `_position`, not from where the sprite stands now.
    setPosition(_position + _openOffsetP);
  } else {
    Tool.changeAnchorP(this, Point(0, 0.5f));
    display(kClosed);
  }
}

void LaundryDoor::finishMotion() {
  _isDoorMove = false;
  _touchTag = false;
  updateNodeData();
}

void LaundryDoor::openDoor() {
  LaundryMachine* m = machine();
  if (!m) return;
  // Marked open at once, before the motion, so taps on the machine or knob are already refused
  // while the door swings.
  m->_doorStatus = 2;
  _isDoorMove = true;
  float b = wet::ownScale(this);
  Handle<LaundryDoor> h = snode::handleOf(this);
  // After a squash of 0.15 seconds the machine's own openDoor() runs. The door then folds to a
  // fifth of its width, the picture and hinge side change, and the new picture unfolds from that
  // same fifth. The motion takes 0.32 seconds in all.
  runAction(act::sequence({squashBack(b), act::fn([h] {
                             if (LaundryDoor* d = h.get())
                               if (LaundryMachine* mm = d->machine()) mm->openDoor();
                           }),
                           foldTo(0.1, 0.2f, b, 5), act::fn([h, b] {
                             LaundryDoor* d = h.get();
                             if (!d) return;
                             d->changeDoorStatus(true);
                             d->setScaleX(0.2f * b);
                             d->setSkewY(-5);
                           }),
                           foldTo(0.07, 1, b, 0), act::fn([h] {
                             if (LaundryDoor* d = h.get()) d->finishMotion();
                           })}));
}

void LaundryDoor::closeDoor() {
  LaundryMachine* m = machine();
  if (!m) return;
  // Marked closed from the start, so clothes dropped during the motion are sent to the floor.
  m->_doorStatus = 1;
  _isDoorMove = true;
  float b = wet::ownScale(this);
  Handle<LaundryDoor> h = snode::handleOf(this);
  // The machine's closeDoor(), with its sound and drum pictures, waits until the closed picture is
  // fully unfolded at 0.3 seconds. The squash follows, and the lock is released at 0.45.
  runAction(act::sequence({act::ease(act::skewTo(0.1, 0, -5), "sineOut"), foldTo(0.1, 0.1f, b, 5),
                           act::fn([h, b] {
                             LaundryDoor* d = h.get();
                             if (!d) return;
                             d->changeDoorStatus(false);
                             d->setScaleX(0.2f * b);
                             d->setSkewY(-5);
                           }),
                           foldTo(0.1, 1, b, 0), act::fn([h] {
                             if (LaundryDoor* d = h.get())
                               if (LaundryMachine* mm = d->machine()) mm->closeDoor();
                           }),
                           squashBack(b), act::fn([h] {
                             if (LaundryDoor* d = h.get()) d->finishMotion();
                           })}));
}

}  // namespace town::zvhome
