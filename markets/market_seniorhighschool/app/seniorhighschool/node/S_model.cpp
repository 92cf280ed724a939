/*
 * Runs the drone corner as nodes that publish themselves by name on the main layer and look each
 * other up there, so a lookup can give null and callers test it. The power button switches the
 * screen, and the screen's on flag decides whether the joystick's guide runs and whether the photo
 * button takes a picture. The joystick pans and zooms the lens; a photo goes from the lens to a
 * numbered file, and the printer finds it again through the number in storage. Console, cabinet
 * and table decide where dropped props stand. Delayed callbacks hold handles, because their node
 * may be gone by then.
 */
#include "app/seniorhighschool/node/S_model.h"

#include <algorithm>
#include <cmath>

#include "app/seniorhighschool/node/ModelMap.h"
#include "app/seniorhighschool/node/S_storage.h"
#include "engine/action.h"
#include "engine/shot.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/club_props.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/files.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {

constexpr const char* kConsole = "club/static/model/console/";
std::string consolePic(const std::string& n) { return std::string(kConsole) + n; }
std::string screenPic(const std::string& n) { return std::string(modelmap::kPrefix) + "screen/" + n; }

// Returns null when there is no main layer, when nothing is published under the name, or when the
// published node is already gone. The last check matters because an entry on the layer can outlast
// its node.
template <class T>
T* registered(const char* name) {
  BaseMainLayer* l = LifeTool.layer();
  T* n = l ? l->publishedNode<T>(name) : nullptr;
  return n && !isNodeGone(n) ? n : nullptr;
}

// A clone is skipped so that it doesn't take over the name from the real node, which the other
// nodes would then no longer find.
void publishOn(const char* name, LifeNode* node) {
  if (node->_isClone) return;
  if (BaseMainLayer* l = LifeTool.layer()) l->publish(name, node);
}

// `p` is where the node's bottom centre, anchor (0.5, 0), should stand; the offset turns that into
// a position for the anchor the node really has. An absent `z` or `high` is handed on as absent.
void placeOn(LifeNode* node, Node* into, Point p, std::optional<int> z = std::nullopt,
             std::optional<float> high = std::nullopt) {
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.z = z;
  pp.high = high;
  node->placeNode(into, pp);
}

}  // namespace

int clubPhotoNumber() {
  auto n = ST.getNumber("CLUB_PHOTO_NUM");
  // The finite check comes before the cast because turning NaN or infinity into an int is
  // undefined. The fraction is cut off, so a stored 12.7 counts as 12, while a stored 31 gives 0
  // and the next photo starts again at 1.
  if (!n || !std::isfinite(*n)) return 0;
  int v = int(*n);
  return v >= 0 && v <= 30 ? v : 0;
}

std::optional<std::string> clubPhotoPath(int n) {
  return PH.combine(cameraPhotoPath(), "/club/" + std::to_string(n) + ".png");
}

S_model_screen* modelScreen() { return registered<S_model_screen>("_modelScreen"); }
S_model_rocker* modelRocker() { return registered<S_model_rocker>("_modelRocker"); }
S_model_btn_turn* modelBtnTurn() { return registered<S_model_btn_turn>("_modelBtnTurn"); }
S_model_printer* modelPrinter() { return registered<S_model_printer>("_modelPrinter"); }

// ---------------- Console ----------------

void S_model_console::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_model_console";
  _imgName = consolePic("1.png");
  _ignoreTouch = true;
}

void S_model_console::onRender() {
  StaticNode::onRender();
  publishOn("_modelConsole", this);
}

void S_model_console::loadOther() {
  snode::addPicture(this, consolePic("rocker/base.png"), Point(387.0f, 100.5f), 500);
  snode::addPicture(this, consolePic("rocker/base1.png"), Point(387.0f, 110.5f), 500);
}

// Only the two desk tops take props: left of x 140 and right of x 443, and only above y 55. Half
// the width is kept free at both ends so the prop's edges stay on the desk. A prop 60 wide dropped
// at (10, 70) gets the limits 30 to 120 in x and 80 to 117 in y.
std::optional<Point> S_model_console::landing(float w, Point p) {
  if (p.y <= 55) return std::nullopt;
  if (p.x < 140) return Tool.limitNodePos(p, w / 2, 150 - w / 2, 80.f, 117.f);
  if (p.x > 443) return Tool.limitNodePos(p, 425 + w / 2, 555 - w / 2, 80.f, 117.f);
  return std::nullopt;
}

