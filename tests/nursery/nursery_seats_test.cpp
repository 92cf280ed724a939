// Seats: the shared seat bands, the baby car (babies only, bounce, its floor rule), the baby
// chair, the chairs with a prop on the seat, the lift out of a seat, and the host's movable seats
// that take a lifted baby back through a finger's release and keep it seated across a visit.
#include "app/nursery/node/Seats.h"
#include "host/props/generic_role.h"
#include "host/props/seat_props.h"
#include "host/tools/tools.h"
#include "nursery_fixture.h"

namespace town::nursery::testing {
namespace {

using SeatsTest = NurseryTest;

// Where a seated node's bottom centre stands in its holder.
Point footOf(LifeNode* n) { return n->getPosition() - Tool.getChangeAnchorOffset(n, Point(0.5f, 0)); }

// The cast is unchecked, so pass only GenericRole nodes. The value is what the tests subtract from
// a seat's height to get the expected foot height, and reading it calls sitAction() on the
// character again.
float seatOffset(LifeNode* role) { return static_cast<GenericRole*>(role)->sitAction(); }

TEST(SeatBands, BandsSplitTheRowAndPointsOutsideHaveNoSeat) {
  struct Case {
    SeatRow row;
    int count;
    float x;
    std::optional<int> seat;
    float pointX;
  };
  const SeatRow car{20, 150, 100, 130}, pair{0, 100, 40, 60};
  // The ends of a row are outside it: the car's row takes 1 and 169 but neither 0 nor 170. With
  // two seats on a width of 100, x 30 gives seat 1 at 25 and x 70 gives seat 2 at 75, while 50,
  // the border between the bands, belongs to neither.
  for (const Case& c : {Case{car, 1, 1, 1, 85}, Case{car, 1, 169, 1, 85}, Case{car, 1, 170, {}, 85},
                        Case{car, 1, 0, {}, 85}, Case{pair, 2, 30, 1, 25}, Case{pair, 2, 70, 2, 75},
                        Case{pair, 2, 50, {}, 25}}) {
    seat::Space s = seat::nodeSpace(c.row, c.count, c.x);
    EXPECT_EQ(s.index, c.seat) << c.x;
    // A point is given even when no seat is found, and it is then the first seat's. Callers
    // therefore have to test the index and not the point.
    EXPECT_FLOAT_EQ(s.point(c.row).x, c.pointX) << c.x;
    EXPECT_FLOAT_EQ(s.point(c.row).y, c.row.seatY);
  }
}

TEST_F(SeatsTest, TheCarTakesOneStandingBabyAndBouncesFromItsPlace) {
  setLayout({layoutEntry("S_babycar", {600, 60}), layoutEntry("S_babycar", {1000, 60}, Value::object({{"tag", 2}}))});
  enter();
  auto* pram = find<S_babycar>("S_babycar", 1);
  auto* car = find<S_babycar>("S_babycar", 2);
  ASSERT_TRUE(pram && car);
  Point home = pram->getPosition();

  auto* baby = static_cast<GenericRole*>(build("R_baby", {100, 400}));
  LifeNode* toy = build("D_toy", {100, 400}, Value::object({{"tag", 40}}));
  // The baby is given something to carry first, so the test can show that sitting down empties its
  // hand.
  toy->placeNode(baby->getLeftHand(), PlaceParams{});
  run(0.3f);
  ASSERT_NE(baby->getLeftHand()->carried(), nullptr);
  standAt(baby, pram, {85, 100});
  EXPECT_TRUE(pram->staticJudgeNode(baby));
  run(0.5f);
  EXPECT_EQ(baby->getParent(), pram);
  EXPECT_EQ(baby->_status, 2);
  EXPECT_TRUE(baby->_isSleep) << "the pram's baby sleeps";
  EXPECT_EQ(baby->getLeftHand()->carried(), nullptr) << "what it carried fell";
  EXPECT_NEAR(footOf(baby).x, 85, 0.5f);
  // The feet end below the seat's height of 100 by the character's own sitting offset, so the
  // expected value is worked out for each character.
  EXPECT_NEAR(footOf(baby).y, 100 - seatOffset(baby), 0.5f);
  EXPECT_LT(pram->getPositionY(), home.y) << "bouncing 0.3 s after";
  EXPECT_TRUE(pram->_caractin);
  // A tap during the bounce does nothing; bounces always end at the built place.
  pram->carAction();
  run(1.0f);
  EXPECT_FALSE(pram->_caractin);
  // The comparison is exact because a bounce started from a displaced body, and ending there,
  // would move the car a little with every tap.
  EXPECT_EQ(pram->getPosition(), home);

  // Not taken: a second baby, an adult, a baby outside the band; they land beside the car.
  struct Case {
    const char* what;
    const char* cls;
    S_babycar* on;
    Point at;
  };
  // staticJudgeNode() returns true for all three, since the car deals with the drop itself. Only
  // the parent tells whether the character was seated.
  for (const Case& c : {Case{"second baby", "R_baby", pram, {85, 100}}, Case{"adult", "R_adult", car, {40, 40}},
                        Case{"outside", "R_baby", car, {100, 40}}}) {
    LifeNode* n = build(c.cls, {100, 400});
    standAt(n, c.on, c.at);
    EXPECT_TRUE(c.on->staticJudgeNode(n)) << c.what;
    run(0.8f);
    EXPECT_NE(n->getParent(), c.on) << c.what;
  }
  // The small car's baby sits behind its body and is happy.
  auto* rider = static_cast<GenericRole*>(build("R_baby", {100, 400}));
  standAt(rider, car, {40, 40});
  car->staticJudgeNode(rider);
  run(0.5f);
  EXPECT_EQ(rider->getParent(), car);
  EXPECT_EQ(rider->getLocalZOrder(), -1);
  // The pram's baby above falls asleep, whereas this car's rider must stay awake: the two tags
  // share a class but not this behaviour.
  EXPECT_FALSE(rider->_isSleep);
}

TEST_F(SeatsTest, TheCarsFloorRulePutsLowThingsLeftOfIt) {
  setLayout({layoutEntry("S_babycar", {600, 60})});
  enter();
  auto* pram = find<S_babycar>("S_babycar");
  ASSERT_NE(pram, nullptr);
  LifeNode* toy = build("D_toy", {100, 400}, Value::object({{"tag", 40}}));
  standAt(toy, pram, {85, 30});
  // Measured before the drop, because staticJudgeNode() moves the toy. The cascade box takes in
  // the toy's children, so its width is that of the whole thing.
  Rect all = toy->getCascadeBoundingBoxWorld();
  Point p = pram->convertToNodeSpace(Point(toy->getInteractiveBox().getMinX() + all.size.width / 2,
                                           toy->getInteractiveBox().getMinY()));
  Point expected = LifeTool.getFloorPoint(toy);
  // Moves the toy left until its right edge meets the car's left edge. With p.x 85 and a width of
  // 40, at scale 1, the shift is 105: the middle goes from 85 to -20 and the right edge to 0.
  expected.x -= p.x + all.size.width / 2;
  EXPECT_TRUE(pram->staticJudgeNode(toy));
  run(1.0f);
  Point landed = LifeTool.strip()->convertToNodeSpace(
      Point(toy->getBoundingBoxWorld().getMidX(), toy->getBoundingBoxWorld().getMinY()));
  EXPECT_NEAR(landed.x, LifeTool.floorPointBelow(expected, toy).x, 1.f);
  // A second check that does not use the formula above: the landing point lies left of the car's
  // own box.
  EXPECT_LT(landed.x, LifeTool.strip()->convertToNodeSpace(pram->getBoundingBoxWorld().origin).x);
}

TEST_F(SeatsTest, TheBabyChairSeatsAnyStandingCharacterABabyHigher) {
  // The chair is built with its tray shelf as a child, so the test covers a drop where the shelf
  // could claim the character before the seat does.
  setLayout({layoutEntry("S_babychair", {600, 60}, Value::object({{"tag", 2}}),
                         {layoutEntry("S_shelf", {50, 40}, Value::object({{"z", 9999}}))})});
  enter();
  auto* chair = find<S_babychair>("S_babychair");
  ASSERT_NE(chair, nullptr);
  EXPECT_FLOAT_EQ(chair->getContentSize().height, 180);
  struct Case {
    const char* cls;
    float raise;
  };
  // Both characters share one seat height of 80; the baby is raised by 15 so that it sits higher,
  // and the adult by 0.
  for (const Case& c : {Case{"R_adult", 0}, Case{"R_baby", 15}}) {
    LifeNode* n = build(c.cls, {100, 400});
    standAt(n, chair, {50, 100});
    EXPECT_TRUE(chair->staticJudgeNode(n)) << c.cls;
    run(0.5f);
    ASSERT_EQ(n->getParent(), chair) << c.cls << ": the tray shelf takes no seat";
    EXPECT_NEAR(footOf(n).x, 50, 0.5f);
    EXPECT_NEAR(footOf(n).y, 80 - seatOffset(n) + c.raise, 0.5f) << c.cls;
    // Picked out: it stands with its feet straight; a standing one is left alone.
    chair->roleTouchBegan(n);
    EXPECT_EQ(n->_status, 1);
    EXPECT_FLOAT_EQ(static_cast<GenericRole*>(n)->getLeftLeg()->getScaleY(), 1);
    // The chair has to be empty again before the next character is dropped, or the occupied seat
    // would turn it away.
    n->placeFloor(Point(300, 40));
    run(0.6f);
  }
  LifeNode* toy = build("D_toy", {100, 400}, Value::object({{"tag", 40}}));
  standAt(toy, chair, {50, 100});
  EXPECT_TRUE(chair->staticJudgeNode(toy));
  run(0.8f);
  EXPECT_NE(toy->getParent(), chair) << "props fall";
}

TEST_F(SeatsTest, AChairHoldsOnePropInItsBoxOrOneCharacter) {
  setLayout({layoutEntry("S_chair", {600, 60}), layoutEntry("S_chair", {900, 60}, Value::object({{"tag", 3}}))});
  enter();
  auto* square = find<S_chair>("S_chair", 1);
  auto* purple = find<S_chair>("S_chair", 2);
  ASSERT_TRUE(square && purple);
  LifeNode* toy = build("D_toy", {100, 400}, Value::object({{"tag", 40}}));
  // x 5 lies outside the prop box, yet the toy is kept: it is moved to 20, the nearest place
  // allowed, and stands at height 70.
  standAt(toy, purple, {5, 100});
  EXPECT_TRUE(purple->staticJudgeNode(toy));
  run(0.5f);
  ASSERT_EQ(toy->getParent(), purple);
  EXPECT_NEAR(footOf(toy).x, 20, 0.5f) << "clamped into the prop box";
  EXPECT_NEAR(footOf(toy).y, 70, 0.5f);
  LifeNode* late = build("R_child", {100, 400});
  standAt(late, purple, {40, 50});
  purple->staticJudgeNode(late);
  run(0.8f);
  EXPECT_NE(late->getParent(), purple) << "the seat holds the prop";

  struct Case {
    Point at;
    bool seated;
  };
  // The accepted case must stay last, because its character keeps the seat and later refusals
  // would then prove nothing about position. Height -15 is refused and -14 accepted, which fixes
  // the lower limit; 171 is too high and x 70 too far to the side.
  for (const Case& c : {Case{{35, -15}, false}, Case{{35, 171}, false}, Case{{70, 40}, false},
                        Case{{35, -14}, true}}) {
    LifeNode* n = build("R_child", {100, 400});
    standAt(n, square, c.at);
    EXPECT_TRUE(square->staticJudgeNode(n));
    run(0.6f);
    EXPECT_EQ(n->getParent() == square, c.seated) << c.at.x << "," << c.at.y;
    if (c.seated) {
      EXPECT_NEAR(footOf(n).x, 35, 0.5f);
      EXPECT_NEAR(footOf(n).y, 40 - seatOffset(n), 0.5f);
    }
  }
}

TEST_F(SeatsTest, AMovableSeatTakesALiftedBabyBackAndKeepsItSeated) {
  // The baby starts as the chair's child in the saved layout, so the test begins with a seat that
  // is already taken. The chair's tblIndex, 48, is the key roleHolder() finds it by.
  Value baby = layoutEntry("R_baby", {38, 35}, Value::object({{"name", "147"}}));
  setLayout({layoutEntry("D_movechair", {600, 60}, Value::object({{"tag", 6}, {"tblIndex", 48}}), {baby}),
             layoutEntry("D_babycar", {900, 60}, Value::object({{"tblIndex", 40}}))});
  MainLayer* l = enter();
  auto* chair = find<MovableSeat>("D_movechair");
  auto* car = find<MovableSeat>("D_babycar");
  ASSERT_TRUE(chair && car);
  EXPECT_EQ(l->roleHolder(48), chair);
  auto* b = find<GenericRole>("R_baby");
  ASSERT_NE(b, nullptr);
  // Out onto the floor, then back onto the chair by a finger.
  drag(b, l->_bg->convertToWorldSpace(Point(400, 60)));
  run(0.6f);
  ASSERT_NE(b->getParent(), chair);
  Point seatWorld = chair->convertToWorldSpace(Point(chair->getContentSize().width / 2, chair->seatRow().seatY));
  // The distance from the box's lower left corner to its middle. Its height is added to the target
  // so that the feet, not the middle, come down at the seat: for a box 80 high the finger goes 40
  // above it.
  Point grip = b->getBoundingBoxWorld().center() - b->getBoundingBoxWorld().origin;
  drag(b, Point(seatWorld.x, seatWorld.y + grip.y));
  run(0.6f);
  ASSERT_EQ(b->getParent(), chair);
  EXPECT_EQ(b->_status, 2);
  // A second character finds the seat taken; an adult is no car's rider.
  LifeNode* adult = build("R_adult", {300, 60});
  // The two seats refuse for different reasons: the chair holds the baby, while the car is empty
  // but takes no adult. Unlike the nursery's own seats, these answer false when they do not seat a
  // character.
  for (MovableSeat* s : {chair, car}) {
    standAt(adult, s, {s->getContentSize().width / 2, s->seatRow().seatY});
    EXPECT_FALSE(s->staticJudgeNode(adult));
  }
  // Read before leaving, so the list must already show the baby back under the chair, with the
  // chair's index as its parentId.
  Value saved = savedLayout();
  int withParent = 0;
  for (size_t i = 0; i < saved.size(); ++i)
    if (saved.at(i).get("node").asString() == "D_movechair")
      for (size_t k = 0; k < saved.at(i).get("child").size(); ++k) {
        Value e = saved.at(i).get("child").at(k);
        if (e.get("node").asString() == "R_baby") withParent += e.get("parentId").asInt() == 48;
      }
  EXPECT_EQ(withParent, 1);
  leave();
  enter();
  // Found again after the rebuild, as is the chair; pointers from the first visit are no longer
  // usable.
  auto* again = find<GenericRole>("R_baby");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getParent(), find<MovableSeat>("D_movechair"));
  EXPECT_EQ(again->_status, 2) << "rebuilt seated";
}

}  // namespace
}  // namespace town::nursery::testing
