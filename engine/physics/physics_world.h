// 2D rigid-body physics on Box2D. Everything the game sees is in design units and degrees;
// the conversion to metres happens here, with one ratio per world.
//
// A world owns its bodies and joints. Bodies and joints are handed out as small handles that
// stay safe to hold after the body, joint or world is gone: they then report !valid() and
// every call on them does nothing.
//
// Begin-contact callbacks never run inside the Box2D step: contacts are collected during the
// step and dispatched when it returns, so a callback may create and destroy bodies and joints.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace town {

namespace physics_detail {
struct BodyRec;
struct JointRec;
struct WorldImpl;
}  // namespace physics_detail

constexpr float kDefaultUnitsPerMetre = 32.0f;

enum class BodyType { Static, Kinematic, Dynamic };

// Which fixtures collide: two fixtures with the same non-zero group always collide (positive)
// or never collide (negative); otherwise each must be in the other's mask.
struct CollisionFilter {
  uint16_t category = 0x0001;
  uint16_t mask = 0xFFFF;
  int16_t group = 0;
};

struct FixtureDef {
  float density = 1.0f;  // kg per square metre
  float friction = 0.2f;
  float restitution = 0.0f;
  bool sensor = false;
  CollisionFilter filter;
  int id = 0;  // reported back in contacts
};

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Point position;   // design units
  float angle = 0;  // degrees, counter-clockwise
  bool fixedRotation = false;
  bool bullet = false;  // continuous collision against other moving bodies
  float linearDamping = 0;
  float angularDamping = 0;
  float gravityScale = 1;
  bool allowSleep = true;
  std::string tag;
  void* userData = nullptr;
};

class PhysicsBody {
 public:
  PhysicsBody() = default;

  // False once the body was destroyed (or its destruction requested) or its world ended.
  bool valid() const;
  explicit operator bool() const { return valid(); }
  bool operator==(const PhysicsBody& o) const { return rec_ == o.rec_; }
  bool operator!=(const PhysicsBody& o) const { return rec_ != o.rec_; }

  // Shapes, in design units relative to the body's origin. Each returns false (with a log
  // line) for a degenerate shape or an invalid body.
  bool addCircle(float radius, const Point& centre = {}, const FixtureDef& def = {});
  bool addBox(float halfWidth, float halfHeight, const FixtureDef& def = {},
              const Point& centre = {}, float angle = 0);
  // A convex polygon; other point sets become their convex hull. More than eight corners are
  // split into several fixtures.
  bool addPolygon(const std::vector<Point>& points, const FixtureDef& def = {});
  bool addEdge(const Point& a, const Point& b, const FixtureDef& def = {});
  // Two-sided segments joining consecutive points; contacts report the segment index. The
  // chain closes when `closed` is set or the last point repeats the first.
  bool addEdgeChain(const std::vector<Point>& points, bool closed = false,
                    const FixtureDef& def = {});
  int fixtureCount() const;

  BodyType type() const;
  void setType(BodyType type);
  Point position() const;  // design units
  float angle() const;     // degrees, counter-clockwise
  // Moving a body by hand wakes it and every sleeping body its shapes now overlap (that it may
  // collide with), so the next step pushes them out of it.
  void setPosition(const Point& p);
  void setAngle(float degrees);
  void setTransform(const Point& p, float degrees);
  Point linearVelocity() const;  // design units per second
  void setLinearVelocity(const Point& v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  // Impulse in Box2D units (N*s) at the centre of mass.
  void applyLinearImpulse(const Point& impulse);
  float mass() const;  // kg

  void setFixedRotation(bool on);
  bool fixedRotation() const;
  void setBullet(bool on);
  bool bullet() const;
  void setLinearDamping(float d);
  void setAngularDamping(float d);
  void setGravityScale(float s);
  void setAwake(bool on);
  bool awake() const;

  // Applied to every fixture of the body.
  void setSensor(bool on);
  bool sensor() const;  // true when every fixture is a sensor
  void setDensity(float density);
  void setFriction(float friction);
  void setRestitution(float restitution);
  void setFilter(const CollisionFilter& filter);

  bool containsPoint(const Point& p) const;
  float unitsPerMetre() const;  // of the body's world; 0 when invalid

  const std::string& tag() const;
  void setTag(const std::string& tag);
  void* userData() const;
  void setUserData(void* data);

 private:
  friend struct physics_detail::WorldImpl;
  friend class PhysicsJoint;
  friend class PhysicsWorld;
  explicit PhysicsBody(std::shared_ptr<physics_detail::BodyRec> rec) : rec_(std::move(rec)) {}
  std::shared_ptr<physics_detail::BodyRec> rec_;
};

enum class JointType { None, Mouse, Revolute, Rope };

class PhysicsJoint {
 public:
  PhysicsJoint() = default;
  bool valid() const;  // false once destroyed, directly or with one of its bodies
  explicit operator bool() const { return valid(); }
  bool operator==(const PhysicsJoint& o) const { return rec_ == o.rec_; }
  JointType type() const;
  PhysicsBody bodyA() const;
  PhysicsBody bodyB() const;

