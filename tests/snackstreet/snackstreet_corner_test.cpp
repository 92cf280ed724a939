// The rest of the street: the order basket, the boards and the dustbin, the sushi corner, the
// cold cabinets, the coffee machine, the lucky cat, the lamps, the sound box and the guitar case.
#include <cmath>

#include "app/snackstreet/node/Boards.h"
#include "app/snackstreet/node/CoffeeMachine.h"
#include "app/snackstreet/node/ColdCabinets.h"
#include "app/snackstreet/node/CornerFixtures.h"
#include "app/snackstreet/node/Lamps.h"
#include "app/snackstreet/node/OrderBasket.h"
#include "app/snackstreet/node/SushiCorner.h"
#include "host/props/generic_prop.h"
#include "host/services/files.h"
#include "snackstreet_fixture.h"

namespace town::testsupport {
namespace {

using namespace snackstreet;

// Each test gets a freshly entered street from SetUp. The helpers then build props on the strip
// and move them into place. In tests that use dropAt, the holder's verdict comes from calling
// staticJudgeNode directly, while carryAlong goes through the touch dispatcher.
class CornerTest : public SnackstreetTest {
 protected:
  // A fatal assertion in SetUp makes GoogleTest skip the test body, so the tests can use layer()
  // and the strip without checking that the street was entered.
  void SetUp() override {
    SnackstreetTest::SetUp();
    ASSERT_NE(enter(), nullptr);
  }
  // Moves the prop without handing it over: it stays a child of the strip until a holder takes it.
  // spawn saves the node before bottomAt shifts it, so the saved position is still the spawn
  // point, not `p`.
  LifeNode* dropAt(const std::string& cls, const Node* space, Point p, Value extra = Value::table()) {
    LifeNode* n = spawn(cls, {2000, 40}, extra);
    bottomAt(n, space, p);
    return n;
  }
  // The foot is given in the coordinates of the node's current parent. Comparing it with a
  // holder's own numbers therefore makes sense once the holder has taken the node and the settling
  // time has run.
  static Point bottomOf(LifeNode* n) { return n->getPosition() - Tool.getChangeAnchorOffset(n, {0.5f, 0}); }
  static Value tag(int t) { return Value::object({{"tag", Value(t)}}); }
  // A finger picks `node` up where a touch reaches it, holds it at the left edge of the screen
  // while the street scrolls along, until `target` (a point of `space`) is on screen, and lets
  // it go with the node's foot on that point.
  void carryAlong(LifeNode* node, Node* space, Point target) {
    // Shifts the strip by the distance between the node's centre and V.w_2, so that the node can
    // be touched. The touch box is read after the scroll has run, because the finger's start point
    // is computed from it.
    Strip* strip = LifeTool.strip();
    strip->scrollTo(strip->getPositionX() + (V.w_2 - node->getBoundingBoxWorld().center().x));
    run(0.1f);
    Rect b = node->getTouchBox();
    Point from = b.center();
    // What a touch there reaches: the node, or a holder that hands it on.
    auto reaches = [node](Point p) {
      LifeNode* r = LifeTool.getTouchNodeByPoint(p);
      return r && (r == node || r->isAncestorOf(node));
    };
    // When something covers the centre, the touch box is probed at the middles of a 7 by 7 grid,
    // row by row from the bottom left. For example, i = 10 is column 3, row 1, at 3.5/7 of the
    // width and 1.5/7 of the height. The search ends at the first point that reaches the node; if
    // none does, the touch starts at the centre anyway.
    for (int i = 0; i < 49 && !reaches(from); ++i) {
      Point p(b.getMinX() + b.size.width * (i % 7 + 0.5f) / 7, b.getMinY() + b.size.height * (i / 7 + 0.5f) / 7);
      if (reaches(p)) from = p;
    }
    int id = nextTouch_++;
    // Moves the finger in equal steps, one per frame. `from` changes only after the loop, so every
    // step is a fraction of the same stretch: with 10 steps, k = 3 is 30 percent of the way.
    // Afterwards `from` is the finger's new place, which the next move and the release build on.
    auto moveTo = [&](Point to, int steps) {
      for (int k = 1; k <= steps; ++k) {
        touchDispatcher().moved(id, from + (to - from) * (float(k) / steps));
        run(1 / 60.f);
      }
      from = to;
    };
    touchDispatcher().began(id, from);
    run(1 / 60.f);
    moveTo(Point(30, 300), 10);
    // Waits at the left edge until the target has come in as far as x = 200; a target already
    // beyond that ends the wait at once. The finger alternates between x 30 and 31 so that every
    // frame reports a real move. The limit of 2000 frames, about 33 seconds of play time, keeps a
    // street that does not scroll from hanging the test.
    for (int i = 0; i < 2000 && space->convertToWorldSpace(target).x < 200; ++i) {
      touchDispatcher().moved(id, Point(30.f + float(i % 2), 300));
      run(1 / 60.f);
    }
    // The held point keeps its place on the node: bring the node's foot onto the target.
    Rect held = node->getBoundingBoxWorld();
    Point foot(held.getMidX(), held.getMinY());
    // Moves the finger by the distance from foot to target, not onto the target itself. With the
    // finger at (30, 300), the foot at (30, 250) and the target at (400, 75), the finger ends at
    // (400, 125).
    moveTo(from + (space->convertToWorldSpace(target) - foot), 10);
    touchDispatcher().ended(id, from);
    run(1 / 60.f);
  }
  static LifeNode* putOn(LifeNode* holder, const std::string& cls, Value extra) {
    LifeNode* n = spawn(cls, {2000, 40}, extra);
    PlaceParams pp;
    pp.pos = Point(20, 10);
    // The qualified call skips any placeNode override of the prop's own class, and the holder is
    // not asked whether it accepts the prop. Tests can thus build stacks directly and nest them
    // through the returned node.
    n->LifeNode::placeNode(holder, pp);
    return n;
  }
};

// The wished food may be the node itself or lie on it, and the search passes through foods and a
// hamburger box. A tray stops it, even with the same box and bread that would count without the
// tray.
TEST_F(CornerTest, BasketSeesWishedFoodsThroughFoodsOnly) {
  auto* basket = findNode<S_basket>("S_basket");
  ASSERT_NE(basket, nullptr);
  basket->_needsFood = 1;
  LifeNode* bread = spawn("D_food", {2000, 40}, tag(146));
  EXPECT_TRUE(basket->jugedIsHaveFood(bread));
  LifeNode* box = spawn("D_hamburger_box", {2000, 40});
  putOn(box, "D_food", tag(146));
  EXPECT_TRUE(basket->jugedIsHaveFood(box));
  // Raw patty, cheese, bread: the wished food sits two levels down and is still found.
  LifeNode* patty = spawn("D_foodRaw", {2000, 40}, tag(4));
  LifeNode* cheese = putOn(patty, "D_food", tag(149));
  putOn(cheese, "D_food", tag(146));
  EXPECT_TRUE(basket->jugedIsHaveFood(patty));
  LifeNode* tray = spawn("D_tray", {2000, 40});
  LifeNode* inner = putOn(tray, "D_hamburger_box", Value::table());
  putOn(inner, "D_food", tag(146));
  EXPECT_FALSE(basket->jugedIsHaveFood(tray));
  // Wish 4 depends on the class as well as the tag: tag 60 counts as a D_foodPizza but not as a
  // D_food.
  basket->_needsFood = 4;
  EXPECT_TRUE(basket->jugedIsHaveFood(spawn("D_foodPizza", {2000, 40}, tag(60))));
  EXPECT_FALSE(basket->jugedIsHaveFood(spawn("D_food", {2000, 40}, tag(60))));
  // A skateboard is never taken as the wish; a character is refused.
  LifeNode* skate = spawn("D_skate", {2000, 40}, tag(5));
  // The skateboard carries exactly the food that meets the current wish, so a basket that looked
  // through it would start a reward.
  putOn(skate, "D_foodPizza", tag(60));
  Point over(basket->getContentSize().width / 2, 60);
  bottomAt(skate, basket, over);
  basket->staticJudgeNode(skate);
  EXPECT_FALSE(basket->isRewarding());
  EXPECT_FALSE(basket->staticJudgeNode(dropAt("R_child", basket, over)));
}

TEST_F(CornerTest, ARewardComesDownWithTheHeadgearOfTheFulfilledWish) {
  auto* basket = findNode<S_basket>("S_basket");
  // Sets the wish and the remaining list by hand, so that tag 130 is sure to match and the
  // following wish can only be 1 or 4.
  basket->_needsFood = 3;
  basket->_needsFoodTab = {1, 4};
  float restY = basket->_position.y;
  // The basket does away with the food during the reward, so it is followed through a handle. The
  // later check accepts either an emptied handle or a node that is gone.
  Handle<LifeNode> hotdog(std::static_pointer_cast<LifeNode>(
      dropAt("D_food", basket, {basket->getContentSize().width / 2, 60}, tag(130))->self()));
  ASSERT_TRUE(basket->staticJudgeNode(hotdog.get()));
  EXPECT_TRUE(basket->isRewarding());
  // While a reward is running, a second matching food is refused and a tap starts no click action:
  // _clickAct stays at -1.
  EXPECT_FALSE(basket->staticJudgeNode(dropAt("D_food", basket, {basket->getContentSize().width / 2, 60}, tag(130))));
  basket->onTouchBegan2(0, 0, {});
  EXPECT_EQ(basket->_clickAct, -1);
  run(1.2f);
  EXPECT_TRUE(!hotdog.get() || isNodeGone(hotdog.get()));
  run(2.5f);
  EXPECT_FALSE(basket->isRewarding());
  LifeNode* hat = findNode("D_headgear", 1, basket);
  ASSERT_NE(hat, nullptr);
  // The headgear's tag is 17 plus the fulfilled wish, so wish 3 gives 20. It belongs to the wish
  // just met, although _needsFood has already moved on to the next one.
  EXPECT_EQ(hat->_tag, 20);
  EXPECT_NE(basket->_needsFood, 3);
  EXPECT_TRUE(basket->_needsFood == 1 || basket->_needsFood == 4);
  EXPECT_NEAR(basket->getPositionY(), restY + 10, 0.5);
  // The new wish must also be in the node's saved params, or re-entering the street would not
  // bring it back.
  EXPECT_EQ(basket->_myInfo.get("params").get("needsFood").asInt(), basket->_needsFood);
}

// Every wish can be met with a food the street lays out: a finger lifts that food from where
// it lies and carries it to the basket, the street scrolling along at the screen's edge, and
// the basket takes it as the wish.
TEST_F(CornerTest, EveryWishIsMetByAFoodOfTheStreet) {
  struct Row {
    int wish;
    const char* food;  // class and tag of the street's food that meets it
    int tag;
  };
  const Row rows[] = {
      {1, "D_food", 146},        // the bread slice on the hamburger carousel
      {2, "D_food", 126},        // the bear-head ice cream of the dessert cabinet
      {3, "D_foodHotDog", 130},  // a hot-dog piece of the tray's third compartment
      {4, "D_foodPizza", 60},    // the raw pizza on the plate, or a baked one on a rack
  };
  Strip* strip = LifeTool.strip();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.wish);
    auto* basket = findNode<S_basket>("S_basket");
    ASSERT_NE(basket, nullptr);
    ASSERT_FALSE(basket->isRewarding());
    basket->_needsFood = r.wish;
    // The base class version, which also filters by tag, has to be named explicitly: the findNode
    // template of SnackstreetTest hides it.
    LifeNode* food = MarketTestBase::findNode<LifeNode>(strip, r.food, 1, r.tag);
    ASSERT_NE(food, nullptr);
    EXPECT_TRUE(basket->successJudge(food));
    Handle<LifeNode> held(std::static_pointer_cast<LifeNode>(food->self()));
    // Food inside the dessert cabinet lies behind a door. The cabinet is scrolled to the middle so
    // that its door can be tapped, and a door that is already open is left alone, since a tap
    // might shut it.
    if (auto* cabinet = dynamic_cast<S_dessert_cabinet*>(food->getParent())) {
      strip->scrollTo(strip->getPositionX() + (V.w_2 - cabinet->getBoundingBoxWorld().center().x));
      run(0.1f);
      auto* door = findNode<S_cabinet_door>("S_cabinet_door", 1, cabinet);
      ASSERT_NE(door, nullptr);
      if (!door->isOpen()) tap(door);
      run(1);
    }
    carryAlong(food, basket, {basket->getContentSize().width / 2, 75});
    EXPECT_TRUE(basket->isRewarding());
    run(4);
    EXPECT_TRUE(!held.get() || isNodeGone(held.get()));
    EXPECT_FALSE(basket->isRewarding());
    // The tag again follows the wish: 18 for wish 1 up to 21 for wish 4. The search starts at the
    // basket, so headgear elsewhere in the street does not count.
    EXPECT_NE(MarketTestBase::findNode<LifeNode>(basket, "D_headgear", 1, 17 + r.wish), nullptr);
  }
}

