// The production line: belt presses and the stop rule, the busy count, the station windows,
// the bowls' pour, recolour, stir, lift, refusals and throw, the output table, the machines'
// food and colour tables, the funnel, the buttons' one callback and the choosers, bake and
// stamp together, and the shelf above the baking machine.
#include <cmath>

#include "app/bakery/node/Line.h"
#include "app/bakery/node/Machines.h"
#include "app/bakery/node/S_conveyor_belt.h"
#include "app/bakery/node/S_conveyor_bowl.h"
#include "app/bakery/node/S_machine_btn.h"
#include "bakery_fixture.h"
#include "host/props/dough_prop.h"

namespace town::bakery {
namespace {

class BakeryLineTest : public BakeryTest {
 protected:
  void SetUp() override {
    BakeryTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
    belt_ = lineBelt();
    ASSERT_NE(belt_, nullptr);
    button_ = ml_->publishedNode<S_conveyor_button>("_conveyorBtn");
    ASSERT_NE(button_, nullptr);
  }
  // The bowl with a tag (1 to 12, the table's order).
  S_conveyor_bowl* bowl(int tag) {
    for (auto& l : belt_->_lines)
      if (S_conveyor_bowl* b = l.bowl.get(); b && b->_tag == tag) return b;
    return nullptr;
  }
  bool press() { return button_->touchSwitchEvent(button_->firstButton()); }
  // A press and the time the belt needs for one stop.
  void pressAndWait() {
    ASSERT_TRUE(press());
    run(2);
  }
  static bool near(Point a, Point b, float d = 3) {
    return std::fabs(a.x - b.x) <= d && std::fabs(a.y - b.y) <= d;
  }
  // A prop made in the strip at a point.
  LifeNode* prop(const std::string& cls, int tag, Value extra = Value::table(), Point at = {3700, 200}) {
    Value params = extra.deepCopy();
    params["tag"] = tag;
    params["position"] = Value(at);
    LifeNode* n = LifeTool.loadUI(Value::object({{"node", Value(cls)}, {"params", params}}), ml_->_bg.get());
    if (n) n->updateNodeData();
    return n;
  }
  template <class T>
  T* machine(const std::string& cls) {
    return findNode<T>(ml_->_bg.get(), cls);
  }
  // A dough put into a bowl that stands at a station.
  DoughProp* doughIn(S_conveyor_bowl* b, int tag, bool batter) {
    b->_colorId = tag;
    return b->doughAppear(batter);
  }