// The size limit is tested on the drop box, but the landing uses the cascade box, which takes in
// the node's children. When it returns false the node has not been moved.
bool S_model_console::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  DropInfo d = DropInfo::of(node, this);
  if (d.r.size.width >= 84) return false;
  auto at = landing(node->getCascadeBoundingBoxWorld().size.width, d.p);
  if (!at) return false;
  placeOn(node, this, *at);
  return true;
}

// ---------------- Power button ----------------

void S_model_btn_turn::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_model_btn_turn";
  // Any saved value other than 1 counts as on, so the status is 1 or 2 from here on and picture()
  // can build its file name from it directly.
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
  _imgName = picture();
  _ignoreDetect = true;
}

std::string S_model_btn_turn::picture() const { return consolePic("btn_turn_" + std::to_string(_status) + ".png"); }

void S_model_btn_turn::loadOther() { publishOn("_modelBtnTurn", this); }

void S_model_btn_turn::initData() { display(picture()); }

void S_model_btn_turn::onTouchBegan2(float, float, const Touches&) {
  soundEffect.playEffect("sfx26119005");
  if (_status == 1)
    turnOn();
  else
    turnOff();
}

// The screen lights at once, without waiting for the drone. If the button was switched off and on
// again before the drone landed, the screen is still on and its own turnOn returns early.
void S_model_btn_turn::turnOn(bool) {
  if (_status == 2) return;
  _status = 2;
  display(picture());
  if (S_model_screen* s = modelScreen()) s->turnOn();
  BaseMainLayer* l = LifeTool.layer();
  if (auto* uav = l ? l->publishedNode<D_uav>("_uav") : nullptr; uav && !isNodeGone(uav)) uav->flyOutAct();
}

// The status changes at once but the screen follows later: the drone gets the darkening step as a
// callback for its flight back. With no live drone the callback runs right here, so the screen
// still goes dark.
void S_model_btn_turn::turnOff(bool) {
  if (_status == 1) return;
  _status = 1;
  display(picture());
  Handle<S_model_btn_turn> self = snode::handleOf(this);
  // The screen darkens when the drone has landed, unless the button was switched on again.
  auto landed = [self] {
    S_model_btn_turn* b = self.get();
    if (!b || b->_status != 1) return;
    if (S_model_screen* s = modelScreen()) s->turnOff();
  };
  BaseMainLayer* l = LifeTool.layer();
  auto* uav = l ? l->publishedNode<D_uav>("_uav") : nullptr;
  if (uav && !isNodeGone(uav))
    uav->flyBackAct(landed);
  else
    landed();
}

void S_model_btn_turn::onExitTransitionStart() {
  // Goes into the same params that ctor reads, so a node built again from this info comes up in
  // the state it was left in.
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

// ---------------- Photo button ----------------

void S_model_btn_photo::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_model_btn_photo";
  _imgName = consolePic("btn_photo_1.png");
  _ignoreDetect = true;
}

void S_model_btn_photo::onTouchBegan2(float, float, const Touches&) {
  // The lock lasts the 0.25 s for which the pressed picture shows, so quick taps don't stack
  // timers. The button clicks and moves with the screen off too; only the photo itself needs the
  // screen on.
  if (!_canTouch) return;
  _canTouch = false;
  display(consolePic("btn_photo_2.png"));
  soundEffect.playEffect("sfx26107018");
  Handle<S_model_btn_photo> self = snode::handleOf(this);
  plan([self] {
    if (S_model_btn_photo* b = self.get()) {
      b->display(consolePic("btn_photo_1.png"));
      b->_canTouch = true;
    }
  }, 0.25f);
  if (S_model_screen* s = modelScreen(); s && s->_isTurnOn) s->takePhotoAct();
}

// ---------------- Joystick ----------------

void S_model_rocker::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_model_rocker";
  _imgName.clear();
  // With no picture of its own the node has no natural size, so the size is set by hand. The shaft
  // and ball are centred on it at x 19, half of 38.
  _contentSize = Size(38, 50);
  _ignoreDetect = true;
}

void S_model_rocker::onRender() {
  StaticNode::onRender();
  publishOn("_modelRocker", this);
}

void S_model_rocker::loadOther() {
  setContentSize(Size(38, 50));
  auto shaft = snode::addPicture(this, consolePic("rocker/shaft.png"), Point(19, 2), 1, Point(0.5f, 0.05f));
  auto ball = snode::addPicture(this, consolePic("rocker/ball.png"), Point(19, kBallRestY), 10, Point(0.5f, 0));
  _shaft = shaft;
  _ball = ball;
}

void S_model_rocker::initData() { openGuide(); }

