// The laundry corner of the upper floor: the washer's seven slots and its 20-second wash, the
// dryer wobbling with it, the steamer's hanger and nozzle, the looks of the clothes, what a
// second visit finds, and the loops ending with the place.
#include <cmath>

#include "app/zvhome/node/S_dryer.h"
#include "app/zvhome/node/S_hanging_machine.h"
#include "app/zvhome/node/S_washer.h"
#include "zvhome_wetroom_fixture.h"

namespace town::zvhome::wettest {
namespace {

class LaundryTest : public WetRoomTest {
 protected:
  void SetUp() override {
    WetRoomTest::SetUp();
    enter({}, 300);
    washer = find<S_washer>("S_washer");
    dryer = find<S_dryer>("S_dryer");
    steamer = find<S_hanging_machine>("S_hanging_machine");
    ASSERT_TRUE(washer && dryer && steamer);
  }
  void refind() {
    washer = find<S_washer>("S_washer");
    dryer = find<S_dryer>("S_dryer");
    steamer = find<S_hanging_machine>("S_hanging_machine");
  }
  LaundryDoor* doorOf(LaundryMachine* m) {
    for (LifeNode* c : childrenOf(m, m == washer ? "S_washer_door" : "S_dryer_door"))
      return dynamic_cast<LaundryDoor*>(c);
    return nullptr;
  }
  LaundryKnob* knobOf(LaundryMachine* m) { return m->knob(); }
  void openDoor(LaundryMachine* m) {
    if (m->_doorStatus == 2) return;
    tap(doorOf(m));
    run(0.5f);
  }
  void closeDoor(LaundryMachine* m) {
    if (m->_doorStatus == 1) return;
    tap(doorOf(m));
    run(0.6f);
  }
  // Drops clothes into a machine's drum window.
  void load(LifeNode* clothes, LaundryMachine* m) { drop(clothes, m, Point(100, 120)); }
  static int clothesIn(Node* n) { return int(childrenOf(n, "D_clothes").size()); }
  static std::string digit(LaundryMachine* m, int i) { return m->_digits[size_t(i)]->getPicture(); }

