// The deli and bakery counters place goods on their perspective tops, the tasting table takes
// back its cover, the basket only baguettes; the candy desk's stand and compartments take
// packets and what the desk itself is given lands in front of it.
#include "app/supermarket/node/PlacingDesk.h"
#include "app/supermarket/node/S_desk_2_candy_floss.h"
#include "app/supermarket/node/S_empty_shelf.h"
#include "host/props/generic_prop.h"
#include "host/tools/tool.h"
#include "supermarket_fixture.h"

namespace town::testsupport {
namespace {

using supermarket::S_desk_2_candy_floss;
using supermarket::S_empty_shelf;

// Drives the counters by direct calls: a prop is built on the strip with its foot at a chosen
// point of a fixture, handed to that fixture's staticJudgeNode, and looked at again after run has
// let the landing play out. The returned bool says whether the fixture dealt with the drop, which
// is not the same as taking it, so the parent is checked separately. SetUp has to enter the shop
// first, because strip_ points into the current layer and the lookups and new props hang on it.
class SupermarketCountersTest : public SupermarketTest {
 protected:
  void SetUp() override {
    SupermarketTest::SetUp();
    ASSERT_NE(enter(), nullptr);
    strip_ = layer()->_bg.get();
  }
  // A prop of a drawn size with its foot on a point of `space`.
  LifeNode* propAt(const std::string& cls, Node* space, Point local, Size box = Size(30, 30),
                   Value extra = Value::table()) {
    LifeNode* n = LifeTool.loadUIAndChild(layoutEntry(cls, Point(), extra), strip_);
    LifeTool.saveData(n);
    // The size is set before the box is measured, because the shift below is worked out from the
    // sized box.
    n->setContentSize(box);
    Point world = space->convertToWorldSpace(local);
    Rect b = n->getBoundingBoxWorld();
    // Adds only the difference between target and current bottom centre, both in strip space. The
    // foot therefore lands on the target wherever the node's own origin lies within its box.
    n->setPosition(n->getPosition() + strip_->convertToNodeSpace(world) -
                   strip_->convertToNodeSpace(Point(b.getMidX(), b.getMinY())));
    return n;
  }
  // The box is in the parent's space, so this can be compared with counter coordinates only once
  // the counter is the parent. That is why the placement table asserts the parent before reading
  // it.
  static Point foot(LifeNode* n) {
    Rect b = n->getBoundingBox();
    return Point(b.getMidX(), b.getMinY());
  }
  Strip* strip_ = nullptr;
};

TEST_F(SupermarketCountersTest, PolygonCountersPlaceOnTheirTopOrItsFrontBorder) {
  struct Case {
    const char* desk;
    const char* what;
    Point release;
    float w;
    // Also true when the counter sends the prop elsewhere: the 40 wide row expects true here and
    // still no place on top, while the 39 wide one stays.
    bool handled;
    // Off the top, the foot is derived from the outline. A 30 wide prop released at x 20 is held
    // half its width inside the corner, 33.16 + 15 = 48.16; the front edge rises about 0.0255 per
    // unit, so y is 71.40 + 15 * 0.0255 = 71.783.
    std::optional<Point> at;  // on the counter at this foot; none: not on it
  } cases[] = {
      {"S_desk_1", "corner", {33.16f, 71.40f}, 30, true, Point(33.16f, 71.40f)},
      {"S_desk_1", "front border", {57.455f, 72.02f}, 30, true, Point(57.455f, 72.02f)},
      {"S_desk_1", "inside", {80, 100}, 39, true, Point(80, 100)},
      {"S_desk_1", "40 wide: beside", {80, 100}, 40, true, std::nullopt},
      {"S_desk_1", "below, front edge", {60, 65}, 30, true, Point(60, 72.085f)},
      {"S_desk_1", "above, front edge", {60, 130}, 30, true, Point(60, 72.085f)},
      {"S_desk_1", "below, second-to-last edge", {100, 65}, 30, true, Point(85, 93.61f)},
      {"S_desk_1", "left of the range: front edge within the top", {20, 90}, 30, true, Point(48.16f, 71.783f)},
      {"S_desk_1", "over the legs: front edge", {80, 20}, 30, true, Point(80, 72.595f)},
      {"S_desk_4", "inside", {150, 20}, 100, true, Point(150, 20)},
      {"S_desk_4", "below, second-to-last edge", {300, -5}, 30, true, Point(285, 12.37f)},
      {"S_desk_4", "above, front edge", {150, 60}, 30, true, Point(150, 0)},
      {"S_desk_4", "right of the range", {390, 20}, 30, false, std::nullopt},
      {"S_desk_4", "140 wide", {150, 20}, 140, false, std::nullopt},
      {"S_desk_4_1", "below its bottom", {150, -1}, 30, false, std::nullopt},
      {"S_desk_4_1", "left of the range", {10, 30}, 30, false, std::nullopt},
      {"S_desk_4_1", "inside", {150, 40}, 30, true, Point(150, 40)},
  };
  // Nothing is taken off between rows, so goods from earlier rows still stand on the counter when
  // the next one is released.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.desk) + ": " + c.what);
    LifeNode* desk = findNode(strip_, c.desk);
    ASSERT_NE(desk, nullptr);
    LifeNode* n = propAt("D_packaging", desk, c.release, Size(c.w, 20));
    EXPECT_EQ(desk->staticJudgeNode(n), c.handled);
    run(0.5f);
    if (c.at) {
      ASSERT_EQ(n->getParent(), desk);
      EXPECT_NEAR(foot(n).x, c.at->x, 0.05f);
      EXPECT_NEAR(foot(n).y, c.at->y, 0.05f);
    } else {
      EXPECT_NE(n->getParent(), desk);
    }
  }
}

TEST_F(SupermarketCountersTest, TheDeliCounterClampsByWholeWidthsAndSeatsNoCharacter) {
  LifeNode* deli = findNode(strip_, "S_desk_6");
  ASSERT_NE(deli, nullptr);
  LifeNode* ham = propAt("D_packaging", deli, {60, 120}, Size(100, 20));
  EXPECT_TRUE(deli->staticJudgeNode(ham));
  run(0.5f);
  ASSERT_EQ(ham->getParent(), deli);
  // Half of the ham's 100 would be 50 and would leave a release at x 60 alone. Ending at 100 shows
  // that a whole width is kept free on the left.
  EXPECT_NEAR(foot(ham).x, 100, 0.05f);
  // Over its front: onto the top's front edge straight above.
  LifeNode* low = propAt("D_packaging", deli, {200, 40});
  EXPECT_TRUE(deli->staticJudgeNode(low));
  run(1);
  ASSERT_EQ(low->getParent(), deli);
  EXPECT_NEAR(foot(low).x, 200, 0.05f);
  EXPECT_NEAR(foot(low).y, 81.42f, 0.05f);
  // Too wide for it: beside the counter.
  LifeNode* wide = propAt("D_packaging", deli, {200, 40}, Size(190, 20));
  EXPECT_TRUE(deli->staticJudgeNode(wide));
  run(1);
  EXPECT_NE(wide->getParent(), deli);
  // Compared in world space, since the prop and the counter no longer share a parent-child space.
  EXPECT_GT(wide->getBoundingBoxWorld().getMidX(), deli->getBoundingBoxWorld().getMaxX());
  LifeNode* child = propAt("R_child", deli, {200, 120});
  EXPECT_TRUE(deli->staticJudgeNode(child));
  run(1.5f);
  // The counter answers true for a character too, but hands it to the floor node the layer gives
  // for this child and counter instead of keeping it.
  EXPECT_EQ(child->getParent(), layer()->getFloorNode(child, deli));
  EXPECT_NEAR(child->getPositionY(), 180, 0.5f);
}

TEST_F(SupermarketCountersTest, TheTastingTableTakesBackOnlyItsOwnCover) {
  LifeNode* table = findNode(strip_, "S_desk_5");
  // Searched below the table, not the strip, so a cover belonging to another fixture cannot be
  // picked up.
  LifeNode* cover = findNode(table, "D_cover");
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->getPosition(), Point(57, 103));
  // Moved away and given back from anywhere: exactly its place.
  Tool.resetParent(cover, strip_);
  cover->setPosition(cover->getPosition() + Point(400, -80));
  EXPECT_TRUE(table->staticJudgeNode(cover));
  run(0.5f);
  EXPECT_EQ(cover->getParent(), table);
  EXPECT_EQ(cover->getPosition(), Point(57, 103));
  // A cover for another fixture is an ordinary prop: small ones stand in the band.
  Value other = Value::object({{"matchName", Value("s_desk_6")}});
  LifeNode* lid = propAt("D_cover", table, {20, 140}, Size(30, 20), other);
  EXPECT_TRUE(table->staticJudgeNode(lid));
  run(0.5f);
  ASSERT_EQ(lid->getParent(), table);
  // Released at (20, 140), the lid is pulled in to (30, 130): right on x and down on y. The later
  // release at y 20 comes up to 110, which gives the band's other side.
  EXPECT_NEAR(foot(lid).x, 30, 0.05f);
  EXPECT_NEAR(foot(lid).y, 130, 0.05f);
  // Let go low over the table's front, a small one still goes up into the band.
  LifeNode* low = propAt("D_cover", table, {80, 20}, Size(30, 20), other);
  EXPECT_TRUE(table->staticJudgeNode(low));
  run(0.5f);
  ASSERT_EQ(low->getParent(), table);
  EXPECT_NEAR(foot(low).y, 110, 0.05f);
  // Anything else goes beside it, from no lower than y 200.
  LifeNode* big = propAt("D_cover", table, {70, 120}, Size(60, 20), other);
  // Puts the prop under the 200 limit on purpose, so that the lift can be seen.
  big->setPositionY(150);
  EXPECT_TRUE(table->staticJudgeNode(big));
  // Checked before any time has run: the lift happens inside the call, not during the landing.
  EXPECT_GE(big->getPositionY(), 200);
  run(1);
  EXPECT_NE(big->getParent(), table);
}