// Called from initData here and from the screen's turnOn, so the guide starts whichever of the two
// nodes is ready last; the flag keeps it from running twice. The 3 s wait at the start of each
// round also lets the 0.2 s swing back after a release finish first.
void S_model_rocker::openGuide() {
  S_model_screen* s = modelScreen();
  if (!s || !s->_isTurnOn || _guideOn) return;
  _guideOn = true;
  runAction(act::repeatForever(act::sequence(
                {act::delay(3), act::rotateTo(0.15, -20), act::rotateTo(0.3, 40), act::rotateTo(0.15, 0)})),
            kGuideTag);
}

// The guide may be stopped in the middle of a swing, so the rotation is put back to 0 by hand.
// Does nothing when no guide is running.
void S_model_rocker::stopGuide() {
  if (!_guideOn) return;
  _guideOn = false;
  stopActionByTag(kGuideTag);
  setRotation(0);
  _canTouch = true;
}

// The factor is negative because the map moves against the stick, which makes the view travel with
// it. An offset of (50, 0) gives 50 * -6 / 100, a step of -3 in x per tick.
Point S_model_rocker::focusStep() const {
  if (!_offset) return Point();
  return *_offset * (_focusSpeed / _radius);
}

// Starts a tick every 0.02 s that pans for as long as the finger is down, even when it rests.
// Until the first move there is no offset, so the ticks do nothing.
void S_model_rocker::onTouchBegan2(float x, float y, const Touches&) {
  if (!_canTouch) return;
  _canTouch = false;
  _isTouch = true;
  _startPos = Point(x, y);
  Handle<S_model_rocker> self = snode::handleOf(this);
  stopActionByTag(kFocusTag);
  runAction(act::repeatForever(act::sequence({act::delay(0.02), act::fn([self] {
                                                S_model_rocker* r = self.get();
                                                if (!r || !r->_offset) return;
                                                if (S_model_screen* s = modelScreen()) s->moveMapEvent(r->focusStep());
                                              })})),
            kFocusTag);
  if (S_model_screen* s = modelScreen()) s->lensZoomIn();
  _dir = 0;
  stopGuide();
}

void S_model_rocker::onTouchMoved2(float x, float y, const Touches&) {
  if (!_isTouch) return;
  Point offset = Point(x, y) - _startPos;
  // A quarter degree per unit of sideways travel, so the tilt reaches its limit of 30 at 120
  // units.
  float rot = std::clamp(offset.x / 4, -_limitRot, _limitRot);
  stopActionByTag(kBackTag);
  setRotation(rot);
  // The sound plays only when the stick changes sides, not on each move. The first move after a
  // touch always picks a side; later a tilt of exactly 0 keeps the current one, so resting on the
  // middle makes no noise.
  int side = _dir;
  if (_dir == 0)
    side = rot > 0 ? 1 : -1;
  else if (rot < 0 && _dir == 1)
    side = -1;
  else if (rot > 0 && _dir == -1)
    side = 1;
  if (side != _dir) {
    _dir = side;
    soundEffect.playEffect(side == 1 ? "sfx26104092" : "sfx26104091");
  }
  float len = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  // Shortens the offset to the radius but keeps its direction, which caps the pan speed and holds
  // `v` below between -1 and 1. An offset of (300, 400) has length 500 and becomes (60, 80).
  if (len > _radius) offset = offset * (_radius / len);
  _offset = offset;
  float v = offset.y / _radius;
  if (Sprite* sh = _shaft.get()) sh->setScaleX(1 + 0.1f * v);
  if (Sprite* b = _ball.get()) {
    b->setScale(1 + 0.1f * v);
    float by = kBallRestY - 10 * v;
    // The ball sinks as `v` grows, from 15 at rest to 5 at full travel. The other way it rises no
    // higher than 17: past `v` = -0.2 the height is left as it was and only the scale goes on
    // changing.
    if (by <= 17) b->setPositionY(by);
  }
}

// Touches are accepted again only when the 0.2 s swing back has ended. The offset is cleared so
// that the next touch doesn't pan with the old one before its first move.
void S_model_rocker::onTouchEnded2(float, float, const Touches&) {
  if (!_isTouch) return;
  stopActionByTag(kFocusTag);
  Handle<S_model_rocker> self = snode::handleOf(this);
  runAction(act::sequence({act::rotateTo(0.2, 0), act::fn([self] {
                             if (S_model_rocker* r = self.get()) r->_canTouch = true;
                           })}),
            kBackTag);
  if (Sprite* b = _ball.get())
    b->runAction(act::spawn({act::moveTo(0.2, Point(19, kBallRestY)), act::scaleTo(0.2, 1, 1)}));
  if (Sprite* sh = _shaft.get()) sh->runAction(act::scaleTo(0.2, 1, 1));
  _offset.reset();
  _isTouch = false;
  if (S_model_screen* s = modelScreen()) s->lensBack();
  openGuide();
}

