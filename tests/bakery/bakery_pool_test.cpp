// The play corner's ball pool (balls on the strip, the depth band and side walls, the line the
// characters land on, the jumping balls, the three ball sounds and the settle sound, the
// standee's wobble) and the wheelchairs as holders of characters.
#include <map>

#include "app/bakery/node/BallPool.h"
#include "app/bakery/node/ToyCorner.h"
#include "bakery_fixture.h"
#include "host/props/generic_role.h"
#include "host/props/seat_props.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {
namespace {

class BakeryPoolTest : public BakeryTest {
 protected:
  void SetUp() override {
    BakeryTest::SetUp();
    enter();
    hideFixedBars();
    pool_ = findNode<S_oceanUnder>(layer()->_bg.get(), "S_oceanUnder");
    ASSERT_NE(pool_, nullptr);
  }
  static int started(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records()) n += r.op == "start" && r.id == id;
    return n;
  }
  int jumpingInRows(int from, int to) {
    int n = 0;
    for (int r = from; r <= to; ++r)
      for (int c = 1; c <= S_oceanUnder::kColumns; ++c) n += pool_->ball(r, c)->_isJumping;
    return n;
  }
  S_oceanUnder* pool_ = nullptr;
};

TEST_F(BakeryPoolTest, BallsAndRimLieOnTheStripWithTheFloorsDepth) {
  EXPECT_EQ(layer()->publishedNode<LifeNode>("_oceanUnder"), pool_);
  ASSERT_EQ(pool_->_balls.size(), 7u);
  Node* strip = layer()->_bg.get();
  int front = 0;
  for (auto& row : pool_->_balls) {
    ASSERT_EQ(row.size(), 12u);
    for (auto& b : row) {
      Sprite* s = b.sprite.get();
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->getParent(), strip);
      EXPECT_EQ(s->getLocalZOrder(), int(std::lround(-10 * s->getPositionY())));
      EXPECT_FLOAT_EQ(s->getScaleX(), S_oceanUnder::kSize);
      EXPECT_GE(b._color, 1);
      EXPECT_LE(b._color, 5);
    }
  }
  for (size_t c = 0; c + 1 < 12; ++c) front += pool_->_balls[0][c]._color == pool_->_balls[0][c + 1]._color;
  EXPECT_LT(front, 6) << "front-row neighbours are drawn twice against repeats";
  EXPECT_EQ(pool_->_rim->getParent(), strip);
  // The top 30 units take no drops.
  Rect box = pool_->getBoundingBoxWorld(), drop = pool_->getInteractiveBox();
  EXPECT_FLOAT_EQ(drop.size.height, box.size.height - 30);
}

TEST_F(BakeryPoolTest, DropsLandInTheDepthBandBetweenTheWalls) {
  struct Case {
    const char* what;
    Point at;
    float halfWidth;  // in the pool's units
    Point landed;
  };
  for (const Case& c : {Case{"high", {150, 120}, 10, {150, 80}}, Case{"low", {150, 10}, 10, {150, 30}},
                        Case{"across the left wall, centre inside", {45, 60}, 10, {50, 60}},
                        Case{"across the left wall, centre outside", {0, 60}, 10, {-5, 60}},
                        Case{"across the right wall", {320, 60}, 10, {315, 60}},
                        Case{"wider than the inside", {200, 60}, 170, {155, 60}}}) {
    LifeNode* toy = makeProp("D_toy", 1);
    toy->setScale(1);
    toy->setContentSize(Size(2 * c.halfWidth * S_oceanUnder::kSize * S_oceanUnder::kSize / toy->_size, 20));
    moveFootTo(toy, pool_, c.at);
    EXPECT_TRUE(pool_->staticJudgeNode(toy)) << c.what;
    Point p = footOf(toy, pool_);
    EXPECT_NEAR(p.x, c.landed.x, 0.5f) << c.what;
    EXPECT_NEAR(p.y, c.landed.y, 0.5f) << c.what;
    run(1.0f);
    EXPECT_EQ(toy->getParent(), layer()->_bg.get()) << c.what;
  }
  // Characters stand on one line 20 left of the pool's place, wherever they were let go.
  float line = pool_->getParent()->convertToWorldSpace(pool_->getPosition()).x - 20;
  for (float x : {100.f, 250.f}) {
    LifeNode* child = makeProp("R_child", 1);
    moveFootTo(child, pool_, {x, 60});
    EXPECT_TRUE(pool_->staticJudgeNode(child));
    EXPECT_NEAR(child->getParent()->convertToWorldSpace(child->getPosition()).x, line, 0.5f) << x;
    run(1.0f);
  }
}

