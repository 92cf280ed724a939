// The second floor's toy shop and trend-toy area: holders' zones and limits, the cashier places,
// the large toy's face carousel and seat, lamps, backdrops and fences, the closet, seat and table.
#include "app/luxurymall/node/Fixtures.h"
#include "app/luxurymall/node/ToyShop.h"
#include "app/luxurymall/node/TrendToys.h"
#include "engine/touch.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

// Drops props and characters on the floor's holders and checks staticJudgeNode()'s answer, then
// where the node rests and what state it leaves behind. Box selects which of a node's world boxes
// a drop is aimed with, so that a test can place exactly the edge it wants to probe. A typical
// test builds a node with sizedProp() or roleAt(), aims it with footTo(), asks the holder, and
// reads restingFoot() after the hop. Tests of saved state enter floor 2 a second time and look
// their nodes up again, because pointers from the earlier visit no longer serve.
enum class Box { World, Cascade, Interactive };

class MallToyShopTest : public MallTest {
 protected:
  template <class T>
  T* first(const std::string& cls, int nth = 1, std::optional<int> tag = std::nullopt) {
    // The search starts at the strip. nth counts from 1 and picks among nodes of one class; a tag
    // narrows the search to a particular one.
    return findNode<T>(LifeTool.strip(), cls, nth, tag);
  }
  static Rect boxOf(LifeNode* n, Box box) {
    if (box == Box::Cascade) return n->getCascadeBoundingBoxWorld();
    if (box == Box::Interactive) return n->getInteractiveBox();
    return n->getBoundingBoxWorld();
  }
  // Moves `n` so that the bottom centre of its box lies on `local` in `holder`'s space.
  static void footTo(LifeNode* n, Node* holder, Point local, Box box = Box::World) {
    Rect b = boxOf(n, box);
    // The shift is worked out in world space and then taken back into the parent's space, so
    // holder and parent may differ in place and scale. A box with its bottom centre at (500, 200)
    // and a target at (620, 260) moves by (120, 60). Set the scale first, since a later change
    // would move the edge away from the target.
    Point shift = holder->convertToWorldSpace(local) - Point(b.getMidX(), b.getMinY());
    Node* parent = n->getParent();
    n->setPosition(parent->convertToNodeSpace(parent->convertToWorldSpace(n->getPosition()) + shift));
  }
  // A prop on the strip whose box is `w` x `h` on screen.
  static LifeNode* sizedProp(float w, float h, const std::string& cls = "D_cup", Value extra = Value::table()) {
    LifeNode* n = LifeTool.loadUI(testsupport::layoutEntry(cls, Point(100, 100), extra), LifeTool.strip());
    Size cs = n->getContentSize();
    // Dividing by bgScale() cancels the background's scaling. For a 120 wide picture, w = 60 and a
    // background scale of 1.5, the factor is 60 / 120 / 1.5 = 1/3, and 120 x 1/3 x 1.5 gives 60 on
    // screen again. _size keeps the horizontal factor only, while the height gets its own.
    n->_size = w / cs.width / bgScale();
    n->setScale(n->_size, h / cs.height / bgScale());
    return n;
  }
  // Where a node's bottom centre stands in its holder once its hop has ended.
  static Point restingFoot(LifeNode* n) {
    run(0.5f);
    // The anchor offset turns the node's position into its bottom centre. The result is in the
    // parent's space, so it speaks of the holder only after the holder has taken the node.
    return n->getPosition() - Tool.getChangeAnchorOffset(n, Point(0.5f, 0));
  }
  static Touches none() { return {}; }
  static int maskLevel() { return LifeTool.strip()->_maskLevel.value_or(0); }
};

