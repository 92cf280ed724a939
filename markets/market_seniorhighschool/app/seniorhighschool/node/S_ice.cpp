/*
 * Simulates an air-hockey table in which physics bodies carry the motion and picture nodes copy
 * their positions after a step. Rendering builds the hole and then the world, and judgeScreen
 * starts or stops the stepping as the strip scrolls. Fingers pull the mallets through mouse
 * joints, contacts lead to sounds, and goals are found after the step by testing invisible
 * markers. A scored puck loses its body and sinks; its successor rises from the hole without a
 * body and gets one on arrival. Collision groups let the puck leave through goal gaps that still
 * hold the mallets back.
 */
#include "app/seniorhighschool/node/S_ice.h"

#include <algorithm>
#include <cmath>

#include "app/seniorhighschool/node/S_storage.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/area_sound.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {

constexpr const char* kDir = "club/static/ice/";
std::string pic(const std::string& n) { return std::string(kDir) + n; }

// The two rails leave a gap at each end for the goals. On the left it runs from (57.9, 131) to
// (81.8, 179.5), about 54 long, so a puck 48 across fits through.
const std::vector<Point> kLowerRail = {{57.9f, 131}, {34.29f, 90}, {483.03f, 90}, {500.5f, 131}};
const std::vector<Point> kUpperRail = {{81.8f, 179.5f}, {104.04f, 219.49f}, {532.02f, 218.82f}, {518.6f, 184.4f}};
// Runs across both goal gaps. The first point is repeated at the end to close the outline.
const std::vector<Point> kFence = {{532.02f, 218.82f}, {483.03f, 90}, {34.29f, 90}, {104.04f, 219.49f}, {532.02f, 218.82f}};
// Just outside the left and right gaps, in that order; goalCheck takes the direction of the goal
// from the index.
const Point kMarkers[] = {{52, 159}, {520, 159}};
constexpr int kEffectTag = 0x7f01;

FixtureDef movingFixture(int16_t group) {
  FixtureDef f;
  f.density = 0.4f;
  f.restitution = 0.5f;
  f.friction = 0;
  f.filter.group = group;
  return f;
}

BodyDef movingBody(Point at) {
  BodyDef d;
  d.type = BodyType::Dynamic;
  d.position = at;
  d.fixedRotation = true;
  d.linearDamping = 0.1f;
  return d;
}

// A half-second mark on a node: while it is set the node's contact sound stays quiet.
bool takeMark(Node* node, bool& mark) {
  if (mark) return false;
  mark = true;
  // The callback writes through a reference into the node, so `mark` must be a member of `node`
  // and is touched only while the handle still finds it. Stopping this action early would leave
  // the mark set and the node silent.
  Handle<Node> h(node->self());
  node->runAction(act::sequence({act::delay(0.5), act::fn([h, &mark] {
                                   if (h.get()) mark = false;
                                 })}),
                  kEffectTag);
  return true;
}

}  // namespace

const Point S_ice_desk::kDefaultPuck(280, 151);
// The new puck rises 30 from here, 121 + 30 = 151, and so ends at kDefaultPuck.
const Point S_ice_desk::kHolePuck(280, 121);

// ---------------- Mallet and puck ----------------

void S_ice_handle::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ice_handle";
  // Any tag but 2 counts as 1, so the picture name below is one of two.
  if (_tag != 2) _tag = 1;
  _imgName = pic("handle/" + std::to_string(_tag) + ".png");
  _ignoreDetect = true;
  _ignoreUpdateTouchTab = true;
  _name = "handleBody";
}

void S_ice_handle::onTouchBegan2(float x, float y, const Touches&) {
  S_ice_desk* desk = _desk.get();
  if (!desk || !desk->_world || !_body.valid()) return;
  soundEffect.playEffect("sfx26125003");
  // A second press replaces the joint, so two joints never pull one mallet.
  if (_joint.valid()) desk->_world->destroyJoint(_joint);
  MouseJointDef def;
  def.bodyA = desk->_edge;
  def.bodyB = _body;
  def.frequencyHz = 5;
  // The joint ties the mallet to the fence body, and joined bodies do not collide by default;
  // without this a dragged mallet would pass through the fence.
  def.collideConnected = true;
  def.maxForce = 1000000;
  def.target = desk->worldTarget(Point(x, y));
  _joint = desk->_world->createMouseJoint(def);
}