// ---------------- Camera screen ----------------

void S_model_screen::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_model_screen";
  _imgName = screenPic("1.png");
  _ignoreDetect = true;
  const Value& mp = params.ref("mapPos");
  // Without a saved point the default from the class stays.
  if (mp.isPoint()) _mapPos = mp.asPoint();
}

void S_model_screen::onRender() {
  StaticNode::onRender();
  publishOn("_modelScreen", this);
}

void S_model_screen::loadOther() {
  Size cs = getContentSize();
  Point c(cs.width / 2 + 4, cs.height / 2 - 4);
  snode::addPicture(this, screenPic("front.png"), c, 100);
  snode::addPicture(this, screenPic("shoulder.png"), Point(235.5f, 235.4f), 100);
  // The z values set the stack from back to front: lens holder -40, flash -30, inner screen -10,
  // front 100. The flash therefore covers the map but not the focus marks, which hang on the inner
  // screen. It starts at opacity 0 and shows only during a photo.
  auto inner = snode::addPicture(this, screenPic("act/1.png"), c, -10);
  _inner = inner;
  auto flash = snode::addPicture(this, screenPic("mask.png"), c, -30);
  flash->setOpacity(0);
  _flash = flash;
  // The lens holder shows no picture of its own; only its content is drawn.
  auto holderPic = Sprite::create(screenPic("mask.png"));
  Size ms = holderPic->getContentSize();
  auto holder = Node::create();
  holder->setContentSize(ms);
  holder->setAnchorPoint(Point(0.5f, 0.5f));
  holder->setPosition(c);
  addChild(holder, -40);
  _holder = Handle<Node>(holder);
  holderPic->setPosition(ms.width / 2, ms.height / 2);
  // The mask picture is the stencil and the lens is a sprite inside the clip. The map is a child
  // of the lens, so scaling or swinging the lens carries the map along while the clip keeps the
  // visible shape still.
  auto clip = ClipNode::create(holderPic);
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  holder->addChild(clip, 1);
  _clip = clip;
  auto lens = Sprite::create(screenPic("mask.png"));
  Size ls = lens->getContentSize();
  _lensRest = Point(ls.width / 2, ls.height / 2);
  lens->setPosition(_lensRest);
  clip->addChild(lens);
  _lens = lens;
  _map = Handle<Node>(modelmap::loadMap(lens.get(), _mapPos));
  // Focus marks under the inner screen's picture.
  Size is = inner->getContentSize();
  auto centre = snode::addPicture(inner.get(), screenPic("center_cir.png"), Point(is.width / 2, is.height / 2), -1);
  _centre = centre;
  struct L {
    float rot;
    Point rest, out;
  };
  // `rest` is a position but `out` is an offset from it, 3 units diagonally away from the middle.
  // The first line moves between (18, 195) and (15, 198).
  const L lines[] = {{0, {18, 195}, {-3, 3}}, {90, {418, 195}, {3, 3}}, {180, {418, 18}, {3, -3}}, {270, {18, 18}, {-3, -3}}};
  _lines.clear();
  for (const L& l : lines) {
    auto s = snode::addPicture(inner.get(), screenPic("corner_line.png"), l.rest, -1, Point(0, 1));
    s->setRotation(l.rot);
    _lines.push_back({s, l.rest, l.out});
  }
  // Shares its index with `_lines`, so both must keep the same length.
  _lineBreath.assign(_lines.size(), false);
}

// The button is the source of the state; without one the screen starts on. Passing true skips the
// early return in turnOff, which would otherwise fire because `_isTurnOn` starts as false, and it
// plays the frames almost instantly.
void S_model_screen::initData() {
  S_model_btn_turn* b = modelBtnTurn();
  if (b && b->_status == 1)
    turnOff(true);
  else
    turnOn(true);
}

Point S_model_screen::mapPos() const {
  Node* m = _map.get();
  return m ? m->getPosition() : _mapPos;
}

// Forward plays pictures 1 to 12 and backward 12 to 1. At 1/16 s a frame that takes 0.75 s; the
// instant form is over in about 12 ms and in effect jumps to the last picture.
void S_model_screen::runFrames(bool forward, bool instant) {
  Sprite* inner = _inner.get();
  if (!inner) return;
  inner->stopAllActions();
  std::vector<std::string> frames;
  for (int i = 1; i <= 12; ++i) frames.push_back(screenPic("act/" + std::to_string(forward ? i : 13 - i) + ".png"));
  inner->runAction(act::frames(frames, instant ? 1.0 / 1000 : 1.0 / 16), kFramesTag);
}

