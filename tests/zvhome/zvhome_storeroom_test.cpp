// The storeroom behind its roller door.
#include "app/zvhome/node/S_grocery_room.h"
#include "app/zvhome/node/S_normal.h"
#include "zvhome_ground_fixture.h"

namespace town::zvhome::test {
namespace {

// Moves the item so that the middle of its box's lower edge lands on the given point of space.
// Both points go from world into the parent's space before they are subtracted, so the shift holds
// even where the parent is scaled or moved.
void holdAt(LifeNode* item, Node* space, Point local) {
  Rect box = item->getInteractiveBox();
  Point world = space->convertToWorldSpace(local);
  Node* parent = item->getParent();
  item->setPosition(item->getPosition() + parent->convertToNodeSpace(world) -
                    parent->convertToNodeSpace(Point(box.getMidX(), box.getMinY())));
}

class StoreroomTest : public GroundFloorTest {
 protected:
  BaseMainLayer* enterRoom(Value params = Value::table(), Value items = Value::table()) {
    // Replaces a z passed in params. Extra items join the list after the room and R_child.
    params["z"] = -9600;
    Value list = layout({layoutEntry("S_grocery_room", Point(500, 60), params),
                         layoutEntry("R_child", Point(850, 20), Value::object({{"z", -300}}))});
    for (size_t i = 0; i < items.size(); ++i) list.push(items.at(i));
    return enter(list);
  }
  S_grocery_room* room() { return find<S_grocery_room>("s_grocery_room"); }
  float handleY() { return room()->_hold->getPositionY(); }
};

TEST_F(StoreroomTest, StartsRolledUpAndRollsDownOnATapAboveTheTassel) {
  ASSERT_NE(enterRoom(), nullptr);
  S_grocery_room* r = room();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->_categoryName, "s_grocery_room");
  EXPECT_EQ(layer()->publishedNode<S_grocery_room>("_groceryRoom"), r);
  EXPECT_TRUE(r->_isOpen);
  EXPECT_FLOAT_EQ(r->shownLength(), 85);
  EXPECT_FLOAT_EQ(handleY(), 216);
  EXPECT_FLOAT_EQ(r->_hold->getScaleY(), 1.5f);
  EXPECT_TRUE(r->_mask->_ignoreTouch);
  EXPECT_TRUE(r->_mask->_ignoreDetect);

  float w = r->getContentSize().width;
  tap(r, Point(w / 2, 200));  // the tassel
  EXPECT_FALSE(r->_isDoorMove);
  tap(r, Point(w / 2, 40));  // the open recess
  EXPECT_FALSE(r->_isDoorMove);
  tap(r, Point(w / 2, 260));  // the rolled-up roller above the tassel
  EXPECT_TRUE(r->_isDoorMove);
  EXPECT_FALSE(r->_isOpen);
  EXPECT_EQ(sounds("sfx26116015"), 1);
  EXPECT_FALSE(r->_mask->_ignoreTouch);
  // Extremes are gathered over the whole run, since the end values alone would show neither the
  // overshoot nor the length limit.
  float lowest = handleY(), longest = 0;
  for (int i = 0; i < 36; ++i) {
    // Read before the frame runs, because the roller follows where the handle stood then. At 216
    // the length is 85, at 31 it is 270, and at 25 the sum of 276 is cut to 270.
    float before = handleY();
    run(1 / 60.f);
    lowest = std::min(lowest, handleY());
    longest = std::max(longest, r->shownLength());
    // Each frame the roller and the tassel take the handle's place (of the frame's start).
    if (r->_isDoorMove) {
      EXPECT_NEAR(r->shownLength(), std::min(85 + 216 - before, 270.f), 0.01);
      EXPECT_FLOAT_EQ(r->_spike->getPositionY(), before);
    }
  }
  EXPECT_LT(lowest, 31) << "the back-out easing overshoots";
  EXPECT_FLOAT_EQ(longest, 270) << "no longer than the roller picture";
  EXPECT_FALSE(r->_isDoorMove);
  EXPECT_NEAR(handleY(), 31, 0.01);
  EXPECT_NEAR(r->shownLength(), 270, 0.01);
  EXPECT_NEAR(r->_hold->getScaleY(), 1, 1e-4);
  EXPECT_NE(r->_spike->getRotation(), 0) << "the tassel still swings";
  run(0.6f);
  EXPECT_EQ(r->_spike->getRotation(), 0);

