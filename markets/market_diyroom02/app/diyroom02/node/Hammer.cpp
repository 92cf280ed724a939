/*
 * Runs two draggable hammers for nailing steps, built on one base that supplies the picture, the
 * spark and the hint pulse. A touch moves the hammer under the pop-up and sends the pop-up's hand
 * away. The first hammer searches for an open nail near its probe while dragged, glides there and
 * strikes once, reporting to the nailing play; the second glides to one fixed nail when released
 * and strikes on accepted taps. Strikes are timed action sequences, so flags such as `_canTouch`,
 * `isBeating` and `_left` hold off input meanwhile, and callbacks recheck their handles before
 * use.
 */
#include "app/diyroom02/node/Hammer.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/director.h"
#include "app/diyroom02/node/popup/DiyPopup.h"
#include "app/diyroom02/node/popup/Hand.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/query.h"

namespace town::diyroom02 {

namespace {

// Shift added to a `locatePoint()` entry before the hammer moves there: the global offsets, with y
// lowered by a further 80.
Point screenOffset() { return Point(float(globals.X_OFFSET()), -80 + float(globals.Y_OFFSET())); }

// Numbering starts at 1: `pictures("common/hammer/light", 3)` gives light1.png, light2.png and
// light3.png in that folder.
std::vector<std::string> pictures(const std::string& pre, int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back(pre + std::to_string(i) + ".png");
  return v;
}

// Does nothing when the pop-up is null or its hand is absent or already gone, so callers need no
// checks of their own.
void handLeaves(DiyPopup* popup) {
  if (!popup) return;
  if (Hand* h = popup->_hand.get(); h && !isNodeGone(h)) h->quit();
}

}  // namespace

// ---------------- Shared ----------------

void HammerBase::openGuide(Node* node, float size, float time) {
  if (!node) return;
  // Stopping the old pulse first puts its scale back, so `getScaleX()` below reads the resting
  // scale and not one caught in mid-pulse.
  stopGuide(guideNode_.get() ? guideNode_.get() : node);
  guideNode_ = Handle<Node>(node->self());
  _scaleSize = node->getScaleX();
  std::vector<ActionPtr> steps{act::delay(time)};
  if (hintSound()) steps.push_back(act::fn([] { soundEffect.playEffect("sfx24601003"); }));
  // The two scalings cancel out: with size 0.2 the node is scaled by 1.2 and then by 1 / 1.2, so
  // the endless repeat does not drift.
  for (int i = 0; i < 2; ++i) {
    steps.push_back(act::scaleBy(0.2, 1 + size, 1 + size));
    steps.push_back(act::scaleBy(0.2, 1 / (1 + size), 1 / (1 + size)));
  }
  _guideAct = node->runAction(act::repeatForever(act::sequence(steps)));
}

void HammerBase::stopGuide(Node* node) {
  // The remembered node wins over the argument because `_guideAct` was started on it; the argument
  // is a fallback for an empty handle.
  Node* n = guideNode_.get() ? guideNode_.get() : node;
  if (n && _guideAct) {
    n->stopAction(_guideAct);
    // The pulse can be stopped while the node is enlarged, so the scale saved by `openGuide()` is
    // restored here.
    n->setScale(_scaleSize);
  }
  _guideAct = 0;
  guideNode_.reset();
}

// The spark goes in at z 5, behind the picture at z 10, and stays hidden until a strike shows it.
// The returned pointer is borrowed: the picture lives on as a child of this node.
Sprite* HammerBase::buildParts(DiyPopup* popup, const std::string& picture, Point anchor, const std::string& sparkPicture,
                               Point sparkAt) {
  if (popup) _popup = Handle<DiyPopup>(popup->selfAs<DiyPopup>());
  setContentSize(Size(200, 300));
  setAnchorPoint({0.64f, 0.3f});
  auto pic = Sprite::create(picture);
  pic->setAnchorPoint(anchor);
  pic->p(120, 90)->to(this, 10);
  hammer = Handle<Sprite>(pic);
  auto sp = Sprite::create(sparkPicture);
  sp->setScale(1.84f);
  sp->p(sparkAt)->to(this, 5);
  sp->hide();
  spark = Handle<Sprite>(sp);
  return pic.get();
}

// The flag is set after a live pop-up has been found, so a call made without one leaves the move
// open for a later touch.
void HammerBase::moveUnderPopup() {
  if (_changeToMoveNode) return;
  DiyPopup* p = _popup.get();
  if (!p || isNodeGone(p)) return;
  _changeToMoveNode = true;
  changeParent(p, 99999, true);
}

// ---------------- Hammer ----------------

const std::array<std::array<Point, 4>, 4>& Hammer::locatePoint() {
  static const std::array<std::array<Point, 4>, 4> points = {{
      {{{229.8f, 136.7f}, {232.1f, 131.9f}, {248.2f, 122.0f}, {266.8f, 105.2f}}},
      {{{211.2f, 256.6f}, {227.3f, 241.6f}, {238.6f, 227.9f}, {256.5f, 195.5f}}},
      {{{720.9f, 251.8f}, {713.2f, 240.5f}, {697.5f, 228.3f}, {682.0f, 209.1f}}},
      {{{723.7f, 146.5f}, {707.6f, 131.8f}, {702.0f, 120.1f}, {702.0f, 120.1f}}},
  }};
  return points;
}

std::shared_ptr<Hammer> Hammer::create(NailHost* mainLayer, DiyPopup* popup) {
  auto h = std::make_shared<Hammer>();
  h->mainLayer = mainLayer;
  Sprite* pic = h->buildParts(popup, "common/hammer/1.png", {0.5f, 0}, "common/hammer/light1.png", {220, 130});
  // A 10 x 10 child of the picture serves as the probe that has to come near a nail; as a child it
  // travels with the picture.
  auto check = Node::create();
  check->setContentSize(Size(10, 10));
  check->setAnchorPoint({0.5f, 0.5f});
  check->p(-10, 90)->to(pic, 0);
  h->_check = Handle<Node>(check);
  // The handlers are stored in the hammer itself, so they hold it weakly; a shared pointer here
  // would keep it alive for as long as they stay bound.
  std::weak_ptr<Hammer> wh = h;
  h->bindTouch({[wh](float x, float y, const Touches&) {
                  auto s = wh.lock();
                  return s ? s->onTouchBegan(x, y) : int(SIGN_TOUCH_NONE);
                },
                [wh](float x, float y, const Touches&) {
                  if (auto s = wh.lock()) s->onTouchMoved(x, y);
                  return int(SIGN_TOUCH_NONE);
                },
                nullptr, nullptr});
  return h;
}

// `std::clamp` needs its upper bound to be no less than the lower one, hence the inner `std::max`:
// with `V.h` at 200 the y range becomes 0 to 0 instead of 0 to -50.
Point Hammer::clampToArea(Point p) {
  return Point(std::clamp(p.x, 60.f, std::max(60.f, V.w - 60)), std::clamp(p.y, 0.f, std::max(0.f, V.h - 250)));
}

// (5, 5) is the middle of the 10 x 10 probe. Without a probe the hammer's own world point stands
// in.
Point Hammer::checkWorld() const {
  Node* c = _check.get();
  return c ? c->convertToWorldSpace(Point(5, 5)) : worldpoint();
}

int Hammer::onTouchBegan(float x, float y) {
  if (!_canTouch) return SIGN_TOUCH_NONE;
  stopGuide(this);
  soundEffect.playEffect("sfx24601001");
  // The reparenting has to come before `getParent()` is read, since the finger must be converted
  // into the new parent's space.
  moveUnderPopup();
  handLeaves(_popup.get());
  // Set after `stopGuide()`, which can put back a different saved scale.
  setScale(1);
  Node* parent = getParent();
  Point p = clampToArea(parent ? parent->convertToNodeSpace(Point(x, y)) : Point(x, y));
  setPosition(p);
  _beganPos = p;
  return SIGN_TOUCH_BEGAN_SWALLOWS;
}

// The hammer follows the finger until the finger has travelled 30 units from `_beganPos` and an
// open nail lies within 60 units of the probe; then the glide to the nail takes over and further
// moves are ignored. The probe is read before this move is applied, so it reflects the previous
// position.
void Hammer::onTouchMoved(float x, float y) {
  if (!_canTouch) return;
  Node* parent = getParent();
  Point finger = parent ? parent->convertToNodeSpace(Point(x, y)) : Point(x, y);
  if (finger.distance(_beganPos) >= kStrikeTravel && mainLayer) {
    Point check = checkWorld();
    for (auto& group : mainLayer->nails) {
      Nail* nail = group.empty() ? nullptr : group.front().get();
      if (!nail || isNodeGone(nail)) continue;
      // Skips nails that already have three strikes and nails whose turn has not come. With
      // `_nailCount` at 1, an `_index` of 2 still passes and 3 does not.
      if (nail->beatCount > 2 || nail->_index > _nailCount + 1) continue;
      if (nail->worldpoint().distance(check) > kNailReach) continue;
      // Restarting the measured travel here means a finger that stays down must move another 30
      // units before the next strike.
      _beganPos = finger;
      _canTouch = false;
      actionMoveToNail(nail);
      return;
    }
  }
  setPosition(clampToArea(finger));
}

// Glides to the position that matches the nail's row and its strikes so far, then tries to strike.
// For `nailIndex` 2 and `beatCount` 1 the row is 1 and `col` is 2, which picks (227.3, 241.6)
// before the offset.
void Hammer::actionMoveToNail(Nail* node) {
  if (!node) return;
  int row = std::clamp(node->nailIndex, 1, 4) - 1;
  int col = node->beatCount + 1;
  if (col > 4) col = 3;
  Point target = locatePoint()[size_t(row)][size_t(col - 1)] + screenOffset();
  int playNail = mainLayer && mainLayer->maskPopup ? mainLayer->maskPopup->nailIndex : 1;
  // The side depends on the nail the play is working on, not on `node`. The probe is moved along
  // with the flip, from x -10 to x 110, to stay at the striking end.
  bool mirrored = playNail == 1 || playNail == 2;
  if (Sprite* pic = hammer.get()) pic->setFlippedX(mirrored);
  if (Node* c = _check.get()) c->setPositionX(mirrored ? 110 : -10);
  Handle<Hammer> h(selfAs<Hammer>());
  Handle<Nail> hn(node->selfAs<Nail>());
  runAction(act::sequence({act::ease(act::moveTo(0.5, target), "sineout"), act::fn([h, hn] {
                             Hammer* s = h.get();
                             if (!s) return;
                             s->isBeating = false;
                             if (Nail* n = hn.get()) s->actionBeat(n);
                           })}));
}

// Plays one swing and counts the strike when it ends. `_act` stays set for the whole sequence and
// blocks a second strike from starting inside it.
void Hammer::actionBeat(Nail* node) {
  if (_act || isBeating || !node) return;
  isBeating = true;
  stopGuide(this);
  soundEffect.playEffect("sfx24601001");
  soundEffect.playEffect("sfx24602003");
  int playNail = mainLayer && mainLayer->maskPopup ? mainLayer->maskPopup->nailIndex : 1;
  // Nails 3 and 4 swing the other way. The turns of -60, 90 and -30 add up to zero, so the picture
  // ends at its starting angle, 0.5 seconds in, just as the strike is counted.
  float d = playNail >= 3 ? -1.f : 1.f;
  if (Sprite* pic = hammer.get())
    pic->runAction(act::sequence({act::rotateBy(0.3, -60 * d), act::rotateBy(0.1, 90 * d), act::rotateBy(0.1, -30 * d)}));
  Handle<Hammer> h(selfAs<Hammer>());
  Handle<Nail> hn(node->selfAs<Nail>());
  _act = runAction(act::sequence({act::delay(0.5), act::fn([h, hn] {
                                    Hammer* s = h.get();
                                    Nail* n = hn.get();
                                    if (!s || !n) return;
                                    NailPlay* play = s->mainLayer ? s->mainLayer->maskPopup : nullptr;
                                    // With a play, the counting is left to `updateBeatCount()`;
                                    // without one the nail is counted here, so a strike is added
                                    // once either way.
                                    if (play) {
                                      play->actionShake(n->nailIndex);
                                      play->updateBeatCount(n);
                                    } else {
                                      ++n->beatCount;
                                    }
                                    s->actionSpark();
                                    // The count is already raised, so this moves the hammer to the
                                    // next column. The glide takes 0.5 seconds and ends in
                                    // `actionBeat()`, which returns at once because `_act` is
                                    // cleared only after 0.6; shortening that delay below the
                                    // glide would make the hammer strike on its own.
                                    s->actionMoveToNail(n);
                                  }),
                                  act::delay(0.6), act::fn([h, hn] {
                                    Hammer* s = h.get();
                                    if (!s) return;
                                    s->_act = 0;
                                    NailPlay* play = s->mainLayer ? s->mainLayer->maskPopup : nullptr;
                                    Nail* n = hn.get();
                                    // Raising `_nailCount` when the play reports a finished nail
                                    // is what opens the next one to `onTouchMoved()`.
                                    if (play && n && play->updateNailIndex(n)) ++s->_nailCount;
                                    else s->isBeating = false;
                                    s->_canTouch = true;
                                  })}));
}

void Hammer::actionSpark() {
  Sprite* sp = spark.get();
  if (!sp) return;
  // Runs before `_nailCount` is raised for the current strike, so the side still belongs to the
  // nail being hit.
  sp->setPositionX(_nailCount >= 3 ? 0 : 220);
  sp->stopAllActions();
  sp->show();
  sp->runAction(act::sequence({act::frames(pictures("common/hammer/light", 3), 1 / 20.0), act::hide()}));
}

// Touch is unbound before the exit starts, so the hammer cannot be caught while it slides off to
// the right and is removed.
void Hammer::actionDisappear() {
  _canTouch = false;
  unbindTouch();
  stopGuide(this);
  runAction(act::sequence({act::moveTo(0.3, Point(V.w + 300, getPositionY())), act::remove()}));
}

// ---------------- Hammer2 ----------------

Point Hammer2::nailPoint() {
  return Point(534.0f + float(globals.X_OFFSET()), 208.5f + float(globals.Y_OFFSET()));
}

std::shared_ptr<Hammer2> Hammer2::create(NailHost* main, DiyPopup* popup) {
  auto h = std::make_shared<Hammer2>();
  h->_main = main;
  // Starts as beating so that taps cannot strike until the glide in `onTouchEnded()` has reached
  // the nail and cleared the flag.
  h->isBeating = true;
  h->buildParts(popup, "diyroom/popup/photo1/hammer/8.png", {0.25f, 0.5f}, "diyroom/popup/photo1/hammer/light1.png",
                {70, 160});
  // Release and cancel share one handler, so an interrupted drag also ends with the hammer on the
  // nail.
  std::weak_ptr<Hammer2> wh = h;
  h->bindTouch({[wh](float x, float y, const Touches&) {
                  auto s = wh.lock();
                  return s ? s->onTouchBegan(x, y) : int(SIGN_TOUCH_NONE);
                },
                [wh](float x, float y, const Touches&) {
                  if (auto s = wh.lock()) s->onTouchMoved(x, y);
                  return int(SIGN_TOUCH_NONE);
                },
                [wh](float x, float y, const Touches&) {
                  if (auto s = wh.lock()) s->onTouchEnded(x, y);
                },
                [wh](float x, float y, const Touches&) {
                  if (auto s = wh.lock()) s->onTouchEnded(x, y);
                }});
  return h;
}

int Hammer2::onTouchBegan(float x, float y) {
  if (_left) return SIGN_TOUCH_NONE;
  // Once the hammer has been placed, a touch is a strike request and not the start of a drag.
  if (isEnter) {
    actionBeat();
    return SIGN_TOUCH_NONE;
  }
  stopGuide(this);
  moveUnderPopup();
  handLeaves(_popup.get());
  setScale(1);
  Node* parent = getParent();
  setPosition(parent ? parent->convertToNodeSpace(Point(x, y)) : Point(x, y));
  _dragging = true;
  return SIGN_TOUCH_BEGAN_SWALLOWS;
}

void Hammer2::onTouchMoved(float x, float y) {
  if (!_dragging || isEnter) return;
  Node* parent = getParent();
  setPosition(parent ? parent->convertToNodeSpace(Point(x, y)) : Point(x, y));
  adFitMove(this);
}

// The hammer goes to the nail from wherever it is let go; there is no distance test. Setting
// `isEnter` at once turns later touches into taps, which `isBeating` holds off until the glide
// ends.
void Hammer2::onTouchEnded(float, float) {
  if (!_dragging) return;
  _dragging = false;
  isEnter = true;
  Handle<Hammer2> h(selfAs<Hammer2>());
  runAction(act::sequence({act::ease(act::moveTo(0.5, nailPoint() - Point(0, 15)), "sineout"), act::fn([h] {
                             Hammer2* s = h.get();
                             if (!s) return;
                             s->isBeating = false;
                             s->openGuide(s);
                           })}));
}

// Taps during a running strike are dropped, not queued. The strike is counted when the swing
// frames end, and the flag is released after the hammer has followed the nail down.
void Hammer2::actionBeat() {
  if (isBeating || _left) return;
  isBeating = true;
  stopGuide(this);
  soundEffect.playEffect("sfx24601001");
  soundEffect.playEffect("sfx24602003");
  Handle<Hammer2> h(selfAs<Hammer2>());
  Sprite* pic = hammer.get();
  if (!pic) return;
  pic->runAction(act::sequence(
      {act::frames(pictures("diyroom/popup/photo1/hammer/", 8), 1 / 20.0), act::fn([h] {
         Hammer2* s = h.get();
         if (!s) return;
         s->actionSpark();
         ++s->beatCount;
         // The target drops 25 units per strike: 40, 65 and 90 below `nailPoint()` after the
         // first, second and third.
         Point to = nailPoint() - Point(0, 25.f * float(s->beatCount) + 15);
         s->runAction(act::sequence({act::ease(act::moveTo(0.1, to), "sineout"), act::fn([h] {
                                       Hammer2* t = h.get();
                                       if (!t) return;
                                       if (t->beatCount >= 3) {
                                         t->goBackToHand();
                                         return;
                                       }
                                       t->isBeating = false;
                                       t->openGuide(t);
                                     })}));
         // Called as the hammer's own 0.1 second move starts, so the host can move the nail at the
         // same time.
         if (s->_main) s->_main->actionNailMove();
       })}));
}

void Hammer2::actionSpark() {
  Sprite* sp = spark.get();
  if (!sp) return;
  sp->stopAllActions();
  sp->show();
  sp->runAction(act::sequence({act::frames(pictures("diyroom/popup/photo1/hammer/light", 3), 1 / 20.0), act::hide()}));
}

// `_left` makes the exit and the `enterNextStep()` call happen once. The host is told before the
// hammer is removed, while the handle can still resolve.
void Hammer2::goBackToHand() {
  if (_left) return;
  _left = true;
  unbindTouch();
  Handle<Hammer2> h(selfAs<Hammer2>());
  runAction(act::sequence({act::moveBy(0.3, Point(V.cw + 200, 0)), act::delay(0.2), act::fn([h] {
                             Hammer2* s = h.get();
                             if (s && s->_main) s->_main->enterNextStep();
                           }),
                           act::remove()}));
}

}  // namespace town::diyroom02
