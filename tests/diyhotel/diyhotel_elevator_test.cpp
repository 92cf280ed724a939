// The hotel's elevator, camera and top lamp: the rows on each floor, the ride of one and two
// floors, one choice only, the closing only after a close without a choice, the cabin's drop
// rule, the riders' rewrite and arrival; the camera's turn and its lock; the lamp's switch and
// its kept state.
#include "app/diyhotel/node/S_elevator.h"
#include "hotel_fixture.h"
#include "host/popup/floor_choice_popup.h"

namespace town::testsupport {
namespace {

class HotelElevatorTest : public HotelTest {
 protected:
  DiyMultistoreyMainLayer* at(int floor) {
    auto* ml = hotel(Value::object({{"nowIndex", floor}, {"nowBgPoint", Value(Point(-1900, 0))}}));
    hideFixedBars();
    return ml;
  }
  static ElevatorCar* car() { return elevatorCar(); }
  // Null when no popup is open or another kind is. The layer itself must exist.
  static FloorChoicePopup* popup() { return dynamic_cast<FloorChoicePopup*>(layer()->_popup.get()); }
  // Places the node relative to the cabin in the strip's space and leaves it out of the saved
  // layout. The caller offers it to the cabin by hand; building it does not start a drop.
  static LifeNode* over(const std::string& cls, float feetY, float dx = 0) {
    Value e = layoutEntry(cls, car()->getPosition() + Point(dx, feetY));
    return LifeTool.loadUIAndChild(e, LifeTool.strip());
  }
};

TEST_F(HotelElevatorTest, RowsOfEveryFloorWithTheCurrentOneMarked) {
  for (int floor = 1; floor <= 3; ++floor) {
    SCOPED_TRACE(floor);
    at(floor);
    ASSERT_NE(car(), nullptr);
    EXPECT_EQ(car()->_tag, floor);
    car()->nextStep();
    run(0.5f);
    FloorChoicePopup* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(car()->_isOpen);
    ASSERT_EQ(p->_items.size(), 3u);
    float h = p->_frame->getContentSize().height;
    // The rows are looked up by floor number, from 1, not by position from 0.
    for (int f = 1; f <= 3; ++f) {
      Sprite* row = p->_items[f].get();
      EXPECT_EQ(row->getPicture(), f == floor ? "common/elevator/s_frame2.png" : "common/elevator/s_frame1.png");
      // The rows share the frame's height less a margin of 40 at both ends, lowest floor at the
      // bottom. With a height of 440 each row takes 120, and their centres lie at 100, 220 and
      // 340.
      EXPECT_NEAR(row->getPositionY(), (float(f) - 0.5f) * (h - 80) / 3 + 40, 1e-3);
      EXPECT_EQ(row->isTouchBound(), f != floor);
      EXPECT_FALSE(p->_arrows[f]->isVisible());
    }
    Director::instance().endRunningScene();
  }
}

TEST_F(HotelElevatorTest, TheRideOfOneAndTwoFloors) {
  struct Case {
    int from, to;
    const char* sound;
    float time;
  };
  for (const Case& c : {Case{1, 3, "sfx26104023", 2.3f}, Case{2, 1, "sfx26104022", 1.6f}}) {
    SCOPED_TRACE(c.to);
    auto* ml = at(c.from);
    car()->nextStep();
    run(0.5f);
    FloorChoicePopup* p = popup();
    int before = starts(c.sound);
    float y0 = ml->_bg->getPositionY();
    tap(p->_items[c.to].get());
    // Only the first choice counts.
    int other = 6 - c.from - c.to;
    if (auto* second = p->_items[other].get()) tap(second);
    run(0.2f);
    EXPECT_EQ(starts(c.sound) - before, 1);
    EXPECT_EQ(p->_items[other]->getPicture(), "common/elevator/s_frame1.png");
    // With the 0.2 s above this is 0.1 s past the ride's end: the backdrop has covered its full
    // way, but the old layer is still up.
    run(c.time - 0.1f);
    // One floor is 744 before scaling, and going up moves the backdrop down. From 1 to 3 that
    // gives -1488 times the scale, from 2 to 1 it gives +744 times the scale.
    EXPECT_NEAR(ml->_bg->getPositionY() - y0, float(c.from - c.to) * 744 * float(globals.MARKET_BG_SCALE2()), 1.0f);
    EXPECT_EQ(layer(), ml);
    run(2.0f);
    EXPECT_EQ(layer()->_nowIndex, c.to);
    Director::instance().endRunningScene();
  }
}

TEST_F(HotelElevatorTest, ClosingWithoutAChoiceShutsTheCabinLater) {
  at(1);
  car()->nextStep();
  run(0.5f);
  popup()->onCloseButton();
  // The cabin outlasts the popup: it is still open one second after the close and shut by the
  // sixth.
  run(1.0f);
  EXPECT_TRUE(car()->_isOpen);
  run(5.0f);
  EXPECT_FALSE(car()->_isOpen);
}

TEST_F(HotelElevatorTest, CabinDropRuleAndTheRidersArrival) {
  at(1);
  ElevatorCar* c = car();
  EXPECT_EQ(layer()->_roleStaticNode[51].get(), c);
  LifeNode* shut = over("R_adult", 60);
  // A shut cabin answers true yet does not take the character in, so the parent is what tells the
  // two apart. Feet at -200 get false, whether the cabin is shut or open.
  EXPECT_TRUE(c->staticJudgeNode(shut));
  run(0.5f);
  EXPECT_NE(shut->getParent(), c);
  EXPECT_FALSE(c->staticJudgeNode(over("R_adult", -200)));
  c->openCabin();
  EXPECT_FALSE(c->staticJudgeNode(over("R_adult", -200)));
  LifeNode* baby = over("R_baby", 60);
  c->staticJudgeNode(baby);
  // Six adults are offered side by side after a baby. Five end up inside, which is the cabin's
  // limit, and the baby is not among them.
  for (int i = 0; i < 6; ++i) c->staticJudgeNode(over("R_adult", 60, float(i * 20 - 50)));
  run(0.5f);
  EXPECT_NE(baby->getParent(), c);
  EXPECT_EQ(LifeTool.getNodeChildNum(c), 5);
  c->roleChangeFloor(2);
  run(0.2f);
  for (auto& ch : c->getChildren())
    if (auto* r = asLife(ch.get()); r && r->_myType == "RoleNode") {
      EXPECT_EQ(r->_myInfo.get("sceneId").asInt(), 54);
      EXPECT_EQ(r->_myInfo.get("nowIndex").asInt(), 2);
      EXPECT_EQ(r->_myInfo.get("parentId").asInt(), 51);
    }
  dynamic_cast<DiyMultistoreyMainLayer*>(layer())->enterNextFloor(2, true, true);
  ElevatorCar* arrived = nullptr;
  // Waits at most 240 frames, 4 s, for the new cabin to open. It is looked up again on each frame,
  // and not before floor 2 is shown, because the old cabin goes with its floor. Stopping at the
  // opening matters: one second later the riders have stepped out.
  for (int i = 0; i < 240 && !(arrived && arrived->_isOpen); ++i) {
    run(1 / 60.f);
    arrived = layer() && layer()->_nowIndex == 2 ? car() : nullptr;
  }
  ASSERT_NE(arrived, nullptr);
  EXPECT_EQ(LifeTool.getNodeChildNum(arrived), 5);
  run(1.0f);
  EXPECT_EQ(LifeTool.getNodeChildNum(arrived), 0);
}

TEST_F(HotelElevatorTest, CameraTurnsForTwoSecondsAndIgnoresTapsMeanwhile) {
  at(1);
  hotel(Value::object({{"nowBgPoint", Value(Point(-2900, 0))}}));
  hideFixedBars();
  auto* cam = findNode<diyhotel::S_camera>(LifeTool.strip(), "S_camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->_status, 2);
  ASSERT_TRUE(cam->_mask);
  EXPECT_EQ(cam->_mask->getLocalZOrder(), -7000);
  int before = starts("sfx26115034");
  tap(cam->_mask.get());  // the mask hands the tap to the camera
  EXPECT_EQ(starts("sfx26115034") - before, 1);
  EXPECT_TRUE(cam->_touchLock);
  run(0.5f);
  tap(cam->_mask.get());
  EXPECT_EQ(starts("sfx26115034") - before, 1);
  // Brings the time since the first tap to 2.3 s, past the two-second turn. The status is then
  // back at 2, and a further tap starts another turn.
  run(1.8f);
  EXPECT_FALSE(cam->_touchLock);
  EXPECT_EQ(cam->_status, 2);
  tap(cam->_mask.get());
  EXPECT_EQ(starts("sfx26115034") - before, 2);
}

TEST_F(HotelElevatorTest, TopLampSwitchesAndKeepsItsState) {
  // Taken before the scene is entered, because the lamp plays its sound while the floor opens.
  // After the switch, the reopened floor plays the other sound once, which shows that the kept
  // state is applied and not just stored.
  int on = starts("sfx26104119");
  hotel(Value::object({{"nowBgPoint", Value(Point(-3200, 0))}}));
  hideFixedBars();
  auto* lamp = findNode<diyhotel::S_toplamp>(LifeTool.strip(), "S_toplamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->_categoryName, "S_lamp");
  EXPECT_EQ(starts("sfx26104119") - on, 1);
  lamp->onTouchBegan2(0, 0, {});
  EXPECT_EQ(lamp->_openTag, 2);
  EXPECT_FALSE(lamp->_lampTbl[0]->isVisible());
  EXPECT_EQ(lamp->_myInfo.get("params").get("openTag").asInt(), 2);
  Director::instance().endRunningScene();
  int off = starts("sfx26104114");
  hotel();
  lamp = findNode<diyhotel::S_toplamp>(LifeTool.strip(), "S_toplamp");
  EXPECT_EQ(lamp->_openTag, 2);
  EXPECT_EQ(starts("sfx26104114") - off, 1);
}

}  // namespace
}  // namespace town::testsupport
