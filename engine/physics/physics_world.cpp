/*
 * Runs a Box2D world through shared records that the public handles point to. Box2D user data
 * holds raw pointers back to those records, and the world's own lists keep the records alive for
 * as long as Box2D may report them. Input is checked and converted to metres and radians before it
 * reaches Box2D. A step gathers contacts, hands them to the listener, then destroys the bodies
 * doomed meanwhile. Ending the world blanks the records first, so a handle held elsewhere finds
 * null pointers instead of freed objects.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <iostream>

#include "engine/error.h"
#include "engine/physics/physics_internal.h"

namespace town {

namespace physics_detail {

void logPhysics(const std::string& message) { std::cerr << "physics: " << message << "\n"; }

namespace {

// The raw pointer stays good because the world's body list holds the record until after its b2Body
// has been destroyed.
BodyRec* recOf(b2Fixture* f) {
  return reinterpret_cast<BodyRec*>(f->GetBody()->GetUserData().pointer);
}
const FixtureRec* fixtureRecOf(b2Fixture* f) {
  return reinterpret_cast<const FixtureRec*>(f->GetUserData().pointer);
}
// Ordering by address gives two bodies the same key whichever of them Box2D reports as A.
std::pair<BodyRec*, BodyRec*> pairKey(BodyRec* a, BodyRec* b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

WorldImpl::WorldImpl(const PhysicsWorldSettings& s)
    : ratio(s.unitsPerMetre), world(std::make_unique<b2World>(b2Vec2(s.gravity.x, s.gravity.y))) {
  world->SetAllowSleeping(s.allowSleeping);
  world->SetContinuousPhysics(s.continuousPhysics);
  world->SetContactListener(this);
  world->SetDestructionListener(this);
  ground = std::make_shared<BodyRec>();
  ground->world = this;
  b2BodyDef bd;
  bd.type = b2_staticBody;
  bd.userData.pointer = reinterpret_cast<uintptr_t>(ground.get());
  ground->body = world->CreateBody(&bd);
  bodies.push_back(ground);
}

WorldImpl::~WorldImpl() { teardown(); }

// Counts touching fixture pairs per body pair and queues an event only on the step from 0 to 1. If
// a body lands with two fixtures on the same floor body, the first call raises the count to 1 and
// queues; the second raises it to 2 and returns.
void WorldImpl::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  BodyRec* ra = recOf(fa);
  BodyRec* rb = recOf(fb);
  if (!ra || !rb) return;
  // Only the first touching fixture pair of two bodies begins their contact.
  if (touching[pairKey(ra, rb)]++ > 0) return;
  // The count above is kept even with no listener. A listener set while two bodies already touch
  // therefore hears of them only after they have parted and met again.
  if (!listener) return;
  Pending p;
  // Shared references keep both records alive until dispatch, even if an earlier callback destroys
  // a body.
  p.a = ra->shared_from_this();
  p.b = rb->shared_from_this();
  if (const FixtureRec* x = fixtureRecOf(fa)) {
    p.idA = x->id;
    p.segA = x->segment;
  }
  if (const FixtureRec* x = fixtureRecOf(fb)) {
    p.idB = x->id;
    p.segB = x->segment;
  }
  p.sensor = fa->IsSensor() || fb->IsSensor();
  queued.push_back(std::move(p));
}

// Undoes one count of BeginContact. Erasing the entry at zero is what lets the next touch of the
// same bodies be reported as a new contact.
void WorldImpl::EndContact(b2Contact* contact) {
  BodyRec* ra = recOf(contact->GetFixtureA());
  BodyRec* rb = recOf(contact->GetFixtureB());
  if (!ra || !rb) return;
  auto it = touching.find(pairKey(ra, rb));
  if (it == touching.end()) return;
  if (--it->second <= 0) touching.erase(it);
}

// Box2D calls this for joints destroyed along with a body, not for those passed to DestroyJoint,
// so destroyJointNow does its own clean-up. The record is blanked before it leaves the list
// because handles may still share it.
void WorldImpl::SayGoodbye(b2Joint* joint) {
  // A body went and took this joint with it.
  auto* rec = reinterpret_cast<JointRec*>(joint->GetUserData().pointer);
  if (!rec) return;
  rec->joint = nullptr;
  rec->world = nullptr;
  auto it = std::find_if(joints.begin(), joints.end(),
                         [rec](const std::shared_ptr<JointRec>& j) { return j.get() == rec; });
  if (it != joints.end()) joints.erase(it);  // may free rec: not touched afterwards
}

void WorldImpl::step(float dt, int velocityIterations, int positionIterations) {
  if (!alive()) return;
  if (stepping || dispatching) {
    logPhysics("step requested from inside a step or a contact callback; ignored");
    return;
  }
  if (!finite(dt) || dt <= 0) return;
  stepping = true;
  world->Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
  stepping = false;
  // A teardown asked for while Box2D was running only set this flag; the world can be freed now
  // that Step has returned.
  if (destroyRequested) {
    teardown();
    return;
  }
  // Runs with stepping already false and the Box2D world unlocked, which is why callbacks may
  // create bodies and joints here.
  dispatchContacts();
  if (!world) return;  // a callback ended the world
  // Each record is in this list at most once, since requestDestroy turns away records already
  // marked.
  auto doomed = std::move(toDestroy);
  toDestroy.clear();
  for (const auto& rec : doomed) destroyBodyNow(rec);
}

void WorldImpl::dispatchContacts() {
  auto events = std::move(queued);
  queued.clear();
  dispatching = true;
  for (const auto& e : events) {
    // A callback that ends the world or clears the listener stops the remaining events. One that
    // replaces the listener sends them to the new one.
    if (!world || !listener) break;
    // A body destroyed by an earlier callback reports nothing more.
    if (!e.a->alive() || !e.b->alive()) continue;
    std::shared_ptr<ContactCallback> cb = listener;  // survives the callback replacing it
    PhysicsContact c;
    c.bodyA = PhysicsBody(e.a);
    c.bodyB = PhysicsBody(e.b);
    c.fixtureIdA = e.idA;
    c.fixtureIdB = e.idB;
    c.segmentA = e.segA;
    c.segmentB = e.segB;
    c.sensor = e.sensor;
    guarded("physics contact", [&] { (*cb)(c); });
  }
  dispatching = false;
}

// Destroys at once when nothing is running, otherwise marks and queues the body for the end of
// step. The mark makes alive() false immediately, so a second request returns at the first check.
void WorldImpl::requestDestroy(const std::shared_ptr<BodyRec>& rec) {
  if (!rec || !rec->alive() || rec->world != this) return;
  if (stepping || dispatching || world->IsLocked()) {
    rec->pendingDestroy = true;
    toDestroy.push_back(rec);
    return;
  }
  destroyBodyNow(rec);
}

void WorldImpl::destroyBodyNow(const std::shared_ptr<BodyRec>& rec) {
  // Tests the body pointer and not alive(), because records queued by requestDestroy are already
  // marked and would otherwise never be destroyed.
  if (!rec || !rec->body || !world) return;
  b2Body* body = rec->body;
  // The record must still be listed and its pointers set here: DestroyBody calls back into
  // EndContact and SayGoodbye, and EndContact looks up the record through the body.
  world->DestroyBody(body);  // says goodbye to its joints and ends its contacts
  rec->body = nullptr;
  rec->world = nullptr;
  // The keys are raw addresses. An entry left behind could be matched by a later record allocated
  // at the same address and swallow its first contact.
  for (auto it = touching.begin(); it != touching.end();) {
    if (it->first.first == rec.get() || it->first.second == rec.get()) {
      it = touching.erase(it);
    } else {
      ++it;
    }
  }
  bodies.erase(std::remove(bodies.begin(), bodies.end(), rec), bodies.end());
}

// The caller must hold its own reference to the record, as the erase below may drop the last one
// in the list while rec is only a plain reference.
void WorldImpl::destroyJointNow(JointRec& rec) {
  if (!rec.joint || !world) return;
  b2Joint* j = rec.joint;
  rec.joint = nullptr;
  rec.world = nullptr;
  world->DestroyJoint(j);
  joints.erase(
      std::remove_if(joints.begin(), joints.end(),
                     [&rec](const std::shared_ptr<JointRec>& p) { return p.get() == &rec; }),
      joints.end());
}

// Inside a Box2D step this only leaves a request, which step() carries out afterwards. Otherwise
// it blanks every record before dropping the lists, and detaches the listeners before freeing the
// b2World so that nothing calls back into cleared state. A second call finds no world and returns.
void WorldImpl::teardown() {
  if (!world) return;
  if (stepping) {
    destroyRequested = true;
    return;
  }
  for (auto& j : joints) {
    j->joint = nullptr;
    j->world = nullptr;
  }
  for (auto& b : bodies) {
    b->body = nullptr;
    b->world = nullptr;
  }
  for (auto& b : toDestroy) {
    b->body = nullptr;
    b->world = nullptr;
  }
  joints.clear();
  bodies.clear();
  toDestroy.clear();
  touching.clear();
  queued.clear();
  listener.reset();
  world->SetContactListener(nullptr);
  world->SetDestructionListener(nullptr);
  world.reset();
  destroyRequested = false;
}

}  // namespace physics_detail

using physics_detail::BodyRec;
using physics_detail::JointRec;
using physics_detail::logPhysics;
using physics_detail::WorldImpl;

namespace {

// Turns negative, infinite and NaN values into 0, which keeps them away from the checks Box2D
// asserts on damping.
float nonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const Point& gravity, float unitsPerMetre)
    : PhysicsWorld(PhysicsWorldSettings{gravity, unitsPerMetre}) {}

// Replaces unusable settings instead of failing. The ratio must be positive because every length
// going into Box2D is divided by it; gravity that is not finite becomes zero.
PhysicsWorld::PhysicsWorld(const PhysicsWorldSettings& settings) {
  PhysicsWorldSettings s = settings;
  if (!std::isfinite(s.unitsPerMetre) || s.unitsPerMetre <= 0) {
    logPhysics("units per metre must be positive; using " + std::to_string(kDefaultUnitsPerMetre));
    s.unitsPerMetre = kDefaultUnitsPerMetre;
  }
  if (!physics_detail::finite(s.gravity)) s.gravity = {0, 0};
  unitsPerMetre_ = s.unitsPerMetre;
  impl_ = std::make_shared<WorldImpl>(s);
}

PhysicsWorld::~PhysicsWorld() { destroy(); }

// The implementation object is emptied but kept, so later calls on this world can still ask it
// whether it is alive.
void PhysicsWorld::destroy() { impl_->teardown(); }

bool PhysicsWorld::alive() const { return impl_->alive(); }

void PhysicsWorld::setGravity(const Point& g) {
  if (alive() && physics_detail::finite(g)) impl_->world->SetGravity({g.x, g.y});
}

Point PhysicsWorld::gravity() const {
  if (!alive()) return {};
  b2Vec2 g = impl_->world->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::step(float dt, int velocityIterations, int positionIterations) {
  // The callbacks may end this object; the implementation stays alive to the end of the step.
  std::shared_ptr<WorldImpl> keep = impl_;
  keep->step(dt, velocityIterations, positionIterations);
}

bool PhysicsWorld::isLocked() const { return impl_->world && impl_->world->IsLocked(); }

// The ground record outlives teardown with its pointers blanked, so an ended world returns an
// invalid handle here.
PhysicsBody PhysicsWorld::groundBody() const { return PhysicsBody(impl_->ground); }

PhysicsBody PhysicsWorld::createBody(const BodyDef& def) {
  WorldImpl& w = *impl_;
  if (!w.alive()) {
    logPhysics("body requested from an ended world");
    return {};
  }
  if (w.world->IsLocked()) {
    logPhysics("body requested inside the step; ignored");
    return {};
  }
  if (!physics_detail::finite(def.position) || !std::isfinite(def.angle)) {
    logPhysics("body position or angle is not a number");
    return {};
  }
  b2BodyDef bd;
  bd.type = toB2(def.type);
  // With 32 units per metre, a position of (64, 160) becomes (2, 5) metres.
  bd.position = w.toB2(def.position);
  bd.angle = degToRad(def.angle);
  bd.fixedRotation = def.fixedRotation;
  bd.bullet = def.bullet;
  bd.linearDamping = nonNegative(def.linearDamping);
  bd.angularDamping = nonNegative(def.angularDamping);
  bd.gravityScale = std::isfinite(def.gravityScale) ? def.gravityScale : 1.0f;
  bd.allowSleep = def.allowSleep;
  // The record comes first because its address goes into the body definition. The world's list
  // then holds a reference of its own, so the body lives on even if the caller drops the handle.
  auto rec = std::make_shared<BodyRec>();
  rec->world = &w;
  rec->tag = def.tag;
  rec->userData = def.userData;
  bd.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->body = w.world->CreateBody(&bd);
  w.bodies.push_back(rec);
  return PhysicsBody(rec);
}

PhysicsBody PhysicsWorld::createEdgeChain(const std::vector<Point>& points, bool closed,
                                          const FixtureDef& def) {
  BodyDef bd;
  bd.type = BodyType::Static;
  PhysicsBody body = createBody(bd);
  // A chain that is refused takes its new body with it, so no empty static body stays behind.
  if (body.valid() && !body.addEdgeChain(points, closed, def)) {
    destroyBody(body);
    return {};
  }
  return body;
}

void PhysicsWorld::destroyBody(const PhysicsBody& body) { impl_->requestDestroy(body.rec_); }

namespace {

bool sameWorld(const WorldImpl& w, const PhysicsBody& a, const PhysicsBody& b,
               const std::shared_ptr<BodyRec>& ra, const std::shared_ptr<BodyRec>& rb,
               const char* what) {
  if (!w.alive() || w.world->IsLocked()) {
    logPhysics(std::string(what) + " requested from an ended or stepping world");
    return false;
  }
  // Validity is tested before the records are read, since a default handle has a null one.
  if (!a.valid() || !b.valid() || ra->world != &w || rb->world != &w) {
    logPhysics(std::string(what) + " needs two live bodies of this world");
    return false;
  }
  // Box2D requires the two bodies of a joint to differ.
  if (ra == rb) {
    logPhysics(std::string(what) + " needs two different bodies");
    return false;
  }
  return true;
}

}  // namespace

PhysicsJoint PhysicsWorld::createMouseJoint(const MouseJointDef& def) {
  WorldImpl& w = *impl_;
  if (!sameWorld(w, def.bodyA, def.bodyB, def.bodyA.rec_, def.bodyB.rec_, "mouse joint")) {
    return {};
  }
  if (!physics_detail::finite(def.target)) {
    logPhysics("mouse joint target is not a number");
    return {};
  }
  auto rec = std::make_shared<JointRec>();
  rec->world = &w;
  rec->type = JointType::Mouse;
  rec->a = def.bodyA.rec_;
  rec->b = def.bodyB.rec_;
  // Frequency and ratio are kept in the record because Box2D itself stores only the stiffness and
  // damping worked out from them.
  rec->frequencyHz = nonNegative(def.frequencyHz);
  rec->dampingRatio = nonNegative(def.dampingRatio);
  b2MouseJointDef jd;
  jd.bodyA = rec->a->body;
  jd.bodyB = rec->b->body;
  // Box2D also takes this first target as the grab point: the spot of bodyB lying under it becomes
  // the anchor that is pulled.
  jd.target = w.toB2(def.target);
  jd.maxForce = nonNegative(def.maxForce);
  jd.collideConnected = def.collideConnected;
  // Uses the masses as they are now, so fixtures added later do not change this spring. With a
  // static bodyA, a bodyB of 2 kg, 5 Hz and ratio 0.7, the angular frequency is about 31.4, giving
  // a stiffness near 1974 and a damping near 88.
  b2LinearStiffness(jd.stiffness, jd.damping, rec->frequencyHz, rec->dampingRatio, jd.bodyA,
                    jd.bodyB);
  // Lets SayGoodbye find the record when a body takes the joint with it.
  jd.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->joint = w.world->CreateJoint(&jd);
  w.joints.push_back(rec);
  return PhysicsJoint(rec);
}

PhysicsJoint PhysicsWorld::createRevoluteJoint(const RevoluteJointDef& def) {
  WorldImpl& w = *impl_;
  if (!sameWorld(w, def.bodyA, def.bodyB, def.bodyA.rec_, def.bodyB.rec_, "revolute joint")) {
    return {};
  }
  if (!physics_detail::finite(def.localAnchorA) || !physics_detail::finite(def.localAnchorB) ||
      !std::isfinite(def.referenceAngle) || !std::isfinite(def.lowerAngle) ||
      !std::isfinite(def.upperAngle) || !std::isfinite(def.motorSpeed)) {
    logPhysics("revolute joint setting is not a number");
    return {};
  }
  auto rec = std::make_shared<JointRec>();
  rec->world = &w;
  rec->type = JointType::Revolute;
  rec->a = def.bodyA.rec_;
  rec->b = def.bodyB.rec_;
  b2RevoluteJointDef jd;
  jd.bodyA = rec->a->body;
  jd.bodyB = rec->b->body;
  jd.localAnchorA = w.toB2(def.localAnchorA);
  jd.localAnchorB = w.toB2(def.localAnchorB);
  jd.referenceAngle = degToRad(def.referenceAngle);
  jd.enableLimit = def.enableLimit;
  // Limits given in the wrong order are swapped: 30 and -45 become a range from -45 to 30 degrees.
  jd.lowerAngle = degToRad(std::min(def.lowerAngle, def.upperAngle));
  jd.upperAngle = degToRad(std::max(def.lowerAngle, def.upperAngle));
  jd.enableMotor = def.enableMotor;
  jd.motorSpeed = def.motorSpeed;
  jd.maxMotorTorque = nonNegative(def.maxMotorTorque);
  jd.collideConnected = def.collideConnected;
  jd.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->joint = w.world->CreateJoint(&jd);
  w.joints.push_back(rec);
  return PhysicsJoint(rec);
}

PhysicsJoint PhysicsWorld::createRopeJoint(const RopeJointDef& def) {
  WorldImpl& w = *impl_;
  if (!sameWorld(w, def.bodyA, def.bodyB, def.bodyA.rec_, def.bodyB.rec_, "rope joint")) {
    return {};
  }
  if (!physics_detail::finite(def.localAnchorA) || !physics_detail::finite(def.localAnchorB) ||
      !std::isfinite(def.maxLength) || def.maxLength <= 0) {
    logPhysics("rope joint needs finite anchors and a positive length");
    return {};
  }
  auto rec = std::make_shared<JointRec>();
  rec->world = &w;
  rec->type = JointType::Rope;
  rec->a = def.bodyA.rec_;
  rec->b = def.bodyB.rec_;
  // A distance joint without a spring and with only an upper limit acts as a rope.
  b2DistanceJointDef jd;
  jd.bodyA = rec->a->body;
  jd.bodyB = rec->b->body;
  jd.localAnchorA = w.toB2(def.localAnchorA);
  jd.localAnchorB = w.toB2(def.localAnchorB);
  // At 32 units per metre, 96 units give a 3 metre rope. Very short lengths are raised to Box2D's
  // linear slop.
  jd.maxLength = std::max(w.toB2(def.maxLength), b2_linearSlop);
  jd.length = jd.maxLength;
  // A minimum below the maximum leaves the joint slack in between; equal limits would make it a
  // rigid rod.
  jd.minLength = 0;
  jd.stiffness = 0;
  jd.damping = 0;
  jd.collideConnected = def.collideConnected;
  jd.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->joint = w.world->CreateJoint(&jd);
  w.joints.push_back(rec);
  return PhysicsJoint(rec);
}

void PhysicsWorld::destroyJoint(const PhysicsJoint& joint) {
  if (!joint.rec_ || !joint.rec_->alive() || joint.rec_->world != impl_.get()) return;
  // The world is unlocked during contact dispatch, so a callback's joint goes at once, unlike a
  // body, which waits for the dispatch to end.
  if (impl_->world->IsLocked()) {
    logPhysics("joint destruction inside the step; ignored");
    return;
  }
  // Keeps the record alive while destroyJointNow removes it from the list.
  std::shared_ptr<JointRec> keep = joint.rec_;
  impl_->destroyJointNow(*keep);
}

// Returns a separate list, so the caller may destroy bodies while walking it. Bodies marked for
// destruction are left out.
std::vector<PhysicsBody> PhysicsWorld::bodies() const {
  std::vector<PhysicsBody> out;
  out.reserve(impl_->bodies.size());
  for (const auto& rec : impl_->bodies) {
    if (rec->alive()) out.push_back(PhysicsBody(rec));
  }
  return out;
}

// The ground body counts too, so a new world reports 1.
int PhysicsWorld::bodyCount() const {
  int n = 0;
  for (const auto& rec : impl_->bodies) n += rec->alive() ? 1 : 0;
  return n;
}

PhysicsBody PhysicsWorld::bodyAt(const Point& p) const {
  if (!alive() || !physics_detail::finite(p)) return {};
  // Latest first: it is the one most likely drawn on top.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto it = impl_->bodies.rbegin(); it != impl_->bodies.rend(); ++it) {
      const auto& rec = *it;
      if (!rec->alive()) continue;
      bool isStatic = rec->body->GetType() == b2_staticBody;
      // Pass 0 skips static bodies and pass 1 skips the others. Kinematic bodies are therefore
      // tried together with dynamic ones, ahead of any static body.
      if (isStatic != (pass == 1)) continue;
      PhysicsBody b(rec);
      if (b.containsPoint(p)) return b;
    }
  }
  return {};
}

void PhysicsWorld::setContactListener(ContactCallback cb) {
  if (!alive()) return;
  // An empty function clears the listener. The shared pointer lets a running dispatch hold on to
  // the callback it is calling.
  impl_->listener = cb ? std::make_shared<ContactCallback>(std::move(cb)) : nullptr;
}

void PhysicsWorld::clearContactListener() { impl_->listener.reset(); }

bool PhysicsWorld::hasContactListener() const { return impl_->listener != nullptr; }

}  // namespace town