TEST_F(CornerTest, WishListRefillsWithTheFoodsOfTheStreet) {
  auto* basket = findNode<S_basket>("S_basket");
  // The street has cakes (dessert cabinet); a hot dog made in play keeps that wish too.
  EXPECT_FALSE(basket->_cakes.empty());
  LifeNode* hotdog = spawn("D_food", {2000, 40}, tag(130));
  basket->_hotDog.emplace_back(std::static_pointer_cast<LifeNode>(hotdog->self()));
  // An empty list makes getNeedsFood refill it and draw one wish from it. The drawn wish leaves
  // the list, so it is added back before comparing, and sorting makes the order of the draw
  // irrelevant.
  basket->_needsFoodTab.clear();
  basket->getNeedsFood();
  std::vector<int> all = basket->_needsFoodTab;
  all.push_back(basket->_needsFood);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4}));
  // With no cake and no hot dog recorded, wishes 2 and 3 drop out of the refill, leaving 1 and 4.
  basket->_cakes.clear();
  basket->_hotDog.clear();
  basket->_needsFoodTab.clear();
  basket->getNeedsFood();
  all = basket->_needsFoodTab;
  all.push_back(basket->_needsFood);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{1, 4}));
}

TEST_F(CornerTest, BoardsSaveTheirPicturesUnderTheirNumbers) {
  auto* wall = findNode<S_graffiti_wall>("S_graffiti_wall");
  // The third cover has _tag 2, and that tag names its picture file, 2.png; the wall's picture is
  // 0.png.
  auto* cover = findNode<S_manhole_cover>("S_manhole_cover", 3);
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->_tag, 2);
  LifeNode* can = spawn("D_painting", {2000, 40}, Value::object({{"color", Value(3)}}));
  DrawParams dp;
  dp.color = Color3(255, 0, 0);
  Point mid = wall->getBoundingBoxWorld().center();
  wall->erase(wall->convertToNodeSpace(mid), dp, can);
  layer()->saveDraw();
  std::string wallFile = *PH.combine(cameraPhotoPath(), "snackstreet/0.png");
  EXPECT_TRUE(IO.exists(wallFile));
  EXPECT_EQ(wall->_myInfo.get("params").get("imgTexture").asString(), wallFile);
  cover->saveDraw();
  // Saving a second time runs with the file already in place and must still leave a picture
  // behind.
  cover->saveDraw();
  EXPECT_TRUE(IO.exists(*PH.combine(cameraPhotoPath(), "snackstreet/2.png")));
  // Every tool scrapes the cover but the eraser.
  auto* eraser = spawn("D_eraser", {2000, 40});
  EXPECT_FALSE(cover->isCanInteractive(eraser));
  EXPECT_TRUE(cover->isCanInteractive(can));
  Sprite brush;
  // Even a paint can works as a scraper here: CAIRO_OPERATOR_DEST_OUT removes what is already
  // drawn wherever the brush covers it, instead of laying down the can's colour.
  cover->burshOperate(&brush, can);
  EXPECT_EQ(brush.blendOperator(), CAIRO_OPERATOR_DEST_OUT);
  EXPECT_TRUE(dynamic_cast<GenericProp*>(can)->isDrawTool());
  // A saved picture outside the picture folder is not used.
  leave();
  // The saved layout is edited between leaving and entering, so the next build of the street reads
  // the changed path. `list` is a local Value, so this relies on it sharing its table with the
  // stored layout.
  Value list = SavedLayouts::instance().list("25", 1);
  list.at(0)["params"]["imgTexture"] = Value("/etc/hosts");
  enter();
  EXPECT_EQ(findNode<S_graffiti_wall>("S_graffiti_wall")->_imgTexture, "snackstreet/static/graffiti_wall/1.png");
}

