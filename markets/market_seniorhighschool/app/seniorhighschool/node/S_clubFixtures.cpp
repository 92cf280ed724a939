/*
 * Builds furniture that changes on a tap, takes released props or casts light. Constructors read
 * saved params and choose pictures, loadOther adds child pictures and derived positions, and
 * initData puts the leaves and candles into their saved state through the same calls a tap uses.
 * The shelves turn a prop's foot point into a clamped landing in local coordinates, then hand it
 * to placeNode. Repeating actions carry tags so that a restart replaces them, and callbacks hold
 * handles that are checked before use. Falling leaves and the spotlight's projection are children
 * of the strip, so their positions are converted to strip space first.
 */
#include "app/seniorhighschool/node/S_clubFixtures.h"

#include <algorithm>

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {
// Landings are worked out for the bottom centre of a prop; adding this offset turns such a point
// into the position for the node's own anchor.
Point bottomOffset(LifeNode* node) { return Tool.getChangeAnchorOffset(node, Point(0.5f, 0)); }
// The resting scale under the current parent, which the closing bounce starts from and returns to.
float entryScale(LifeNode* n) { return relativeScale(n->getParent(), n->_size); }
}  // namespace

// ---------------- Leaves ----------------

void S_base_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_window";
  _tag = params.get("tag").asInt(1);
  _isOpen = params.get("isOpen").truthy();
  // A leaf saved without a closed position takes its own position as the closed one, so the open
  // position can still be derived.
  if (params.get("closePos").isPoint()) {
    _closePos = params.get("closePos").asPoint();
  } else {
    release_print("[CLUB] a leaf without closePos closes at its position:", className());
    _closePos = _position;
  }
  // The anchor sits on the left edge for tag 1 and on the right edge for any other tag, so a
  // change of picture or the closing bounce keeps that edge in place.
  _anchor = _tag == 1 ? Point(0, 0.5f) : Point(1, 0.5f);
  _hasAnchor = true;
  _openOffset = _tag == 1 ? Point(-30, -20) : Point(30, -20);
  _imgName = closedPicture();
}

void S_base_door::loadDisplay() {
  display(_imgName);
  setFlippedX(false);
}

// Derived here and not in the base constructor because S_door2's constructor replaces _openOffset
// afterwards. With tag 1 and a closed position of (100, 200), a window leaf opens at (70, 180) and
// a door leaf at (50, 172).
void S_base_door::loadOther() { _openPos = _closePos + _openOffset; }

void S_base_door::initData() { changeWindow(true); }

// With init set, the loaded _isOpen is shown as it stands; otherwise it is toggled first. Both
// ways end in openDoor or closeDoor, so picture, flip and position change together.
void S_base_door::changeWindow(bool init) {
  if (!init) _isOpen = !_isOpen;
  if (_isOpen)
    openDoor();
  else
    closeDoor();
}

void S_base_door::openEff() { soundEffect.playEffect("sfx26109032"); }
void S_base_door::closeEff() { soundEffect.playEffect("sfx26109033"); }

void S_base_door::openDoor() {
  openEff();
  display(_prePath + "open.png");
  // Both sides share one open picture; tag 1 shows it mirrored. closeDoor takes the flip back
  // because the closed pictures are separate for each tag.
  setFlippedX(_tag == 1);
  setPosition(_openPos);
  updateNodeData();
}

void S_base_door::closeDoor() {
  closeEff();
  display(closedPicture());
  setFlippedX(false);
  setPosition(_closePos);
  // Blocks taps during the 0.15 seconds of the bounce, so the leaf can't be opened while its scale
  // is still moving. The last action clears it; if the sequence were stopped early, the leaf would
  // stay deaf to taps.
  _isDoorMove = true;
  float s = entryScale(this);
  // Set outright before the bounce, so that it begins at the resting scale whatever the scale was
  // before.
  setScale(s);
  Handle<S_base_door> me = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, s * 0.97f, s * 0.97f), act::scaleTo(0.05, s, s), act::fn([me] {
                             if (S_base_door* d = me.get()) d->_isDoorMove = false;
                           })}));
  updateNodeData();
}

void S_base_door::onTouchBegan2(float, float, const Touches&) {
  if (_isDoorMove) return;
  changeWindow();
}

void S_base_door::onExitTransitionStart() {
  // Writes back the same key the constructor reads; a leaf whose info isn't a table keeps no
  // state.
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = _isOpen;
}