TEST_F(MallToyShopTest, TheToyCabinetSortsItemsIntoItsZones) {
  enterFloor(2);
  auto* cabinet = first<S_toy_cabinet>("S_toy_cabinet");
  ASSERT_NE(cabinet, nullptr);
  Size cs = cabinet->getContentSize();
  // minY and maxY bound the resting height and are read for taken items only; refused rows carry
  // zeros. The rows sit on both sides of each limit: 149 wide is taken and 150 refused, and a drop
  // exactly on a dividing line belongs to neither zone.
  struct Case {
    const char* cls;
    float width;
    Point drop;
    bool taken;
    float minY, maxY;
  } cases[] = {
      {"D_cup", 149, {cs.width * 0.75f, 20}, true, 25, 35},             // right, lower shelf
      {"D_cup", 150, {cs.width * 0.75f, 20}, false, 0, 0},              // too wide
      {"D_cup", 60, {cs.width * 0.25f, 60}, false, 0, 0},               // left half: packing boxes only
      {"D_packingbox", 60, {cs.width * 0.25f, 60}, false, 0, 0},        // not the second kind
      {"D_packingbox2", 60, {cs.width * 0.25f, 200}, true, 10, 130},    // left half
      {"D_packingbox", 60, {cs.width * 0.75f, 20}, true, 25, 35},       // right half takes any item
      {"D_cup", 60, {cs.width / 2, 20}, false, 0, 0},                   // on the middle line
      {"D_cup", 60, {cs.width * 0.75f, cs.height / 2 - 20}, false, 0, 0},  // on the shelf line
  };
  for (const Case& c : cases) {
    LifeNode* item = sizedProp(c.width, 40, c.cls);
    footTo(item, cabinet, c.drop);
    ASSERT_EQ(cabinet->staticJudgeNode(item), c.taken) << c.cls << " " << c.width << " " << c.drop.y;
    if (!c.taken) continue;
    Point foot = restingFoot(item);
    EXPECT_GE(foot.y, c.minY - 0.5f);
    EXPECT_LE(foot.y, c.maxY + 0.5f);
    // An item inside the cabinet must not catch drops itself, or it would compete with the shelf
    // it stands on.
    EXPECT_TRUE(item->_ignoreDetect);
  }
}

TEST_F(MallToyShopTest, TheCabinetsUpperShelfPutsItemsAboveTheBoardAndSavesTheirDepth) {
  enterFloor(2);
  auto* cabinet = first<S_toy_cabinet>("S_toy_cabinet");
  ASSERT_NE(cabinet, nullptr);
  Size cs = cabinet->getContentSize();
  LifeNode* low = sizedProp(60, 40);
  // Both props share size and x, so the drop height alone decides the shelf and with it the depth.
  footTo(low, cabinet, Point(cs.width * 0.75f, 20));
  ASSERT_TRUE(cabinet->staticJudgeNode(low));
  LifeNode* high = sizedProp(60, 40);
  footTo(high, cabinet, Point(cs.width * 0.75f, cs.height - 10));
  ASSERT_TRUE(cabinet->staticJudgeNode(high));
  run(0.5f);
  EXPECT_EQ(high->getLocalZOrder(), 500) << "above the shelf board";
  EXPECT_EQ(low->getLocalZOrder(), S_toy_cabinet::kLowerShelfDepth) << "in front of the shelf lamp's glow";
  auto* lamp = first<S_closet_lamp>("S_closet_lamp", 1, 4);
  ASSERT_NE(lamp, nullptr);
  EXPECT_GT(low->getLocalZOrder(), lamp->getLocalZOrder());
  // The saved z has to equal the live one; otherwise the record and the stage would disagree about
  // which item covers which.
  EXPECT_EQ(high->_myInfo.get("params").get("z").asInt(), high->getLocalZOrder());
  EXPECT_EQ(low->_myInfo.get("params").get("z").asInt(), low->getLocalZOrder());
  LifeTool.pickNode(high);
  EXPECT_FALSE(high->_ignoreDetect) << "lifted out, a drop target again";
  auto* box = findNode<LifeNode>(cabinet, "D_packingbox2");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->_ignoreDetect) << "the table's boxes are no targets while inside";
}

