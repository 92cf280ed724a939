// The tissue box, the wall cupboard and its door, the CT shelf and the lower-compartment doors
// of the medicine cabinet.
#include "app/hospital/node/S_cabinets1.h"
#include "app/hospital/node/S_cabinets2.h"
#include "engine/texture.h"
#include "host/tools/tool.h"
#include "hospital_fixture.h"

namespace town::hospital::testing {
namespace {

// Props take their size from a registered picture name, which lets a test choose widths and
// heights that just fit or fail. Drops and results are both given as the bottom centre in the
// furniture's own coordinates, so they can be compared directly.
class HospitalCabinetsTest : public HospitalTest {
 protected:
  void SetUp() override {
    HospitalTest::SetUp();
    auto& tc = TextureCache::instance();
    // The first entry spells out std::pair to fix the element type for the rest. A size used with
    // prop() in these tests has to be listed here, as the picture name is derived from it.
    for (auto [w, h] : {std::pair{30, 20}, {60, 70}, {140, 20}, {200, 100}})
      tc.setManifestSize(pic(w, h), Size(float(w), float(h)));
  }
  static std::string pic(int w, int h) { return "test/c" + std::to_string(w) + "x" + std::to_string(h) + ".png"; }
  LifeNode* prop(int w, int h) {
    return LifeTool.loadUI(layoutEntry("D_normal", Point(100, 600), Value::object({{"imgName", pic(w, h)}})),
                           layer()->_bg.get());
  }
  // Goes from the furniture's space through world space to the strip's, then adds the offset
  // between the node's anchor and its bottom centre. The node's parent must share the strip's
  // coordinates, so call this before the drop moves the node into the furniture.
  static void putAt(LifeNode* node, Node* space, Point p) {
    Strip* strip = LifeTool.strip();
    node->setPosition(strip->convertToNodeSpace(space->convertToWorldSpace(p)) +
                      Tool.getChangeAnchorOffset(node, Point(0.5f, 0)));
  }
  static Point bottomIn(LifeNode* node, Node* space) {
    Rect b = node->getBoundingBoxWorld();
    return space->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  }
  // Counts direct children, so a sheet that has been moved to another parent no longer counts.
  static int papers(Node* box) {
    int n = 0;
    for (auto& c : box->getChildren())
      if (auto* l = asLife(c.get()); l && l->_categoryName == "d_paper") ++n;
    return n;
  }
};

TEST_F(HospitalCabinetsTest, TissueBoxFeedsSheetsAndKeepsTwenty) {
  setFloor(1, {layoutEntry("S_carton", Point(1800, 380), Value::table(),
                           {layoutEntry("D_paper", Point(28, -32), Value::object({{"z", -1}}))})});
  enter();
  auto* box = find<S_carton>("S_carton");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(layer()->publishedNode<S_carton>("_carton"), box);
  std::vector<Handle<LifeNode>> pulled;
  // The first pull takes the layout's sheet and makes the box produce its own first one, which
  // becomes pulled[1]. After 21 pulls the box has made 21 sheets, one over the limit, so pulled[1]
  // is the one removed while pulled[0] stays.
  for (int i = 0; i < 21; ++i) {
    LifeNode* sheet = nullptr;
    for (auto& c : box->getChildren())
      if (auto* l = asLife(c.get()); l && l->_categoryName == "d_paper") sheet = l;
    ASSERT_NE(sheet, nullptr);
    box->nodeTouchBegan(sheet);  // pulled out: the next sheet follows
    // Stands in for the drag that takes the sheet out of the box. Left as a child, it would be
    // counted together with its successor below.
    Tool.resetParent(sheet, layer()->_bg.get());
    pulled.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(sheet->self())));
    run(0.7f);
    EXPECT_EQ(papers(box), 1) << i;
  }
  // Every sheet the box made is listed; past 20 the oldest of them leaves the place (the sheet
  // the layout gave it is not its own).
  EXPECT_LE(box->_papers.size(), 20u);
  EXPECT_FALSE(isNodeGone(pulled.front().get()));
  EXPECT_TRUE(isNodeGone(pulled[1].get()));
  EXPECT_FALSE(isNodeGone(pulled.back().get()));
}

