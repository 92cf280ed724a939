/*
 * Runs the helicopter as a place to sit and as a round trip, together with its door and the
 * blinking lamps of its pad. Riders and small props are accepted only while the door's status is 2
 * (open). A still tap on the helicopter shuts an open door, locks touches, starts the rotors and
 * chains `flyOut`, `toFlyBack` and `toLand`; the last step opens the door again and unlocks
 * touches. The helicopter finds the door through the layer's published name, while the door reads
 * its parent's `_ignoreTouch` to refuse toggling in flight. Delayed callbacks hold handles and
 * check them, because a node may be gone by then.
 */
#include "app/luxurymall/node/Helicopter.h"

#include "app/luxurymall/node/ThirdFloorSeats.h"
#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_helicopter", S_helicopter);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_helicopter_door", S_helicopter_door);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_helicopter_ground", S_helicopter_ground);

namespace {
constexpr const char* kHeli = "luxurymall/3/static/helicopter/";
constexpr int kRotorTag = 7401;

// Numbers start at 1: a prefix ending in "frame" with n = 4 gives frame1.png to frame4.png.
std::vector<std::string> runOf(const std::string& pre, int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back(pre + std::to_string(i) + ".png");
  return out;
}

// Clears the handle as well, so a second call does nothing.
void stopSound(SoundHandle& h) {
  if (h) soundSystem().stop(h);
  h = SoundHandle();
}
}  // namespace

// ---------------- Helicopter ----------------

void S_helicopter::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_helicopter";
  _imgName = std::string(kHeli) + "1.png";
  _canPlaceRole = true;
}

void S_helicopter::loadOther() {
  snode::addPicture(this, std::string(kHeli) + "mask.png", Point(280, 226), 5000);
  auto p1 = snode::addPicture(this, std::string(kHeli) + "propeller1/1/frame1.png", Point(344.62f, 424), 8000);
  p1->setScale(1.3f);
  _propeller1 = p1;
  auto p2 = snode::addPicture(this, std::string(kHeli) + "propeller2/1.png", Point(19.05f, 253), 50);
  p2->setScale(1.3f);
  _propeller2 = p2;
}

void S_helicopter::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!isRole(l) && !isProp(l)) continue;
    // Height of the child's bottom centre in the helicopter's space, whatever its anchor is.
    // Children at 270 or lower get the same 0.7 size that `staticJudgeNode` gives on a drop.
    float bottom = l->_position.y - Tool.getChangeAnchorOffset(l, Point(0.5f, 0)).y;
    if (bottom <= 270) l->setScale(relativeScale(this, 0.7f * l->_size));
  }
}

S_helicopter_door* S_helicopter::door() const {
  BaseMainLayer* l = LifeTool.layer();
  auto* d = l ? l->publishedNode<S_helicopter_door>("_helicopterDoor") : nullptr;
  return d && !isNodeGone(d) ? d : nullptr;
}

// Seats are recounted from the children before each drop is judged, so a rider who has left frees
// the seat without any bookkeeping on pick-up.
void S_helicopter::resetSeats() {
  _seats[0] = _seats[1] = 0;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); isRole(l)) _seats[l->getPositionX() < kSeat1X + 55 ? 0 : 1] = 1;
}

bool S_helicopter::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = dropBox(node, this, false);
  Point p = b.p;
  resetSeats();
  S_helicopter_door* d = door();
  if (!(p.x > 260 && p.x < getContentSize().width && p.y > -40 && d && d->_status == 2)) return false;
  if (isRole(node)) {
    // A character must be in status 1 to be seated; `roleTouchBegan` brings a seated one back from
    // its other status when it is picked up.
    if (node->_status != 1) return false;
    int seat = p.x < kSeat1X + 50 ? 0 : 1;
    if (_seats[seat]) return false;
    _seats[seat] = 1;
    float dy = 0;
    if (auto* r = dynamic_cast<GenericRole*>(node)) {
      dy = r->sitAction();
      r->roleNodeFall();
    }
    // The value returned by `sitAction` is taken off the seat height, so kinds with a different
    // sitting offset still land on the same seat.
    p = Point(seat == 0 ? kSeat1X : kSeat2X, kSeatY - dy);
  } else if (isProp(node) && b.w < 180) {
    Tool.limitNodePos(p, 294.f, 330.f, 115.f, 145.f);
  } else {
    return false;
  }
  PlaceParams how;
  how.size = 0.7f * node->_size;
  putInto(node, this, p, how);
  return true;
}