void S_model_screen::turnOn(bool isInitData) {
  if (!isInitData && _isTurnOn) return;
  // Must be set before openGuide is called, since that reads this flag and refuses to start while
  // it is false.
  _isTurnOn = true;
  if (S_model_rocker* r = modelRocker()) r->openGuide();
  runFrames(true, isInitData);
  startBreath();
}

void S_model_screen::turnOff(bool isInitData) {
  if (!isInitData && !_isTurnOn) return;
  _isTurnOn = false;
  if (S_model_rocker* r = modelRocker()) r->stopGuide();
  runFrames(false, isInitData);
}

// The map's position falls as the view goes right or up, so kRight and kUp are the smaller numbers
// and have to be the lower bounds; std::clamp needs them in that order.
Point S_model_screen::restBounded(Point p) {
  return Point(std::clamp(p.x, kRight, kLeft), std::clamp(p.y, kUp, kDown));
}

// Pan steps are dropped while the lens is zooming either way, so they don't fight the map's move
// back in lensBack. While the stick is held the map may pass the rest bounds: x runs from -1260 to
// 78 and y from -170 to 40.
void S_model_screen::moveMapEvent(Point step) {
  Node* m = _map.get();
  if (!m || _zoomIn || _zoomBack) return;
  Point p = m->getPosition() + step;
  p.x = std::clamp(p.x, kRight - kWideX, kLeft + kWideX);
  p.y = std::clamp(p.y, kUp - kWideY, kDown + kWideY);
  m->setPosition(p);
}

void S_model_screen::lensZoomIn() {
  Sprite* lens = _lens.get();
  if (!lens || _zoomIn) return;
  _zoomIn = true;
  stopBreath();
  Handle<S_model_screen> self = snode::handleOf(this);
  lens->runAction(act::sequence({act::scaleTo(0.2, 1.5f, 1.5f), act::fn([self] {
                                   if (auto* s = self.get()) s->_zoomIn = false;
                                 })}),
                  kZoomInTag);
  for (size_t i = 0; i < _lines.size(); ++i) {
    Sprite* l = _lines[i].sprite.get();
    if (!l) continue;
    l->stopAllActions();
    _lineBreath[i] = false;
    l->runAction(act::spawn({act::scaleTo(0.3, 0.5f, 0.5f), act::moveTo(0.3, _lines[i].rest + _lines[i].out)}));
  }
  if (Sprite* c = _centre.get()) c->runAction(act::ease(act::scaleTo(0.3, 0.7f, 0.7f), "sineIn"));
}

void S_model_screen::lensBack() {
  Sprite* lens = _lens.get();
  if (!lens) return;
  if (_zoomIn) {
    lens->stopActionByTag(kZoomInTag);
    _zoomIn = false;
  }
  if (_zoomBack) return;
  _zoomBack = true;
  // The time depends on how far the lens got, so a short touch returns at the same speed as a long
  // one. From scale 1.5 it takes 0.2 s, from 1.25 only 0.1 s.
  double t = std::max(0.0, 0.2 * (lens->getScaleX() - 1) / 0.5);
  stopBreath();
  Handle<S_model_screen> self = snode::handleOf(this);
  lens->runAction(act::sequence({act::scaleTo(t, 1, 1), act::fn([self] {
                                   if (auto* s = self.get()) s->_zoomBack = false;
                                 })}),
                  kZoomBackTag);
  if (Node* m = _map.get()) {
    Point p = m->getPosition();
    // Brings the map back inside the rest bounds in the same time as the lens. A map left at x 60
    // moves by -52 to reach 8; one already inside moves by nothing.
    m->runAction(act::moveBy(t, restBounded(p) - p));
  }
  for (size_t i = 0; i < _lines.size(); ++i) {
    Sprite* l = _lines[i].sprite.get();
    if (!l) continue;
    l->stopAllActions();
    _lineBreath[i] = false;
    l->runAction(act::spawn({act::scaleTo(0.1, 1, 1), act::moveTo(0.1, _lines[i].rest)}));
  }
  // Breathing starts again after 0.4 s, when the lens, which needs 0.2 s at most, and the lines
  // are back at rest. Starting sooner would set two actions against each other on the same
  // sprites.
  if (Sprite* c = _centre.get())
    c->runAction(act::sequence({act::scaleTo(0.1, 1, 1), act::delay(0.3), act::fn([self] {
                                  if (auto* s = self.get()) s->startBreath();
                                })}),
                 kBreathTag + 100);
}