  S_washer* washer = nullptr;
  S_dryer* dryer = nullptr;
  S_hanging_machine* steamer = nullptr;
};

TEST_F(LaundryTest, SevenClothesFitAnEighthAndClosedDoorDropsFallInFront) {
  EXPECT_EQ(clothesIn(washer), 2);
  // With the door closed the machine takes nothing.
  GenericProp* first = prop("D_clothes", 1);
  load(first, washer);
  EXPECT_NE(first->getParent(), washer);
  float bottom = washer->getBoundingBoxWorld().getMinY();
  EXPECT_LT(first->getBoundingBoxWorld().getMinY(), bottom - 40 + 1);

  openDoor(washer);
  for (int tag = 1; tag <= 5; ++tag) load(prop("D_clothes", tag), washer);
  ASSERT_EQ(clothesIn(washer), 7);
  for (int tag = 1; tag <= 5; ++tag) {
    SCOPED_TRACE(tag);
    GenericProp* c = prop("D_clothes", tag);
    ASSERT_EQ(c->getParent(), washer);
    int slot = *c->_basketIndex;
    EXPECT_EQ(slot, tag + 2);  // slots 3 to 7 in turn
    EXPECT_NEAR(c->getPositionY(), 105.7f + 5.4f * float(slot - 1), 0.01f);
    EXPECT_EQ(c->getLocalZOrder(), 990 + slot);
    EXPECT_TRUE(c->_ignoreDetect);
  }
  GenericProp* eighth = prop("D_clothes", 52);
  load(eighth, washer);
  EXPECT_NE(eighth->getParent(), washer);
  EXPECT_EQ(clothesIn(washer), 7);
  // Taps on the machine and the knob do nothing while the door is open.
  tap(knobOf(washer));
  run(0.3f);
  EXPECT_EQ(washer->_washStatus, 2);
}

TEST_F(LaundryTest, StackedClothesCountAndSlotsAreNeverReleased) {
  openDoor(washer);
  // Two clothes stacked on one: three in all.
  GenericProp* base = prop("D_clothes", 1);
  for (int tag : {2, 3}) {
    GenericProp* c = prop("D_clothes", tag);
    c->placeNode(base, PlaceParams{});
  }
  ASSERT_EQ(base->getSelfClothNum(), 2);
  // Five inside (the two of the layout and three singles): 5 + 3 is above seven.
  load(prop("D_clothes", 4), washer);
  load(prop("D_clothes", 5), washer);
  load(prop("D_clothes", 52), washer);
  ASSERT_EQ(washer->countClothes(), 5);
  load(base, washer);
  EXPECT_NE(base->getParent(), washer);
  // With four inside it fits.
  GenericProp* out = prop("D_clothes", 52);
  drop(out, find("S_cloth_basket"), Point(80, 90));
  ASSERT_EQ(washer->countClothes(), 4);
  base = prop("D_clothes", 1);
  load(base, washer);
  EXPECT_EQ(base->getParent(), washer);
  EXPECT_EQ(washer->countClothes(), 7);
  // Slot 5 was freed by lifting, but the flags stay: the next slot is one above the count.
  EXPECT_EQ(*base->_basketIndex, 5);
}

TEST_F(LaundryTest, ANewItemGoesOntoTheRemainingOneAfterSlotOneIsEmptied) {
  openDoor(washer);
  GenericProp* inSlot1 = prop("D_clothes", 6);
  drop(inSlot1, find("S_cloth_basket"), Point(80, 90));
  ASSERT_NE(inSlot1->getParent(), washer);
  GenericProp* fresh = prop("D_clothes", 1);
  load(fresh, washer);
  ASSERT_EQ(fresh->getParent(), washer);
  EXPECT_EQ(*fresh->_basketIndex, 2);
  EXPECT_NEAR(fresh->getPositionY(), 105.7f + 5.4f, 0.01f);
  // Clothes lifted out of the washer keep their looks for the rest of the visit.
  EXPECT_TRUE(inSlot1->_water->isVisible());
  EXPECT_TRUE(inSlot1->_wrinkle->isVisible());
}

TEST_F(LaundryTest, TwentySecondWashCountsDownAndShakesBothMachines) {
  tap(knobOf(washer));
  run(0.3f);
  ASSERT_EQ(washer->_washStatus, 1);
  EXPECT_EQ(started("sfx26116096"), 1);
  auto loop = playingState("sfx26116097");
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->area);
  EXPECT_EQ(digit(washer, 3), "zvhome/2/static/machine/temper/2.png");
  EXPECT_EQ(digit(washer, 4), "zvhome/2/static/machine/temper/0.png");
  EXPECT_NEAR(knobOf(washer)->getRotation(), 0, 0.01f);
  EXPECT_TRUE(washer->isShaking());
  EXPECT_TRUE(dryer->isShaking());
  run(0.3f);  // the digits have blinked in
  EXPECT_EQ(washer->_digits[0]->getOpacity(), 255);

  run(9.5f);  // 10 s in
  EXPECT_EQ(digit(washer, 3), "zvhome/2/static/machine/temper/1.png");
  EXPECT_EQ(digit(washer, 4), "zvhome/2/static/machine/temper/0.png");
  run(5);  // past the sound's own end: the segment loop keeps it going
  ASSERT_TRUE(playingState("sfx26116097"));
  EXPECT_LT(playingState("sfx26116097")->position, 8.4);

