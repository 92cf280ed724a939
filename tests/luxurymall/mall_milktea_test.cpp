// The milk-tea bar and its pearl play: the level rules, sucking, the progress, the closing and
// the drinks handed out, the exit's drop window and the door.
#include <set>

#include "app/luxurymall/node/MilkTeaBar.h"
#include "app/luxurymall/node/popup/MilkTeaPopup.h"
#include "host/props/generic_prop.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

// The tests reach into the popup directly: they set its public fields, call the straw's catch
// themselves and let run() carry the animations between two checks. Timing is therefore part of
// each test, and a changed animation length can make a wait here too short.
class MallMilkTeaTest : public MallTest {
 protected:
  // Null both when there is no mall and when the popup on show is of another type. The pointer
  // owns nothing, so it has to be fetched again after the play has closed.
  MilkTeaPopup* popup() { return mall() ? dynamic_cast<MilkTeaPopup*>(mall()->_popup.get()) : nullptr; }
  // Floor 1 with the play open and its first level set up.
  MilkTeaPopup* openPlay() {
    enterFloor(1);
    mall()->loadMilkTeaPopup();
    // Two seconds bring the straw in and create the pearls of level 1. The pearls may still be
    // growing then, so a test that wants to catch one waits a little longer.
    run(2);
    return popup();
  }
  // The world point of a pearl and a catch there.
  static Point at(PearlBone* p) { return p->getParent()->convertToWorldSpace(p->getPosition()); }
  static std::vector<LifeNode*> drinks() {
    MainLayer* l = mall();
    return childrenOf(l ? l->milkteaExit() : nullptr, "D_drinks");
  }
  // Every pearl of the level in play caught, one by one.
  void clearLevel(MilkTeaPopup* p) {
    for (PearlBone* pearl : p->pearls()) {
      // A caught pearl takes 0.8 s to settle and the straw refuses every catch until then, hence
      // 0.9 s before each one. The pearl's place is read after the wait, because it floats on
      // meanwhile.
      run(0.9f);
      // A failing ASSERT leaves only this helper, not the test that called it, so the caller would
      // run on with a level that is not cleared.
      ASSERT_TRUE(p->_straw->detectAbsorbPearl(at(pearl)));
    }
    // The last pearl has to settle too: the caller expects the next level number as soon as this
    // returns.
    run(0.9f);
  }
};

TEST_F(MallMilkTeaTest, ColoursAreThreeDistinctFirstThenTheMixes) {
  auto p = std::make_shared<MilkTeaPopup>();
  // The draw is left open in the checks (a set for levels 1 to 3, one of two colours at level 5),
  // so twenty rounds let different outcomes come up.
  for (int round = 0; round < 20; ++round) {
    p->_hasColor.clear();
    std::set<int> firstThree;
    for (p->_level = 1; p->_level <= 3; ++p->_level) {
      p->confirmColorTab();
      ASSERT_EQ(p->_colorTab.size(), 1u);
      firstThree.insert(p->_colorTab[0]);
      EXPECT_EQ(p->confirmColor(), p->_colorTab[0]);
    }
    EXPECT_EQ(firstThree, (std::set<int>{1, 2, 3}));
    // The later levels are built from the colours already drawn, in that order. With 2, 3, 1 in
    // _hasColor, level 4 must give {2, 3}, level 5 either 2 or 3 followed by 1, and level 6 the
    // fixed list {1, 2, 3}.
    const auto& c = p->_hasColor;
    p->_level = 4;
    p->confirmColorTab();
    EXPECT_EQ(p->_colorTab, (std::vector<int>{c[0], c[1]}));
    p->_level = 5;
    p->confirmColorTab();
    ASSERT_EQ(p->_colorTab.size(), 2u);
    EXPECT_TRUE(p->_colorTab[0] == c[0] || p->_colorTab[0] == c[1]);
    EXPECT_EQ(p->_colorTab[1], c[2]);
    p->_level = 6;
    p->confirmColorTab();
    EXPECT_EQ(p->_colorTab, (std::vector<int>{1, 2, 3}));
  }
}