TEST_F(MallToyShopTest, CounterPlacesTakeOneCharacterAtTheHeightOfItsKind) {
  enterFloor(2);
  auto* counter = first<S_toy_cashier>("S_toy_cashier");
  ASSERT_NE(counter, nullptr);
  // Three seat heights are covered: 130 for the child-sized kinds, 150 for the baby and 90 for the
  // adults. The x is fixed too: a drop at 100 ends at 180.
  struct Case {
    const char* cls;
    float seatY;
  } kinds[] = {{"R_child", 130}, {"R_zv", 130}, {"R_capsule", 130}, {"R_bread", 130},
               {"R_baby", 150}, {"R_adult", 90}, {"R_zvFather", 90}};
  for (const Case& k : kinds) {
    LifeNode* r = roleAt(Point(1300, 200), k.cls);
    // 51 is just inside, as the place begins above 50; the drop at exactly 50 further down is
    // refused.
    footTo(r, counter, Point(100, 51), Box::Cascade);
    ASSERT_TRUE(counter->staticJudgeNode(r)) << k.cls;
    Point foot = restingFoot(r);
    EXPECT_NEAR(foot.x, 180, 0.5f) << k.cls;
    EXPECT_NEAR(foot.y, k.seatY, 0.5f) << k.cls;
    EXPECT_EQ(r->getLocalZOrder(), -1);
    LifeNode* second = roleAt(Point(1300, 200));
    footTo(second, counter, Point(100, 100), Box::Cascade);
    EXPECT_FALSE(counter->staticJudgeNode(second)) << "one cashier";
    // Both characters have to go before the next kind is tried, since a sitter left behind would
    // make the counter refuse it.
    Tool.removeNode(second);
    Tool.removeNode(r);
    run(0.1f);
  }
  LifeNode* low = roleAt(Point(1300, 200));
  footTo(low, counter, Point(100, 50), Box::Cascade);
  EXPECT_FALSE(counter->staticJudgeNode(low)) << "y 50 is below the place";
  float W = counter->getContentSize().width;
  // Two item places are probed. Near the right end 86 x 40 fits, but 87 wide or 87 high does not.
  // Around x 120 an item may be 100 wide, yet a drop at height 80 is too low where 100 is
  // accepted.
  struct Item {
    float w, h;
    Point drop;
    bool taken;
  } items[] = {{86, 40, {W - 60, 70}, true}, {87, 40, {W - 60, 70}, false}, {86, 87, {W - 60, 70}, false},
               {100, 40, {120, 100}, true},  {100, 40, {120, 80}, false}};
  for (const Item& i : items) {
    LifeNode* item = sizedProp(i.w, i.h);
    footTo(item, counter, i.drop, Box::Cascade);
    EXPECT_EQ(counter->staticJudgeNode(item), i.taken) << i.w << "x" << i.h << " at " << i.drop.x;
  }
}

TEST_F(MallToyShopTest, TheTrendCounterTakesOnlyBagsAtItsRightEnd) {
  enterFloor(2);
  auto* counter = first<S_play_cashier>("S_play_cashier");
  ASSERT_NE(counter, nullptr);
  float W = counter->getContentSize().width;
  LifeNode* bag = sizedProp(30, 30, "D_bag");
  footTo(bag, counter, Point(360, 150), Box::Cascade);
  EXPECT_FALSE(counter->staticJudgeNode(bag)) << "left of 370";
  footTo(bag, counter, Point(W - 10, 150), Box::Cascade);
  ASSERT_TRUE(counter->staticJudgeNode(bag));
  Point foot = restingFoot(bag);
  // The drop at W - 10 is too far right and gets pulled in: half the bag's width, 15, plus a
  // margin of 20 puts its centre at W - 35 or less.
  EXPECT_LE(foot.x, W - 15 - 20 + 0.5f);
  EXPECT_GE(foot.y, 139.5f);
  LifeNode* cup = sizedProp(30, 30);
  footTo(cup, counter, Point(W - 40, 150), Box::Cascade);
  EXPECT_FALSE(counter->staticJudgeNode(cup));
  LifeNode* r = roleAt(Point(3000, 200), "R_baby");
  footTo(r, counter, Point(W + 5, 100), Box::Cascade);
  EXPECT_FALSE(counter->staticJudgeNode(r)) << "beyond the counter";
  footTo(r, counter, Point(W / 2, 100), Box::Cascade);
  ASSERT_TRUE(counter->staticJudgeNode(r));
  // 150 is the height the baby also gets at the toy counter.
  EXPECT_NEAR(restingFoot(r).y, 150, 0.5f) << "the toy counter's seat rule";
}