void S_ice_handle::onTouchMoved2(float x, float y, const Touches&) {
  S_ice_desk* desk = _desk.get();
  if (desk && _joint.valid()) _joint.setTarget(desk->worldTarget(Point(x, y)));
}

void S_ice_handle::onTouchEnded2(float, float, const Touches&) {
  S_ice_desk* desk = _desk.get();
  if (desk && desk->_world && _joint.valid()) desk->_world->destroyJoint(_joint);
  // Forgetting the joint makes later moves do nothing, also when the world has already gone and
  // there is nothing to destroy.
  _joint = PhysicsJoint();
}

void S_ice_ball::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ice_ball";
  _imgName = pic("ball/1.png");
  // The body's circle is centred on its position, so the picture has to be anchored at its middle
  // to match.
  _anchor = Point(0.5f, 0.5f);
  _hasAnchor = true;
  _ignoreDetect = true;
  _name = "ballBody";
}

// ---------------- Table ----------------

void S_ice_desk::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ice_desk";
  _imgName = pic("base.png");
  _handlePosTb = {Point(120, 140), Point(470, 140)};
  const Value& hp = params.ref("handlePosTb");
  // Saved places count only as a complete pair of points; anything else keeps both defaults.
  if (hp.isTable() && hp.size() == 2 && hp.at(0).isPoint() && hp.at(1).isPoint())
    _handlePosTb = {hp.at(0).asPoint(), hp.at(1).asPoint()};
  const Value& ip = params.ref("icePos");
  _icePos = ip.isPoint() ? ip.asPoint() : kDefaultPuck;
}

void S_ice_desk::onRender() {
  StaticNode::onRender();
  loadHole();
  loadWorld();
  Handle<S_ice_desk> self = snode::handleOf(this);
  // Nothing moves until the first of these checks finds the table near enough and starts the
  // stepping.
  _judgeScreenAct = schedule([self](float) {
    if (auto* d = self.get()) d->judgeScreen();
  }, 1.0f / 30);
}

void S_ice_desk::loadOther() {
  Size cs = getContentSize();
  snode::addPicture(this, pic("mask.png"), Point(cs.width / 2, cs.height), 66, Point(0.5f, 1));
  snode::addPicture(this, pic("mask2.png"), Point(cs.width / 2, cs.height), 999, Point(0.5f, 1));
  _holeCheckNodeTb.clear();
  for (Point m : kMarkers) {
    auto s = snode::addPicture(this, "common/help.png", m, 999);
    s->setVisible(false);
    _holeCheckNodeTb.push_back(Handle<Node>(s));
  }
  // Holds sinking pucks, cut to an outline slightly smaller than the table. At 50 it lies below
  // mask.png at 66, whereas pucks in play are lifted above that by updateZ.
  auto stencil = Sprite::create(pic("base.png"));
  stencil->setScale(0.98f);
  stencil->setPosition(cs.width / 2, cs.height / 2);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  addChild(clip, 50);
  _clip = clip;
}

void S_ice_desk::loadHole() {
  Point at(278.8f, 152.1f);
  snode::addPicture(this, pic("2.png"), at, 0);
  auto cover = snode::addPicture(this, pic("3.png"), at, 9);
  auto inner = snode::addPicture(cover.get(), pic("1.png"), Point(47.6f, 31.3f), -1);
  auto d1 = snode::addPicture(inner.get(), pic("4.png"), Point(75, 59.2f), -2);
  auto d2 = snode::addPicture(inner.get(), pic("5.png"), Point(71.7f, 36), -2);
  // Each door keeps its closed and open place in the inner picture's space; opening slides one up
  // by 22 and the other down by 22.
  _holeDoorTb = {{Handle<Node>(d1), Point(75, 59.2f), Point(75, 81.2f)},
                 {Handle<Node>(d2), Point(71.7f, 36), Point(71.7f, 14)}};
}

// An eight-sided ellipse about 29 by 20 in radius, centred 20 above the body's position, so its
// lowest corner is the position itself. Rounding goes toward minus: 45 degrees gives (20, 34), 135
// degrees gives (-21, 34). Eight corners is also Box2D's usual limit for one polygon.
std::vector<Point> S_ice_desk::handlePolygon() {
  std::vector<Point> out;
  for (int i = 1; i <= 8; ++i) {
    double a = i * 45.0 * M_PI / 180.0;
    // Rounded down; the tiny epsilon keeps exact whole values (cos 90 = 6e-17) from dropping a unit.
    out.push_back(Point(float(std::floor(29 * std::cos(a) + 1e-9)), float(20 + std::floor(20 * std::sin(a) + 1e-9))));
  }
  return out;
}