TEST_F(SupermarketCountersTest, TheBasketTakesBaguettesOnly) {
  LifeNode* basket = findNode(strip_, "S_bread_basket");
  // Class and tag have to match as a pair. Tag 83 is taken on D_packaging but not on D_food, and
  // 354 on D_food but not on D_food2. The 200 by 200 row shows that size does not matter here.
  struct Case {
    const char* cls;
    int tag;
    Size box;
    bool taken;
  } cases[] = {
      {"D_packaging", 83, {30, 30}, true},  {"D_food", 354, {200, 200}, true},
      {"D_packaging", 84, {30, 30}, false}, {"D_food", 83, {30, 30}, false},
      {"D_food2", 354, {30, 30}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.tag));
    LifeNode* n = propAt(c.cls, basket, {40, 2}, c.box, Value::object({{"tag", Value(c.tag)}}));
    EXPECT_EQ(basket->staticJudgeNode(n), c.taken);
    run(0.5f);
    EXPECT_EQ(n->getParent() == basket, c.taken);
    if (c.taken) {
      // The release was at y 2, so the basket raises its goods to 10.
      EXPECT_NEAR(foot(n).y, 10, 0.05f);
    }
  }
}

TEST_F(SupermarketCountersTest, TheCandyFlossStandHoldsThreeAtPointsByCount) {
  auto* stand = findNode<S_desk_2_candy_floss>(strip_, "S_desk_2_candy_floss");
  ASSERT_NE(stand, nullptr);
  // The declared class name differs from the layout name used in the lookup above; findNode goes
  // by the module's last part.
  EXPECT_EQ(stand->className(), "S_candy_floss");
  ASSERT_EQ(stand->getpackagingChild(), 3);
  LifeNode* fourth = propAt("D_packaging", stand, {35, 20});
  EXPECT_FALSE(stand->staticJudgeNode(fourth));
  // Take the back one away: the next goes to the point for two held, the front one.
  LifeNode* back = nullptr;
  // The loop only remembers the node. Moving it here would change the list of children while it is
  // being walked.
  for (auto& c : stand->getChildren())
    if (auto* l = asLife(c.get()); l && l->getPosition() == Point(50, 25)) back = l;
  ASSERT_NE(back, nullptr);
  Tool.resetParent(back, strip_);
  // With two held there is room again, so these refusals come from the kind of node and not from a
  // full stand.
  EXPECT_FALSE(stand->staticJudgeNode(propAt("R_child", stand, {35, 20})));
  EXPECT_FALSE(stand->staticJudgeNode(propAt("D_food", stand, {35, 20})));
  EXPECT_TRUE(stand->staticJudgeNode(fourth));
  run(0.5f);
  ASSERT_EQ(fourth->getParent(), stand);
  // The freed point was (50, 25), yet the packet goes to (30, 5): the point follows from the
  // number held, not from which place is empty.
  EXPECT_NEAR(foot(fourth).x, 30, 0.05f);
  EXPECT_NEAR(foot(fourth).y, 5, 0.05f);
}