TEST_F(MallMilkTeaTest, TargetsSlicesAndProgressMilestones) {
  int total = 0;
  for (int n : MilkTeaPopup::kTargetNum) total += n;
  EXPECT_EQ(total, 35);
  // The slices of a level share nearly the same total width whatever their number: 7 x 99 = 693, 6
  // x 115 = 690 and 5 x 138 = 690.
  EXPECT_EQ(MilkTeaPopup::sliceWidth(7), 99);
  EXPECT_EQ(MilkTeaPopup::sliceWidth(6), 115);
  EXPECT_EQ(MilkTeaPopup::sliceWidth(5), 138);
  // Every finished level is worth 16.5 except the last, which adds 17.5 so that the bar ends at
  // exactly 100. Levels count from 1 and the two arrays from 0, hence the level - 1.
  const float milestones[6] = {16.5f, 33, 49.5f, 66, 82.5f, 100};
  for (int level = 1; level <= 6; ++level)
    EXPECT_FLOAT_EQ(ProgressBar::percentFor(level, MilkTeaPopup::kTargetNum[size_t(level - 1)]), milestones[level - 1]);
  // Within a level the bar does not rise by an even share. Three of the six pearls of level 2 give
  // 16.5 + 5.1 = 21.6, where half a level would give 24.75; the jump to the milestone comes with
  // the last pearl.
  EXPECT_FLOAT_EQ(ProgressBar::percentFor(2, 3), 21.6f);
  EXPECT_FLOAT_EQ(ProgressBar::percentFor(1, 1), 1.5f);
}

TEST_F(MallMilkTeaTest, FloatPatternFourTurnsAtTheBoxEdgesCornersFirst) {
  // d1 and d2 are the signs of the present movement in x and y, n1 and n2 those after the turn. An
  // edge turns only the direction across it: at (50, 200) the pair -1, 1 becomes 1, 1. A corner
  // turns both, so it must be tested before the edges, or (50, 120) would keep one direction
  // pointing out of the box.
  struct Case {
    Point p;
    int d1, d2;
    bool hit;
    int n1, n2;
  } cases[] = {
      {{50, 120}, -1, -1, true, 1, 1},  {{760, 120}, 1, -1, true, -1, 1}, {{50, 330}, -1, 1, true, 1, -1},
      {{760, 330}, 1, 1, true, -1, -1}, {{50, 200}, -1, 1, true, 1, 1},   {{760, 200}, 1, -1, true, -1, -1},
      {{400, 120}, -1, -1, true, -1, 1}, {{400, 330}, 1, 1, true, 1, -1},  {{400, 200}, 1, 1, false, 0, 0},
      {{60, 130}, -1, -1, false, 0, 0},
  };
  for (const Case& c : cases) {
    int n1 = 0, n2 = 0;
    EXPECT_EQ(PearlBone::detectNewAct4(c.p, c.d1, c.d2, &n1, &n2), c.hit) << c.p.x << "," << c.p.y;
    // Without a turn the new directions mean nothing, so they are compared for hits only.
    if (c.hit) {
      EXPECT_EQ(std::make_pair(n1, n2), std::make_pair(c.n1, c.n2)) << c.p.x << "," << c.p.y;
    }
  }
}

TEST_F(MallMilkTeaTest, TapOnTheScreenOpensThePlayWithItsMusicAndTheMachineWobbles) {
  enterFloor(1);
  // This test goes through a real tap instead of loading the popup, so the strip is scrolled first
  // to bring the screen into view.
  LifeTool.strip()->setPositionX(-1100);
  run(0.2f);
  auto* screen = findNode<S_milktea_screen>(LifeTool.strip(), "S_milktea_screen");
  int music = started("bgm26145002");
  tap(screen);
  run(0.5f);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(started("bgm26145002"), music + 1);
  EXPECT_FALSE(screen->_touchTag) << "free again at once";
  MilkTeaPopup* p = popup();
  EXPECT_EQ(p->_level, 1);
  EXPECT_TRUE(p->_straw->_touchTag) << "the straw is still on its way in";
  run(1.5f);
  EXPECT_FALSE(p->_straw->_touchTag);
  EXPECT_EQ(p->pearls().size(), 7u);
}