TEST_F(HospitalCabinetsTest, CupboardDoorShelfAndLowerDoors) {
  setFloor(2, {layoutEntry("S_closet", Point(1800, 420), Value::table(), {layoutEntry("S_closet_door", Point(70, 0), Value::object({{"z", 10}}))}),
               layoutEntry("S_cabinet_ct", Point(2100, 68))});
  enter(Value::object({{"nowIndex", 2}}));
  auto* closet = find<S_closet>("S_closet");
  auto* door = find<S_closet_door>("S_closet_door");
  auto* shelf = find<S_cabinet_ct>("S_cabinet_ct");
  ASSERT_TRUE(closet && door && shelf);
  // The door shut: props dropped on it fall; opened (up 80) the cupboard takes them.
  LifeNode* a = prop(30, 20);
  putAt(a, closet, Point(60, 20));
  // True means the drop was dealt with, not that the item was taken; the parent shows where it
  // ended up. Here the door handles the prop and the cupboard doesn't get it.
  EXPECT_TRUE(door->staticJudgeNode(a));
  EXPECT_NE(a->getParent(), closet);
  float y0 = door->getPositionY();
  door->onTouchBegan2(0, 0, {});
  // A second tap during the slide must change nothing: the door still ends 80 above its start,
  // neither turned back nor raised twice.
  door->onTouchBegan2(0, 0, {});
  run(0.4f);
  EXPECT_NEAR(door->getPositionY(), y0 + 80, 0.01f);
  EXPECT_TRUE(door->_ignoreDetect);
  LifeNode* b = prop(30, 20);
  putAt(b, closet, Point(0, 40));
  EXPECT_TRUE(closet->staticJudgeNode(b));
  run(0.5f);
  ASSERT_EQ(b->getParent(), closet);
  // The drop at x 0 is pulled in to 20, which puts the left edge of the 30 wide prop at 5, and it
  // comes down from y 40 to 10.
  EXPECT_NEAR(bottomIn(b, closet).x, 20, 0.5f);
  EXPECT_NEAR(bottomIn(b, closet).y, 10, 0.5f);
  // The CT shelf: upper board above y 20, lower board below when under 66 high, wide ones fall.
  struct Row {
    // For a taken prop, low and high bound the height of its bottom after the move, as the shelf
    // may rest it anywhere in a band of 10. For the others they are unused. The 60x70 prop is let
    // go at y 10, which selects the lower board, and falls because 70 is not under 66.
    int w, h;
    float y;
    bool taken;
    float low, high;
  } rows[] = {{30, 20, 40, true, 70, 80}, {60, 70, 10, false, 0, 0}, {30, 20, 10, true, -10, 0}, {140, 20, 40, false, 0, 0}};
  for (const Row& r : rows) {
    LifeNode* n = prop(r.w, r.h);
    putAt(n, shelf, Point(80, r.y));
    EXPECT_TRUE(shelf->staticJudgeNode(n));
    run(0.5f);
    ASSERT_EQ(n->getParent() == shelf, r.taken) << r.w << "x" << r.h << " at " << r.y;
    if (r.taken) {
      EXPECT_GE(bottomIn(n, shelf).y, r.low - 0.5f);
      EXPECT_LE(bottomIn(n, shelf).y, r.high + 0.5f);
    }
  }
}