  MainLayer* ml_ = nullptr;
  S_conveyor_belt* belt_ = nullptr;
  S_conveyor_button* button_ = nullptr;
};

TEST_F(BakeryLineTest, PressSequenceFromTheTableAndTwelvePressesGoAround) {
  const int stops[12] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  EXPECT_FALSE(bowl(12)->isVisible());
  EXPECT_FLOAT_EQ(bowl(1)->getScale(), 0.6f);
  pressAndWait();
  EXPECT_FALSE(belt_->isMoving());
  EXPECT_EQ(bowl(12)->_nextPosId, 2);  // the flag bowl came round to point 1
  EXPECT_TRUE(near(bowl(12)->getPosition(), S_conveyor_belt::routePoint(1)));
  EXPECT_TRUE(bowl(12)->isVisible());
  EXPECT_FALSE(bowl(11)->isVisible());  // hidden at point 13, nothing thrown
  EXPECT_EQ(eventCount("recordzvmkfst149"), 0);
  EXPECT_TRUE(near(bowl(1)->getPosition(), S_conveyor_belt::routePoint(3)));
  EXPECT_FLOAT_EQ(bowl(1)->getScale(), 1);
  // The second press passes point 2 without a halt.
  pressAndWait();
  EXPECT_TRUE(near(bowl(12)->getPosition(), S_conveyor_belt::routePoint(3)));
  for (int i = 2; i < 12; ++i) pressAndWait();
  for (int tag = 1; tag <= 12; ++tag) {
    SCOPED_TRACE(tag);
    EXPECT_TRUE(near(bowl(tag)->getPosition(), S_conveyor_belt::routePoint(stops[tag - 1]), 6));
    EXPECT_EQ(bowl(tag)->_nextPosId, stops[tag - 1] + 1);
  }
  EXPECT_EQ(eventCount("recordzvmkfst148"), 12);
  // Every stop was saved.
  Value p = bowl(5)->_myInfo.get("params");
  EXPECT_EQ(p.get("nextPosId").asInt(), 7);
}

TEST_F(BakeryLineTest, PressesRefusedWhileAButtonStartedWorkRunsAndOnceWithinTheLock) {
  auto* stir = machine<S_machine_stir>("S_machine_stir");
  ASSERT_NE(stir, nullptr);
  stir->pressWorkButton();
  EXPECT_EQ(belt_->_workMachineNum, 1);
  EXPECT_FALSE(press());
  run(0.5f);
  EXPECT_FALSE(press());  // a stir with dough lasts 1.76 s
  run(1.4f);
  EXPECT_EQ(belt_->_workMachineNum, 0);
  EXPECT_TRUE(press());
  run(0.5f);
  EXPECT_TRUE(press());  // within 1.6 s: ignored
  run(2);
  EXPECT_EQ(eventCount("recordzvmkfst148"), 1);
  EXPECT_TRUE(near(bowl(1)->getPosition(), S_conveyor_belt::routePoint(3)));
  EXPECT_EQ(bowl(2)->_nextPosId, 5);
}

TEST_F(BakeryLineTest, EachStopIsFoundByItsOwnStationOnly) {
  struct Row {
    Station station;
    int stop;
  };
  const Row rows[] = {{Station::Charge, 3}, {Station::Color, 4}, {Station::Stir, 5},
                      {Station::Mould, 6},  {Station::Oven, 10}, {Station::Stamp, 12}};
  for (const Row& r : rows) {
    for (int p = 1; p <= 14; ++p) {
      if (p == 2 || p == 14) continue;
      EXPECT_EQ(inStationWindow(r.station, S_conveyor_belt::routePoint(p)), p == r.stop)
          << "station " << int(r.station) << " point " << p;
    }
  }
  EXPECT_TRUE(inStationWindow(Station::Mould, {633, 192}));
  EXPECT_TRUE(inStationWindow(Station::Mould, {703, 192}));
  EXPECT_FALSE(inStationWindow(Station::Mould, {704, 192}));
  EXPECT_FALSE(inStationWindow(Station::Color, {419, 192}));
  EXPECT_TRUE(inStationWindow(Station::Oven, {985, 24}) == false);
  EXPECT_EQ(stationBowl(Station::Charge), bowl(2));
  EXPECT_EQ(stationBowl(Station::Stir), bowl(4));
  EXPECT_EQ(stationBowl(Station::Stamp), nullptr);  // the bowl there is empty
}

TEST_F(BakeryLineTest, PourFillsAnEmptyBowlAfterItsFramesAndSaves) {
  S_conveyor_bowl* b = bowl(3);  // empty, at the colour machine
  b->loadPaste(4);
  run(0.3f);
  EXPECT_TRUE(b->isFilling());
  b->loadPaste(5);  // ignored while filling
  run(0.8f);
  ASSERT_NE(b->dough(), nullptr);
  EXPECT_EQ(b->dough()->_tag, 4);
  EXPECT_TRUE(b->dough()->_isCookie);
  Value p = b->_myInfo.get("params");
  EXPECT_EQ(p.get("colorId").asInt(), 4);
  EXPECT_TRUE(p.get("hasPaste").truthy());
  ASSERT_EQ(b->_myInfo.get("child").size(), 1u);
  EXPECT_EQ(b->_myInfo.get("child").at(0).get("node").asString(), "D_dough");
  // Recolour: batter with nothing on it waits for the juice (0.8 s).
  b->changePasteColor(6);
  EXPECT_EQ(b->_myInfo.get("params").get("colorId").asInt(), 6);
  EXPECT_TRUE(b->dough()->_ignoreTouch);
  run(0.5f);
  EXPECT_EQ(b->dough()->_tag, 4);
  run(0.4f);
  EXPECT_EQ(b->dough()->_tag, 6);
  EXPECT_FALSE(b->dough()->_ignoreTouch);
  // Stirring keeps colour and state and clears hasPaste; then a recolour needs no juice.
  int status = b->dough()->_status;
  b->changeToDough();
  ASSERT_NE(b->dough(), nullptr);
  EXPECT_EQ(b->dough()->_tag, 6);
  EXPECT_EQ(b->dough()->_status, status);
  EXPECT_FALSE(b->dough()->_isCookie);
  EXPECT_FALSE(b->_myInfo.get("params").get("hasPaste").truthy());
  EXPECT_EQ(b->_myInfo.get("child").size(), 1u);
  b->changePasteColor(2);
  run(0.45f);
  EXPECT_EQ(b->dough()->_tag, 2);
  EXPECT_EQ(b->dough()->_myInfo.get("params").get("tag").asInt(), 2);
}

TEST_F(BakeryLineTest, LiftingBatterClearsHasPasteAndBowlsRefuseWhatTheyCannotTake) {
  S_conveyor_bowl* b = bowl(2);  // batter at the batter machine
  DoughProp* d = b->dough();
  ASSERT_NE(d, nullptr);
  b->nodeTouchBegan(d);
  EXPECT_FALSE(b->_myInfo.get("params").get("hasPaste").truthy());
  EXPECT_EQ(b->dough(), nullptr);
  struct Row {
    const char* what;
    S_conveyor_bowl* target;
    bool foodOn;
    bool expect;
  };
  // The bowl at point 1 is small, the one at 13 hidden, the one at 5 full.
  const Row rows[] = {{"small bowl", bowl(1), false, false},
                      {"hidden bowl", bowl(12), false, false},
                      {"full bowl", bowl(4), false, false},
                      {"food on it", bowl(3), true, false},
                      {"empty bowl", bowl(3), false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* dough = prop("D_dough", 3, Value::object({{"isCookie", true}}));
    ASSERT_NE(dough, nullptr);
    if (r.foodOn) {
      LifeNode* food = LifeTool.loadUI(
          Value::object({{"node", "D_food"}, {"params", Value::object({{"tag", 2}})}}), dough);
      ASSERT_NE(food, nullptr);
    }
    EXPECT_EQ(r.target->staticJudgeNode(dough), r.expect);
    if (!r.expect) dough->removeFromParent();
  }
  EXPECT_NE(bowl(3)->dough(), nullptr);
  EXPECT_FALSE(bowl(3)->_myInfo.get("params").get("hasPaste").truthy());
  // A dough is refused also by a bowl that holds one and by the output table's neighbour.
  LifeNode* other = prop("D_foodFruit", 8);
  EXPECT_FALSE(bowl(5)->staticJudgeNode(other));
}

TEST_F(BakeryLineTest, ThrowLandsOnTheTableBandAndTheTableRefusesNothing) {
  auto* table = ml_->publishedNode<S_conveyor_table>("_conveyorTable");
  ASSERT_NE(table, nullptr);
  for (int i = 0; i < 6; ++i) {
    S_conveyor_bowl* b = bowl(8);  // dough at point 9
    if (!b->dough()) doughIn(b, 2, false);
    b->resetInfo();
    EXPECT_EQ(b->dough(), nullptr);
  }
  EXPECT_EQ(eventCount("recordzvmkfst149"), 6);
  run(0.5f);
  int landed = 0;
  for (auto& c : table->getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->className() != "D_dough") continue;
    ++landed;
    Point p = l->getPosition();
    EXPECT_GE(p.x, 40);
    EXPECT_LE(p.x, 80);
    EXPECT_GE(p.y, 20);
    EXPECT_LE(p.y, 30);
    EXPECT_FALSE(l->_ignoreTouch);
  }
  EXPECT_EQ(landed, 6);
  EXPECT_EQ(table->_myInfo.get("child").size(), 6u);
  bowl(9)->resetInfo();  // an empty bowl throws nothing
  EXPECT_EQ(eventCount("recordzvmkfst149"), 6);
  // A small prop lands in the slanted band; a wide one and the wheelchair fall to the floor.
  LifeNode* cup = prop("D_cup", 2, Value::table(), table->convertToWorldSpace({60, 30}) - Point(0, 0));
  cup->setPosition(ml_->_bg->convertToNodeSpace(table->convertToWorldSpace({60, 30})));
  EXPECT_TRUE(table->staticJudgeNode(cup));
  EXPECT_EQ(cup->getParent(), table);
  LifeNode* wide = prop("D_toy", 1);
  wide->setContentSize(Size(200, 30));
  EXPECT_TRUE(table->staticJudgeNode(wide));
  EXPECT_NE(wide->getParent(), table);
}

TEST_F(BakeryLineTest, BatterMachineFoodTableColourTableAndFunnel) {
  auto* charge = machine<S_machine_charge>("S_machine_charge");
  ASSERT_NE(charge, nullptr);
  struct Row {
    const char* cls;
    int tag;
    int status;
    bool taken;
  };
  const Row rows[] = {{"D_foodRaw", 22, 1, true},     {"D_foodRaw", 23, 1, false},
                      {"D_foodEeg", 1, 1, true},      {"D_drinks", 3, 1, true},
                      {"D_drinks", 3, 2, false},      {"D_drinks", 4, 1, false},
                      {"D_seasioning", 12, 1, true},  {"D_seasioning", 13, 1, false},
                      {"D_foodFruit", 99, 1, true},   {"D_toy", 1, 1, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.cls) + " " + std::to_string(r.tag));
    LifeNode* n = prop(r.cls, r.tag, Value::object({{"status", r.status}}));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(isBatterFood(n), r.taken);
    EXPECT_EQ(charge->staticJudgeNode(n), r.taken);
    run(0.5f);
    if (!r.taken) n->removeFromParent();
  }
  // Milk and flour as the host makes them.
  LifeNode* milk = prop("D_drinks", 3);
  EXPECT_EQ(milk->_categoryName, "d_drinks");
  EXPECT_EQ(milk->_status, 1);
  EXPECT_EQ(prop("D_seasioning", 12)->_categoryName, "d_seasioning");
  // Five foods taken: the funnel ran 0, 1, 1.1 and stays there.
  EXPECT_FLOAT_EQ(charge->_bowlPasteScY, 1.1f);
  EXPECT_FLOAT_EQ(float(charge->_myInfo.get("params").get("bowlPasteScY").asNumber()), 1.1f);
  EXPECT_EQ(charge->_colorIndex, 1);  // no tag of the table yet
  // A fruit of tag 8 gives colour 4 and one pour.
  Handle<LifeNode> fruit(std::static_pointer_cast<LifeNode>(prop("D_foodFruit", 8)->self()));
  EXPECT_TRUE(charge->staticJudgeNode(fruit.get()));
  run(0.5f);
  EXPECT_EQ(charge->_colorIndex, 4);
  EXPECT_EQ(charge->_myInfo.get("params").get("colorIndex").asInt(), 4);
  EXPECT_TRUE(isNodeGone(fruit.get()));
  struct Tag {
    int tag;
    std::optional<int> colour;
  };
  for (Tag t : {Tag{8, 4}, Tag{6, 3}, Tag{21, 2}, Tag{20, 6}, Tag{18, 5}, Tag{17, 3}, Tag{38, 6},
                Tag{1, std::nullopt}, Tag{99, std::nullopt}})
    EXPECT_EQ(foodTagColor(t.tag), t.colour) << t.tag;
  // The used-up food does not come back on the next visit.
  leave();
  int fruits8 = 0;
  std::function<void(const Value&)> walk = [&](const Value& l) {
    for (size_t i = 0; i < l.size(); ++i) {
      Value e = l.at(i);
      if (e.get("node").asString() == "D_foodFruit" && e.get("params").get("tag").asInt() == 8 &&
          e.get("params").get("position").asPoint() == Point(3700, 200))
        ++fruits8;
      walk(e.get("child"));
    }
  };
  walk(savedLayout());
  EXPECT_EQ(fruits8, 0);
}

TEST_F(BakeryLineTest, WorkButtonCallsBackOncePerAcceptedPressAndChoosersWrap) {
  auto* charge = machine<S_machine_charge>("S_machine_charge");
  auto* mould = machine<S_machine_mould>("S_machine_mould");
  auto* printing = machine<S_machine_printing>("S_machine_printing");
  ASSERT_TRUE(charge && mould && printing);
  ASSERT_TRUE(charge->_btn);
  charge->pressWorkButton();
  charge->pressWorkButton();  // ignored: no second pour, nothing recorded
  EXPECT_EQ(eventCount("recordzvmkfst147"), 1);
  EXPECT_EQ(belt_->_workMachineNum, 1);
  run(1.3f);
  EXPECT_EQ(belt_->_workMachineNum, 0);
  EXPECT_FALSE(charge->_btn->_beClickWork);
  // The choosers: forward from the last wraps to 1, back from 1 wraps to the last.
  auto* mouldChooser = findNode<S_machine_btn_choose>(mould, "S_machine_btn_choose");
  auto* printChooser = findNode<S_machine_btn_choose>(printing, "S_machine_btn_choose");
  ASSERT_TRUE(mouldChooser && printChooser);
  mould->_iconIndex = 5;
  mouldChooser->touchSwitchEvent(0);
  EXPECT_EQ(mould->_iconIndex, 1);
  mouldChooser->touchSwitchEvent(1);
  EXPECT_EQ(mould->_iconIndex, 5);
  EXPECT_EQ(mould->_myInfo.get("params").get("iconIndex").asInt(), 5);
  printing->_iconIndex = 6;
  printChooser->touchSwitchEvent(0);
  EXPECT_EQ(printing->_iconIndex, 1);
  printChooser->touchSwitchEvent(1);
  EXPECT_EQ(printing->_iconIndex, 6);
  // A tap between the arrows does nothing.
  Point between = printChooser->convertToWorldSpace({28, 60});
  printChooser->onTouchBegan2(between.x, between.y, {});
  EXPECT_EQ(printing->_iconIndex, 6);
  // The press shapes a dough in the mould window.
  DoughProp* d = doughIn(bowl(5), 2, false);
  ASSERT_NE(d, nullptr);
  mould->pressWorkButton();
  EXPECT_TRUE(mould->_isWork);
  Point arrow = mouldChooser->convertToWorldSpace({15, 20});
  mouldChooser->onTouchBegan2(arrow.x, arrow.y, {});  // ignored during the press
  EXPECT_EQ(mould->_iconIndex, 5);
  run(0.8f);
  EXPECT_FALSE(mould->_isWork);
  EXPECT_EQ(d->_shape, 5);
  EXPECT_EQ(d->_myInfo.get("params").get("shape").asInt(), 5);
}

TEST_F(BakeryLineTest, BakeAndStampTogetherHoldTheBeltUntilBothEnd) {
  auto* printing = machine<S_machine_printing>("S_machine_printing");
  ASSERT_NE(printing, nullptr);
  ASSERT_TRUE(printing->_pole);
  DoughProp* baked = doughIn(bowl(9), 2, false);     // point 10, the oven
  DoughProp* stamped = doughIn(bowl(11), 2, false);  // point 12, the stamp
  ASSERT_TRUE(baked && stamped);
  printing->_iconIndex = 3;
  printing->pressWorkButton();
  printing->_pole->forceBeClickEvent();
  EXPECT_EQ(belt_->_workMachineNum, 2);
  EXPECT_TRUE(baked->_isRipe);
  run(0.8f);
  EXPECT_EQ(stamped->_icon, 3);
  EXPECT_EQ(belt_->_workMachineNum, 1);  // the stamp is back up after 0.7 s
  EXPECT_FALSE(press());
  run(1.3f);
  EXPECT_EQ(belt_->_workMachineNum, 0);
  EXPECT_TRUE(press());
  EXPECT_TRUE(baked->_myInfo.get("params").get("isRipe").truthy());
  EXPECT_EQ(stamped->_myInfo.get("params").get("icon").asInt(), 3);
}

TEST_F(BakeryLineTest, ShelfAboveTheBakingMachine) {
  auto* shelf = machine<S_machine_printing_normal>("S_machine_printing_normal");
  auto* printing = machine<S_machine_printing>("S_machine_printing");
  ASSERT_TRUE(shelf && printing);
  auto dropAt = [&](LifeNode* n, Point local) {
    Rect box = n->getCascadeBoundingBoxWorld();
    Point world = shelf->convertToWorldSpace(local);
    Point shift = world - Point(box.getMidX(), box.getMinY());
    n->setPosition(n->getPosition() + ml_->_bg->convertToNodeSpace(shift) -
                   ml_->_bg->convertToNodeSpace(Point(0, 0)));
    return shelf->staticJudgeNode(n);
  };
  LifeNode* cup = prop("D_cup", 2);
  LifeNode* milk = prop("D_drinks", 3);
  ASSERT_TRUE(dropAt(cup, {300, 200}));
  ASSERT_TRUE(dropAt(milk, {300, 200}));
  EXPECT_EQ(cup->getParent(), printing);
  EXPECT_EQ(milk->getParent(), printing);
  run(0.5f);
  float cupFoot = cup->getBoundingBox().getMinY();
  float milkFoot = milk->getBoundingBox().getMinY();
  EXPECT_NEAR(milkFoot - cupFoot, 7, 0.5);
  EXPECT_FALSE(dropAt(prop("D_trunk", 1), {300, 200}));
  EXPECT_FALSE(dropAt(prop("D_cup", 3), {300, 114}));
  EXPECT_TRUE(dropAt(prop("D_cup", 4), {300, 115}));
}

}  // namespace
}  // namespace town::bakery