TEST_F(MallMilkTeaTest, SuckingIsBlockedWhileGrowingInflatedOrBusyAndTakesTheEarlierPearl) {
  MilkTeaPopup* p = openPlay();
  ASSERT_NE(p, nullptr);
  Straw* straw = p->_straw.get();
  std::vector<PearlBone*> pearls = p->pearls();
  ASSERT_EQ(pearls.size(), 7u);
  // Growing in: nothing is caught even right on a pearl.
  pearls[0]->_hasAbsorb = true;
  // The flag is set by hand, so the refusal does not depend on how far the growth has got. The end
  // of the growth clears it again, which the assert below relies on.
  EXPECT_FALSE(straw->detectAbsorbPearl(at(pearls[0])));
  run(1.5f);
  ASSERT_FALSE(pearls[0]->_hasAbsorb);
  // Inflated.
  pearls[0]->_bigTag = true;
  EXPECT_FALSE(straw->detectAbsorbPearl(at(pearls[0])));
  pearls[0]->_bigTag = false;
  // Two pearls under the tip: the earlier one in the list.
  pearls[1]->stopAllActions();
  // A floating pearl would drift away from the place chosen for it, so both are stopped before
  // pearl 2 is laid 5 beside pearl 1.
  pearls[2]->stopAllActions();
  pearls[2]->setPosition(pearls[1]->getPosition() + Point(5, 0));
  EXPECT_TRUE(straw->detectAbsorbPearl(at(pearls[1]) + Point(2, 0)));
  // The same flag that blocks a growing pearl also marks a caught one.
  EXPECT_TRUE(pearls[1]->_hasAbsorb);
  EXPECT_FALSE(pearls[2]->_hasAbsorb);
  // The count goes up at the catch itself, not when the pearl has settled.
  EXPECT_EQ(p->_absorbNum, 1);
  // Busy until the caught pearl has settled, 0.8 s later.
  EXPECT_FALSE(straw->detectAbsorbPearl(at(pearls[2])));
  run(0.9f);
  EXPECT_TRUE(straw->detectAbsorbPearl(at(pearls[2])));
  EXPECT_EQ(p->_absorbNum, 2);
}

TEST_F(MallMilkTeaTest, TheStrawFollowsTheFingerWithinItsRange) {
  MilkTeaPopup* p = openPlay();
  ASSERT_NE(p, nullptr);
  Straw* straw = p->_straw.get();
  // Each axis is clamped by itself: x stays within 117 to 800 and y within 290 to 500, so a touch
  // far off to the upper left ends at (117, 500).
  Point far = straw->positionForTouch(Point(-5000, 5000));
  EXPECT_EQ(far, Point(117, 500));
  far = straw->positionForTouch(Point(5000, -5000));
  EXPECT_EQ(far, Point(800, 290));
}

TEST_F(MallMilkTeaTest, ALevelClearedFillsTheBarLightsItsIconAndTheNextLevelFollows) {
  MilkTeaPopup* p = openPlay();
  ASSERT_NE(p, nullptr);
  run(1.2f);
  clearLevel(p);
  EXPECT_EQ(p->_level, 2);
  run(0.5f);
  EXPECT_FLOAT_EQ(p->_progressBar->_progress->getPercentage(), 16.5f);
  run(1.5f);
  EXPECT_EQ(int(p->_progressBar->_lights[0]->getOpacity()), 255);
  EXPECT_EQ(int(p->_progressBar->_lights[1]->getOpacity()), 0);
  EXPECT_EQ(p->pearls().size(), 6u) << "level 2 has six pearls";
  // The catches are counted per level, so the seven of level 1 must be gone before level 2 starts.
  EXPECT_EQ(p->_absorbNum, 0);
}

