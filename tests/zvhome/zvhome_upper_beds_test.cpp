// The kids' loft bed and the parents' bed: characters put to sleep in both places, refused
// where the places say so, and put back to sleep from the saved layout on the next visit.
#include "app/zvhome/node/S_drawer.h"
#include "app/zvhome/node/S_kid_bed.h"
#include "app/zvhome/node/S_parent_bed.h"
#include "host/props/generic_role.h"
#include "upper_fixture.h"

namespace town::zvhome::upperfloor {
namespace {

// The loft bed (940 wide) stands with its lower left corner at (50, 60) of the strip.
const Point kKidBed(520, 60);
Point kidLocal(float x, float y) { return Point(kKidBed.x - 470 + x, kKidBed.y + y); }

class UpperKidBedTest : public UpperRoomsTest {
 protected:
  void SetUp() override {
    UpperRoomsTest::SetUp();
    preset({layoutEntry("S_kid_bed", kKidBed, Value::object({{"anchor", Value(Point(0.5f, 0))}})),
            layoutEntry("R_child", Point(150, 60)), layoutEntry("R_zvFather", Point(250, 60)),
            layoutEntry("R_child", Point(350, 60))});
  }
  S_kid_bed* bed() { return find<S_kid_bed>("S_kid_bed"); }
};

TEST_F(UpperKidBedTest, SleepsInBothPlacesAndAgainAfterReload) {
  ASSERT_NE(enter(), nullptr);
  S_kid_bed* b = bed();
  ASSERT_NE(b, nullptr);
  auto* a = find<GenericRole>("R_child", 1);
  auto* father = find<GenericRole>("R_zvFather");
  auto* c = find<GenericRole>("R_child", 2);
  ASSERT_TRUE(a && father && c);
  EXPECT_EQ(layer()->roleHolder(301), b);
  float fatherSize = father->_size;

  ASSERT_TRUE(dragTo(a, kidLocal(300, 300)));
  EXPECT_EQ(a->getParent(), b);
  EXPECT_EQ(S_kid_bed::sleepTagOf(a), 1);
  EXPECT_FLOAT_EQ(a->getRotation(), -90);
  EXPECT_TRUE(a->_isSleep);
  EXPECT_TRUE(a->_ignoreDetect);
  EXPECT_EQ(b->_isPlaceRole, (std::array<int, 2>{2, 1}));

  // Place 1's range is not handed on to the free place 2.
  ASSERT_TRUE(dragTo(father, kidLocal(300, 300)));
  EXPECT_EQ(father->getParent(), strip());
  // x exactly 480 is place 2's.
  ASSERT_TRUE(dragTo(father, kidLocal(480, 300)));
  EXPECT_EQ(father->getParent(), b);
  EXPECT_EQ(S_kid_bed::sleepTagOf(father), 2);
  EXPECT_NEAR(father->getScale(), 0.9f * fatherSize, 1e-4);  // adults lie a little smaller
  EXPECT_FLOAT_EQ(father->_size, fatherSize);
  EXPECT_EQ(b->_isPlaceRole, (std::array<int, 2>{2, 2}));
  ASSERT_TRUE(dragTo(c, kidLocal(600, 300)));
  EXPECT_EQ(c->getParent(), strip());

  // Both sleepers are saved in the bed, with the bed's holder id.
  Value kids = savedEntry("S_kid_bed").get("child");
  int inBed = 0;
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids.at(i).get("node").asString().rfind("R_", 0) == 0) {
      ++inBed;
      EXPECT_EQ(kids.at(i).get("parentId").asInt(), 301);
    }
  EXPECT_EQ(inBed, 2);

  leave();
  ASSERT_NE(enter(), nullptr);
  b = bed();
  a = find<GenericRole>("R_child", 1, b);
  father = find<GenericRole>("R_zvFather", 1, b);
  ASSERT_TRUE(b && a && father);
  EXPECT_EQ(b->_isPlaceRole, (std::array<int, 2>{2, 2}));
  EXPECT_EQ(S_kid_bed::sleepTagOf(a), 1);
  EXPECT_EQ(S_kid_bed::sleepTagOf(father), 2);
  EXPECT_LT(a->getPositionX(), 500);
  EXPECT_GT(father->getPositionX(), 500);
  EXPECT_FLOAT_EQ(father->getRotation(), -90);
  EXPECT_TRUE(father->_isSleep);