void S_helicopter::roleTouchBegan(LifeNode* node) {
  auto* r = dynamic_cast<GenericRole*>(node);
  // A character already in status 1 has no sitting pose to undo.
  if (!r || r->_status == 1) return;
  standOnPickUp(r);
  r->setIgnoreDetect();
  r->recovery();
}

void S_helicopter::onTouchBegan2(float x, float y, const Touches& t) { tap_.began(this, x, y, t); }
void S_helicopter::onTouchMoved2(float x, float y, const Touches& t) { tap_.movedTo(this, x, y, t); }
void S_helicopter::onTouchEnded2(float x, float y, const Touches& t) {
  bool still = tap_.ended(this, x, y, t);
  // `_touchTag` stays set from this tap until `reviveChildTouch` after landing, so a second tap
  // cannot start another flight on top of the running one.
  if (!still || _touchTag || !isTouchNotAlpha(x, y)) return;
  _touchTag = true;
  carEvent();
}

void S_helicopter::carEvent() {
  if (S_helicopter_door* d = door(); d && d->_status == 2) {
    // An opening door already has status 2, but `doorEvent` ignores calls while it moves. Its
    // animation is stopped and the flag cleared by hand, because stopping also drops the callback
    // that would clear it. A door already closing has status 1 and simply finishes.
    if (d->_isDoorMove) {
      d->stopAllActions();
      d->_isDoorMove = false;
    }
    d->doorEvent();
  }
  toFlyOut();
}

void S_helicopter::toFlyOut() {
  _ignoreTouch = true;
  toFly();
  cascadeSetIgnoreTouch(this, true);
  flyOut();
  // The old sound is stopped before its handle is overwritten; afterwards nothing here could stop
  // it.
  stopSound(_flySound);
  _flySound = soundEffect.playEffect("sfx26152022");
}

void S_helicopter::toFly() {
  propeller1DoAction();
  propeller2DoAction();
}

// Spins up by playing the four frames ten times, with the frame time falling from 0.10 to 0.01,
// then loops the two frames of the second set until `toLand` stops it.
void S_helicopter::propeller1DoAction() {
  Sprite* p = _propeller1.get();
  if (!p) return;
  p->stopAllActions();
  std::vector<ActionPtr> steps;
  auto run1 = runOf(std::string(kHeli) + "propeller1/1/frame", 4);
  for (int i = 10; i >= 1; --i) steps.push_back(act::frames(run1, 0.01 * i));
  steps.push_back(act::repeatForever(act::frames(runOf(std::string(kHeli) + "propeller1/2/frame", 2), 0.1)));
  p->runAction(act::sequence(steps), kRotorTag);
}

// Six half turns, from 0.5 s down to 0.25 s, take 2.25 s in all. Then the picture changes and the
// rotor keeps turning 270 degrees every 0.1 s until `toLand`.
void S_helicopter::propeller2DoAction() {
  Sprite* p = _propeller2.get();
  if (!p) return;
  p->stopAllActions();
  std::vector<ActionPtr> steps;
  for (float t : {0.5f, 0.45f, 0.4f, 0.35f, 0.3f, 0.25f}) steps.push_back(act::rotateBy(t, 180));
  Handle<Sprite> hp = snode::handleOf(p);
  steps.push_back(act::fn([hp] {
    if (Sprite* s = hp.get()) s->display(std::string(kHeli) + "propeller2/2.png");
  }));
  steps.push_back(act::repeatForever(act::rotateBy(0.1, 270)));
  p->runAction(act::sequence(steps), kRotorTag);
}

