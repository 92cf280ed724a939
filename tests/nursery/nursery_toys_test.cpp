// The music box steps the place's music and the balloon stand with the host's balloons keeps
// three balloons in the place.
#include "app/nursery/node/Toys.h"
#include "host/props/balloon_props.h"
#include "nursery_fixture.h"

namespace town::nursery::testing {
namespace {

using ToysTest = NurseryTest;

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
  for (auto& r : soundSystem().records()) raised += r.op == "fade" && r.id == "bgm26108004" && r.value == 1.0;
  const int expected[] = {2, 3, 4, 5, 1};
  for (int want : expected) {
    box->onTouchBegan2(0, 0, {});
    EXPECT_EQ(ST.getNumber(kMusicIndexKey).value_or(-1), want);
    EXPECT_EQ(box->_status, want == 5 ? S_sound::kStopped : S_sound::kPlaying) << want;
    EXPECT_EQ(box->_myInfo.get("params").get("status").asInt(), box->_status);
  }
  int after = 0;
  for (auto& r : soundSystem().records()) after += r.op == "fade" && r.id == "bgm26108004" && r.value == 1.0;
  EXPECT_EQ(after, raised + 1);
  ml->startUfoEffeft();
  box->onTouchBegan2(0, 0, {});
  EXPECT_EQ(ml->_nowMusicIndex, 1) << "no step while the show runs";
  ml->stopAllEffect();
  run(1);
  // A stored silence opens with the box stopped.
  for (int i = 0; i < 4; ++i) box->onTouchBegan2(0, 0, {});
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
  EXPECT_EQ(balloonsIn(ml->_bg.get()), 3);
  EXPECT_EQ(ST.getNumber(kBalloonCountKey).value_or(-1), 3);
  // One leaves play: the stand makes another after 3 s, on the stand, and saves it.
  LifeNode* first = ml->_ballons.front().get();
  first->removeFromPlay();
  run(0.1f);
  EXPECT_EQ(ml->_ballons.size(), 2u);
  run(3.6f);
  EXPECT_EQ(ml->_ballons.size(), 3u);
  EXPECT_EQ(balloonsIn(ml->_bg.get()), 3);
  EXPECT_EQ(countClass(savedLayout(), "D_ballon"), 3);
  EXPECT_EQ(ST.getNumber(kBalloonCountKey).value_or(-1), 3);
  leave();
  enter();
  run(4);
  EXPECT_EQ(balloonsIn(layer()->_bg.get()), 3);
}

TEST_F(ToysTest, AStoredCountOfOneMakesTwoNewBalloonsAndThePlaceKeepsThree) {
  ST.setNumber(kBalloonCountKey, 1);
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  auto* stand = find("S_balloonbase");
  ASSERT_NE(stand, nullptr);
  run(1);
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
