#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/error.h"

namespace town {
namespace {

constexpr float kDt = 1.0f / 60;

void run(PhysicsWorld& w, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) w.step(kDt, 8, 8);
}

PhysicsBody ball(PhysicsWorld& w, Point at, float radius = 16, FixtureDef fd = {}) {
  BodyDef bd;
  bd.position = at;
  PhysicsBody b = w.createBody(bd);
  b.addCircle(radius, {}, fd);
  return b;
}

PhysicsBody staticBox(PhysicsWorld& w, Point at, float hw, float hh, FixtureDef fd = {}) {
  BodyDef bd;
  bd.type = BodyType::Static;
  bd.position = at;
  PhysicsBody b = w.createBody(bd);
  b.addBox(hw, hh, fd);
  return b;
}

// Edges collide from both sides, whichever way the chain runs.
TEST(PhysicsWorld, BallAndBoxFallAndRestOnEdgeChain) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "right to left" : "left to right");
    PhysicsWorld w;
    std::vector<Point> floor{{0, 100}, {320, 100}, {640, 100}};
    if (reversed) std::reverse(floor.begin(), floor.end());
    PhysicsBody chain = w.createEdgeChain(floor);
    ASSERT_TRUE(chain.valid());
    EXPECT_EQ(chain.fixtureCount(), 2);

    PhysicsBody b = ball(w, {320, 400});  // lands on the joint of the two edges
    BodyDef bd;
    bd.position = {480, 300};
    PhysicsBody box = w.createBody(bd);
    box.addBox(16, 16);
    run(w, 4);

    EXPECT_NEAR(b.position().y, 116, 1.0f);
    EXPECT_NEAR(b.position().x, 320, 1.0f);
    EXPECT_LT(b.linearVelocity().length(), 1.0f);
    EXPECT_NEAR(box.position().y, 116, 1.0f);
    EXPECT_NEAR(box.angle(), 0, 0.5f);

    // The body list, for sprite sync: creation order, ground first.
    std::vector<PhysicsBody> all = w.bodies();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], w.groundBody());
    EXPECT_EQ(all[1], chain);
    EXPECT_EQ(all[2], b);
    EXPECT_EQ(all[3], box);
  }
}

TEST(PhysicsWorld, DesignUnitsConvertWithTheWorldRatio) {
  PhysicsWorld w({0, -10}, 50);
  PhysicsBody b = ball(w, {100, 0}, 10);
  run(w, 1);
  // About g t^2 / 2 = 5 m, i.e. 250 units at 50 units per metre.
  EXPECT_NEAR(b.position().y, -250, 6);
  EXPECT_NEAR(b.linearVelocity().y, -500, 1);
  EXPECT_FLOAT_EQ(w.toUnits(2), 100);
  EXPECT_FLOAT_EQ(w.toMetres(100), 2);
}

TEST(PhysicsWorld, RopeHoldsBodyWithinItsLengthButNotApart) {
  PhysicsWorld w;
  PhysicsBody anchor = staticBox(w, {320, 600}, 4, 4);
  PhysicsBody b = ball(w, {320, 560}, 8);
  RopeJointDef rd;
  rd.bodyA = anchor;
  rd.bodyB = b;
  rd.maxLength = 96;
  PhysicsJoint rope = w.createRopeJoint(rd);
  ASSERT_TRUE(rope.valid());
  EXPECT_EQ(rope.type(), JointType::Rope);
  EXPECT_NEAR(rope.maxLength(), 96, 0.01f);

  // Slack: nothing pulls the body out to the rope's length.
  w.step(kDt, 8, 8);
  EXPECT_LT(rope.currentLength(), 45);

  b.setLinearVelocity({100, 0});
  float longest = 0;
  for (int i = 0; i < 240; ++i) {
    w.step(kDt, 8, 8);
    longest = std::max(longest, b.position().distance(anchor.position()));
  }
  EXPECT_LE(longest, 96 + 1.5f);
  EXPECT_NEAR(b.position().distance(anchor.position()), 96, 1.5f);  // hangs taut
  EXPECT_LT(b.position().y, 600);

  rope.setMaxLength(48);
  run(w, 2);
  EXPECT_LE(b.position().distance(anchor.position()), 48 + 1.5f);
}