  // The room is looked up again after the revisit, as the old pointer belongs to the earlier
  // visit.
  ASSERT_NE(revisit(), nullptr);
  r = room();
  EXPECT_FALSE(r->_isOpen);
  EXPECT_FALSE(params(r).get("isOpen").asBool());
  EXPECT_NEAR(handleY(), 31, 0.01);
  EXPECT_NEAR(r->shownLength(), 270, 0.01);
  EXPECT_FLOAT_EQ(r->_hold->getScaleY(), 1);
  // Shut: a character falls in front, and a tap anywhere on the box rolls it up.
  LifeNode* kid = find("R_child");
  drop(kid, r, Point(87, 40));
  EXPECT_EQ(kid->getParent(), strip());
  tap(r, Point(20, 20));
  EXPECT_TRUE(r->_isOpen);
  EXPECT_EQ(sounds("sfx26116014"), 1);
  run(0.55f);
  EXPECT_NEAR(handleY(), 216, 0.01);
  EXPECT_NEAR(r->_hold->getScaleY(), 1.5f, 1e-4);
  EXPECT_TRUE(r->_mask->_ignoreDetect);
  // The same release point that left the character on the strip while shut now puts it in the
  // room, so the door's state decides.
  drop(kid, r, Point(87, 40));
  ASSERT_EQ(kid->getParent(), r);
  EXPECT_NEAR(stripScale(kid), 0.8f * kid->_size, 1e-4);
}

struct RoomDropCase {
  const char* name;
  float w, h;
  float releaseY;  // bottom of the released box, storeroom space
  bool taken;
};

class RoomDrops : public StoreroomTest, public ::testing::WithParamInterface<RoomDropCase> {};

TEST_P(RoomDrops, TakesWhatFitsAtNineTenthsAndSetsTheRestInFront) {
  const auto c = GetParam();
  ASSERT_NE(
      enterRoom(Value::table(), layout({layoutEntry("D_ball", Point(700, 20),
                                              sized(c.w, c.h, Value::object({{"z", -300}})))})),
      nullptr);
  LifeNode* prop = find("D_ball");
  holdAt(prop, room(), Point(87, c.releaseY));
  // Expected of the refused cases as well; where the prop ends up shows only after the half second
  // run.
  EXPECT_TRUE(room()->staticJudgeNode(prop));
  run(0.5f);
  if (!c.taken) {
    EXPECT_EQ(prop->getParent(), strip());
    return;
  }
  ASSERT_EQ(prop->getParent(), room());
  EXPECT_NEAR(stripScale(prop), 0.9f * prop->_size, 1e-4);
  Point p = bottomIn(prop, room());
  // Wherever it was let go, the bottom of a taken prop must come to rest from 7 to 35, so the one
  // released at -10 has to be lifted.
  EXPECT_GE(p.y, 7 - 0.01);
  EXPECT_LE(p.y, 35 + 0.01);
}

// At nine tenths 177 by 299 becomes 159.3 by 269.1, while 178 wide gives 160.2 and 300 high gives
// 270, and these two are refused. For the 50 high box a quarter is 12.5, so -10 and -13 fall on
// either side of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomDrops,
    ::testing::Values(RoomDropCase{"Fits", 177, 299, 20, true},
                      RoomDropCase{"TooWide", 178, 100, 20, false},
                      RoomDropCase{"TooHigh", 100, 300, 20, false},
                      RoomDropCase{"ATenthOfItsHeightBelow", 100, 50, -10, true},
                      RoomDropCase{"MoreThanAQuarterBelow", 100, 50, -13, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace town::zvhome::test
