// Hook rows, packet hooks, the magazine rack and the hanging lamps.
#include "app/supermarket/node/S_cabinetHock.h"
#include "app/supermarket/node/S_fruitLamp.h"
#include "app/supermarket/node/S_packe_hook.h"
#include "app/supermarket/node/S_shelf.h"
#include "host/props/generic_prop.h"
#include "host/tools/tool.h"
#include "supermarket_fixture.h"

namespace town::testsupport {
namespace {

using namespace supermarket;

// Drops props on the hanging fixtures of an entered supermarket and reads back where they end up,
// then switches the lamps. SetUp enters the scene and keeps its strip in strip_, which the helpers
// and tests build on. A test takes a fixture from the built layout or makes a fresh one, lets
// nodeAt place a prop by its foot, asks staticJudgeNode for the answer and runs time before
// reading positions. After leave() the node pointers belong to the old tree, so start() has to
// fetch the strip again.
class SupermarketHooksTest : public SupermarketTest {
 protected:
  void SetUp() override {
    SupermarketTest::SetUp();
    start();
  }
  // Kept apart from SetUp so that a test can enter a second time. It must return void, because
  // ASSERT_NE leaves the function with a bare return.
  void start() {
    ASSERT_NE(enter(), nullptr);
    strip_ = layer()->_bg.get();
  }
  LifeNode* nodeAt(const std::string& cls, Node* space, Point local, Value extra = Value::table()) {
    LifeNode* n = LifeTool.loadUIAndChild(layoutEntry(cls, Point(), extra), strip_);
    LifeTool.saveData(n);
    Rect b = n->getInteractiveBox();
    Point foot = strip_->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
    // Both points are brought into strip space and the node moves by their difference. With the
    // node at (90, 50), its foot at (100, 40) and the target at (300, 80), it moves by (200, 40)
    // to (290, 90) and the foot meets the target.
    n->setPosition(n->getPosition() + strip_->convertToNodeSpace(space->convertToWorldSpace(local)) - foot);
    return n;
  }
  template <class T>
  T* fresh(const std::string& cls, Point at, Value extra = Value::table()) {
    // The cast gives null when the class name builds something other than T, and initData is then
    // skipped.
    auto* n = dynamic_cast<T*>(LifeTool.loadUIAndChild(layoutEntry(cls, at, extra), strip_));
    if (n) n->initData();
    return n;
  }
  // The bounding box is in the parent's space, so the result compares with hook points only once
  // the prop is a child of the fixture.
  static Point topCentre(LifeNode* n) {
    Rect b = n->getBoundingBox();
    return Point(b.getMidX(), b.getMaxY());
  }
  // Goes through LifeTool on each call, so it still reads the current mask after a second entry.
  // The mask has to exist.
  int maskOpacity() const { return LifeTool.strip()->_mask.get()->getOpacity(); }
  Strip* strip_ = nullptr;
};

TEST_F(SupermarketHooksTest, TheTableHangsEveryRowChildOnAHook) {
  int rows = 0;
  eachLayoutNode(strip_, [&](LifeNode* n, int) {
    // Rows are found by type, since className() gives S_couple and not the layout name.
    auto* row = dynamic_cast<S_cabinetHock*>(n);
    if (!row) return;
    ++rows;
    EXPECT_EQ(row->className(), "S_couple");
    for (auto& c : row->getChildren())
      if (auto* l = asLife(c.get()); l && !l->_categoryName.empty()) {
        EXPECT_TRUE(S_cabinetHock::hookIndexOf(l).has_value()) << l->className();
      }
  });
  // Without this count the checks in the callback would pass on a strip that holds no rows.
  EXPECT_EQ(rows, 15);
}

TEST_F(SupermarketHooksTest, APropHangsOnTheNearestFreeHookWithinReach) {
  // Hooks (10.97, 25.71), (22.87, 18.28), (35.60, 9.32).
  struct Case {
    const char* what;
    Point release;
    std::optional<size_t> hook;
  } cases[] = {
      {"150 from the third", {35.60f, 9.32f - 150}, 2},
      {"200 from every hook", {35.60f + 200, 9.32f}, std::nullopt},
      {"on the first", {10.97f, 25.71f}, 0},
  };
  // The first release point is 150 from the third hook and about 159.5 from the second, so the
  // third wins. The second point is 200 from the third hook and farther from the others, which
  // puts the limit of reach somewhere from 150 up to 200.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new row for each case, so a hook taken by one ball is not occupied for the next.
    auto* row = fresh<S_cabinetHock>("S_cabinetHock", Point(3000, 300));
    ASSERT_NE(row, nullptr);
    LifeNode* ball = nodeAt("D_bathball", row, c.release);
    EXPECT_EQ(row->staticJudgeNode(ball), c.hook.has_value());
    run(0.5f);
    if (!c.hook) {
      EXPECT_NE(ball->getParent(), row);
      continue;
    }
    ASSERT_EQ(ball->getParent(), row);
    EXPECT_EQ(S_cabinetHock::hookIndexOf(ball), c.hook);
    Point top = topCentre(ball);
    EXPECT_NEAR(top.x, row->_placePosTable[*c.hook].point.x, 0.05f);
    EXPECT_NEAR(top.y, row->_placePosTable[*c.hook].point.y, 0.05f);
  }
  // Variant 2's first hooks (4, 9) and (20, 9) are both 8 from (12, 9): the earlier wins.
  auto* four = fresh<S_cabinetHock>("S_cabinetHock", Point(3000, 300), Value::object({{"tag", Value(2)}}));
  LifeNode* tie = nodeAt("D_bathball", four, Point(12, 9));
  EXPECT_TRUE(four->staticJudgeNode(tie));
  // No time has run since the judgement: the hook index is set at once, before the prop has
  // finished moving.
  EXPECT_EQ(S_cabinetHock::hookIndexOf(tie), 0u);
  // A prop that cannot hang is refused.
  auto* row = fresh<S_cabinetHock>("S_cabinetHock", Point(3000, 300));
  EXPECT_FALSE(row->staticJudgeNode(nodeAt("D_food", row, Point(20, 10))));
}

TEST_F(SupermarketHooksTest, AFullRowRefusesAndAPickUpFreesAndStraightens) {
  auto* row = fresh<S_cabinetHock>("S_cabinetHock", Point(3000, 300));
  std::vector<LifeNode*> balls;
  // All three are released at one spot with no time between them, so a hook must count as taken as
  // soon as it is given. From (20, 10) the second hook is about 8.8 away, the third 15.6 and the
  // first 18.1.
  for (int i = 0; i < 3; ++i) {
    balls.push_back(nodeAt("D_bathball", row, Point(20, 10)));
    ASSERT_TRUE(row->staticJudgeNode(balls.back()));
  }
  run(0.5f);
  EXPECT_FALSE(row->staticJudgeNode(nodeAt("D_bathball", row, Point(20, 10))));
  LifeNode* middle = nullptr;
  // Looked up by index, because the order of hanging follows distance and not the order of the
  // hooks.
  for (LifeNode* b : balls)
    if (S_cabinetHock::hookIndexOf(b) == 1u) middle = b;
  ASSERT_NE(middle, nullptr);
  middle->setRotation(20);
  LifeTool.pickNode(middle);
  EXPECT_FLOAT_EQ(middle->getRotation(), 0);
  // The point lies on the third hook, which is still occupied, so the answer is the freed second
  // one.
  EXPECT_EQ(row->findMinDistance(Point(35.6f, 9.32f)), 1u);
}

TEST_F(SupermarketHooksTest, PacketHooksTakeTwoBagsOfFiveKinds) {
  auto* table = findNode<S_packe_hook>(strip_, "S_packe_hook");
  ASSERT_NE(table, nullptr);
  EXPECT_FALSE(table->staticJudgeNode(nodeAt("D_packaging", table, Point(10, 0), Value::object({{"tag", Value(39)}}))));
  for (int tag : {39, 55, 54, 20, 70, 38}) {
    SCOPED_TRACE(tag);
    // Each tag gets its own hook, because the one in the layout refuses a bag above.
    auto* hook = fresh<S_packe_hook>("S_packe_hook", Point(3000, 300));
    Value t = Value::object({{"tag", Value(tag)}});
    LifeNode* first = nodeAt("D_packaging", hook, Point(10, 0), t);
    // The expectation comes from acceptsTag itself, so this checks that the judgement agrees with
    // that rule, not which tags belong to it.
    bool ok = S_packe_hook::acceptsTag(tag);
    EXPECT_EQ(hook->staticJudgeNode(first), ok);
    if (!ok) continue;
    LifeNode* second = nodeAt("D_packaging", hook, Point(10, 0), t);
    EXPECT_TRUE(hook->staticJudgeNode(second));
    EXPECT_FALSE(hook->staticJudgeNode(nodeAt("D_packaging", hook, Point(10, 0), t)));
    run(0.5f);
    EXPECT_EQ(first->getLocalZOrder(), -1);
    EXPECT_NEAR(topCentre(first).x, S_packe_hook::kBehind.x, 0.05f);
    EXPECT_NEAR(topCentre(first).y, 30, 0.05f);
    EXPECT_EQ(second->getLocalZOrder(), 500);
    EXPECT_NEAR(topCentre(second).y, 20, 0.05f);
    // The back bag taken away: the next takes its place behind.
    Tool.resetParent(first, strip_);
    // Only the parent of the first bag was changed, with no pick-up, and that alone must free the
    // place behind.
    LifeNode* third = nodeAt("D_packaging", hook, Point(10, 0), t);
    EXPECT_TRUE(hook->staticJudgeNode(third));
    run(0.5f);
    EXPECT_EQ(third->getLocalZOrder(), -1);
    EXPECT_NEAR(topCentre(third).x, S_packe_hook::kBehind.x, 0.05f);
    EXPECT_NEAR(topCentre(third).y, S_packe_hook::kBehind.y, 0.05f);
  }
}

TEST_F(SupermarketHooksTest, TheRackTakesBooksOnItsBoards) {
  auto* rack = findNode<S_shelf>(strip_, "S_shelf");
  ASSERT_NE(rack, nullptr);
  struct Case {
    const char* cls;
    Point release;
    bool handled;
    std::optional<float> y;
  } cases[] = {
      {"D_book", {60, 83}, true, 97.f}, {"D_book", {60, 82}, true, 36.f},  {"D_book", {60, -1}, true, std::nullopt},
      {"D_food", {60, 90}, true, std::nullopt}, {"R_child", {60, 90}, false, std::nullopt},
  };
  // Being handled and being kept are separate answers. A true result without a y means the rack
  // dealt with the prop but did not become its parent, as with the book at -1. The change from the
  // lower board to the upper one falls between 82 and 83.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.release.y));
    LifeNode* n = nodeAt(c.cls, rack, c.release);
    EXPECT_EQ(rack->staticJudgeNode(n), c.handled);
    run(0.5f);
    EXPECT_EQ(n->getParent() == rack, c.y.has_value());
    if (c.y) {
      EXPECT_NEAR(n->getPositionY(), *c.y, 0.01f);
      EXPECT_EQ(n->getLocalZOrder(), 1);
    }
  }
}

