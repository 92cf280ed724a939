// The robot restaurant on the mall's third floor: the menu ring, the kitchen's queue and the
// chef's count, the belt's routes and the hatch hand-over, the tables and the waiter's tray, the
// self-checkout, the takeaway lockers and the seats.
#include <cmath>

#include "app/luxurymall/node/RestaurantBelt.h"
#include "app/luxurymall/node/RestaurantCheckout.h"
#include "app/luxurymall/node/RestaurantKitchen.h"
#include "app/luxurymall/node/RestaurantTables.h"
#include "app/luxurymall/node/TakeawayLockers.h"
#include "app/luxurymall/node/ThirdFloorSeats.h"
#include "host/props/generic_role.h"
#include "host/props/robot_waiter.h"
#include "host/services/sound.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

using testsupport::layoutEntry;

// Most tests call the nodes' touch and drop handlers directly with chosen points, then use run()
// to let the motion finish. Dropping is staticJudgeNode(): true means the holder dealt with the
// prop, false that it goes on to whatever is asked next.
class MallRestaurantTest : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    enterFloor(3);
    // A failed ASSERT in SetUp() keeps the test body from running, so the tests can use the floor
    // without checking for the mall again.
    ASSERT_NE(mall(), nullptr);
  }
  template <class T>
  static T* node(const std::string& cls, int nth = 1) {
    return findNode<T>(LifeTool.strip(), cls, nth);
  }
  // A prop on the strip whose bottom centre lies on `local` of `holder`.
  static LifeNode* propOver(Node* holder, Point local, const std::string& cls = "D_cup", Value extra = Value::table()) {
    // The point goes from the holder's space through world space into the strip's, because the
    // prop starts as a child of the strip and not of the holder.
    Point strip = LifeTool.strip()->convertToNodeSpace(holder->convertToWorldSpace(local));
    LifeNode* p = LifeTool.loadUIAndChild(layoutEntry(cls, strip, extra), LifeTool.strip());
    return p;
  }
  // Within this class the name hides the started() that counts starts; this one only answers yes
  // or no. The comparison is strict, so a sound started at exactly `after` is not found.
  static bool started(const std::string& id, double after = -1) {
    for (auto& r : soundSystem().records())
      if (r.id == id && r.op == "start" && r.time > after) return true;
    return false;
  }
  static std::vector<int> cardDishes(S_restaurant_order* m) {
    std::vector<int> out;
    for (auto& c : m->_orderList) out.push_back(c.imgIndex);
    return out;
  }
};

TEST_F(MallRestaurantTest, MenuRingStartsAroundDishOneStepsOncePerSwipeAndEndCardsOrderNothing) {
  auto* menu = node<S_restaurant_order>("S_restaurant_order");
  ASSERT_NE(menu, nullptr);
  // The ring has 15 dishes and wraps, so with dish 1 in the middle the two places before it hold
  // 14 and 15.
  EXPECT_EQ(cardDishes(menu), (std::vector<int>{14, 15, 1, 2, 3}));
  EXPECT_TRUE(menu->takesTouches()) << "a table saved as shown opens its menu";
  // A swipe to the right: one step to the previous dish however far the finger goes.
  menu->onTouchBegan2(100, 100, {});
  menu->onTouchMoved2(106, 100, {});
  menu->onTouchMoved2(112, 100, {});
  menu->onTouchMoved2(140, 100, {});
  menu->onTouchEnded2(140, 100, {});
  // The finger moved 40 in three parts, yet the menu went back one dish only, wrapping from 1 to
  // 15.
  EXPECT_EQ(menu->_curOrderId, 15);
  run(0.6f);
  // Entry 1 held dish 15 at the start and still does. The card has moved to the centre while its
  // place in the list stayed, so the dish in the middle is not always entry 2.
  EXPECT_NEAR(menu->_orderList[1].x, 86, 0.01) << "dish 15 stands in the centre";
  // The idle rotation goes on 2 s after the step: 15 -> 1.
  run(1.6f);
  EXPECT_EQ(menu->_curOrderId, 1);
  // A tap on the hidden end card orders nothing, and the menu takes touches again 0.3 s later.
  Node* end = menu->_orderList[0].node.get();
  Point p = end->getBoundingBoxWorld().center();
  menu->onTouchBegan2(p.x, p.y, {});
  menu->onTouchEnded2(p.x, p.y, {});
  EXPECT_FALSE(menu->isPending());
  // The tap locks the menu for 0.3 s even though it ordered nothing.
  EXPECT_FALSE(menu->takesTouches());
  run(0.35f);
  EXPECT_TRUE(menu->takesTouches());
}

