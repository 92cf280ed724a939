// The nursery's desks and tent: the long desk's three seats and top, the play-room desk's
// outline, the feeding desk's shelf areas, and the tent's flaps with the blocker that keeps a
// closed tent's contents.
#include "app/nursery/node/Desks.h"
#include "nursery_fixture.h"

namespace town::nursery::testing {
namespace {

using DeskTest = NurseryTest;

// Re-exports the fixture's protected setLayout as a public member, so the free function below can
// call it from outside a test body.
struct Access : NurseryTest {
  using NurseryTest::setLayout;
};

// Call this before enter(): it replaces the saved list that the entry builds the place from.
void desksOnly() {
  Access::setLayout({layoutEntry("S_desk", {300, 60}), layoutEntry("S_desk2", {1400, 60}),
                     layoutEntry("S_desk3", {2000, 60}), layoutEntry("S_tent", {3000, 40})});
}

// A fixed size and a scale of 1 make the width limits testable with plain numbers; the same node
// comes back so the call can wrap build().
LifeNode* sized(LifeNode* n, Size s) {
  n->setContentSize(s);
  n->setScale(1);
  return n;
}

TEST_F(DeskTest, LongDeskSeatsThreeCharactersAndTakesPropsOnItsTop) {
  desksOnly();
  enter();
  auto* desk = find<S_desk>("S_desk");
  ASSERT_NE(desk, nullptr);
  std::vector<LifeNode*> seated;
  // The fourth x repeats the second. By then all three seats are filled, so the refusal comes from
  // a full desk and not from a bad position.
  for (float x : {361.9f, 491.4f, 621.2f, 491.4f}) {
    LifeNode* c = build("R_child", {100, 400});
    standAt(c, desk, {x, 20});
    bool took = desk->staticJudgeNode(c);
    run(0.4f);
    if (took) seated.push_back(c);
  }
  EXPECT_EQ(seated.size(), 3u) << "a fourth character finds no seat";
  // Lifting the middle character has to free its seat, so a newcomer at the same x, 491.4, is now
  // accepted.
  desk->roleTouchBegan(seated[1]);
  seated[1]->placeFloor(Point(100, 40));
  run(0.5f);
  LifeNode* next = build("R_child", {100, 400});
  standAt(next, desk, {491.4f, 20});
  EXPECT_TRUE(desk->staticJudgeNode(next)) << "the freed seat";
  struct Case {
    const char* cls;
    Point at;
    bool taken;
  };
  // The toy is taken at x 250 but not at x 150, and not at height 30. The baby is taken at the
  // very point (150, 60) that refused the toy, so the rule depends on what is dropped.
  for (Case c : {Case{"D_toy", {250, 60}, true}, Case{"D_toy", {150, 60}, false}, Case{"D_toy", {250, 30}, false},
                 Case{"R_baby", {150, 60}, true}}) {
    LifeNode* n = build(c.cls, {100, 450}, Value::object({{"tag", 40}}));
    if (std::string(c.cls) == "D_toy") sized(n, {40, 30});
    standAt(n, desk, c.at);
    EXPECT_EQ(desk->staticJudgeNode(n), c.taken) << c.cls << " " << c.at.x << "," << c.at.y;
    run(0.4f);
  }
}

TEST_F(DeskTest, PlayDeskTakesWhatLandsInsideItsTopAndFeedingDeskWhatFitsItsShelf) {
  desksOnly();
  enter();
  auto* d2 = find<S_desk2>("S_desk2");
  auto* d3 = find<S_desk3>("S_desk3");
  ASSERT_TRUE(d2 && d3);
  struct Case {
    Node* desk;
    Size size;
    Point at;
    bool taken;
  };
  // Each refusal changes one value of an accepted case: on the play desk width 60 becomes 261, or
  // height 100 becomes 10; on the feeding desk width 80 becomes 415.
  for (Case c : {Case{d2, {60, 30}, {140, 100}, true}, Case{d2, {261, 30}, {140, 100}, false},
                 Case{d2, {60, 30}, {140, 10}, false}, Case{d3, {80, 30}, {300, 100}, true},
                 Case{d3, {415, 30}, {300, 100}, false}}) {
    LifeNode* n = sized(build("D_toy", {100, 450}, Value::object({{"tag", 40}})), c.size);
    standAt(n, c.desk, c.at);
    EXPECT_EQ(asLife(c.desk)->staticJudgeNode(n), c.taken) << c.size.width << " at " << c.at.x << "," << c.at.y;
    run(0.4f);
  }
}

TEST_F(DeskTest, AClosedTentKeepsItsContentsAndOpensClosedNextTime) {
  desksOnly();
  enter();
  auto* tent = find<S_tent>("S_tent");
  ASSERT_NE(tent, nullptr);
  LifeNode* toy = sized(build("D_toy", {100, 450}, Value::object({{"tag", 40}})), {40, 30});
  standAt(toy, tent, {180, 35});
  EXPECT_TRUE(tent->staticJudgeNode(toy));
  run(0.4f);
  EXPECT_EQ(toy->getParent(), tent);
  ASSERT_NE(tent->_mask.get(), nullptr);
  EXPECT_TRUE(tent->_mask->_ignoreTouch) << "an open tent's blocker takes nothing";
  // The tap lands on the tent's middle, 20 above its lower edge, in world coordinates.
  tent->onTouchBegan2(tent->getBoundingBoxWorld().getMidX(), tent->getBoundingBoxWorld().getMinY() + 20, {});
  run(0.6f);
  EXPECT_EQ(tent->_status, 2);
  EXPECT_FALSE(tent->_mask->_ignoreTouch);
  // Same size and same point as the first toy, so only the closed state can explain the different
  // answer.
  LifeNode* other = sized(build("D_toy", {100, 450}, Value::object({{"tag", 40}})), {40, 30});
  standAt(other, tent, {180, 35});
  EXPECT_FALSE(tent->staticJudgeNode(other)) << "closed";
  // True here means the drop was dealt with, not that the toy was kept; the parent check below
  // shows it stayed out of the tent.
  EXPECT_TRUE(tent->_mask->staticJudgeNode(other)) << "the blocker lets it fall";
  run(0.6f);
  EXPECT_NE(other->getParent(), tent);
  leave();
  enter();
  // Looked up again because the second entry builds new nodes; the old pointer must not be used
  // after leave().
  tent = find<S_tent>("S_tent");
  EXPECT_EQ(tent->_status, 2);
  EXPECT_EQ(tent->_curtainTbl[0]->getTexture()->path(), "nursery/static/tent/left/5.png");
  EXPECT_FALSE(tent->_mask->_ignoreTouch);
}

}  // namespace
}  // namespace town::nursery::testing