TEST_F(MallMilkTeaTest, ClosingHandsOutOneDrinkPerFinishedLevelAndTheMallMusicReturns) {
  // The level is the one still in play, so level - 1 drinks are due: 4 gives 3. Level 7 means that
  // all six are finished.
  for (auto [level, handed] : {std::pair{1, 0}, {4, 3}, {7, 6}}) {
    SCOPED_TRACE(level);
    MilkTeaPopup* p = openPlay();
    ASSERT_NE(p, nullptr);
    size_t before = drinks().size();
    p->_level = level;
    // Either of the two tracks may be the one that returns, so their starts are added up and must
    // grow by exactly one.
    int music = started("bgm26145001") + started("bgm26102021");
    p->quit();
    // A second quit() during the closing must change nothing; otherwise the drinks or the music
    // would come twice.
    p->quit();
    run(1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(started("bgm26145001") + started("bgm26102021"), music + 1);
    std::vector<LifeNode*> now = drinks();
    ASSERT_EQ(now.size(), before + size_t(handed));
    std::set<int> tags;
    // Drinks from earlier rounds stay in the exit, so only those after the old count are examined.
    // Their tags start at 50: level 4 hands out 50, 51 and 52.
    for (size_t i = before; i < now.size(); ++i) {
      tags.insert(now[i]->_tag);
      EXPECT_TRUE(LifeTool.inPlaceLayout(now[i]));
      Point pos = now[i]->_position;
      EXPECT_TRUE(pos.x >= 30 && pos.x <= 110 && pos.y >= 5 && pos.y <= 10) << pos.x << "," << pos.y;
    }
    for (int t = 50; t < 50 + handed; ++t) EXPECT_TRUE(tags.count(t)) << t;
    if (handed) {
      EXPECT_EQ(mall()->milkteaDoor()->_status, 2) << "the hand-out leaves the door open";
    }
  }
}

TEST_F(MallMilkTeaTest, LeavingTheMallDuringThePlayStillSavesTheDrinksOfFinishedLevels) {
  MilkTeaPopup* p = openPlay();
  ASSERT_NE(p, nullptr);
  p->_level = 3;
  // The scene changes without quit(), so the drinks must be saved by the way out itself.
  game->enterScene("select", Value::table());
  run(1);
  EXPECT_EQ(mall(), nullptr);
  enterFloor(1);
  run(0.3f);
  std::vector<LifeNode*> now = drinks();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0]->_tag + now[1]->_tag, 50 + 51);
}

TEST_F(MallMilkTeaTest, OpeningTheDoorFillsEmptyCupsInTheExitAndKeepsColouredOnes) {
  enterFloor(1);
  S_milktea_exit* exit = mall()->milkteaExit();
  S_milktea_door* door = mall()->milkteaDoor();
  ASSERT_TRUE(exit && door);
  auto* empty = dynamic_cast<GenericProp*>(LifeTool.loadUI(testsupport::layoutEntry("D_cup", Point(40, 5)), exit));
  Value coloured = Value::table();
  coloured["colorId"] = 3;
  auto* full = dynamic_cast<GenericProp*>(LifeTool.loadUI(testsupport::layoutEntry("D_cup", Point(90, 5), coloured), exit));
  ASSERT_TRUE(empty && full);
  ASSERT_FALSE(empty->_colorId);
  door->doorEvent();
  EXPECT_TRUE(door->_touchTag);
  door->doorEvent();  // a tap during the animation is refused by the busy flag; doorEvent is the act
  run(1);
  // The door is forced back to closed (1), whatever the two calls before have left, so that the
  // next doorEvent() is an opening.
  door->_status = 1;
  door->closeDoor();
  door->doorEvent();
  run(1);
  ASSERT_TRUE(empty->_colorId);
  EXPECT_GE(*empty->_colorId, 26);
  EXPECT_LE(*empty->_colorId, 34);
  EXPECT_EQ(full->_colorId, 3);
  EXPECT_FALSE(door->_touchTag);
}

