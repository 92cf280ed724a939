// The polygon fit of slanted worktops, seats and table tops, and the kitchen furniture and the
// display cabinet that use it or their own landing areas.
#include "app/zvhome/node/HomeFit.h"
#include "app/zvhome/node/S_cabinet.h"
#include "app/zvhome/node/S_chair1.h"
#include "app/zvhome/node/S_kitchen.h"
#include "app/zvhome/node/S_tables.h"
#include "zvhome_ground_fixture.h"

namespace town::zvhome::test {
namespace {

// Both ends lean right while the bottom and top sides stay level at y 121 and 227, so the room for
// an item depends on the height it lands at: 115 wide at y 121, about 110.9 at y 150 and 100 at y
// 227.
const Polygon kWorktop{{1, 121}, {116, 121}, {136, 227}, {36, 227}};
// A seat standing on its lowest corner (70, 64), so there is hardly any room near it: at y 70 the
// edges lie at x 57.684 and 80.091, too close together for the item 90 wide in seatBothCornersOut.
const Polygon kSideChair{{70, 64}, {107, 86}, {68, 107}, {31, 83}};
const Polygon kLivingTable{{177, 55}, {219, 75}, {224, 111}, {180, 138}, {113, 148},
                           {47, 137}, {8, 115},  {6, 80},    {58, 54},   {115, 47}};

// One drop and its expected result. The name becomes the test's suffix, so it must be unique in
// the list and hold letters, digits or underscores. In rows with accepted false, x is a filler
// that is not compared.
struct FitCase {
  const char* name;
  const Polygon* poly;
  float width;
  Point drop;
  bool accepted;
  float x;  // the fitted centre's x (y never changes)
};

// Needs no scene: judgeInside is called with a polygon, a width and a point, so a failure here
// lies in the geometry and not in the furniture that uses it.
class PolygonFit : public ::testing::TestWithParam<FitCase> {};

// The bottom edge reaches half the width to each side of the drop. One corner outside moves the
// centre sideways: 40 wide at x 20 puts the left corner at 0, the edge is at 10.575, so the centre
// becomes 10.575 + 20 = 30.575. With both corners outside the drop is refused. A corner barely
// outside is tolerated: from x 30 the corner is at 10, 0.575 beyond the edge, and nothing moves.
TEST_P(PolygonFit, FitsTheBottomEdgeIntoThePolygon) {
  const FitCase& c = GetParam();
  FitResult r = judgeInside(*c.poly, c.width, c.drop);
  EXPECT_EQ(r.accepted, c.accepted);
  if (!c.accepted) return;
  EXPECT_NEAR(r.pos.x, c.x, 0.01f);
  EXPECT_FLOAT_EQ(r.pos.y, c.drop.y);
}

// At y 150 the worktop's slanted edges lie at x 10.575 (left) and 121.472 (right); at y 80 the
// chair seat's upper right edge lies at x 96.909; at y 100 the table's left edge at x 7.143.
INSTANTIATE_TEST_SUITE_P(
    DropPoints, PolygonFit,
    ::testing::Values(FitCase{"worktopInside", &kWorktop, 40, {70, 150}, true, 70},
                      FitCase{"worktopLeftCornerOut", &kWorktop, 40, {20, 150}, true, 30.575f},
                      FitCase{"worktopRightCornerOut", &kWorktop, 40, {110, 150}, true, 101.472f},
                      FitCase{"worktopCornerOnEdgeBand", &kWorktop, 40, {30, 150}, true, 30},
                      FitCase{"worktopBothCornersOut", &kWorktop, 130, {70, 150}, false, 0},
                      FitCase{"seatRightCornerOut", &kSideChair, 20, {92, 80}, true, 86.909f},
                      FitCase{"seatBothCornersOut", &kSideChair, 90, {70, 70}, false, 0},
                      FitCase{"tableLeftCornerOut", &kLivingTable, 40, {22, 100}, true, 27.143f},
                      FitCase{
                          "tableCentreInsideCornersOut", &kLivingTable, 230, {115, 100}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------- Kitchen furniture ----------------

class CountersTest : public GroundFloorTest {
 protected:
  // The base set-up has to run first. The size is then registered for the 40 by 60 picture, the
  // size of the bottle in the seasoning test.
  void SetUp() override {
    GroundFloorTest::SetUp();
    TextureCache::instance().setManifestSize(pic(40, 60), Size(40, 60));
  }
  // The unit with its worktop copy, the rack and both counter cabinets, a prop on the floor.
  BaseMainLayer* enterKitchen(Value prop) {
    // The prop is a sibling of S_desk3 and not one of its children, so finding it under a worktop,
    // cabinet or rack later shows that the drop itself moved it there.
    return enter(
        layout({layoutEntry("S_desk3", {600, 240}, Value::object({{"z", -9500}}),
                      {layoutEntry("S_desk3_up", {428, 0}, Value::object({{"z", 10}})),
                       layoutEntry("S_kitchen_cabinet1", {90, 330},
                             Value::object({{"z", 50},
                                            {"imgName", "zvhome/1/static/kitchen/cabinet/1.png"}})),
                       layoutEntry("S_kitchen_cabinet2", {300, 330},
                             Value::object({{"z", 51},
                                            {"imgName", "zvhome/1/static/kitchen/cabinet/2.png"}})),
                       layoutEntry("S_kitchen_rack", {600, 480}, Value::object({{"z", 52}}))}),
                prop}));
  }
};

// Same numbers as worktopLeftCornerOut, but through real nodes: the drop must change the parent
// and also leave the bottom centre at the fitted point, read back in the worktop's coordinates.
TEST_F(CountersTest, LeftWorktopShiftsAnItemUntilItsOutsideCornerIsOnTheSlantedEdge) {
  enterKitchen(layoutEntry("D_cup", {400, 60}, sized(40, 30)));
  auto* up = find<S_desk3_up>("S_desk3_up");
  auto* cup = find("D_cup");
  ASSERT_TRUE(up && cup);
  drop(cup, up, {20, 150});
  EXPECT_EQ(cup->getParent(), up);
  Point at = bottomIn(cup, up);
  EXPECT_NEAR(at.x, 30.575f, 0.05f);
  EXPECT_NEAR(at.y, 150, 0.05f);
}

// From x 60 an item 120 wide spans 0 to 120, so just its left corner is out. Moving it right to
// 10.575 would push the other corner to 130.575, past the right edge at 121.472, so no shift can
// make it fit and it ends on the strip.
TEST_F(CountersTest, ItemsTooWideForTheLeftWorktopGoToTheFloorBelowTheUnit) {
  enterKitchen(layoutEntry("D_cup", {400, 60}, sized(120, 30)));
  auto* up = find("S_desk3_up");
  auto* cup = find("D_cup");
  drop(cup, up, {60, 150}, 2);
  EXPECT_EQ(cup->getParent(), strip());
}

// The drop is out of range on both axes, so one drop checks both limits: at x 680 the left corner
// would be at 660, and y 230 is above the highest y allowed for this height.
TEST_F(CountersTest, RightWorktopClampsIntoItsZone) {
  enterKitchen(layoutEntry("D_cup", {400, 60}, sized(40, 30)));
  auto* up = find("S_desk3_up");
  auto* cup = find("D_cup");
  drop(cup, up, {680, 230});
  EXPECT_EQ(cup->getParent(), up);
  Point at = bottomIn(cup, up);
  EXPECT_NEAR(at.x, 699, 0.05f);  // 679 + w / 2
  EXPECT_NEAR(at.y, 202, 0.05f);  // 217 - h / 2
}

// The same bottle is accepted by one cabinet and refused by the other. The second drop starts from
// inside the first cabinet, so ending on the strip also shows that a refused item does not go back
// to its former place.
TEST_F(CountersTest, TallSeasoningFitsOnlyTheFirstCounterCabinet) {
  enterKitchen(layoutEntry("D_seasioning", {400, 60}, sized(40, 60)));
  auto* c1 = find("S_kitchen_cabinet1");
  auto* c2 = find("S_kitchen_cabinet2");
  auto* bottle = find("D_seasioning");
  drop(bottle, c1, {60, 40});
  ASSERT_EQ(bottle->getParent(), c1);
  // Dropped at y 40, it comes down to the fixed standing height 7.
  EXPECT_NEAR(bottomIn(bottle, c1).y, 7, 0.05f);
  drop(bottle, c2, {60, 10}, 2);
  EXPECT_EQ(bottle->getParent(), strip());
}

// A cup 40 wide keeps its x of 150 and comes down from y 30 to the shelf at 16; one 60 wide is
// refused and ends on the strip.
TEST_F(CountersTest, RackShelvesTakeSlimItemsAndHandWideOnesToTheUnit) {
  enterKitchen(layoutEntry("D_cup", {400, 60}, sized(40, 30)));
  auto* rack = find("S_kitchen_rack");
  auto* cup = find("D_cup");
  drop(cup, rack, {150, 30});
  ASSERT_EQ(cup->getParent(), rack);
  EXPECT_NEAR(bottomIn(cup, rack).y, 16, 0.05f);
  EXPECT_NEAR(bottomIn(cup, rack).x, 150, 0.05f);

  // Entering again builds a new kitchen, so the rack and the cup have to be looked up afresh; the
  // earlier pointers belong to the first one.
  enterKitchen(layoutEntry("D_cup", {400, 60}, sized(60, 30)));
  rack = find("S_kitchen_rack");
  auto* wide = find("D_cup");
  drop(wide, rack, {60, 50}, 2);
  EXPECT_EQ(wide->getParent(), strip());
}

// The top has two usable parts with a gap from x 177 to 319, and a drop into the gap goes to the
// part on its side of x 251. Items lower on the table get a higher z order, so the plate at y 120
// is drawn over the cup at y 170.
TEST_F(CountersTest, ItemsOnTheKitchenTableTopAreDepthSortedAndClampedIntoItsParts) {
  enter(layout({layoutEntry("S_desk2", {900, 45}, Value::object({{"z", -450}})),
                layoutEntry("D_cup", {400, 60}, sized(40, 30)),
                layoutEntry("D_plate", {300, 60}, sized(40, 30))}));
  auto* desk = find<S_desk2>("S_desk2");
  auto* cup = find("D_cup");
  auto* plate = find("D_plate");
  drop(cup, desk, {200, 170});  // between the parts, left of 251: the left part
  ASSERT_EQ(cup->getParent(), desk);
  EXPECT_NEAR(bottomIn(cup, desk).x, 157, 0.05f);  // 177 - w / 2
  drop(plate, desk, {300, 120});                   // right of 251: the right part, further forward
  ASSERT_EQ(plate->getParent(), desk);
  EXPECT_NEAR(bottomIn(plate, desk).x, 339, 0.05f);  // 319 + w / 2
  EXPECT_GT(plate->getLocalZOrder(), cup->getLocalZOrder());
  // The order comes back on the next visit.
  revisit();
  // Nodes are found by name again instead of through the pointers taken before the revisit.
  desk = find<S_desk2>("S_desk2");
  EXPECT_GT(find("D_plate")->getLocalZOrder(), find("D_cup")->getLocalZOrder());
}

// ---------------- Display cabinet ----------------

class DisplayCabinetTest : public GroundFloorTest {
 protected:
  // Props are added at the top level beside the cabinet, so they start outside every cell.
  BaseMainLayer* enterCabinet(std::initializer_list<Value> props) {
    Value list = layout({layoutEntry("S_cabinet", {500, 100}, Value::object({{"z", -9600}}),
                               {layoutEntry("S_place_grid", {80, 8}, Value::object({{"tag", 1}})),
                                layoutEntry("S_place_grid", {228, 8}, Value::object({{"tag", 2}})),
                                layoutEntry("S_place_grid", {157, 200}, Value::object({{"tag", 5}}))})});
    for (auto& p : props) list.push(p);
    return enter(list);
  }
  // nth counts the cells from 1 in layout order and is not the tag. The two agree for the first
  // two cells; the third has tag 5.
  S_place_grid* cell(int nth) { return find<S_place_grid>("S_place_grid", nth); }
};

// The tag-5 cell is part of the layout too, yet the table must hold two entries, so its size is
// checked before the entries are read.
TEST_F(DisplayCabinetTest, CellsRegisterInLayoutOrderAndTagFiveNever) {
  enterCabinet({});
  auto* cabinet = find<S_cabinet>("S_cabinet");
  ASSERT_EQ(cabinet->_gridTb.size(), 2u);
  EXPECT_EQ(cabinet->_gridTb[0].get(), cell(1));
  EXPECT_EQ(cabinet->_gridTb[1].get(), cell(2));
}

// The landing height is checked as a range, 5 to 11, because the cell does not force one exact y.
// While the toy stands there _ignoreDetect is set, and lifting must clear it or the toy would stay
// closed to drops after leaving the cell.
TEST_F(DisplayCabinetTest, AnItemStandsInTheCellUnderItsAnchorAndTakesNoDropsUntilLifted) {
  enterCabinet({layoutEntry("D_toy", {300, 60}, sized(60, 100))});
  auto* toy = find("D_toy");
  drop(toy, cell(1), {70, 40});
  ASSERT_EQ(toy->getParent(), cell(1));
  float y = bottomIn(toy, cell(1)).y;
  EXPECT_GE(y, 5 - 0.05f);
  EXPECT_LE(y, 11 + 0.05f);
  EXPECT_TRUE(toy->_ignoreDetect);
  // The id returned by lift has to be passed to put, which ends the drag that was begun here.
  int id = lift(toy);
  EXPECT_FALSE(toy->_ignoreDetect);
  put(id, Point(300, 80));
}

// The toy is 100 high, so the cell that took it in the previous test's layout and this lower one
// give different answers for the same size.
TEST_F(DisplayCabinetTest, AnItemTallerThanTheCellUnderItFallsInFrontOfTheCabinet) {
  enterCabinet({layoutEntry("D_toy", {300, 60}, sized(60, 100))});
  auto* toy = find("D_toy");
  drop(toy, cell(2), {60, 30}, 2);  // the tag-2 cell is 85 high
  EXPECT_EQ(toy->getParent(), strip());
}

// Calls the static correction directly, without a scene. At x 50 an item 100 wide has its left
// corner at 0, so the centre becomes 12.375 + 50 = 62.375; at x 90 the right corner passes 118, so
// it becomes 118 - 50 = 68.
TEST(PlaceGridSideEdges, AWideItemIsPulledInsideTheSlantedEdges) {
  const Polygon& tag1 = S_place_grid::kindOf(1).poly;
  // At y 11 the left edge lies at x 12.375 and the right edge at x 118.
  Point p = S_place_grid::correctPos(tag1, Point(50, 11), 100);
  EXPECT_NEAR(p.x, 62.375f, 0.01f);
  p = S_place_grid::correctPos(tag1, Point(90, 11), 100);  // right corner at 140
  EXPECT_NEAR(p.x, 68, 0.01f);
  p = S_place_grid::correctPos(tag1, Point(65, 11), 20);  // well inside: unchanged
  EXPECT_FLOAT_EQ(p.x, 65);
}

}  // namespace
}  // namespace town::zvhome::test