// Takes 6 s: 2 s of waiting while the rotors speed up, 2 s of rising by 30 with a slight tilt, and
// 2 s of moving off while shrinking to half size.
void S_helicopter::flyOut() {
  Handle<S_helicopter> self = snode::handleOf(this);
  runAction(act::sequence({
      act::delay(2),
      act::spawn({act::ease(act::moveBy(2, Point(0, 30)), "sineout"), act::ease(act::rotateBy(2, -2), "sineout")}),
      act::spawn({act::ease(act::moveBy(2, Point(700, 200)), "sinein"), act::ease(act::rotateTo(2, 0), "sinein"),
                  act::ease(act::scaleTo(2, 0.5f, 0.5f), "sinein")}),
      act::fn([self] {
        auto* h = self.get();
        if (!h) return;
        // The negative x scale mirrors the helicopter for the flight the other way, and the very
        // low z puts it behind the scenery. `toFlyBack` keeps the x scale negative as it shrinks,
        // so the picture does not flip on the way.
        h->setScale(-0.3f, 0.3f);
        h->setLocalZOrder(-10000);
        stopSound(h->_flySound);
        h->_farSound = soundEffect.playEffect("sfx26152023");
        h->toFlyBack(2);
      }),
  }));
}

// Takes 19 s: 7 s of shrinking into the distance, a 2 s pause, 5 s and 3 s of approach, then 2 s
// of settling. The way out uses relative moves but the return uses fixed points, so it ends at
// (5136.64, 98) whatever the start was. The argument is not used.
void S_helicopter::toFlyBack(float) {
  Handle<S_helicopter> self = snode::handleOf(this);
  runAction(act::sequence({
      act::spawn({act::ease(act::moveBy(5, Point(-910, 170)), "sinein"), act::scaleTo(5, -0.08f, 0.08f)}),
      act::spawn({act::moveBy(2, Point(-200, 50)), act::scaleTo(2, -0.001f, 0.001f)}),
      act::fn([self] {
        auto* h = self.get();
        if (!h) return;
        auto star = snode::addPicture(h, std::string(kHeli) + "star.png", Point(0, 0), 5000);
        // The star is a child of a helicopter scaled to 0.001, so its own scale must be huge: 1600
        // shows as 1.6, 3000 as 3 and 1000 as 1. It removes itself after 1.6 s, before the 2 s
        // pause ends and the helicopter's scale rises to 0.01, which would make it ten times
        // larger.
        star->setScale(1600);
        star->runAction(act::sequence({act::spawn({act::rotateBy(1, 160), act::scaleTo(1, 3000, 3000)}),
                                       act::spawn({act::rotateBy(0.6, 160), act::scaleTo(0.6, 1000, 1000)}),
                                       act::remove()}));
      }),
      act::delay(2),
      act::fn([self] {
        auto* h = self.get();
        if (!h) return;
        // A positive scale again, so the mirroring ends here, while the helicopter is still tiny.
        h->setScale(0.01f);
        h->setPosition(4130, 570);
        h->setLocalZOrder(-9100);
        stopSound(h->_farSound);
        soundEffect.playEffect("sfx26152024");
      }),
      act::spawn({act::moveTo(5, Point(5136.64f - 160, 98 + 280)), act::scaleTo(5, 0.4f, 0.4f)}),
      act::fn([self] {
        // Brought forward in z between the two approach legs, when it has grown to 0.4.
        if (auto* h = self.get()) h->setLocalZOrder(-3000);
      }),
      act::spawn({act::ease(act::moveTo(3, Point(5136.64f, 128)), "sineout"), act::ease(act::scaleTo(3, 1, 1), "sineout"),
                  act::ease(act::rotateBy(3, -2), "sineout")}),
      act::fn([self] {
        if (auto* h = self.get()) h->toLand();
      }),
      act::spawn({act::ease(act::moveTo(2, Point(5136.64f, 98)), "sineout"), act::ease(act::rotateTo(2, 0), "sineout")}),
      act::fn([self] {
        auto* h = self.get();
        if (!h) return;
        // The door opens on landing even if it was already closed at take-off. Touches are given
        // back last, so nothing can be toggled while the helicopter still moves.
        if (S_helicopter_door* d = h->door(); d && d->_status == 1) d->doorEvent();
        h->reviveChildTouch();
      }),
  }));
}

