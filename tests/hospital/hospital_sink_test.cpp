// The hospital's sinks and taps: the stream of each tag, the tap's press lock and the basin's
// button, no automatic stop, drops handed to the dental chair; and the hanger.
#include "app/hospital/node/S_dental.h"
#include "app/hospital/node/S_sink.h"
#include "host/tools/tool.h"
#include "hospital_fixture.h"

namespace town::hospital::testing {
namespace {

class HospitalSinkTest : public HospitalTest {};

TEST_F(HospitalSinkTest, TapsRunTheWaterOfEachSinkUntilPressedAgain) {
  setFloor(2, {layoutEntry("S_sink", Point(1800, 226), Value::object({{"tag", 1}}),
                           {layoutEntry("S_tap", Point(40, 90), Value::object({{"tag", 1}}))}),
               layoutEntry("S_sink", Point(2100, 160), Value::object({{"tag", 3}}),
                           {layoutEntry("S_tap", Point(40, 90), Value::object({{"tag", 3}}))})});
  enter(Value::object({{"nowIndex", 2}}));
  auto* rinse = find<S_sink>("S_sink", 1);
  auto* basin = find<S_sink>("S_sink", 2);
  auto* tap1 = find<S_tap>("S_tap", 1, rinse);
  auto* tap3 = find<S_tap>("S_tap", 1, basin);
  ASSERT_TRUE(rinse && basin && tap1 && tap3);
  struct Row {
    S_sink* sink;
    Point at;
    float scale;
  } rows[] = {{rinse, Point(49, 68), 1.8f}, {basin, Point(28, 50), 1.4f}};
  for (const Row& r : rows) {
    EXPECT_EQ(r.sink->_water.get()->getPosition(), r.at);
    EXPECT_FLOAT_EQ(r.sink->_water.get()->getScaleX(), r.scale);
  }
  EXPECT_FALSE(tap1->_button);
  ASSERT_TRUE(tap3->_button);
  EXPECT_EQ(tap3->_button.get()->getPicture(), "hospital/1/static/toilet/7_2.png");
  EXPECT_TRUE(basin->_ignoreDetect);
  // A press starts the water; a press within 0.2 s does nothing; it runs until pressed again.
  tap3->onTouchBegan2(0, 0, {});
  tap3->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(basin->_isOpen);
  EXPECT_EQ(tap3->_button.get()->getPicture(), "hospital/1/static/toilet/7_1.png");
  run(8);
  EXPECT_TRUE(basin->_isOpen);
  tap3->onTouchBegan2(0, 0, {});
  EXPECT_FALSE(basin->_isOpen);
  EXPECT_EQ(tap3->_button.get()->getPicture(), "hospital/1/static/toilet/7_2.png");
  run(0.4f);
  EXPECT_FALSE(basin->_water.get()->isVisible());
  tap1->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(rinse->_isOpen);
}

TEST_F(HospitalSinkTest, RinsingSinkHandsDropsToTheDentalChair) {
  setFloor(2, {layoutEntry("S_sink", Point(1800, 226), Value::object({{"tag", 1}}))});
  enter(Value::object({{"nowIndex", 2}}));
  auto* sink = find<S_sink>("S_sink");
  ASSERT_NE(sink, nullptr);
  // No dental chair: the node falls.
  LifeNode* kid = LifeTool.loadUI(layoutEntry("R_child", Point(1800, 300)), layer()->_bg.get());
  EXPECT_TRUE(sink->staticJudgeNode(kid));
  EXPECT_NE(kid->getParent(), sink);
  // With one: its answer, here a refusal for a node beside it.
  auto* chair = dynamic_cast<S_chair*>(
      LifeTool.loadUI(layoutEntry("S_chair", Point(2600, 229), Value::object({{"tag", 4}})), layer()->_bg.get()));
  ASSERT_NE(chair, nullptr);
  EXPECT_EQ(layer()->publishedNode<S_chair>("_toothChair"), chair);
  EXPECT_FALSE(sink->staticJudgeNode(kid));
}

}  // namespace
}  // namespace town::hospital::testing
