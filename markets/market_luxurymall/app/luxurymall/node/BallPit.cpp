/*
 * Builds the ball tub and the structures around it, and decides what may be dropped on them. A
 * touch on the tub is turned into tub coordinates and handed to `rectBallMove`, which makes the
 * resting balls near it jump and starts a rustle through `playBallSound`; flags on the balls and
 * on the tub keep jumps and sounds from piling up. The left tower, bridge and right tower share
 * one drop routine in `OceanStructure`, which reads its limits from the `rule()` of the class at
 * hand. Drops are answered by `staticJudgeNode`, which clamps the point before placing the node
 * and returns false when it refuses.
 */
#include "app/luxurymall/node/BallPit.h"

#include "app/luxurymall/node/ShopSlots.h"

#include <cmath>

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

const std::string kDir = "luxurymall/1/static/oceanball/";

// Null when the node is not a `GenericRole`, so callers test the result before using it.
GenericRole* roleOf(LifeNode* n) { return dynamic_cast<GenericRole*>(n); }

}  // namespace

// ---------------- Tub ----------------

const std::vector<Point>& S_oceanball_pool::ballPositions() {
  // Rest points in the tub's own coordinates. `loadBalls` makes one ball for each, and their y
  // also settles the drawing order.
  static const std::vector<Point> list = {
      {70.1f, 137.3f},  {106.6f, 120.4f}, {129.2f, 140.1f}, {126.2f, 100.6f}, {157.5f, 126.8f}, {168.7f, 108.5f},
      {206.1f, 129.2f}, {212.3f, 100.0f}, {246.8f, 120.9f}, {262.9f, 160.0f}, {283.4f, 153.6f}, {284.1f, 131.4f},
      {273.9f, 103.1f}, {301.4f, 169.7f}, {315.2f, 149.8f}, {313.5f, 119.2f}, {295.3f, 90.7f},  {345.1f, 165.0f},
      {344.3f, 142.9f}, {358.4f, 113.3f}, {339.5f, 83.8f},  {378.9f, 136.5f}, {403.3f, 164.2f}, {400.1f, 111.0f},
      {380.6f, 84.1f},  {434.5f, 134.3f}, {421.3f, 88.2f},  {452.4f, 109.7f}, {440.1f, 72.9f},  {471.0f, 161.7f},
      {470.0f, 135.7f}, {473.6f, 113.1f}, {479.0f, 63.5f},  {496.5f, 153.5f}, {510.7f, 125.3f}, {503.1f, 86.4f},
      {531.7f, 140.8f}, {553.5f, 98.0f},  {542.6f, 81.6f},  {569.3f, 162.1f}, {577.3f, 122.6f}, {584.5f, 96.3f},
      {563.4f, 63.0f},  {594.1f, 151.7f}, {615.7f, 125.3f}, {617.7f, 75.7f},  {633.1f, 145.9f}, {650.7f, 119.1f},
      {642.4f, 83.6f},  {665.6f, 149.9f}, {683.5f, 99.3f},  {684.6f, 72.8f},  {708.4f, 138.3f}, {717.5f, 94.7f},
      {739.8f, 151.7f}, {732.1f, 117.5f}, {747.7f, 89.0f},  {779.1f, 163.4f}, {783.1f, 124.8f}, {779.3f, 93.0f},
      {812.2f, 157.1f}, {813.9f, 102.2f}, {274.1f, 206.6f}, {301.3f, 238.8f}, {329.6f, 246.8f}, {363.7f, 235.7f},
      {378.4f, 209.9f}, {364.4f, 191.0f}, {396.1f, 263.3f}, {433.8f, 238.2f}, {505.1f, 243.3f}, {533.0f, 211.2f},
      {521.5f, 180.8f}, {566.7f, 235.8f}};
  return list;
}

void S_oceanball_pool::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_oceanball_pool";
  _imgName = kDir + "master.png";
  _canPlaceRole = true;
}

