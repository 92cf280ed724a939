// The furnishing frame: the design button opens and ends furnishing mode, a bar item becomes
// a saved piece on the floor or a wall, pieces are flipped, moved and taken away, holder ids
// come back for reuse and skip ids in use, surfaces change pattern, the piece cap.
#include "diy_fixture.h"

#include "host/diy/base_furniture.h"
#include "host/diy/diyroom_tool.h"
#include "host/services/storage.h"

namespace town::testsupport {
namespace {

// ml and bar are looked up once, in SetUp. A test that revisits must not use them afterwards and
// reads the new place through LifeTool.strip() instead.
class DiyFrameTest : public DiyTest {
 protected:
  void SetUp() override {
    DiyTest::SetUp();
    ml = enter("diyroom");
    ASSERT_NE(ml, nullptr);
    bar = dynamic_cast<DiyContentBar*>(ml->_diyContentBar.get());
    ASSERT_NE(bar, nullptr);
  }
  // An entry without a tag counts as tag 1, so item("S_clock") also finds an untagged clock. The
  // first match wins, and null means the bar has none.
  DiyContentItem* item(const std::string& cls, int tag = 1) {
    for (auto& h : bar->_items)
      if (auto* it = h.get(); it && it->_info.get("node").asString() == cls &&
                              it->_info.get("params").get("tag").asInt(1) == tag)
        return it;
    return nullptr;
  }
  // A finger drag from a bar item to a strip point.
  void dragOut(DiyContentItem* it, Point stripPoint) {
    Point from = it->getBoundingBoxWorld().center();
    Point to = LifeTool.strip()->convertToWorldSpace(stripPoint);
    int id = nextTouch_++;
    touchDispatcher().began(id, from);
    run(1 / 60.f);
    // Ten moves, one per frame, so the drag is seen as a path and not a jump: from x 100 to 600
    // each step is 50, and the tenth lies exactly on the target.
    for (int i = 1; i <= 10; ++i) {
      touchDispatcher().moved(id, from + (to - from) * (float(i) / 10));
      run(1 / 60.f);
    }
    touchDispatcher().ended(id, to);
    run(0.2f);
  }
  static Value entryOf(LifeNode* n) { return n->_myInfo.get("params"); }
  // Looks in the strip's root entries rather than its child nodes, so it proves that the piece is
  // recorded and not merely shown.
  static bool inPlace(LifeNode* n) { return findEntry(LifeTool.strip()->_myInfo.get("child"), n->_myInfo, nullptr, nullptr); }
  BaseDiyMainLayer* ml = nullptr;
  DiyContentBar* bar = nullptr;
};

TEST_F(DiyFrameTest, DesignButtonTogglesFurnishingMode) {
  ASSERT_TRUE(ml->_diyUi);
  EXPECT_FLOAT_EQ(ml->_diyUi->getPositionX(), V.w - 60);
  EXPECT_FLOAT_EQ(ml->_diyUi->getPositionY(), V.h - 150);
  EXPECT_EQ(ST.getNumber(diy::kFirstDiy), 1);
  tap(ml->_diyUi.get());
  // The mode changes at the tap, while the bar needs time to move; hence its visibility and
  // position are read only after half a second.
  EXPECT_TRUE(ml->_isDiyMode);
  EXPECT_EQ(ST.getNumber(diy::kFirstDiy), 0);
  run(0.5f);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FLOAT_EQ(bar->getPositionY(), 0);
  tap(ml->_diyUi.get());
  EXPECT_FALSE(ml->_isDiyMode);
  run(0.5f);
  EXPECT_FALSE(bar->isVisible());
  // The first category's first group holds the sofas.
  ASSERT_FALSE(bar->_items.empty());
  EXPECT_EQ(bar->_items.front()->_info.get("node").asString(), "S_sofa");
  EXPECT_EQ(bar->_items.front()->_category, 1);
  EXPECT_EQ(bar->_items.front()->_groupIndex, 1);
}

TEST_F(DiyFrameTest, APieceFromTheBarIsSavedAndFoundNextVisit) {
  DiyroomTool.openDIY(ml);
  run(0.5f);
  // Must come before the drag, because dragOut turns the strip point into a world point using the
  // scroll of that moment.
  LifeTool.strip()->scrollTo(-1500);
  DiyContentItem* sofa = item("S_sofa", 2);
  ASSERT_NE(sofa, nullptr);
  dragOut(sofa, Point(2100, 600));  // far above the floor
  LifeNode* piece = nullptr;
  for (auto& c : LifeTool.strip()->getChildren())
    if (auto* l = asLife(c.get()); l && l->className() == "S_sofa" && entryOf(l).get("tblIndex").isNumber()) piece = l;
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(entryOf(piece).get("isDiyroom").truthy());
  EXPECT_EQ(entryOf(piece).get("tblIndex").asInt(), 15);
  // The counter holds the next id to try: 15 was handed out, so it stands at 16.
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 16);
  EXPECT_EQ(ml->roleHolder(15), piece);
  // Landed inside the floor polygon: its foot at or below the back line there.
  EXPECT_LE(entryOf(piece).get("position").asPoint().y, 252);
  EXPECT_TRUE(inPlace(piece));