TEST_F(SupermarketHooksTest, LampsSwitchWithABobAndStepTheNightMask) {
  std::vector<S_fruitLamp*> lamps;
  eachLayoutNode(strip_, [&](LifeNode* n, int) {
    if (auto* l = dynamic_cast<S_fruitLamp*>(n)) lamps.push_back(l);
  });
  ASSERT_EQ(lamps.size(), 8u);
  EXPECT_EQ(lamps[0]->className(), "S_lamp");
  ASSERT_NE(LifeTool.strip()->_mask.get(), nullptr);
  int base = maskOpacity();
  S_fruitLamp* lamp = lamps[0];
  lamp->onTouchBegan2(0, 0, {});
  run(0.1f);
  lamp->onTouchBegan2(0, 0, {});  // within the bob
  EXPECT_EQ(lamp->_openTag, 2);
  EXPECT_FALSE(lamp->_closeType.get()->isVisible());
  // One dark lamp adds 15 to the mask; had the second tap counted, the opacity would be back at
  // base.
  EXPECT_EQ(maskOpacity(), base + 15);
  run(0.2f);
  EXPECT_EQ(lamp->getPosition(), lamp->_position);
  lamp->onTouchBegan2(0, 0, {});
  run(0.3f);
  EXPECT_EQ(maskOpacity(), base);
  for (S_fruitLamp* l : lamps) l->lampEvent();
  // Eight lamps at 15 each make 120.
  EXPECT_EQ(maskOpacity(), base + 120);
  // Clearing _lampAct by hand lets the second switch through without waiting for the bob to end.
  for (S_fruitLamp* l : lamps) l->_lampAct = false, l->lampEvent();
  EXPECT_EQ(maskOpacity(), base);
  // Saved dark: one lamp off on leaving adds its 15 at the next start.
  run(0.3f);
  lamp->lampEvent();
  leave();
  start();
  EXPECT_EQ(maskOpacity(), base + 15);
  int off = 0;
  eachLayoutNode(strip_, [&](LifeNode* n, int) {
    if (auto* l = dynamic_cast<S_fruitLamp*>(n)) off += l->_openTag == 2;
  });
  EXPECT_EQ(off, 1);
}

}  // namespace
}  // namespace town::testsupport