  // Mouse joint.
  void setTarget(const Point& target);
  Point target() const;
  void setMaxForce(float force);
  void setSpring(float frequencyHz, float dampingRatio);

  // Revolute joint. Angles in degrees; motor speed in radians per second.
  float jointAngle() const;
  void enableLimit(bool on);
  void setLimits(float lowerDegrees, float upperDegrees);
  void enableMotor(bool on);
  void setMotorSpeed(float radiansPerSecond);
  float motorSpeed() const;
  void setMaxMotorTorque(float torque);

  // Rope joint.
  void setMaxLength(float length);
  float maxLength() const;
  float currentLength() const;  // distance between the anchors, design units

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::WorldImpl;
  explicit PhysicsJoint(std::shared_ptr<physics_detail::JointRec> rec) : rec_(std::move(rec)) {}
  std::shared_ptr<physics_detail::JointRec> rec_;
};

// Pulls bodyB's anchor towards a target point (design units).
struct MouseJointDef {
  PhysicsBody bodyA;  // usually the world's ground body
  PhysicsBody bodyB;
  Point target;
  float maxForce = 0;  // N
  float frequencyHz = 5.0f;
  float dampingRatio = 0.7f;
  bool collideConnected = false;
};

struct RevoluteJointDef {
  PhysicsBody bodyA, bodyB;
  Point localAnchorA, localAnchorB;  // design units in each body's frame
  float referenceAngle = 0;          // degrees
  bool enableLimit = false;
  float lowerAngle = 0, upperAngle = 0;  // degrees
  bool enableMotor = false;
  float motorSpeed = 0;  // radians per second
  float maxMotorTorque = 0;
  bool collideConnected = false;
};

// Keeps the anchors at most maxLength apart and lets them come as close as they like.
struct RopeJointDef {
  PhysicsBody bodyA, bodyB;
  Point localAnchorA, localAnchorB;  // design units in each body's frame
  float maxLength = 0;               // design units
  bool collideConnected = true;      // a rope does not keep its ends from touching
};

// A begin contact between two bodies; reported once while any of their fixtures touch.
struct PhysicsContact {
  PhysicsBody bodyA, bodyB;
  int fixtureIdA = 0, fixtureIdB = 0;  // FixtureDef::id of the first fixtures that touched
  int segmentA = -1, segmentB = -1;    // edge index within a chain, -1 for other shapes
  bool sensor = false;                 // one of the fixtures is a sensor
  // The body of the pair that is not `b` (bodyA when `b` is in neither place).
  PhysicsBody other(const PhysicsBody& b) const { return b == bodyA ? bodyB : bodyA; }
};

using ContactCallback = std::function<void(const PhysicsContact&)>;

struct PhysicsWorldSettings {
  Point gravity{0, -10};  // metres per second squared
  float unitsPerMetre = kDefaultUnitsPerMetre;
  bool allowSleeping = true;
  bool continuousPhysics = true;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const Point& gravity = {0, -10},
                        float unitsPerMetre = kDefaultUnitsPerMetre);
  explicit PhysicsWorld(const PhysicsWorldSettings& settings);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Ends the world: every body, joint and callback goes. Safe to call twice and from a
  // contact callback (the rest of that dispatch is dropped).
  void destroy();
  bool alive() const;

  float unitsPerMetre() const { return unitsPerMetre_; }
  float toUnits(float metres) const { return metres * unitsPerMetre_; }
  Point toUnits(const Point& metres) const { return metres * unitsPerMetre_; }
  float toMetres(float units) const { return units / unitsPerMetre_; }

  void setGravity(const Point& metresPerSecond2);
  Point gravity() const;

  // Advances the world, then delivers the begin contacts of the step, then destroys the
  // bodies whose destruction the callbacks requested.
  void step(float dt, int velocityIterations = 8, int positionIterations = 3);
  bool isLocked() const;  // inside the Box2D step

  // A static body at the origin, made with the world (anchor of mouse joints, edge chains).
  PhysicsBody groundBody() const;
  PhysicsBody createBody(const BodyDef& def);
  // A new static body at the origin carrying an edge chain.
  PhysicsBody createEdgeChain(const std::vector<Point>& points, bool closed = false,
                              const FixtureDef& def = {});
  // Destroys the body and its joints; inside a contact dispatch the body is only marked
  // (invalid at once) and goes when the dispatch ends. Safe on invalid handles.
  void destroyBody(const PhysicsBody& body);

  PhysicsJoint createMouseJoint(const MouseJointDef& def);
  PhysicsJoint createRevoluteJoint(const RevoluteJointDef& def);
  PhysicsJoint createRopeJoint(const RopeJointDef& def);
  void destroyJoint(const PhysicsJoint& joint);

  // Live bodies in creation order, the ground body first.
  std::vector<PhysicsBody> bodies() const;
  int bodyCount() const;
  // A body with a fixture containing the point; moving bodies before static ones.
  PhysicsBody bodyAt(const Point& p) const;

  void setContactListener(ContactCallback cb);
  void clearContactListener();
  bool hasContactListener() const;

 private:
  float unitsPerMetre_;
  std::shared_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace town
