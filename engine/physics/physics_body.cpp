// Bodies, their fixtures, and joints: the handle side of the physics world.
#include <algorithm>

#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace town {

using physics_detail::BodyRec;
using physics_detail::finite;
using physics_detail::FixtureRec;
using physics_detail::JointRec;
using physics_detail::logPhysics;
using physics_detail::WorldImpl;

namespace {

// Besides zero and negatives, NaN and infinity also come out as 0, so one bad number from a caller
// cannot spread through the solver. For example -2, NaN and infinity all give 0, while 0.4 passes
// unchanged.
float nonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

// Points closer than this are one point to Box2D.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Box2D refuses polygons with a smaller area.
constexpr float kMinPolygonArea = 1e-6f;

// Gate for calls that change fixtures, transform, type or density. The null and alive tests must
// come first, since the lock test goes through the record to its world. The world is locked while
// it steps, which includes contact callbacks, and Box2D does not allow shapes to be created or
// bodies moved then, so such a call is logged and dropped, not queued.
bool usable(const BodyRec* rec, const char* what) {
  if (!rec || !rec->alive()) {
    logPhysics(std::string(what) + " on a destroyed body");
    return false;
  }
  if (rec->world->world->IsLocked()) {
    logPhysics(std::string(what) + " inside the step; ignored");
    return false;
  }
  return true;
}

// Same rule as Box2D's default contact filter. A shared non-zero group decides alone: 3 and 3
// collide whatever the masks say, -3 and -3 do not. With different groups, or both 0, each side's
// mask must include the other's category.
bool mayCollide(const b2Fixture* a, const b2Fixture* b) {
  const b2Filter& fa = a->GetFilterData();
  const b2Filter& fb = b->GetFilterData();
  if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex > 0;
  return (fa.maskBits & fb.categoryBits) != 0 && (fa.categoryBits & fb.maskBits) != 0;
}

// Wakes the bodies whose shapes the body now overlaps. A static body put somewhere by hand
// (one that follows a node) wakes nothing by itself, and a contact between it and a sleeping
// body is never solved: it would pass through them. Once awake, the next step pushes them out
// of it.
void wakeOverlapping(b2Body* moved) {
  struct Query : b2QueryCallback {
    const b2Fixture* mine = nullptr;
    int child = 0;
    bool ReportFixture(b2Fixture* other) override {
      b2Body* b = other->GetBody();
      // Only sleeping dynamic bodies matter here. Returning true keeps the query going, so one
      // skipped fixture does not end the search.
      if (b == mine->GetBody() || b->GetType() != b2_dynamicBody || b->IsAwake()) return true;
      if (!mayCollide(mine, other)) return true;
      for (int32 c = 0; c < other->GetShape()->GetChildCount(); ++c) {
        // The broad phase reports boxes that overlap, and those boxes are fattened, so the exact
        // shapes are tested before a body is disturbed. One overlapping child is enough to wake
        // it, hence the break.
        if (b2TestOverlap(mine->GetShape(), child, other->GetShape(), c, mine->GetBody()->GetTransform(),
                          b->GetTransform())) {
          b->SetAwake(true);
          break;
        }
      }
      return true;
    }
  };
  b2World* world = moved->GetWorld();
  for (const b2Fixture* f = moved->GetFixtureList(); f; f = f->GetNext()) {
    // A sensor pushes nothing out, so it has no reason to wake a sleeper.
    if (f->IsSensor()) continue;
    for (int32 c = 0; c < f->GetShape()->GetChildCount(); ++c) {
      Query q;
      q.mine = f;
      q.child = c;
      b2AABB box;
      // The box is computed from the body's current transform, so the caller must have moved the
      // body before calling this.
      f->GetShape()->ComputeAABB(&box, moved->GetTransform(), c);
      world->QueryAABB(&q, box);
    }
  }
}

// Shared last step of the add functions: records the fixture's id and segment, then creates the
// Box2D fixture. Callers have already checked the body and the geometry. Box2D clones the shape,
// so a shape on the caller's stack is enough. A segment of -1 means the shape is not part of an
// edge chain.
void addFixture(BodyRec& rec, const b2Shape& shape, const FixtureDef& def, int segment) {
  rec.fixtures.push_back(FixtureRec{def.id, segment});
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = nonNegative(def.density);
  fd.friction = nonNegative(def.friction);
  fd.restitution = std::isfinite(def.restitution) ? def.restitution : 0.0f;
  fd.isSensor = def.sensor;
  fd.filter.categoryBits = def.filter.category;
  fd.filter.maskBits = def.filter.mask;
  fd.filter.groupIndex = def.filter.group;
  // Box2D keeps this raw address for as long as the fixture lives. The container behind
  // rec.fixtures must therefore leave its existing elements in place when it grows, and a record
  // must outlive its fixture.
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&rec.fixtures.back());
  rec.body->CreateFixture(&fd);
}