TEST_F(CornerTest, DustbinSwallowsSmallPropsAndRefusesRiders) {
  auto* bin = findNode<S_dustbin>("S_dustbin");
  ASSERT_NE(bin, nullptr);
  Point in(bin->getContentSize().width / 2, 30);
  // The foot is 20 to the left of the bin's edge, which is too far out to be swallowed. After the
  // refusal the book's _status is 2.
  auto* book = dynamic_cast<GenericProp*>(dropAt("D_book", bin, {-20, 30}));
  EXPECT_FALSE(bin->staticJudgeNode(book));
  EXPECT_EQ(book->_status, 2);
  // The skateboard is over the opening, at the same point where the toys below are taken; here it
  // is refused with a child riding on it.
  LifeNode* skate = dropAt("D_skate", bin, in, tag(5));
  LifeNode* kid = spawn("R_child", {2000, 40});
  PlaceParams pp;
  pp.pos = Point(20, 10);
  kid->LifeNode::placeNode(skate, pp);
  EXPECT_FALSE(bin->staticJudgeNode(skate));
  LifeNode* a = dropAt("D_toy", bin, in, tag(150));
  LifeNode* b = dropAt("D_toy", bin, in, tag(150));
  Handle<LifeNode> ha(std::static_pointer_cast<LifeNode>(a->self())), hb(std::static_pointer_cast<LifeNode>(b->self()));
  // No time passes between the two calls, so the bin has to accept a second prop while it is still
  // busy with the first.
  EXPECT_TRUE(bin->staticJudgeNode(a));
  EXPECT_TRUE(bin->staticJudgeNode(b));
  run(1);
  EXPECT_TRUE(!ha.get() || isNodeGone(ha.get()));
  EXPECT_TRUE(!hb.get() || isNodeGone(hb.get()));
}