void S_base_door2::openEff() { soundEffect.playEffect("sfx26102004"); }
void S_base_door2::closeEff() { soundEffect.playEffect("sfx26102005"); }

void S_door2::ctor(const Value& params) {
  S_base_door2::ctor(params);
  _categoryName = "s_door";
  // The base constructor has already filled in the window's folder and offset, so these lines must
  // follow it, and the picture name has to be built again from the new folder.
  _prePath = "club/static/door/";
  _imgName = closedPicture();
  _openOffset = _tag == 1 ? Point(-50, -28) : Point(50, -28);
}

bool S_door2::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // The drop is answered with true after the node is sent to the floor, so it counts as taken
  // although the leaf holds nothing.
  node->placeFloor();
  return true;
}

// ---------------- Window base ----------------

void S_window_base::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_window_base";
  _imgName = "club/static/window/base.png";
  _ignoreDetect = true;
}

// Picks the picture before the base renders and reads the content size after it, since the leaves'
// start area is measured from that size.
void S_window_base::onRender() {
  if (Tool.isHelloween()) _imgName = "club/background/halloween/10.png";
  StaticNode::onRender();
  Size cs = getContentSize();
  Strip* strip = LifeTool.strip();
  if (strip) {
    // The anchor point in local units, carried through world space into the strip's space, where
    // the leaves live.
    Point a(getAnchorPoint().x * cs.width, getAnchorPoint().y * cs.height);
    _leafOrigin = strip->convertToNodeSpace(convertToWorldSpace(a));
  }
  // A separate child carries the endless timer, apart from actions run on the window itself. The
  // first drop comes at once, the next ones every 0.8 seconds.
  auto holder = Node::create();
  addChild(holder, -27);
  _leafNode = holder;
  Handle<S_window_base> me = snode::handleOf(this);
  holder->runAction(act::repeatForever(act::sequence({act::fn([me] {
                                                         if (S_window_base* b = me.get()) b->dropLeaves();
                                                       }),
                                                       act::delay(0.8)})));
}

void S_window_base::loadOther() { snode::addPicture(this, "club/static/window/shadow.png", Point(96, 73.2f), -1); }

void S_window_base::dropLeaves() {
  Strip* strip = LifeTool.strip();
  if (!strip) return;
  Size cs = getContentSize();
  int w = int(cs.width), h = int(cs.height);
  for (int i = N.random(1, 2); i > 0; --i) {
    auto leaf = Sprite::create("common/leaf1.png");
    leaf->setOpacity(50);
    // Leaves start at or just above the height h over the origin and up to 20 units beyond either
    // side. With h = 200 they start 200 to 220 up and sink by 150 to 190, drifting left by up to
    // the window's width.
    leaf->setPosition(_leafOrigin + Point(float(N.random(-20, w + 20)), float(N.random(h, h + 20))));
    strip->addChild(leaf, -10000);
    float t = float(N.random(20, 60)) / 10;
    // Each leaf fades in quickly, then moves, turns and fades out over the same 2 to 6 seconds,
    // and removes itself at the end, so nothing has to keep track of it.
    leaf->runAction(act::sequence(
        {act::fadeTo(0.12, 255),
         act::spawn({act::moveBy(t, Point(float(N.random(-w, 0)), float(N.random(-h + 10, -h + 50)))),
                     act::rotateBy(t, float(N.random(-180, 180))), act::fadeTo(t, 0)}),
         act::remove()}));
  }
}

// ---------------- Window shelf ----------------

void S_window_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_window_shelf";
  _imgName = "club/static/window/shelf.png";
}

Rect S_window_shelf::getInteractiveBox() {
  Rect b = getBoundingBoxWorld();
  // Doubles the height from the same origin, so the box reaches above the board to where standing
  // props are.
  b.size.height *= 2;
  return b;
}

// The side edges and the bottom are exclusive, and there is no upper limit on y here. On a shelf
// 300 wide, a prop 60 wide released at (10, 80) is clamped to x 35..265 and y 25..35, and lands at
// (35, 35).
std::optional<Point> S_window_shelf::landing(Size e, Size b, Point p) {
  if (p.x <= 0 || p.x >= e.width || p.y <= 0) return std::nullopt;
  Tool.limitNodePos(p, 5 + b.width / 2, e.width - 5 - b.width / 2, 25.f, 35.f);
  return p;
}

