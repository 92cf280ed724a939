// The living and dining tables: a prop let go over a table stands on its top, clamped into its
// band or fitted into its polygon; characters are set down in front or at the fixed line.
#include "zvhome_ground_fixture.h"

namespace town::zvhome::test {
namespace {

struct TableCase {
  const char* name;
  const char* table;
  Point at;         // where the prop's bottom centre is let go, in the table's space
  float w, h;       // the prop's picture size
  bool onTop;       // taken onto the table
  Point expected;   // its bottom centre there afterwards (when taken)
};

class LivingTables : public GroundFloorTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(LivingTables, APropStandsWhereTheTopTakesIt) {
  const TableCase& c = GetParam();
  enter(layout({layoutEntry(c.table, {500, 60}, Value::object({{"z", -600}})),
                layoutEntry("D_cup", {150, 60}, sized(c.w, c.h))}));
  LifeNode* table = find(c.table);
  LifeNode* cup = find("D_cup");
  ASSERT_TRUE(table && cup);
  drop(cup, table, c.at);
  if (!c.onTop) {
    EXPECT_NE(cup->getParent(), table);
    return;
  }
  ASSERT_EQ(cup->getParent(), table);
  Point p = bottomIn(cup, table);
  EXPECT_NEAR(p.x, c.expected.x, 0.5f);
  EXPECT_NEAR(p.y, c.expected.y, 0.5f);
}

// The right bottom corner of a 20-wide prop at y 100 of the living-room table comes to lie on
// the edge from (219, 75) to (224, 111).
constexpr float kDesk7EdgeX = 219 + 5 * 25 / 36.f;

INSTANTIATE_TEST_SUITE_P(
    Tops, LivingTables,
    ::testing::Values(
        TableCase{"Desk1FarLeftIsTwentyIn", "S_desk1", {5, 30}, 40, 30, true, {40, 30}},
        TableCase{"Desk1LowIsLiftedTo5", "S_desk1", {200, 2}, 40, 30, true, {200, 5}},
        TableCase{"Desk1HighIsLoweredTo70", "S_desk1", {200, 80}, 40, 30, true, {200, 70}},
        TableCase{"Desk6LowIsLiftedTo140", "S_desk6", {283, 50}, 40, 30, true, {283, 140}},
        TableCase{"Desk6OutsideTheTopAt140IsNotTaken", "S_desk6", {120, 50}, 40, 30, false, {}},
        TableCase{"Desk7CornerOutIsMovedBackOnTheEdge", "S_desk7", {215, 100}, 20, 20, true,
                  {kDesk7EdgeX - 10, 100}},
        TableCase{"Desk8At80IsNotConsidered", "S_desk8", {200, 80}, 40, 30, false, {}},
        TableCase{"Desk8At130IsConsidered", "S_desk8", {200, 130}, 40, 30, true, {200, 130}},
        TableCase{"Desk8Left84WideIsConsidered", "S_desk8", {102, 140}, 84, 30, true, {102, 140}},
        TableCase{"Desk8Left85WideIsNot", "S_desk8", {102, 140}, 85, 30, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class TablesTest : public GroundFloorTest {};

TEST_F(TablesTest, CharactersAreNeverTakenAndLandInFrontOrAtTheFixedLine) {
  Value kid = layoutEntry("R_zv", {150, 60}, Value::object({{"name", "kid"}}));
  // The first screen's table: released again 90 above the strip's y, unscaled.
  enter(layout({layoutEntry("S_desk1", {500, 100}, Value::object({{"z", -600}})), kid}));
  LifeNode* role = find("R_zv");
  drop(role, find("S_desk1"), {200, 40});
  EXPECT_EQ(role->getParent(), strip());
  // The living-room table: dropped at its foot.
  enter(layout({layoutEntry("S_desk7", {500, 100}, Value::object({{"z", -600}})), kid}));
  role = find("R_zv");
  LifeNode* desk7 = find("S_desk7");
  drop(role, desk7, {110, 100});
  EXPECT_EQ(role->getParent(), strip());
  EXPECT_LE(role->getBoundingBoxWorld().getMinY(), desk7->getBoundingBoxWorld().getMinY() + 0.5f);
  // The second living-room table's right part: 65 below its bottom, 5 more.
  enter(layout({layoutEntry("S_desk8", {500, 100}, Value::object({{"z", -600}})), kid}));
  role = find("R_zv");
  LifeNode* desk8 = find("S_desk8");
  drop(role, desk8, {300, 120});
  EXPECT_EQ(role->getParent(), strip());
  float bottom = desk8->getBoundingBoxWorld().getMinY();
  float scale = strip()->getScale();
  EXPECT_NEAR(role->getBoundingBoxWorld().getMinY(), bottom - (65 + 5) * scale, 1);
}

}  // namespace
}  // namespace town::zvhome::test
