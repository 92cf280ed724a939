// The kitchen: ovens and their cabinet, the two counters and the fryer, the worktable, the wall
// shelf's hooks, and the sink with its tap.
#include "app/bakery/node/Kitchen.h"
#include "bakery_fixture.h"
#include "host/floor_fall.h"
#include "host/props/generic_prop.h"
#include "host/tools/reach_sweep.h"

namespace town::bakery {
namespace {

class BakeryKitchenTest : public BakeryTest {
 protected:
  void SetUp() override {
    BakeryTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
  }
  static GenericProp* prop(LifeNode* n) { return dynamic_cast<GenericProp*>(n); }
  MainLayer* ml_ = nullptr;
};

TEST_F(BakeryKitchenTest, OvenTakesFoodOnlyWhileOpenAndShuttingRipensTheChamber) {
  auto* oven = findNode<S_oven>(ml_->_bg.get(), "S_oven");
  ASSERT_TRUE(oven && oven->_door);
  S_oven_door* door = oven->_door.get();
  EXPECT_EQ(door->_status, 2);
  // Shut: food dropped on the oven or on its door falls to the floor.
  for (LifeNode* judge : {static_cast<LifeNode*>(oven), static_cast<LifeNode*>(door)}) {
    LifeNode* food = makeProp("D_food", 60);
    moveFootTo(food, oven, {88, 30});
    EXPECT_TRUE(judge->staticJudgeNode(food));
    run(0.6f);
    EXPECT_NE(food->getParent(), oven);
  }
  door->doorEvent();
  run(0.3f);
  ASSERT_EQ(door->_status, 1);
  EXPECT_EQ(door->_myInfo.get("params").get("status").asInt(), 1);
  EXPECT_TRUE(door->_ignoreDetect);

  struct Row {
    const char* what;
    const char* cls;
    float scale;
    bool inside;
  };
  const Row rows[] = {
      {"food", "D_food", 1, true},
      {"not food", "D_cup", 1, false},
      {"taller than 73", "D_food", 3, false},
  };
  LifeNode* baked = nullptr;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = makeProp(r.cls, r.cls == std::string("D_food") ? 60 : 17);
    n->setScale(r.scale);
    n->_size = r.scale;
    moveFootTo(n, oven, {88, 30});
    EXPECT_TRUE(oven->staticJudgeNode(n));
    run(0.6f);
    EXPECT_EQ(n->getParent() == oven, r.inside);
    if (r.inside) baked = n;
  }
  ASSERT_NE(baked, nullptr);
  EXPECT_TRUE(baked->_ignoreDetect) << "nothing is stacked on food in the chamber";
  EXPECT_FALSE(prop(baked)->isRipening());
  auto* crust = findNode(oven, "D_foodcrust_bakery");
  ASSERT_NE(crust, nullptr);

  door->doorEvent();
  run(0.3f);
  EXPECT_EQ(door->_status, 2);
  EXPECT_TRUE(prop(baked)->isRipening());
  EXPECT_TRUE(prop(crust)->isRipening());
  // The display reads a whole temperature from 160 to 220, then ".0".
  std::string reading;
  for (int i = 0; i < 3; ++i) {
    std::string path = oven->_nums[size_t(i)]->getTexture()->path();
    reading += path.substr(path.size() - 5, 1);
  }
  int t = std::stoi(reading);
  EXPECT_GE(t, 160);
  EXPECT_LE(t, 220);
  EXPECT_GT(oven->_nums[0]->getOpacity(), 0);
  run(2.5f);
  EXPECT_EQ(oven->_nums[0]->getOpacity(), 0) << "the display goes out after 2 s";

