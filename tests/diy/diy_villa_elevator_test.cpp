// The villa's elevator set on the host's set and floor choice: the cabin's drop rule, the rows
// of floors 2 to 4, the ride, the arrival, the closing 5 s after a close without a choice and
// its cancel, the leaves' busy frames and which part takes a tap over the right leaf.
#include "diy_fixture.h"

#include "host/layers/diy_multistorey_main_layer.h"
#include "host/popup/floor_choice_popup.h"
#include "host/s_nodes/s_elevator_set.h"

namespace town::testsupport {
namespace {

class VillaElevatorTest : public DiyTest {
 protected:
  DiyMultistoreyMainLayer* villa(Value params = Value::object({{"nowBgPoint", Value(Point(-3100, 0))}})) {
    game->enterScene("diyvilla", params);
    run(1.0f);
    hideFixedBars();
    return dynamic_cast<DiyMultistoreyMainLayer*>(layer());
  }
  static ElevatorCar* car() { return elevatorCar(); }
  static FloorChoicePopup* popup() { return dynamic_cast<FloorChoicePopup*>(layer()->_popup.get()); }
  // A node built on the strip over the cabin: its feet `feetY` above the cabin's bottom.
  static LifeNode* over(const std::string& cls, float feetY, float dx = 0) {
    ElevatorCar* c = car();
    Value e = layoutEntry(cls, c->getPosition() + Point(dx, feetY));
    return LifeTool.loadUIAndChild(e, LifeTool.strip());
  }
};

TEST_F(VillaElevatorTest, CabinTakesUpToFiveCharactersWhileOpen) {
  villa();
  ElevatorCar* c = car();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(layer()->_roleStaticNode[51].get(), c);
  EXPECT_EQ(elevatorLeaves().size(), 2u);
  EXPECT_FALSE(c->_isOpen);
  struct Case {
    const char* cls;
    bool open;
    float feetY, dx;
    const char* result;  // "in", "floor" or "offered"
  };
  const Case cases[] = {{"R_adult", false, 60, 0, "floor"},  {"R_adult", true, 60, 0, "in"},
                        {"R_baby", true, 60, 0, "floor"},    {"D_toy", true, 60, 0, "floor"},
                        {"R_adult", true, -150, 0, "offered"}, {"D_toy", true, -40, 600, "offered"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.cls) + " " + k.result);
    c->_isOpen = k.open;
    LifeNode* n = over(k.cls, k.feetY, k.dx);
    ASSERT_NE(n, nullptr);
    bool handled = c->staticJudgeNode(n);
    run(0.6f);
    EXPECT_EQ(handled, std::string(k.result) != "offered");
    EXPECT_EQ(n->getParent() == c, std::string(k.result) == "in");
    if (n->getParent() == c) {
      EXPECT_NEAR(n->getScaleX(), 0.8f, 1e-3);
    }
    if (n->getParent() == c) n->removeFromPlay();
  }
  // Five ride; a sixth falls in front.
  c->_isOpen = true;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(c->staticJudgeNode(over("R_adult", 60, float(i * 20 - 40))));
  run(0.5f);
  LifeNode* sixth = over("R_adult", 60);
  c->staticJudgeNode(sixth);
  run(0.5f);
  EXPECT_NE(sixth->getParent(), c);
  EXPECT_EQ(LifeTool.getNodeChildNum(c), 5);
  // Dropping into the cabin opened no pop-up.
  EXPECT_EQ(layer()->_popup.get(), nullptr);
}

TEST_F(VillaElevatorTest, RowsOfFloorsTwoToFourAndTheRide) {
  auto* ml = villa();
  car()->nextStep();
  run(0.5f);
  FloorChoicePopup* p = popup();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(car()->_isOpen);
  ASSERT_EQ(p->_items.size(), 3u);
  float h = p->_frame->getContentSize().height;
  for (int f = 2; f <= 4; ++f) {
    Sprite* row = p->_items[f].get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getPicture(), f == 2 ? "common/elevator/s_frame2.png" : "common/elevator/s_frame1.png");
    EXPECT_NEAR(row->getPositionY(), 40 + (float(f - 1) - 0.5f) * (h - 80) / 3, 1e-3);
    EXPECT_EQ(row->isTouchBound(), f != 2);
  }
  float x = ml->_bg->getPositionX();
  int before = starts("sfx26104023");
  tap(p->_items[4].get());
  run(0.3f);
  EXPECT_EQ(starts("sfx26104023") - before, 1);
  EXPECT_TRUE(ml->_noTouch);
  EXPECT_FALSE(car()->_isOpen);
  run(1.4f + 0.9f - 0.35f);
  EXPECT_EQ(layer(), ml);  // still riding
  EXPECT_FLOAT_EQ(ml->_bg->getPositionX(), x);
  run(1.5f);
  EXPECT_EQ(layer()->_nowIndex, 4);
}

