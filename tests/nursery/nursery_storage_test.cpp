// The nursery's storage and sterilising cabinet: slot choice and placing of the three cabinets,
// the glass doors and the compartments they cover, the drawers, the shelf, the toy box's
// limit, and the sterilising door's heating.
#include "app/nursery/node/Disinfect.h"
#include "app/nursery/node/Storage.h"
#include "host/props/generic_prop.h"
#include "nursery_fixture.h"

namespace town::nursery::testing {
namespace {

using StorageTest = NurseryTest;

struct Access : NurseryTest {
  using NurseryTest::setLayout;
};

LifeNode* sized(LifeNode* n, Size s) {
  n->setContentSize(s);
  n->setScale(1);
  return n;
}

// The bottom centre of the node in the holder's space.
Point footIn(LifeNode* n, Node* holder) {
  Rect b = n->getBoundingBoxWorld();
  return holder->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
}

TEST_F(StorageTest, CabinetsPlaceInTheirSlotsAndRefuseCharacters) {
  Access::setLayout({layoutEntry("S_cabinet1", {999.6f, 246.2f}), layoutEntry("S_cabinet3", {2500, 200})});
  enter();
  auto* c1 = find<S_cabinet1>("S_cabinet1");
  auto* c3 = find<S_cabinet3>("S_cabinet3");
  ASSERT_TRUE(c1 && c3);
  struct Case {
    S_slotCabinet* cab;
    const char* cls;
    int tag;
    Point at;
    bool taken;
    float maxY;  // the top of the landing band (cabinet space)
  };
  const Case cases[] = {
      {c1, "D_book", 1, {100, 130}, true, 113.2f + 80 - 5 - 30},  // slot 1: up to the top less its height
      {c1, "D_toy", 40, {100, 130}, true, 113.2f + 80 - 5 - 30 - 5},  // the rattle sits 5 lower
      {c1, "D_hat", 22, {100, 180}, true, 113.2f + 80 - 15 - 30},
      {c1, "D_book", 1, {255, 5}, false, 0},  // between the slots
      {c3, "D_cup", 1, {200, 130}, true, 132},  // feeding cabinet: 2 to 10 above the shelf
      {c1, "R_child", 1, {100, 130}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.at.x));
    LifeNode* n = build(c.cls, {100, 500}, Value::object({{"tag", c.tag}}));
    if (n->_myType == "DynamicNode") sized(n, {30, 30});
    standAt(n, c.cab, c.at);
    EXPECT_EQ(c.cab->staticJudgeNode(n), c.taken);
    run(0.5f);
    if (!c.taken) continue;
    EXPECT_EQ(n->getParent(), c.cab);
    EXPECT_LE(footIn(n, c.cab).y, c.maxY + 0.5f);
  }
}

TEST_F(StorageTest, GlassDoorsCoverTheToyCabinetsCompartments) {
  Access::setLayout({layoutEntry("S_cabinet2", {2329.6f, 238.4f}, Value::table(),
                                 {layoutEntry("S_glassdoor", {233.3f, 18.8f}, Value::object({{"tag", 2}, {"z", 1000}})),
                                  layoutEntry("S_glassdoor", {321.6f, 19.8f}, Value::object({{"tag", 1}, {"z", 1000}}))})});
  enter();
  auto* cab = find<S_cabinet2>("S_cabinet2");
  auto* left = find<S_glassdoor>("S_glassdoor", 1, 2);
  ASSERT_TRUE(cab && left);
  EXPECT_EQ(cab->_status, (std::array<int, 2>{0, 0}));
  // Over a closed compartment a prop falls to the floor (handled, not refused).
  LifeNode* toy = sized(build("D_toy", {100, 500}), {30, 30});
  standAt(toy, cab, {230, 40});
  EXPECT_TRUE(cab->staticJudgeNode(toy));
  run(1);
  EXPECT_NE(toy->getParent(), cab);
  // The left leaf slides over the right compartment: the left one opens.
  left->onTouchBegan2(0, 0, {});
  left->onTouchBegan2(0, 0, {});  // ignored while it slides
  run(1);
  EXPECT_FLOAT_EQ(left->getPositionX(), 321.6f);
  EXPECT_EQ(cab->_status, (std::array<int, 2>{1, 0}));
  LifeNode* cup = sized(build("D_cup", {100, 500}), {30, 30});
  standAt(cup, cab, {230, 40});
  EXPECT_TRUE(cab->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_EQ(cup->getParent(), cab);
  float y = footIn(cup, cab).y;
  EXPECT_GE(y, 28.5f);
  EXPECT_LE(y, 34.5f);
  // A character is refused before anything else.
  LifeNode* kid = build("R_child", {100, 500});
  standAt(kid, cab, {100, 300});
  EXPECT_FALSE(cab->staticJudgeNode(kid));
}

TEST_F(StorageTest, DrawersOpenOnTheirFrontAndTakeOnlyWhileOpen) {
  Access::setLayout({layoutEntry("S_cabinet2", {2329.6f, 238.4f}, Value::table(),
                                 {layoutEntry("S_drawer", {89, 190.6f}, Value::object({{"z", 20}}))}),
                     layoutEntry("S_drawer", {600, 100}, Value::object({{"tag", 2}, {"imgPath", "nursery/static/washstand/"}}))});
  enter();
  auto* d1 = find<S_drawer>("S_drawer", 1, 1);
  auto* d2 = find<S_drawer>("S_drawer", 1, 2);
  ASSERT_TRUE(d1 && d2);
  LifeNode* toy = sized(build("D_toy", {100, 500}), {30, 30});
  standAt(toy, d1, {60, 100});
  EXPECT_FALSE(d1->staticJudgeNode(toy)) << "closed";
  float y0 = d1->getPositionY();
  // Outside the front nothing happens; on it the drawer opens 2 x 30 down.
  d1->onTouchBegan2(-1000, -1000, {});
  EXPECT_FALSE(d1->isOpen());
  Point front = d1->_top->getBoundingBoxWorld().center();
  d1->onTouchBegan2(front.x, front.y, {});
  EXPECT_TRUE(d1->isOpen());
  run(0.5f);
  EXPECT_NEAR(d1->getPositionY(), y0 - 60, 0.01f);
  standAt(toy, d1, {60, 100});
  EXPECT_TRUE(d1->staticJudgeNode(toy));
  run(0.5f);
  EXPECT_NEAR(footIn(toy, d1).y, 100, 0.5f) << "its top at 130";
  // The washstand drawer: items at 20, drumsticks at 82 only when placed small.
  Point f2 = d2->_top->getBoundingBoxWorld().center();
  d2->onTouchBegan2(f2.x, f2.y, {});
  run(0.5f);
  LifeNode* cup = sized(build("D_cup", {100, 500}), {20, 20});
  standAt(cup, d2, {40, 50});
  EXPECT_TRUE(d2->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_NEAR(footIn(cup, d2).y, 20, 0.5f);
  // Closing puts what it holds behind it.
  int z = toy->getLocalZOrder();
  d1->onTouchBegan2(front.x, front.y - 60, {});
  run(0.5f);
  EXPECT_FALSE(d1->isOpen());
  EXPECT_EQ(toy->getLocalZOrder(), -std::abs(z));
}

TEST_F(StorageTest, ShelfAndToyBox) {
  Access::setLayout({layoutEntry("S_shelf", {800, 300}, Value::object({{"tag", 2}})), layoutEntry("S_box", {1200, 60})});
  enter();
  auto* shelf = find<S_shelf>("S_shelf");
  auto* box = find<S_box>("S_box");
  ASSERT_TRUE(shelf && box);
  LifeNode* kid = build("R_baby", {100, 500});
  standAt(kid, shelf, {50, 20});
  EXPECT_FALSE(shelf->staticJudgeNode(kid));
  LifeNode* bottle = sized(build("D_bottle", {100, 500}), {20, 40});
  standAt(bottle, shelf, {50, 40});
  EXPECT_TRUE(shelf->staticJudgeNode(bottle));
  run(0.5f);
  EXPECT_LE(footIn(bottle, shelf).y, (shelf->getContentSize().height - 15) / 2 - 6 + 0.5f);
  int taken = 0;
  for (int i = 0; i < 21; ++i) {
    LifeNode* t = sized(build("D_toy", {100, 500}), {20, 20});
    standAt(t, box, {100, 60});
    if (box->staticJudgeNode(t)) {
      ++taken;
      EXPECT_TRUE(t->_ignoreDetect);
    }
    run(0.05f);
  }
  EXPECT_EQ(taken, 20) << "the 21st is refused";
}

TEST_F(StorageTest, TheSterilisingDoorHeatsOnlyTheChamber) {
  Access::setLayout({layoutEntry("S_disinfect", {3000, 200}, Value::table(),
                                 {layoutEntry("S_disinfect_door", {100.5f, 47}, Value::object({{"status", 1}, {"z", 9999}})),
                                  layoutEntry("D_foodFruit", {60, 25}), layoutEntry("D_foodFruit", {60, 90})})});
  enter();
  auto* cab = find<S_disinfect>("S_disinfect");
  auto* door = find<S_oven_door>("S_oven_door");
  ASSERT_TRUE(cab && door);
  EXPECT_EQ(door->className(), "S_oven_door");
  EXPECT_EQ(cab->_status, 1);
  EXPECT_FALSE(cab->working());
  auto* low = find<GenericProp>("D_foodFruit", 1);
  auto* high = find<GenericProp>("D_foodFruit", 2);
  if (low->getPositionY() > high->getPositionY()) std::swap(low, high);
  door->onTouchBegan2(0, 0, {});
  door->onTouchBegan2(0, 0, {});  // busy during the 0.15 s close
  EXPECT_EQ(door->_status, 2);
  EXPECT_TRUE(cab->working());
  EXPECT_TRUE(low->isRipening());
  EXPECT_FALSE(high->isRipening());
  run(0.3f);
  door->onTouchBegan2(0, 0, {});
  EXPECT_EQ(door->_status, 1);
  EXPECT_FALSE(cab->working());
  EXPECT_EQ(door->_myInfo.get("params").get("status").asInt(), 1);
  // The cabinet takes a small prop into the chamber at 20 to 30 and puts the rest down.
  LifeNode* cup = sized(build("D_cup", {100, 500}), {20, 20});
  standAt(cup, cab, {60, 40});
  EXPECT_TRUE(cab->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_EQ(cup->getParent(), cab);
  LifeNode* kid = build("R_child", {100, 500});
  standAt(kid, cab, {60, 40});
  EXPECT_TRUE(cab->staticJudgeNode(kid));
  run(1);
  EXPECT_NE(kid->getParent(), cab);
}

}  // namespace
}  // namespace town::nursery::testing