// The flag keeps a second endless action from being laid over the first. Code that stops a line's
// actions must clear it, or the line won't breathe again.
void S_model_screen::breatheLine(size_t i) {
  Sprite* l = _lines[i].sprite.get();
  if (!l || _lineBreath[i]) return;
  _lineBreath[i] = true;
  Point rest = _lines[i].rest, out = rest + _lines[i].out;
  l->runAction(act::repeatForever(act::sequence({act::spawn({act::scaleTo(1, 0.8f, 0.8f), act::moveTo(1, out)}),
                                                 act::spawn({act::scaleTo(1, 1, 1), act::moveTo(1, rest)})})),
               kBreathTag);
}

void S_model_screen::startBreath() {
  if (Sprite* c = _centre.get(); c && !_circleBreath) {
    _circleBreath = true;
    c->runAction(act::repeatForever(act::sequence({act::scaleTo(1, 0.9f, 0.9f), act::scaleTo(1, 1, 1)})), kBreathTag);
  }
  for (size_t i = 0; i < _lines.size(); ++i) breatheLine(i);
  if (Sprite* lens = _lens.get(); lens && !_swing) {
    _swing = true;
    // The lens swings 5 units down when the map's y is above -100 and 5 up otherwise. The way back
    // is a moveTo the rest point, so no drift builds up over the rounds.
    float d = mapPos().y > -100 ? -1.f : 1.f;
    lens->runAction(act::repeatForever(act::sequence({act::moveBy(1, Point(0, 5 * d)), act::moveTo(1, _lensRest)})),
                    kSwingTag);
  }
}

// Puts the sprites back to rest scale and position as well, because an action stopped halfway
// leaves them where they were. Clearing the flags is what lets startBreath work later.
void S_model_screen::stopBreath() {
  if (Sprite* c = _centre.get(); c && _circleBreath) {
    c->stopActionByTag(kBreathTag);
    c->setScale(1);
  }
  _circleBreath = false;
  for (size_t i = 0; i < _lines.size(); ++i) {
    Sprite* l = _lines[i].sprite.get();
    if (l && _lineBreath[i]) {
      l->stopActionByTag(kBreathTag);
      l->setPosition(_lines[i].rest);
      l->setScale(1);
    }
    _lineBreath[i] = false;
  }
  if (Sprite* lens = _lens.get(); lens && _swing) {
    lens->stopActionByTag(kSwingTag);
    lens->setPosition(_lensRest);
  }
  _swing = false;
}

std::optional<int> S_model_screen::capture() {
  // Numbers run from 1 to 30 and then start over, so photo 31 replaces file 1. The number has to
  // be stored here because the printer reads it from storage, not from the return value.
  int n = clubPhotoNumber() + 1;
  if (n > 30) n = 1;
  ST.setNumber("CLUB_PHOTO_NUM", n);
  auto path = clubPhotoPath(n);
  Sprite* lens = _lens.get();
  if (!path || !lens) return std::nullopt;
  if (auto dir = PH.combine(cameraPhotoPath(), "club")) IO.makeDirs(*dir);
  // The path may hold an older photo whose frame is still cached under this name; without the
  // removal that old picture could be shown for the new file.
  if (IO.exists(*path)) R.removeSpriteFrameByImageName(*path);
  Size ls = lens->getContentSize();
  Point lo = lens->convertToWorldSpace(Point(10, 10));
  Point hi = lens->convertToWorldSpace(Point(ls.width - 10, ls.height - 10));
  ShotParams sp;
  sp.nodes = {lens->self()};
  // The area is the lens less a margin of 10 on each side, in world coordinates. Taking the
  // minimum and the absolute difference keeps the size positive even if the node is mirrored.
  sp.rect = Rect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y));
  sp.path = *path;
  sp.isClippingNode = true;
  setVisible(false);
  std::string written = SO.shot(sp);
  // Comes before the result is tested, so the screen is shown again on a failed shot too.
  setVisible(true);
  if (written.empty()) return std::nullopt;
  return n;
}

void S_model_screen::takePhotoAct() {
  // Taps are ignored until the flash has faded, 0.6 s in all. The lock is released by the last
  // step of the flash action, so that action has to run to its end.
  if (_isInTakePhoto) return;
  _isInTakePhoto = true;
  capture();
  stopBreath();
  for (auto& line : _lines) {
    Sprite* l = line.sprite.get();
    if (!l) continue;
    l->stopAllActions();
    l->runAction(act::sequence({act::spawn({act::scaleTo(0.3, 0.5f, 0.5f), act::moveTo(0.3, line.rest + line.out)}),
                                act::spawn({act::scaleTo(0.05, 1, 1), act::moveTo(0.05, line.rest)})}));
  }
  Handle<S_model_screen> self = snode::handleOf(this);
  if (Sprite* c = _centre.get())
    c->runAction(act::sequence({act::scaleTo(0.3, 0.7f, 0.7f), act::scaleTo(0.05, 1, 1), act::fn([self] {
                                  if (auto* s = self.get()) s->startBreath();
                                })}));
  if (Sprite* f = _flash.get())
    f->runAction(act::sequence({act::delay(0.3), act::fadeTo(0.2, 200), act::fadeTo(0.1, 0), act::fn([self] {
                                  S_model_screen* s = self.get();
                                  if (!s) return;
                                  s->_isInTakePhoto = false;
                                  if (S_model_printer* p = modelPrinter()) p->appearPhoto();
                                })}),
                 kFlashTag);
}

