/*
 * Runs the band corner's playable pieces: drums and a cymbal that squash and burst when struck,
 * and a keyboard that a tap switches on and off. A strike goes from the touched piece to the kit,
 * which the piece looks up on the layer by its published name, and from the kit to the seated
 * character. The kit and the keyboard each keep their character in a BandSeat, which remembers the
 * last pose so that the next start can alternate. In both, initData has to fill the seat before a
 * pose can start, and lifting the character stops the pose before the seat is emptied.
 */
#include "app/seniorhighschool/node/S_bandKit.h"

#include <algorithm>

#include "app/seniorhighschool/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/props/role_poses.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {

MainLayer* schoolLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

// Looks up a node that published itself on the school layer. The result is null when the layer is
// of another type, the name is not registered as a T, or the node is already gone, so callers must
// test it.
template <class T>
T* registered(const char* name) {
  MainLayer* l = schoolLayer();
  T* n = l ? l->publishedNode<T>(name) : nullptr;
  return n && !isNodeGone(n) ? n : nullptr;
}

ActionPtr sineScaleBy(double t, float sx, float sy) { return act::ease(act::scaleBy(t, sx, sy), "sinein"); }
ActionPtr sineRotateBy(double t, float a, const char* e) { return act::ease(act::rotateBy(t, a), e); }

// Bottom centre of the node's interactive box in `space`.
Point dropFoot(LifeNode* node, Node* space) {
  Rect r = node->getInteractiveBox();
  return space->convertToNodeSpace(Point(r.getMidX(), r.getMinY()));
}

}  // namespace

// ---------------- Pieces ----------------

void S_bandPiece::ctor(const Value& params) {
  StaticNode::ctor(params);
  // Turns the class name into the category by replacing its first letter: "S_band_tray" gives
  // "s_band_tray". As cls is a std::string, the 1 passed to append is a start position, not a
  // length.
  std::string cls = className();
  _categoryName = std::string("s").append(cls, 1);
  _imgName = picture();
  _ignoreDetect = true;
}

void S_bandPiece::onRender() {
  StaticNode::onRender();
  if (auto* l = LifeTool.layer()) l->publish(field(), this);
}

void S_bandPiece::onTouchBegan2(float x, float y, const Touches&) {
  if (strikesAt(convertToNodeSpace(Point(x, y)))) playWorkAct();
}

// One strike. Until the closing callback clears the flag, further strikes are ignored, so two
// squashes never run on one piece at the same time.
void S_bandPiece::playWorkAct() {
  if (_playWorkAct) return;
  _playWorkAct = true;
  soundEffect.playEffect(effect());
  // The burst is given to the floor node, so burstPoint is a fixed spot on the floor and does not
  // follow the piece.
  if (MainLayer* l = schoolLayer())
    if (Node* floor = l->getFloorNode()) snode::addParticle(floor, "club_gu", burstPoint(), 100);
  // Does nothing when the kit is missing, its seat is empty or its character is already playing.
  if (auto* kit = registered<S_band_drum>("_bandDrum")) kit->playRoleAct();
  if (dynamic_cast<S_band_tray*>(this))
    if (auto* brace = dynamic_cast<S_band_trayBrace*>(getParent())) brace->knockFeedback();
  actionFn.slowAction(this, 0.08f * speed(), 0.3f);
  // The callback holds a handle rather than `this`, so a piece removed in mid-animation is simply
  // skipped.
  Handle<S_bandPiece> me = snode::handleOf(this);
  runAction(act::sequence({steps(), act::fn([me] {
                             if (S_bandPiece* p = me.get()) p->_playWorkAct = false;
                           })}));
}

ActionPtr S_band_drumFront::steps() const {
  // The skew leans to -5 and then to 5 while the scale squashes and recovers. The scaleBy steps
  // are relative, so each is followed by scaleTo 1 to keep them from adding up.
  return act::sequence(
      {act::spawn({act::sequence({act::skewTo(0.025, -5, 0), act::skewTo(0.025, 0, 0)}), sineScaleBy(0.05, 1.1f, 0.85f)}),
       act::spawn({act::sequence({act::skewTo(0.025, 5, 0), act::skewTo(0.025, 0, 0)}), act::scaleTo(0.05, 1, 1)}),
       sineScaleBy(0.05, 0.98f, 1.05f), act::scaleTo(0.05, 1, 1)});
}