// Both rotors are in endless loops, so these must be stopped before the finite run-down starts.
// The second rotor gets its first picture back and makes the take-off half turns in reverse order,
// 0.25 s up to 0.5 s. That lasts 2.25 s, slightly longer than the 2 s of settling.
void S_helicopter::toLand() {
  Sprite* p1 = _propeller1.get();
  Sprite* p2 = _propeller2.get();
  if (p1) {
    p1->stopAllActions();
    auto run1 = runOf(std::string(kHeli) + "propeller1/1/frame", 4);
    std::vector<ActionPtr> steps;
    for (int i = 9; i >= 2; --i) steps.push_back(act::frames(run1, 0.01 * i));
    std::vector<std::string> back(run1.rbegin(), run1.rend());
    steps.push_back(act::frames(back, 0.02));
    p1->runAction(act::sequence(steps), kRotorTag);
  }
  if (p2) {
    p2->stopAllActions();
    p2->display(std::string(kHeli) + "propeller2/1.png");
    std::vector<ActionPtr> steps;
    for (float t : {0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f}) steps.push_back(act::rotateBy(t, 180));
    p2->runAction(act::sequence(steps), kRotorTag);
  }
}

void S_helicopter::cascadeSetIgnoreTouch(Node* node, bool flag) {
  auto* l = asLife(node);
  if (l && !l->_myType.empty()) {
    l->_ignoreDetect = flag;
    // The door keeps its own touch flag; its `onTouchBegan2` checks the helicopter's
    // `_ignoreTouch` instead.
    if (l->_categoryName != "s_helicopter_door") l->_ignoreTouch = flag;
  }
  for (auto& c : node->getChildren()) {
    auto* cl = asLife(c.get());
    if (!cl || cl->_myType.empty()) continue;
    if (isRole(cl)) {
      // Characters are only marked through `_policeWalk`, and what they carry as children is not
      // visited. `reviveChildTouch` clears the mark with the same walk.
      if (auto* r = dynamic_cast<GenericRole*>(cl)) r->_policeWalk = flag;
      continue;
    }
    cascadeSetIgnoreTouch(cl, flag);
  }
}

void S_helicopter::reviveChildTouch() {
  _ignoreTouch = false;
  _touchTag = false;
  cascadeSetIgnoreTouch(this, false);
}

// Either sound may still be playing if the node is destroyed in mid-flight.
void S_helicopter::onDestructor() {
  stopSound(_flySound);
  stopSound(_farSound);
}

// ---------------- Door ----------------

void S_helicopter_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_helicopter_door";
  // The prefix has to be settled before `_imgName` is built from it.
  if (params.get("imgNamePre").isString()) _imgNamePre = params.get("imgNamePre").asString();
  _size = 1.3f;
  _imgName = _imgNamePre + "1.png";
}

void S_helicopter_door::loadOther() {
  // `S_helicopter::door` looks the door up under this same name.
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_helicopterDoor", this);
}

void S_helicopter_door::initData() {
  if (_status == 2) {
    // A door saved open is set back to 1 so that `doorEvent` flips it to 2 and plays the opening;
    // called with 2 it would close the door.
    _status = 1;
    doorEvent();
  }
}

std::vector<std::string> S_helicopter_door::frames(bool forward) const {
  auto run = runOf(_imgNamePre, 7);
  if (!forward) std::reverse(run.begin(), run.end());
  return run;
}

bool S_helicopter_door::canBeTouch(const Point& world) {
  if (!isTouchNotAlpha(world.x, world.y, true)) return false;
  // Open, the door stands aside from the cabin: the riders and props it shows over answer there.
  if (_status != 2) return true;
  // Climbs from the character or prop under the finger through its parents. If that reaches the
  // helicopter, the node is aboard and the door gives up the touch; with nothing under the finger
  // the door takes it.
  LifeNode* under = LifeTool.getTouchNodeByPoint(world, {"RoleNode", "DynamicNode"});
  for (Node* n = under; n; n = n->getParent())
    if (n == getParent()) return false;
  return true;
}

