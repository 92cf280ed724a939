// The walking stairs on the hotel (no table places them, so the tests do): the climb up and
// down with and without a layer that lets the view move, the 1 s hand-over, a baby that stays
// and blocks, a second character, and items in the hands.
#include "app/diyhotel/node/S_elevator.h"
#include "hotel_fixture.h"
#include "host/props/generic_role.h"
#include "host/tools/tool.h"

namespace town::testsupport {
namespace {

class HotelStairsTest : public HotelTest {
 protected:
  diyhotel::S_stairs* stairs(int floor, bool canMoveY) {
    auto* ml = hotel(Value::object({{"nowIndex", floor}, {"nowBgPoint", Value(Point(-800, 0))}}));
    hideFixedBars();
    ml->_canMoveY = canMoveY;
    Value e = layoutEntry("S_stairs", Point(1300, 40));
    return dynamic_cast<diyhotel::S_stairs*>(LifeTool.loadUIAndChild(e, LifeTool.strip()));
  }
  // A character released with its feet at `local` of the stairs.
  static LifeNode* over(Node* s, const std::string& cls, Point local) {
    Value e = layoutEntry(cls, Point(0, 0));
    LifeNode* n = LifeTool.loadUIAndChild(e, LifeTool.strip());
    Rect box = n->getInteractiveBox();
    Point want = s->convertToWorldSpace(local);
    Point d = LifeTool.strip()->convertToNodeSpace(want) -
              LifeTool.strip()->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
    n->setPosition(n->getPosition() + d);
    return n;
  }
};

TEST_F(HotelStairsTest, ClimbsUpAndDownAndHandsTheEntryOver) {
  struct Case {
    int floor;
    bool canMoveY;
  };
  for (const Case& c : {Case{1, false}, Case{2, false}, Case{1, true}, Case{2, true}}) {
    SCOPED_TRACE(std::to_string(c.floor) + (c.canMoveY ? " moving" : ""));
    auto* s = stairs(c.floor, c.canMoveY);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(layer()->_roleStaticNode[50].get(), s);
    LifeNode* r = over(s, "R_adult", Point(150, 100));
    int steps = starts("sfx26116029");
    ASSERT_TRUE(s->staticJudgeNode(r));
    EXPECT_EQ(r->getParent(), s);
    EXPECT_EQ(starts("sfx26116029") - steps, 1);
    EXPECT_TRUE(r->_ignoreTouch);
    int target = c.floor == 1 ? 2 : 1;
    EXPECT_EQ(r->_nowFloorIndex, target);
    // The entry names the other floor 1 s into the way down, 1.6 s into the way up.
    run(1.1f);
    if (c.floor == 2) {
      EXPECT_EQ(r->_myInfo.get("nowIndex").asInt(), 1);
    }
    run(0.6f);
    if (c.floor == 1) {
      EXPECT_EQ(r->_myInfo.get("nowIndex").asInt(), 2);
    }
    if (c.floor == 1 || !c.canMoveY) {
      EXPECT_EQ(layer()->_noTouch, c.canMoveY);
    }
    if (c.canMoveY) {
      run(3.0f);
      EXPECT_EQ(layer()->_nowIndex, target);
    } else {
      run(1.0f);
      EXPECT_NE(r->getParent(), s);
      EXPECT_EQ(layer()->_nowIndex, c.floor);
      EXPECT_FALSE(r->_noIgnore);
      EXPECT_EQ(r->_myInfo.get("sceneId").asInt(), 54);
    }
    Director::instance().endRunningScene();
  }
}

TEST_F(HotelStairsTest, ABabyStaysAndBlocksOthersItemsAreRefused) {
  auto* s = stairs(1, false);
  LifeNode* baby = over(s, "R_baby", Point(150, 100));
  ASSERT_TRUE(s->staticJudgeNode(baby));
  run(0.5f);
  EXPECT_EQ(baby->getParent(), s);
  EXPECT_FALSE(baby->_ignoreTouch);
  run(3.0f);
  EXPECT_EQ(baby->getParent(), s);
  LifeNode* second = over(s, "R_adult", Point(150, 100));
  EXPECT_TRUE(s->staticJudgeNode(second));
  run(0.6f);
  EXPECT_NE(second->getParent(), s);
  EXPECT_FALSE(s->staticJudgeNode(over(s, "D_toy", Point(150, 100))));
  EXPECT_FALSE(s->staticJudgeNode(over(s, "R_adult", Point(150, 600))));
}

TEST_F(HotelStairsTest, ItemsInTheHandsFallBeforeTheClimb) {
  auto* s = stairs(1, false);
  auto* r = dynamic_cast<GenericRole*>(over(s, "R_adult", Point(150, 100)));
  ASSERT_NE(r, nullptr);
  Value e = layoutEntry("D_toy", Point(0, 0), Value::object({{"tag", 25}}));
  LifeNode* toy = LifeTool.loadUIAndChild(e, r->getRightHand());
  ASSERT_NE(toy, nullptr);
  ASSERT_EQ(toy->getParent(), r->getRightHand());
  s->staticJudgeNode(r);
  run(0.6f);
  EXPECT_NE(toy->getParent(), r->getRightHand());
}

}  // namespace
}  // namespace town::testsupport