// The right drum inherits these steps too.
ActionPtr S_band_drumLeft::steps() const {
  return act::sequence({sineScaleBy(0.03, 1.1f, 0.85f), act::scaleTo(0.1, 1, 1), sineScaleBy(0.03, 0.98f, 1.05f),
                        act::scaleTo(0.03, 1, 1)});
}

ActionPtr S_band_tray::steps() const {
  // The relative turns 10, -10, 10, -10 and 0 add up to zero, so the tray ends at the angle it
  // started from without a rotateTo. A changed turn needs its counterpart changed as well.
  return act::sequence({sineRotateBy(0.05, 10, "sineout"),
                        act::spawn({sineRotateBy(0.1, -10, "sinein"), sineScaleBy(0.05, 1.1f, 0.85f)}),
                        act::spawn({sineRotateBy(0.1, 10, "sineout"), act::scaleTo(0.05, 1, 1)}),
                        act::spawn({sineRotateBy(0.1, -10, "sinein"), sineScaleBy(0.05, 0.98f, 1.05f)}),
                        act::spawn({sineRotateBy(0.075, 0, "sineout"), act::scaleTo(0.075, 1, 1)})});
}

void S_band_trayBrace::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_band_trayBrace";
  _imgName = "club/static/band/drum/tray/brace.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

// Shakes the stand under a struck cymbal. It has its own flag because its steps are shorter than
// the tray's, 0.19 s against 0.425 s before any slowing.
void S_band_trayBrace::knockFeedback() {
  if (_beatDrumAct) return;
  _beatDrumAct = true;
  actionFn.slowAction(this, 0.024f, 0.3f);
  Handle<S_band_trayBrace> me = snode::handleOf(this);
  runAction(act::sequence(
      {act::spawn({act::skewTo(0.06, 2, 0), act::sequence({sineScaleBy(0.03, 1.03f, 0.957f), act::scaleTo(0.1, 1, 1)})}),
       act::spawn({act::skewTo(0.015, 0, 0), act::sequence({sineScaleBy(0.03, 0.99f, 1.01f), act::scaleTo(0.03, 1, 1)})}),
       act::fn([me] {
         if (S_band_trayBrace* b = me.get()) b->_beatDrumAct = false;
       })}));
}

// ---------------- Seats ----------------

int BandSeat::nextPose() {
  // Only picks a number; startPose is what records it. After pose 1 this gives 2 however often it
  // is asked, until a start changes lastPose.
  int pose = lastPose ? (*lastPose == 1 ? 2 : 1) : N.random(1, 2);
  return pose;
}

// An empty seat leaves lastPose alone. The value also outlives the character, so the next one to
// sit down continues the alternation.
void BandSeat::startPose(int pose) {
  GenericRole* r = get();
  if (!r) return;
  lastPose = pose;
  if (pose == 1)
    rolePose::play_yoga1(r);
  else
    rolePose::play_sing(r);
}

void BandSeat::stopPose(bool standby) {
  GenericRole* r = get();
  if (!r || !lastPose) return;
  // Each pose has its own stop call, so lastPose must still name the pose that was started.
  // `standby` matters only after singing.
  if (*lastPose == 1) {
    rolePose::stopYogaAction1(r);
  } else {
    rolePose::stopSingAction(r);
    if (standby) rolePose::playStandbyOrOther(r);
  }
}

// ---------------- Drum kit ----------------

void S_band_drum::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_band_drum";
  _imgName.clear();
  _canPlaceRole = true;
  // An unseen seat area with no tap of its own: what sits there and the drums answer a finger.
  _ignoreTouch = true;
  _tblIndex = kHolderId;
}

void S_band_drum::onRender() {
  StaticNode::onRender();
  if (auto* l = LifeTool.layer()) {
    // The name must match the one playWorkAct looks up, or strikes no longer reach the character.
    l->publish("_bandDrum", this);
    l->ownerRoleStaticNode(this);
  }
}

void S_band_drum::loadOther() {
  // The kit has no picture to take a size from, so the drop area is set by hand.
  setContentSize(Size(380, 180));
  if (MainLayer* l = schoolLayer(); l && l->_bg) {
    auto shadow = Sprite::create("club/static/band/drum/shadow.png");
    shadow->setPosition(375.2f, 217.7f);
    shadow->setScaleX(1.2f);
    // The shadow belongs to the layer's background, not to the kit, so its position is in
    // background coordinates.
    l->_bg->addChild(shadow, -9999);
    _shadow = shadow;
  }
}