bool S_window_shelf::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType == "RoleNode") return false;
  Rect b = node->getBoundingBoxWorld();
  Point foot = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  // A prop let go with its middle over the shelf's board, its foot hanging below it, stands on
  // the board too.
  float mid = convertToNodeSpace(b.center()).y;
  // Any positive value would do: it gets past landing's test for y above 0, and the clamp then
  // lifts it to 25.
  if (foot.y <= 0 && mid > 0 && mid <= getContentSize().height) foot.y = 1;
  auto at = landing(getContentSize(), b.size, foot);
  if (!at) return false;
  PlaceParams pp;
  pp.pos = *at + bottomOffset(node);
  node->placeNode(this, pp);
  return true;
}

// ---------------- Book shelf ----------------

void S_bookshelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bookshelf";
  // The shelf has no picture of its own; loadOther assembles it from parts and so must set the
  // content size itself.
  _imgName.clear();
}

void S_bookshelf::loadOther() {
  setContentSize(Size(300, 250));
  const std::string d = "club/static/bookshelf/";
  struct Pic {
    const char* name;
    Point pos;
    int z;
  };
  // The z values interleave with those from landing: the uprights at 36 and 47 below, and 111 and
  // 122 above, separate the z ranges of neighbouring columns.
  for (const Pic& p : {Pic{"base.png", {164.8f, 148.7f}, 0}, Pic{"shadow.png", {127, 22}, 0},
                       Pic{"shadow.png", {127, 97}, 0}, Pic{"1.png", {127, 26}, 0}, Pic{"1.png", {127, 100}, 100},
                       Pic{"3.png", {80, 54}, 36}, Pic{"3.png", {167, 54}, 47}, Pic{"2.png", {80, 145}, 111},
                       Pic{"2.png", {167, 145}, 122}})
    snode::addPicture(this, d + p.name, p.pos, p.z);
}

std::optional<std::pair<Point, int>> S_bookshelf::landing(Size b, Point p) {
  // The narrowest column is 75 wide, so the width limit leaves room for the clamp in each of them.
  // The lower shelf's height limit of 75 equals the distance between the two shelves' standing
  // lines.
  if (!(p.x > 0 && p.x < 300 && b.width < 75 && p.y > 0)) return std::nullopt;
  bool upper = p.y > 80;
  if (upper && b.height >= 150) return std::nullopt;
  if (!upper && b.height >= 75) return std::nullopt;
  int col = p.x < 88 ? 0 : p.x < 175 ? 1 : 2;
  const float lo[] = {5, 88, 175}, hi[] = {80, 170, 250};
  const int upperM[] = {100, 111, 122}, lowerM[] = {10, 36, 47};
  if (upper)
    Tool.limitNodePos(p, lo[col] + b.width / 2, hi[col] - b.width / 2, 100.f, 110.f);
  else
    Tool.limitNodePos(p, lo[col] + b.width / 2, hi[col] - b.width / 2, 25.f, 35.f);
  // A lower foot gets a higher z and is drawn in front; the span of 10 keeps a prop within its
  // column's layers. A 40 by 60 prop released at (100, 90) goes to the upper middle column, lands
  // at (108, 100) and gets z 10 + 111 = 121.
  int z = upper ? int(110 - p.y) + upperM[col] : int(35 - p.y) + lowerM[col];
  return std::make_pair(p, z);
}

bool S_bookshelf::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // Set ahead of the measuring below, so the box is taken with the book already in its shelved
  // status.
  if (node->_categoryName == "d_book") node->setNodeStatus(2);
  Rect b = node->getCascadeBoundingBoxWorld();
  auto at = landing(b.size, convertToNodeSpace(Point(b.getMidX(), b.getMinY())));
  if (!at) return false;
  PlaceParams pp;
  pp.pos = at->first + bottomOffset(node);
  pp.z = at->second;
  pp.high = 10;
  node->placeNode(this, pp);
  // Keeps a shelved prop and its children from catching later drops; nodeTouchBegan undoes it when
  // the prop is picked up, so the two must stay paired.
  cascadeSetIgnoreDetect(node, true);
  return true;
}

void S_bookshelf::nodeTouchBegan(LifeNode* node) {
  if (node) cascadeSetIgnoreDetect(node, false);
}

// ---------------- Candles ----------------

void S_candle_stack::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_candle_stack";
  // Any tag other than 2 becomes 1, and likewise any status, so the picture, the flame layout and
  // isLit agree on two known values.
  _tag = params.get("tag").asInt(1) == 2 ? 2 : 1;
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _imgName = "club/static/candlestack/" + std::to_string(_tag) + ".png";
  _ignoreDetect = true;
}