TEST_F(CornerTest, SushiCounterBandsCookAndHandOverToTheDesk) {
  auto* counter = findNode<S_japanese_cuisine>("S_japanese_cuisine");
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(sushiDesk(), nullptr);
  struct Case {
    Point drop;
    bool taken;
    float y;
  };
  // The drop height chooses the shelf: a foot at 200 settles at 190, one at 160 settles at 175,
  // and 370 is too high and is refused.
  for (const Case& c : {Case{{450, 200}, true, 190}, Case{{450, 160}, true, 175}, Case{{450, 370}, false, 0}}) {
    LifeNode* cup = dropAt("D_cup", counter, c.drop, tag(19));
    EXPECT_EQ(counter->staticJudgeNode(cup), c.taken) << c.drop.y;
    if (!c.taken) continue;
    run(0.3f);
    EXPECT_NEAR(bottomOf(cup).y, c.y, 0.5);
    // Lower props are drawn in front: a foot at 190 gives z order -1900, one at 175 gives -1750.
    EXPECT_EQ(cup->getLocalZOrder(), int(-10 * c.y));
  }
  LifeNode* adult = dropAt("R_adult", counter, {500, 60});
  ASSERT_TRUE(counter->staticJudgeNode(adult));
  run(0.4f);
  EXPECT_NEAR(bottomOf(adult).y, 65, 0.5);
  // The same spot that takes an adult refuses a child.
  EXPECT_FALSE(counter->staticJudgeNode(dropAt("R_child", counter, {500, 60})));
  // What the counter would drop goes to the desk, which never refuses.
  LifeNode* toy = dropAt("D_toy", sushiDesk(), {160, 40}, tag(150));
  EXPECT_TRUE(counter->placeFloorNode(toy));
  run(0.4f);
  EXPECT_EQ(toy->getParent(), sushiDesk());
  // The toy is pushed right until its left edge is at 183. A toy 40 wide, dropped with its foot at
  // 160, ends with its foot at 203.
  EXPECT_NEAR(bottomOf(toy).x, toy->getBoundingBoxWorld().size.width / 2 + 183, 1);
  LifeNode* between = dropAt("D_toy", sushiDesk(), {400, 80}, tag(150));
  // True means that the desk has dealt with the toy, not that it keeps it: shortly afterwards the
  // toy has another parent.
  EXPECT_TRUE(sushiDesk()->staticJudgeNode(between));
  run(0.6f);
  EXPECT_NE(between->getParent(), sushiDesk());
}

