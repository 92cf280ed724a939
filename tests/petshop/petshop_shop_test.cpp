// The shop's and grooming room's fixtures that take or turn aside drops: billboards, the
// cabinet, the counter, the columns; the computer's hop.
#include <cmath>

#include "app/petshop/node/PetshopNode.h"
#include "app/petshop/node/ShopFixtures.h"
#include "host/props/generic_role.h"
#include "petshop_fixture.h"

namespace town::petshop {
namespace {

class PetshopShopTest : public PetshopTest {
 protected:
  void SetUp() override {
    PetshopTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
  }
  Point stripFoot(LifeNode* n) {
    Rect b = n->getBoundingBoxWorld();
    return ml_->_bg->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  }
  MainLayer* ml_ = nullptr;
};

TEST_F(PetshopShopTest, BillboardSendsDropsBehindOrBeside) {
  auto* board = findNode<S_adBorad>(ml_->_bg.get(), "S_adBorad", 1, 2);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getContentSize(), S_adBorad::kSize);
  float floorY = LifeTool.getFloorPoint(board).y;
  struct Row {
    const char* what;
    Point at;
    bool answer;
    float y;  // expected strip y of the foot, relative to the board's floor y (NAN: own floor)
  };
  const Row rows[] = {
      {"upper half: behind", {40, 120}, true, 140},
      {"below its base: behind", {300, -5}, true, 140},
      {"lower right quarter: beside", {150, 30}, true, NAN},
      {"left of it: refused", {-30, 40}, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = prop("D_toy", 30, 30);
    putAt(n, board, r.at);
    // A world-box foot: the toy's boxes are the same.
    EXPECT_EQ(board->staticJudgeNode(n), r.answer);
    if (!r.answer) continue;
    run(0.8f);
    if (!std::isnan(r.y)) EXPECT_NEAR(stripFoot(n).y, floorY + r.y, 1.5f);
    else EXPECT_GT(stripFoot(n).x, LifeTool.getFloorPoint(board).x + 90);
  }
  GenericRole* kid = role();
  ASSERT_NE(kid, nullptr);
  putAt(kid, board, {40, 120});
  EXPECT_TRUE(board->staticJudgeNode(kid));
  run(0.8f);
  EXPECT_NEAR(stripFoot(kid).y, floorY + 75, 2.f);
}

TEST_F(PetshopShopTest, CabinetShelvesTakeSmallProps) {
  auto* cab = findNode<S_cabinet>(ml_->_bg.get(), "S_cabinet");
  ASSERT_NE(cab, nullptr);
  struct Row {
    const char* what;
    float h;
    Point at;
    bool taken;
    float y0, y1;
  };
  const Row rows[] = {
      {"upper shelf", 40, {150, 170}, true, 145, 155},
      {"lower shelf", 40, {150, 50}, true, 50, 60},
      {"65 high", 65, {150, 50}, true, 50, 60},
      {"66 high", 66, {150, 50}, false, 0, 0},
      {"above the shelves", 40, {150, 235}, false, 0, 0},
      {"below the lower shelf", 40, {150, 8}, false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = prop("D_toy", 30, r.h);
    putAt(n, cab, r.at);
    EXPECT_EQ(cab->staticJudgeNode(n), r.taken);
    if (!r.taken) continue;
    run(0.4f);
    ASSERT_EQ(n->getParent(), cab);
    Point f = footOf(n, cab);
    EXPECT_GE(f.y, r.y0 - 0.5f);
    EXPECT_LE(f.y, r.y1 + 0.5f);
  }
}

TEST_F(PetshopShopTest, CounterTopBehindAndTheSlantedEdge) {
  auto* counter = findNode<S_cashier>(ml_->_bg.get(), "S_cashier");
  ASSERT_NE(counter, nullptr);
  // A character over the counter lands behind it at floor y 250, not left of its x − 40.
  GenericRole* kid = role();
  ASSERT_NE(kid, nullptr);
  putAt(kid, counter, {200, 40});
  EXPECT_TRUE(counter->staticJudgeNode(kid));
  run(0.8f);
  EXPECT_NEAR(stripFoot(kid).y, 250, 2.f);
  // A character low between 160 and 440 is refused; left of 100 it goes in front.
  GenericRole* low = role();
  putAt(low, counter, {300, 5});
  EXPECT_FALSE(counter->staticJudgeNode(low));
  // Props: the top takes narrow ones; a wide one is refused over the top, dropped elsewhere.
  LifeNode* cup = prop("D_toy", 30, 30);
  putAt(cup, counter, {300, 100});
  EXPECT_TRUE(counter->staticJudgeNode(cup));
  run(0.4f);
  EXPECT_EQ(cup->getParent(), counter);
  LifeNode* wide = prop("D_toy", 200, 30);
  putAt(wide, counter, {300, 100});
  EXPECT_FALSE(counter->staticJudgeNode(wide));
  // Near the left end the point is pushed right onto the edge.
  Point p = counter->getCorrectPos(cup, Point(20, 80));
  float edgeX = 1.3f + (80 - 115) / (57.5f - 115) * (99 - 1.3f);
  EXPECT_NEAR(p.x - cup->getInteractiveBox().size.width / 2, edgeX, 0.5f);
  EXPECT_EQ(counter->getCorrectPos(cup, Point(300, 80)).x, 300);
}

TEST_F(PetshopShopTest, ColumnsSendDropsBack) {
  auto* two = findNode<S_colum>(ml_->_bg.get(), "S_colum", 1, 2);
  auto* one = findNode<S_colum>(ml_->_bg.get(), "S_colum", 1, 1);
  auto* three = findNode<S_colum>(ml_->_bg.get(), "S_colum", 1, 3);
  ASSERT_TRUE(one && two && three);
  EXPECT_EQ(two->getContentSize(), Size(153, 95));
  struct Row {
    const char* what;
    S_colum* c;
    Point at;
    float backBy;  // NAN: beside, to the left
  };
  const Row rows[] = {
      {"tag 2 upper part: behind", two, {100, 80}, 95},
      {"tag 2 lower left: to its left", two, {30, 20}, NAN},
      {"tag 1 left end: 150 further", one, {100, 60}, 133 + 150},
      {"tag 1 elsewhere", one, {600, 60}, 133},
      {"tag 3 right end: 150 further", three, {120, 60}, 104 + 150},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = prop("D_toy", 30, 30);
    putAt(n, r.c, r.at);
    EXPECT_TRUE(r.c->staticJudgeNode(n));
    run(0.8f);
    Point colFloor = LifeTool.getFloorPoint(r.c);
    if (std::isnan(r.backBy))
      EXPECT_LT(stripFoot(n).x, colFloor.x - 153 / 2.f);
    else
      EXPECT_NEAR(stripFoot(n).y, colFloor.y + r.backBy, 1.5f);
  }
  LifeNode* under = prop("D_toy", 30, 30);
  putAt(under, two, {50, -5});
  EXPECT_FALSE(two->staticJudgeNode(under));
}

TEST_F(PetshopShopTest, ComputerHopsOncePerHalfSecond) {
  auto* pc = findNode<S_computer>(ml_->_bg.get(), "S_computer");
  ASSERT_NE(pc, nullptr);
  EXPECT_NEAR(pc->getInteractiveBox().size.height, 500, 0.01f);
  pc->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(pc->_isTouch);
  run(0.3f);
  EXPECT_TRUE(pc->_isTouch);
  run(0.3f);
  EXPECT_FALSE(pc->_isTouch);
}

}  // namespace
}  // namespace town::petshop
