// The music box steps the place's music and the balloon stand with the host's balloons keeps
// three balloons in the place.
#include "app/nursery/node/Puzzle.h"
#include "app/nursery/node/Toys.h"
#include "host/props/balloon_props.h"
#include "nursery_fixture.h"

namespace town::nursery::testing {
namespace {

using ToysTest = NurseryTest;

// Counts the balloons still in play at every depth below n, so one held by another node counts
// too. A null n gives 0, and n itself is not counted.
int balloonsIn(Node* n) {
  int c = 0;
  if (!n) return 0;
  for (auto& k : n->getChildren()) {
    auto* l = asLife(k.get());
    if (l && !isNodeGone(l) && l->className() == "D_ballon") ++c;
    c += balloonsIn(k.get());
  }
  return c;
}

TEST_F(ToysTest, MusicBoxStepsTheTracksAndRestsDuringTheShow) {
  MainLayer* ml = enter();
  auto* box = find<S_sound>("S_sound");
  ASSERT_TRUE(ml && box);
  EXPECT_EQ(ml->_radio.get(), box);
  EXPECT_EQ(box->_status, S_sound::kPlaying);
  int raised = 0;
  // Fades of this track to full volume before any tap; the log also holds those from entering, so
  // the check below compares the difference.
  for (auto& r : soundSystem().records()) raised += r.op == "fade" && r.id == "bgm26108004" && r.value == 1.0;
  // The music starts at index 1, so five taps give 2, 3, 4, 5 and wrap to 1. Index 5 is silence,
  // the one step at which the box shows stopped.
  const int expected[] = {2, 3, 4, 5, 1};
  for (int want : expected) {
    box->onTouchBegan2(0, 0, {});
    EXPECT_EQ(ST.getNumber(kMusicIndexKey).value_or(-1), want);
    EXPECT_EQ(box->_status, want == 5 ? S_sound::kStopped : S_sound::kPlaying) << want;
    EXPECT_EQ(box->_myInfo.get("params").get("status").asInt(), box->_status);
  }
  int after = 0;
  for (auto& r : soundSystem().records()) after += r.op == "fade" && r.id == "bgm26108004" && r.value == 1.0;
  // Five taps pass through every index once, yet this track is raised once only.
  EXPECT_EQ(after, raised + 1);
  ml->startUfoEffeft();
  box->onTouchBegan2(0, 0, {});
  EXPECT_EQ(ml->_nowMusicIndex, 1) << "no step while the show runs";
  ml->stopAllEffect();
  run(1);
  // A stored silence opens with the box stopped.
  for (int i = 0; i < 4; ++i) box->onTouchBegan2(0, 0, {});
  // Four taps from index 1 reach 5, the silent step, which is what gets stored before leaving.
  EXPECT_EQ(ml->_nowMusicIndex, 5);
  leave();
  enter();
  EXPECT_EQ(find<S_sound>("S_sound")->_status, S_sound::kStopped);
}

TEST_F(ToysTest, TheTablesBalloonsJoinTheListAndALostOneIsReplaced) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  run(0.5f);
  EXPECT_EQ(ml->_ballons.size(), 3u);
  // The layer's list and the node tree are counted separately, so a balloon missing from either
  // one shows up.
  EXPECT_EQ(balloonsIn(ml->_bg.get()), 3);
  EXPECT_EQ(ST.getNumber(kBalloonCountKey).value_or(-1), 3);
  // One leaves play: the stand makes another after 3 s, on the stand, and saves it.
  LifeNode* first = ml->_ballons.front().get();
  first->removeFromPlay();
  run(0.1f);
  EXPECT_EQ(ml->_ballons.size(), 2u);
  // With the 0.1 s above this makes 3.7 s since the loss, just past the 3 s delay.
  run(3.6f);
  EXPECT_EQ(ml->_ballons.size(), 3u);
  EXPECT_EQ(balloonsIn(ml->_bg.get()), 3);
  EXPECT_EQ(countClass(savedLayout(), "D_ballon"), 3);
  EXPECT_EQ(ST.getNumber(kBalloonCountKey).value_or(-1), 3);
  leave();
  enter();
  // Longer than the 3 s replacement delay, so a surplus balloon made after reloading the three
  // saved ones would be counted.
  run(4);
  EXPECT_EQ(balloonsIn(layer()->_bg.get()), 3);
}

TEST_F(ToysTest, AStoredCountOfOneMakesTwoNewBalloonsAndThePlaceKeepsThree) {
  // Must be stored before entering. With 1 on record the stand makes 3 - 1 = 2 balloons.
  ST.setNumber(kBalloonCountKey, 1);
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  auto* stand = find("S_balloonbase");
  ASSERT_NE(stand, nullptr);
  run(1);
  // Counts direct children of the stand only, unlike balloonsIn, which separates the two new
  // balloons from the third elsewhere in the place.
  int made = 0;
  for (auto& c : stand->getChildren())
    if (auto* l = asLife(c.get()); l && l->className() == "D_ballon" && !isNodeGone(l)) ++made;
  EXPECT_EQ(made, 2);
  EXPECT_EQ(ml->_ballons.size(), 3u);
  EXPECT_EQ(balloonsIn(ml->_bg.get()), 3);
  EXPECT_EQ(countClass(savedLayout(), "D_ballon"), 3);
}

TEST_F(ToysTest, TheStandTakesBackOnlyBalloonStrings) {
  enter();
  auto* stand = find<S_balloonbase>("S_balloonbase");
  ASSERT_NE(stand, nullptr);
  LifeNode* rope = build("D_ballonRope", {4200, 100});
  LifeNode* toy = build("D_toy", {4200, 100}, Value::object({{"tag", 40}}));
  EXPECT_TRUE(stand->staticJudgeNode(rope));
  run(0.5f);
  EXPECT_EQ(rope->getParent(), stand);
  EXPECT_FALSE(stand->staticJudgeNode(toy));
}

}  // namespace
}  // namespace town::nursery::testing