void S_ice_desk::loadWorld() {
  PhysicsWorldSettings s;
  s.gravity = Point(0, 0);
  s.allowSleeping = true;
  // Keeps a fast puck from jumping over the thin edges between two steps.
  s.continuousPhysics = true;
  _world = std::make_unique<PhysicsWorld>(s);
  auto fence = [&](const std::vector<Point>& pts, int16_t group) {
    FixtureDef f;
    f.friction = 1;
    f.filter.group = group;
    return _world->createEdgeChain(pts, false, f);
  };
  // Shapes that share a negative group do not collide. The puck is also -1, so it ignores this
  // fence and meets only the rails at -2. The body is kept because mouse joints need it as their
  // fixed end.
  _edge = fence(kFence, -1);
  fence(kLowerRail, -2);
  fence(kUpperRail, -2);
  _iceHandleTb.clear();
  _insideTb.clear();
  for (int i = 0; i < 2; ++i) addHandle(i + 1, _handlePosTb[size_t(i)]);
  if (S_ice_ball* b = addBall(_icePos, false)) updateZ(b);
}

S_ice_handle* S_ice_desk::addHandle(int tag, Point pos) {
  Value e = Value::object({{"node", "S_ice_handle"},
                           {"params", Value::object({{"position", Value(pos)}, {"tag", tag}})}});
  auto* h = dynamic_cast<S_ice_handle*>(LifeTool.loadUI(e, this));
  if (!h) return nullptr;
  h->_desk = snode::handleOf(this);
  PhysicsBody body = _world->createBody(movingBody(pos));
  // Both groups differ from -1, so either mallet is held by the fence and strikes the puck, and
  // they differ from each other, so the mallets collide too.
  body.addPolygon(handlePolygon(), movingFixture(tag == 1 ? -2 : -3));
  h->_body = body;
  _iceHandleTb.push_back(snode::handleOf(h));
  _insideTb.push_back(Handle<LifeNode>(snode::handleOf<LifeNode>(h)));
  updateZ(h);
  return h;
}

S_ice_ball* S_ice_desk::addBall(Point pos, bool rising) {
  Value e = Value::object({{"node", "S_ice_ball"}, {"params", Value::object({{"position", Value(pos)}, {"z", 2}})}});
  auto* b = dynamic_cast<S_ice_ball*>(LifeTool.loadUI(e, this));
  if (!b) return nullptr;
  b->_desk = snode::handleOf(this);
  _iceBall = snode::handleOf(b);
  // A rising puck stays without a body, since tick would otherwise overwrite the position its
  // animation sets. goalCheck skips it for the same reason.
  if (!rising) addBallBody(b);
  return b;
}

void S_ice_desk::addBallBody(S_ice_ball* ball) {
  if (!_world || !ball) return;
  PhysicsBody body = _world->createBody(movingBody(ball->getPosition()));
  body.addCircle(kPuckRadius, Point(), movingFixture(-1));
  ball->_body = body;
  // From here on tick sorts the puck by depth; until then it keeps the z it was given.
  _insideTb.push_back(snode::handleOf<LifeNode>(ball));
}

void S_ice_desk::registerTouch(LifeNode* node) {
  if (!node || isNodeGone(node) || !LifeTool.strip()) return;
  // The buckets under the whole table: the physics moves the node anywhere on it.
  Rect r = getBoundingBoxWorld();
  Point a = LifeTool.strip()->convertToNodeSpace(r.origin);
  Point b = LifeTool.strip()->convertToNodeSpace(Point(r.getMaxX(), r.getMaxY()));
  float len = LifeTool.INTERVAL_LENGTH;
  // With a length of 100, a table from strip x 250 to 790 gives the keys 2 to 7. The old keys are
  // dropped first, so repeated calls do not pile up.
  node->_areaTable.clear();
  for (int k = int(std::floor(std::min(a.x, b.x) / len)); k <= int(std::floor(std::max(a.x, b.x) / len)); ++k)
    node->_areaTable.push_back(std::to_string(k));
  LifeTool.clearNodeData(node);
  LifeTool.updateNodeData(node);
}

void S_ice_desk::initData() {
  // Walks a copy, so the loop holds even if the child list changes. Plain pictures have no
  // category name and are passed over.
  for (auto& c : std::vector<NodePtr>(getChildren()))
    if (auto* l = asLife(c.get()); l && !l->_categoryName.empty()) registerTouch(l);
}

