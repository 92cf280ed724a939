// The couture shop's bookshelf, reception desk, shelf areas, display cabinets, handbag shelf,
// tray and tie slots.
#include <cmath>

#include "app/couture/node/Shelves.h"
#include "app/couture/node/Wearing.h"
#include "couture_fixture.h"
#include "host/props/generic_role.h"

namespace town::couture {
namespace {

// Drops props of set sizes on the shop's fixtures and checks which are taken, where they come to
// rest and what they are drawn over. propAt sets a prop's foot on a chosen point of a fixture, so
// limits can be tried one unit apart. fixture builds a fresh fixture, while the tests of the
// locked cabinet prop and of the full tie slot use those the layout placed. Where a prop has to
// travel, run() comes before its foot or parent is read.
class CoutureShelvesTest : public CoutureTest {
 protected:
  void SetUp() override {
    CoutureTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
    hideFixedBars();
  }
  // A prop of a given size with its foot at `local` of `judge`.
  LifeNode* propAt(Node* judge, Point local, Size s, const std::string& cls = "D_toy", Value extra = Value::table()) {
    LifeNode* n = sized(cls, s, extra);
    putAt(n, judge, local);
    return n;
  }
  // Stands the fixture at (2000, 300) unless told otherwise, in place of make's own (1000, 100). A
  // node of another type comes back as null.
  template <class T>
  T* fixture(const std::string& cls, Value params = Value::table()) {
    if (!params.get("position").isPoint()) params["position"] = Value(Point(2000, 300));
    return dynamic_cast<T*>(make(cls, params));
  }
  MainLayer* ml_ = nullptr;
};

TEST_F(CoutureShelvesTest, BookshelfBoardsByDropHeightAndWidthLimit) {
  auto* b = fixture<S_bookshelf>("S_bookshelf");
  ASSERT_NE(b, nullptr);
  float W = b->getContentSize().width;
  // The width limit is exclusive: 240 is refused here and 239 taken below. The next prop is narrow
  // enough but, at 90, too tall.
  EXPECT_FALSE(b->staticJudgeNode(propAt(b, Point(150, 50), Size(240, 40))));
  EXPECT_FALSE(b->staticJudgeNode(propAt(b, Point(150, 50), Size(40, 90))));
  LifeNode* upper = sized("D_toy", Size(40, 60));
  upper->setRotation(20);
  // The foot's height picks the board: 101 goes to the upper one, exactly 100 still to the lower.
  putAt(upper, b, Point(W - 5, 101));
  ASSERT_TRUE(b->staticJudgeNode(upper));
  LifeNode* lower = propAt(b, Point(5, 100), Size(239, 60));
  ASSERT_TRUE(b->staticJudgeNode(lower));
  run(0.4f);
  EXPECT_EQ(upper->getLocalZOrder(), 6);
  EXPECT_NEAR(upper->getPositionY(), 100, 1e-3);
  // Let go 5 from the right end, the prop is drawn in by more than 25.
  EXPECT_LT(upper->getPositionX(), W - 30);
  EXPECT_EQ(lower->getLocalZOrder(), 8);
  EXPECT_NEAR(footIn(lower, b).y, 32, 1e-3);
  // Let go at x 5, it is pushed in until its left edge stands at 30, which puts its middle at
  // 149.5.
  EXPECT_NEAR(footIn(lower, b).x, 30 + 239 / 2.f, 1e-3);
  // Lifted off, a book stands upright.
  LifeTool.pickNode(upper);
  EXPECT_EQ(upper->getRotation(), 0);
}

TEST_F(CoutureShelvesTest, ReceptionTakesCharactersBehindTheCounterAndFloorsTheRest) {
  auto* r = fixture<S_reception>("S_reception", Value::object({{"position", Point(2000, 40)}}));
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->_canPlaceRole);
  float W = r->getContentSize().width;
  LifeNode* role = make("R_adult");
  ASSERT_NE(role, nullptr);
  putAt(role, r, Point(300, 20));
  ASSERT_TRUE(r->staticJudgeNode(role));
  run(0.4f);
  EXPECT_EQ(role->getParent(), r);
  // A negative order puts the character behind the desk, so the counter covers its lower part.
  EXPECT_EQ(role->getLocalZOrder(), -1);
  float y = footIn(role, r).y;
  // The height may lie anywhere from 60 to 70, while x stays where the character was let go.
  EXPECT_GE(y, 60 - 1e-3);
  EXPECT_LE(y, 70 + 1e-3);
  EXPECT_NEAR(footIn(role, r).x, 300, 1e-2);
  LifeNode* cup = propAt(r, Point(100, 50), Size(40, 40));
  ASSERT_TRUE(r->staticJudgeNode(cup));
  run(0.4f);
  EXPECT_EQ(cup->getParent(), r);
  EXPECT_NEAR(footIn(cup, r).y, 60, 1e-3);
  // Right of x 200: laid on the floor at the desk's foot; beyond the desk: refused.
  LifeNode* far = propAt(r, Point(250, 50), Size(40, 40));
  // Still true, since the desk itself lays the prop on the floor. Only a foot beyond its width
  // gets false, which leaves the prop to others.
  ASSERT_TRUE(r->staticJudgeNode(far));
  run(0.6f);
  EXPECT_EQ(far->getParent(), ml_->_bg.get());
  EXPECT_FALSE(r->staticJudgeNode(propAt(r, Point(W + 5, 50), Size(40, 40))));
}

TEST_F(CoutureShelvesTest, ShelfTagsLimitsAndDepthByHeight) {
  // The height limit depends on the shelf's tag and is exclusive: tag 8 takes 199 but not 200, tag
  // 6 takes 59 but not 60.
  struct Case {
    int tag;
    float h;
    bool taken;
  } cases[] = {{8, 199, true}, {8, 200, false}, {6, 59, true}, {6, 60, false}, {3, 99, true}, {1, 80, false}};
  for (const Case& c : cases) {
    // Packs both values into one number: tag 8 with height 199 shows as 8199.
    SCOPED_TRACE(c.tag * 1000 + c.h);
    auto* s = fixture<S_shelf>("S_shelf", Value::object({{"tag", c.tag}}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize().width, S_shelf::row(c.tag).width);
    LifeNode* p = propAt(s, Point(40, 10), Size(30, c.h));
    EXPECT_EQ(s->staticJudgeNode(p), c.taken);
    // The shelves of all cases stand on the same point, so each one goes before the next is built.
    s->removeFromPlay();
  }
  // Two props on one shelf: the lower one is drawn in front; both are kept inside the band.
  auto* s = fixture<S_shelf>("S_shelf", Value::object({{"tag", 3}}));
  LifeNode* a = propAt(s, Point(2, 40), Size(30, 30));
  LifeNode* b = propAt(s, Point(200, 1), Size(30, 30));
  ASSERT_TRUE(s->staticJudgeNode(a));
  ASSERT_TRUE(s->staticJudgeNode(b));
  run(0.4f);
  // A prop 30 wide let go at x 2 moves to 15, where its left edge meets the shelf's end. Heights
  // are held between 5 and 15: 40 comes down to 15 and 1 goes up to 5.
  EXPECT_NEAR(footIn(a, s).x, 15, 1e-3);
  EXPECT_NEAR(footIn(a, s).y, 15, 1e-3);
  EXPECT_NEAR(footIn(b, s).y, 5, 1e-3);
  // The order falls as the position rises, so b, standing 10 lower, comes about 10 places further
  // forward.
  EXPECT_EQ(a->getLocalZOrder(), int(std::lround(100 - a->getPositionY())));
  EXPECT_GT(b->getLocalZOrder(), a->getLocalZOrder());
  // Outside the shelf's width: refused.
  EXPECT_FALSE(s->staticJudgeNode(propAt(s, Point(-1, 10), Size(20, 20))));
}

TEST_F(CoutureShelvesTest, CabinetTopInsideLockedPropsAndCharactersBeside) {
  auto* c = fixture<S_shelf_rectangle>("S_shelf_rectangle", Value::object({{"tag", 1}, {"position", Point(2000, 40)}}));
  ASSERT_NE(c, nullptr);
  float H = c->getContentSize().height;
  LifeNode* top = propAt(c, Point(100, H), Size(60, 40));
  ASSERT_TRUE(c->staticJudgeNode(top));
  // Read without a run, so the order must be set within the call.
  EXPECT_EQ(top->getLocalZOrder(), 101);
  float ty = footIn(top, c).y;
  EXPECT_GE(ty, 145 - 1e-3);
  EXPECT_LE(ty, 180 + 1e-3);
  // 99 is the tallest that fits inside; the loop below tries 100 at the same point.
  LifeNode* in = propAt(c, Point(300, 20), Size(60, 99));
  ASSERT_TRUE(c->staticJudgeNode(in));
  EXPECT_EQ(in->getLocalZOrder(), 99);
  EXPECT_NEAR(footIn(in, c).y, 20, 1e-3);
  EXPECT_TRUE(in->_ignoreDetect);
  // Too tall for inside, or left of the range: not kept, it falls to the floor in front of the
  // cabinet's foot, drawn over it.
  for (auto [at, size] : {std::pair{Point(300, 20), Size(60, 100)}, std::pair{Point(30, H), Size(60, 40)}}) {
    LifeNode* p = propAt(c, at, size);
    ASSERT_TRUE(c->staticJudgeNode(p));
    run(0.6f);
    EXPECT_EQ(p->getParent(), ml_->_bg.get());
    EXPECT_LT(footIn(p, c).y, 0);
    EXPECT_GT(p->getLocalZOrder(), c->getLocalZOrder());
  }
  // Lifted out: a drop target again.
  c->nodeTouchBegan(in);
  EXPECT_FALSE(in->_ignoreDetect);
  // A character low down is set beside the cabinet.
  LifeNode* role = make("R_adult");
  // Just under a third of the cabinet's height, which counts as low down.
  putAt(role, c, Point(200, H / 3 - 5));
  ASSERT_TRUE(c->staticJudgeNode(role));
  run(0.6f);
  EXPECT_EQ(role->getParent(), ml_->_bg.get());
  // Beside means past the right-hand side, so the character isn't hidden by the cabinet's width.
  EXPECT_GT(footIn(role, c).x, c->getContentSize().width);
  // The layout's inside prop is locked at game start.
  auto* shopCabinet = findNode<S_shelf_rectangle>(ml_->_bg.get(), "S_shelf_rectangle", 1, 1);
  LifeNode* kept = findNode(shopCabinet, "D_makeup");
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->_ignoreDetect);
  // The lock depends on where a prop stands: this handbag belongs to the same cabinet and stays a
  // drop target.
  EXPECT_FALSE(findNode(shopCabinet, "D_handbag")->_ignoreDetect);
}

TEST_F(CoutureShelvesTest, HandbagShelfTrayAndTieSlot) {
  auto* ws = fixture<S_wrap_shelf>("S_wrap_shelf");
  ASSERT_NE(ws, nullptr);
  EXPECT_EQ(ws->getContentSize(), Size(100, 100));
  LifeNode* bag = propAt(ws, Point(10, 30), Size(60, 50), "D_handbag");
  ASSERT_TRUE(ws->staticJudgeNode(bag));
  run(0.4f);
  // The bag is centred on the shelf, 100 wide, wherever it was let go; x 10 becomes 50.
  EXPECT_NEAR(footIn(bag, ws).x, 50, 1e-3);
  float y = footIn(bag, ws).y;
  // The foot comes to rest between 10 and 15.
  EXPECT_GE(y, 15 - 5 - 1e-3);
  EXPECT_LE(y, 20 - 5 + 1e-3);
  EXPECT_FALSE(ws->staticJudgeNode(propAt(ws, Point(10, 30), Size(60, 50))));

  auto* tray = fixture<S_tray>("S_tray");
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->_imgName, "couture/static/tray/master.png");
  LifeNode* big = propAt(tray, Point(90, 100), Size(299, 299));
  ASSERT_TRUE(tray->staticJudgeNode(big));
  run(0.4f);
  // Let go at 100, the prop comes down to the tray's surface at 55. Its width of 299 is just
  // allowed; 300 is refused below.
  EXPECT_NEAR(footIn(big, tray).y, 55, 1e-3);
  EXPECT_FALSE(tray->staticJudgeNode(propAt(tray, Point(90, 10), Size(300, 20))));
  EXPECT_FALSE(tray->staticJudgeNode(propAt(tray, Point(90, -30), Size(50, 50))));