TEST_F(MallToyShopTest, TheLargeToysFaceTurnsOneSlotATapAndKeepsItsOrder) {
  enterFloor(2);
  auto* toy = first<S_toy_largetoys>("S_toy_largetoys");
  auto* area = first<S_toy_largetoys_normal>("S_toy_largetoys_normal");
  ASSERT_TRUE(toy && area);
  EXPECT_EQ(mall()->_shotArea.get(), toy);
  int sound = started("sfx26116041");
  // The three taps come with no time between them, so the first starts a turn and the other two
  // are ignored: one sound, one step.
  for (int i = 0; i < 3; ++i) area->onTouchBegan2(0, 0, none());
  EXPECT_EQ(started("sfx26116041"), sound + 1);
  // The order changes at the tap itself, before anything has moved. It lists faces by slot, and a
  // turn moves the first to the end: {1, 2, 3} becomes {2, 3, 1}.
  EXPECT_EQ(toy->_expressionId, (std::array<int, 3>{2, 3, 1}));
  run(0.6f);
  // Face numbers start at 1 and the array at 0. With the order {2, 3, 1}, slot 1 holds face 2,
  // which is _expression[1], and slot 3 holds face 1, which is _expression[0].
  EXPECT_NEAR(toy->_expression[1]->getPositionX(), S_toy_largetoys::slotPoint(1).x, 0.5f);
  EXPECT_NEAR(toy->_expression[0]->getPositionY(), S_toy_largetoys::slotPoint(3).y, 0.5f) << "jumped to the end";
  area->onTouchBegan2(0, 0, none());
  run(0.6f);
  area->onTouchBegan2(0, 0, none());
  run(0.6f);
  EXPECT_EQ(toy->_expressionId, (std::array<int, 3>{1, 2, 3})) << "three turns bring the order back";
  // After three turns the order equals the starting one, so a fourth is needed: otherwise a
  // restored order could not be told from a fresh one.
  area->onTouchBegan2(0, 0, none());
  run(0.6f);
  enterFloor(2);
  toy = first<S_toy_largetoys>("S_toy_largetoys");
  ASSERT_NE(toy, nullptr);
  EXPECT_EQ(toy->_expressionId, (std::array<int, 3>{2, 3, 1})) << "the last visit's order";
  EXPECT_NEAR(toy->_expression[1]->getPositionY(), S_toy_largetoys::slotPoint(1).y, 0.5f);
}

TEST_F(MallToyShopTest, TheLargeToySeatsOneStandingCharacter) {
  enterFloor(2);
  auto* toy = first<S_toy_largetoys>("S_toy_largetoys");
  ASSERT_NE(toy, nullptr);
  LifeNode* kid = roleAt(Point(1600, 200));
  // Only the height differs between the two tries: 231 lies over the limit, 100 under it.
  footTo(kid, toy, Point(150, 231), Box::Interactive);
  EXPECT_FALSE(toy->staticJudgeNode(kid)) << "above the seat";
  footTo(kid, toy, Point(150, 100), Box::Interactive);
  ASSERT_TRUE(toy->staticJudgeNode(kid));
  run(0.5f);
  EXPECT_EQ(kid->_status, 2);
  LifeNode* other = roleAt(Point(1600, 200));
  footTo(other, toy, Point(150, 100), Box::Interactive);
  EXPECT_FALSE(toy->staticJudgeNode(other));
  EXPECT_FALSE(toy->staticJudgeNode(sizedProp(30, 30))) << "no items";
  // Lifting the sitter both returns it to status 1 and frees the seat, which is why the same drop
  // of the other character succeeds afterwards.
  LifeTool.pickNode(kid);
  EXPECT_EQ(kid->_status, 1) << "stands up";
  footTo(other, toy, Point(150, 100), Box::Interactive);
  EXPECT_TRUE(toy->staticJudgeNode(other));
}