TEST_F(SupermarketCountersTest, CompartmentsTakeUpToTwiceTheirWidthAndDropInFrontOfTheDesk) {
  LifeNode* desk = findNode(strip_, "S_desk_2");
  S_empty_shelf* shelf = nullptr;
  // The desk has several children, so the compartment is picked by its tag; the sizes in the table
  // below hold for this one.
  for (auto& c : desk->getChildren())
    if (auto* s = dynamic_cast<S_empty_shelf*>(c.get()); s && s->_tag == 2) shelf = s;
  ASSERT_NE(shelf, nullptr);
  ASSERT_EQ(shelf->getContentSize(), Size(230, 84));
  // Limits follow from the 230 by 84 size: 2 * 230 = 460 is taken and 461 is not, height 84 is
  // taken and 85 is not. The foot ends between 0 and 10, so 20 comes down to 10, 5 stays, and -9
  // rises to 0.
  struct Case {
    const char* what;
    Point release;
    Size box;
    bool taken;
    float y;
  } cases[] = {
      {"twice its width", {115, 20}, {460, 84}, true, 10},
      {"wider", {115, 20}, {461, 30}, false, 0},
      {"taller", {115, 20}, {30, 85}, false, 0},
      {"9 below: lifted to 0", {115, -9}, {30, 30}, true, 0},
      {"10 below", {115, -10}, {30, 30}, false, 0},
      {"in the band", {115, 5}, {30, 30}, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LifeNode* n = propAt("D_packaging", shelf, c.release, c.box);
    EXPECT_EQ(shelf->staticJudgeNode(n), c.taken);
    run(0.5f);
    EXPECT_EQ(n->getParent() == shelf, c.taken);
    if (c.taken) {
      EXPECT_NEAR(foot(n).y, c.y, 0.05f);
    }
  }
  EXPECT_FALSE(shelf->staticJudgeNode(propAt("R_child", shelf, {115, 20})));
  // What it drops lands in front of the whole desk; so does what reaches the desk itself.
  for (bool viaDesk : {false, true}) {
    LifeNode* n = propAt("D_packaging", shelf, {115, 40});
    if (viaDesk)
      EXPECT_TRUE(desk->staticJudgeNode(n));
    else
      shelf->placeFloorFor(n, 0, false);
    run(1);
    float deskFoot = desk->getBoundingBoxWorld().getMinY();
    EXPECT_LE(n->getBoundingBoxWorld().getMinY(), deskFoot + 0.5f);
    EXPECT_GE(n->getBoundingBoxWorld().getMinY(), deskFoot - 11);
  }
  // The bakery desk is never offered drops; its compartments are.
  LifeNode* bakery = findNode(strip_, "S_desk_3");
  EXPECT_TRUE(bakery->_ignoreDetect);
  LifeNode* lower = findNode(bakery, "S_empty_shelf", 2);
  EXPECT_EQ(lower->getContentSize(), Size(122, 72));
  LifeNode* bun = propAt("D_packaging", lower, {60, 40});
  EXPECT_TRUE(lower->staticJudgeNode(bun));
  run(0.5f);
  // This compartment brings a release at y 40 down to 20, so the upper limit of 10 from the other
  // desk does not apply here.
  EXPECT_NEAR(foot(bun).y, 20, 0.05f);
}

}  // namespace
}  // namespace town::testsupport
