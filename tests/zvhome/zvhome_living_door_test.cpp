// The living room's sliding door, its roller blind with the bell, the step and the water feature.
#include "app/zvhome/node/S_door3.h"
#include "zvhome_ground_fixture.h"

namespace town::zvhome::test {
namespace {

const Point kDoorAt(500, 200);

class LivingDoorTest : public GroundFloorTest {
 protected:
  BaseMainLayer* enterDoorway(bool doorOpen, bool blindOpen) {
    return enter(layout(
        {layoutEntry("S_door3", kDoorAt, Value::object({{"z", -9800}, {"isOpen", doorOpen}})),
         layoutEntry("S_door3_roll", kDoorAt, Value::object({{"z", -9790}, {"isOpen", blindOpen}}),
                     {layoutEntry("S_door3_bell", Point(240, 166), Value::object({{"z", 10}}))}),
         layoutEntry("S_door3_step", Point(500, 175), Value::object({{"z", -3200}})),
         layoutEntry("S_door3_water", Point(150, 300), Value::object({{"z", -9700}})),
         layoutEntry("D_ball", Point(900, 40), Value::object({{"z", -400}}))}));
  }
  S_door3* door() { return find<S_door3>("S_door3"); }
  S_door3_roll* blind() { return find<S_door3_roll>("S_door3_roll"); }
  S_door3_bell* bell() { return find<S_door3_bell>("S_door3_bell"); }
  float halfWidth() { return door()->getContentSize().width / 2; }
};

TEST_F(LivingDoorTest, LeavesSlideApartAndTogetherAndTheStateComesBack) {
  ASSERT_NE(enterDoorway(false, true), nullptr);
  ASSERT_NE(door(), nullptr);
  ASSERT_EQ(door()->_doors.size(), 2u);
  // Saved closed: the leaves meet in the middle, lowered by 5, and the door takes taps.
  EXPECT_FALSE(door()->_isOpen);
  for (auto& leaf : door()->_doors) {
    EXPECT_NEAR(leaf->getPositionX(), halfWidth(), 0.01f);
    EXPECT_NEAR(leaf->getPositionY(), -5, 0.01f);
  }
  EXPECT_FALSE(door()->_ignoreTouch);

  // Low on the door: the rolled-up blind's touch area covers its upper part.
  tap(door(), Point(halfWidth(), 60));
  EXPECT_TRUE(door()->_isDoorMove);
  EXPECT_EQ(sounds("sfx26116023"), 1);
  run(0.5f);
  tap(door()->_closeTouchAreaTb[0].get());  // ignored while the leaves move
  run(0.6f);
  EXPECT_TRUE(door()->_isOpen);
  EXPECT_FALSE(door()->_isDoorMove);
  EXPECT_EQ(sounds("sfx26116024"), 0);
  EXPECT_NEAR(door()->_doors[0]->getPositionX(), halfWidth() - 160, 0.5f);
  EXPECT_NEAR(door()->_doors[1]->getPositionX(), halfWidth() + 160, 0.5f);
  EXPECT_TRUE(door()->_ignoreTouch && door()->_ignoreDetect);

  // Open, the door ignores taps; either close area closes it.
  tap(door()->_closeTouchAreaTb[1].get());
  EXPECT_FALSE(door()->_isOpen);
  EXPECT_EQ(sounds("sfx26116024"), 1);
  run(1.4f);
  EXPECT_NEAR(door()->_doors[0]->getPositionX(), halfWidth(), 0.5f);
  revisit();
  ASSERT_NE(door(), nullptr);
  EXPECT_FALSE(door()->_isOpen);
}

TEST_F(LivingDoorTest, TheBlindCarriesTheBellAndIsSavedRolledDown) {
  ASSERT_NE(enterDoorway(true, true), nullptr);
  ASSERT_TRUE(blind() && bell());
  float bellUp = bell()->getPositionY();
  EXPECT_NEAR(bellUp, 233 - 67, 0.5f);
  // Area 1 lies around the rolled-up blind: a tap there rolls it down and rings the bell.
  tap(blind()->_touchAreaTb[0].get());
  EXPECT_FALSE(blind()->_isOpen);
  EXPECT_EQ(sounds("sfx26116042"), 1);
  EXPECT_EQ(sounds("sfx26116025"), 1);
  run(0.6f);
  EXPECT_FALSE(blind()->_isDoorMove);
  EXPECT_NEAR(blind()->_handle->getPositionY(), 53, 0.5f);
  EXPECT_NEAR(bell()->getPositionY(), bellUp - 180, 0.5f);
  EXPECT_FALSE(blind()->_ignoreDetect);

  revisit();
  ASSERT_TRUE(blind() && bell());
  EXPECT_FALSE(blind()->_isOpen);
  EXPECT_NEAR(blind()->_handle->getPositionY(), 53, 0.5f);
  EXPECT_NEAR(bell()->getPositionY(), 53 - 67, 0.5f);
  // Area 2 lies over the lowered blind: a tap rolls it up again.
  tap(blind()->_touchAreaTb[1].get());
  run(0.6f);
  EXPECT_TRUE(blind()->_isOpen);
  EXPECT_NEAR(bell()->getPositionY(), bellUp, 0.5f);
}

TEST_F(LivingDoorTest, TheStepRefusesDropsAndTheClosedDoorFloorsInFrontOfIt) {
  ASSERT_NE(enterDoorway(false, true), nullptr);
  auto* step = find("S_door3_step");
  auto* ball = find("D_ball");
  ASSERT_TRUE(step && ball && door());
  EXPECT_FALSE(step->staticJudgeNode(ball));
  // Floored through the closed door's hook, a prop lands 80 below its own floor point.
  Point floor = LifeTool.getFloorPoint(ball);
  door()->placeFloorFor(ball, 0, false);
  run(1.0f);
  EXPECT_EQ(ball->getParent(), strip());
  EXPECT_NEAR(ball->getPositionY(), floor.y - 80, 1.0f);
}

}  // namespace
}  // namespace town::zvhome::test