TEST_F(MallToyShopTest, LampsBackdropsAndFencesKeepTheirStateAcrossVisits) {
  enterFloor(2);
  // Levels are compared with the one found on entering. Each lamp switched off adds 15, so two
  // give + 30 and relighting one leaves + 15.
  int before = maskLevel();
  auto* lamp1 = first<S_toy_lamp>("S_toy_lamp", 1);
  auto* lamp2 = first<S_toy_lamp>("S_toy_lamp", 2);
  ASSERT_TRUE(lamp1 && lamp2);
  lamp1->onTouchBegan2(0, 0, none());
  lamp2->onTouchBegan2(0, 0, none());
  EXPECT_EQ(maskLevel(), before + 30);
  lamp2->onTouchBegan2(0, 0, none());
  EXPECT_EQ(maskLevel(), before + 15);
  auto* backdrop = first<S_toy_photobg>("S_toy_photobg", 1, 2);
  auto* fence = first<S_toy_fence>("S_toy_fence", 1, 2);
  ASSERT_TRUE(backdrop && fence);
  int shutter = started("sfx26148020");
  backdrop->onTouchBegan2(0, 0, none());
  // The second tap arrives during the fade and must neither play the shutter again nor switch
  // back, or the status below would be 1 instead of 2.
  backdrop->onTouchBegan2(0, 0, none());
  EXPECT_EQ(started("sfx26148020"), shutter + 1) << "busy while fading";
  fence->onTouchBegan2(0, 0, none());
  fence->onTouchBegan2(0, 0, none());
  run(0.6f);
  EXPECT_EQ(backdrop->_status, 2);
  EXPECT_EQ(fence->_status, 2);
  EXPECT_NEAR(fence->_belt->getScaleX(), 0, 0.01f);
  enterFloor(2);
  EXPECT_EQ(maskLevel(), before + 15) << "one lamp still off";
  // Fetched again because the floor has been rebuilt; the fence's belt must already be collapsed,
  // with no wait for an animation.
  backdrop = first<S_toy_photobg>("S_toy_photobg", 1, 2);
  fence = first<S_toy_fence>("S_toy_fence", 1, 2);
  ASSERT_TRUE(backdrop && fence);
  EXPECT_EQ(backdrop->_status, 2);
  EXPECT_EQ(fence->_status, 2);
  EXPECT_NEAR(fence->_belt->getScaleX(), 0, 0.01f) << "belt collapsed";
  fence->onTouchBegan2(0, 0, none());
  run(0.5f);
  EXPECT_EQ(fence->_status, 1);
  EXPECT_NEAR(fence->_belt->getScaleX(), 1, 0.01f);
  // The first lamp is the one still off, since the second was tapped twice. Relighting it takes
  // the last 15 away.
  first<S_toy_lamp>("S_toy_lamp", 1)->onTouchBegan2(0, 0, none());
  EXPECT_EQ(maskLevel(), before) << "every lamp on: the mask's own level";
}

TEST_F(MallToyShopTest, BallStandsTakeOneBallEach) {
  enterFloor(2);
  auto* stand1 = first<S_play_ballbase>("S_play_ballbase", 1);
  auto* stand2 = first<S_play_ballbase>("S_play_ballbase", 2);
  ASSERT_TRUE(stand1 && stand2);
  LifeNode* football = findNode<LifeNode>(stand2, "D_ball");
  ASSERT_NE(football, nullptr);
  EXPECT_FALSE(stand1->staticJudgeNode(football)) << "the first holds its basketball";
  LifeNode* basketball = findNode<LifeNode>(stand1, "D_ball");
  // The stand has to be empty for the next checks. Then a refusal can only be about the kind of
  // item, and the football from the other stand can move in.
  basketball->placeFloor();
  run(0.5f);
  EXPECT_FALSE(stand1->staticJudgeNode(sizedProp(30, 30))) << "balls only";
  ASSERT_TRUE(stand1->staticJudgeNode(football)) << "any ball";
  EXPECT_NEAR(restingFoot(football).y, 25, 0.5f);
  int boing = started("sfx26122044");
  stand1->onTouchBegan2(0, 0, none());
  // This tap comes in the same instant as the one before it and must not start the sound again.
  stand1->onTouchBegan2(0, 0, none());
  EXPECT_EQ(started("sfx26122044"), boing + 1);
}

