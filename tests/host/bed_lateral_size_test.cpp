// The lying-bed base: a character shown smaller while it lies keeps its own size and gets up at
// that size.
#include <gtest/gtest.h>

#include "host/props/generic_role.h"
#include "host/s_nodes/s_bed_lateral.h"
#include "tests/toolkit/toolkit_fixture.h"

namespace town {
namespace {

TEST_F(PlaceTest, LyingBedShowsAnAdultSmallerWithoutShrinkingIt) {
  BaseMainLayer* layer = enter();
  ASSERT_NE(layer, nullptr);
  Node* strip = LifeTool.strip();
  auto* bed = dynamic_cast<S_bed_lateral*>(LifeTool.loadUIAndChild(
      Value::object({{"node", "S_bed_lateral"},
                     {"params", Value::object({{"position", Value(Point(400, 100))},
                                               {"imgName", "fixture/bed.png"}})}}),
      strip));
  auto* father = dynamic_cast<GenericRole*>(LifeTool.loadUIAndChild(
      Value::object({{"node", "R_zvFather"},
                     {"params", Value::object({{"position", Value(Point(400, 120))}})}}),
      strip));
  ASSERT_TRUE(bed && father);
  // Read once before the first round, so every later check compares with the starting size and not
  // with one a previous round may have changed.
  float own = father->_size;
  // One round would miss a loss that builds up: if lying down wrote the 0.9 into _size, the scale
  // would go 0.9, 0.81, 0.729 of own over the three rounds.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(bed->staticJudgeNode(father)) << "round " << round;
    EXPECT_EQ(father->getParent(), bed);
    EXPECT_NEAR(father->getScale(), 0.9f * own, 1e-4);
    EXPECT_FLOAT_EQ(father->_size, own);
    // Picking the character up must undo the bed's scale and rotation by itself, as both are
    // checked before placeFloor runs.
    bed->roleTouchBegan(father);
    EXPECT_NEAR(father->getScale(), own, 1e-4);
    EXPECT_FLOAT_EQ(father->getRotation(), 0);
    father->placeFloor(Point(400, 120));
    // Steps the director so that actions started by the placement can advance before the next
    // round puts the character on the bed again.
    for (int i = 0; i < 60; ++i) Director::instance().step();
  }
}

}  // namespace
}  // namespace town
