// The paper cut: the path follower against a fake target (movement against the segment, the
// overshoot, the corner assist, the end), the erasable paper's check points, the five outlines'
// properties, and the scissors in the carpet craft (come-in, lifting the finger, the finish),
// with the carpet cut, patterned and saved.
#include <cmath>

#include "app/diyroom02/common/MoveClass.h"
#include "app/diyroom02/common/TextureSprite.h"
#include "app/diyroom02/node/popup/CutScissor.h"
#include "craft_fixture.h"

namespace town::testsupport {
namespace {

using diyroom02::MoveClass;

// Records what the path follower reports and moves nothing itself: `pos` stays as it is, so a test
// of several moves has to carry the returned point on to the next call.
struct FakeTarget : diyroom02::MoveTarget {
  Point pos;
  std::vector<Point> path;
  int craftIndex = 0, finishes = 0;
  std::vector<float> rotations;
  Point targetPoint() const override { return pos; }
  std::vector<Point> targetPath() const override { return path; }
  void setCraftPointIndex(int i) override { craftIndex = i; }
  void setScissorsRotation(float r) override { rotations.push_back(r); }
  void cutFinish() override { ++finishes; }
};

// An L: right along x, then up.
std::vector<Point> ell() { return {{0, 0}, {100, 0}, {100, 100}}; }

TEST(MoveClassTest, MovesFollowTheSegmentOnlyForwards) {
  struct Row {
    const char* what;
    Point start;
    float dx, dy;
    Point expect;
    int index;
  };
  const Row rows[] = {
      {"along", {10, 0}, 20, 3, {30, 0}, 1},
      {"against", {50, 0}, -20, 0, {50, 0}, 1},
      {"back past the start", {2, 0}, -5, 0, {2, 0}, 1},
      {"only the main axis counts", {20, 0}, 10, 40, {30, 0}, 1},
      {"overshoot stops at the end", {90, 0}, 50, 0, {100, 0}, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    FakeTarget t;
    t.path = ell();
    t.pos = r.start;
    MoveClass m(&t);
    m.setMovePoints(true);
    m.iscorner();
    // The first segment runs along x, so dy is dropped: (20, 0) moved by (10, 40) gives (30, 0).
    // From 90 a move of 50 would reach 140; it is cut to 100, and the index goes on to 2.
    Point got = m.judgeDrawMove(t.pos, r.dx, r.dy);
    EXPECT_NEAR(got.x, r.expect.x, 1e-3);
    EXPECT_NEAR(got.y, r.expect.y, 1e-3);
    // Index n stands for the segment from path[n - 1] to path[n], so 1 is the first segment.
    EXPECT_EQ(m.currentPointIndex, r.index);
  }
}

TEST(MoveClassTest, CornerAssistNearTheEndOfANonLastSegmentOnly) {
  struct Row {
    const char* what;
    std::vector<Point> path;
    Point pos;
    bool fuzzy;
    float expectX;
  };
  const Row rows[] = {
      {"within 40 of a corner", ell(), {70, 0}, true, 75},
      {"too far from the corner", ell(), {50, 0}, false, 50},
      {"the last segment", {{0, 0}, {100, 0}}, {70, 0}, false, 70},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    FakeTarget t;
    t.path = r.path;
    t.pos = r.pos;
    MoveClass m(&t);
    m.setMovePoints(true);
    // This call settles `openFuzzy` from the target's position and comes before the move. At x 70
    // the corner is 30 away, inside the 40; at x 50 it is 50 away, outside.
    m.iscorner();
    EXPECT_EQ(m.openFuzzy, r.fuzzy);
    // A movement mainly upwards, the next segment's way.
    Point got = m.judgeDrawMove(t.pos, 0, 8);
    // A move of (0, 8) has no share along x, so without the assist x stays at 70; with it the
    // point is drawn 5 on toward the corner.
    EXPECT_NEAR(got.x, r.expectX, 1e-3);
  }
}

TEST(MoveClassTest, APathOfNPointsEndsAfterNMinusOneSegmentsWithOneFinish) {
  FakeTarget t;
  t.path = {{0, 0}, {50, 0}, {50, 40}, {10, 40}, {10, 10}};
  t.pos = t.path[0];
  MoveClass m(&t);
  m.setMovePoints(true);
  int moves = 0;
  // The four segments add up to 160, about 25 moves of at most 7, so the cap of 200 ends the loop
  // only when the follower gets stuck.
  while (!m._finishAll && moves < 200) {
    m.iscorner();
    Point d = m.point2 - t.pos;
    t.pos = m.judgeDrawMove(t.pos, std::clamp(d.x, -7.f, 7.f), std::clamp(d.y, -7.f, 7.f));
    ++moves;
  }
  EXPECT_TRUE(m._finishAll);
  EXPECT_EQ(m.currentPointIndex, 5);
  EXPECT_EQ(t.craftIndex, 5);
  EXPECT_EQ(t.finishes, 1);
  m.checkFinish();
  EXPECT_EQ(t.finishes, 1);
  // Turned to each new segment: 90 - direction.
  ASSERT_GE(t.rotations.size(), 4u);
  EXPECT_NEAR(t.rotations[1], 0, 1e-3);    // up
  EXPECT_NEAR(t.rotations[2], -90, 1e-3);  // left
}

TEST(MoveClassTest, ASegmentOfZeroLengthIsPassedOver) {
  FakeTarget t;
  t.path = {{0, 0}, {20, 0}, {20, 0}, {20, 30}};
  t.pos = {15, 0};
  MoveClass m(&t);
  m.setMovePoints(true);
  // From x 15 a move of 10 is cut at 20. The next segment, from (20, 0) to (20, 0), has no
  // direction to follow, so the index goes from 1 straight to 3.
  Point got = m.judgeDrawMove(t.pos, 10, 0);
  EXPECT_EQ(got, Point(20, 0));
  EXPECT_EQ(m.currentPointIndex, 3);
  EXPECT_EQ(m.point2, Point(20, 30));
  got = m.judgeDrawMove(got, 0, 12);
  EXPECT_NEAR(got.y, 12, 1e-3);
  EXPECT_FALSE(std::isnan(got.x));
}

// ---------------- Erasable paper ----------------

class PaperTest : public CraftTest {};

TEST_F(PaperTest, CheckPointsGoOneAtATimeAndTheEndIsToldOnce) {
  room();
  auto holder = Node::create();
  holder->to(layer(), 5);
  int told = 0;
  auto paper = diyroom02::TextureSprite::create(
      {Size(200, 200), "diyroom/static/s_diycarpet/eraser.png",
       {{10, 10}, {14, 10}, {40, 10}, {44, 10}, {80, 10}, {120, 10}}, [&told] { ++told; }});
  paper->p(100, 100)->to(holder.get(), 1);
  // Far from every point: none goes.
  paper->eraserAtPoint(Point(150, 150));
  EXPECT_EQ(paper->_clearpoints.size(), 6u);
  // A box over two points: only the first counting one goes.
  paper->eraserAtPoint(Point(12, 10));
  EXPECT_EQ(paper->_clearpoints.size(), 5u);
  EXPECT_EQ(paper->_clearpoints.front(), Point(14, 10));
  paper->eraserAtPoint(Point(14, 10));
  paper->eraserAtPoint(Point(42, 10));  // no precise passes owed: covered is enough
  EXPECT_EQ(paper->_clearpoints.size(), 3u);
  EXPECT_EQ(told, 0);
  paper->eraserAtPoint(Point(80, 10));
  EXPECT_EQ(paper->_clearpoints.size(), 2u);
  // The end is told when 2 points are left, not 0: the erases take the 6 points down to 5, 4, 3
  // and then 2, with (44, 10) and (120, 10) still there.
  EXPECT_EQ(told, 1);
  paper->eraserAtPoint(Point(120, 10));
  EXPECT_EQ(told, 1);
}

TEST_F(PaperTest, TwoOrFewerPointsFinishAtTheFirstErase) {
  room();
  auto holder = Node::create();
  holder->to(layer(), 5);
  int told = 0;
  auto paper = diyroom02::TextureSprite::create(
      {Size(100, 100), "diyroom/static/s_diycarpet/eraser.png", {{10, 10}, {90, 90}}, [&told] { ++told; }});
  paper->p(50, 50)->to(holder.get(), 1);
  // This erase is about 57 away from both points, but the list starts at the limit of 2, so the
  // first erase is enough wherever it falls.
  paper->eraserAtPoint(Point(50, 50));
  EXPECT_EQ(told, 1);
  // The erase shows in the canvas at once.
  auto sheet = Sprite::create("diyroom/static/s_diycarpet/paper.png");
  paper->addTextureAtPoint(*sheet, Point(50, 50));
  int before = paper->_texture->alphaAt(70, 70);
  EXPECT_GT(before, 0);
  paper->eraserAtPoint(Point(70, 70));
  EXPECT_LT(paper->_texture->alphaAt(70, 70), before / 2);
}

// ---------------- Outlines ----------------

TEST(CutOutlinesTest, FiveOutlinesOfTheirForm) {
  struct Row {
    size_t points;
    Point first, second, last;
    float x0, x1, y0, y1;
  };
  const Row rows[] = {{82, {413, 108}, {419, 113}, {403, 106}, 167, 441, 79, 239},
                      {63, {359, 86}, {369, 88}, {343, 83}, 173, 434, 83, 234},
                      {59, {383, 100}, {394, 104}, {372, 96}, 169, 438, 86, 231},
                      {52, {364, 92}, {377, 93}, {350, 86}, 181, 425, 83, 234},
                      {53, {363, 94}, {375, 96}, {353, 91}, 158, 447, 87, 230}};
  const auto& all = diyroom02::cutOutlines();
  ASSERT_EQ(all.size(), 5u);
  for (size_t s = 0; s < 5; ++s) {
    SCOPED_TRACE(s + 1);
    const auto& o = all[s];
    const Row& r = rows[s];
    ASSERT_EQ(o.size(), r.points);
    EXPECT_EQ(o[0], r.first);
    EXPECT_EQ(o[1], r.second);
    EXPECT_EQ(o.back(), r.last);
    float x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9, length = 0, area = 0;
    for (size_t i = 0; i < o.size(); ++i) {
      x0 = std::min(x0, o[i].x), x1 = std::max(x1, o[i].x), y0 = std::min(y0, o[i].y), y1 = std::max(y1, o[i].y);
      if (i + 1 < o.size()) {
        float d = o[i].distance(o[i + 1]);
        EXPECT_GE(d, 6) << i;
        EXPECT_LE(d, 18) << i;
        length += d;
      }
      // The modulo adds the closing edge from the last point to the first, which `length` leaves
      // out. The sum is twice the signed area, positive when the points run counter-clockwise with
      // y upwards.
      area += o[i].cross(o[(i + 1) % o.size()]);
    }
    EXPECT_EQ(x0, r.x0);
    EXPECT_EQ(x1, r.x1);
    EXPECT_EQ(y0, r.y0);
    EXPECT_EQ(y1, r.y1);
    EXPECT_GE(length, 660);
    EXPECT_LE(length, 690);
    EXPECT_GT(area, 0);  // counter-clockwise
    // Open: it stops short of its start.
    float gap = o.back().distance(o.front());
    // The gap is narrowest in outline 1, from (403, 106) to (413, 108), about 10.2, and widest in
    // outline 2, from (343, 83) to (359, 86), about 16.3.
    EXPECT_GE(gap, 10);
    EXPECT_LT(gap, 16.5);
  }
}

// ---------------- Scissors in the carpet craft ----------------

class ScissorTest : public CraftTest {
 protected:
  // Both pointers are borrowed from the pop-up and set by start(). Once the cut has ended the
  // pop-up lets the scissors go, and `scissors` must not be used any more.
  diyroom02::Carpet* carpet = nullptr;
  diyroom02::CutScissor* scissors = nullptr;
  // Chooses the shape, counted from 1, waits until the finish button takes touches and presses it.
  // It returns while the scissors are still coming in, so a test has to run about 1.3 s before
  // cutting. The result is null when no pop-up opened.
  diyroom02::DiyPopup* start(int shape) {
    room();
    auto* p = open("S_diycarpet", "s_diycarpet");
    if (!p) return nullptr;
    carpet = dynamic_cast<diyroom02::Carpet*>(p->craft());
    carpet->chooseItem(shape);
    run(0.6f);
    tapAt(Point(711, 411));
    scissors = p->_scissor.get();
    return p;
  }
  Point scissorsWorld() const { return scissors->getParent()->convertToWorldSpace(scissors->getPosition()); }
  // Drags the finger toward each next outline point in steps of at most `step`.
  void cutAlong(int segments, float step = 6) {
    Point finger = scissorsWorld();
    for (int s = 0; s < segments && !scissors->_isTouchEnded; ++s) {
      // `target` counts from 1: at index 1 it is 2, and o[1] is the end of the first segment. At
      // index 52 of a 52-point outline it would be 53, and the loop stops.
      int target = carpet->currentPointIndex + 1;
      const auto& o = diyroom02::cutOutlines()[size_t(carpet->_shapeId - 1)];
      if (target > int(o.size())) break;
      // At most 60 moves go to a segment, so scissors that do not follow the finger fail the
      // test's checks instead of hanging it.
      for (int k = 0; k < 60 && carpet->currentPointIndex < target && !scissors->_isTouchEnded; ++k) {
        Point d = o[size_t(target - 1)] - scissors->getPosition();
        float len = d.length();
        // Farther away than `step`, the move is `step` long; nearer, it goes 1.2 times the way, so
        // that rounding cannot leave the scissors just short of the end. From 15 away with step 6
        // the moves are 6, 6 and then 3.6 for the last 3.
        Point mv = len > step ? d * (step / len) : d * 1.2f;
        finger = finger + mv;
        touchMove(finger);
      }
    }
  }
};

TEST_F(ScissorTest, TouchesBeforeTheComeInEndsAreRefused) {
  auto* p = start(1);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(scissors, nullptr);
  run(0.6f);
  EXPECT_EQ(scissors->onTouchBegan(0, 0), SIGN_TOUCH_NONE);
  run(0.7f);
  EXPECT_FALSE(scissors->_touchTag);
  // On the first point, turned to the first segment.
  EXPECT_NEAR(scissors->getPosition().x, 413, 0.5);
  EXPECT_NEAR(scissors->getPosition().y, 108, 0.5);
  float a = std::atan2(5.f, 6.f) * 180 / float(M_PI);
  // The first segment goes by (6, 5), about 39.8 degrees, so the rotation is about 85.2, which is
  // 35 more than the 90 - direction expected of the path follower.
  EXPECT_NEAR(scissors->getRotation(), 125 - a, 0.1);
}

TEST_F(ScissorTest, ALiftedFingerResumesOnItsSegmentAndTheFinishComesOnce) {
  auto* p = start(4);
  ASSERT_NE(p, nullptr);
  run(1.3f);
  Point at = scissorsWorld();
  touchDown(at);
  EXPECT_TRUE(p->_touchTag);
  cutAlong(10);
  int reached = carpet->currentPointIndex;
  EXPECT_GE(reached, 10);
  touchUp(scissorsWorld());
  EXPECT_FALSE(p->_touchTag);
  EXPECT_FALSE(scissors->_snipping);
  // Touching again goes on from the same segment.
  touchDown(scissorsWorld());
  EXPECT_EQ(scissors->_moveClass->currentPointIndex, reached);
  cutAlong(100);
  EXPECT_TRUE(scissors->_isTouchEnded);
  EXPECT_EQ(carpet->currentPointIndex, 52);
  EXPECT_EQ(carpet->_step, 3);
  EXPECT_EQ(scissors->onTouchMovedTouch(0, 0), SIGN_TOUCH_MOVED_STOP);
  touchUp(scissorsWorld());
  // A second finish, called by hand while the scissors still exist, must change nothing: the craft
  // has to go on to the pattern as usual.
  scissors->cutFinish();
  run(0.8f);
  EXPECT_EQ(p->_scissor.get(), nullptr);
  EXPECT_TRUE(carpet->_paperCut);
  // The pattern, the finish: the carpet is made.
  ASSERT_TRUE(p->_bar);
  carpet->chooseItem(2);
  run(0.6f);
  tapAt(Point(711, 411));
  EXPECT_EQ(carpet->_signs, (std::vector<int>{4, 2}));
  run(2.5f);
  LifeNode* piece = p->_node.get();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(piece->getPicture(), "diyroom/static/s_diycarpet/diy/4_2.png");
  EXPECT_EQ(events("recordzvtwhm008"), 1);
}

}  // namespace
}  // namespace town::testsupport