TEST(PhysicsWorld, RevoluteLimitHoldsAndMotorDrives) {
  PhysicsWorld w;
  PhysicsBody hub = staticBox(w, {320, 320}, 2, 2);
  BodyDef bd;
  bd.position = {368, 320};
  PhysicsBody arm = w.createBody(bd);
  arm.addBox(48, 4);
  RevoluteJointDef rd;
  rd.bodyA = hub;
  rd.bodyB = arm;
  rd.localAnchorB = {-48, 0};
  rd.enableLimit = true;
  rd.lowerAngle = 10;  // given the wrong way round on purpose
  rd.upperAngle = -10;
  rd.maxMotorTorque = 1000;
  PhysicsJoint hinge = w.createRevoluteJoint(rd);
  ASSERT_TRUE(hinge.valid());

  run(w, 2);  // the arm swings down onto its lower limit
  EXPECT_NEAR(hinge.jointAngle(), -10, 0.5f);
  EXPECT_NEAR(arm.angle(), -10, 0.5f);

  hinge.enableMotor(true);
  hinge.setMotorSpeed(30);
  EXPECT_FLOAT_EQ(hinge.motorSpeed(), 30);
  run(w, 1);
  EXPECT_NEAR(hinge.jointAngle(), 10, 1.0f);  // a motor pressing on a limit sinks in a little

  hinge.setLimits(-60, 60);
  hinge.setMotorSpeed(-30);
  run(w, 1);
  EXPECT_NEAR(hinge.jointAngle(), -60, 1.0f);
}

TEST(PhysicsWorld, MouseJointPullsBodyToItsTarget) {
  PhysicsWorld w({0, 0});
  PhysicsBody b = ball(w, {100, 100}, 10);
  MouseJointDef md;
  md.bodyA = w.groundBody();
  md.bodyB = b;
  md.target = {100, 100};
  md.maxForce = 1000 * b.mass();
  PhysicsJoint mouse = w.createMouseJoint(md);
  ASSERT_TRUE(mouse.valid());
  mouse.setTarget({300, 200});
  EXPECT_TRUE(mouse.target().fuzzyEquals({300, 200}));
  run(w, 3);
  EXPECT_NEAR(b.position().x, 300, 2);
  EXPECT_NEAR(b.position().y, 200, 2);

  // Calls meant for another kind of joint do nothing.
  testing::internal::CaptureStderr();
  mouse.setMotorSpeed(5);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("kind of joint"), std::string::npos);

  w.destroyJoint(mouse);
  EXPECT_FALSE(mouse.valid());
  w.destroyJoint(mouse);  // twice is harmless
  mouse.setTarget({0, 0});
}

