// The garden pool and diving board: where drops land in the water, the water surface by
// category, the board's drop table and the dive, re-dressing on the next visit.
#include "diy_fixture.h"

#include "app/diyroom/node/S_swimming_pool.h"

namespace town::testsupport {
namespace {

using diyroom::S_diving_board;
using diyroom::S_swimming_pool;

// The two pointers belong to the scene entered in SetUp. A test that visits the place again has to
// look the nodes up anew.
class DiyPoolTest : public DiyTest {
 protected:
  void SetUp() override {
    DiyTest::SetUp();
    ASSERT_NE(enter("diyroom"), nullptr);
    pool = findNode<S_swimming_pool>(LifeTool.strip(), "S_swimming_pool");
    board = findNode<S_diving_board>(LifeTool.strip(), "S_diving_board");
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(board, nullptr);
  }
  // A node built on the strip with its bottom centre at a point of `space`.
  LifeNode* at(const std::string& cls, Node* space, Point local, Value extra = Value::table()) {
    // The point passes through world space, so it may be given in the space of the pool, the board
    // or any other node, whatever its own position and scale.
    Point strip = LifeTool.strip()->convertToNodeSpace(space->convertToWorldSpace(local));
    LifeNode* n = LifeTool.loadUIAndChild(layoutEntry(cls, strip, extra), LifeTool.strip());
    if (n) LifeTool.saveData(n, n->getPosition(), LifeTool.strip());
    return n;
  }
  // The field is there only on a node that was given a water surface, so its presence is enough to
  // tell.
  static bool hasSurface(LifeNode* n) { return n->fields.count("_poolWaterMask") > 0; }
  S_swimming_pool* pool = nullptr;
  S_diving_board* board = nullptr;
};

// The pool takes a toy at x 5, 360 and 700 and refuses it at -5 and 725. A taken toy is pulled in
// so that its whole width lies between 30 and 640: one 100 wide dropped at 5 rests at 80 or more,
// and one dropped at 700 at 590 or less.
TEST_F(DiyPoolTest, RegistersAsHolderAndLandsDropsInTheWater) {
  EXPECT_EQ(layer()->roleHolder(265), pool);
  EXPECT_EQ(layer()->publishedNode<S_swimming_pool>("_swimmingpool"), pool);
  struct Case {
    float x;
    bool taken;
  };
  for (const Case& c : {Case{5, true}, Case{700, true}, Case{360, true}, Case{-5, false}, Case{725, false}}) {
    SCOPED_TRACE(c.x);
    LifeNode* toy = at("D_toy", pool, Point(c.x, 60), Value::object({{"tag", 25}}));
    ASSERT_NE(toy, nullptr);
    // Measured before the drop, while the toy still has no water surface among its children.
    float w = toy->getCascadeBoundingBoxWorld().size.width;
    bool taken = pool->staticJudgeNode(toy);
    EXPECT_EQ(taken, c.taken);
    if (!taken) continue;
    run(0.3f);
    EXPECT_EQ(toy->getParent(), pool);
    EXPECT_GE(toy->getPositionX(), 30 + w / 2 - 0.5f);
    EXPECT_LE(toy->getPositionX(), 640 - w / 2 + 0.5f);
    EXPECT_NEAR(toy->getPositionY(), 10, 0.5f);
    EXPECT_TRUE(hasSurface(toy));
  }
}

// The swimming ring goes in without a surface, while the kayak gets one with its own height and a
// least width.
TEST_F(DiyPoolTest, WaterSurfaceByCategory) {
  LifeNode* ring = at("D_swimmingring", pool, Point(300, 60));
  ASSERT_NE(ring, nullptr);
  pool->staticJudgeNode(ring);
  EXPECT_FALSE(hasSurface(ring));
  LifeNode* kayak = at("D_kayak", pool, Point(300, 60));
  pool->staticJudgeNode(kayak);
  ASSERT_TRUE(hasSurface(kayak));
  // The field must exist by now, as the index operator would add an empty one and the cast would
  // throw. The cast also throws unless exactly this handle type was stored.
  auto* mask = std::any_cast<Handle<Node>>(kayak->fields["_poolWaterMask"]).get();
  EXPECT_NEAR(mask->getPositionY(), -75, 0.01f);
  EXPECT_GE(mask->getScaleX(), 0.4f);
}

// The outcome depends on both class and height: an adult stays on the board at 86 but goes into
// the pool at 60, and a toy goes to the floor from 140 but into the pool from 100.
TEST_F(DiyPoolTest, BoardDropTable) {
  struct Case {
    std::string cls;
    float y;
    std::string lands;  // "board", "pool" or "floor"
  };
  const Case cases[] = {{"R_adult", 86, "board"}, {"R_adult", 60, "pool"}, {"D_toy", 140, "floor"}, {"D_toy", 100, "pool"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls + " " + std::to_string(c.y));
    LifeNode* n = at(c.cls, board, Point(77, c.y), Value::object({{"tag", 25}}));
    ASSERT_NE(n, nullptr);
    // The interactive box's foot stands at y in the board's space.
    Rect box = n->getInteractiveBox();
    Point foot = board->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
    // Moves the node by what its foot is off. A foot found at 50 in the case for 86 raises it by
    // 36.
    n->setPositionY(n->getPositionY() + (c.y - foot.y));
    // True in every row, even where the node ends on the floor: the board has dealt with the drop
    // itself.
    EXPECT_TRUE(board->staticJudgeNode(n));
    Node* parent = n->getParent();
    if (c.lands == "board") {
      EXPECT_EQ(parent, board);
    }
    if (c.lands == "pool") {
      EXPECT_EQ(parent, pool);
    }
    if (c.lands == "floor") {
      EXPECT_EQ(parent, LifeTool.strip());
    }
    // Lets the moves of this case finish before the next one uses the same board and pool.
    run(2.2f);
  }
}

TEST_F(DiyPoolTest, ADiverEndsSavedInThePoolAndSitsThereNextVisit) {
  LifeNode* r = at("R_adult", board, Point(77, 150));
  ASSERT_NE(r, nullptr);
  Rect box = r->getInteractiveBox();
  Point foot = board->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  r->setPositionY(r->getPositionY() + (120 - foot.y));
  ASSERT_TRUE(board->staticJudgeNode(r));
  // After 1 s the dive is still under way and the diver cannot be touched; 1.2 s later it is in
  // the pool and free again.
  run(1.0f);
  EXPECT_TRUE(r->_ignoreTouch);
  run(1.2f);
  EXPECT_EQ(r->getParent(), pool);
  EXPECT_FALSE(r->_ignoreTouch);
  EXPECT_TRUE(hasSurface(r));
  Value entry = r->_myInfo;
  EXPECT_TRUE(findEntry(pool->_myInfo.get("child"), entry, nullptr, nullptr));
  int z = entry.get("params").get("z").asInt();
  EXPECT_GT(z, 1300);

  revisit("diyroom");
  // The pool of the first visit went with its scene. Nothing is dropped this time, so the surface
  // found below must come from building the saved entry.
  auto* pool2 = findNode<S_swimming_pool>(LifeTool.strip(), "S_swimming_pool");
  auto* again = findNode(pool2, "R_adult");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(hasSurface(again));
}

}  // namespace
}  // namespace town::testsupport