  auto* slot = fixture<S_tie_empty>("S_tie_empty");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->getContentSize(), Size(33, 62));
  LifeNode* tie = propAt(slot, Point(16, 20), Size(20, 60), "D_tie");
  EXPECT_FALSE(slot->detectChild());
  ASSERT_TRUE(slot->staticJudgeNode(tie));
  run(0.4f);
  EXPECT_TRUE(slot->detectChild());
  Rect tb = tie->getBoundingBoxWorld();
  // A tie hangs by its top, so the upper edge of its box is checked and not the foot. It must meet
  // the middle of the slot's top edge, 33 / 2 = 16.5 across and 62 up.
  Point topCentre = slot->convertToNodeSpace(Point(tb.getMidX(), tb.getMaxY()));
  EXPECT_NEAR(topCentre.x, 16.5, 1e-3);
  EXPECT_NEAR(topCentre.y, 62, 1e-3);
  // The slot holds a single tie, so one just like the first is now refused.
  EXPECT_FALSE(slot->staticJudgeNode(propAt(slot, Point(16, 20), Size(20, 60), "D_tie")));
  EXPECT_FALSE(slot->staticJudgeNode(propAt(slot, Point(16, 20), Size(20, 20))));
}

TEST_F(CoutureShelvesTest, ASecondTieOverAFullSlotGoesToTheNextFixture) {
  auto* rack = findNode<S_tie_rack>(ml_->_bg.get(), "S_tie_rack");
  ASSERT_NE(rack, nullptr);
  auto* slot = findNode<S_tie_empty>(rack, "S_tie_empty");
  ASSERT_TRUE(slot->detectChild());
  LifeNode* own = findNode(slot, "D_tie");
  ASSERT_NE(own, nullptr);
  // Lifted out and put back through the toolkit: taken again.
  ml_->_bg->setPositionX(-(rack->getParent()->convertToWorldSpace(rack->getPosition()).x - 500));
  run(0.1f);
  // The strip was moved first to bring the rack near window x 500, where the touches can reach it.
  // Lifting the tie must free the slot, or its own return would be refused.
  drag(own, slot->convertToWorldSpace(Point(16, 20)));
  run(0.4f);
  EXPECT_EQ(own->getParent(), slot);
  // A second tie over the full slot: refused there and offered on, ending on the floor.
  LifeNode* extra = sized("D_tie", Size(20, 60), Value::object({{"tag", 2}}));
  putAt(extra, slot, Point(16, 30));
  Point at = extra->getBoundingBoxWorld().center();
  // Start and end are the same point, so the tie is offered right where it lies, over the slot
  // that already holds one.
  drag(extra, at);
  run(0.6f);
  EXPECT_NE(extra->getParent(), slot);
}

}  // namespace
}  // namespace town::couture
