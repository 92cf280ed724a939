// The nursery's floor piano: keys sound their notes on a tap and on a drop (the dropped thing
// falls on the key's centre line), black keys cut each other, and notes rise at most once a
// second.
#include "app/nursery/node/Piano.h"
#include "nursery_fixture.h"

namespace town::nursery::testing {
namespace {

using PianoTest = NurseryTest;

struct Access : NurseryTest {
  using NurseryTest::setLayout;
};

Value key(int type, int tag, Point at) {
  return layoutEntry("S_key", at, Value::object({{"typeId", type}, {"tag", tag}, {"z", type}}));
}

TEST_F(PianoTest, KeysSoundOnTapsAndDropsAndBlackKeysCutEachOther) {
  Access::setLayout({layoutEntry("S_piano", {2548.4f, 252.5f},
                                 Value::object({{"anchor", Value(Point(0.5f, 1))}, {"imgName", "nursery/static/piano/1.png"}}),
                                 {key(1, 4, {333, 142}), key(2, 1, {123.8f, 142.2f}), key(2, 2, {291.6f, 142})})});
  enter();
  auto* mat = find<S_piano>("S_piano");
  auto* white4 = find<S_key>("S_key", 1, 4);
  auto* black1 = find<S_key>("S_key", 1, 1);
  auto* black2 = find<S_key>("S_key", 1, 2);
  ASSERT_TRUE(mat && white4 && black1 && black2);
  EXPECT_EQ(white4->soundId(), "sfx26118021");
  EXPECT_EQ(black2->soundId(), "sfx26118027");
  // Three taps within a second: three notes, one burst.
  size_t before = mat->getParent()->getChildrenCount();
  black1->onTouchBegan2(0, 0, {});
  black1->onTouchBegan2(0, 0, {});  // busy while it plays
  run(0.1f);
  black2->onTouchBegan2(0, 0, {});
  white4->onTouchBegan2(0, 0, {});
  run(0.1f);
  EXPECT_EQ(started("sfx26118026"), 1);
  EXPECT_EQ(started("sfx26118027"), 1);
  EXPECT_EQ(started("sfx26118021"), 1);
  EXPECT_EQ(mat->getParent()->getChildrenCount(), before + 4);
  int stopped = 0;
  for (auto& r : soundSystem().records()) stopped += r.id == "sfx26118026" && r.op == "stop";
  EXPECT_EQ(stopped, 1) << "the second black key stops the first";
  // A baby dropped on white key 4 falls on its centre line; the note comes 0.15 s later.
  run(1);
  LifeNode* baby = build("R_baby", {100, 500});
  standAt(baby, white4, {10, 50});
  EXPECT_TRUE(white4->staticJudgeNode(baby));
  run(0.1f);
  EXPECT_EQ(started("sfx26118021"), 1);
  run(0.1f);
  EXPECT_EQ(started("sfx26118021"), 2);
  run(1);
  EXPECT_NEAR(baby->getBoundingBoxWorld().getMidX(), white4->getBoundingBoxWorld().getMidX(), 2);
  // Beside the key, or 10 or more below its bottom: refused.
  LifeNode* toy = build("D_toy", {100, 500});
  standAt(toy, white4, {-20, 50});
  EXPECT_FALSE(white4->staticJudgeNode(toy));
  standAt(toy, white4, {40, -12});
  EXPECT_FALSE(white4->staticJudgeNode(toy));
}

}  // namespace
}  // namespace town::nursery::testing
