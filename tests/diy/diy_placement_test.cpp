// The DIY placement rules: fall times and the falling sound, the landing clamp of the clamp
// scene and the rest in front of a fixture the landing line lies behind, the mirrored save in
// flipped furniture, touch flags and forced placements.
#include "diy_fixture.h"

#include "host/diy/base_furniture.h"
#include "host/floor_fall.h"

namespace town::testsupport {
namespace {

class DiyPlacementTest : public DiyTest {
 protected:
  void SetUp() override {
    DiyTest::SetUp();
    ASSERT_NE(enter("diyroom"), nullptr);
  }
  std::optional<float> fall(LifeNode* n, Point bottom, float factor = 1, bool force = false) {
    FloorParams fp;
    fp.pos = bottom;
    fp.timeFactor = factor;
    lastPos = bottom;
    auto t = LifeTool.placeNodeToFloor(n, fp, force);
    lastPos = fp.pos;
    return t;
  }
  Point lastPos;
};

TEST_F(DiyPlacementTest, FallTimeAndSoundByDrop) {
  struct Case {
    float drop, factor, time;
    bool sound;
  };
  const Case cases[] = {{600, 1, 1.0f, true},   {150, 1, 0.25f, false}, {151, 1, 151 / 600.f, true},
                        {120, 2, 0.4f, true},    {-50, 1, 0.1f, false},  {-50, 3, 0.1f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drop);
    LifeNode* toy = prop(Point(2000, 100 + c.drop));
    ASSERT_NE(toy, nullptr);
    int before = starts("sfx26101020");
    auto t = fall(toy, Point(2000, 100), c.factor);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, c.time, 1e-4);
    EXPECT_EQ(starts("sfx26101020") - before, c.sound ? 1 : 0);
    EXPECT_TRUE(toy->_ignoreTouch);
    // Saved at once at the landing point, before the fall has played.
    EXPECT_NEAR(toy->_myInfo.get("params").get("position").asPoint().y, 100, 1e-3);
    run(std::max(*t, 0.0f) + 0.3f);
    EXPECT_NEAR(toy->getPositionY(), 100, 0.5f);
    EXPECT_FALSE(toy->_ignoreTouch);
  }
}

TEST_F(DiyPlacementTest, LandingClampOnlyInTheClampScene) {
  LifeNode* toy = prop(Point(2000, 200));
  fall(toy, Point(2000, 12));
  EXPECT_FLOAT_EQ(lastPos.y, 20);  // the clamped point reaches the caller
  EXPECT_FLOAT_EQ(toy->_myInfo.get("params").get("position").asPoint().y, 20);
  // Above the highest landing line it comes down to that line ...
  LifeNode* high = prop(Point(3300, 500));
  fall(high, Point(3300, 400));
  EXPECT_NEAR(lastPos.y, 281.57f, 0.01f);
  // ... and where that line lies behind the kitchen block (its foot at y 212) and the kitchen
  // carpet the layout draws in front of the block (its edge at y 183), in front of both.
  LifeNode* behind = prop(Point(2600, 500));
  fall(behind, Point(2600, 400));
  EXPECT_NEAR(lastPos.y, 183 - kFallInFront, 0.5f);

  layer()->_sceneId = 31;
  LifeNode* other = prop(Point(2200, 200));
  fall(other, Point(2200, 12));
  EXPECT_FLOAT_EQ(lastPos.y, 12);
}

TEST_F(DiyPlacementTest, MirroredFurnitureSavesTheUnmirroredFrame) {
  Value e = layoutEntry("S_normal", Point(2300, 60), Value::object({{"isFlip", true}, {"isDiyroom", true}}));
  auto* sofa = dynamic_cast<BaseFurniture*>(LifeTool.loadUIAndChild(e, LifeTool.strip()));
  ASSERT_NE(sofa, nullptr);
  sofa->setContentSize(Size(200, 100));
  EXPECT_EQ(sofa->_typeName, "Furniture");
  EXPECT_TRUE(sofa->isFlippedX());
  struct Case {
    float rotation, savedX;
  };
  for (const Case& c : {Case{0, 170}, Case{45, 30}, Case{-30, 170}}) {
    SCOPED_TRACE(c.rotation);
    LifeNode* toy = prop(Point(2000, 100));
    toy->setRotation(c.rotation);
    PlaceParams pp;
    pp.pos = Point(30, 20);
    toy->placeNode(sofa, pp);
    EXPECT_NEAR(toy->_myInfo.get("params").get("position").asPoint().x, c.savedX, 1e-3);
    run(0.3f);
    EXPECT_NEAR(toy->getPositionX(), 30, 1e-3);  // drawn where it was put
  }
  // Not mirrored: its own place.
  sofa->_isFlip = false;
  LifeNode* toy = prop(Point(2000, 100));
  PlaceParams pp;
  pp.pos = Point(30, 20);
  toy->placeNode(sofa, pp);
  EXPECT_NEAR(toy->_myInfo.get("params").get("position").asPoint().x, 30, 1e-3);
}

TEST_F(DiyPlacementTest, TouchFlagsOfPlacements) {
  Value e = layoutEntry("S_normal", Point(2300, 60), Value::object({{"isDiyroom", true}}));
  LifeNode* holder = LifeTool.loadUIAndChild(e, LifeTool.strip());
  LifeNode* a = prop(Point(2000, 100));
  PlaceParams flat;
  flat.pos = Point(10, 10);
  flat.high = 0;
  a->placeNode(holder, flat);
  EXPECT_FALSE(a->_ignoreTouch);

  LifeNode* b = prop(Point(2000, 100));
  PlaceParams keep;
  keep.pos = Point(20, 10);
  keep.noIgnore = true;
  b->placeNode(holder, keep);
  EXPECT_FALSE(b->_ignoreTouch);
  run(0.3f);
  EXPECT_FALSE(b->_ignoreTouch);

  LifeNode* c = prop(Point(2000, 100));
  c->_noIgnore = true;
  PlaceParams hop;
  hop.pos = Point(30, 10);
  c->placeNode(holder, hop);
  run(0.3f);
  EXPECT_TRUE(c->_ignoreTouch);  // its own flag keeps it untouchable after the hop
}

TEST_F(DiyPlacementTest, ForcedPlacementSavesTheLandingPointOnly) {
  LifeNode* toy = prop(Point(2000, 300));
  auto t = fall(toy, Point(2000, 100), 1, true);
  ASSERT_TRUE(t);
  EXPECT_NEAR(*t, 200 / 600.f, 1e-4);
  run(1);
  EXPECT_NEAR(toy->getPositionY(), 300, 1e-3);
  EXPECT_TRUE(toy->_ignoreTouch);
  EXPECT_NEAR(toy->_myInfo.get("params").get("position").asPoint().y, 100, 1e-3);
}

TEST_F(DiyPlacementTest, AbsentNodesAndHoldersAreSafe) {
  FloorParams fp;
  EXPECT_FALSE(LifeTool.placeNodeToFloor(nullptr, fp, false));
  EXPECT_EQ(LifeTool.placeNode(nullptr, LifeTool.strip(), {}), nullptr);
  LifeNode* toy = prop(Point(2000, 100));
  PlaceParams pp;
  pp.pos = Point(2100, 100);
  EXPECT_EQ(LifeTool.placeNode(toy, nullptr, pp), toy);
  EXPECT_EQ(toy->getParent(), LifeTool.strip());
}

TEST_F(DiyPlacementTest, AnotherPackageRestoresTheHostsSlots) {
  EXPECT_TRUE(LifeTool.placeNodeToFloor);
  ASSERT_NE(diy::current(), nullptr);
  EXPECT_EQ(diy::current()->sceneId, 30);
  PackageRegistry::instance().load("diyroom02");
  EXPECT_EQ(diy::current()->sceneId, 31);
  PackageRegistry::instance().load("zvhome");
  EXPECT_FALSE(LifeTool.placeNodeToFloor);
  EXPECT_EQ(diy::current(), nullptr);
}

}  // namespace
}  // namespace town::testsupport