// Twice the signed area of the triangle o, a, b: positive when the path turns left at a, zero when
// the three points lie on one line.
float cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise convex hull without collinear points (monotone chain).
std::vector<b2Vec2> convexHull(std::vector<b2Vec2> pts) {
  // Near-duplicates are merged first, at the distance where Box2D would merge them itself.
  // Otherwise a hull could pass the corner count here and lose corners inside b2PolygonShape::Set.
  // The first of each close group is kept.
  std::vector<b2Vec2> welded;
  for (const auto& p : pts) {
    bool dup = std::any_of(welded.begin(), welded.end(), [&](const b2Vec2& q) {
      return b2DistanceSquared(p, q) < kWeldDistance * kWeldDistance;
    });
    if (!dup) welded.push_back(p);
  }
  pts = std::move(welded);
  if (pts.size() < 3) return {};
  std::sort(pts.begin(), pts.end(), [](const b2Vec2& a, const b2Vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  // Each pass over the sorted points can push nearly all of them before popping, so twice the
  // count is enough room.
  std::vector<b2Vec2> hull(2 * pts.size());
  size_t k = 0;
  // Lower chain, left to right. A corner that does not turn left is popped, which also drops
  // points lying on a side: from (0,0), (1,0), (2,0), (2,2), (0,2) the point (1,0) goes and the
  // hull is (0,0), (2,0), (2,2), (0,2).
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Upper chain, right to left. The bound t keeps this pass from popping the finished lower chain.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The upper chain ends on the starting point again, so that repeated corner is cut off.
  hull.resize(k > 0 ? k - 1 : 0);
  return hull;
}

// Shoelace sum, positive for counter-clockwise corners. The square (0,0), (2,0), (2,2), (0,2) sums
// 0 + 4 + 4 + 0 = 8, giving an area of 4. The hull's winding lets callers compare the result with
// a minimum without taking its absolute value.
float polygonArea(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const b2Vec2& u = p[i];
    const b2Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

// Bodies resting on this one sleep; a change to what it collides with must reach them.
void wakeTouching(b2Body* body) {
  body->SetAwake(true);
  // The contact list also holds pairs whose bounding boxes overlap without the shapes touching, so
  // a near neighbour may be woken too.
  for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

}  // namespace

bool PhysicsBody::valid() const { return rec_ && rec_->alive(); }

bool PhysicsBody::addCircle(float radius, const Point& centre, const FixtureDef& def) {
  if (!usable(rec_.get(), "addCircle")) return false;
  const WorldImpl& w = *rec_->world;
  // The radius is compared after conversion to metres, so the smallest accepted circle in design
  // units depends on the world's ratio.
  if (!std::isfinite(radius) || w.toB2(radius) <= b2_linearSlop || !finite(centre)) {
    logPhysics("circle radius must be a positive number");
    return false;
  }
  b2CircleShape s;
  s.m_radius = w.toB2(radius);
  s.m_p = w.toB2(centre);
  addFixture(*rec_, s, def, -1);
  return true;
}

bool PhysicsBody::addBox(float halfWidth, float halfHeight, const FixtureDef& def,
                         const Point& centre, float angle) {
  if (!usable(rec_.get(), "addBox")) return false;
  const WorldImpl& w = *rec_->world;
  if (!std::isfinite(halfWidth) || !std::isfinite(halfHeight) || !finite(centre) ||
      !std::isfinite(angle) || w.toB2(halfWidth) <= kWeldDistance ||
      w.toB2(halfHeight) <= kWeldDistance) {
    logPhysics("box half extents must be positive numbers");
    return false;
  }
  b2PolygonShape s;
  s.SetAsBox(w.toB2(halfWidth), w.toB2(halfHeight), w.toB2(centre), degToRad(angle));
  addFixture(*rec_, s, def, -1);
  return true;
}

// Accepts the points in any order and builds their convex hull, so dents and inner points are
// lost. All points are checked before the first fixture is made, so a bad one leaves the body
// unchanged.
bool PhysicsBody::addPolygon(const std::vector<Point>& points, const FixtureDef& def) {
  if (!usable(rec_.get(), "addPolygon")) return false;
  const WorldImpl& w = *rec_->world;
  std::vector<b2Vec2> pts;
  for (const auto& p : points) {
    if (!finite(p)) {
      logPhysics("polygon point is not a number");
      return false;
    }
    pts.push_back(w.toB2(p));
  }
  std::vector<b2Vec2> hull = convexHull(pts);
  if (hull.size() < 3 || polygonArea(hull) <= kMinPolygonArea) {
    logPhysics("polygon of " + std::to_string(points.size()) + " points has no area");
    return false;
  }
  if (hull.size() <= b2_maxPolygonVertices) {
    b2PolygonShape s;
    s.Set(hull.data(), static_cast<int32>(hull.size()));
    addFixture(*rec_, s, def, -1);
    return true;
  }
  // A fan of convex pieces sharing the hull's first corner.
  bool any = false;
  // Each piece takes hull[0] plus a run of corners, and the next run starts on the corner where
  // the last one ended, so no gap opens between them. With a limit of 8 vertices, a 12-corner hull
  // gives corners 0, 1 to 7 and then 0, 7 to 11.
  for (size_t i = 1; i + 1 < hull.size(); i += b2_maxPolygonVertices - 2) {
    size_t end = std::min(i + b2_maxPolygonVertices - 2, hull.size() - 1);
    std::vector<b2Vec2> piece{hull[0]};
    piece.insert(piece.end(), hull.begin() + i, hull.begin() + end + 1);
    // A sliver below Box2D's minimum area is left out and the other pieces still count. The call
    // fails only if no piece was made.
    if (polygonArea(piece) <= kMinPolygonArea) continue;
    b2PolygonShape s;
    s.Set(piece.data(), static_cast<int32>(piece.size()));
    addFixture(*rec_, s, def, -1);
    any = true;
  }
  return any;
}

bool PhysicsBody::addEdge(const Point& a, const Point& b, const FixtureDef& def) {
  if (!usable(rec_.get(), "addEdge")) return false;
  const WorldImpl& w = *rec_->world;
  if (!finite(a) || !finite(b) || b2Distance(w.toB2(a), w.toB2(b)) <= b2_linearSlop) {
    logPhysics("edge needs two distinct points");
    return false;
  }
  b2EdgeShape s;
  s.SetTwoSided(w.toB2(a), w.toB2(b));
  addFixture(*rec_, s, def, -1);
  return true;
}

bool PhysicsBody::addEdgeChain(const std::vector<Point>& points, bool closed,
                               const FixtureDef& def) {
  if (!usable(rec_.get(), "addEdgeChain")) return false;
  const WorldImpl& w = *rec_->world;
  std::vector<b2Vec2> pts;
  for (const auto& p : points) {
    if (!finite(p)) {
      logPhysics("edge chain point is not a number");
      return false;
    }
    b2Vec2 v = w.toB2(p);
    // Each point is compared with the last one kept, not the last one given, so a run of tiny
    // steps still yields a point once it has moved far enough.
    if (!pts.empty() && b2Distance(pts.back(), v) <= b2_linearSlop) continue;
    pts.push_back(v);
  }
  // A last point on the first one closes the chain.
  if (pts.size() >= 3 && b2Distance(pts.front(), pts.back()) <= b2_linearSlop) {
    pts.pop_back();
    closed = true;
  }
  if (pts.size() < 2) {
    logPhysics("edge chain needs two distinct points");
    return false;
  }
  // Separate two-sided edges: Box2D's chain shape collides from one side only.
  size_t segments = pts.size() - 1 + (closed && pts.size() >= 3 ? 1 : 0);
  for (size_t i = 0; i < segments; ++i) {
    b2EdgeShape s;
    s.SetTwoSided(pts[i], pts[(i + 1) % pts.size()]);
    // The segment number counts the points left after merging, so it can be lower than the index
    // in the caller's list.
    addFixture(*rec_, s, def, static_cast<int>(i));
  }
  return true;
}

// Counts Box2D fixtures, not add calls: a chain adds one for each segment and a large polygon one
// for each piece.
int PhysicsBody::fixtureCount() const {
  if (!valid()) return 0;
  int n = 0;
  for (const b2Fixture* f = rec_->body->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

// A dead or empty handle reads as Static, so check valid() where the difference matters.
BodyType PhysicsBody::type() const {
  if (!valid()) return BodyType::Static;
  switch (rec_->body->GetType()) {
    case b2_staticBody:
      return BodyType::Static;
    case b2_kinematicBody:
      return BodyType::Kinematic;
    case b2_dynamicBody:
      break;
  }
  return BodyType::Dynamic;
}

void PhysicsBody::setType(BodyType t) {
  if (!usable(rec_.get(), "setType")) return;
  rec_->body->SetType(t == BodyType::Static      ? b2_staticBody
                      : t == BodyType::Kinematic ? b2_kinematicBody
                                                 : b2_dynamicBody);
}

Point PhysicsBody::position() const {
  return valid() ? rec_->world->toPoint(rec_->body->GetPosition()) : Point{};
}

float PhysicsBody::angle() const { return valid() ? radToDeg(rec_->body->GetAngle()) : 0.0f; }

// Goes through setTransform with the current angle, so the lock check, the finite check and the
// waking apply here too. The valid() test makes a dead handle return without a log line.
void PhysicsBody::setPosition(const Point& p) {
  if (valid()) setTransform(p, angle());
}

void PhysicsBody::setAngle(float degrees) {
  if (valid()) setTransform(position(), degrees);
}

void PhysicsBody::setTransform(const Point& p, float degrees) {
  if (!usable(rec_.get(), "setTransform")) return;
  if (!finite(p) || !std::isfinite(degrees)) {
    logPhysics("body position or angle is not a number");
    return;
  }
  rec_->body->SetTransform(rec_->world->toB2(p), degToRad(degrees));
  // SetTransform does not wake a sleeping body, which would then hang at its new place without
  // falling. The overlap search follows because it needs the new transform.
  rec_->body->SetAwake(true);
  wakeOverlapping(rec_->body);
}

Point PhysicsBody::linearVelocity() const {
  return valid() ? rec_->world->toPoint(rec_->body->GetLinearVelocity()) : Point{};
}

void PhysicsBody::setLinearVelocity(const Point& v) {
  if (valid() && finite(v)) rec_->body->SetLinearVelocity(rec_->world->toB2(v));
}

float PhysicsBody::angularVelocity() const {
  return valid() ? radToDeg(rec_->body->GetAngularVelocity()) : 0.0f;
}

void PhysicsBody::setAngularVelocity(float dps) {
  if (valid() && std::isfinite(dps)) rec_->body->SetAngularVelocity(degToRad(dps));
}

// Unlike positions and velocities, the impulse is not scaled by the world's ratio: it is in
// Box2D's own units, kilogram metres per second. It acts at the centre of mass, so it adds no
// spin.
void PhysicsBody::applyLinearImpulse(const Point& impulse) {
  if (valid() && finite(impulse)) {
    rec_->body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
  }
}

float PhysicsBody::mass() const { return valid() ? rec_->body->GetMass() : 0.0f; }

void PhysicsBody::setFixedRotation(bool on) {
  if (valid()) rec_->body->SetFixedRotation(on);
}
bool PhysicsBody::fixedRotation() const { return valid() && rec_->body->IsFixedRotation(); }

void PhysicsBody::setBullet(bool on) {
  if (valid()) rec_->body->SetBullet(on);
}
bool PhysicsBody::bullet() const { return valid() && rec_->body->IsBullet(); }

void PhysicsBody::setLinearDamping(float d) {
  if (valid()) rec_->body->SetLinearDamping(nonNegative(d));
}
void PhysicsBody::setAngularDamping(float d) {
  if (valid()) rec_->body->SetAngularDamping(nonNegative(d));
}
void PhysicsBody::setGravityScale(float s) {
  if (valid() && std::isfinite(s)) rec_->body->SetGravityScale(s);
}
void PhysicsBody::setAwake(bool on) {
  if (valid()) rec_->body->SetAwake(on);
}
bool PhysicsBody::awake() const { return valid() && rec_->body->IsAwake(); }

void PhysicsBody::setSensor(bool on) {
  if (!valid()) return;
  // The flag covers the fixtures present now; one added later takes its own from its FixtureDef.
  for (b2Fixture* f = rec_->body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(on);
  wakeTouching(rec_->body);
}

bool PhysicsBody::sensor() const {
  // A body without fixtures answers false; the loop alone would fall through to true. With mixed
  // fixtures the answer is also false.
  if (!valid() || !rec_->body->GetFixtureList()) return false;
  for (const b2Fixture* f = rec_->body->GetFixtureList(); f; f = f->GetNext()) {
    if (!f->IsSensor()) return false;
  }
  return true;
}

void PhysicsBody::setDensity(float density) {
  if (!usable(rec_.get(), "setDensity")) return;
  for (b2Fixture* f = rec_->body->GetFixtureList(); f; f = f->GetNext()) {
    f->SetDensity(nonNegative(density));
  }
  // SetDensity only stores the number. Mass, centre and inertia change when they are summed again,
  // so one reset after the loop covers all fixtures.
  rec_->body->ResetMassData();
}

// Contacts that already exist keep the friction they were mixed with; the new value counts for
// contacts made afterwards.
void PhysicsBody::setFriction(float friction) {
  if (!valid()) return;
  for (b2Fixture* f = rec_->body->GetFixtureList(); f; f = f->GetNext()) {
    f->SetFriction(nonNegative(friction));
  }
}

void PhysicsBody::setRestitution(float restitution) {
  if (!valid() || !std::isfinite(restitution)) return;
  for (b2Fixture* f = rec_->body->GetFixtureList(); f; f = f->GetNext()) {
    f->SetRestitution(restitution);
  }
}

void PhysicsBody::setFilter(const CollisionFilter& filter) {
  if (!valid()) return;
  b2Filter fd;
  fd.categoryBits = filter.category;
  fd.maskBits = filter.mask;
  fd.groupIndex = filter.group;
  // SetFilterData marks existing contacts to be filtered again at the next step. Waking the
  // neighbours afterwards lets a body that was resting on this one fall if the two no longer
  // collide.
  for (b2Fixture* f = rec_->body->GetFixtureList(); f; f = f->GetNext()) f->SetFilterData(fd);
  wakeTouching(rec_->body);
}

// Takes a world position. Edge shapes have no inside, so a body made only of edges answers false
// even for a point on its line. Sensor fixtures count.
bool PhysicsBody::containsPoint(const Point& p) const {
  if (!valid() || !finite(p)) return false;
  b2Vec2 q = rec_->world->toB2(p);
  for (const b2Fixture* f = rec_->body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->TestPoint(q)) return true;
  }
  return false;
}

float PhysicsBody::unitsPerMetre() const { return valid() ? rec_->world->ratio : 0.0f; }

// Needs only the record, not a live body, so a tag can still be read after the body is destroyed.
// The static empty string gives an empty handle something lasting to refer to.
const std::string& PhysicsBody::tag() const {
  static const std::string kNone;
  return rec_ ? rec_->tag : kNone;
}

void PhysicsBody::setTag(const std::string& tag) {
  if (rec_) rec_->tag = tag;
}

void* PhysicsBody::userData() const { return rec_ ? rec_->userData : nullptr; }

void PhysicsBody::setUserData(void* data) {
  if (rec_) rec_->userData = data;
}

// ---- joints ----

namespace {

// Every joint setting goes through here. The static_cast has no check of its own, so the recorded
// type must match before it. A dead joint gives null silently, a joint of another kind gives null
// with a log line, and callers then do nothing or return a neutral value.
template <class J>
J* jointAs(const std::shared_ptr<JointRec>& rec, JointType type, const char* what) {
  if (!rec || !rec->alive()) return nullptr;
  if (rec->type != type) {
    logPhysics(std::string(what) + " does not apply to this kind of joint");
    return nullptr;
  }
  return static_cast<J*>(rec->joint);
}

}  // namespace

bool PhysicsJoint::valid() const { return rec_ && rec_->alive(); }

JointType PhysicsJoint::type() const { return valid() ? rec_->type : JointType::None; }

PhysicsBody PhysicsJoint::bodyA() const { return valid() ? PhysicsBody(rec_->a) : PhysicsBody(); }
PhysicsBody PhysicsJoint::bodyB() const { return valid() ? PhysicsBody(rec_->b) : PhysicsBody(); }

void PhysicsJoint::setTarget(const Point& target) {
  if (auto* j = jointAs<b2MouseJoint>(rec_, JointType::Mouse, "setTarget")) {
    if (finite(target)) j->SetTarget(rec_->world->toB2(target));
  }
}

Point PhysicsJoint::target() const {
  if (auto* j = jointAs<b2MouseJoint>(rec_, JointType::Mouse, "target")) {
    return rec_->world->toPoint(j->GetTarget());
  }
  return {};
}

void PhysicsJoint::setMaxForce(float force) {
  if (auto* j = jointAs<b2MouseJoint>(rec_, JointType::Mouse, "setMaxForce")) {
    j->SetMaxForce(nonNegative(force));
  }
}

void PhysicsJoint::setSpring(float frequencyHz, float dampingRatio) {
  if (auto* j = jointAs<b2MouseJoint>(rec_, JointType::Mouse, "setSpring")) {
    // The record keeps the frequency and ratio because the Box2D joint stores only the stiffness
    // and damping derived from them.
    rec_->frequencyHz = nonNegative(frequencyHz);
    rec_->dampingRatio = nonNegative(dampingRatio);
    float stiffness = 0, damping = 0;
    // The conversion uses the masses of both bodies at this moment. If a mass changes later, the
    // stiffness stays as it was until the spring is set again.
    b2LinearStiffness(stiffness, damping, rec_->frequencyHz, rec_->dampingRatio, j->GetBodyA(),
                      j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
  }
}

float PhysicsJoint::jointAngle() const {
  if (auto* j = jointAs<b2RevoluteJoint>(rec_, JointType::Revolute, "jointAngle")) {
    return radToDeg(j->GetJointAngle());
  }
  return 0;
}

void PhysicsJoint::enableLimit(bool on) {
  if (auto* j = jointAs<b2RevoluteJoint>(rec_, JointType::Revolute, "enableLimit")) {
    j->EnableLimit(on);
  }
}

void PhysicsJoint::setLimits(float lowerDegrees, float upperDegrees) {
  if (auto* j = jointAs<b2RevoluteJoint>(rec_, JointType::Revolute, "setLimits")) {
    if (!std::isfinite(lowerDegrees) || !std::isfinite(upperDegrees)) return;
    // Box2D requires the lower limit not to exceed the upper, so the two are sorted: setLimits(90,
    // -30) allows -30 to 90 degrees.
    j->SetLimits(degToRad(std::min(lowerDegrees, upperDegrees)),
                 degToRad(std::max(lowerDegrees, upperDegrees)));
  }
}

void PhysicsJoint::enableMotor(bool on) {
  if (auto* j = jointAs<b2RevoluteJoint>(rec_, JointType::Revolute, "enableMotor")) {
    j->EnableMotor(on);
  }
}

// Takes radians per second and passes them on unconverted, whereas jointAngle and setLimits use
// degrees.
void PhysicsJoint::setMotorSpeed(float radiansPerSecond) {
  if (auto* j = jointAs<b2RevoluteJoint>(rec_, JointType::Revolute, "setMotorSpeed")) {
    if (std::isfinite(radiansPerSecond)) j->SetMotorSpeed(radiansPerSecond);
  }
}

float PhysicsJoint::motorSpeed() const {
  if (auto* j = jointAs<b2RevoluteJoint>(rec_, JointType::Revolute, "motorSpeed")) {
    return j->GetMotorSpeed();
  }
  return 0;
}

void PhysicsJoint::setMaxMotorTorque(float torque) {
  if (auto* j = jointAs<b2RevoluteJoint>(rec_, JointType::Revolute, "setMaxMotorTorque")) {
    j->SetMaxMotorTorque(nonNegative(torque));
  }
}

void PhysicsJoint::setMaxLength(float length) {
  if (auto* j = jointAs<b2DistanceJoint>(rec_, JointType::Rope, "setMaxLength")) {
    if (!std::isfinite(length) || length <= 0) return;
    // A very short rope is held at Box2D's linear slop, so maxLength() can return more than was
    // set.
    float m = std::max(rec_->world->toB2(length), b2_linearSlop);
    j->SetLength(m);
    j->SetMaxLength(m);
  }
}

float PhysicsJoint::maxLength() const {
  if (auto* j = jointAs<b2DistanceJoint>(rec_, JointType::Rope, "maxLength")) {
    return j->GetMaxLength() * rec_->world->ratio;
  }
  return 0;
}

// The present distance between the two anchor points, multiplied by the ratio to get design units.
// At a ratio of 32, a distance of 2 metres reads as 64.
float PhysicsJoint::currentLength() const {
  if (auto* j = jointAs<b2DistanceJoint>(rec_, JointType::Rope, "currentLength")) {
    return j->GetCurrentLength() * rec_->world->ratio;
  }
  return 0;
}

}  // namespace town