  run(5);  // 20 s in
  EXPECT_EQ(washer->_washStatus, 2);
  EXPECT_EQ(digit(washer, 3), "zvhome/2/static/machine/temper/0.png");
  EXPECT_EQ(digit(washer, 4), "zvhome/2/static/machine/temper/0.png");
  EXPECT_EQ(playing("sfx26116097"), 0);
  EXPECT_EQ(started("sfx26116096"), 2);
  run(0.6f);
  EXPECT_NEAR(knobOf(washer)->getRotation(), -90, 0.01f);
  EXPECT_FALSE(washer->isShaking());
  EXPECT_FALSE(dryer->isShaking());
  EXPECT_FLOAT_EQ(washer->getRotation(), 0);
  EXPECT_FLOAT_EQ(dryer->getRotation(), 0);
  EXPECT_EQ(washer->_digits[0]->getOpacity(), 0);
}

TEST_F(LaundryTest, BothMachinesWobbleWhileEitherRuns) {
  tap(knobOf(washer));
  run(0.3f);
  tap(knobOf(dryer));
  run(0.3f);
  ASSERT_EQ(dryer->_dryStatus, 1);
  ASSERT_TRUE(playingState("sfx26116098"));
  tap(knobOf(washer));  // the washer stops, the dryer runs on
  run(0.3f);
  EXPECT_EQ(washer->_washStatus, 2);
  EXPECT_TRUE(washer->isShaking());
  EXPECT_TRUE(dryer->isShaking());
  tap(knobOf(dryer));
  run(0.3f);
  EXPECT_FALSE(washer->isShaking());
  EXPECT_FALSE(dryer->isShaking());
  EXPECT_FLOAT_EQ(washer->getRotation(), 0);
  EXPECT_FLOAT_EQ(dryer->getRotation(), 0);
  // The dryer's own loop: 13.395 s back to 0.817 s.
  tap(knobOf(dryer));
  run(14.5f);
  ASSERT_TRUE(playingState("sfx26116098"));
  EXPECT_LT(playingState("sfx26116098")->position, 13.4);
}

TEST_F(LaundryTest, OpeningTheDoorEndsAWashMidMotion) {
  tap(knobOf(washer));
  run(1);
  int clicks = started("sfx26116096");
  tap(doorOf(washer));  // 3 frames pass in the tap
  EXPECT_EQ(washer->_doorStatus, 2);
  EXPECT_EQ(washer->_washStatus, 1);
  run(0.1f);
  EXPECT_EQ(washer->_washStatus, 2);
  EXPECT_EQ(started("sfx26116095"), 1);
  EXPECT_EQ(started("sfx26116082"), 1);
  EXPECT_EQ(started("sfx26116096"), clicks + 1);
  EXPECT_FALSE(washer->_cloth->isVisible());
  run(0.5f);
  EXPECT_NEAR(knobOf(washer)->getRotation(), -90, 0.01f);
  // The open door hangs from its right edge, 10 units right of its place.
  LaundryDoor* door = doorOf(washer);
  EXPECT_EQ(door->getPicture(), LaundryDoor::kOpen);
  EXPECT_FLOAT_EQ(door->getAnchorPoint().x, 1);
  EXPECT_NEAR(door->getPositionX(), 32.3f + 10, 0.01f);
  // Closed again, the drum overlays show (the count is still two).
  closeDoor(washer);
  EXPECT_EQ(door->getPicture(), LaundryDoor::kClosed);
  EXPECT_TRUE(washer->_cloth->isVisible());
  EXPECT_EQ(started("sfx26116083"), 1);
}

TEST_F(LaundryTest, DryerRefusalFallsPastTheWasher) {
  GenericProp* c = prop("D_clothes", 1);
  drop(c, dryer, Point(100, 120));
  EXPECT_NE(c->getParent(), dryer);
  EXPECT_LT(c->getBoundingBoxWorld().getMinY(), washer->getBoundingBoxWorld().getMaxY());
}

TEST_F(LaundryTest, ClothesWashedDriedAndSteamedKeepTheirLooksUntilTheNextVisit) {
  GenericProp* shirt = prop("D_clothes", 1);
  EXPECT_FALSE(shirt->_water->isVisible());
  openDoor(washer);
  load(shirt, washer);
  ASSERT_EQ(shirt->getParent(), washer);
  EXPECT_TRUE(shirt->_water->isVisible());
  EXPECT_TRUE(shirt->_wrinkle->isVisible());
  EXPECT_NEAR(shirt->_water->getPositionY(), 19.9f, 0.01f);
  closeDoor(washer);
  tap(knobOf(washer));
  run(20.5f);
  ASSERT_EQ(washer->_washStatus, 2);

  openDoor(washer);
  openDoor(dryer);
  load(shirt, dryer);
  ASSERT_EQ(shirt->getParent(), dryer);
  EXPECT_TRUE(shirt->_water->isVisible());  // the dryer leaves the looks as they are
  EXPECT_TRUE(shirt->_ignoreDetect);
  closeDoor(dryer);
  tap(knobOf(dryer));
  run(20.5f);
  ASSERT_EQ(dryer->_dryStatus, 2);

  // The layout's shirt leaves the steamer; the washed one hangs there.
  GenericProp* hanging = prop("D_clothes", 52);
  drop(hanging, find("S_cloth_basket"), Point(80, 90));
  openDoor(dryer);
  EXPECT_EQ(shirt->_status, 2);  // folded in the layout: it cannot hang
  shirt->setNodeStatus(1);
  dropAnchorAt(shirt, steamer->convertToWorldSpace(steamer->_point) + Point(0, 40));
  ASSERT_EQ(shirt->getParent(), steamer);
  EXPECT_TRUE(shirt->_wrinkle->isVisible());
  // Steam it: the nozzle follows the finger and steams while held.
  Point head = steamer->_nozzle->getBoundingBoxWorld().center();
  int id = press(head);
  moveTo(id, head + Point(-30, -20));
  EXPECT_TRUE(steamer->_steam1->isActive());
  EXPECT_TRUE(playingState("sfx26102011"));
  release(id, head + Point(-30, -20));
  run(0.5f);
  EXPECT_FALSE(steamer->_steam1->isActive());

  revisit(300);
  refind();
  GenericProp* back = nullptr;
  for (GenericProp* c : childrenOf<GenericProp>(steamer, "D_clothes")) back = c;
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->_tag, 1);
  EXPECT_FALSE(back->_water->isVisible());  // plain on the next visit away from the washer
  EXPECT_FALSE(back->_wrinkle->isVisible());
}