void S_band_drum::initData() {
  auto* speaker = registered<S_sound2>("_sound");
  if (!speaker) return;
  // Takes the first live character already among the children as the seated one. This must come
  // before playRoleAct, which does nothing for an empty seat.
  for (auto& c : getChildren())
    if (auto* r = dynamic_cast<GenericRole*>(c.get()); r && !isNodeGone(r)) {
      _seat.role = snode::handleOf(r);
      break;
    }
  if (speaker->isOn()) playRoleAct();
}

// Accepts one character whose bottom centre falls within the kit's width and above its foot; there
// is no upper limit. The pose is not started here but by a later strike.
bool S_band_drum::staticJudgeNode(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role || _seat.get()) return false;
  Point p = dropFoot(node, this);
  if (!(p.x > 0 && p.x < getBoundingBoxWorld().size.width && p.y > 0)) return false;
  _seat.role = snode::handleOf(role);
  PlaceParams pp;
  pp.pos = Point(190.0f, seatHeight(role)) + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.z = -75;
  node->placeNode(this, pp);
  return true;
}

float S_band_drum::seatHeight(LifeNode* role) const {
  constexpr float kSeat = 65, kFinger = 50;
  S_band_drumFront* front = nullptr;
  for (auto& c : getChildren())
    if (auto* f = dynamic_cast<S_band_drumFront*>(c.get()); f && !isNodeGone(f) && f->isVisible()) front = f;
  // Without a visible front nothing hides the character, so the normal seat height is enough.
  if (!front || !role) return kSeat;
  // A character no taller than the drum front would sit wholly behind it, out of a finger's
  // reach: it sits higher, so that the upper half of where it takes a touch (a finger's height
  // at least) shows over the front.
  Rect box = role->getTouchBox();
  float top = convertToNodeSpace(Point(0, front->getBoundingBoxWorld().getMaxY())).y;
  // Converting both edges and subtracting gives the height in the kit's own units, whatever its
  // scale.
  float h = convertToNodeSpace(Point(0, box.getMaxY())).y - convertToNodeSpace(Point(0, box.getMinY())).y;
  // With the front's top at 150, a character 200 high shows 100, which gives 50, so the seat stays
  // at 65. One 80 high must show 50 and sits at 150 - 80 + 50 = 120.
  float shown = std::min(h, std::max(h / 2, kFinger));
  return std::max(kSeat, top - h + shown);
}

void S_band_drum::playRoleAct() {
  GenericRole* r = _seat.get();
  // The flag keeps repeated strikes from restarting or switching a pose that is already running.
  if (_isPlayRoleAct || !r) return;
  _isPlayRoleAct = true;
  int pose = _seat.nextPose();
  // This category gets pose 1 each time. As startPose then records 1, the 2 offered by nextPose is
  // overridden again on the next start.
  if (r->_categoryName == "icecream") pose = 1;
  _seat.startPose(pose);
}

void S_band_drum::stopRoleAct() {
  if (!_seat.get()) return;
  _seat.stopPose(true);
  _isPlayRoleAct = false;
}

void S_band_drum::roleTouchBegan(LifeNode* node) {
  if (node != _seat.get()) return;
  // Must come before the seat is cleared: stopRoleAct returns early on an empty seat, and the
  // playing flag would stay set and block the next character.
  stopRoleAct();
  _seat.role = Handle<GenericRole>();
  if (auto* r = dynamic_cast<GenericRole*>(node)) r->recovery();
}

// ---------------- Keyboard ----------------

void S_band_piano::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_band_piano";
  _imgName.clear();
  _canPlaceRole = true;
  _tblIndex = kHolderId;
  _isTurnOn = params.get("isTurnOn").truthy();
}

void S_band_piano::loadOther() {
  auto pic = Sprite::create("club/static/band/piano/1.png");
  Size ps = pic->getContentSize();
  setContentSize(ps);
  // Anchored at its foot, the picture stretches upwards while breathing. It is a separate child,
  // so the seated character is not scaled with it.
  pic->setAnchorPoint(Point(0.5f, 0));
  pic->setPosition(ps.width / 2, 0);
  addChild(pic);
  _picture = pic;
  if (auto* l = LifeTool.layer()) l->ownerRoleStaticNode(this);
}

