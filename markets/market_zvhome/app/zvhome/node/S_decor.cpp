/*
 * Drives five independent pieces of decor that share little beyond the handle helper below. The
 * clock reads the time once and then runs on actions and a timer. The photo and the carpet answer
 * a tap with a short action sequence and hold a busy flag until its last callback clears it. The
 * poster swaps its picture at once. The dustbin deletes the saved entry of what it swallows and
 * can also set an item down beside itself.
 */
#include "app/zvhome/node/S_decor.h"

#include "app/zvhome/node/HomeFit.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {

// Callbacks capture this handle rather than a raw pointer and test get() before use, since they
// run later than the call that made them.
template <class T>
Handle<T> handleOf(T* node) {
  return Handle<T>(std::static_pointer_cast<T>(node->self()));
}

}  // namespace

// ---------------- Clock ----------------

void S_clock::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_clock";
  _imgName = "zvhome/1/static/clock/1.png";
  _ignoreDetect = true;
}

// The hands are anchored at their bottom middle and stand on the middle of the face, so rotating
// them turns them about the centre. At 10:30:15 they start at 315 (hour), 181.5 (minute) and 90
// degrees (second).
void S_clock::loadOther() {
  Size cs = getContentSize();
  Point c(cs.width / 2, cs.height / 2);
  const Point hand(0.5f, 0);
  _hourHand = addPic(this, "zvhome/1/static/clock/2.png", c, 0, hand);
  _minuteHand = addPic(this, "zvhome/1/static/clock/3.png", c, 0, hand);
  _secondHand = addPic(this, "zvhome/1/static/clock/4.png", c, 0, hand);
  addPic(this, "zvhome/1/static/clock/dot.png", c, 2);
  DeviceTime t = deviceClock().now();
  _secondAngle = secondAngle(t.second);
  _secondHand->setRotation(_secondAngle);
  _minuteHand->setRotation(minuteAngle(t.minute, t.second));
  _hourHand->setRotation(hourAngle(t.hour, t.minute));
  // One turn takes 3600 s for the minute hand and 43200 s, or twelve hours, for the hour hand.
  // Both glide on from the start angles set above, so these must be set first.
  _minuteHand->runAction(act::repeatForever(act::rotateBy(3600, 360)));
  _hourHand->runAction(act::repeatForever(act::rotateBy(43200, 360)));
  Handle<S_clock> h = handleOf(this);
  // The second hand jumps once a second instead of gliding. Its angle is kept in `_secondAngle`:
  // 354 goes to 360, and 360 goes to 6, so it does not grow without end.
  schedule(
      [h](float) {
        S_clock* clock = h.get();
        if (!clock) return;
        clock->_secondAngle = nextSecond(clock->_secondAngle);
        if (Sprite* s = clock->_secondHand.get()) s->setRotation(clock->_secondAngle);
      },
      1.0f);
}

// ---------------- Photo ----------------

void S_photo::ctor(const Value& params) {
  StaticNode::ctor(params);
  _imgName = "zvhome/1/static/photo1/1.png";
  _isOpen = paramBool(params, "isOpen", false);
  _ignoreDetect = true;
}

void S_photo::initData() { setPosition(_isOpen ? _position + Point(0, kOffset) : _position); }

// The way in for a tap. openDoor and closeDoor neither test the flag nor change `_isOpen`, and
// they move by relative amounts, so calling them directly or twice in a row would shift the photo
// away from its two places.
void S_photo::doorEvent() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  _isOpen = !_isOpen;
  LifeTool.saveNodeInfo(this, "isOpen", Value(_isOpen));
  if (_isOpen)
    openDoor();
  else
    closeDoor();
}

void S_photo::openDoor() {
  soundEffect.playEffect("sfx26116044");
  Handle<S_photo> h = handleOf(this);
  runAction(act::sequence({act::ease(act::moveBy(0.5, Point(0, kOffset)), "backOut"), act::fn([h] {
                             if (auto* p = h.get()) p->_isDoorMove = false;
                           })}));
}

void S_photo::closeDoor() {
  soundEffect.playEffect("sfx26116045");
  Handle<S_photo> h = handleOf(this);
  // Falls the full 100, then bounces up 2 and down 2, so the sum is exactly -kOffset and the photo
  // ends at `_position`.
  runAction(act::sequence({act::moveBy(0.3, Point(0, -kOffset)), act::moveBy(0.06, Point(0, 2)),
                           act::moveBy(0.03, Point(0, -2)), act::fn([h] {
                             if (auto* p = h.get()) p->_isDoorMove = false;
                           })}));
}