TEST_F(LaundryTest, SecondVisitFindsTheClothesInsideAndTheMachinesIdle) {
  openDoor(washer);
  load(prop("D_clothes", 1), washer);
  openDoor(dryer);
  load(prop("D_clothes", 2), dryer);
  closeDoor(washer);
  tap(knobOf(washer));
  run(2);
  ASSERT_EQ(washer->_washStatus, 1);
  revisit(300);
  refind();
  EXPECT_EQ(washer->_washStatus, 2);
  EXPECT_EQ(washer->_doorStatus, 1);
  EXPECT_EQ(dryer->_doorStatus, 1);
  EXPECT_EQ(playing("sfx26116097"), 0);
  EXPECT_NEAR(knobOf(washer)->getRotation(), -90, 0.01f);
  ASSERT_EQ(clothesIn(washer), 3);
  ASSERT_EQ(clothesIn(dryer), 3);
  for (GenericProp* c : childrenOf<GenericProp>(washer, "D_clothes")) {
    EXPECT_TRUE(c->_water->isVisible());  // the washer gives its looks again
    EXPECT_TRUE(c->_ignoreDetect);
  }
  GenericProp* dried = prop("D_clothes", 2);
  ASSERT_EQ(dried->getParent(), dryer);
  EXPECT_FALSE(dried->_water->isVisible());
  EXPECT_TRUE(dried->_ignoreDetect);
  EXPECT_NEAR(dried->getPositionY(), 103.2f + 5.3f * 2, 0.01f);  // slot 3
}

TEST_F(LaundryTest, MachineLoopsStopWhenTheSceneIsLeft) {
  tap(knobOf(washer));
  run(0.3f);
  tap(knobOf(dryer));
  run(0.3f);
  Point head = steamer->_nozzle->getBoundingBoxWorld().center();
  press(head);
  run(0.3f);
  ASSERT_EQ(playing("sfx26116097") + playing("sfx26116098") + playing("sfx26102011"), 3);
  Director::instance().endRunningScene();
  run(0.1f);
  EXPECT_EQ(playing("sfx26116097"), 0);
  EXPECT_EQ(playing("sfx26116098"), 0);
  EXPECT_EQ(playing("sfx26102011"), 0);
}

// ---------------- Steamer ----------------

TEST_F(LaundryTest, LayoutShirtHangsAtTheHangPoint) {
  GenericProp* shirt = prop("D_clothes", 52);
  ASSERT_EQ(shirt->getParent(), steamer);
  Rect box = shirt->getBoundingBoxWorld();
  Point top = steamer->convertToNodeSpace(Point(box.getMidX(), box.getMaxY()));
  EXPECT_NEAR(top.x, 52.0f, 0.1f);
  EXPECT_NEAR(top.y, 284.7f, 0.1f);
  EXPECT_TRUE(shirt->_ignoreDetect);
}