TEST_F(MallRestaurantTest, ChefCountsSevenLoopsAnOrderAndBackToBackOrdersAreAllDelivered) {
  auto* k = kitchenScreen();
  auto* chef = robotCookBone();
  auto* m1 = node<S_restaurant_order>("S_restaurant_order", 1);
  auto* m2 = node<S_restaurant_order>("S_restaurant_order", 2);
  ASSERT_TRUE(k && chef && m1 && m2);
  // Reports the end of a cooking loop to the chef by hand, so the loops can be counted exactly
  // without playing the animation.
  auto loop = [&] { chef->movementHandler(2, "jqr1_pr_02"); };
  k->doLoadingAct(4, m1);
  k->doLoadingAct(9, m2);
  // Orders add to the count instead of restarting it: 7 + 7 = 14.
  EXPECT_EQ(chef->_makeFoodTimes, 14);
  for (int i = 0; i < 5; ++i) loop();
  EXPECT_EQ(readyFoodList(), nullptr) << "not ready after 5 loops";
  // A dish is ready one loop before its seven are over. The first comes at loop 6 and the second
  // at loop 7 + 6 = 13, while loop 14 is left for the end of the cooking.
  loop();
  ASSERT_NE(readyFoodList(), nullptr);
  EXPECT_EQ(readyFoodList()->size(), 1u);
  // No slot takes it before the next ready event: the second dish still joins the list.
  for (int i = 0; i < 7; ++i) loop();
  ReadyList* ready = readyFoodList();
  ASSERT_EQ(ready->size(), 2u);
  // Counts the dishes that are ready but not yet collected; every loadNewFood() below takes one
  // off, down to 0.
  EXPECT_EQ(chef->_finishFoodNum, 2);
  EXPECT_EQ((*ready)[0]->foodId, 4);
  EXPECT_EQ((*ready)[1]->foodId, 9);
  EXPECT_EQ((*ready)[1]->menu.get(), m2);
  // Two slots take them in order; the chef ends at the end of the next loop.
  auto* slot = node<S_conveyor_empty>("S_conveyor_empty", 5);
  slot->loadNewFood();
  slot->loadNewFood();
  EXPECT_TRUE(ready->empty());
  EXPECT_EQ(chef->_finishFoodNum, 0);
  EXPECT_FALSE(k->_isLoading);
  // No time passes between this reading and the sound, so both carry the same time. The 0.001
  // taken off below is needed for the strict comparison in started().
  double t = soundSystem().now();
  loop();
  EXPECT_TRUE(started("sfx26118060", t - 0.001)) << "the cook end";
}

TEST_F(MallRestaurantTest, EverySeventhBreathPlaysTheWaitingMotionWithAlternatingSounds) {
  auto* chef = robotCookBone();
  ASSERT_NE(chef, nullptr);
  // The chef may have breathed since the floor was entered, so the count is put to zero before the
  // six calls that must not trigger anything.
  chef->_breathTimes = 0;
  for (int i = 0; i < 6; ++i) chef->movementHandler(2, "jqr1_hx");
  EXPECT_EQ(chef->_cookEffectId, 0);
  chef->movementHandler(2, "jqr1_hx");
  EXPECT_EQ(chef->_cookEffectId, 1);
  // The count starts anew after each waiting motion, so the next one needs seven more breaths.
  for (int i = 0; i < 7; ++i) chef->movementHandler(2, "jqr1_hx");
  EXPECT_EQ(chef->_cookEffectId, 2);
  EXPECT_TRUE(started("sfx26139017"));
  EXPECT_TRUE(started("sfx26139018"));
}