void S_photo::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

void S_photo::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = Value(_isOpen);
}

// ---------------- Poster ----------------

std::string S_poster::picture(int status) {
  return "zvhome/1/static/poster/" + std::to_string(status) + ".png";
}

void S_poster::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_poster";
  _anchor = Point(0.5f, 0.5f);
  _hasAnchor = true;
  _size = 1;
  _ignoreDetect = true;
  // Only pictures 1 and 2 are used, so another status is logged and replaced before the picture
  // path is built.
  if (_status != 1 && _status != 2) {
    release_print("[LAYOUT] S_poster: status", _status, "taken as 1");
    _status = 1;
  }
  _imgName = picture(_status);
}

void S_poster::setNodeStatus(int status) {
  _status = status == 2 ? 2 : 1;
  display(picture(_status));
  soundEffect.playEffect(_status == 2 ? "sfx26102006" : "sfx26102005");
}

// Switches between the two: 1 % 2 + 1 = 2 and 2 % 2 + 1 = 1.
void S_poster::onTouchBegan2(float, float, const Touches&) { setNodeStatus(_status % 2 + 1); }

// ---------------- Carpet ----------------

void S_carpet::ctor(const Value& params) {
  S_baseCarpet::ctor(params);
  _categoryName = "s_carpet";
  _imgName =
      paramText(params, "imgName", "zvhome/1/static/carpet/" + std::to_string(_tag) + ".png");
}

// Carpet 8 does not react. For the others the flag drops further taps during the 0.2 s squash,
// which makes the carpet narrower and taller and then returns it to s, its size relative to the
// parent.
void S_carpet::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch || _tag == 8) return;
  _isTouch = true;
  loadParticle();
  stopAllActions();
  soundEffect.playEffect("sfx26102052");
  float s = relativeScale(getParent(), _size);
  Handle<S_carpet> h = handleOf(this);
  runAction(
      act::sequence({act::scaleTo(0.1, 0.8f * s, 1.2f * s), act::scaleTo(0.1, s, s), act::fn([h] {
                       if (auto* c = h.get()) c->_isTouch = false;
                     })}));
}

// ---------------- Dustbin ----------------

void S_dustbin::ctor(const Value& params) {
  S_baseDustbin::ctor(params);
  _categoryName = "s_dustbin";
  // The tag is limited to 1 or 2. Both picture parts come from `_imgPath`, which must be set here
  // before loadOther adds the second one.
  if (_tag != 1 && _tag != 2) {
    release_print("[LAYOUT] S_dustbin: unknown tag", _tag, "taken as 1");
    _tag = 1;
  }
  _imgPath = paramText(params, "imgPath", "zvhome/1/static/dustbin/");
  _imgName = _imgPath + "1.png";
}

void S_dustbin::loadOther() {
  addPic(this, _imgPath + "2.png", Point(getContentSize().width / 2, 0), 100, Point(0.5f, 0));
}

void S_dustbin::drop(LifeNode* node) {
  if (!node) return;
  LifeTool.removeData(node);
  S_baseDustbin::drop(node);
}

// The half width of the bin and the item's anchor offset are world lengths, so they are divided by
// bgScale() to fit strip positions. A random gap of 15 to 20 keeps items from landing on one exact
// spot. Nothing happens if either node is gone.
void S_dustbin::placeNodeSide(S_dustbin* bin, LifeNode* item) {
  if (isNodeGone(bin) || isNodeGone(item)) return;
  Point p = LifeTool.getFloorPoint(item);
  float binHalf = bin->getBoundingBoxWorld().size.width / 2;
  float right = Tool.getChangeAnchorOffset(item, Point(1, 0)).x;
  p.x = bin->_position.x - float(rng().random(15, 20)) - (binHalf - right) / bgScale();
  Tool.limitNodePos(p, std::nullopt, std::nullopt, std::nullopt, 100);
  item->placeFloor(p);
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_clock", S_clock);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_photo", S_photo);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_poster", S_poster);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_carpet", S_carpet);
static PackageClassRegistrar dustbinRegistrar(
    "zvhome", "app.zvhome.node.S_dustbin",
    [] { return std::static_pointer_cast<Node>(std::make_shared<S_dustbin>()); }, S_dustbin::TAG);

}  // namespace town::zvhome