  revisit("diyroom");
  int found = 0;
  for (auto& c : LifeTool.strip()->getChildren())
    if (auto* l = asLife(c.get()); l && l->className() == "S_sofa" && l->_tblIndex == 15) ++found;
  // None would mean the piece was not saved, two that it was saved or built twice.
  EXPECT_EQ(found, 1);
}

TEST_F(DiyFrameTest, WallPiecesGoIntoAWallQuad) {
  DiyroomTool.openDIY(ml);
  LifeNode* clock = DiyroomTool.makePiece(ml, item("S_clock"), Point(3950, 100));
  ASSERT_NE(clock, nullptr);
  // makePiece only creates the piece where it is told; landPiece moves it to a permitted place and
  // writes that into its entry.
  DiyroomTool.landPiece(ml, clock);
  Point p = entryOf(clock).get("position").asPoint();
  bool inside = false;
  // Each quad is tested as an upright rectangle: corners 0 and 2 bound x, corners 0 and 1 bound y,
  // with one unit of slack at the bottom.
  for (auto& q : ml->getWallEdgePos())
    if (p.x >= q[0].x && p.x <= q[2].x && p.y >= q[0].y - 1 && p.y <= q[1].y) inside = true;
  EXPECT_TRUE(inside) << p.x << "," << p.y;
}

TEST_F(DiyFrameTest, FlipMoveRemoveAndHolderIdsReused) {
  DiyroomTool.openDIY(ml);
  LifeNode* a = DiyroomTool.makePiece(ml, item("S_sofa", 3), Point(2000, 100));
  ASSERT_NE(a, nullptr);
  DiyroomTool.landPiece(ml, a);
  EXPECT_EQ(a->_tblIndex, 15);

  DiyroomTool.flipPiece(a);
  EXPECT_TRUE(a->_isFlip);
  EXPECT_TRUE(entryOf(a).get("isFlip").truthy());

  a->setPosition(Point(2600, 90));
  // Setting the position moves just the node, so the piece is landed again to bring the entry to
  // 2600.
  DiyroomTool.landPiece(ml, a);
  EXPECT_NEAR(entryOf(a).get("position").asPoint().x, 2600, 1);

  // A prop it holds falls to the floor when the piece is taken away.
  LifeNode* toy = prop(Point(2600, 200));
  PlaceParams pp;
  pp.pos = Point(50, 60);
  pp.high = 0;
  toy->placeNode(a, pp);
  // Taken before the removal, since the piece must not be touched after it.
  Value aEntry = a->_myInfo;
  DiyroomTool.removePiece(ml, a);
  run(0.1f);
  EXPECT_FALSE(findEntry(LifeTool.strip()->_myInfo.get("child"), aEntry, nullptr, nullptr));
  // The prop outlives its holder and becomes a root entry of the strip again; otherwise it would
  // vanish from the next visit.
  EXPECT_EQ(toy->getParent(), LifeTool.strip());
  EXPECT_TRUE(inPlace(toy));
  Value pool = ST.getTable(diy::kTblIndexPool);
  ASSERT_EQ(pool.size(), 1u);
  EXPECT_EQ(pool.at(0).asInt(), 15);

  LifeNode* b = DiyroomTool.makePiece(ml, item("S_sofa", 1), Point(2100, 100));
  // The pool goes before the counter: the counter had passed 15, yet the returned 15 is used first
  // and leaves the pool.
  EXPECT_EQ(b->_tblIndex, 15);
  EXPECT_EQ(ST.getTable(diy::kTblIndexPool).size(), 0u);
  // Ids that the place's entries use are never handed out (the pool's 265 included).
  ST.setNumber(diy::kNowTblIndex, 265);
  LifeNode* c = DiyroomTool.makePiece(ml, item("S_sofa", 4), Point(2200, 100));
  // The counter offers 265, which an entry of the place already uses, so the search goes on to
  // 266.
  EXPECT_EQ(c->_tblIndex, 266);
  ST.setTable(diy::kTblIndexPool, Value::list({Value(266), Value(3)}));
  LifeNode* d = DiyroomTool.makePiece(ml, item("S_sofa", 5), Point(2300, 100));
  // A pooled id is checked as well: 266 now belongs to the piece made just before, so it is passed
  // over and 3 is taken.
  EXPECT_EQ(d->_tblIndex, 3);
}

TEST_F(DiyFrameTest, SurfaceTapStepsItsPattern) {
  DiyroomTool.openDIY(ml);
  auto* floor = findNode<S_base_texture>(LifeTool.strip(), "S_texture", 4);
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->_nowId, 3);
  // A point of floor 4 that no piece covers.
  LifeTool.strip()->scrollTo(-5000);
  run(0.1f);
  Point world = floor->convertToWorldSpace(Point(1100, 20));
  // A precondition for the tap: a piece at this point would be found there instead of the bare
  // surface.
  ASSERT_EQ(DiyroomTool.pieceAt(ml, world), nullptr);
  tapAt(world);
  EXPECT_EQ(floor->_nowId, 4);
  EXPECT_EQ(entryOf(floor).get("nowId").asInt(), 4);
  // The tap made one step and these make the other kPatterns - 1, a full round, so the pattern
  // wraps back to 3.
  for (int i = 0; i < S_base_texture::kPatterns - 1; ++i) floor->stepPattern();
  EXPECT_EQ(floor->_nowId, 3);
}