TEST_F(MallRestaurantTest, SlotRoutesPickTheNextPointAndScaleOnTheSlopes) {
  auto* slot = node<S_conveyor_empty>("S_conveyor_empty", 1);
  ASSERT_NE(slot, nullptr);
  // Status 3 runs backward and 1 forward. On the slopes the scale grows from 0.5 at height 320 by
  // up to 0.18 on the way down: at (58, 266) the slot is 54 below, on a slope of 184, which gives
  // 0.5 + 54 / 184 * 0.18 = 0.553. On the lower stretch it is 0.68.
  struct Case {
    Point at;
    int status, next;
    float scale;
  } cases[] = {
      {{527, 311}, 3, 2, 0.5f + 9.f / 196 * 0.18f}, {{525, 330}, 3, 1, 0.68f}, {{525, 115}, 3, 3, 0.68f},
      {{300, 104}, 3, 5, 0.68f},                    {{100, 108}, 3, 6, 0.68f}, {{58, 266}, 3, 8, 0.5f + 54.f / 184 * 0.18f},
      {{60, 300}, 1, 2, 0.5f + 20.f / 175 * 0.18f}, {{300, 104}, 1, 5, 0.68f}, {{535, 140}, 1, 7, 0.68f},
      {{545, 200}, 1, 8, 0.5f + 120.f / 173 * 0.18f},
  };
  for (auto& c : cases) {
    // The slot still runs from the case before; it has to stop, or that motion would carry it off
    // the new point.
    slot->stopRun();
    slot->setPosition(c.at);
    if (c.status == 3)
      slot->backwardAction();
    else
      slot->forwardAction();
    EXPECT_EQ(slot->_nextPosId, c.next) << c.at.x << "," << c.at.y << " status " << c.status;
    EXPECT_NEAR(slot->getScaleX(), c.scale, 1e-4) << c.at.x << "," << c.at.y;
  }
}

TEST_F(MallRestaurantTest, HatchHandsTheDishToAWaiterWithinFiftyOnly) {
  auto* waiter = node<D_robot7>("D_robot7");
  ASSERT_NE(waiter, nullptr);
  EXPECT_EQ(mall()->publishedNode<D_robot7>("_robotWaiter"), waiter);
  auto* menu = node<S_restaurant_order>("S_restaurant_order");
  // The distance is measured from x 3560, where the hatch hands over. The limit is 50, so 40 is
  // served and 55 is not.
  struct Case {
    float dx;
    bool handed;
  } cases[] = {{40, true}, {55, false}, {400, false}};
  int nth = 1;
  for (auto& c : cases) {
    waiter->setPosition(3560 + c.dx, 300);
    auto rec = std::make_shared<FoodOrder>();
    rec->foodId = 1;
    rec->menu = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(menu->self()));
    // The record goes straight into the ready list, past kitchen and chef. The argument true makes
    // sure there is a list, which can otherwise be null before the first dish.
    readyFoodList(true)->push_back(rec);
    // Each case uses another slot, because a dish that was not handed over stays on its own.
    auto* slot = node<S_conveyor_empty>("S_conveyor_empty", nth++);
    slot->loadNewFood();
    LifeNode* dish = nullptr;
    for (auto& ch : slot->getChildren())
      if (auto* l = asLife(ch.get()); l && l->fields.count("_order")) dish = l;
    ASSERT_NE(dish, nullptr);
    // The dish changes its parent during the run and might even be gone, so it is held by a handle
    // and checked before use.
    Handle<LifeNode> hd(std::static_pointer_cast<LifeNode>(dish->self()));
    run(0.4f);
    ASSERT_TRUE(hd.get());
    EXPECT_EQ(hd->getParent() == waiter->_plate.get(), c.handed) << "waiter " << c.dx << " away";
    if (c.handed) {
      // The plate is emptied again, so that a dish left on it cannot be the reason why the next
      // cases are refused.
      hd->removeFromPlay();
      run(0.1f);
    }
  }
}