TEST_F(CornerTest, MatRollsSushiOnATapAndAroundADroppedFood) {
  auto* mat = findNode<S_sushi_roll>("S_sushi_roll");
  ASSERT_NE(mat, nullptr);
  // The street may already hold foods with tag 128, so the test compares counts before and after.
  // The walk also goes into nested nodes, so sushi lying on a holder is counted.
  int before = 0;
  eachLayoutNode(LifeTool.strip(), [&](LifeNode* n) { before += n->className() == "D_food" && n->_tag == 128; });
  Point q = mat->getPosition();
  LifeNode* sushi = mat->createSushi(q + Point(-120, 30));
  ASSERT_NE(sushi, nullptr);
  // Taken out again at once, so that this directly made piece does not add to the count for the
  // taps.
  sushi->removeFromPlay();
  mat->onTouchBegan2(0, 0, {});
  // The second tap comes before any frame has run and must not roll another piece; the count rises
  // by exactly one.
  mat->onTouchBegan2(0, 0, {});
  run(0.5f);
  int after = 0;
  eachLayoutNode(LifeTool.strip(), [&](LifeNode* n) { after += n->className() == "D_food" && n->_tag == 128; });
  EXPECT_EQ(after, before + 1);
  LifeNode* fish = dropAt("D_foodRaw", mat, {mat->getContentSize().width / 2, 10}, tag(71));
  EXPECT_TRUE(mat->staticJudgeNode(fish));
  run(0.4f);
  // The fish ends up as a child of a new tag 128 food, so the sushi is found through the fish's
  // parent.
  auto* top = asLife(fish->getParent());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->_tag, 128);
  EXPECT_FALSE(mat->staticJudgeNode(dropAt("D_toy", mat, {mat->getContentSize().width / 2, 10}, tag(150))));
}

