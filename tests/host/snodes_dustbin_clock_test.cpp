// Dustbin base: swallowing and refusing. Clock: device time with an hour offset.
#include <cmath>

#include "snodes_fixture.h"

namespace town {

namespace {

// Both cups share a class and differ only by tag, so a test can tell which of the two entries is
// left in the saved layout.
Value binPlace() {
  Value list = Value::table();
  list.push(Value::object(
      {{"node", "S_dustbin"},
       {"params", Value::object({{"position", Value(Point(1000, 60))}, {"z", -600}})}}));
  list.push(Value::object(
      {{"node", "D_cup"},
       {"params", Value::object({{"position", Value(Point(1400, 100))}, {"tag", 1}})}}));
  list.push(Value::object(
      {{"node", "D_cup"},
       {"params", Value::object({{"position", Value(Point(1800, 100))}, {"tag", 2}})}}));
  return list;
}

// Only direct children of root are searched. A cup that the bin has taken becomes the bin's child
// and is no longer found here, so look it up before dragging it.
LifeNode* cupWithTag(Node* root, int tag) {
  for (auto& c : root->getChildren())
    if (auto* l = asLife(c.get()); l && l->className() == "D_cup" && l->_tag == tag) return l;
  return nullptr;
}

}  // namespace

TEST_F(SNodesTest, DustbinSwallowsAPropAndItsEntryLeavesTheSavedLayout) {
  auto* layer = enterWith(binPlace());
  auto* bin = find<S_dustbin>(layer->_bg.get(), "S_dustbin");
  LifeNode* cup = cupWithTag(layer->_bg.get(), 1);
  ASSERT_TRUE(bin && cup);
  ASSERT_EQ(stored("D_cup").size(), 2u);
  // The cup is removed during the wait below, after which the raw pointer must not be used; the
  // handle can still be asked whether the node is gone.
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(cup->self()));
  Rect box = bin->getBoundingBoxWorld();
  drag(cup, Point(box.getMidX(), box.getMidY() + 20));
  // drag runs no frame after the release, so these checks see the cup while it is still falling:
  // already the bin's child and closed to touches.
  EXPECT_TRUE(bin->_dropping);
  EXPECT_EQ(cup->getParent(), bin);
  EXPECT_TRUE(cup->_ignoreTouch);
  seconds(0.5f);
  EXPECT_TRUE(isNodeGone(h));
  EXPECT_FALSE(bin->_dropping);
  auto left = stored("D_cup");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].get("params").get("tag").asInt(), 2);
}

TEST_F(SNodesTest, DustbinRefusesWhatIsMarkedIgnoreDustbinAndDropsLeftOfIt) {
  auto* layer = enterWith(binPlace());
  auto* bin = find<S_dustbin>(layer->_bg.get(), "S_dustbin");
  LifeNode* cup = cupWithTag(layer->_bg.get(), 2);
  ASSERT_TRUE(bin && cup);
  // The mark is set on the live node, so the bin has to look at it when the cup is dropped.
  cup->_ignoreDustbin = true;
  Rect box = bin->getBoundingBoxWorld();
  drag(cup, Point(box.getMidX(), box.getMidY() + 20));
  EXPECT_FALSE(bin->_dropping);
  seconds(1);
  EXPECT_FALSE(isNodeGone(cup));
  EXPECT_EQ(cup->getParent(), layer->_bg.get());
  EXPECT_EQ(stored("D_cup").size(), 2u);
  // A drop whose bottom centre lies left of the bin is no business of the bin's.
  LifeNode* other = cupWithTag(layer->_bg.get(), 1);
  ASSERT_NE(other, nullptr);
  // The cup is placed without a drag and the judge is called directly, so only the position
  // decides the answer.
  other->setPosition(layer->_bg->convertToNodeSpace(Point(box.getMinX() - 60, box.getMidY())));
  EXPECT_FALSE(bin->staticJudgeNode(other));
  EXPECT_FALSE(bin->_dropping);
}

namespace {

// Read by TestClock, so it must be set before the place that holds the clock is built.
DeviceTime g_clockTime{2024, 5, 6, 15, 40, 30, 1};

// The time given here stands still, so a hand that moves later does so by the clock's own ticking.
class TestClock : public S_clock {
 public:
  DeviceTime deviceClock() const override { return g_clockTime; }
};

float norm(float a) {
  // fmod keeps the sign of its argument: -250 stays -250 and becomes 110 below, while 470 becomes
  // 110 at once.
  a = std::fmod(a, 360.f);
  return a < 0 ? a + 360 : a;
}

}  // namespace

TEST_F(SNodesTest, ClockShowsDeviceTimeWithItsHourOffsetAndTicks) {
  struct Case {
    int hourOffset;
    DeviceTime time;
    float hour, minute, second;
  };
  // Worked for 15:40:30: the hour hand is at 15 * 30 + 40 / 2 = 470, which is 110, the minute hand
  // at 40 * 6 + 3 = 243, the second hand at 30 * 6 = 180. An offset of 2 adds 60 to the hour hand
  // only.
  const Case cases[] = {
      {0, {2024, 5, 6, 15, 40, 30, 1}, 110, 243, 180},
      {2, {2024, 5, 6, 15, 40, 30, 1}, 170, 243, 180},
      {8, {2024, 5, 6, 20, 0, 0, 1}, 120, 0, 0},  // 28 o'clock is 4 in the morning
  };
  PackageRegistry::instance().addHost<TestClock>("S_testClock");
  for (const auto& c : cases) {
    g_clockTime = c.time;
    Value params = Value::object({{"position", Value(Point(600, 450))}});
    // For 0 the parameter is left out, so the first case also covers a clock saved without an
    // offset.
    if (c.hourOffset) params["hourOffset"] = c.hourOffset;
    Value list = Value::table();
    list.push(entry("S_testClock", params));
    auto* layer = enterWith(list);
    auto* clock = find<TestClock>(layer->_bg.get(), "S_testClock");
    ASSERT_NE(clock, nullptr);
    EXPECT_NEAR(norm(clock->_hourHand->getRotation()), c.hour, 0.2f) << c.hourOffset;
    EXPECT_NEAR(norm(clock->_minuteHand->getRotation()), c.minute, 0.2f);
    EXPECT_NEAR(clock->_secondHand->getRotation(), c.second, 0.01f);
    seconds(1);
    EXPECT_NEAR(clock->_secondHand->getRotation(), c.second + 6, 0.01f);
    leave();
  }
}

// Starting at 59 s, the hand reads 59 * 6 = 354, then 360 rather than 0, then 6 rather than 366.
// The raw rotation is compared because norm would turn 360 into 0 and hide the difference.
TEST_F(SNodesTest, ClockSecondHandWrapsFrom360To6) {
  PackageRegistry::instance().addHost<TestClock>("S_testClock");
  g_clockTime = DeviceTime{2024, 5, 6, 9, 10, 59, 1};
  Value list = Value::table();
  list.push(entry("S_testClock", Value::object({{"position", Value(Point(600, 450))}})));
  auto* layer = enterWith(list);
  auto* clock = find<TestClock>(layer->_bg.get(), "S_testClock");
  ASSERT_NE(clock, nullptr);
  EXPECT_NEAR(clock->_secondHand->getRotation(), 354, 0.01f);
  seconds(1);
  EXPECT_NEAR(clock->_secondHand->getRotation(), 360, 0.01f);
  seconds(1);
  EXPECT_NEAR(clock->_secondHand->getRotation(), 6, 0.01f);
}

}  // namespace town