TEST_F(DiyFrameTest, PlayModeTouchesPassTheOverlay) {
  // The overlay exists from entry on and is only shown or hidden; while hidden it leaves touches
  // to the props.
  ASSERT_TRUE(ml->_diyEdit);
  EXPECT_FALSE(ml->_diyEdit->isVisible());
  DiyroomTool.openDIY(ml);
  EXPECT_TRUE(ml->_diyEdit->isVisible());
  DiyroomTool.closeDIY(ml);
  EXPECT_FALSE(ml->_diyEdit->isVisible());
}

TEST_F(DiyFrameTest, TheBarRefusesPiecesBeyondTheCap) {
  DiyroomTool.openDIY(ml);
  // Pieces that came with the layout count towards the cap, so the loop adds only the difference.
  size_t have = DiyroomTool.pieceCount(ml);
  DiyContentItem* table = item("S_table", 5);
  for (size_t i = have; i < DiyContentBar::kMaxPieces; ++i)
    ASSERT_NE(DiyroomTool.makePiece(ml, table, Point(2000 + float(i), 100)), nullptr);
  EXPECT_EQ(DiyroomTool.pieceCount(ml), DiyContentBar::kMaxPieces);
  // The refusal is a null from makePiece itself, so callers have to check its result.
  EXPECT_EQ(DiyroomTool.makePiece(ml, table, Point(2500, 100)), nullptr);
}

}  // namespace
}  // namespace town::testsupport