TEST_F(VillaElevatorTest, ArrivalOpensAtOnceAndRidersStepOut) {
  villa(Value::object({{"nowIndex", 3}, {"nowBgPoint", Value(Point(-3100, 0))}}));
  car()->_isOpen = true;
  for (int i = 0; i < 3; ++i) car()->staticJudgeNode(over("R_adult", 60, float(i * 30 - 30)));
  run(0.5f);
  car()->roleChangeFloor(4);
  run(0.2f);
  dynamic_cast<DiyMultistoreyMainLayer*>(layer())->enterNextFloor(4, true, true);
  // The doors open as the new floor's game starts.
  ElevatorCar* c = nullptr;
  for (int i = 0; i < 240 && !(c && c->_isOpen); ++i) {
    run(1 / 60.f);
    c = layer() && layer()->_nowIndex == 4 ? car() : nullptr;
  }
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->_isOpen);
  for (ElevatorLeaf* d : elevatorLeaves()) EXPECT_EQ(d->_status, 1);
  EXPECT_EQ(LifeTool.getNodeChildNum(c), 3);
  run(0.7f);
  EXPECT_EQ(LifeTool.getNodeChildNum(c), 3);
  run(0.2f);
  EXPECT_EQ(LifeTool.getNodeChildNum(c), 0);
  run(0.5f);
  int k = 0;
  float lastY = 1e9f;
  for (auto& ch : LifeTool.strip()->getChildren()) {
    auto* r = asLife(ch.get());
    if (!r || r->className() != "R_adult") continue;
    ++k;
    EXPECT_LE(std::fabs(r->getPositionX() - c->getPositionX()), 50 + 1e-3);
    EXPECT_LT(r->getPositionY(), lastY + 1e-3);
    lastY = r->getPositionY();
  }
  EXPECT_EQ(k, 3);
}

TEST_F(VillaElevatorTest, CloseWithoutAChoiceShutsFiveSecondsLaterUnlessTheCabinIsTapped) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    villa();
    car()->nextStep();
    run(0.5f);
    ASSERT_NE(popup(), nullptr);
    popup()->onCloseButton();
    run(1.0f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(car()->_isOpen);
    run(3.0f);
    if (cancel) car()->nextStep();  // a tap on the cabin reopens the pop-up
    run(1.5f);
    EXPECT_EQ(car()->_isOpen, cancel);
    for (ElevatorLeaf* d : elevatorLeaves()) EXPECT_EQ(d->_status, cancel ? 1 : 2);
    Director::instance().endRunningScene();
  }
}

TEST_F(VillaElevatorTest, LeafTapsToggleBothLeavesAndAreIgnoredWhileTheyMove) {
  villa();
  std::vector<ElevatorLeaf*> leaves = elevatorLeaves();
  ASSERT_EQ(leaves.size(), 2u);
  ElevatorLeaf* left = leaves[0]->_dir == 1 ? leaves[0] : leaves[1];
  left->doorEvent();
  run(0.2f);
  EXPECT_TRUE(left->_touchTag);
  left->onTouchBegan2(10, 10, {});
  left->onTouchEnded2(10, 10, {});  // busy: ignored
  run(0.4f);
  for (ElevatorLeaf* d : elevatorLeaves()) EXPECT_EQ(d->_status, 1);
  EXPECT_TRUE(car()->_isOpen);
  EXPECT_TRUE(left->_ignoreTouch);  // the open left leaf takes no taps
  Director::instance().endRunningScene();
  // Saved shut, and the cabin saved shut.
  villa();
  for (ElevatorLeaf* d : elevatorLeaves()) EXPECT_EQ(d->_status, 2);
  EXPECT_FALSE(car()->_isOpen);
}

// The right leaf stands behind the left one and the cabin: a finger over it meets the left
// leaf while the doors are shut (it opens them) and the cabin while they are open (it opens
// the floor choice).
TEST_F(VillaElevatorTest, TapsOverTheRightLeafGoToTheLeftLeafWhileShutAndToTheCabinWhileOpen) {
  villa();
  std::vector<ElevatorLeaf*> leaves = elevatorLeaves();
  ASSERT_EQ(leaves.size(), 2u);
  ElevatorLeaf* right = leaves[0]->_dir == 2 ? leaves[0] : leaves[1];
  EXPECT_TRUE(right->_ignoreTouch);
  Point middle = right->getBoundingBoxWorld().center();
  tapAt(middle);
  run(0.8f);
  for (ElevatorLeaf* d : elevatorLeaves()) EXPECT_EQ(d->_status, 1);
  EXPECT_TRUE(car()->_isOpen);
  EXPECT_EQ(popup(), nullptr);
  tapAt(middle);
  run(0.8f);
  EXPECT_NE(popup(), nullptr);
  for (ElevatorLeaf* d : elevatorLeaves()) EXPECT_EQ(d->_status, 1);
}

}  // namespace
}  // namespace town::testsupport
