// The elevator: the cabin's drop rule and doors, the automatic close, the ride with riders
// marked for the other floor and their arrival, and the call-button panel of each floor.
#include "app/hospital/node/PopupElevator.h"
#include "app/hospital/node/S_elevatorButton.h"
#include "app/hospital/node/S_normal.h"
#include "hospital_fixture.h"

namespace town::hospital::testing {
namespace {

class HospitalElevatorTest : public HospitalTest {
 protected:
  static constexpr float kCabinX = 2287;
  // A floor with its cabin (holding `riders` children) and a character beside it.
  static void cabinFloor(int floor, int riders, int waiting = 1) {
    Value cabin = layoutEntry("S_elevator", Point(kCabinX, 258), Value::object({{"z", -2800}}));
    Value kids = Value::table();
    for (int i = 0; i < riders; ++i)
      kids.push(layoutEntry("R_child", Point(120 + 40 * i, 10), Value::object({{"z", 160 + i}})));
    // As saved when they were put in: their holder id.
    for (size_t i = 0; i < kids.size(); ++i) kids.at(i)["parentId"] = S_elevator::kHolderId;
    if (riders) cabin["child"] = kids;
    Value list = Value::table();
    list.push(cabin);
    list.push(layoutEntry("S_elevatorButton", Point(2530, 330)));
    for (int i = 0; i < waiting; ++i) list.push(layoutEntry("R_adult", Point(1900 + 60 * i, 150)));
    usePackage();
    SavedLayouts::instance().setList("10", floor, list);
  }
  static int riders(S_elevator* c) {
    int n = 0;
    for (auto& k : c->getChildren()) n += asLife(k.get()) && asLife(k.get())->_myType == "RoleNode";
    return n;
  }
  PopupElevator* popup() {
    for (auto& c : layer()->getChildren())
      if (auto* p = dynamic_cast<PopupElevator*>(c.get())) return p;
    return nullptr;
  }
};

TEST_F(HospitalElevatorTest, DropRuleOfTheCabin) {
  struct Row {
    const char* what;
    int inside;
    bool open;
    bool taken;
  };
  const Row rows[] = {
      {"doors shut", 0, false, false},
      {"open and empty", 0, true, true},
      {"open with four inside", 4, true, true},
      {"open and full with five", 5, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Director::instance().reset();
    SavedLayouts::instance().clear();
    cabinFloor(1, r.inside);
    MainLayer* ml = enter();
    ASSERT_NE(ml, nullptr);
    auto* cabin = find<S_elevator>("S_elevator");
    ASSERT_NE(cabin, nullptr);
    EXPECT_FALSE(cabin->_isOpen);
    EXPECT_EQ(ml->publishedNode<S_elevator>("_elevator"), cabin);
    EXPECT_EQ(ml->roleHolder(50), cabin);
    if (r.open) {
      cabin->openDoor();
      run(0.6f);
    }
    LifeNode* role = nullptr;
    for (auto& c : ml->_bg->getChildren())
      if (c->className() == "R_adult") role = asLife(c.get());
    ASSERT_NE(role, nullptr);
    drag(role, cabin->getBoundingBoxWorld().center());
    EXPECT_EQ(role->getParent() == cabin, r.taken);
    EXPECT_EQ(riders(cabin), r.inside + (r.taken ? 1 : 0));
    run(0.6f);
    // A character put in opens the floor-choice pop-up at once; a refused one does not.
    EXPECT_EQ(popup() != nullptr, r.taken);
    if (r.taken) {
      EXPECT_FLOAT_EQ(role->getScale(), 0.85f * role->_size);
      EXPECT_EQ(role->getLocalZOrder(), 160 + r.inside);
      EXPECT_EQ(role->_myInfo.get("parentId").asInt(), 50);
      EXPECT_FALSE(cabin->autoClosePending());  // the doors stay open while the pop-up shows
    }
  }
}

TEST_F(HospitalElevatorTest, IdleDoorsCloseAfterFiveSecondsAndClosingThePopupResumesIt) {
  cabinFloor(1, 0);
  enter();
  auto* cabin = find<S_elevator>("S_elevator");
  ASSERT_NE(cabin, nullptr);
  ASSERT_TRUE(cabin->_mask);
  EXPECT_FALSE(cabin->_mask->_ignoreDetect);  // shut: the mask catches drops and taps
  cabin->openDoor();
  EXPECT_EQ(started("sfx26104016"), 1);
  EXPECT_TRUE(cabin->_mask->_ignoreDetect);
  run(4.9f);
  EXPECT_TRUE(cabin->_isOpen);
  run(0.2f);
  EXPECT_FALSE(cabin->_isOpen);
  EXPECT_EQ(started("sfx26104017"), 1);
  EXPECT_FALSE(cabin->_mask->_ignoreDetect);
  run(0.6f);
  // Open again, show the pop-up (no close meanwhile), close it without a choice: 5 s later shut.
  cabin->openDoor();
  run(0.6f);
  cabin->nextStep();
  run(0.6f);
  ASSERT_NE(popup(), nullptr);
  run(6);
  EXPECT_TRUE(cabin->_isOpen);
  popup()->onCloseButton();
  run(1);
  EXPECT_EQ(started("sfx26104020"), 1);
  EXPECT_TRUE(cabin->autoClosePending());
  run(5);
  EXPECT_FALSE(cabin->_isOpen);
}

TEST_F(HospitalElevatorTest, RideMarksThreeRidersWhoStepOutOnTheOtherFloor) {
  cabinFloor(1, 3, 0);
  cabinFloor(2, 0, 0);
  enter();
  auto* cabin = find<S_elevator>("S_elevator");
  ASSERT_NE(cabin, nullptr);
  ASSERT_EQ(riders(cabin), 3);
  cabin->openDoor();
  run(0.6f);
  layer()->loadElevatorPopup();
  run(0.5f);
  PopupElevator* p = popup();
  ASSERT_NE(p, nullptr);
  p->onFloorButton(2);
  EXPECT_TRUE(layer()->_noTouch);
  std::vector<Value> entries;
  for (auto& k : cabin->getChildren())
    if (auto* l = asLife(k.get()); l && l->_myType == "RoleNode") entries.push_back(l->_myInfo);
  run(0.9f);
  for (auto& e : entries) EXPECT_FALSE(e.has("sceneId"));
  run(0.2f);
  for (auto& e : entries) {
    EXPECT_EQ(e.get("sceneId").asInt(), 10);
    EXPECT_EQ(e.get("nowIndex").asInt(), 2);
  }
  // The scroll ends and the hospital is entered again on floor 2.
  for (int i = 0; i < 300 && !(scene() && scene()->_nowIndex == 2 && layer()); ++i) run(1 / 60.f);
  ASSERT_NE(scene(), nullptr);
  ASSERT_EQ(scene()->_nowIndex, 2);
  EXPECT_TRUE(scene()->_arriveFloor);
  auto* upper = find<S_elevator>("S_elevator");
  ASSERT_NE(upper, nullptr);
  // Arriving: the riders are inside the opening cabin, then step out 0.8 s after the start.
  EXPECT_EQ(riders(upper), 3);
  run(0.6f);
  EXPECT_TRUE(upper->_isOpen);
  run(1);
  EXPECT_EQ(riders(upper), 0);
  int out = 0;
  for (auto& c : layer()->_bg->getChildren())
    if (auto* r = asLife(c.get()); r && r->className() == "R_child") {
      ++out;
      EXPECT_NEAR(r->getScale(), 0.85f * r->_size, 1e-4);
      EXPECT_NEAR(r->getPositionX(), kCabinX, 51);
    }
  EXPECT_EQ(out, 3);
  // Saved once on floor 2, gone from floor 1.
  auto count = [](const Value& list) {
    int n = 0;
    std::function<void(const Value&)> walk = [&](const Value& l) {
      for (size_t i = 0; i < l.size(); ++i) {
        n += l.at(i).get("node").asString() == "R_child";
        walk(l.at(i).get("child"));
      }
    };
    walk(list);
    return n;
  };
  EXPECT_EQ(count(SavedLayouts::instance().list("10", 1)), 0);
  EXPECT_EQ(count(layer()->_bg->_myInfo.get("child")), 3);
}

TEST_F(HospitalElevatorTest, CallButtonPanelPerFloorAndPress) {
  struct Row {
    int floor;
    Size size;
    int button;
    int downOpacity;
  };
  const Row rows[] = {{1, Size(60, 120), S_elevatorButton::kUp, 60}, {2, Size(60, 160), S_elevatorButton::kDown, 255}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.floor);
    Director::instance().reset();
    SavedLayouts::instance().clear();
    cabinFloor(r.floor, 0);
    enter(Value::object({{"nowIndex", r.floor}}));
    auto* b = find<S_elevatorButton>("S_elevatorButton");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getContentSize(), r.size);
    ASSERT_EQ(b->_buttons.size(), 1u);
    EXPECT_EQ(b->_buttons[0]._index, r.button);
    EXPECT_EQ(b->_downArrow->getOpacity(), r.downOpacity);
    EXPECT_TRUE(b->_ignoreDetect);
    auto* cabin = find<S_elevator>("S_elevator");
    ASSERT_NE(cabin, nullptr);
    // Shut: a press only opens the doors.
    int presses = started("sfx26104018");
    tap(b);
    run(0.5f);
    EXPECT_EQ(started("sfx26104018"), presses + 1);
    EXPECT_TRUE(cabin->_isOpen);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(b->_isTouch);
    EXPECT_EQ(b->_buttons[0].sprite->getPicture(), "common/elevator/btn_" + std::to_string(r.button) + ".png");
    // Open: the pop-up after 0.3 s.
    tap(b);
    run(0.2f);
    EXPECT_EQ(popup(), nullptr);
    run(0.2f);
    EXPECT_NE(popup(), nullptr);
  }
}

TEST_F(HospitalElevatorTest, TapOnTheShutCabinShowsThePopupAndDropsOnTheMaskFall) {
  cabinFloor(1, 0);
  enter();
  auto* cabin = find<S_elevator>("S_elevator");
  ASSERT_NE(cabin, nullptr);
  S_normal* mask = cabin->_mask.get();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->getContentSize(), Size(400, 310));
  EXPECT_EQ(mask->getParent(), cabin->getParent());
  LifeNode* prop = LifeTool.loadUI(layoutEntry("D_cup", Point(1900, 200)), layer()->_bg.get());
  ASSERT_NE(prop, nullptr);
  EXPECT_TRUE(mask->staticJudgeNode(prop));  // loose on the strip: the node falls
  EXPECT_EQ(prop->getParent(), layer()->_bg.get());
  tap(mask);
  run(0.6f);
  EXPECT_TRUE(cabin->_isOpen);
  EXPECT_NE(popup(), nullptr);
}

}  // namespace
}  // namespace town::hospital::testing