  // Lifting the left sleeper frees its place; it stands up at its own size.
  Point grab;
  ASSERT_TRUE(lift(a, &grab));
  EXPECT_EQ(b->_isPlaceRole, (std::array<int, 2>{1, 2}));
  EXPECT_FLOAT_EQ(a->getRotation(), 0);
  EXPECT_FALSE(a->_ignoreDetect);
  LifeTool.touchEnded(grab.x, grab.y, touchAt(grab));
  run(1);
  // Moved over to the other place by way of the floor (a holder does not take back at once
  // what was just lifted out of it).
  ASSERT_TRUE(dragTo(father, Point(700, 60)));
  ASSERT_TRUE(dragTo(father, kidLocal(200, 300)));
  EXPECT_EQ(S_kid_bed::sleepTagOf(father), 1);
  ASSERT_TRUE(lift(father, &grab));
  EXPECT_NEAR(father->getScale(), fatherSize, 1e-4);
  LifeTool.touchEnded(grab.x, grab.y, touchAt(grab));
}

TEST_F(UpperKidBedTest, SleeperRefusedOutsideThePlacesAndBelowTheDeck) {
  ASSERT_NE(enter(), nullptr);
  auto* a = find<GenericRole>("R_child", 1);
  ASSERT_NE(a, nullptr);
  struct Case {
    Point local;
    bool sleeps;
  };
  const Case cases[] = {{{80, 300}, false},   // not above 80
                        {{880, 300}, false},  // not below 880
                        {{300, 60}, false},   // at the desk's height, under the deck
                        {{879, 300}, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.local.x);
    ASSERT_TRUE(dragTo(a, kidLocal(k.local.x, k.local.y)));
    EXPECT_EQ(a->getParent() == bed() && S_kid_bed::sleepTagOf(a) != 0, k.sleeps);
  }
}

TEST_F(UpperKidBedTest, PropsLieOnTheDeckAndTheDeskByZone) {
  preset({layoutEntry("S_kid_bed", kKidBed, Value::object({{"anchor", Value(Point(0.5f, 0))}})),
          layoutEntry("D_normal", Point(200, 60), Value::object({{"size", 0.4}})),
          layoutEntry("D_normal", Point(300, 60), Value::object({{"size", 1.4}}))});
  ASSERT_NE(enter(), nullptr);
  auto* small = find("D_normal", 1);
  auto* tall = find("D_normal", 2);  // 140 high
  ASSERT_TRUE(small && tall);
  // On the middle of the deck: z by the height it lies at.
  ASSERT_TRUE(dragTo(small, kidLocal(500, 320)));
  EXPECT_EQ(small->getParent(), bed());
  EXPECT_EQ(small->getLocalZOrder(), int(1500 - small->getPositionY()));
  // x exactly 440 matches no zone above y 280.
  ASSERT_TRUE(dragTo(small, Point(200, 60)));
  ASSERT_TRUE(dragTo(small, kidLocal(440, 300)));
  EXPECT_NE(small->getParent(), bed());
  // Too tall for the desk, fine on the deck.
  ASSERT_TRUE(dragTo(tall, kidLocal(200, 90)));
  EXPECT_NE(tall->getParent(), bed());
  ASSERT_TRUE(dragTo(tall, kidLocal(200, 260)));
  EXPECT_EQ(tall->getParent(), bed());
  EXPECT_GE(bottomOf(tall).y, kidLocal(0, 245).y - 0.5f);
}

TEST_F(UpperKidBedTest, DrawerHoldsSmallPropsOnlyWhileOpen) {
  preset({layoutEntry("S_kid_bed", kKidBed, Value::object({{"anchor", Value(Point(0.5f, 0))}}),
                {layoutEntry("S_drawer", Point(132.2f, -4.2f),
                       Value::object({{"tag", 2}, {"index", 2}, {"z", 40}}),
                       {layoutEntry("D_card", Point(30, 15))})}),
          layoutEntry("D_magnifier", Point(200, 60), Value::object({{"size", 1.5}})),
          layoutEntry("D_plant_pot", Point(300, 60))});
  ASSERT_NE(enter(), nullptr);
  auto* drawer = find<S_drawer>("S_drawer");
  auto* card = find("D_card");
  auto* glass = find("D_magnifier");
  ASSERT_TRUE(drawer && card && glass);
  // Open at start (no status in the entry), contents shown smaller and no drop targets.
  EXPECT_EQ(drawer->_status, S_drawer::kOpen);
  EXPECT_EQ(drawer->getPosition(), S_drawer::slotOf(2).open);
  EXPECT_NEAR(card->getScale(), 0.8f * card->_size, 1e-4);
  EXPECT_TRUE(card->_ignoreDetect);
  EXPECT_EQ(drawer->cover()->getLocalZOrder(), 1);

  Point into = drawer->convertToWorldSpace(Point(100, 30));
  ASSERT_TRUE(dragTo(glass, into));  // the magnifier fits whatever its size
  EXPECT_EQ(glass->getParent(), drawer);
  EXPECT_FLOAT_EQ(glass->_size, 1.5f);
  ASSERT_TRUE(dragTo(find("D_plant_pot"), into));
  EXPECT_NE(find("D_plant_pot")->getParent(), drawer);

  // Shut: contents cannot be picked up, the cover is in front, nothing goes in.
  Point onDrawer = drawer->convertToWorldSpace(Point(215, 8));  // beside what it holds
  tap(onDrawer);
  tap(onDrawer);  // ignored while it slides
  run(0.5f);
  EXPECT_EQ(drawer->_status, S_drawer::kClosed);
  EXPECT_EQ(drawer->getPosition(), S_drawer::slotOf(2).closedAfterTap);
  EXPECT_TRUE(card->_ignoreTouch);
  EXPECT_EQ(drawer->cover()->getLocalZOrder(), 999);
  EXPECT_FALSE(drawer->placeDrawer(find("D_plant_pot")));

  // A drawer opens again on the next visit (it saves nothing).
  leave();
  ASSERT_NE(enter(), nullptr);
  EXPECT_EQ(find<S_drawer>("S_drawer")->_status, S_drawer::kOpen);
  EXPECT_NE(find("D_magnifier", 1, find("S_drawer")), nullptr);
}

// ---------------- Parents' bed ----------------

const Point kParentBed(400, 76.5f);
Point parentLocal(float x, float y) { return Point(kParentBed.x - 220 + x, kParentBed.y + y); }

class UpperParentBedTest : public UpperRoomsTest {
 protected:
  void SetUp() override {
    UpperRoomsTest::SetUp();
    Value hand =
        layoutEntry("PartNode", Point(0, 0), Value::object({{"part", 2}}), {layoutEntry("D_cup", Point(0, 0))});
    preset({layoutEntry("S_parent_bed", kParentBed, Value::object({{"anchor", Value(Point(0.5f, 0))}})),
            layoutEntry("R_child", Point(700, 60), Value(), {hand}), layoutEntry("R_zvMother", Point(800, 60)),
            layoutEntry("R_child", Point(900, 60))});
  }
  S_parent_bed* bed() { return find<S_parent_bed>("S_parent_bed"); }
};

TEST_F(UpperParentBedTest, TwoSleepersSideBySideAThirdFallsAndBothComeBack) {
  ASSERT_NE(enter(), nullptr);
  S_parent_bed* b = bed();
  auto* a = find<GenericRole>("R_child", 1);
  auto* mother = find<GenericRole>("R_zvMother");
  auto* c = find<GenericRole>("R_child", 2);
  ASSERT_TRUE(b && a && mother && c);
  LifeNode* cup = find("D_cup");
  ASSERT_NE(cup, nullptr);
  ASSERT_NE(cup->getParent(), strip());

  // Both left of x 200: the first takes the left place, the second the right one.
  ASSERT_TRUE(dragTo(a, parentLocal(150, 200)));
  EXPECT_EQ(a->getParent(), b);
  EXPECT_EQ(S_parent_bed::sleepIndexOf(a), 1);
  EXPECT_EQ(cup->getParent(), strip());  // what it carried fell to the floor
  ASSERT_TRUE(dragTo(mother, parentLocal(150, 200)));
  EXPECT_EQ(S_parent_bed::sleepIndexOf(mother), 2);
  EXPECT_EQ(b->_statusPair, (std::array<int, 2>{1, 1}));
  ASSERT_TRUE(dragTo(c, parentLocal(150, 200)));
  EXPECT_EQ(c->getParent(), strip());
  EXPECT_LE(bottomOf(c).y, kParentBed.y + 200);

  leave();
  ASSERT_NE(enter(), nullptr);
  b = bed();
  a = find<GenericRole>("R_child", 1, b);
  mother = find<GenericRole>("R_zvMother", 1, b);
  ASSERT_TRUE(b && a && mother);
  EXPECT_EQ(S_parent_bed::sleepIndexOf(a), 1);
  EXPECT_EQ(S_parent_bed::sleepIndexOf(mother), 2);
  EXPECT_EQ(b->_statusPair, (std::array<int, 2>{1, 1}));
  EXPECT_TRUE(mother->_isSleep);

  // Lifting the right sleeper frees the right place only; a drop right of 200 then takes it.
  Point grab;
  ASSERT_TRUE(lift(mother, &grab));
  EXPECT_EQ(b->_statusPair, (std::array<int, 2>{1, 0}));
  EXPECT_EQ(mother->_status, 1);
  LifeTool.touchEnded(grab.x, grab.y, touchAt(grab));
  run(1);
  ASSERT_TRUE(dragTo(mother, Point(800, 60)));
  ASSERT_TRUE(dragTo(mother, parentLocal(300, 200)));
  EXPECT_EQ(S_parent_bed::sleepIndexOf(mother), 2);
}

TEST_F(UpperParentBedTest, LeftPlaceFreeOnlyADropOnTheRightFallsToTheFloor) {
  ASSERT_NE(enter(), nullptr);
  auto* a = find<GenericRole>("R_child", 1);
  auto* mother = find<GenericRole>("R_zvMother");
  ASSERT_TRUE(dragTo(a, parentLocal(300, 200)));
  EXPECT_EQ(S_parent_bed::sleepIndexOf(a), 2);
  ASSERT_TRUE(dragTo(mother, parentLocal(250, 200)));
  EXPECT_EQ(mother->getParent(), strip());
  EXPECT_EQ(bed()->_statusPair, (std::array<int, 2>{0, 1}));
}

// How high a prop is let go is judged in the bed's own space: near the pillows it lies at z 2,
// above the bed's top it is declined (and falls to the floor), low over the bed it is laid.
TEST_F(UpperParentBedTest, PropsLieOnTheBedByTheirHeightInIt) {
  preset({layoutEntry("S_parent_bed", kParentBed, Value::object({{"anchor", Value(Point(0.5f, 0))}})),
          layoutEntry("D_normal", Point(700, 60), Value::object({{"size", 0.4}}))});
  ASSERT_NE(enter(), nullptr);
  LifeNode* prop = find("D_normal");
  ASSERT_NE(prop, nullptr);
  struct Case {
    float y;
    bool laid;
    int z;
  };
  for (Case k : {Case{250, true, 2}, Case{120, true, 0}, Case{300, false, 0}}) {
    SCOPED_TRACE(k.y);
    ASSERT_TRUE(dragTo(prop, Point(700, 60)));
    ASSERT_TRUE(dragTo(prop, parentLocal(200, k.y)));
    EXPECT_EQ(prop->getParent() == bed(), k.laid);
    if (k.laid) {
      EXPECT_NEAR(prop->getPositionY(), k.y, 0.5f);
      if (k.z) {
        EXPECT_EQ(prop->getLocalZOrder(), k.z);
      }
    }
  }
}

}  // namespace
}  // namespace town::zvhome::upperfloor