void S_candle_stack::loadOther() {
  struct Flame {
    Point pos;
    float scale;
  };
  std::vector<Flame> flames;
  Point glow;
  if (_tag == 1) {
    flames = {{{18.5f, 36.7f}, 1.5f}, {{34.8f, 20.3f}, 1}};
    glow = Point(26.6f, 54.5f);
  } else {
    flames = {{{23.5f, 40.7f}, 1.5f}, {{39.8f, 25.5f}, 1}, {{51.9f, 38.2f}, 1.5f}};
    glow = Point(35.6f, 50.7f);
  }
  for (const Flame& f : flames) {
    // Anchored at the bottom centre, so the flicker stretches a flame upwards while its foot stays
    // put.
    auto s = snode::addPicture(this, "club/static/candlestack/fire.png", f.pos, 0, Point(0.5f, 0));
    s->setScale(f.scale);
    // The base scale is kept because the flicker works relative to it: a flame of 1.5 goes between
    // 1.5 and 1.65 in height.
    _fires.push_back({Handle<Sprite>(s), f.scale});
  }
  _light = Handle<Sprite>(snode::addPicture(this, "club/static/candlestack/light.png", glow, 0));
  if (_tag == 1) snode::addPicture(this, "club/static/candlestack/shadow.png", Point(getContentSize().width / 2, 10), -1);
}

void S_candle_stack::initData() {
  if (isLit())
    lightFire();
  else
    extinFire();
}

namespace {
// Separate tags let the fade and the flicker run side by side on one sprite and still be stopped
// one by one.
constexpr int kFadeTag = 0x6c01, kFlickerTag = 0x6c02;
float flickerTime() { return float(N.random(10, 20)) / 100; }
}  // namespace

void S_candle_stack::lightFire() {
  soundEffect.playEffect("sfx26111018");
  Handle<S_candle_stack> me = snode::handleOf(this);
  auto done = act::fn([me] {
    if (S_candle_stack* c = me.get()) c->_touchTag = false;
  });
  for (Fire& f : _fires) {
    Sprite* s = f.sprite.get();
    if (!s) continue;
    // An unfinished fade-out must be stopped first, as it ends by hiding the sprite; show then
    // undoes a hide that has already happened.
    s->stopActionByTag(kFadeTag);
    s->stopActionByTag(kFlickerTag);
    s->show();
    s->runAction(act::sequence({act::fadeIn(0.3), done}), kFadeTag);
    float t = flickerTime(), b = f.scale;
    s->runAction(act::repeatForever(act::sequence({act::scaleTo(t, b, b * 1.1f), act::scaleTo(t, b, b)})), kFlickerTag);
  }
  if (Sprite* l = _light.get()) {
    l->stopActionByTag(kFadeTag);
    l->stopActionByTag(kFlickerTag);
    l->show();
    l->runAction(act::sequence({act::fadeIn(0.3), done}), kFadeTag);
    float t1 = flickerTime(), t2 = flickerTime();
    l->runAction(act::repeatForever(act::sequence({act::scaleTo(t1, 1.1f, 1.1f), act::fadeIn(t1), act::scaleTo(t2, 1, 1),
                                                   act::fadeTo(t2, 220)})),
                 kFlickerTag);
  }
}

// Stops the flicker along with any fade, then fades and hides each sprite. The end of a fade
// clears _touchTag, which lets the next tap through.
void S_candle_stack::extinFire() {
  soundEffect.playEffect("sfx26111017");
  Handle<S_candle_stack> me = snode::handleOf(this);
  std::vector<Sprite*> all;
  for (Fire& f : _fires)
    if (f.sprite) all.push_back(f.sprite.get());
  if (_light) all.push_back(_light.get());
  for (Sprite* s : all) {
    s->stopActionByTag(kFadeTag);
    s->stopActionByTag(kFlickerTag);
    s->runAction(act::sequence({act::fadeOut(0.3), act::hide(), act::fn([me] {
                                  if (S_candle_stack* c = me.get()) c->_touchTag = false;
                                })}),
                 kFadeTag);
  }
}

void S_candle_stack::candleEvent() {
  if (_touchTag) return;
  _touchTag = true;
  // Status 1 is lit and 2 is out. It changes and is saved before the animation, so the isLit test
  // below already sees the new state.
  _status = isLit() ? 2 : 1;
  LifeTool.saveNodeInfo(this, "status", Value(_status));
  if (isLit())
    lightFire();
  else
    extinFire();
}