void S_helicopter_door::onTouchBegan2(float x, float y, const Touches& t) {
  auto* heli = asLife(getParent());
  // The door reacts on press, not on release, and not while the helicopter ignores touches.
  if (isTouchNotAlpha(x, y, true) && !(heli && heli->_ignoreTouch)) doorEvent();
  tap_.began(this, x, y, t);
}
void S_helicopter_door::onTouchMoved2(float x, float y, const Touches& t) { tap_.movedTo(this, x, y, t); }
void S_helicopter_door::onTouchEnded2(float x, float y, const Touches& t) { tap_.ended(this, x, y, t); }

void S_helicopter_door::doorEvent() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  // Swaps 1 and 2: 1 % 2 + 1 is 2, and 2 % 2 + 1 is 1. The status changes before the animation, so
  // drops are accepted as soon as the door starts to open and refused as soon as it starts to
  // close.
  _status = _status % 2 + 1;
  if (_status == 1)
    closeDoor();
  else
    openDoor();
  LifeTool.saveNodeInfo(this, "status", _status);
}

void S_helicopter_door::openDoor() {
  soundEffect.playEffect("sfx26152020");
  Handle<S_helicopter_door> self = snode::handleOf(this);
  runAction(act::sequence({act::frames(frames(true), 0.1), act::fn([self] {
                             auto* d = self.get();
                             if (!d) return;
                             d->display(d->_imgNamePre + "7.png");
                             d->updateNodeData();
                             // Only now can `doorEvent` act again; until then further presses are
                             // ignored.
                             d->_isDoorMove = false;
                           })}));
}

void S_helicopter_door::closeDoor() {
  soundEffect.playEffect("sfx26152021");
  Handle<S_helicopter_door> self = snode::handleOf(this);
  runAction(act::sequence({act::frames(frames(false), 0.1), act::fn([self] {
                             auto* d = self.get();
                             if (!d) return;
                             d->display(d->_imgNamePre + "1.png");
                             d->updateNodeData();
                             d->_isDoorMove = false;
                           })}));
}

// ---------------- Pad ----------------

void S_helicopter_ground::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_helicopter_ground";
  _ignoreDetect = true;
  _ignoreTouch = true;
  _imgName.clear();
}

void S_helicopter_ground::loadOther() {
  // The pad has no picture of its own to take a size from, so it is set by hand.
  setContentSize(Size(500, 300));
  static const Point lamps[15] = {{133, 183}, {41, 182},  {-11, 162}, {-61, 127}, {-30, 87},
                                  {14, 45},   {103, 18},  {193, -4},  {292, -7},  {391, -5},
                                  {482, 42},  {461, 84},  {422, 128}, {336, 154}, {244, 181}};
  // The list keeps the order of the table, and the blinking follows that order.
  _lampList.clear();
  for (Point p : lamps) {
    auto lamp = snode::addPicture(this, "luxurymall/3/static/helicopter_ground/1.png", p, 50);
    Size s = lamp->getContentSize();
    snode::addPicture(lamp.get(), "luxurymall/3/static/helicopter_ground/2.png", Point(s.width / 2, s.height / 2), -1);
    _lampList.push_back(lamp);
  }
}

void S_helicopter_ground::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  Handle<S_helicopter_ground> self = snode::handleOf(this);
  // Every 0.3 s the next lamp dims to 100 and comes back, which takes 0.6 s, so neighbouring lamps
  // overlap. With 15 lamps a round lasts 4.5 s, and each lamp has finished long before its next
  // turn.
  runAction(act::repeatForever(act::sequence({act::delay(0.3), act::fn([self] {
                                                auto* g = self.get();
                                                if (!g || g->_lampList.empty()) return;
                                                Sprite* lamp = g->_lampList[size_t(g->_nextLamp)].get();
                                                // Wraps from 14 to 0; the check for an empty list
                                                // above also keeps this from dividing by zero.
                                                g->_nextLamp = (g->_nextLamp + 1) % int(g->_lampList.size());
                                                if (lamp)
                                                  lamp->runAction(
                                                      act::sequence({act::fadeTo(0.3, 100), act::fadeTo(0.3, 255)}));
                                              })})));
}

}  // namespace town::luxurymall