TEST(PhysicsWorld, CollisionGroupsAndMasksDecideWhoCollides) {
  struct Case {
    const char* name;
    CollisionFilter floor, ball;
    bool collide;
  } cases[] = {
      {"defaults", {}, {}, true},
      {"same negative group", {1, 0xFFFF, -2}, {1, 0xFFFF, -2}, false},
      {"different negative groups", {1, 0xFFFF, -1}, {1, 0xFFFF, -2}, true},
      {"same positive group beats masks", {1, 0x0000, 3}, {2, 0x0000, 3}, true},
      {"mask leaves the category out", {1, 0xFFFD, 0}, {2, 0xFFFF, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    FixtureDef ff;
    ff.filter = c.floor;
    staticBox(w, {0, 100}, 200, 10, ff);
    FixtureDef bf;
    bf.filter = c.ball;
    PhysicsBody b = ball(w, {0, 200}, 10, bf);
    run(w, 1.5f);
    EXPECT_EQ(b.position().y > 100, c.collide) << "y " << b.position().y;
  }
}

TEST(PhysicsWorld, SensorAndFilterSwitchAtRunTime) {
  PhysicsWorld w;
  PhysicsBody floor = staticBox(w, {0, 100}, 200, 10);
  PhysicsBody b = ball(w, {0, 200}, 10);
  run(w, 1.5f);
  ASSERT_NEAR(b.position().y, 120, 1);

  floor.setSensor(true);
  EXPECT_TRUE(floor.sensor());
  run(w, 0.5f);
  EXPECT_LT(b.position().y, 100);  // fell through

  floor.setSensor(false);
  b.setTransform({0, 200}, 0);
  b.setLinearVelocity({0, 0});
  run(w, 1.5f);
  EXPECT_NEAR(b.position().y, 120, 1);

  floor.setFilter({1, 0xFFFF, -4});
  b.setFilter({1, 0xFFFF, -4});
  run(w, 0.5f);
  EXPECT_LT(b.position().y, 100);
}

// A fast small body meets a thin moving plate: only continuous collision stops it.
TEST(PhysicsWorld, BulletFlagStopsTunnelling) {
  for (bool bullet : {false, true}) {
    SCOPED_TRACE(bullet ? "bullet" : "no bullet");
    PhysicsWorld w({0, 0});
    BodyDef pd;
    pd.position = {300, 0};
    PhysicsBody plate = w.createBody(pd);
    plate.addBox(2, 100);
    BodyDef sd;
    sd.position = {17, 0};  // no step ends inside the plate
    sd.bullet = bullet;
    PhysicsBody shot = w.createBody(sd);
    shot.addCircle(2);
    EXPECT_EQ(shot.bullet(), bullet);
    shot.setLinearVelocity({3000, 0});
    run(w, 0.5f);
    EXPECT_EQ(shot.position().x < plate.position().x, bullet) << shot.position().x;
  }
}

TEST(PhysicsWorld, ContactsBeginOncePerTouchingPairAfterTheStep) {
  PhysicsWorld w;
  PhysicsBody floor = w.createEdgeChain({{0, 100}, {320, 100}, {640, 100}});
  // Two fixtures straddling the joint of the two floor edges.
  BodyDef bd;
  bd.position = {320, 140};
  PhysicsBody box = w.createBody(bd);
  FixtureDef left, right;
  left.id = 1;
  right.id = 2;
  box.addBox(16, 16, left, {-20, 0});
  box.addBox(16, 16, right, {20, 0});
  // A sensor the falling ball passes through.
  FixtureDef sf;
  sf.sensor = true;
  PhysicsBody gate = staticBox(w, {100, 300}, 40, 4, sf);
  PhysicsBody b = ball(w, {100, 400}, 10);

  using Key = std::pair<const void*, const void*>;
  auto key = [](const PhysicsBody& x, const PhysicsBody& y) {
    return x.userData() < y.userData() ? Key(x.userData(), y.userData())
                                       : Key(y.userData(), x.userData());
  };
  std::map<Key, int> begins;
  std::vector<PhysicsContact> seen;
  int made = 0;
  w.setContactListener([&](const PhysicsContact& c) {
    EXPECT_FALSE(w.isLocked());
    seen.push_back(c);
    ++begins[key(c.bodyA, c.bodyB)];
    // Bodies can be made here: the step is over.
    BodyDef extra;
    extra.type = BodyType::Static;
    extra.position = {1000.0f + 50 * made++, 0};
    EXPECT_TRUE(w.createBody(extra).valid());
  });
  int tags[4];
  floor.setUserData(&tags[0]);
  box.setUserData(&tags[1]);
  gate.setUserData(&tags[2]);
  b.setUserData(&tags[3]);
  run(w, 3);

  auto count = [&](const PhysicsBody& x, const PhysicsBody& y) { return begins[key(x, y)]; };
  EXPECT_EQ(count(box, floor), 1);
  EXPECT_EQ(count(b, gate), 1);
  EXPECT_EQ(count(b, floor), 1);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_NEAR(b.position().y, 110, 1);  // the sensor did not hold the ball
  for (const auto& c : seen) {
    if (c.other(floor) == box) {
      EXPECT_TRUE(c.fixtureIdA == 1 || c.fixtureIdA == 2 || c.fixtureIdB == 1 || c.fixtureIdB == 2);
      EXPECT_GE(std::max(c.segmentA, c.segmentB), 0);
      EXPECT_FALSE(c.sensor);
    }
    if (c.other(gate) == b) {
      EXPECT_TRUE(c.sensor);
    }
  }

  // A closed listener hears nothing.
  w.clearContactListener();
  b.setTransform({100, 400}, 0);
  run(w, 2);
  EXPECT_EQ(seen.size(), 3u);
}

// A body moved by hand (a static or kinematic paddle that follows a node) wakes the sleeping
// bodies it is moved into and pushes them aside; one it does not meet, or may not collide
// with, sleeps on.
TEST(PhysicsWorld, BodyMovedByHandWakesAndPushesWhatItMeets) {
  for (BodyType kind : {BodyType::Static, BodyType::Kinematic}) {
    SCOPED_TRACE(kind == BodyType::Static ? "static" : "kinematic");
    PhysicsWorld w;
    staticBox(w, {0, 0}, 400, 10);
    PhysicsBody near = ball(w, {0, 26});
    PhysicsBody far = ball(w, {300, 26});
    FixtureDef apart;
    apart.filter.group = -2;
    PhysicsBody ghost = ball(w, {-150, 26}, 16, apart);
    run(w, 2);
    ASSERT_FALSE(near.awake());
    ASSERT_FALSE(far.awake());
    ASSERT_FALSE(ghost.awake());

    BodyDef pd;
    pd.type = kind;
    pd.position = {-200, 30};
    PhysicsBody paddle = w.createBody(pd);
    paddle.addBox(10, 15, apart);
    // Swept along the floor at 6 units a frame, right through the near ball's place.
    for (int i = 0; i < 50; ++i) {
      paddle.setTransform({-200 + 6.0f * float(i + 1), 30}, 0);
      w.step(kDt, 8, 8);
    }
    EXPECT_FALSE(ghost.awake());
    EXPECT_NEAR(ghost.position().x, -150, 0.01);
    EXPECT_GT(near.position().x, paddle.position().x + 16);  // pushed ahead of the paddle
    EXPECT_GT(near.position().y, 20);                        // not through the floor
    EXPECT_FALSE(far.awake());
    EXPECT_NEAR(far.position().x, 300, 0.01);

    // Put down on a sleeping ball at once, the paddle wakes it in the same call.
    run(w, 3);
    ASSERT_FALSE(far.awake());
    paddle.setTransform(far.position() + Point(0, 10), 0);
    EXPECT_TRUE(far.awake());
  }
}

TEST(PhysicsWorld, CallbackErrorsAreReportedAndTheNextCallbackRuns) {
  PhysicsWorld w;
  w.createEdgeChain({{0, 100}, {640, 100}});
  ball(w, {100, 300});
  ball(w, {400, 300});  // lands in the same step
  std::vector<std::string> where;
  ErrorHook old = setErrorHook([&](const ErrorReport& r) { where.push_back(r.where); });
  int calls = 0;
  w.setContactListener([&](const PhysicsContact&) {
    if (++calls == 1) throw ScriptError("boom");
  });
  run(w, 2);
  setErrorHook(old);
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(where.size(), 1u);
  EXPECT_EQ(where[0], "physics contact");
}

TEST(PhysicsWorld, BodyDestroyedInCallbackGoesAfterDispatch) {
  PhysicsWorld w;
  PhysicsBody floor = w.createEdgeChain({{0, 100}, {640, 100}});
  PhysicsBody doomed = ball(w, {100, 300});
  PhysicsBody other = ball(w, {400, 300});
  RopeJointDef rd;
  rd.bodyA = w.groundBody();
  rd.bodyB = doomed;
  rd.localAnchorA = {100, 600};
  rd.maxLength = 1000;
  PhysicsJoint rope = w.createRopeJoint(rd);
  int calls = 0;
  w.setContactListener([&](const PhysicsContact& c) {
    ++calls;
    PhysicsBody b = c.other(floor);
    if (b == doomed) {
      w.destroyBody(b);
      EXPECT_FALSE(b.valid());  // gone for the game at once
      w.destroyBody(b);         // twice is harmless
      EXPECT_EQ(b.position(), Point());
    }
  });
  run(w, 2);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(doomed.valid());
  EXPECT_FALSE(rope.valid());  // went with its body
  EXPECT_TRUE(other.valid());
  EXPECT_EQ(w.bodyCount(), 3);  // ground, floor, other
  w.destroyBody(doomed);
  EXPECT_NEAR(other.position().y, 116, 1);
}

TEST(PhysicsWorld, WorldEndedInsideCallbackDropsTheRestOfTheDispatch) {
  for (bool byOwner : {false, true}) {
    SCOPED_TRACE(byOwner ? "owner dropped" : "destroy()");
    auto w = std::make_unique<PhysicsWorld>();
    PhysicsWorld* raw = w.get();
    w->createEdgeChain({{0, 100}, {640, 100}});
    PhysicsBody a = ball(*w, {100, 300});
    ball(*w, {400, 300});  // lands in the same step
    int calls = 0;
    w->setContactListener([&](const PhysicsContact&) {
      ++calls;
      if (byOwner) {
        w.reset();
      } else {
        raw->destroy();
      }
    });
    for (int i = 0; i < 120 && calls == 0; ++i) raw->step(kDt, 8, 8);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a.valid());
    a.setPosition({1, 1});
    if (!byOwner) {
      EXPECT_FALSE(w->alive());
      w->step(kDt);
      w->destroy();
      EXPECT_EQ(w->bodyCount(), 0);
      EXPECT_FALSE(w->createBody({}).valid());
    }
  }
}

TEST(PhysicsWorld, BodyAtPointAndUserData) {
  PhysicsWorld w({0, 0});
  BodyDef bd;
  bd.position = {64, 32};
  bd.angle = 90;
  bd.tag = "doll";
  int node = 0;
  bd.userData = &node;
  PhysicsBody b = w.createBody(bd);
  b.addBox(16, 8);  // turned a quarter: 16 wide, 32 tall
  PhysicsBody floor = staticBox(w, {64, 32}, 100, 100);
  EXPECT_FLOAT_EQ(b.angle(), 90);
  EXPECT_TRUE(b.position().fuzzyEquals({64, 32}));
  EXPECT_EQ(b.tag(), "doll");
  EXPECT_EQ(b.userData(), &node);

  EXPECT_EQ(w.bodyAt({64, 46}), b);      // inside the turned box
  EXPECT_EQ(w.bodyAt({78, 32}), floor);  // outside it, inside the static one
  EXPECT_FALSE(w.bodyAt({500, 500}).valid());

  // Degenerate shapes are refused with a log line and no crash.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(b.addPolygon({{0, 0}, {10, 10}, {20, 20}}));
  EXPECT_FALSE(b.addPolygon({{0, 0}, {0, 0}, {0, 0}}));
  EXPECT_FALSE(b.addCircle(0));
  EXPECT_FALSE(b.addEdge({1, 1}, {1, 1}));
  EXPECT_FALSE(b.addEdgeChain({{5, 5}}));
  EXPECT_FALSE(w.createRopeJoint({b, b, {}, {}, 10, true}).valid());
  EXPECT_FALSE(b.addBox(std::nanf(""), 1));
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("physics:"), std::string::npos);
  EXPECT_EQ(b.fixtureCount(), 1);
}

}  // namespace
}  // namespace town