TEST_F(CornerTest, ColdCabinetsBandsDoorsAndMist) {
  auto* freezer = findNode<S_freezer>("S_freezer");
  ASSERT_NE(freezer, nullptr);
  struct Case {
    float y;
    bool taken;
    float low;
  };
  // Three drop heights and the lowest foot allowed for each: 100 gives at least 40, 190 at least
  // 130, 300 at least 210. The upper limit is inclusive, so 300 is taken and 301 refused.
  for (const Case& c : {Case{100, true, 40}, Case{190, true, 130}, Case{300, true, 210}, Case{301, false, 0}}) {
    LifeNode* n = dropAt("D_foodRaw", freezer, {100, c.y}, tag(67));
    EXPECT_EQ(freezer->staticJudgeNode(n), c.taken) << c.y;
    if (!c.taken) continue;
    run(0.3f);
    float y = bottomOf(n).y;
    EXPECT_GE(y, c.low - 0.5f);
    // The z order is worked out from the settled foot, not from the drop point. The result is
    // dereferenced, so getNodeZ must have a value for that height.
    EXPECT_EQ(n->getLocalZOrder(), *S_freezer::getNodeZ({0, y}) ) << c.y;
    EXPECT_TRUE(n->_ignoreDetect);
  }
  EXPECT_EQ(S_freezer::getNodeZ({0, 40}), 600);
  EXPECT_EQ(S_freezer::getNodeZ({0, 213}), 6870);
  auto* p1 = findNode<S_freezerdoor>("S_freezerdoor", 1, freezer);
  auto* p2 = findNode<S_freezerdoor>("S_freezerdoor", 2, freezer);
  ASSERT_EQ(freezer->_door.size(), 2u);
  p1->onTouchBegan2(0, 0, {});
  // The status changes as soon as the tap arrives, while the slide takes until later. A tap during
  // the slide is ignored, otherwise the status would flip back.
  EXPECT_EQ(p1->_status, 2);
  EXPECT_NE(freezer->_particle.get(), nullptr);
  p1->onTouchBegan2(0, 0, {});  // during the slide
  EXPECT_EQ(p1->_status, 2);
  run(0.6f);
  EXPECT_FLOAT_EQ(p1->getPositionX(), 92);
  p2->onTouchBegan2(0, 0, {});
  run(0.6f);
  // The particle object remains after the second door's tap and is merely switched off, so it can
  // be checked through the same member.
  EXPECT_FALSE(freezer->_particle->isActive());
  leave();
  enter();
  // Entering again builds new nodes, so the freezer and its doors must be looked up afresh. The
  // first door comes back both in its saved status and at its shifted position.
  freezer = findNode<S_freezer>("S_freezer");
  EXPECT_EQ(findNode<S_freezerdoor>("S_freezerdoor", 1, freezer)->_status, 2);
  EXPECT_FLOAT_EQ(findNode<S_freezerdoor>("S_freezerdoor", 1, freezer)->getPositionX(), 92);
  // Dessert cabinet and its shut door.
  auto* cabinet = findNode<S_dessert_cabinet>("S_dessert_cabinet");
  auto* door = findNode<S_cabinet_door>("S_cabinet_door");
  ASSERT_NE(door, nullptr);
  LifeNode* low = dropAt("D_toy", cabinet, {60, 70}, tag(150));
  float cw = cabinet->getContentSize().width;
  // A foot 35 from the cabinet's right edge is refused, while the toys at x = 60 are taken.
  EXPECT_FALSE(cabinet->staticJudgeNode(dropAt("D_toy", cabinet, {cw - 35, 50}, tag(150))));
  EXPECT_TRUE(cabinet->staticJudgeNode(low));
  LifeNode* up = dropAt("D_toy", cabinet, {60, 80}, tag(150));
  EXPECT_TRUE(cabinet->staticJudgeNode(up));
  EXPECT_EQ(up->getLocalZOrder(), 1799);
  // A shut door accepts a toy dropped against it; once open, it refuses one.
  EXPECT_TRUE(door->staticJudgeNode(dropAt("D_toy", door, {-50, 0}, tag(150))));
  door->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(door->isOpen());
  EXPECT_FALSE(door->staticJudgeNode(dropAt("D_toy", door, {10, 0}, tag(150))));
}

