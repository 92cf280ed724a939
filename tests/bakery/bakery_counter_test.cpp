// The coffee machine, its nozzle and the candy dispensers.
#include "app/bakery/node/Candy.h"
#include "app/bakery/node/Coffee.h"
#include "bakery_fixture.h"
#include "host/props/generic_prop.h"

namespace town::bakery {
namespace {

// Drops props on the coffee machine, taps it, the candy bottle and the candy bar, and checks the
// resulting seats, colours and candy lists. SetUp enters the bakery for every test and keeps raw
// pointers into that visit's node tree, so a test that leaves the scene must look its nodes up
// again. Most taps call onTouchBegan2 directly and bypass touch dispatch. After that run()
// advances the time that drops, pours and candy animations need before their result can be read.
class BakeryCounterTest : public BakeryTest {
 protected:
  void SetUp() override {
    BakeryTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
    machine_ = findNode<S_coffee_machine>(ml_->_bg.get(), "S_coffee_machine");
    ASSERT_NE(machine_, nullptr);
  }
  static GenericProp* prop(LifeNode* n) { return dynamic_cast<GenericProp*>(n); }
  // Seats count from 1, so 0 stands for no seat, and a prop without the parameter reads as 0 too.
  static int posIndex(LifeNode* n) { return n->_myInfo.get("params").get("posIndex").asInt(0); }
  void tapMachineAt(float x) {
    Touches none;
    machine_->onTouchBegan2(machine_->convertToWorldSpace(Point(x, 60)).x,
                            machine_->convertToWorldSpace(Point(x, 60)).y, none);
  }
  MainLayer* ml_ = nullptr;
  S_coffee_machine* machine_ = nullptr;
};

TEST_F(BakeryCounterTest, PourUsesTheFilterOfItsOutletAndFillsTheCupBelow) {
  auto* filter = prop(findNode(machine_, "D_filterScreen"));
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->_color, 2) << "the table's filter holds ground coffee";
  EXPECT_EQ(machine_->_seats1[0], 1);
  LifeNode* cup = makeProp("D_cup", 17);
  moveFootTo(cup, machine_, {40, 30});
  // True means that the machine has taken over the drop, not that it keeps the node: the second
  // cup and the loose filter below also get true and still end up outside it.
  ASSERT_TRUE(machine_->staticJudgeNode(cup));
  run(0.4f);
  ASSERT_EQ(cup->getParent(), machine_);
  EXPECT_EQ(posIndex(cup), 1);
  // A second cup in the same seat falls to the floor.
  LifeNode* second = makeProp("D_cup", 3);
  moveFootTo(second, machine_, {30, 30});
  EXPECT_TRUE(machine_->staticJudgeNode(second));
  run(0.6f);
  EXPECT_NE(second->getParent(), machine_);