void S_model_screen::onExitTransitionStart() {
  // The position is saved only while the screen is on; otherwise the value already in the info
  // stays. ctor reads it back as the map's starting point.
  if (_isTurnOn && _myInfo.isTable()) _myInfo["params"]["mapPos"] = Value(mapPos());
  StaticNode::onExitTransitionStart();
}

// ---------------- Printer ----------------

void S_model_printer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_model_printer";
  _imgName = consolePic("printer.png");
  _ignoreDetect = true;
  _ignoreTouch = true;
}

void S_model_printer::onRender() {
  StaticNode::onRender();
  publishOn("_modelPrinter", this);
}

void S_model_printer::loadOther() {
  Size cs = getContentSize();
  snode::addPicture(this, consolePic("printer_front.png"), Point(cs.width / 2, cs.height / 2), 100);
}

void S_model_printer::appearPhoto() {
  // With ten prints out, the oldest goes before the new one is made. A print that has already gone
  // elsewhere just loses its entry in the list.
  if (_photos.size() >= kMaxPhotos) {
    Handle<LifeNode> first = _photos.front();
    _photos.erase(_photos.begin());
    if (LifeNode* old = first.get(); old && !isNodeGone(old)) {
      LifeTool.removeData(old);
      Tool.removeNode(old);
    }
  }
  int n = clubPhotoNumber();
  // Photo files are numbered from 1, so a missing or invalid stored number falls back to 1.
  if (n < 1) n = 1;
  auto path = clubPhotoPath(n);
  Size cs = getContentSize();
  Value params = Value::object({{"imgName", "club/dynamic/photo.png"},
                                {"tag", n},
                                {"position", Value(Point(cs.width / 2 + 2.5f, cs.height / 2 - 3))},
                                {"cameraPhotoPath", path ? Value(*path) : Value()},
                                {"size", 0.3},
                                {"z", 10}});
  LifeNode* photo = LifeTool.loadUI(Value::object({{"node", "D_photo2"}, {"params", params}}), this);
  if (!photo) return;
  photo->setVisible(false);
  _photos.push_back(snode::handleOf(photo));
  // The scale the photo was loaded with is kept as the target, since the next line squashes it for
  // the start of the slide out of the printer.
  float s = photo->getScaleX();
  photo->setScale(0.2f, 0.1f);
  photo->setLocalZOrder(1);
  photo->setVisible(true);
  photo->setSkewX(-20);
  Handle<LifeNode> h = snode::handleOf(photo);
  Handle<S_model_printer> self = snode::handleOf(this);
  photo->runAction(act::sequence(
      {act::delay(0.02),
       act::spawn({act::skewTo(0.3, 0, 0), act::scaleTo(0.3, s, s), act::moveBy(0.3, Point(15, -250))}),
       act::fn([h, self] {
         LifeNode* p = h.get();
         S_model_printer* pr = self.get();
         if (!p || !pr) return;
         // Released a little aside of where it slid to, as if a finger had let it go there.
         Point at = p->getPosition() + Point(float(N.random(-30, 30)), float(N.random(-10, 5)));
         p->setPosition(at);
         p->placeStaticNode(pr->convertToWorldSpace(at));
       })}));
}

// ---------------- Cabinet ----------------

void S_model_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_model_cabinet";
  _imgName = "club/static/model/cabinet/1.png";
}

void S_model_cabinet::loadOther() {
  Size cs = getContentSize();
  snode::addPicture(this, "club/static/model/cabinet/2.png", Point(107, 115), 500);
  snode::addPicture(this, "club/static/model/cabinet/front.png", Point(cs.width / 2, cs.height / 2), 1000);
}