TEST_F(CornerTest, CoffeeMachinePoursOnceAndFillsCupsUnderItsOutlet) {
  LifeNode* m = spawn("S_coffee_machine", {2100, 40});
  auto* machine = dynamic_cast<S_coffee_machine*>(m);
  ASSERT_NE(machine, nullptr);
  auto* cup = dynamic_cast<GenericProp*>(dropAt("D_cup", machine, {100, 20}, tag(18)));
  ASSERT_TRUE(machine->staticJudgeNode(cup));
  run(0.3f);
  // The cup was dropped at (100, 20) and is drawn to the outlet's fixed spot at (60, 12).
  EXPECT_NEAR(bottomOf(cup).x, 60, 0.5);
  EXPECT_NEAR(bottomOf(cup).y, 12, 0.5);
  EXPECT_EQ(cup->_colorId, 3);
  EXPECT_TRUE(machine->_isOpen);
  // Placing the cup has already started the pouring, so this tap must not start another. The sound
  // records are counted as a whole, and one start in total shows that it did not.
  machine->onTouchBegan2(0, 0, {});
  auto s = startedSounds();
  EXPECT_EQ(std::count(s.begin(), s.end(), "sfx26131001"), 1);
  run(0.9f);
  EXPECT_FALSE(machine->_isOpen);
  EXPECT_FALSE(machine->staticJudgeNode(dropAt("D_cup", machine, {100, 85}, tag(18))));
}

TEST_F(CornerTest, LuckyCatTogglesAndKeepsTwelveCoins) {
  auto* cat = findNode<S_lucky_cat>("S_lucky_cat");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->_status, 2);
  cat->onTouchBegan2(0, 0, {});
  EXPECT_EQ(cat->_status, 1);
  // A second tap straight after the first has no effect, so the cat stays at status 1 instead of
  // toggling back.
  cat->onTouchBegan2(0, 0, {});
  EXPECT_EQ(cat->_status, 1);
  run(0.75f);
  ASSERT_EQ(cat->_coinTab.size(), 1u);
  LifeNode* coin = cat->_coinTab.front().get();
  // The coin cannot be touched while it is still on its way. It is still locked after 1.65 seconds
  // in all, and free and part of the layout after 2.15.
  EXPECT_TRUE(coin->_ignoreTouch);
  run(0.9f);
  EXPECT_TRUE(coin->_ignoreTouch);
  run(0.5f);
  EXPECT_FALSE(coin->_ignoreTouch);
  EXPECT_TRUE(LifeTool.inPlaceLayout(coin));
  Handle<LifeNode> first = cat->_coinTab.front();
  // Together with the first coin these make at least thirteen, so the list has to give up its
  // oldest to stay at twelve. `first` is a handle because that coin is removed here.
  for (int i = 0; i < 12; ++i) cat->loadCoin({5600, 300});
  EXPECT_EQ(cat->_coinTab.size(), 12u);
  EXPECT_TRUE(!first.get() || isNodeGone(first.get()));
  leave();
  enter();
  EXPECT_EQ(findNode<S_lucky_cat>("S_lucky_cat")->_status, 1);
}

