// The kids' room's ladder, swivel chair and Newton cradle.
#include <cmath>

#include "app/zvhome/node/S_ladder.h"
#include "app/zvhome/node/S_newton_pendulum.h"
#include "app/zvhome/node/S_office_chair.h"
#include "host/props/generic_role.h"
#include "host/services/sound.h"
#include "upper_fixture.h"

namespace town::zvhome::upperfloor {
namespace {

// ---------------- Ladder ----------------

// Hangs from (300, 420): its own space starts at (275, 160) of the strip.
const Point kLadderTop(300, 420);
Point ladderLocal(float x, float y) { return Point(kLadderTop.x - 25 + x, kLadderTop.y - 260 + y); }

TEST_F(UpperRoomsTest, LadderTakesOneCharacterOnTheRungOfItsDropHeightAndSavesItsFlags) {
  preset({layoutEntry("S_ladder", kLadderTop), layoutEntry("R_child", Point(500, 60)),
          layoutEntry("R_child", Point(600, 60)), layoutEntry("D_normal", Point(700, 60))});
  ASSERT_NE(enter(), nullptr);
  auto* ladder = find<S_ladder>("S_ladder");
  auto* a = find("R_child", 1);
  auto* b = find("R_child", 2);
  ASSERT_TRUE(ladder && a && b);
  EXPECT_EQ(ladder->_isPlace, S_ladder::kFree);

  struct Rung {
    float dropY, rung;
  };
  for (Rung r : {Rung{211, 235}, Rung{210, 170}, Rung{146, 170}, Rung{145, 105}, Rung{81, 105},
                 Rung{80, 45}, Rung{5, 45}}) {
    SCOPED_TRACE(r.dropY);
    ASSERT_TRUE(dragTo(a, ladderLocal(20, r.dropY)));
    ASSERT_EQ(a->getParent(), ladder);
    EXPECT_NEAR(ladder->convertToNodeSpace(bottomOf(a)).y, r.rung, 0.01);
    EXPECT_EQ(ladder->_isPlace, S_ladder::kTaken);
    Value p = savedParams("S_ladder");
    EXPECT_EQ(p.get("isPlace").asInt(), 2);
    EXPECT_EQ(p.get("scaleNum").asPoint(), Point(0.99f, 1.01f));
    // Taken: a second character and any prop are refused.
    ASSERT_TRUE(dragTo(b, ladderLocal(20, 100)));
    EXPECT_NE(b->getParent(), ladder);
    // Stepping off frees it.
    ASSERT_TRUE(dragTo(a, Point(500, 60)));
    EXPECT_EQ(ladder->_isPlace, S_ladder::kFree);
    EXPECT_EQ(savedParams("S_ladder").get("isPlace").asInt(), 1);
    EXPECT_EQ(savedParams("S_ladder").get("scaleNum").asPoint(), Point(1, 1));
  }
  ASSERT_TRUE(dragTo(find("D_normal"), ladderLocal(20, 100)));
  EXPECT_NE(find("D_normal")->getParent(), ladder);

  // An occupied ladder reopens taken and drawn squashed.
  ASSERT_TRUE(dragTo(a, ladderLocal(20, 150)));
  leave();
  ASSERT_NE(enter(), nullptr);
  ladder = find<S_ladder>("S_ladder");
  EXPECT_EQ(ladder->_isPlace, S_ladder::kTaken);
  EXPECT_FLOAT_EQ(ladder->getScaleX(), 0.99f);
  EXPECT_FLOAT_EQ(ladder->getScaleY(), 1.01f);
  EXPECT_NE(find("R_child", 1, ladder), nullptr);
}

// ---------------- Swivel chair ----------------

TEST_F(UpperRoomsTest, SwivelChairSeatMovesWithItsLoadAndIsRestoredDown) {
  preset({layoutEntry("S_office_chair", Point(400, 60)), layoutEntry("R_child", Point(700, 60)),
          layoutEntry("D_normal", Point(800, 60), Value::object({{"size", 1.11}}))});
  ASSERT_NE(enter(), nullptr);
  auto* chair = find<S_office_chair>("S_office_chair");
  auto* a = find<GenericRole>("R_child");
  ASSERT_TRUE(chair && a);
  Point seatWorld = chair->convertToWorldSpace(Point(60, 100));

  // A prop 111 wide is refused; a character of any width sits.
  ASSERT_TRUE(dragTo(find("D_normal"), seatWorld));
  EXPECT_NE(find("D_normal")->getParent(), chair);
  // Refused, it rests in front of the chair's foot; carried away, it leaves the seat clear.
  ASSERT_TRUE(dragTo(find("D_normal"), Point(800, 60)));
  ASSERT_TRUE(dragTo(a, seatWorld));
  ASSERT_EQ(a->getParent(), chair);
  EXPECT_EQ(a->_status, 2);
  float upY = a->getPositionY();

  // Two quick taps move the seat once; the seated character goes down with it.
  Point seatTap = chair->convertToWorldSpace(Point(100, 20));
  tap(seatTap);
  tap(seatTap);
  run(0.6f);
  EXPECT_EQ(chair->_status, S_office_chair::kDown);
  EXPECT_NEAR(a->getPositionY(), upY - 10, 0.01);
  EXPECT_EQ(savedParams("S_office_chair").get("status").asInt(), 2);

  // Lowered, a new sitter lands 10 lower; the saved layout reopens it down, without a move.
  ASSERT_TRUE(dragTo(a, Point(700, 60)));
  ASSERT_TRUE(dragTo(a, seatWorld));
  EXPECT_NEAR(a->getPositionY(), upY - 10, 0.01);
  leave();
  ASSERT_NE(enter(), nullptr);
  chair = find<S_office_chair>("S_office_chair");
  a = find<GenericRole>("R_child", 1, chair);
  ASSERT_TRUE(chair && a);
  EXPECT_EQ(chair->_status, S_office_chair::kDown);
  EXPECT_NEAR(a->getPositionY(), upY - 10, 0.01);
  EXPECT_EQ(a->_status, 2);
  // Raising the seat lifts the sitter.
  tap(seatTap);
  run(0.6f);
  EXPECT_EQ(chair->_status, S_office_chair::kUp);
  EXPECT_NEAR(a->getPositionY(), upY, 0.01);
}

// ---------------- Newton cradle ----------------

class UpperCradleTest : public UpperRoomsTest {
 protected:
  void SetUp() override {
    UpperRoomsTest::SetUp();
    preset({layoutEntry("S_newton_pendulum", Point(500, 300))});
  }
  S_newton_pendulum* cradle() { return find<S_newton_pendulum>("S_newton_pendulum"); }
  Point world(float x, float y) { return cradle()->convertToWorldSpace(Point(x, y)); }
  float rot(int i) { return cradle()->_ballTb[size_t(i - 1)]->getRotation(); }
  static int clicks() {
    int n = 0;
    for (auto& r : soundSystem().records())
      if (r.op == "start" && (r.id == "sfx26116064" || r.id == "sfx26116065")) ++n;
    return n;
  }
};

TEST_F(UpperCradleTest, TapSwingsOneBallThroughTwentyOneHalfSwingsToRest) {
  ASSERT_NE(enter(), nullptr);
  S_newton_pendulum* c = cradle();
  ASSERT_NE(c, nullptr);
  int before = clicks();
  tap(world(120, 80));  // beside the balls (the tap itself runs 0.05 s)
  EXPECT_EQ(c->_index, 1);
  EXPECT_TRUE(c->_openUpdate);
  run(0.25f);
  float out = std::fabs(rot(1)) + std::fabs(rot(5));
  EXPECT_NEAR(out, 40, 1);  // one outer ball out at the start angle
  run(21 * 0.6f + 0.5f);
  EXPECT_EQ(c->_halfSwings, 21);  // 40, 38, ..., 2, 0
  EXPECT_EQ(c->_knocks, 20);
  EXPECT_EQ(clicks() - before, 21);
  EXPECT_FALSE(c->_openUpdate);
  for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(rot(i), 0);

  // Successive taps lift 2, 3, 4, 5 and then 1 ball again; each touch stops the last swing.
  for (int want : {2, 3, 4, 5, 1}) {
    tap(world(120, 80));
    EXPECT_EQ(c->_index, want);
    run(0.25f);
    int outBalls = 0;
    for (int i = 1; i <= 5; ++i) outBalls += std::fabs(rot(i)) > 1;
    EXPECT_EQ(outBalls, want);
  }
  LifeTool.touchBegan(world(120, 80).x, world(120, 80).y, touchAt(world(120, 80)));
  for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(rot(i), 0);
  LifeTool.touchEnded(world(120, 80).x, world(120, 80).y, touchAt(world(120, 80)));
}

TEST_F(UpperCradleTest, DraggedGroupSwingsBackAndTheSameNumberFliesOutOnTheOtherSide) {
  ASSERT_NE(enter(), nullptr);
  S_newton_pendulum* c = cradle();
  Point ball3 = world(66, 30);
  Point pivot3 = world(66, 74);
  LifeTool.touchBegan(ball3.x, ball3.y, touchAt(ball3));
  Point finger = pivot3 + Point(40, -40);  // down to the right: -45 degrees
  LifeTool.touchMoved(finger.x, finger.y, touchAt(finger));
  EXPECT_NEAR(rot(3), -45, 0.01);
  EXPECT_NEAR(rot(5), -45, 0.01);
  EXPECT_FLOAT_EQ(rot(2), 0);
  EXPECT_EQ(c->_nums, 3);
  EXPECT_EQ(c->_dir, -1);
  LifeTool.touchEnded(finger.x, finger.y, touchAt(finger));
  run(0.45f);
  EXPECT_FLOAT_EQ(rot(5), 0);
  EXPECT_GT(rot(1), 5);  // balls 1 to 3 out to the left
  EXPECT_GT(rot(3), 5);
  EXPECT_FLOAT_EQ(rot(4), 0);

  // A finger above the pivot counts as level with it: 90 degrees at most.
  EXPECT_FLOAT_EQ(S_newton_pendulum::dragAngle(Point(0, 0), Point(-10, 50)), 90);
  EXPECT_FLOAT_EQ(S_newton_pendulum::dragAngle(Point(0, 0), Point(10, 0)), -90);
  EXPECT_FLOAT_EQ(S_newton_pendulum::dragAngle(Point(0, 0), Point(0, -30)), 0);

  // Straight below the pivot: the play ends at the first fall, after one click. (A click that
  // the interrupted swing planned still plays while the finger is down.)
  LifeTool.touchBegan(ball3.x, ball3.y, touchAt(ball3));
  run(0.3f);
  int before = clicks();
  Point below = pivot3 + Point(0, -50);
  LifeTool.touchMoved(below.x, below.y, touchAt(below));
  LifeTool.touchEnded(below.x, below.y, touchAt(below));
  run(1.5f);
  EXPECT_EQ(c->_halfSwings, 1);
  EXPECT_EQ(clicks() - before, 1);
  EXPECT_FALSE(c->_openUpdate);
}

}  // namespace
}  // namespace town::zvhome::upperfloor