TEST_F(MallRestaurantTest, TableTopOvalAndTheTrayTakesElevenItems) {
  // The oval has its centre at (106, 110) and half axes of 82 and 30. A point 100 to the right is
  // 18 outside and is pulled to the edge, 106 + 82 = 188. One 120 to the right is only 38 outside
  // but refused, so the tolerance of 50 is not the plain distance to the edge; twice that
  // distance, 36 and 76, would fit both results.
  struct Case {
    Point in;
    bool taken;
    Point out;
  } cases[] = {{{106, 110}, true, {106, 110}}, {{206, 110}, true, {188, 110}}, {{226, 110}, false, {}}};
  for (auto& c : cases) {
    auto p = S_restaurant_table::getOnTablePos(106, 110, 82, 30, c.in.x, c.in.y, 50);
    ASSERT_EQ(p.has_value(), c.taken) << c.in.x;
    if (p) {
      EXPECT_NEAR(p->x, c.out.x, 0.01);
      EXPECT_NEAR(p->y, c.out.y, 0.01);
    }
  }
  auto* tray = node<S_robotPlate>("S_robotPlate");
  ASSERT_NE(tray, nullptr);
  while (tray->getChildrenCount() < 10) tray->addChild(Sprite::create("x.png"));
  // Plain sprites brought the tray to ten children, so the limit counts children of every kind and
  // not just props. The cup is made small to keep its size out of the question.
  Value small = Value::object({{"size", Value(0.4)}});
  LifeNode* eleventh = propOver(tray, Point(50, 20), "D_cup", small);
  EXPECT_TRUE(tray->staticJudgeNode(eleventh));
  EXPECT_EQ(eleventh->getParent(), tray);
  LifeNode* twelfth = propOver(tray, Point(50, 20), "D_cup", small);
  EXPECT_FALSE(tray->staticJudgeNode(twelfth)) << "refused and passed on";
}

TEST_F(MallRestaurantTest, CheckoutPricesEachChangeRefusesASecondCoinAndRestoresPaid) {
  auto* reg = node<S_cash_register>("S_cash_register");
  ASSERT_NE(reg, nullptr);
  run(0.2f);
  EXPECT_FALSE(reg->_tick->isVisible());
  EXPECT_TRUE(reg->_nums[0]->isVisible());
  LifeNode* plate = nullptr;
  for (auto& c : reg->getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "d_plate") plate = l;
  ASSERT_NE(plate, nullptr);
  // A food added to the plate: a new scan within 0.1 s.
  double t = soundSystem().now();
  LifeTool.loadUIAndChild(layoutEntry("D_food", Point(40, 30)), plate);
  run(0.15f);
  EXPECT_TRUE(started("sfx26111019", t));
  // Two coins: the second during the first one's animation is refused.
  LifeNode* c1 = propOver(reg, Point(150, 150), "D_coin");
  LifeNode* c2 = propOver(reg, Point(150, 150), "D_coin");
  EXPECT_TRUE(reg->staticJudgeNode(c1));
  // The purchase is not finished yet at this moment, so it is the running animation and not the
  // paid state that refuses the coin.
  EXPECT_FALSE(reg->staticJudgeNode(c2));
  run(1.0f);
  EXPECT_TRUE(reg->_buyFinish);
  EXPECT_TRUE(reg->_tick->isVisible());
  EXPECT_FALSE(reg->_nums[0]->isVisible());
  // Paid is restored on the next visit: tick, no price.
  enterFloor(3);
  // Entering the floor again builds new nodes, so the register must be looked up anew and the old
  // pointer not used any more.
  reg = node<S_cash_register>("S_cash_register");
  run(0.3f);
  EXPECT_TRUE(reg->_buyFinish);
  EXPECT_TRUE(reg->_tick->isVisible());
  EXPECT_FALSE(reg->_nums[0]->isVisible());
}