void S_ice_desk::judgeScreen() {
  Strip* strip = LifeTool.strip();
  if (!strip) return;
  // At scale 1 and a view 1000 wide, stepping stops once the strip's x falls below -1500. Both
  // calls return at once if the state is already right, so asking 30 times a second is cheap.
  if (strip->getPositionX() - V.w < kFarRight * snode::stripScale())
    stopPhysics();
  else
    startPhysics();
}

void S_ice_desk::startPhysics() {
  if (_inScreen || !_world) return;
  _inScreen = true;
  Handle<S_ice_desk> self = snode::handleOf(this);
  _tick = scheduleUpdate([self](float) {
    if (auto* d = self.get()) d->tick();
  });
  // The listener belongs to the world and outlives a stop, so it is set once per world.
  if (!_contactListener) {
    _contactListener = true;
    _world->setContactListener([self](const PhysicsContact& c) {
      if (auto* d = self.get()) d->onContact(c);
    });
  }
}

void S_ice_desk::stopPhysics() {
  if (!_inScreen) return;
  _inScreen = false;
  // Without steps the bodies keep their places and speeds, and play resumes from there.
  if (_tick) unschedule(_tick);
  _tick = 0;
}

void S_ice_desk::updateZ(LifeNode* node) {
  if (!node || isNodeGone(node)) return;
  Rect box = node->getBoundingBox();
  // Lower on the table means nearer the viewer: a bottom edge at 100 gives 900, one at 150 gives
  // 850.
  node->setLocalZOrder(int(std::lround(1000 - box.getMinY())));
}

void S_ice_desk::tick() {
  if (!_world) return;
  // A fixed step whatever the frame time, so a low frame rate slows the game and does not change
  // the physics.
  _world->step(kStep, 8, 8);
  if (!_world) return;
  for (auto& h : _iceHandleTb)
    if (S_ice_handle* m = h.get(); m && m->_body.valid()) m->setPosition(m->_body.position());
  if (S_ice_ball* b = _iceBall.get(); b && b->_body.valid()) b->setPosition(b->_body.position());
  for (auto& h : _insideTb) updateZ(h.get());
  // Comes last because a goal destroys a body, which Box2D forbids during a step, and takes an
  // entry out of the list looped over above.
  goalCheck();
}

void S_ice_desk::goalCheck() {
  S_ice_ball* b = _iceBall.get();
  if (!b || !b->_body.valid()) return;
  for (size_t i = 0; i < _holeCheckNodeTb.size(); ++i) {
    Node* marker = _holeCheckNodeTb[i].get();
    if (!marker || b->_inHole) continue;
    if (b->isTouchInside(marker->worldpoint())) {
      ballIn(b, i == 0 ? -1 : 1, kMarkers[i]);
      return;
    }
  }
}

void S_ice_desk::ballIn(S_ice_ball* ball, int dir, Point marker) {
  if (_world) _world->destroyBody(ball->_body);
  // The empty body keeps tick from moving the puck and goalCheck from scoring it again while it
  // sinks; leaving _insideTb keeps its z from being recomputed.
  ball->_body = PhysicsBody();
  ball->_inHole = true;
  _insideTb.erase(std::remove_if(_insideTb.begin(), _insideTb.end(),
                                 [ball](const Handle<LifeNode>& h) { return h.get() == ball; }),
                  _insideTb.end());
  soundEffect.playEffect("sfx26139008");
  ClipNode* clip = _clip.get();
  if (clip) Tool.resetParent(ball, clip);
  // The puck sinks 20 further outward: x 52 becomes 32 on the left, 520 becomes 540 on the right.
  // The point is converted because the puck is now a child of the clip.
  Point to = clip ? clip->convertToNodeSpace(convertToWorldSpace(marker + Point(20.f * float(dir), 0))) : marker;
  float s = ball->getScaleX() * 0.8f;
  Handle<S_ice_desk> self = snode::handleOf(this);
  Handle<S_ice_ball> old = snode::handleOf(ball);
  ball->runAction(act::sequence({act::spawn({act::scaleTo(0.2, s, s), act::moveTo(0.2, to)}), act::fn([self, old] {
                                   S_ice_desk* d = self.get();
                                   if (!d) return;
                                   // Points _iceBall at the new puck before the old one is
                                   // removed.
                                   d->newBallFromHole();
                                   if (S_ice_ball* o = old.get()) Tool.removeNode(o);
                                 })}));
}