  // Lifted out, food takes drops again.
  oven->nodeTouchBegan(baked);
  EXPECT_FALSE(baked->_ignoreDetect);
}

TEST_F(BakeryKitchenTest, OvenCabinetStandsTallPropsAt18) {
  auto* cab = findNode<S_oven_cabinet>(ml_->_bg.get(), "S_oven_cabinet");
  ASSERT_NE(cab, nullptr);
  LifeNode* tall = makeProp("D_food", 60);
  tall->setScale(2.3f);  // 92 x 69
  tall->_size = 2.3f;
  moveFootTo(tall, cab, {90, 40});
  ASSERT_TRUE(cab->staticJudgeNode(tall));
  run(0.6f);
  ASSERT_EQ(tall->getParent(), cab);
  EXPECT_NEAR(footOf(tall, cab).y, 18, 0.6f);
  LifeNode* big = makeProp("D_food", 60);
  big->setScale(4);
  big->_size = 4;
  moveFootTo(big, cab, {90, 40});
  EXPECT_TRUE(cab->staticJudgeNode(big)) << "the cabinet never refuses";
  run(0.6f);
  EXPECT_NE(big->getParent(), cab);
}

TEST_F(BakeryKitchenTest, FriedFoodCounterZonesSwayAndRise) {
  auto* counter = ml_->publishedNode<S_worktop_cabinet2>("worktopCabinet2");
  ASSERT_NE(counter, nullptr);
  struct Row {
    const char* what;
    const char* cls;
    float scale;
    Point at;
    bool answer;
    const char* zone;  // "shelf", "oil", "board" or ""
  };
  const Row rows[] = {
      {"plate low", "D_plate", 1, {100, 20}, true, "shelf"},
      {"food over the oil", "D_food", 1, {90, 90}, true, "oil"},
      {"food over the board", "D_food", 1, {250, 100}, true, "board"},
      {"155 wide over the oil", "D_food", 4, {100, 100}, false, ""},
      {"left of the counter", "D_food", 1, {5, 90}, false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = makeProp(r.cls, r.cls == std::string("D_food") ? 60 : 1);
    n->setScale(r.scale);
    n->_size = r.scale;
    moveFootTo(n, counter, r.at);
    EXPECT_EQ(counter->staticJudgeNode(n), r.answer);
    run(0.3f);
    std::string zone = r.zone;
    if (zone.empty()) {
      EXPECT_NE(n->getParent(), counter);
      continue;
    }
    ASSERT_EQ(n->getParent(), counter);
    Point f = footOf(n, counter);
    if (zone == "shelf") {
      EXPECT_GE(f.y, 9.5f);
      EXPECT_LE(f.y, 15.5f);
      EXPECT_TRUE(n->_ignoreDetect);
    } else if (zone == "oil") {
      EXPECT_TRUE(prop(n)->isRipening());
      EXPECT_TRUE(n->_ignoreDetect);
      EXPECT_TRUE(counter->inOil(n));
    } else {
      EXPECT_GE(f.y, 89.5f);
      EXPECT_FALSE(counter->inOil(n));
    }
  }
  // A prop that carries characters is refused.
  LifeNode* skate = makeProp("D_skate", 1);
  skate->_canPlaceRole = true;
  moveFootTo(skate, counter, {90, 90});
  EXPECT_FALSE(counter->staticJudgeNode(skate));
}

TEST_F(BakeryKitchenTest, FoodInTheOilRocksByPlaceAndRisesUnlessLifted) {
  auto* counter = ml_->publishedNode<S_worktop_cabinet2>("worktopCabinet2");
  ASSERT_NE(counter, nullptr);
  LifeNode* a = makeProp("D_food", 60);
  LifeNode* b = makeProp("D_food", 60);
  moveFootTo(a, counter, {70, 85});
  ASSERT_TRUE(counter->staticJudgeNode(a));
  moveFootTo(b, counter, {120, 85});
  ASSERT_TRUE(counter->staticJudgeNode(b));
  int za = a->getLocalZOrder();
  run(0.3f);
  counter->nodeTouchBegan(b);  // lifted within the half second: no rise
  int zb = b->getLocalZOrder();
  EXPECT_FALSE(b->_ignoreDetect);
  run(0.3f);
  EXPECT_EQ(a->getLocalZOrder(), za + 860);
  EXPECT_EQ(b->getLocalZOrder(), zb);
  // Re-fry b so both sway at the next turn of the cycle (every 1.2 s from the first fry).
  moveFootTo(b, counter, {120, 85});
  ASSERT_TRUE(counter->staticJudgeNode(b));
  run(0.5f);
  Point pa = a->getPosition(), pb = b->getPosition();
  run(0.5f);  // the cycle's second turn came at 1.2 s: both are moving out
  auto index = [&](LifeNode* n) {
    auto& kids = counter->getChildren();
    for (size_t i = 0; i < kids.size(); ++i)
      if (kids[i].get() == n) return int(i) + 1;
    return 0;
  };
  float da = a->getPositionX() - pa.x, db = b->getPositionX() - pb.x;
  ASSERT_NE(index(a) % 2, index(b) % 2) << "the two foods lie at an odd and an even place";
  EXPECT_LT(da * db, 0) << "odd and even places rock in opposite directions";
  EXPECT_LT(index(a) % 2 == 1 ? da : db, 0) << "an odd place rocks left first";
}

TEST_F(BakeryKitchenTest, WorktableLandsFallsBehindItsFootprint) {
  auto* table = findNode<S_worktable>(ml_->_bg.get(), "S_worktable");
  ASSERT_NE(table, nullptr);
  float y0 = table->_position.y;
  for (float y : {y0 - 20, y0 + 30, y0 + 69, y0 + 90}) {
    SCOPED_TRACE(y);
    LifeNode* n = makeProp("D_cup", 17, Value::object({{"position", Value(Point(3100, y))}}));
    Point want = LifeTool.getFloorPoint(n);
    table->placeFloorFor(n);
    run(1);
    Point got = footOf(n, ml_->_bg.get());
    // Never on its footprint; in front of it where it fell, or (behind it, where its top hides
    // what lies there) in front of it where a finger takes it.
    EXPECT_FALSE(got.y > y0 + 0.5f && got.y < y0 + 69.5f);
    if (want.y <= y0) {
      EXPECT_NEAR(got.y, want.y, 1);
    }
    sweep::scrollIntoView(n);
    run(0.1f);
    EXPECT_TRUE(restReach(n).reached);
  }
  // A prop 90 or taller dropped low goes to the top.
  LifeNode* tall = makeProp("D_food", 60);
  tall->setScale(3.2f);  // 96 high
  tall->_size = 3.2f;
  moveFootTo(tall, table, {200, 20});
  ASSERT_TRUE(table->staticJudgeNode(tall));
  run(0.5f);
  EXPECT_GE(footOf(tall, table).y, 84.5f);
}

TEST_F(BakeryKitchenTest, ShelfHangsOnTheNearestFreeHook) {
  auto* shelf = findNode<S_worktop_shelf>(ml_->_bg.get(), "S_worktop_shelf");
  ASSERT_NE(shelf, nullptr);
  shelf->resetSeats();
  EXPECT_EQ(shelf->_vacancys, (std::array<int, 3>{0, 0, 1})) << "the brush takes hook 3";
  EXPECT_EQ(shelf->vacancyCheck({44, 0}), 0) << "a tie goes to the lower hook";
  shelf->_vacancys = {1, 0, 0};
  EXPECT_EQ(shelf->vacancyCheck({99, 0}), 1);
  shelf->_vacancys = {1, 1, 1};
  EXPECT_EQ(shelf->vacancyCheck({99, 0}), -1);

  // A hanging prop released over the shelf is hung by the toolkit's release.
  Value hang = Value::object({{"shelfAngle", 0}, {"z", 100}});  // made in front of the standee
  LifeNode* a = makeProp("D_kitchenware", 2, hang);
  Point over = shelf->convertToWorldSpace(Point(70, 0));
  drag(a, over + Point(0, a->getBoundingBoxWorld().size.height / 2));
  run(1);
  ASSERT_EQ(a->getParent(), shelf);
  EXPECT_NEAR(a->getPositionX(), 68, 0.5f);
  EXPECT_NEAR(a->getPositionY(), -26, 0.5f);
  EXPECT_NEAR(a->getRotation(), 0, 0.01f);
  LifeNode* b = makeProp("D_kitchenware", 3, hang);
  moveFootTo(b, shelf, {60, 0});
  EXPECT_TRUE(shelf->placeNodeToShelf(b));
  run(1);
  EXPECT_NEAR(b->getPositionX(), 20, 0.5f);
  LifeNode* c = makeProp("D_kitchenware", 4, hang);
  moveFootTo(c, shelf, {60, 0});
  EXPECT_FALSE(shelf->placeNodeToShelf(c)) << "every hook is taken";
  // The top takes props let go over its board (their middle above the board's lower edge,
  // y 2), the board's lower part too; props lower down pass on to the counter.
  LifeNode* bottle = makeProp("D_cup", 17);
  moveFootTo(bottle, shelf, {70, -80});
  EXPECT_FALSE(shelf->staticJudgeNode(bottle));
  moveFootTo(bottle, shelf, {70, 10});
  EXPECT_TRUE(shelf->staticJudgeNode(bottle));
  run(1);
  EXPECT_NEAR(bottle->getPositionY(), 38, 2.5f);
}

TEST_F(BakeryKitchenTest, SinkPlacesAndRefusals) {
  auto* sink = findNode<S_sink>(ml_->_bg.get(), "S_sink");
  ASSERT_NE(sink, nullptr);
  LifeNode* cup = makeProp("D_cup", 17);
  cup->setScale(0.7f);
  cup->_size = 0.7f;
  moveFootTo(cup, sink, {30, 50});
  ASSERT_TRUE(sink->staticJudgeNode(cup));
  run(0.4f);
  ASSERT_EQ(cup->getParent(), sink);
  Point f = footOf(cup, sink);
  EXPECT_NEAR(f.y, 50, 0.6f);
  EXPECT_NEAR(f.x, 37, 0.6f);
  EXPECT_EQ(cup->getLocalZOrder(), -50);
  LifeNode* plate = makeProp("D_plate", 1);
  moveFootTo(plate, sink, {100, 90});
  ASSERT_TRUE(sink->staticJudgeNode(plate));
  run(0.4f);
  ASSERT_EQ(plate->getParent(), sink);
  EXPECT_GE(footOf(plate, sink).y, 82.5f);
  // 85 or wider: refused left of the sink above its foot, else it falls in front.
  LifeNode* wide = makeProp("D_food", 60);
  wide->setScale(2.5f);
  wide->_size = 2.5f;
  moveFootTo(wide, sink, {-10, 50});
  EXPECT_FALSE(sink->staticJudgeNode(wide));
  moveFootTo(wide, sink, {100, 90});
  EXPECT_TRUE(sink->staticJudgeNode(wide));
  run(0.6f);
  EXPECT_NE(wide->getParent(), sink);
  LifeNode* skate = makeProp("D_skate", 1);
  skate->_canPlaceRole = true;
  moveFootTo(skate, sink, {100, 90});
  EXPECT_FALSE(sink->staticJudgeNode(skate));
}

TEST_F(BakeryKitchenTest, TapRunsTheWaterFiveSecondsAndWashesEveryTurn) {
  auto* sink = findNode<S_sink>(ml_->_bg.get(), "S_sink");
  auto* tap = findNode<S_tap>(ml_->_bg.get(), "S_tap");
  ASSERT_TRUE(sink && tap);
  EXPECT_TRUE(tap->_ignoreDetect);
  LifeNode* dirty = makeProp("D_plate", 1, Value::object({{"isDirty", true}}));
  moveFootTo(dirty, sink, {100, 90});
  ASSERT_TRUE(sink->staticJudgeNode(dirty));
  run(0.4f);
  ASSERT_TRUE(prop(dirty)->_isDirty);

  Touches none;
  tap->onTouchBegan2(0, 0, none);
  EXPECT_TRUE(sink->_isOpen);
  EXPECT_FALSE(prop(dirty)->_isDirty) << "washed at once";
  tap->onTouchBegan2(0, 0, none);  // within 0.2 s: ignored
  EXPECT_TRUE(sink->_isOpen);
  // A dish put in while the water runs is washed at the next turn, 1.2 s after the start.
  run(0.3f);
  LifeNode* second = makeProp("D_plate", 1, Value::object({{"isDirty", true}}));
  moveFootTo(second, sink, {100, 90});
  ASSERT_TRUE(sink->staticJudgeNode(second));
  run(0.6f);
  EXPECT_TRUE(prop(second)->_isDirty);
  run(0.4f);
  EXPECT_FALSE(prop(second)->_isDirty);
  run(3.5f);  // 4.8 s
  EXPECT_TRUE(sink->_isOpen);
  run(0.3f);
  EXPECT_FALSE(sink->_isOpen) << "stops by itself after 5 s";

  // Turned off early and on again: only the new start's stop counts.
  tap->onTouchBegan2(0, 0, none);
  run(1);
  tap->onTouchBegan2(0, 0, none);
  EXPECT_FALSE(sink->_isOpen);
  run(1);
  tap->onTouchBegan2(0, 0, none);
  run(4.5f);
  EXPECT_TRUE(sink->_isOpen);
  run(0.6f);
  EXPECT_FALSE(sink->_isOpen);
}

}  // namespace
}  // namespace town::bakery