TEST_F(MallRestaurantTest, LockerRowsByHeightAndACardOverTheScannerOpensItsDoor) {
  auto* cab = node<S_takeaway_cabinet>("S_takeaway_cabinet");
  ASSERT_NE(cab, nullptr);
  auto* door4 = cab->door(4);
  ASSERT_NE(door4, nullptr);
  // There is no door 9; an unknown number is answered with false.
  EXPECT_FALSE(cab->openDoor(9));
  // A card numbered 4 released over the scanner: a scan, door 4 opens, the card goes on.
  Point scan = cab->convertToNodeSpace(cab->_scanner->getBoundingBoxWorld().center());
  LifeNode* card = propOver(cab, scan, "D_takeaway_card", Value::object({{"tag", Value(4)}}));
  // The scan is a side effect: the card opens the door but is not taken, so it can still be
  // dropped elsewhere.
  EXPECT_FALSE(cab->staticJudgeNode(card));
  EXPECT_EQ(door4->_status, 2);
  EXPECT_FALSE(cab->openDoor(4)) << "already open";
  EXPECT_FALSE(cab->scannering()) << "still flashing";
  run(0.4f);
  EXPECT_TRUE(cab->scannering());
  cab->openDoor(3);
  cab->openDoor(5);
  Value small = Value::object({{"size", Value(0.3)}});
  // The row changes between heights 89 and 95 and is not simply the nearer shelf: 89 is closer to
  // the shelf at 119 than to the one at 40, yet goes to the lower one. Height 200 is above both
  // rows and refused.
  struct Case {
    float y;
    bool taken;
    float slotY;
  } cases[] = {{200, false, 0}, {95, true, 119}, {89, true, 40}};
  for (auto& c : cases) {
    LifeNode* p = propOver(cab, Point(80, c.y), "D_cup", small);
    EXPECT_EQ(cab->staticJudgeNode(p), c.taken) << c.y;
    if (c.taken) {
      Point bottom = cab->convertToNodeSpace(Point(p->getBoundingBoxWorld().getMidX(), p->getBoundingBoxWorld().getMinY()));
      // The prop glides into its slot, so its foot is measured again after the motion.
      run(0.3f);
      bottom = cab->convertToNodeSpace(Point(p->getBoundingBoxWorld().getMidX(), p->getBoundingBoxWorld().getMinY()));
      EXPECT_NEAR(bottom.y, c.slotY, 0.5) << c.y;
      EXPECT_TRUE(p->_ignoreDetect);
    }
  }
  // A tap on an open door closes it; a closed door only shakes its number.
  door4->onTouchBegan2(0, 0, {});
  door4->onTouchEnded2(0, 0, {});
  // The status changes at the tap itself; the wait below only lets the door finish moving before
  // it is touched again.
  EXPECT_EQ(door4->_status, 1);
  run(0.3f);
  door4->onTouchBegan2(0, 0, {});
  door4->onTouchEnded2(0, 0, {});
  EXPECT_EQ(door4->_status, 1);
}