void S_oceanball_pool::loadOther() {
  // The front wall at 9999 stays above the balls, which take z 52 to 253 from `loadBalls`; the
  // shadow at -1 goes behind.
  Sprite::create(kDir + "front.png")->p(433.4f, 139.5f)->to(this, 9999);
  auto shadow = Sprite::create(kDir + "shadow.png");
  shadow->setScale(1.03f);
  shadow->p(340.1f, 68.6f)->to(this, -1);
  loadBalls();
}

void S_oceanball_pool::loadBalls() {
  _balls.clear();
  for (Point at : ballPositions()) {
    int c = N.random(1, 4);
    // A lower ball is nearer the viewer and gets a higher z: y 63 gives 253, y 263.3 gives 52.
    int z = int(316 - at.y);
    auto ball = std::make_shared<PitBall>();
    ball->display(kDir + "ball/" + std::to_string(c) + ".png");
    ball->_pos = at;
    ball->setPosition(at);
    ball->to(this, z);
    _balls.push_back(ball);
    // An even draw adds a second picture of the same colour at the same spot and z. It is not put
    // in `_balls`, so it stays where it is when the ball jumps.
    if (N.random(1, 4) % 2 == 0) Sprite::create(kDir + "ball/" + std::to_string(c) + "_1.png")->p(at.x, at.y)->to(this, z);
  }
}

bool S_oceanball_pool::rectBallMove(Point p) {
  bool any = false;
  for (auto& h : _balls) {
    PitBall* ball = h.get();
    if (!ball || ball->_isJumping) continue;
    // Measured from the rest point, not from where the ball is drawn. A touch at (100, 130) moves
    // the ball at (70.1, 137.3), 29.9 and 7.3 away, but not the one at (157.5, 126.8), which is
    // 57.5 away in x.
    if (!(std::fabs(p.x - ball->_pos.x) < 50 && std::fabs(p.y - ball->_pos.y) < 50)) continue;
    ball->_isJumping = true;
    // Jump time in seconds, 0.2 to 0.6; a draw of 1 below replaces it and the height with one
    // fixed high jump.
    double t = N.random(20, 60) / 100.0;
    float height = float(N.random(70, 80));
    if (N.random(1, 5) == 1) {
      height = 110;
      t = 0.4;
    }
    // The jump lands on `_pos`, so a ball comes back to its rest point. The callback holds a weak
    // pointer, so the action does not keep its own ball alive, and the flag is cleared only if the
    // ball still exists.
    std::weak_ptr<PitBall> wb = ball->selfAs<PitBall>();
    ball->runAction(act::sequence({act::jumpTo(t, ball->_pos, height, 1), act::fn([wb] {
                                     if (auto b = wb.lock()) b->_isJumping = false;
                                   })}));
    any = true;
  }
  if (any) playBallSound();
  return any;
}

void S_oceanball_pool::playBallSound() {
  // While a rustle is pending further calls do nothing, so a finger dragged through many balls
  // starts at most one sound per `kSettle` seconds.
  if (_sndPending) return;
  static const char* ids[] = {"sfx26106017", "sfx26106018", "sfx26106019"};
  _snd = soundEffect.playEffect(ids[(_moveCnt - 1) % 3]);
  _sndPending = true;
  // Steps 1, 2, 3 and back to 1, so the three rustles play in turn: 3 % 3 + 1 is 1.
  _moveCnt = _moveCnt % 3 + 1;
  Handle<S_oceanball_pool> self = handleOf(this);
  runAction(act::sequence({act::delay(kSettle), act::fn([self] {
                             S_oceanball_pool* pool = self.get();
                             if (!pool) return;
                             pool->_snd = SoundHandle();
                             pool->_sndPending = false;
                             // Read when the delay ends, not when the rustle starts: after a tap
                             // without movement the closing sound follows, while during a drag it
                             // is left out.
                             if (!pool->_isMove) soundEffect.playEffect("sfx26106020");
                           })}));
}

void S_oceanball_pool::onTouchBegan2(float x, float y, const Touches& t) {
  _beganPos = Point(x, y);
  _isMove = false;
  if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeBegin(x, y, t, this);
  rectBallMove(convertToNodeSpace(Point(x, y)));
}

void S_oceanball_pool::onTouchMoved2(float x, float y, const Touches&) {
  _isMove = true;
  rectBallMove(convertToNodeSpace(Point(x, y)));
}