void S_candle_stack::onTouchBegan2(float x, float y, const Touches& t) { tap_.began(this, x, y, t); }
void S_candle_stack::onTouchMoved2(float x, float y, const Touches& t) { tap_.moved(this, x, y, t); }
void S_candle_stack::onTouchEnded2(float x, float y, const Touches& t) {
  // The touch goes through the strip's tap helper, and the candles toggle only when it reports a
  // tap at the end.
  if (tap_.ended(this, x, y, t) == snode::StripPassTap::End::Tap) candleEvent();
}

// ---------------- Spotlight ----------------

namespace {
constexpr int kSwingTag = 0x6c10;
}

void S_spotlight::ctor(const Value& params) {
  S_baseLamp::ctor(params);
  _isFlipX = params.get("isFlipX").truthy();
  _needProjection = params.get("needProjection").truthy();
}

void S_spotlight::loadOther() {
  S_baseLamp::loadOther();
  if (!_needProjection) return;
  Strip* strip = LifeTool.strip();
  if (!strip) return;
  auto spot = Sprite::create("club/static/light/1.png");
  // The home point is given relative to the lamp but stored in strip space. As a child of the
  // strip, the spot doesn't turn with the swinging lamp.
  Point home = strip->convertToNodeSpace(convertToWorldSpace(Point(-360, -400)));
  spot->setPosition(home);
  strip->addChild(spot, -9998);
  _projection = spot;
  _projectionHome = home;
}

void S_spotlight::onRender() {
  S_baseLamp::onRender();
  if (_isFlipX) {
    if (auto* b = dynamic_cast<Sprite*>(_bulb.get())) b->setFlippedX(true);
    if (auto* l = dynamic_cast<Sprite*>(_light.get())) {
      l->setFlippedX(true);
      // Mirroring turns the picture but not its place, so the beam is moved to its x for the
      // flipped side.
      l->setPositionX(150);
    }
  }
  startSwing();
}

void S_spotlight::startSwing() {
  stopActionByTag(kSwingTag);
  float t = float(N.random(15, 40)) * 0.1f;
  _swingTime = t;
  // A longer swing time also means a wider swing: t = 2 goes between -3 and 5 degrees, t = 4
  // between -6 and 5. The projection uses the same t to sway 20 units either side of its home.
  runAction(act::repeatForever(act::sequence({act::rotateTo(t, -1.5f * t), act::rotateTo(t, 5)})), kSwingTag);
  if (Sprite* spot = _projection.get()) {
    spot->stopActionByTag(kSwingTag);
    spot->runAction(act::repeatForever(act::sequence({act::moveTo(t, _projectionHome + Point(20, 0)),
                                                      act::moveTo(t, _projectionHome - Point(20, 0))})),
                    kSwingTag);
  }
}

void S_spotlight::openLight(bool noSnd) {
  S_baseLamp::openLight(noSnd);
  if (Sprite* spot = _projection.get()) {
    spot->stopAllActions();
    spot->runAction(act::spawn({act::scaleTo(0.3, 1, 1), act::fadeTo(0.3, 255)}));
  }
  // stopAllActions above has ended the projection's sway too, so the swing must be started again
  // after it; this also draws a new swing time.
  startSwing();
}

void S_spotlight::closeLight(bool noSnd) {
  S_baseLamp::closeLight(noSnd);
  if (Sprite* spot = _projection.get()) {
    // Ends the sway before shrinking and fading the spot, which then rests until openLight starts
    // it again.
    spot->stopAllActions();
    spot->runAction(act::spawn({act::scaleTo(0.3, 0.3f, 0.3f), act::fadeTo(0.3, 0)}));
  }
}

// ---------------- Plain pieces ----------------

void S_sofa::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  // The default picture applies only when the base constructor has left the name empty, so this
  // check has to come after it.
  if (_imgName.empty()) _imgName = "club/static/sofa/1.png";
  _hold.roles = true;
  _hold.maxRoles = 1;
  _canPlaceRole = true;
}

void S_carpet::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  if (_imgName.empty()) _imgName = "club/static/carpet/" + std::to_string(_tag) + ".png";
}

void S_door_out::ctor(const Value& params) {
  StaticNode::ctor(params);
  if (_imgName.empty()) _imgName = "club/static/door/out.png";
  // The doorway is scenery, so it is set to ignore both touches and drop detection.
  _ignoreTouch = true;
  _ignoreDetect = true;
}

}  // namespace town::seniorhighschool
