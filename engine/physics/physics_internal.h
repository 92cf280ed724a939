// Records behind the physics handles. Only the physics sources include this.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/physics_world.h"

namespace town::physics_detail {

// Pointed to by each b2Fixture's user data.
struct FixtureRec {
  int id = 0;
  int segment = -1;
};

struct BodyRec : public std::enable_shared_from_this<BodyRec> {
  b2Body* body = nullptr;
  WorldImpl* world = nullptr;
  std::string tag;
  void* userData = nullptr;
  bool pendingDestroy = false;
  std::deque<FixtureRec> fixtures;  // deque: addresses stay put as fixtures are added
  bool alive() const { return body && !pendingDestroy && world; }
};

struct JointRec {
  b2Joint* joint = nullptr;
  WorldImpl* world = nullptr;
  JointType type = JointType::None;
  std::shared_ptr<BodyRec> a, b;
  float frequencyHz = 0, dampingRatio = 0;  // mouse joint spring
  bool alive() const { return joint && world; }
};

struct WorldImpl : public b2ContactListener, public b2DestructionListener {
  explicit WorldImpl(const PhysicsWorldSettings& s);
  ~WorldImpl() override;

  // Box2D callbacks, all inside our own calls into Box2D.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  b2Vec2 toB2(const Point& p) const { return {p.x / ratio, p.y / ratio}; }
  float toB2(float v) const { return v / ratio; }
  Point toPoint(const b2Vec2& v) const { return {v.x * ratio, v.y * ratio}; }

  void step(float dt, int velocityIterations, int positionIterations);
  void dispatchContacts();
  void requestDestroy(const std::shared_ptr<BodyRec>& rec);
  void destroyBodyNow(const std::shared_ptr<BodyRec>& rec);
  void destroyJointNow(JointRec& rec);
  void teardown();
  bool alive() const { return world != nullptr && !destroyRequested; }

  struct Pending {
    std::shared_ptr<BodyRec> a, b;
    int idA = 0, idB = 0, segA = -1, segB = -1;
    bool sensor = false;
  };

  float ratio;
  std::unique_ptr<b2World> world;
  std::shared_ptr<BodyRec> ground;
  std::vector<std::shared_ptr<BodyRec>> bodies;  // creation order
  std::vector<std::shared_ptr<JointRec>> joints;
  std::map<std::pair<BodyRec*, BodyRec*>, int> touching;  // touching fixture pairs per body pair
  std::vector<Pending> queued;
  std::shared_ptr<ContactCallback> listener;
  std::vector<std::shared_ptr<BodyRec>> toDestroy;
  bool stepping = false;
  bool dispatching = false;
  bool destroyRequested = false;
};

inline bool finite(float v) { return std::isfinite(v); }
inline bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// One log line on stderr for bad physics input.
void logPhysics(const std::string& message);

}  // namespace town::physics_detail