void S_ice_desk::newBallFromHole() {
  S_ice_ball* b = addBall(kHolePuck, true);
  if (!b) return;
  float s = b->getScaleX();
  b->setScale(0.8f * s);
  // Between 2.png at 0 and the cover at 9, so the puck comes up from behind the cover.
  b->setLocalZOrder(2);
  // initData only reaches the children present when it runs, so a later puck has to be registered
  // here.
  registerTouch(b);
  if (_hasPotSound) sound.stopSound(_potSound);
  _potSound = soundEffect.playEffect("sfx26139009");
  _hasPotSound = true;
  Strip* strip = LifeTool.strip();
  Point at = strip ? strip->convertToNodeSpace(convertToWorldSpace(Point(getContentSize().width / 2, 0))) : getPosition();
  snode::areaSound(_potSound, at, V.w_2, V.w_2 + 100);
  for (auto& d : _holeDoorTb)
    if (Node* n = d.node.get()) n->runAction(act::moveTo(0.5, d.open));
  Handle<S_ice_desk> self = snode::handleOf(this);
  Handle<S_ice_ball> h = snode::handleOf(b);
  b->runAction(act::sequence({act::spawn({act::moveBy(0.6, Point(0, 30)), act::scaleTo(0.6, s, s)}), act::fn([self, h] {
                                S_ice_desk* d = self.get();
                                S_ice_ball* ball = h.get();
                                if (!d || !ball) return;
                                d->updateZ(ball);
                                for (auto& door : d->_holeDoorTb)
                                  if (Node* n = door.node.get()) n->runAction(act::moveTo(0.5, door.closed));
                                // The body is created at the puck's current position, so this
                                // waits until the rise is over.
                                d->addBallBody(ball);
                              })}));
}

// Runs inside the world's step, so it must not create or destroy bodies. Mallet against mallet is
// silent, the puck has one sound for walls and mallets alike, and a mallet on a wall has its own.
void S_ice_desk::onContact(const PhysicsContact& c) {
  auto handleOf = [&](const PhysicsBody& body) -> S_ice_handle* {
    for (auto& h : _iceHandleTb)
      if (S_ice_handle* m = h.get(); m && m->_body == body) return m;
    return nullptr;
  };
  S_ice_ball* ball = _iceBall.get();
  auto isBall = [&](const PhysicsBody& body) { return ball && ball->_body == body; };
  S_ice_handle* ha = handleOf(c.bodyA);
  S_ice_handle* hb = handleOf(c.bodyB);
  bool ba = isBall(c.bodyA), bb = isBall(c.bodyB);
  if (ha && hb) return;
  if (ba || bb) {
    if (takeMark(ball, ball->_ballWallEffect)) soundEffect.playEffect("sfx26139006");
    return;
  }
  if (S_ice_handle* m = ha ? ha : hb)
    if (takeMark(m, m->_handleWallEffect)) soundEffect.playEffect("sfx26139007");
}

bool S_ice_desk::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropInfo d = DropInfo::of(node, this);
  // Keeps roles off the upper right part. Both limits are strict: (340, 180) is refused, (340,
  // 178) is accepted.
  if (node->_myType == "RoleNode" && d.p.x > 328 && d.p.y > 178) return false;
  placeFloorFor(node);
  return true;
}

void S_ice_desk::onExitTransitionStart() {
  if (_world) {
    // Detached before the world is destroyed, so no contact can call back into the table as it
    // leaves.
    _world->clearContactListener();
    _contactListener = false;
    _world->destroy();
  }
  _handlePosTb.clear();
  Value list = Value::table();
  for (auto& h : _iceHandleTb)
    if (S_ice_handle* m = h.get()) {
      _handlePosTb.push_back(m->getPosition());
      list.push(Value(m->getPosition()));
    }
  if (_myInfo.isTable()) {
    // Written only with both mallets present, as the constructor accepts nothing but a pair.
    if (list.size() == 2) _myInfo["params"]["handlePosTb"] = list;
    S_ice_ball* b = _iceBall.get();
    // A puck that is sinking is not saved, so the earlier icePos stays.
    if (b && !b->_inHole) _myInfo["params"]["icePos"] = Value(b->getPosition());
  }
  stopPhysics();
  if (_judgeScreenAct) unschedule(_judgeScreenAct);
  _judgeScreenAct = 0;
  _world.reset();
}

}  // namespace town::seniorhighschool