TEST_F(MallToyShopTest, TheClosetShowsItemsSmallerAndJudgesTheirScaledSize) {
  enterFloor(2);
  auto* closet = first<S_play_closet>("S_play_closet");
  ASSERT_NE(closet, nullptr);
  LifeNode* hat = findNode<LifeNode>(closet, "D_hat");
  ASSERT_NE(hat, nullptr);
  // The shown width is the picture's width times its own _size, the closet's 0.8 and the
  // background scale. _size itself stays the unshrunk value.
  EXPECT_NEAR(hat->getBoundingBoxWorld().size.width,
              hat->getContentSize().width * hat->_size * 0.8f * bgScale(), 0.5f);
  float W = closet->getContentSize().width;
  struct Case {
    Point drop;
    bool taken;
    float minY, maxY;
  } cases[] = {
      {{60, 50}, false, 0, 0},       // lower left: 80 is too wide
      {{60, 110}, true, 120, 125},   // upper left
      {{W - 100, 110}, true, 135, 140},  // right: too wide below, upper shelf
      {{W - 100, 50}, false, 0, 0},  // right, lower band only
  };
  for (const Case& c : cases) {
    // The closet judges the shrunken size: 100 wide counts as 100 x 0.8 = 80. That is too wide for
    // the lower shelves on either side, so only the two drops at height 110 are taken, each with
    // its own resting range.
    LifeNode* item = sizedProp(100, 50);
    footTo(item, closet, c.drop, Box::Cascade);
    ASSERT_EQ(closet->staticJudgeNode(item), c.taken) << c.drop.x << "," << c.drop.y;
    if (!c.taken) continue;
    Point foot = restingFoot(item);
    EXPECT_GE(foot.y, c.minY - 0.5f);
    EXPECT_LE(foot.y, c.maxY + 0.5f);
    EXPECT_NEAR(item->getBoundingBoxWorld().size.width, 80, 0.5f) << "shown at 0.8";
  }
  LifeNode* small = sizedProp(60, 40);
  footTo(small, closet, Point(W - 100, 50), Box::Cascade);
  EXPECT_TRUE(closet->staticJudgeNode(small)) << "48 wide fits the lower right shelf";
}

TEST_F(MallToyShopTest, TheSeatTakesOneSitterAndFloorsTheRest) {
  enterFloor(2);
  auto* chair = first<S_play_chair>("S_play_chair");
  ASSERT_NE(chair, nullptr);
  Size cs = chair->getContentSize();
  LifeNode* kid = roleAt(Point(3700, 200));
  // The seat records its sitter by name, so the name must be set before the drop for seatConfig to
  // show it.
  kid->_name = Value("kid-1");
  footTo(kid, chair, Point(cs.width / 2, -60), Box::Interactive);
  ASSERT_TRUE(chair->staticJudgeNode(kid));
  run(0.5f);
  EXPECT_EQ(kid->getParent(), chair);
  EXPECT_EQ(kid->_status, 2);
  EXPECT_EQ(chair->_myInfo.get("params").get("seatConfig").at(0).asString(), "kid-1");
  LifeNode* second = roleAt(Point(3700, 200));
  second->_name = Value("kid-2");
  footTo(second, chair, Point(cs.width / 2, 10), Box::Interactive);
  // True means that the chair has dealt with the drop, not that the character sits. The seat is
  // occupied, so the parent after the fall tells the outcome.
  ASSERT_TRUE(chair->staticJudgeNode(second));
  run(0.8f);
  EXPECT_NE(second->getParent(), chair) << "a second character lands on the floor";
  EXPECT_EQ(second->_status, 1);
  footTo(second, chair, Point(cs.width + 5, 10), Box::Interactive);
  EXPECT_FALSE(chair->staticJudgeNode(second)) << "beyond the seat's width";
  LifeTool.pickNode(kid);
  EXPECT_EQ(kid->_status, 1);
  kid->placeFloor();
  run(0.8f);
  // The seat is empty again here. Nine items make nine children, one below the number at which the
  // chair stops taking sitters.
  for (int i = 0; i < 9; ++i) {
    LifeNode* item = sizedProp(20, 20);
    footTo(item, chair, Point(cs.width / 2, 60), Box::Interactive);
    ASSERT_TRUE(chair->staticJudgeNode(item));
  }
  run(0.5f);
  EXPECT_EQ(LifeTool.getNodeChildNum(chair), 9);
  footTo(second, chair, Point(cs.width / 2, 10), Box::Interactive);
  ASSERT_TRUE(chair->staticJudgeNode(second));
  run(0.5f);
  EXPECT_EQ(second->getParent(), chair) << "nine items still leave the seat";
  // The new sitter replaces the earlier name in entry 0 of seatConfig.
  EXPECT_EQ(chair->_myInfo.get("params").get("seatConfig").at(0).asString(), "kid-2");
  LifeTool.pickNode(second);
  second->placeFloor();
  run(0.8f);
  // With the sitter gone, this item brings the children to 9 + 1 = 10. The seat itself is free, so
  // the kid is floored because of the count alone.
  LifeNode* tenth = sizedProp(20, 20);
  footTo(tenth, chair, Point(cs.width / 2, 60), Box::Interactive);
  ASSERT_TRUE(chair->staticJudgeNode(tenth));
  run(0.5f);
  footTo(kid, chair, Point(cs.width / 2, 10), Box::Interactive);
  ASSERT_TRUE(chair->staticJudgeNode(kid));
  run(0.8f);
  EXPECT_NE(kid->getParent(), chair) << "with ten children even a sitter is floored";
}