TEST_F(HospitalCabinetsTest, LowerDoorHandsDropsToItsCompartmentOnlyWhileOpen) {
  setFloor(1, {layoutEntry("S_floor1cabinet3", Point(1800, 140), Value::table(),
                           {layoutEntry("S_cabinet3door", Point(10, 50),
                                        Value::object({{"z", 10}, {"tag", 1}, {"openPos", Value(Point(-30, 50))},
                                                       {"imgNamePre", "hospital/1/static/cabinet3/door/"}}))})});
  enter();
  auto* cabinet = find<S_floor1cabinet3>("S_floor1cabinet3");
  auto* door = find<S_cabinet3door>("S_cabinet3door");
  ASSERT_TRUE(cabinet && door);
  LifeNode* shut = prop(30, 20);
  // The same spot is used again once the door is open, so the door's state is the one thing that
  // decides the different outcome.
  putAt(shut, cabinet, Point(100, 40));
  EXPECT_TRUE(door->staticJudgeNode(shut));
  EXPECT_NE(shut->getParent(), cabinet);
  door->onTouchBegan2(0, 0, {});
  // Status 2 is open and 1 is shut. Opening is checked without running any time, while the shut
  // position further down is read after 0.3 seconds.
  EXPECT_EQ(door->_status, 2);
  EXPECT_EQ(door->getPosition(), Point(-30, 50));
  LifeNode* in = prop(30, 20);
  putAt(in, cabinet, Point(100, 40));
  EXPECT_TRUE(door->staticJudgeNode(in));
  EXPECT_EQ(in->getParent(), cabinet);
  door->onTouchBegan2(0, 0, {});
  run(0.3f);
  EXPECT_EQ(door->_status, 1);
  EXPECT_EQ(door->getPosition(), Point(10, 50));
  game->enterScene("hospital", Value::object({{"nowIndex", 1}}));
  run(0.2f);
  // Entering the scene again must bring the door back with its saved status, so it is looked up
  // afresh instead of through the earlier pointer.
  EXPECT_EQ(find<S_cabinet3door>("S_cabinet3door")->_myInfo.get("params").get("status").asInt(), 1);
}

TEST_F(HospitalCabinetsTest, ToothCabinetCellsShelvesAndTheJointLowerArea) {
  setFloor(2, {layoutEntry("S_toothcabinet", Point(1800, 200), Value::table(),
                           {layoutEntry("S_glassdoor", Point(241.4f, 252),
                                        Value::object({{"z", 10}, {"tag", 1}, {"glassType", 2}}))})});
  enter(Value::object({{"nowIndex", 2}}));
  auto* cabinet = find<S_toothcabinet>("S_toothcabinet");
  // Index 1 holds cell 2, and 0 there means closed. The extra parentheses keep the macro from
  // splitting the array at its commas.
  ASSERT_NE(cabinet, nullptr);
  // The pane stands in front of cell 2: only that cell is closed from the first drop.
  EXPECT_EQ(cabinet->_status, (std::array<int, 4>{1, 0, 1, 1}));
  LifeNode* closed = prop(30, 20);
  putAt(closed, cabinet, Point(250, 280));
  EXPECT_TRUE(cabinet->staticJudgeNode(closed));
  EXPECT_NE(closed->getParent(), cabinet);
  LifeNode* shelf = prop(30, 20);
  putAt(shelf, cabinet, Point(50, 280));
  EXPECT_TRUE(cabinet->staticJudgeNode(shelf));
  run(0.5f);
  ASSERT_EQ(shelf->getParent(), cabinet);
  Point p = bottomIn(shelf, cabinet);
  // The drop at x 50 is too far left: the cell starts at 52.5, and half the prop's width of 30 is
  // added, giving 67.5.
  EXPECT_NEAR(p.x, 52.5f + 15, 0.5f);
  EXPECT_GE(p.y, 264.1f - 0.5f);
  EXPECT_LE(p.y, 269.1f + 0.5f);
  // An item meeting both lower compartments goes into the joint area.
  LifeNode* wide = prop(200, 100);
  // Centred on x 170 and 200 wide, the item spans 70 to 270 and so reaches into both compartments.
  putAt(wide, cabinet, Point(170, 20));
  EXPECT_TRUE(cabinet->staticJudgeNode(wide));
  run(0.5f);
  ASSERT_EQ(wide->getParent(), cabinet);
  p = bottomIn(wide, cabinet);
  EXPECT_GE(p.y, 18.4f - 0.5f);
  EXPECT_LE(p.y, 33.4f + 0.5f);
  // A character falls.
  LifeNode* r = LifeTool.loadUI(layoutEntry("R_child", Point(300, 150)), layer()->_bg.get());
  putAt(r, cabinet, Point(100, 30));
  // Handled again without being taken: the result is true, yet the character must not become a
  // child of the cabinet.
  EXPECT_TRUE(cabinet->staticJudgeNode(r));
  EXPECT_NE(r->getParent(), cabinet);
}

}  // namespace
}  // namespace town::hospital::testing