TEST_F(CornerTest, LampsSoundByKindWobbleOnceAndTwinkleAfresh) {
  auto* lamp = findNode<S_lamp>("S_lamp");
  ASSERT_NE(lamp, nullptr);
  lamp->onTouchBegan2(0, 0, {});
  auto s = startedSounds();
  EXPECT_EQ(std::count(s.begin(), s.end(), "sfx26106005"), 1);
  // Changing the tag on the live lamp is enough to change its sound, so the kind is read at the
  // moment of the tap.
  lamp->_tag = 2;
  run(0.2f);
  lamp->onTouchBegan2(0, 0, {});
  s = startedSounds();
  EXPECT_EQ(std::count(s.begin(), s.end(), "sfx26104114"), 1);
  auto* light = findNode<S_streetlight>("S_streetlight");
  ASSERT_NE(light, nullptr);
  light->lampEvent();
  int wobble = light->_lampAct;
  EXPECT_GE(wobble, 0);
  run(0.15f);
  light->lampEvent();
  // The second call comes while the first wobble is still running, and the unchanged _lampAct
  // shows that it was not started over.
  EXPECT_EQ(light->_lampAct, wobble);
  EXPECT_EQ(light->_status, 1);
  auto* sign = findNode<S_stall_lamp>("S_stall_lamp", 4);
  ASSERT_NE(sign, nullptr);
  auto* pizzaSign = findNode<S_stall_lamp>("S_stall_lamp", 5);
  // The picture name is this prefix plus a number and the extension, so a wrong prefix would show
  // up in the body's picture as well.
  EXPECT_EQ(pizzaSign->_prePath, "snackstreet/static/pizza/lamp2_");
  EXPECT_EQ(pizzaSign->_body->getPicture(), "snackstreet/static/pizza/lamp2_1.png");
}

TEST_F(CornerTest, SoundBoxSwitchesTheMusicAndTheCaseTakesMoney) {
  auto* box = findNode<S_sound>("S_sound");
  ASSERT_NE(box, nullptr);
  run(0.6f);
  SoundHandle track = layer()->_musicTable.front();
  EXPECT_NEAR(soundSystem().state(track)->volume, 1, 0.01);
  box->onTouchBegan2(0, 0, {});
  EXPECT_EQ(box->_status, 1);
  run(0.6f);
  // The music is turned down, not dropped: the same track handle still has a state, now with
  // volume 0.
  EXPECT_NEAR(soundSystem().state(track)->volume, 0, 0.01);
  EXPECT_FLOAT_EQ(box->getScaleX(), box->_size);
  size_t emitters = box->_particles.size();
  box->onTouchBegan2(0, 0, {});
  // Switching the box on again reuses the particle emitters it already has; otherwise they would
  // pile up with every pair of taps.
  EXPECT_EQ(box->_particles.size(), emitters);
  auto* cas = findNode<S_guitar_box>("S_guitar_box");
  ASSERT_NE(cas, nullptr);
  LifeNode* note = dropAt("D_coin", cas, {141, 89}, tag(2));
  ASSERT_TRUE(cas->staticJudgeNode(note));
  run(0.3f);
  EXPECT_NEAR(bottomOf(note).y, 50, 0.5);
  EXPECT_FALSE(cas->staticJudgeNode(dropAt("D_toy", cas, {160, 40}, tag(150))));
  // Shutting the case hides the money inside and locks it against touches. A shut case then
  // refuses even a coin, although an open one takes money.
  cas->onTouchBegan2(0, 0, {});
  EXPECT_FALSE(cas->isOpen());
  EXPECT_FALSE(note->isVisible());
  EXPECT_TRUE(note->_ignoreTouch);
  EXPECT_FALSE(cas->staticJudgeNode(dropAt("D_coin", cas, {160, 40}, tag(1))));
}

}  // namespace
}  // namespace town::testsupport