TEST_F(MallToyShopTest, TheTableFloorsWhatItsTopDoesNotTake) {
  enterFloor(2);
  auto* desk = first<S_play_desk>("S_play_desk");
  ASSERT_NE(desk, nullptr);
  Size cs = desk->getContentSize();
  LifeNode* cup = sizedProp(30, 30);
  footTo(cup, desk, Point(cs.width / 2, 90), Box::Interactive);
  ASSERT_TRUE(desk->staticJudgeNode(cup));
  // The cup changes parent within the call, so no wait is needed; a floored character is checked
  // only after its fall.
  EXPECT_EQ(cup->getParent(), desk);
  LifeNode* kid = roleAt(Point(3500, 200));
  footTo(kid, desk, Point(cs.width / 2, 90), Box::Interactive);
  ASSERT_TRUE(desk->staticJudgeNode(kid));
  run(0.8f);
  EXPECT_NE(kid->getParent(), desk) << "characters go to the floor";
  // Left of the table's edge the answer is false. Over the top it is true even for a character,
  // which is then sent to the floor.
  footTo(kid, desk, Point(-5, 90), Box::Interactive);
  EXPECT_FALSE(desk->staticJudgeNode(kid));
}

TEST_F(MallToyShopTest, TheTrendLampIgnoresTapsWhileItFlickers) {
  enterFloor(2);
  auto* lamp = first<S_play_lamp>("S_play_lamp");
  ASSERT_NE(lamp, nullptr);
  lamp->onTouchBegan2(0, 0, none());
  EXPECT_EQ(lamp->_status, 2);
  run(0.4f);
  // Counted after switching off, so the difference below covers only the sound of lighting up.
  int on = started("sfx26127001");
  lamp->onTouchBegan2(0, 0, none());
  EXPECT_EQ(lamp->_status, 1);
  run(1.0f);
  // 1.0 s after lighting the flicker still runs and the tap is dropped; at 1.4 s the next one
  // works. Switching off is quicker: after 0.4 s the lamp already accepted a tap.
  lamp->onTouchBegan2(0, 0, none());
  EXPECT_EQ(lamp->_status, 1) << "still flickering";
  EXPECT_EQ(started("sfx26127001"), on + 1);
  run(0.4f);
  lamp->onTouchBegan2(0, 0, none());
  EXPECT_EQ(lamp->_status, 2);
  run(0.35f);
  EXPECT_EQ(lamp->_glow->getOpacity(), 0);
}

}  // namespace
}  // namespace town::luxurymall