void S_band_piano::initData() {
  for (auto& c : getChildren())
    if (auto* r = dynamic_cast<GenericRole*>(c.get()); r && !isNodeGone(r)) {
      _seat.role = snode::handleOf(r);
      break;
    }
  // _isTurnOn is already true here, so the argument is needed to get past the early return in
  // playMusic.
  if (_isTurnOn) playMusic(true);
}

void S_band_piano::checkIsPlayMusic() {
  if (_isTurnOn)
    stopMusic();
  else
    playMusic();
}

void S_band_piano::onTouchBegan2(float, float, const Touches&) { checkIsPlayMusic(); }

namespace {
// Lets stopMusic end the breathing loop by itself.
constexpr int kBreathTag = 0x6d20;
}

void S_band_piano::playMusic(bool isInitData) {
  if (_isTurnOn && !isInitData) return;
  _isTurnOn = true;
  // Guarded separately from _isTurnOn so that a second endless loop is never stacked on the first.
  if (Sprite* pic = _picture.get(); pic && !_breathing) {
    _breathing = true;
    pic->runAction(act::repeatForever(act::sequence({act::scaleTo(0.3, 1.03f, 0.97f), act::scaleTo(0.3, 1, 1.03f),
                                                     act::scaleTo(0.3, 1, 1)})),
                   kBreathTag);
  }
  Point at = getPosition();
  // Offsets from the keyboard's own position: at (1000, 200) the first emitter stands at (950,
  // 330).
  _particles.start({at + Point(-50, 130), at + Point(-20, 115), at + Point(10, 130), at + Point(40, 115)});
  playRoleAct();
  soundEffect.playEffect("sfx26101027");
}

void S_band_piano::stopMusic() {
  if (!_isTurnOn) return;
  _isTurnOn = false;
  if (Sprite* pic = _picture.get(); pic && _breathing) {
    _breathing = false;
    pic->stopActionByTag(kBreathTag);
    // The loop may be cut off in mid-stretch, so this short bounce brings the picture back to
    // scale 1.
    pic->runAction(act::sequence({act::scaleTo(0.1, 1.07f, 0.93f), act::scaleTo(0.1, 0.93f, 1.08f), act::scaleTo(0.1, 1, 1)}));
  }
  _particles.stop();
  stopRoleAct();
}

// There is no playing flag as in the kit, so each call moves on to the other pose.
void S_band_piano::playRoleAct() {
  if (!_seat.get()) return;
  _seat.startPose(_seat.nextPose());
}

void S_band_piano::stopRoleAct() { _seat.stopPose(false); }

bool S_band_piano::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  auto* role = dynamic_cast<GenericRole*>(node);
  Point p = dropFoot(node, this);
  if (role && !_seat.get() && p.x > 0 && p.x < getBoundingBoxWorld().size.width && p.y > 0) {
    // The seat is filled first because playRoleAct reads it. A character joining a running
    // keyboard starts its pose at once.
    _seat.role = snode::handleOf(role);
    if (_isTurnOn) playRoleAct();
    PlaceParams pp;
    pp.pos = Point(110.75f, 65.0f) + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    pp.z = -75;
    pp.noIgnore = true;
    node->placeNode(this, pp);
    return true;
  }
  // Anything else falls to the floor, no higher than the keyboard's own foot.
  Strip* strip = LifeTool.strip();
  if (!strip) return false;
  Point world = node->worldpoint();
  Point floor = LifeTool.getFloorPoint(node);
  // With the keyboard at y 120, a floor point of 160 becomes 120, while one of 90 stays 90.
  float y = std::min(getPositionY(), floor.y);
  node->placeFloor(Point(strip->convertToNodeSpace(world).x, y));
  return true;
}

void S_band_piano::roleTouchBegan(LifeNode* node) {
  if (node != _seat.get()) return;
  // Stops the pose while the seat still knows its character. The keyboard itself stays on.
  stopRoleAct();
  _seat.role = Handle<GenericRole>();
  if (auto* r = dynamic_cast<GenericRole*>(node)) r->recovery();
}

void S_band_piano::onExitTransitionStart() {
  // ctor reads this key back, and initData then resumes the music.
  if (_myInfo.isTable()) _myInfo["params"]["isTurnOn"] = _isTurnOn;
}

}  // namespace town::seniorhighschool
