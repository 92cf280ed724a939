/*
 * Loads collision shapes from plist fixtures into a ShapeCache and checks both the parsed data and
 * the bodies built from it. Each test fills its own cache with addShapesWithFile(), then looks
 * shapes up by name or puts them on a body with addFixturesTo(). The worlds are never stepped, so
 * mass and containsPoint() depend on the shapes alone. Stderr is captured around calls expected to
 * log, because the messages are part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics_world.h"
#include "engine/physics/shape_cache.h"

namespace town {
namespace {

std::string fixture(const std::string& name) {
  return std::string(TOWN_SOURCE_DIR) + "/tests/fixtures/" + name;
}

// Sets nothing on the definition, so the tests rely on the defaults of BodyDef for type and
// position.
PhysicsBody dynamicBody(PhysicsWorld& w) {
  BodyDef bd;
  return w.createBody(bd);
}

TEST(ShapeCache, LoadsNamedShapesFromPlist) {
  ShapeCache cache;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(cache.addShapesWithFile(fixture("physics_shapes.plist")));
  std::string log = testing::internal::GetCapturedStderr();
  // Compares the whole list, so order counts, and a shape that lost a polygon must still be
  // listed.
  EXPECT_EQ(cache.names(), (std::vector<std::string>{"clip1", "doll1", "mended"}));

  const BodyShape* clip = cache.find("clip1");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(cache.anchorPoint("clip1").fuzzyEquals({0.5f, 0.9f}));
  EXPECT_FLOAT_EQ(clip->unitsPerMetre, 32);
  ASSERT_EQ(clip->fixtures.size(), 1u);
  const ShapeFixture& jaw = clip->fixtures[0];
  EXPECT_EQ(jaw.kind, ShapeFixture::Kind::Polygon);
  EXPECT_EQ(jaw.polygons.size(), 2u);
  EXPECT_EQ(jaw.id, "jaw");
  EXPECT_FLOAT_EQ(jaw.fixture.density, 2);
  EXPECT_FLOAT_EQ(jaw.fixture.friction, 0.5f);
  EXPECT_FLOAT_EQ(jaw.fixture.restitution, 0.1f);
  EXPECT_EQ(jaw.fixture.filter.category, 2);
  // 0xFFFD has every bit but the one worth 2, which is the jaw's own category, so the mask leaves
  // out fixtures of its own kind.
  EXPECT_EQ(jaw.fixture.filter.mask, 0xFFFD);
  EXPECT_EQ(jaw.fixture.filter.group, -1);
  EXPECT_FALSE(jaw.fixture.sensor);

  const BodyShape* doll = cache.find("doll1");
  ASSERT_NE(doll, nullptr);
  ASSERT_EQ(doll->fixtures.size(), 2u);
  EXPECT_EQ(doll->fixtures[1].kind, ShapeFixture::Kind::Circle);
  EXPECT_FLOAT_EQ(doll->fixtures[1].circleRadius, 8);
  EXPECT_EQ(doll->fixtures[1].circleCentre, Point(0, 20));
  EXPECT_TRUE(doll->fixtures[1].fixture.sensor);

  // A bad point drops its polygon only; the log names the file and the point.
  ASSERT_NE(cache.find("mended"), nullptr);
  EXPECT_EQ(cache.find("mended")->fixtures[0].polygons.size(), 1u);
  EXPECT_NE(log.find("physics_shapes.plist"), std::string::npos) << log;
  EXPECT_NE(log.find("{1,x}"), std::string::npos) << log;
}

TEST(ShapeCache, PutsFixturesOnBodiesInMetresOfTheFile) {
  ShapeCache cache;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(cache.addShapesWithFile(fixture("physics_shapes.plist")));
  // Ends the capture and drops the text; GoogleTest allows one stderr capture at a time, and
  // another starts further down.
  testing::internal::GetCapturedStderr();

  PhysicsWorld w32;
  PhysicsBody jaw = dynamicBody(w32);
  ASSERT_TRUE(cache.addFixturesTo(jaw, "clip1"));
  // One fixture entry in the file holds two polygons, and each becomes a fixture of its own on the
  // body.
  EXPECT_EQ(jaw.fixtureCount(), 2);
  // 400 + 200 square units at 32 units per metre, density 2.
  EXPECT_NEAR(jaw.mass(), 600.0f / 1024 * 2, 1e-3f);
  EXPECT_TRUE(jaw.containsPoint({0, 25}));  // the triangle's tip region
  EXPECT_FALSE(jaw.containsPoint({0, 31}));

  // The file's ratio fixes the size in metres, whatever the world's ratio.
  PhysicsWorld w64({0, -10}, 64);
  PhysicsBody jaw64 = dynamicBody(w64);
  ASSERT_TRUE(cache.addFixturesTo(jaw64, "clip1"));
  EXPECT_NEAR(jaw64.mass(), jaw.mass(), 1e-3f);
  // 32 file units make a metre, which is 64 units in this world, so the shape is twice as large in
  // units: y 50 here matches y 25 in the file, while y 31 was already outside in the first world.
  EXPECT_TRUE(jaw64.containsPoint({0, 50}));

  PhysicsBody half = dynamicBody(w32);
  ASSERT_TRUE(cache.addFixturesTo(half, "clip1", 0.5f));
  // Half the scale on both axes leaves a quarter of the area, and mass follows area: about 1.17
  // becomes 0.29.
  EXPECT_NEAR(half.mass(), jaw.mass() / 4, 1e-3f);

  // Ten corners become two convex pieces; the circle is a third fixture.
  PhysicsBody doll = dynamicBody(w32);
  ASSERT_TRUE(cache.addFixturesTo(doll, "doll1"));
  EXPECT_EQ(doll.fixtureCount(), 3);
  EXPECT_TRUE(doll.containsPoint({15, 0}));
  EXPECT_TRUE(doll.containsPoint({-15, 0}));
  EXPECT_FALSE(doll.sensor());  // only its circle is

  testing::internal::CaptureStderr();
  EXPECT_FALSE(cache.addFixturesTo(doll, "clip9"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("clip9"), std::string::npos);
}

TEST(ShapeCache, MissingOrBrokenFileLogsPathAndAddsNothing) {
  for (const char* name : {"physics_none.plist", "physics_broken.plist"}) {
    SCOPED_TRACE(name);
    // A fresh cache for each name, so the empty list at the end speaks for this file alone.
    ShapeCache cache;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cache.addShapesWithFile(fixture(name)));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(fixture(name)), std::string::npos) << log;
    EXPECT_TRUE(cache.names().empty());
  }
}

}  // namespace
}  // namespace town