TEST_F(BakeryPoolTest, BallsAroundThePointJumpWithSoundsInTurn) {
  auto* board = layer()->publishedNode<S_bread_board>("_breadBoard");
  ASSERT_NE(board, nullptr);
  // Counts from here on.
  std::map<std::string, int> before;
  for (const char* id : {"sfx26106017", "sfx26106018", "sfx26106019", "sfx26106020"}) before[id] = started(id);
  auto started = [&](const std::string& id) { return BakeryPoolTest::started(id) - before[id]; };
  EXPECT_EQ(pool_->rectBallMove({100, 10}), 0) << "below the balls";
  EXPECT_GT(pool_->rectBallMove({100, 30}), 0);
  EXPECT_GT(jumpingInRows(1, 1), 0);
  EXPECT_EQ(jumpingInRows(2, 7), 0) << "a low touch moves only the front row";
  EXPECT_FALSE(board->_isTouch);
  EXPECT_EQ(started("sfx26106017"), 1);
  // A stir while the sound plays: balls jump, no new sound; no settle sound while stirring.
  Point mid = pool_->convertToWorldSpace({150, 85});
  pool_->onTouchMoved2(mid.x, mid.y, {});
  EXPECT_GT(jumpingInRows(3, 4), 0);
  EXPECT_TRUE(board->_isTouch) << "the middle rows wobble the standee";
  EXPECT_EQ(started("sfx26106018"), 0);
  run(0.3f);
  EXPECT_EQ(started("sfx26106020"), 0);
  pool_->onTouchEnded2(mid.x, mid.y, {});
  run(1.0f);
  Point right = pool_->convertToWorldSpace({300, 30});
  pool_->onTouchBegan2(right.x, right.y, {});
  EXPECT_EQ(started("sfx26106018"), 1);
  run(0.3f);
  EXPECT_EQ(started("sfx26106020"), 1) << "the balls settle after a tap";
  run(1.0f);
  pool_->rectBallMove({200, 30});
  pool_->rectBallMove({200, 30});
  run(0.3f);
  pool_->rectBallMove({100, 30});
  EXPECT_EQ(started("sfx26106019"), 1);
  EXPECT_EQ(started("sfx26106017"), 2) << "the turn starts again";
}

TEST_F(BakeryPoolTest, AWheelchairSeatsACharacterAndCarriesItAlong) {
  auto* chair = findNode<MovableSeat>(layer()->_bg.get(), "D_wheelchair", 1);
  ASSERT_NE(chair, nullptr);
  EXPECT_EQ(layer()->roleHolder(30), chair);
  EXPECT_NE(layer()->roleHolder(31), nullptr);
  EXPECT_EQ(chair->getContentSize(), Size(147, 132));
  // A baby: a taller character released there reaches the sales counter behind, which takes it
  // first.
  Point beside = layer()->_bg->convertToNodeSpace(chair->convertToWorldSpace({200, 0}));
  auto* child = static_cast<GenericRole*>(makeProp("R_baby", 1, Value::object({{"position", Value(beside)}})));
  // A finger puts the character's feet on the seat.
  Point seatWorld = chair->convertToWorldSpace(*chair->_chairPos);
  Rect box = child->getBoundingBoxWorld();
  drag(child, Point(seatWorld.x, seatWorld.y + box.size.height / 2));
  run(0.6f);
  ASSERT_EQ(child->getParent(), chair);
  EXPECT_EQ(child->_status, 2);
  float d = child->sitAction();
  Point foot = child->getPosition() - Tool.getChangeAnchorOffset(child, Point(0.5f, 0));
  EXPECT_NEAR(foot.x, 74, 0.5f);
  EXPECT_NEAR(foot.y, 62.3f - d, 0.5f);
  EXPECT_FLOAT_EQ(child->getScaleX(), relativeScale(chair, 1));
  // Kept seated in holder 30 across a visit.
  leave();
  enter();
  chair = findNode<MovableSeat>(layer()->_bg.get(), "D_wheelchair", 1);
  ASSERT_NE(chair, nullptr);
  child = findNode<GenericRole>(chair, "R_baby");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->_status, 2);
  EXPECT_EQ(child->_myInfo.get("parentId").asInt(), 30);
  // The wheelchair rolls off with the baby; the baby is picked where it shows.
  chair->placeFloor(chair->getPosition() + Point(700, 0));
  run(2.0f);
  drag(child, child->getBoundingBoxWorld().center() + Point(0, 200));
  run(0.6f);
  EXPECT_NE(child->getParent(), chair) << "lifted out at its new place";
  EXPECT_EQ(child->_status, 1);
}

}  // namespace
}  // namespace town::bakery