std::optional<S_model_cabinet::Landing> S_model_cabinet::landing(float w, Point p) {
  if (p.y > 93 && p.y < 152) {
    Tool.limitNodePos(p, 22 + w / 2, 190 - w / 2, 115.f, 123.f);
    // The z falls as y rises, so a prop standing further forward is drawn in front. At y 120 it is
    // 580, between the cabinet's pictures at 500 and 1000.
    return Landing{p, int(700 - p.y)};
  }
  if (p.y > -15 && p.y < 40) {
    Tool.limitNodePos(p, 22 + w / 2, 190 - w / 2, 15.f, 24.f);
    return Landing{p, std::nullopt};
  }
  return std::nullopt;
}

bool S_model_cabinet::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  DropInfo d = DropInfo::of(node, this);
  if (d.r.size.width >= 90 || d.r.size.height >= 70) return false;
  auto at = landing(node->getBoundingBoxWorld().size.width, d.p);
  if (!at) return false;
  placeOn(node, this, at->p, at->z, 10.f);
  return true;
}

// ---------------- Robots' table ----------------

void S_model_table::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_model_table";
  _imgName = "club/static/model/table.png";
  _ignoreTouch = true;
}

void S_model_table::onRender() {
  StaticNode::onRender();
  publishOn("_modelTable", this);
}

bool S_model_table::isRobot(const LifeNode* node) {
  if (!node) return false;
  const std::string& c = node->_categoryName;
  return c == "d_robot4" || c == "d_robot5" || c == "d_robot6";
}

void S_model_table::initData() {
  for (auto& c : getChildren()) {
    auto* n = asLife(c.get());
    if (!isRobot(n) || isNodeGone(n)) continue;
    // A robot listed twice would be drawn more often by the show timer.
    bool listed = std::any_of(_robots.begin(), _robots.end(), [n](const Handle<LifeNode>& h) { return h.get() == n; });
    if (!listed) _robots.push_back(snode::handleOf(n));
  }
  startShowTimer();
}

// Keeps a single wait running. When it fires, one robot is picked at random, and the next wait
// starts only from the callback at the end of its show, so shows don't overlap.
void S_model_table::startShowTimer() {
  if (_timerOn) return;
  _timerOn = true;
  Handle<S_model_table> self = snode::handleOf(this);
  plan([self] {
    S_model_table* t = self.get();
    if (!t) return;
    t->_timerOn = false;
    // Dead handles go first, so the draw covers only robots that are still there. With three left,
    // a draw of 1 to 3 becomes index 0 to 2.
    t->_robots.erase(std::remove_if(t->_robots.begin(), t->_robots.end(),
                                    [](const Handle<LifeNode>& h) { return !h || isNodeGone(h.get()); }),
                     t->_robots.end());
    if (t->_robots.empty()) return;
    LifeNode* r = t->_robots[size_t(N.random(1, int(t->_robots.size())) - 1)].get();
    auto* robot = dynamic_cast<D_robotShow*>(r);
    if (!robot) return;
    robot->playAction([self] {
      if (S_model_table* tt = self.get()) tt->startShowTimer();
    });
  }, kShowWait);
}

// The table has two strips, split at y 117: the back one takes feet at 117 to 141, the front one
// at 82 to 117. A prop 100 wide dropped at (10, 60) falls to the front strip, with limits 70 to
// 530 in x.
std::optional<Point> S_model_table::landing(float w, Point p) {
  if (p.y > 117 && p.x > -20 && p.x < 560) return Tool.limitNodePos(p, 5 + w / 2, 550 - w / 2, 117.f, 141.f);
  if (p.y > 56 && p.y <= 117 && p.x > 0 && p.x < 600) return Tool.limitNodePos(p, 20 + w / 2, 580 - w / 2, 82.f, 117.f);
  return std::nullopt;
}

bool S_model_table::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (node->_myType == "DynamicNode") {
    DropInfo d = DropInfo::of(node, this);
    if (d.r.size.width < 120 && d.r.size.height < 150) {
      if (auto at = landing(node->getBoundingBoxWorld().size.width, d.p)) {
        placeOn(node, this, *at);
        bool listed =
            std::any_of(_robots.begin(), _robots.end(), [node](const Handle<LifeNode>& h) { return h.get() == node; });
        if (isRobot(node) && !listed) _robots.push_back(snode::handleOf(node));
        return true;
      }
    }
  }
  // Reached by nodes that are not dynamic, are too large or miss both strips. The table still
  // answers true for them, unlike the console and the cabinet, which refuse.
  placeFloorFor(node);
  return true;
}

// A robot under the finger leaves the list so the show timer can't pick it; staticJudgeNode lists
// it again when it lands back on the table.
void S_model_table::nodeTouchBegan(LifeNode* node) {
  _robots.erase(std::remove_if(_robots.begin(), _robots.end(),
                               [node](const Handle<LifeNode>& h) { return h.get() == node; }),
                _robots.end());
}

}  // namespace town::seniorhighschool