void S_oceanball_pool::onTouchEnded2(float x, float y, const Touches& t) {
  if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeEnd(x, y, t, this);
  // With another finger still down the tub keeps counting as being dragged over.
  if (LifeTool._fingerNum == 0) _isMove = false;
}

bool S_oceanball_pool::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = dropBox(node, this, true);
  float cw = getContentSize().width;
  if (isRole(node) && b.p.x > 0 && b.p.x < cw && b.p.y > -30) {
    // A character 100 wide dropped at (20, 10) is moved to (90, 60): x is held half its width
    // inside 40 to 800, y between 60 and 100.
    clampPoint(b.p, 40 + b.w / 2, 800 - b.w / 2, 60.0f, 100.0f);
    soundEffect.playEffect("sfx26104042");
    PlaceParams how;
    how.pos = b.p;
    node->placeNode(this, how);
    if (GenericRole* r = roleOf(node)) r->play_happy();
    return true;
  }
  // A prop is tested for height alone; the clamp then brings its x into the tub, with a left edge
  // of 60 instead of 40.
  if (isProp(node) && b.p.y > -30) {
    clampPoint(b.p, 60 + b.w / 2, 800 - b.w / 2, 60.0f, 100.0f);
    putInto(node, this, b.p);
    return true;
  }
  return false;
}

// ---------------- Structures ----------------

void OceanStructure::ctor(const Value& params) {
  StaticNode::ctor(params);
  // `ctor` is an ordinary method run on the finished object, so `rule()` reaches the subclass. In
  // the C++ constructor this pure virtual could not be called.
  _categoryName = rule().category;
  _canPlaceRole = true;
  _ignoreTouch = true;
}

int OceanStructure::rolesOn() const {
  int n = 0;
  for (auto& c : getChildren()) n += isRole(asLife(c.get())) ? 1 : 0;
  return n;
}

bool OceanStructure::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  const StructureRule& r = rule();
  DropBox b = dropBox(node, this, true);
  int n = LifeTool.getNodeChildNum(this);
  if (isRole(node)) {
    // Bounds are exclusive and the node count is taken before the drop, so the left tower with
    // `maxNodes` 5 refuses when it already has 5.
    if (!(b.p.x > r.roleMinX && b.p.x < r.roleMaxX && b.p.y > r.roleMinY && n < r.maxNodes)) return false;
    // A separate limit on characters, skipped when 0. The bridge allows 10 nodes but 3 characters,
    // so a fourth is refused even with room left.
    if (r.maxRoles && rolesOn() >= r.maxRoles) return false;
    if (GenericRole* role = roleOf(node)) role->layDownCart(true);
    // On the left tower a drop at (200, -40) passes the test and lands at (140, 80).
    clampPoint(b.p, r.clampMinX, r.clampMaxX, r.clampMinY, r.clampMaxY);
    partNodeFall(node);
    roleSound();
    PlaceParams how;
    how.pos = b.p;
    how.size = r.roleSize;
    node->placeNode(this, how);
    return true;
  }
  // Props are held to a width under 200 and to the shared node count; they are placed without the
  // `roleSize` that characters get.
  if (isProp(node) && node->getContentSize().width < 200 && b.p.y > 0 && n < r.maxNodes) {
    clampPoint(b.p, r.clampMinX, r.clampMaxX, r.clampMinY, r.clampMaxY);
    PlaceParams how;
    how.pos = b.p;
    node->placeNode(this, how);
    return true;
  }
  return false;
}

void OceanStructure::partNodeFall(LifeNode* node) {
  GenericRole* r = roleOf(node);
  if (!r) return;
  // Measured in world units before `placeNode` applies the structure's size. Reaching either 180
  // in width or 200 in height takes the `roleNodeFall` branch.
  Rect box = node->getCascadeBoundingBoxWorld();
  if (box.size.width >= 180 || box.size.height >= 200)
    r->roleNodeFall();
  else
    r->setIgnoreDetect(true);
  r->_notRaiseHand = true;
}

void OceanStructure::roleTouchBegan(LifeNode* node) { backToPlay(node); }

