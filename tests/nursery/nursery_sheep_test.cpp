// The nursery's sheep and love board: taps alternate a thrown toy and a puff of little sheep;
// babies sit on the sheep's back; hearts snap into free slots of the board.
#include "app/nursery/node/Sheep.h"
#include "host/tools/tools.h"
#include "nursery_fixture.h"

namespace town::nursery::testing {
namespace {

using SheepTest = NurseryTest;

struct Access : NurseryTest {
  using NurseryTest::setLayout;
};

int toysOnFloor() {
  int n = 0;
  for (auto& c : LifeTool.strip()->getChildren())
    if (auto* l = asLife(c.get()); l && l->className() == "D_toy" && !isNodeGone(l)) ++n;
  return n;
}

TEST_F(SheepTest, TapsAlternateAToyAndAPuffAndBabiesSitOnItsBack) {
  Access::setLayout({layoutEntry("S_sheep", {205.8f, 176.1f})});
  enter();
  auto* sheep = find<S_sheep>("S_sheep");
  ASSERT_NE(sheep, nullptr);
  sheep->onTouchBegan2(0, 0, {});
  sheep->onTouchBegan2(0, 0, {});  // ignored while the tap plays
  run(1.2f);
  EXPECT_EQ(toysOnFloor(), 1);
  auto* toy = find<LifeNode>("D_toy");
  ASSERT_NE(toy, nullptr);
  EXPECT_TRUE(toy->_tag >= 33 && toy->_tag <= 37);
  EXPECT_FALSE(toy->_ignoreTouch);
  EXPECT_TRUE(toy->_myInfo.get("params").get("isNew").truthy());
  sheep->onTouchBegan2(0, 0, {});
  run(1.6f);
  EXPECT_EQ(toysOnFloor(), 1);
  EXPECT_EQ(started("sfx26118040"), 1);
  sheep->onTouchBegan2(0, 0, {});
  run(1.2f);
  EXPECT_EQ(toysOnFloor(), 2);
  // A baby on its back sits between 160 and 170; a prop 200 wide is refused.
  LifeNode* baby = build("R_baby", {100, 500});
  standAt(baby, sheep, {150, 150});
  EXPECT_TRUE(sheep->staticJudgeNode(baby));
  run(0.5f);
  EXPECT_EQ(baby->getParent(), sheep);
  float y = baby->getPositionY() - Tool.getChangeAnchorOffset(baby, Point(0.5f, 0)).y;
  EXPECT_GE(y, 150.f);  // the sitting pose may lower the feet a little
  EXPECT_LE(y, 170.5f);
  LifeNode* big = build("D_toy", {100, 500});
  big->setContentSize(Size(210, 40));
  big->setScale(1);
  standAt(big, sheep, {150, 150});
  EXPECT_FALSE(sheep->staticJudgeNode(big));
}

TEST_F(SheepTest, LoveBoardSlots) {
  using Slot = std::optional<std::pair<int, int>>;
  struct Case {
    Point p;
    Slot slot;
  };
  for (const Case& c : {Case{{100, 100}, std::make_pair(1, 1)}, Case{{103, 100}, std::make_pair(1, 2)},
                        Case{{62.5f, 100}, std::nullopt}, Case{{180, 10}, std::make_pair(3, 3)}, Case{{100, 140}, std::nullopt}})
    EXPECT_EQ(S_lovelist::getAreaLove(c.p), c.slot) << c.p.x << "," << c.p.y;
  Access::setLayout({layoutEntry("S_lovelist", {4160.4f, 395.3f})});
  enter();
  auto* board = find<S_lovelist>("S_lovelist");
  ASSERT_NE(board, nullptr);
  LifeNode* a = build("D_babylove", {100, 500}, Value::object({{"imgName", "nursery/dynamic/love.png"}}));
  LifeNode* b = build("D_babylove", {100, 500}, Value::object({{"imgName", "nursery/dynamic/love.png"}}));
  standAt(a, board, {120, 100});
  EXPECT_TRUE(board->staticJudgeNode(a));
  run(0.5f);
  float w = a->getContentSize().width;
  EXPECT_NEAR(a->getPositionX(), 78.5f + 1.5f * w, 0.5f);
  standAt(b, board, {120, 100});
  EXPECT_FALSE(board->staticJudgeNode(b)) << "taken";
  board->nodeTouchBegan(a);
  EXPECT_TRUE(board->staticJudgeNode(b)) << "freed by the pick-up";
}

}  // namespace
}  // namespace town::nursery::testing