namespace town::nursery::testing {
namespace {

using PuzzleTest = NurseryTest;

// Collects the toys in play below root whose params carry isNew, which sets the machine's toys
// apart from the table's. A null root gives an empty list.
std::vector<LifeNode*> newToys(Node* root) {
  std::vector<LifeNode*> out;
  // A named std::function, because the lambda has to call itself through the captured reference.
  std::function<void(Node*)> walk = [&](Node* n) {
    for (auto& c : n->getChildren()) {
      auto* l = asLife(c.get());
      if (l && !isNodeGone(l) && l->className() == "D_toy" && l->_myInfo.get("params").get("isNew").truthy())
        out.push_back(l);
      walk(c.get());
    }
  };
  if (root) walk(root);
  return out;
}

TEST_F(PuzzleTest, FourFlipsOfOneSideMatchAndDropThatPicturesToy) {
  struct Case {
    const char* dir;
    int dir2;
    std::vector<int> shown;
    int tag;
    float size;
  };
  // The windows start at 1 (left) and 5 (right). Direction 2 counts up, so the left reaches 5
  // after four flips; direction 1 counts down, so the right reaches 1. The toy's tag is 47 plus
  // the matched picture: 47 + 5 = 52 and 47 + 1 = 48.
  for (const Case& c : {Case{"Left", 2, {2, 3, 4, 5}, 52, 1.f}, Case{"Right", 1, {4, 3, 2, 1}, 48, 0.8f}}) {
    MainLayer* ml = enter();
    auto* m = find<S_puzzlemachine>("S_puzzlemachine");
    ASSERT_TRUE(ml && m);
    EXPECT_EQ(ml->_puzzleMachine.get(), m);
    EXPECT_EQ(m->_puzzleInfo[0], 1);
    EXPECT_EQ(m->_puzzleInfo[1], 5);
    bool left = std::string(c.dir) == "Left";
    // The second pass enters a place saved with the first pass's toy, so only the increase is
    // checked.
    size_t before = newToys(ml->_bg.get()).size();
    for (int want : c.shown) {
      m->changeImg(c.dir, c.dir2);
      m->changeImg(c.dir, c.dir2);  // within 0.5 s: ignored
      EXPECT_EQ(m->_puzzleInfo[left ? 0 : 1], want) << c.dir;
      run(0.6f);
    }
    // Together with the last 0.6 s this outlasts the 1 s rest after a match, so the toy is out and
    // the flip further down is accepted.
    run(1);
    auto toys = newToys(ml->_bg.get());
    ASSERT_EQ(toys.size(), before + 1) << c.dir;
    LifeNode* toy = nullptr;
    for (LifeNode* t : toys)
      if (t->_tag == c.tag) toy = t;
    ASSERT_NE(toy, nullptr) << c.dir;
    EXPECT_FLOAT_EQ(toy->_size, c.size);
    EXPECT_EQ(toy->getParent(), ml->_bg.get());
    EXPECT_FALSE(toy->_ignoreTouch);
    int inPlace = 0;
    // Counts every toy, new or not, because the saved layout is counted the same way.
    std::function<void(Node*)> walk = [&](Node* n) {
      for (auto& k : n->getChildren()) {
        auto* l = asLife(k.get());
        inPlace += l && !isNodeGone(l) && l->className() == "D_toy";
        walk(k.get());
      }
    };
    walk(ml->_bg.get());
    EXPECT_EQ(countClass(savedLayout(), "D_toy"), inPlace) << "the new toy is saved";
    // After a match the next flip never shows the matched picture straight back.
    int matched = m->_puzzleInfo[0];
    m->changeImg("Left", 2);
    EXPECT_NE(m->_puzzleInfo[0], matched);
    leave();
  }
}

TEST_F(PuzzleTest, ButtonsAndWindowTapsFlipAndSidesRestForASecondAfterAMatch) {
  MainLayer* ml = enter();
  auto* m = find<S_puzzlemachine>("S_puzzlemachine");
  ASSERT_TRUE(ml && m);
  auto* leftDown = find<S_button>("S_button", 1, 2);
  ASSERT_NE(leftDown, nullptr);
  EXPECT_EQ(leftDown->_dir, "Left");
  leftDown->onTouchBegan2(0, 0, {});
  EXPECT_EQ(m->_puzzleInfo[0], 2);
  run(0.6f);
  // A window tap flips that window down; outside both windows nothing.
  m->windowTap(m->convertToWorldSpace(Point(330, 300)).x, m->convertToWorldSpace(Point(330, 300)).y);
  // The right window goes from 5 to 6, the same upward count as direction 2.
  EXPECT_EQ(m->_puzzleInfo[1], 6);
  Point gap = m->convertToWorldSpace(Point(238.3f, 300));
  m->windowTap(gap.x, gap.y);
  EXPECT_EQ(m->_puzzleInfo[0], 2);
  run(0.6f);
  // A match locks both sides for 1 s.
  m->_puzzleInfo[0] = 3;
  m->_leftIndex = 3;
  m->_puzzleInfo[1] = 3;
  m->succeed(3);
  m->changeImg("Right", 2);
  EXPECT_EQ(m->_puzzleInfo[1], 3);
  run(1.1f);
  m->changeImg("Right", 2);
  EXPECT_NE(m->_puzzleInfo[1], 3);
}

TEST_F(PuzzleTest, TwentyNewToysInThePlaceStopTheMachineMakingMore) {
  MainLayer* ml = enter();
  auto* m = find<S_puzzlemachine>("S_puzzlemachine");
  ASSERT_TRUE(ml && m);
  // Fills the place exactly to the limit; isNew is what makes these toys count towards it.
  for (int i = 0; i < S_puzzlemachine::kMaxNewToys; ++i)
    build("D_toy", {3100.f + float(i), 60}, Value::object({{"tag", 50}, {"isNew", true}}));
  EXPECT_EQ(S_puzzlemachine::newToysInPlace(), 20);
  m->succeed(2);
  run(1.5f);
  EXPECT_EQ(newToys(ml->_bg.get()).size(), 20u) << "a celebration without a toy";
}

}  // namespace
}  // namespace town::nursery::testing