const StructureRule& S_oceanball_left::rule() const {
  // Values are matched to the fields of `StructureRule` by position, so reordering that struct
  // means reordering the three rules too. Here x runs 0 to 230 for the test, then 120 to 140 for
  // the landing.
  static const StructureRule r{"s_oceanball_left", 0, 230, -50, 5, 0, 120, 140, 80, 110, 0.8f, false};
  return r;
}

void S_oceanball_left::loadOther() {
  Size s = getContentSize();
  Sprite::create(kDir + "ladder.png")->p(130.2f, 106.5f)->to(this, 999);
  Sprite::create(kDir + "leftfront.png")->p(s.width / 2, s.height / 2)->to(this, 998);
}

const StructureRule& S_oceanball_bridge::rule() const {
  static const StructureRule r{"s_oceanball_bridge", 0, 370, -55, 10, 3, 115, 325, 20, 40, 0.9f, true};
  return r;
}

void S_oceanball_bridge::loadOther() {
  Sprite::create(kDir + "lineback.png")->p(179.2f, 111.0f)->to(this, -1);
  Sprite::create(kDir + "linefront.png")->p(215.4f, 78.6f)->to(this, 999);
}

void S_oceanball_bridge::initData() {
  // Characters already on the bridge at this point did not pass through `staticJudgeNode`, so
  // their scale is set here, with the same 0.9 as `roleSize` in the rule.
  for (auto& c : getChildren())
    if (LifeNode* l = asLife(c.get()); isRole(l)) l->setScale(0.9f * l->_size);
}

void S_oceanball_bridge::roleSound() {
  shakeAction();
  soundEffect.playEffect("sfx26152010");
}

void S_oceanball_bridge::shakeAction() {
  // One sway takes 0.9 seconds and ends at scale 1. A character landing during it gets the sound
  // in `roleSound` but no second sway, which would pull at the same scale.
  if (_shakeTag) return;
  _shakeTag = true;
  soundEffect.playEffect("sfx26104042");
  Handle<S_oceanball_bridge> self = handleOf(this);
  runAction(act::sequence({act::scaleTo(0.2, 1.03f, 0.98f), act::scaleTo(0.2, 1, 1.02f), act::scaleTo(0.2, 1.03f, 0.98f),
                           act::scaleTo(0.2, 1, 1.02f), act::scaleTo(0.1, 1, 1), act::fn([self] {
                             if (S_oceanball_bridge* b = self.get()) b->_shakeTag = false;
                           })}));
}

const StructureRule& S_oceanball_right::rule() const {
  static const StructureRule r{"s_oceanball_right", -50, 240, -50, 5, 0, 115, 145, 80, 110, 0.8f, false};
  return r;
}

void S_oceanball_right::loadOther() {
  Sprite::create(kDir + "rightup.png")->p(7.0f, 400.9f)->to(this, 999);
  Sprite::create(kDir + "rightfront.png")->p(109.8f, 161.9f)->to(this, 998);
  Sprite::create(kDir + "mask.png")->p(248.2f, 270.5f)->to(this, 997);
  Sprite::create(kDir + "mask2.png")->p(253.9f, 12.2f)->to(this, 997);
  for (Point at : {Point(40.73f, 143), Point(38, 80), Point(3, 104), Point(3, 158)})
    Sprite::create(kDir + "mask_back.png")->p(at.x, at.y)->to(this, 5000);
  // These pictures go into the parent, in its coordinates. Against balls made by `loadBalls`, z
  // 136 falls at about y 180: a ball at y 169.7 has z 146 and is drawn in front, one at y 206.6
  // has z 109 and is drawn behind.
  if (Node* tub = getParent())
    for (Point at : {Point(619, 280), Point(617, 217), Point(584, 242), Point(584, 296)})
      Sprite::create(kDir + "mask_front.png")->p(at.x, at.y)->to(tub, 136);
}

// The registered name is built from the class name by `#T`, so renaming a class changes the name
// it is registered under.
#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_oceanball_pool);
MALL_CLASS(S_oceanball_left);
MALL_CLASS(S_oceanball_bridge);
MALL_CLASS(S_oceanball_right);
#undef MALL_CLASS

}  // namespace town::luxurymall