TEST_F(LaundryTest, HangTestByDistanceFoldAndOccupancy) {
  Point hang = steamer->convertToWorldSpace(steamer->_point);
  GenericProp* second = prop("D_clothes", 1);
  second->setNodeStatus(1);
  // Another shirt hangs already: refused, folded and dropped in front.
  dropAnchorAt(second, hang);
  EXPECT_NE(second->getParent(), steamer);
  EXPECT_EQ(second->_status, 2);

  GenericProp* first = prop("D_clothes", 52);
  drop(first, find("S_cloth_basket"), Point(80, 90));
  ASSERT_NE(first->getParent(), steamer);

  struct Case {
    const char* what;
    float dy;
    int status;
    bool hangs;
  };
  for (const Case& c :
       {Case{"80 away", 80, 1, false}, Case{"folded", 0, 2, false}, Case{"60 away", 60, 1, true}}) {
    SCOPED_TRACE(c.what);
    GenericProp* shirt = prop("D_clothes", 2);
    // Back on the floor right of the potting table, whose right part answers up to x 754.
    if (shirt->getParent() != find("S_cloth_basket")) toFloor(shirt, 800);
    shirt->setNodeStatus(c.status);
    int clicks = started("sfx26102045");
    int landings = started("sfx26101003");
    dropAnchorAt(shirt, hang + Point(0, c.dy));
    EXPECT_EQ(shirt->getParent() == steamer, c.hangs);
    EXPECT_EQ(started("sfx26102045") - clicks, c.hangs ? 1 : 0);
    if (c.hangs) {
      EXPECT_EQ(started("sfx26101003"), landings);  // no placement sound
      EXPECT_EQ(shirt->getLocalZOrder(), 1);
      EXPECT_NEAR(shirt->getScaleX(), 1.5f, 0.01f);
      EXPECT_FLOAT_EQ(shirt->_size, 1);
    } else {
      EXPECT_EQ(shirt->_status, 2);
    }
  }
}

TEST_F(LaundryTest, NozzleReachRaisingAndReturn) {
  Point base = steamer->convertToWorldSpace(steamer->_part->getPosition());
  Point head = steamer->_nozzle->getBoundingBoxWorld().center();
  int id = press(head);
  run(0.2f);  // the stand's squash is over
  // Far below the hose base: at the base's height, 150 to the side.
  moveTo(id, base + Point(0, -300 - 20));
  Point n = steamer->_nozzle->getPosition();
  Point b = steamer->_part->getPosition();
  EXPECT_NEAR(n.y, b.y, 0.01f);
  EXPECT_NEAR(n.x, b.x + 150, 0.01f);
  // Within reach it follows the finger, 20 higher.
  moveTo(id, base + Point(-40, 60 - 20));
  EXPECT_NEAR(steamer->_nozzle->getPositionX(), b.x - 40, 0.01f);
  EXPECT_NEAR(steamer->_nozzle->getPositionY(), b.y + 60, 0.01f);
  SoundHandle work = steamer->_workSound;
  EXPECT_TRUE(soundSystem().hasTimeCallback(work));

  release(id, base);
  EXPECT_TRUE(steamer->isReturning());
  EXPECT_FALSE(steamer->_steam1->isActive());
  EXPECT_FALSE(soundSystem().hasTimeCallback(work));
  EXPECT_NEAR(soundSystem().state(work)->position, 4.147, 0.05);
  // A touch during the return does nothing.
  tapAt(head);
  run(0.4f);
  EXPECT_FALSE(steamer->isReturning());
  EXPECT_FALSE(steamer->isHeld());
  EXPECT_NEAR(steamer->_nozzle->getPositionX(), steamer->nozzleHome().x, 0.01f);
  EXPECT_NEAR(steamer->_nozzle->getPositionY(), steamer->nozzleHome().y, 0.01f);
}

TEST_F(LaundryTest, QuickReleaseNeverInstallsTheLoopButStillPlaysTheTail) {
  Point head = steamer->_nozzle->getBoundingBoxWorld().center();
  int id = press(head);
  SoundHandle work = steamer->_workSound;
  release(id, head);
  EXPECT_FALSE(soundSystem().hasTimeCallback(work));
  run(0.2f);
  EXPECT_FALSE(soundSystem().hasTimeCallback(work));
  auto st = soundSystem().state(work);
  ASSERT_TRUE(st);
  EXPECT_GT(st->position, 4.1);
}

TEST_F(LaundryTest, PropsDroppedOnTheSteamerFallInFront) {
  GenericProp* toy = prop("D_pout", 1);
  ASSERT_NE(toy, nullptr);
  drop(toy, steamer, Point(50, 150));
  EXPECT_NE(toy->getParent(), steamer);
  EXPECT_LT(bottomIn(toy, steamer).y, 1);
}

}  // namespace
}  // namespace town::zvhome::wettest