TEST_F(MallRestaurantTest, BenchSeatsByQuarterAndTheChairSeatLowersTen) {
  auto* bench = node<S_long_chair>("S_long_chair");
  ASSERT_NE(bench, nullptr);
  // Seat 0 means no seat: x 130 falls into the gap between seats 1 and 2, x 260 into the one
  // between 2 and 3.
  struct Case {
    float x;
    int seat;
  } cases[] = {{60, 1}, {130, 0}, {200, 2}, {260, 0}, {300, 3}, {390, 4}};
  for (auto& c : cases) EXPECT_EQ(S_long_chair::seatAt(c.x), c.seat) << c.x;
  LifeNode* kid = propOver(bench, Point(200, 100), "R_child");
  ASSERT_NE(kid, nullptr);
  EXPECT_TRUE(bench->staticJudgeNode(kid));
  // Seats count from 1 and the list from 0, so seat 2 at x 200 is entry 1. It keeps the sitter's
  // name, which blocks the seat for the next one.
  EXPECT_EQ(bench->_seatConfig[1], kid->_name);
  LifeNode* other = propOver(bench, Point(220, 100), "R_child");
  EXPECT_FALSE(bench->staticJudgeNode(other)) << "seat 2 is taken";
  // The office chair: a tap lowers its seat and whoever sits there by 10.
  auto* chair = node<S_office_chair>("S_office_chair");
  ASSERT_NE(chair, nullptr);
  LifeNode* sitter = propOver(chair, Point(60, 100), "R_child");
  ASSERT_TRUE(chair->staticJudgeNode(sitter));
  // The sitter must have come to rest before the heights are read, or the end of that motion would
  // count as part of the lowering.
  run(0.4f);
  float seatY = chair->_seat->getPositionY(), sitterY = sitter->getPositionY();
  chair->onTouchBegan2(0, 0, {});
  chair->onTouchBegan2(0, 0, {});  // ignored while the seat moves
  run(0.6f);
  EXPECT_EQ(chair->_status, 2);
  EXPECT_NEAR(chair->_seat->getPositionY(), seatY - 10, 0.01);
  EXPECT_NEAR(sitter->getPositionY(), sitterY - 10, 0.01);
  EXPECT_TRUE(started("sfx26111002"));
}

TEST_F(MallRestaurantTest, TrayReturnStartsOnTheFirstDropAndCarriesEverythingAway) {
  auto* belt = node<S_capture_area>("S_capture_area");
  ASSERT_NE(belt, nullptr);
  EXPECT_EQ(belt->_status, 0);
  LifeNode* wide = propOver(belt, Point(100, 40), "D_cup");
  // Scales the cup to a width of 210, just over what the belt takes.
  wide->setScale(210 / wide->getContentSize().width);
  EXPECT_FALSE(belt->staticJudgeNode(wide)) << "200 wide";
  LifeNode* high = propOver(belt, Point(100, 170), "D_cup", Value::object({{"size", Value(0.3)}}));
  EXPECT_FALSE(belt->staticJudgeNode(high));
  int plates = 0;
  for (auto& c : belt->getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "d_plate") ++plates;
  // Two plates lay on the belt before the first drop, and the refused props neither joined them
  // nor started it. They have to leave together with the cup.
  EXPECT_EQ(plates, 2);
  LifeNode* cup = propOver(belt, Point(100, 40), "D_cup", Value::object({{"size", Value(0.3)}}));
  ASSERT_TRUE(belt->staticJudgeNode(cup));
  // The cup is removed during the run, so the raw pointer must not be used afterwards; the handle
  // can be asked whether it is still there.
  Handle<LifeNode> hc(std::static_pointer_cast<LifeNode>(cup->self()));
  EXPECT_EQ(belt->_status, 1);
  EXPECT_EQ(belt->_myInfo.get("params").get("status").asInt(), 1);
  run(6);
  int left = 0;
  for (auto& c : belt->getChildren())
    if (auto* l = asLife(c.get()); l && !l->_categoryName.empty()) ++left;
  EXPECT_EQ(left, 0) << "everything went off the end";
  EXPECT_TRUE(!hc.get() || isNodeGone(hc.get()));
  Value kids = belt->_myInfo.get("child");
  EXPECT_TRUE(!kids.isTable() || kids.size() == 0) << "their entries left with them";
}

}  // namespace
}  // namespace town::luxurymall
