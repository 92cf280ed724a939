// Scheduler timing at the fixed step, priorities, cancelling, and owners outside the running tree.
#include "engine_support.h"

namespace town::testing {
namespace {

using SchedulerTest = EngineTest;

// A delay of d seconds lands on frame d * 60, so 2.5 s gives 150, and never earlier than frame 1,
// which 0 and 1/60 share. The comparison is exact, so rounding error summed over 3600 steps must
// not move the 60 s case by even one frame.
TEST_F(SchedulerTest, PlanFiresAtTheFrameOfItsDelay) {
  const std::vector<std::pair<float, unsigned long>> cases = {
      {0.0f, 1},  {1.0f / 60, 1}, {0.1f, 6},    {0.5f, 30},
      {1.0f, 60}, {2.5f, 150},    {10.0f, 600}, {60.0f, 3600}};
  auto n = box(scene.get(), {0, 0});
  std::vector<unsigned long> fired(cases.size(), 0);
  for (size_t i = 0; i < cases.size(); ++i)
    n->plan([&fired, i] { fired[i] = frame(); }, cases[i].first);
  // Running 100 frames past the longest delay lets a late callback record its wrong frame; a 0
  // left in fired means the callback did not run at all.
  frames(3700);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(fired[i], cases[i].second) << "delay " << cases[i].first;
}

TEST_F(SchedulerTest, PlanFromInsideACallbackWaitsForTheNextFrame) {
  auto n = box(scene.get(), {0, 0});
  std::vector<unsigned long> fired;
  n->plan(
      [&] {
        fired.push_back(frame());
        // Planned during frame 1 with no delay, this must run in frame 2, not in the pass that is
        // already under way.
        n->plan([&] { fired.push_back(frame()); }, 0);
      },
      0);
  frames(3);
  EXPECT_EQ(fired, (std::vector<unsigned long>{1, 2}));
}

struct TickerCase {
  const char* label;
  // Seconds between calls; 0 means every frame.
  float interval;
  // Calls after the first one: 2 gives three calls, 0 gives one, and -1 repeats until unscheduled.
  int repeat;
  // When above 0, it replaces the first interval instead of adding to it: delay 1.0 with interval
  // 0.5 fires at 60, 90, 120, not first at 90.
  float delay;
  std::vector<unsigned long> expected;  // frames of the calls within the first 121 frames
};

TEST_F(SchedulerTest, TickersFireOnTheirIntervals) {
  auto every = [](unsigned long step, unsigned long from, unsigned long to) {
    std::vector<unsigned long> v;
    for (unsigned long f = from; f <= to; f += step) v.push_back(f);
    return v;
  };
  // An interval of 1/120 s fits twice into a 1/60 s step, so both calls are due in the same frame
  // and record the same number.
  std::vector<unsigned long> twicePerFrame;
  for (unsigned long f = 1; f <= 121; ++f) twicePerFrame.insert(twicePerFrame.end(), {f, f});
  const std::vector<TickerCase> cases = {
      {"every frame", 0, -1, 0, every(1, 1, 121)},
      {"every 0.5 s", 0.5f, -1, 0, {30, 60, 90, 120}},
      {"every 0.1 s", 0.1f, -1, 0, every(6, 6, 121)},
      {"shorter than a frame", 1.0f / 120, -1, 0, twicePerFrame},
      {"three calls in all", 0.25f, 2, 0, {15, 30, 45}},
      {"once", 0.25f, 0, 0, {15}},
      {"after a delay", 0.5f, -1, 1.0f, {60, 90, 120}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto n = box(scene.get(), {0, 0});
    std::vector<unsigned long> calls;
    // The frame counter runs on across the cases, so calls are recorded relative to this start.
    unsigned long start = frame();
    int id = n->schedule([&](float) { calls.push_back(frame() - start); }, c.interval, c.repeat,
                         c.delay);
    frames(121);
    EXPECT_EQ(calls, c.expected);
    // The callback refers to calls, which dies with this iteration, so an endless ticker must be
    // stopped here.
    n->unschedule(id);
  }
}

TEST_F(SchedulerTest, UpdatesRunByPriorityEveryFrame) {
  auto n = box(scene.get(), {0, 0});
  std::vector<int> order;
  // Registered out of order, with -5 twice: lower values run first, and an equal priority adds a
  // second callback instead of replacing the first.
  for (int p : {10, -5, 0, -5})
    n->scheduleUpdate(
        [&order, p](float dt) {
          EXPECT_FLOAT_EQ(dt, Director::kFrameTime);
          order.push_back(p);
        },
        p);
  frames(2);
  EXPECT_EQ(order, (std::vector<int>{-5, -5, 0, 10, -5, -5, 0, 10}));
}

TEST_F(SchedulerTest, UnscheduleByHandleAndAll) {
  auto n = box(scene.get(), {0, 0});
  int a = 0, b = 0, c = 0;
  int ida = n->schedule([&](float) { ++a; }, 0);
  n->schedule([&](float) { ++b; }, 0);
  n->plan([&] { ++c; }, 0.5f);
  frames(10);
  n->unschedule(ida);
  frames(10);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 20);
  // Twenty frames have passed, so the 0.5 s plan, due at frame 30, is still pending and gets
  // cancelled too.
  n->unscheduleAll();
  frames(60);
  EXPECT_EQ(b, 20);
  EXPECT_EQ(c, 0);
}

TEST_F(SchedulerTest, OwnerOutsideTheRunningTreeWaits) {
  auto loose = Node::create();
  int planned = 0, ticks = 0;
  loose->plan([&] { ++planned; }, 0.5f);
  loose->schedule([&](float) { ++ticks; }, 0);
  frames(120);
  EXPECT_EQ(planned, 0);
  EXPECT_EQ(ticks, 0);

  // Under a parent that is not running either: still waiting.
  auto holder = Node::create();
  holder->addChild(loose);
  frames(60);
  EXPECT_EQ(planned, 0);

  scene->addChild(holder);
  // The delay starts counting only once the owner is running: the plan fires on the 30th frame
  // from here, and the ticker does not make up for the 180 frames spent waiting.
  frames(29);
  EXPECT_EQ(planned, 0);
  frames(1);
  EXPECT_EQ(planned, 1);
  EXPECT_EQ(ticks, 30);

  // Taken out without cleanup the schedules pause, and resume when added back.
  holder->removeFromParent(false);
  frames(30);
  EXPECT_EQ(ticks, 30);
  scene->addChild(holder);
  frames(1);
  EXPECT_EQ(ticks, 31);
}

TEST_F(SchedulerTest, RemovalCancelsSchedulesAndActionsOfTheSubtree) {
  auto parent = box(scene.get(), {0, 0});
  auto kid = box(parent.get(), {0, 0});
  int calls = 0;
  for (Node* n : {parent.get(), kid.get()}) {
    n->plan([&] { ++calls; }, 0.5f);
    n->schedule([&](float) { ++calls; }, 0.1f);
    n->scheduleUpdate([&](float) { ++calls; });
    n->runAction(A::line({{"delay", 0.5}, {"fn", [&] { ++calls; }}}));
  }
  // Three scheduler entries for each of the two nodes; the actions are counted separately, one per
  // node.
  EXPECT_EQ(scheduler().count(), 6u);
  EXPECT_EQ(actionManager().count(), 2u);
  parent->remove();
  EXPECT_TRUE(isNodeGone(parent));
  EXPECT_TRUE(isNodeGone(kid));
  EXPECT_EQ(kid->getNumberOfRunningActions(), 0);
  frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(scheduler().count(), 0u);
  EXPECT_EQ(actionManager().count(), 0u);

  // Added back after removal, the node does not revive its old schedules.
  scene->addChild(parent);
  frames(60);
  EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, GameLevelSchedulesNeedNoOwner) {
  int calls = 0;
  scheduler().plan(
      nullptr, [&] { ++calls; }, 0.25f);
  scheduler().schedule(
      nullptr, [&](float) { ++calls; }, 0.5f, 0, 0);
  // The plan fires at frame 15 and the ticker, with repeat 0, once at frame 30; a second ticker
  // call at frame 60 would make the count 3.
  frames(60);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace town::testing