TEST_F(MallMilkTeaTest, ExitTakesSmallPropsThroughTheOpenDoorOnly) {
  enterFloor(1);
  S_milktea_exit* exit = mall()->milkteaExit();
  S_milktea_door* door = mall()->milkteaDoor();
  ASSERT_TRUE(exit && door);
  LifeNode* cup = LifeTool.loadUI(testsupport::layoutEntry("D_cup", Point(100, 100)), LifeTool.strip());
  ASSERT_NE(cup, nullptr);
  // Closed door: the prop falls to the floor.
  door->_status = 1;
  // True means that the drop has been dealt with, here by the fall to the floor. Once the door is
  // open it answers false, which leaves the prop to the exit.
  EXPECT_TRUE(door->staticJudgeNode(cup));
  run(1);
  EXPECT_EQ(cup->getParent(), LifeTool.strip());
  door->_status = 2;
  EXPECT_FALSE(door->staticJudgeNode(cup));
  // Over the exit's left end: clamped into its band.
  Point world = exit->convertToWorldSpace(Point(3, 40));
  Rect b0 = cup->getBoundingBoxWorld();
  Point shift = world - Point(b0.getMidX(), b0.getMinY());
  // convertToNodeSpace() treats the shift as a point and so mixes in the strip's own offset;
  // subtracting the converted origin takes it out again and leaves the pure distance.
  cup->setPosition(cup->getPosition() + LifeTool.strip()->convertToNodeSpace(shift) -
                   LifeTool.strip()->convertToNodeSpace(Point(0, 0)));
  ASSERT_TRUE(exit->staticJudgeNode(cup));
  run(1);
  EXPECT_EQ(cup->getParent(), exit);
  Rect box = cup->getBoundingBoxWorld();
  Point foot = exit->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  // The left edge is held at 10, not the centre, so the foot stands half a width further in: a cup
  // 40 wide released at x 3 ends at 30. Its height comes down from 40 to 20.
  EXPECT_NEAR(foot.x, 10 + box.size.width / 2, 0.5f);
  EXPECT_NEAR(foot.y, 20, 0.5f);
  // Too big: refused.
  LifeNode* large = LifeTool.loadUI(testsupport::layoutEntry("D_cup", Point(100, 100)), LifeTool.strip());
  ASSERT_NE(large, nullptr);
  large->setScale(5);
  // Makes sure the cup really is too wide, so that the refusal below has size as its reason.
  ASSERT_GE(large->getBoundingBoxWorld().size.width, 140);
  EXPECT_FALSE(exit->staticJudgeNode(large));
  // Characters are refused by the desk places.
  auto* place = findNode<S_milktea_empty1>(LifeTool.strip(), "S_milktea_empty1");
  LifeNode* kid = roleAt(Point(1800, 300));
  EXPECT_FALSE(place->staticJudgeNode(kid));
}

TEST_F(MallMilkTeaTest, TheSignBouncesOnceUntilItIsFreeAgain) {
  enterFloor(1);
  LifeTool.strip()->setPositionX(-1000);
  auto* sign = findNode<S_milktea_sign>(LifeTool.strip(), "S_milktea_sign");
  ASSERT_NE(sign, nullptr);
  int bounce = started("sfx26152003");
  tap(sign);
  EXPECT_TRUE(sign->_touchTag);
  tap(sign);
  EXPECT_EQ(started("sfx26152003"), bounce + 1);
  run(2.1f);
  EXPECT_FALSE(sign->_touchTag);
  tap(sign);
  // Two starts from three taps: the one during the bounce is dropped, not kept for later.
  EXPECT_EQ(started("sfx26152003"), bounce + 2);
}

}  // namespace
}  // namespace town::luxurymall