namespace town::nursery::testing {
namespace {

using NailTest = NurseryTest;

TEST_F(NailTest, ANailHoldsOneHangingPropAndIsFreeAgainWhenItIsTaken) {
  enter();
  auto* nail = find<S_nail>("S_nail");
  ASSERT_NE(nail, nullptr);
  EXPECT_TRUE(nail->_isHang) << "the table's towel hangs there";
  LifeNode* towel = find("D_bathtowel", 1);
  ASSERT_NE(towel, nullptr);
  LifeNode* apron = build("D_apron", {1500, 440}, Value::object({{"tag", 4}, {"canHang", true}}));
  // The nail and the props have different parents, so the spot goes through world space and then
  // into each prop's parent space.
  Point at = nail->convertToWorldSpace(Point(8, 0));
  apron->setPosition(apron->getParent()->convertToNodeSpace(at));
  EXPECT_FALSE(nail->staticJudgeNode(apron)) << "one thing per nail";
  // The nail is told of the pick-up before the towel moves to the floor, the order a real drag
  // follows; this frees it for the apron.
  nail->nodeTouchBegan(towel);
  towel->placeFloor(Point(1500, 100));
  run(0.5f);
  EXPECT_FALSE(nail->_isHang);
  apron->setPosition(apron->getParent()->convertToNodeSpace(at));
  EXPECT_TRUE(nail->staticJudgeNode(apron));
  run(0.5f);
  EXPECT_EQ(apron->getParent(), nail);
  LifeNode* toy = build("D_toy", {1500, 440}, Value::object({{"tag", 40}}));
  // The apron comes off first, so the refusal below is due to the toy being unable to hang and not
  // to an occupied nail.
  nail->nodeTouchBegan(apron);
  apron->placeFloor(Point(1500, 100));
  run(0.5f);
  toy->setPosition(toy->getParent()->convertToNodeSpace(at));
  EXPECT_FALSE(nail->staticJudgeNode(toy)) << "only props that can hang";
}

}  // namespace
}  // namespace town::nursery::testing