  tapMachineAt(40);
  EXPECT_FALSE(machine_->_canTouch);
  // The colour passes at the tap itself, before time advances: the filter's 2 goes to the cup and
  // the filter turns to 4. The next pour reads that 4, so the same cup goes from 2 to 4.
  EXPECT_EQ(prop(cup)->_colorId.value_or(0), 2) << "coffee from the filled filter";
  EXPECT_EQ(filter->_color, 4);
  EXPECT_FALSE(filter->_myInfo.get("params").get("powderShow").truthy());
  tapMachineAt(100);  // locked while pouring
  run(1.7f);
  EXPECT_TRUE(machine_->_canTouch);
  tapMachineAt(40);
  EXPECT_EQ(prop(cup)->_colorId.value_or(0), 4) << "the used filter gives water";
  run(1.7f);
  // A filter dropped on the top falls; another small item stands at y 120.
  LifeNode* loose = makeProp("D_filterScreen", 1);
  moveFootTo(loose, machine_, {100, 130});
  EXPECT_TRUE(machine_->staticJudgeNode(loose));
  run(0.6f);
  EXPECT_NE(loose->getParent(), machine_);
  LifeNode* bottle = makeProp("D_cup", 3);
  moveFootTo(bottle, machine_, {100, 130});
  ASSERT_TRUE(machine_->staticJudgeNode(bottle));
  run(0.4f);
  EXPECT_NEAR(footOf(bottle, machine_).y, 120, 0.6f);
  // Lifting the cup frees its seat.
  machine_->nodeTouchBegan(cup);
  EXPECT_EQ(posIndex(cup), 0);
  EXPECT_EQ(machine_->_seats[0], 0);
}

TEST_F(BakeryCounterTest, BottleAlternatesItsTwoCandiesAndKeepsTwenty) {
  auto* bottle = findNode<S_candy_bottle>(ml_->_bg.get(), "S_candy_bottle", 1, 1);
  ASSERT_NE(bottle, nullptr);
  Touches none;
  bottle->onTouchBegan2(0, 0, none);
  run(0.1f);
  bottle->onTouchBegan2(0, 0, none);  // during the squash: ignored
  run(1);
  auto& list = ml_->candyList(1);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->_tag, 87);
  EXPECT_FALSE(list[0]->_ignoreTouch);
  EXPECT_TRUE(LifeTool.inPlaceLayout(list[0].get()));
  bottle->onTouchBegan2(0, 0, none);
  run(1);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]->_tag, 88);
  // Two candies are there already, so these taps bring the total made to 22 and push the list past
  // its cap. Each tap needs its own second, as one made during the squash would be dropped.
  for (int i = 0; i < 20; ++i) {
    bottle->onTouchBegan2(0, 0, none);
    run(1);
  }
  EXPECT_EQ(list.size(), S_candy_bottle::kMaxCandies);
  leave();
  ml_ = enter();
  EXPECT_EQ(ml_->candyList(1).size(), S_candy_bottle::kMaxCandies) << "found again";
  // The earlier pointer belongs to the visit that was left; the new scene has its own bottle.
  bottle = findNode<S_candy_bottle>(ml_->_bg.get(), "S_candy_bottle", 1, 1);
  bottle->onTouchBegan2(0, 0, none);
  run(1);
  EXPECT_EQ(ml_->candyList(1).back()->_tag, 87) << "a new visit starts with the first sort";
  EXPECT_EQ(ml_->candyList(1).size(), S_candy_bottle::kMaxCandies);
}

TEST_F(BakeryCounterTest, ATapOnABottleReachesItThroughTheLongCabinetsDropBox) {
  auto* b = findNode<S_candy_bottle>(ml_->_bg.get(), "S_candy_bottle", 1, 1);
  ASSERT_NE(b, nullptr);
  // Strip position plus local x gives the screen x, so this centres the bottle: with w_2 at 500
  // and the bottle at 1500, the strip goes to -1000.
  LifeTool.strip()->scrollTo(V.w_2 - ml_->_bg->convertToNodeSpace(b->worldpoint()).x);
  run(0.1f);
  tap(b);
  run(1);
  EXPECT_EQ(ml_->candyList(1).size(), 1u);
}

TEST_F(BakeryCounterTest, BarPushesItsCandyOutLeftAndKeepsEighteen) {
  auto* bar = findNode<S_candy_bar>(ml_->_bg.get(), "S_candy_bar", 1, 2);
  ASSERT_NE(bar, nullptr);
  auto& list = ml_->candyList(MainLayer::kBarCandyList);
  // The layout may already hold bar candies, so growth is measured from this count and not from
  // zero.
  size_t before = list.size();
  Touches none;
  bar->onTouchBegan2(0, 0, none);
  run(1.2f);
  ASSERT_EQ(list.size(), before + 1);
  LifeNode* candy = list.back().get();
  EXPECT_EQ(candy->_tag, 114);
  EXPECT_FALSE(candy->_ignoreTouch);
  for (int i = 0; i < 20; ++i) {
    bar->onTouchBegan2(0, 0, none);
    run(1.2f);
  }
  EXPECT_EQ(list.size(), S_candy_bar::kMaxCandies + 1);
}

}  // namespace
}  // namespace town::bakery