namespace town::bakery {
namespace {

TEST_F(BakeryKitchenTest, FreeStandingFryerTakesSmallNodesInItsLeftHalfAndHandsOnTheRest) {
  auto* counter = ml_->publishedNode<S_worktop_cabinet2>("worktopCabinet2");
  ASSERT_NE(counter, nullptr);
  LifeNode* fryer = LifeTool.loadUI(
      Value::object({{"node", Value("S_fryer")},
                     {"params", Value::object({{"position", Value(Point(60, 60))}})}}),
      counter);
  ASSERT_NE(fryer, nullptr);
  fryer->updateNodeData();
  LifeNode* food = makeProp("D_food", 60);
  moveFootTo(food, fryer, {40, 110});
  ASSERT_TRUE(fryer->staticJudgeNode(food));
  run(0.1f);
  ASSERT_EQ(food->getParent(), fryer);
  EXPECT_TRUE(prop(food)->isRipening());
  Point f = footOf(food, fryer);
  EXPECT_GE(f.y, 99.5f) << "a prop under 30 high sits at 100 or higher";
  // Beyond its left half, or 60 wide, it is the counter's to judge.
  LifeNode* wide = makeProp("D_food", 60);
  wide->setScale(1.6f);  // 64 wide
  wide->_size = 1.6f;
  moveFootTo(wide, fryer, {40, 110});
  fryer->staticJudgeNode(wide);
  run(0.3f);
  EXPECT_NE(wide->getParent(), fryer);
}

}  // namespace
}  // namespace town::bakery
