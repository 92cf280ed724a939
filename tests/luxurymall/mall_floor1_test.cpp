// The first floor's shops and fixtures: the two screens, the height meter, the ball pit, the
// display-desk family, the slots, the show furniture, the lamps and the mirror.
#include <set>

#include "app/luxurymall/node/BallPit.h"
#include "app/luxurymall/node/HeightMeter.h"
#include "app/luxurymall/node/HomeShop.h"
#include "app/luxurymall/node/Lamps.h"
#include "app/luxurymall/node/Mirror.h"
#include "app/luxurymall/node/Screens.h"
#include "app/luxurymall/node/ShopSlots.h"
#include "app/luxurymall/node/VintageShop.h"
#include "engine/touch.h"
#include "host/props/generic_role.h"
#include "host/services/globals.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

// The helpers work with an object's foot, the bottom centre of its box, given in the space of the
// piece of furniture under test. Expected points can then be written in the furniture's own
// coordinates, whatever the scroll or scale.
class MallFloor1Test : public MallTest {
 protected:
  // Finds the nth object of a class on the strip, counted from 1, and gives null when there is
  // none or it has another type.
  template <class T>
  T* first(const std::string& cls, int nth = 1) {
    return findNode<T>(LifeTool.strip(), cls, nth);
  }
  // The strip scrolled so that a strip x stands in the middle of the screen.
  static void showStripX(float x) {
    // Strip units are scaled to screen units before 512, the screen's middle, is taken off. At
    // scale 1, x = 1850 puts the strip at -1338.
    LifeTool.strip()->setPositionX(-(x * bgScale() - 512));
    run(0.1f);
  }
  // A prop on the strip whose box's bottom centre lies at a point of `holder`'s space.
  LifeNode* propAt(Node* holder, Point local, const std::string& cls = "D_cup") {
    LifeNode* n = LifeTool.loadUI(testsupport::layoutEntry(cls, Point(100, 100)), LifeTool.strip());
    moveFootTo(n, holder, local);
    return n;
  }
  // The box's foot need not be the node's position, so the node is moved by the difference between
  // the two feet instead of being set to the target. With the foot at (130, 90) and the target at
  // (200, 100), it shifts by (70, 10) in world units. Going through the parent's conversions makes
  // this work for any parent and scale, such as the handbag on the show chair.
  static void moveFootTo(LifeNode* n, Node* holder, Point local) {
    Rect b = n->getBoundingBoxWorld();
    Point want = holder->convertToWorldSpace(local);
    Point shift = want - Point(b.getMidX(), b.getMinY());
    Node* parent = n->getParent();
    n->setPosition(parent->convertToNodeSpace(parent->convertToWorldSpace(n->getPosition()) + shift));
  }
  static Point footIn(LifeNode* n, Node* holder) {
    Rect b = n->getBoundingBoxWorld();
    return holder->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  }
  // The level is optional; a strip that has none yet counts as 0.
  static int maskLevel() { return LifeTool.strip()->_maskLevel.value_or(0); }
  // This one goes through the touch dispatcher, so scrolling and the node's own handlers both see
  // it. Each swipe has its own touch id, and a frame passes between its events.
  void swipe(Node* node, float dx) {
    int id = nextTouch_++;
    Point from = node->getBoundingBoxWorld().center();
    touchDispatcher().began(id, from);
    run(1 / 60.f);
    touchDispatcher().moved(id, from + Point(dx, 0));
    run(1 / 60.f);
    touchDispatcher().ended(id, from + Point(dx, 0));
    run(1 / 60.f);
  }
};

// ---------------- Screens ----------------

TEST_F(MallFloor1Test, ScreensToggleOnAStillTapWithABusyPowerAnimation) {
  // Status 2 is on and 1 is off. The tap changes the status at once, while the power frames go on
  // under _touchTag, and a tap in that time is ignored. The 0.7 s are enough for the content to be
  // removed and the flag to clear.
  enterFloor(1);
  showStripX(370);
  auto* tv = first<S_tv>("S_tv");
  ASSERT_NE(tv, nullptr);
  ASSERT_EQ(tv->_status, 2);
  EXPECT_TRUE(tv->_good) << "saved on: playing from the start";
  EXPECT_FALSE(tv->_openAnim->isVisible());
  tap(tv);
  EXPECT_EQ(tv->_status, 1);
  EXPECT_TRUE(tv->_touchTag);
  tap(tv);
  EXPECT_EQ(tv->_status, 1) << "busy while the power frames run";
  run(0.7f);
  EXPECT_FALSE(tv->_touchTag);
  EXPECT_FALSE(tv->_good) << "content removed 0.1 s into power-off";
  EXPECT_TRUE(tv->_openAnim->isVisible());
  // A swipe scrolls and toggles nothing.
  float x = LifeTool.strip()->getPositionX();
  swipe(tv, -60);
  EXPECT_EQ(tv->_status, 1);
  EXPECT_NE(LifeTool.strip()->getPositionX(), x);
}

// The handlers are called directly, with _fingerNum at 1 for the other finger still down. The
// status must stay at 2, because such an ending does not count as a tap. _fingerNum is shared by
// all nodes, so it goes back to 0 before the checks.
TEST_F(MallFloor1Test, ATouchEndingBesideAnotherFingerOnlyClearsTheBusyFlag) {
  enterFloor(1);
  showStripX(1850);
  auto* ad = first<S_ad_screen>("S_ad_screen");
  ASSERT_NE(ad, nullptr);
  ad->_touchTag = true;
  Touches none;
  ad->onTouchBegan2(0, 0, none);
  LifeTool._fingerNum = 1;
  ad->onTouchEnded2(0, 0, none);
  LifeTool._fingerNum = 0;
  EXPECT_FALSE(ad->_touchTag);
  EXPECT_EQ(ad->_status, 2);
}

TEST_F(MallFloor1Test, TheTelevisionShowsItsProductsInPairs) {
  enterFloor(1);
  auto* tv = first<S_tv>("S_tv");
  ASSERT_NE(tv, nullptr);
  // The screen starts on: its first product is the first of a pair.
  std::vector<int> shown{tv->_goodNumber};
  for (int i = 0; i < 5; ++i) {
    tv->deleteAnimation();
    tv->loadAnimation();
    shown.push_back(tv->_goodNumber);
  }
  for (size_t i = 0; i + 1 < shown.size(); i += 2)
    EXPECT_EQ(std::set<int>({shown[i], shown[i + 1]}), (std::set<int>{1, 2}));
  EXPECT_EQ(tv->_particles.size(), 3u);
}

TEST_F(MallFloor1Test, AScreenSavedOffReopensDarkWithNoContentAndNoSound) {
  enterFloor(1);
  auto* ad = first<S_ad_screen>("S_ad_screen");
  ad->switchScreen();
  run(1);
  ASSERT_EQ(ad->_status, 1);
  game->enterScene("select", Value::table());
  run(0.5f);
  // The count is taken after the first visit has ended, so only a sound started by reopening the
  // floor could raise it.
  int on = started("sfx26132019");
  enterFloor(1);
  ad = first<S_ad_screen>("S_ad_screen");
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->_status, 1);
  EXPECT_FALSE(ad->_adBone);
  EXPECT_TRUE(ad->_openAnim->isVisible());
  EXPECT_EQ(started("sfx26132019"), on);
}

// ---------------- Height meter ----------------

TEST_F(MallFloor1Test, MeasuredHeightsByKindAndTheCap) {
  // The same box of 100 gives 122, 110 or 105, so the kind alone sets these apart, and a cat is
  // measured like a child. The box of 400 would go far beyond the scale and is held at 300.
  struct Case {
    float box;
    const char* kind;
    float want;
  } cases[] = {{100, "child", 122}, {100, "zv", 110}, {100, "capsule", 105}, {100, "cat", 122}, {400, "child", 300}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(S_measurement::measuredHeight(c.box, c.kind), c.want) << c.kind;
}

TEST_F(MallFloor1Test, TheMeterTakesOneCharacterAndThePointerKeepsToItsLimits) {
  enterFloor(1);
  showStripX(3172);
  auto* meter = first<S_measurement>("S_measurement");
  ASSERT_NE(meter, nullptr);
  S_pointer* ptr = meter->pointer();
  ASSERT_NE(ptr, nullptr);
  // With nobody on the platform, the pointer can be dragged between 67.2 and 290; positions beyond
  // are brought back to the nearer limit.
  EXPECT_FLOAT_EQ(ptr->dragY(10), 67.2f);
  EXPECT_FLOAT_EQ(ptr->dragY(400), 290);
  LifeNode* kid = roleAt(Point(3000, 200));
  moveFootTo(kid, meter, Point(55, 40));
  ASSERT_TRUE(meter->staticJudgeNode(kid));
  run(0.5f);
  EXPECT_EQ(meter->nowRole(), kid);
  // The expected height is worked out from the character's drawn size with the meter's own
  // functions, so the test does not depend on how tall the picture is.
  float h = S_measurement::measuredHeight(S_measurement::drawnHeight(kid), kid->_categoryName);
  // The measured height becomes the pointer's lower limit, so it cannot be dragged down into the
  // character; dragY(10) now gives h instead of 67.2. The number shown is 0.6 of the height,
  // rounded down: a height of 122 would show 73.
  EXPECT_FLOAT_EQ(ptr->_minY, h);
  EXPECT_FLOAT_EQ(ptr->getPositionY(), h);
  EXPECT_EQ(meter->_shownNumber, int(std::floor(h * 0.6f)));
  EXPECT_FLOAT_EQ(float(meter->_myInfo.get("params").get("posY").asNumber()), h);
  EXPECT_FLOAT_EQ(ptr->dragY(10), h);
  // A second character, or a prop while one stands there, is refused.
  LifeNode* other = roleAt(Point(3000, 200), "R_zvFather");
  moveFootTo(other, meter, Point(55, 40));
  EXPECT_FALSE(meter->staticJudgeNode(other));
  LifeNode* cup = propAt(meter, Point(55, 40));
  EXPECT_FALSE(meter->staticJudgeNode(cup));
  // Lifted: the number goes, the pointer stays and may go down again.
  meter->roleTouchBegan(kid);
  // Lifting the character undoes the measurement: the number becomes -1 for none, the lower limit
  // returns to 67.2 and the saved posY is cleared. The pointer itself is not moved.
  EXPECT_EQ(meter->nowRole(), nullptr);
  EXPECT_EQ(meter->_shownNumber, -1);
  EXPECT_FLOAT_EQ(ptr->getPositionY(), h);
  EXPECT_FLOAT_EQ(ptr->_minY, 67.2f);
  EXPECT_TRUE(meter->_myInfo.get("params").get("posY").isNil());
}

// The props stand at x 40 and 70 and are both accepted, so the platform can hold two. The
// character is then refused although no other character is on it.
TEST_F(MallFloor1Test, WithTwoPropsOnThePlatformACharacterIsRefused) {
  enterFloor(1);
  showStripX(3172);
  auto* meter = first<S_measurement>("S_measurement");
  for (int i = 0; i < 2; ++i) {
    LifeNode* cup = propAt(meter, Point(40.0f + 30 * i, 5));
    ASSERT_TRUE(meter->staticJudgeNode(cup));
    run(0.4f);
  }
  LifeNode* kid = roleAt(Point(3000, 200));
  moveFootTo(kid, meter, Point(55, 40));
  EXPECT_FALSE(meter->staticJudgeNode(kid));
}

// ---------------- Ball pit ----------------

TEST_F(MallFloor1Test, ATapStirsTheBallsWithinFiftyOnceAndRustlesThenSettles) {
  enterFloor(1);
  showStripX(3900);
  auto* pool = first<S_oceanball_pool>("S_oceanball_pool");
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->_balls.size(), 74u);
  Point at(345, 140);
  int settle = started("sfx26106020");
  ASSERT_TRUE(pool->rectBallMove(at));
  int jumping = 0;
  // The reach is a square, not a circle: a ball 45 away in both directions jumps, although it is
  // about 64 away in a straight line. A ball exactly 50 away on either axis stays still.
  for (auto& h : pool->_balls) {
    bool near = std::fabs(h->_pos.x - at.x) < 50 && std::fabs(h->_pos.y - at.y) < 50;
    EXPECT_EQ(h->_isJumping, near);
    jumping += near;
  }
  EXPECT_GT(jumping, 0);
  EXPECT_EQ(started("sfx26106017"), 1);
  // Balls in the air are not started again; the second rustle waits for the settle.
  EXPECT_FALSE(pool->rectBallMove(at));
  // A quarter of a second is enough for the settling sound of a tap. The further second lets the
  // balls land, since a call that finds all balls in reach still in the air answers false and
  // starts no sound.
  run(0.25f);
  EXPECT_EQ(started("sfx26106020"), settle + 1);
  run(1);
  // Drags: the rustles take turns, no settling sound while the finger moves.
  pool->_isMove = true;
  // The tap above used the sound ending in 017, so the turn goes on with 018 and 019 and then
  // comes round to 017. As _isMove stands for a finger still dragging, the settling sound count
  // must not change.
  for (const char* id : {"sfx26106018", "sfx26106019", "sfx26106017"}) {
    int before = started(id);
    ASSERT_TRUE(pool->rectBallMove(at));
    EXPECT_EQ(started(id), before + 1) << id;
    run(1);
  }
  EXPECT_EQ(started("sfx26106020"), settle + 1);
}

// The bridge takes three characters and refuses the fourth. Each one is given 0.4 s to arrive, so
// that it is counted before the next is tried.
TEST_F(MallFloor1Test, StructuresHaveTheirCapacities) {
  enterFloor(1);
  showStripX(3900);
  auto* bridge = first<S_oceanball_bridge>("S_oceanball_bridge");
  auto* left = first<S_oceanball_left>("S_oceanball_left");
  auto* pool = first<S_oceanball_pool>("S_oceanball_pool");
  ASSERT_TRUE(bridge && left && pool);
  for (int i = 0; i < 3; ++i) {
    LifeNode* kid = roleAt(Point(3900, 200));
    moveFootTo(kid, bridge, Point(150, 30));
    ASSERT_TRUE(bridge->staticJudgeNode(kid)) << i;
    run(0.4f);
  }
  LifeNode* fourth = roleAt(Point(3900, 200));
  moveFootTo(fourth, bridge, Point(150, 30));
  EXPECT_FALSE(bridge->staticJudgeNode(fourth));
  // The left structure may already hold things from the layout, so the loop only fills it up to
  // five, and the next prop is the sixth.
  int n = LifeTool.getNodeChildNum(left);
  for (int i = n; i < 5; ++i) {
    LifeNode* cup = propAt(left, Point(130, 10));
    ASSERT_TRUE(left->staticJudgeNode(cup)) << i;
    run(0.4f);
  }
  LifeNode* sixth = propAt(left, Point(130, 10));
  EXPECT_FALSE(left->staticJudgeNode(sixth));
  LifeNode* wide = propAt(pool, Point(300, 10));
  wide->setContentSize(Size(220, 40));
  moveFootTo(wide, bridge, Point(150, 10));
  EXPECT_FALSE(bridge->staticJudgeNode(wide));
  moveFootTo(wide, pool, Point(300, 10));
  EXPECT_TRUE(pool->staticJudgeNode(wide));
}

// ---------------- Display desks ----------------

TEST_F(MallFloor1Test, TheDisplayDeskKeepsPropsOnItsTopAndDropsCharactersInFrontOrBehind) {
  // The whole test runs at two strip scales, since the desk's points are in its own units while
  // drops arrive in world units. The scale is set before the floor is entered, and the floor is
  // left at the end of each round so that the next one is built with the new scale.
  for (float scale : {1.0f, 1.3f}) {
    SCOPED_TRACE(scale);
    globals.set("MARKET_BG_SCALE2", scale);
    enterFloor(1);
    showStripX(5100);
    auto* desk = first<S_home_desk>("S_home_desk");
    ASSERT_NE(desk, nullptr);
    // Inside the polygon (and on its edge): exactly where it was let go.
    for (Point at : {Point(200, 110), Point(413.04f, 86.41f)}) {
      LifeNode* cup = propAt(desk, at);
      ASSERT_TRUE(desk->staticJudgeNode(cup));
      run(0.5f);
      EXPECT_EQ(cup->getParent(), desk);
      Point foot = footIn(cup, desk);
      EXPECT_NEAR(foot.x, at.x, 0.5f);
      EXPECT_NEAR(foot.y, at.y, 0.5f);
    }
    // Elsewhere over the desk's face: onto the nearest point of the top.
    float h = desk->getContentSize().height;
    struct Case {
      Point at, want;
    } onTop[] = {{{200, 20}, {201.4f, 88.3f}}, {{20, h * 0.9f}, {35.8f, 134.7f}}};
    // These points miss the top's polygon but lie on the desk's face, so the prop is moved to the
    // polygon's nearest point. For (200, 20) that is (201.4, 88.3): x changes a little too,
    // because the edge is slanted. getPutPoint then confirms that the foot has ended on the top.
    for (const Case& c : onTop) {
      LifeNode* cup = propAt(desk, c.at);
      ASSERT_TRUE(desk->staticJudgeNode(cup));
      run(0.5f);
      EXPECT_EQ(cup->getParent(), desk);
      Point foot = footIn(cup, desk);
      EXPECT_NEAR(foot.x, c.want.x, 1) << c.at.x;
      EXPECT_NEAR(foot.y, c.want.y, 1) << c.at.y;
      EXPECT_TRUE(desk->getPutPoint(foot)) << c.at.x;
    }
    // A character falls in front of the desk or behind it.
    LifeNode* front = roleAt(Point(5100, 200));
    // Characters never stay on the desk. One let go low on the face lands in front, with its foot
    // below the desk's own zero line; one let go high up goes behind.
    moveFootTo(front, desk, Point(200, 20));
    ASSERT_TRUE(desk->staticJudgeNode(front));
    run(1);
    EXPECT_NE(front->getParent(), desk);
    EXPECT_LT(footIn(front, desk).y, 0);
    LifeNode* behind = roleAt(Point(5100, 200));
    moveFootTo(behind, desk, Point(20, h * 0.9f));
    ASSERT_TRUE(desk->staticJudgeNode(behind));
    run(1);
    EXPECT_NE(behind->getParent(), desk);
    EXPECT_GT(behind->getLocalZOrder(), -100000);
    LifeNode* outside = propAt(desk, Point(-30, 110));
    EXPECT_FALSE(desk->staticJudgeNode(outside));
    // The show table refuses props 80 wide or more.
    auto* table = first<S_home_showtable>("S_home_showtable");
    LifeNode* wide = propAt(table, Point(100, 100));
    // The limit applies to the width as drawn, so the strip's scale is divided out and 0.01 added
    // to get just past 80. For a prop 40 wide at scale 1.3 this gives about 1.548, drawn 80.5
    // wide. Resizing moves the foot, so the prop is positioned again afterwards.
    wide->setScale(80 / wide->getContentSize().width / scale + 0.01f);
    moveFootTo(wide, table, Point(100, 100));
    EXPECT_FALSE(table->staticJudgeNode(wide));
    game->enterScene("select", Value::table());
    run(0.5f);
  }
}

// ---------------- Slots ----------------

TEST_F(MallFloor1Test, SlotsPlacePropsOnTheirBandsAndLines) {
  // A slot keeps the x of the drop and replaces the y. A cup let go at (100, 150) over the large
  // slot ends at (100, 117.86), one at (60, 90) over the small slot at (60, 55.8). On the counter,
  // a cup let go at y 50 is lifted to 80.4.
  enterFloor(1);
  showStripX(400);
  auto* big = first<S_bag_empty1>("S_bag_empty1");
  auto* small = first<S_bag_empty2>("S_bag_empty2");
  auto* counter = first<S_cashier_empty1>("S_cashier_empty1");
  ASSERT_TRUE(big && small && counter);
  struct Case {
    LifeNode* slot;
    Point at;
    float wantX, wantY;
  } cases[] = {{big, {100, 150}, 100, 117.86f}, {small, {60, 90}, 60, 55.8f}};
  for (const Case& c : cases) {
    LifeNode* cup = propAt(c.slot, c.at);
    ASSERT_TRUE(c.slot->staticJudgeNode(cup));
    run(0.5f);
    Point foot = footIn(cup, c.slot);
    EXPECT_NEAR(foot.x, c.wantX, 0.5f);
    EXPECT_NEAR(foot.y, c.wantY, 0.5f);
  }
  showStripX(1000);
  LifeNode* cup = propAt(counter, Point(80, 50));
  ASSERT_TRUE(counter->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_NEAR(footIn(cup, counter).y, 80.4f, 0.5f);
  LifeNode* kid = roleAt(Point(1000, 200));
  moveFootTo(kid, counter, Point(60, 50));
  EXPECT_FALSE(counter->staticJudgeNode(kid)) << "characters are not props";
}

TEST_F(MallFloor1Test, TheFrontPlantSendsEverythingToTheFloorBehindIt) {
  // The plant takes the drop, answering true, but keeps nothing: the character ends on the strip
  // with its x unchanged to within 1.
  enterFloor(1);
  showStripX(1850);
  auto* plant = first<S_front_plant>("S_front_plant");
  LifeNode* kid = roleAt(Point(1850, 250));
  float x = kid->getPositionX();
  EXPECT_TRUE(plant->staticJudgeNode(kid));
  run(1.5f);
  EXPECT_EQ(kid->getParent(), LifeTool.strip());
  EXPECT_NEAR(kid->getPositionX(), x, 1);
}

// ---------------- Show furniture ----------------

TEST_F(MallFloor1Test, TheShowChairSeatsOneCharacterOrHoldsAProp) {
  // The order matters: the layout's handbag blocks the chair, so it has to move to the desk before
  // anyone can sit. The desk also corrects its height, from 90 to 85. After that the character is
  // accepted even at x -30, outside the chair's left edge.
  enterFloor(1);
  showStripX(620);
  auto* chair = first<S_show_chair>("S_show_chair");
  ASSERT_NE(chair, nullptr);
  LifeNode* bag = findNode<LifeNode>(chair, "D_handbag");
  ASSERT_NE(bag, nullptr);
  LifeNode* kid = roleAt(Point(620, 200));
  moveFootTo(kid, chair, Point(60, 300));
  EXPECT_FALSE(chair->staticJudgeNode(kid)) << "the handbag is on it";
  auto* desk = first<S_vintage_desk>("S_vintage_desk");
  moveFootTo(bag, desk, Point(100, 90));
  ASSERT_TRUE(desk->staticJudgeNode(bag));
  run(0.5f);
  EXPECT_EQ(bag->getParent(), desk);
  EXPECT_NEAR(footIn(bag, desk).y, 85, 0.5f);
  moveFootTo(kid, chair, Point(-30, 300));
  ASSERT_TRUE(chair->staticJudgeNode(kid));
  run(0.5f);
  EXPECT_EQ(chair->_status, 1);
  LifeNode* second = roleAt(Point(620, 200));
  moveFootTo(second, chair, Point(40, 50));
  EXPECT_FALSE(chair->staticJudgeNode(second));
  // Reopened with the sitter: the chair is still taken, so no prop lands on it.
  game->enterScene("select", Value::table());
  run(0.5f);
  enterFloor(1);
  chair = first<S_show_chair>("S_show_chair");
  // The status comes back with the saved sitter. If it started at free, the cup below would be
  // accepted onto a chair that is in use.
  EXPECT_EQ(chair->_status, 1);
  LifeNode* cup = propAt(chair, Point(40, 60));
  EXPECT_FALSE(chair->staticJudgeNode(cup));
}

TEST_F(MallFloor1Test, TheWallCabinetsShelvesAndTheVintageDesksBands) {
  enterFloor(1);
  showStripX(5000);
  auto* cab = first<S_showcase1>("S_showcase1");
  ASSERT_NE(cab, nullptr);
  struct Case {
    float y;
    bool taken;
    float wantY;
  } cases[] = {{100, true, 35}, {170, true, 190}, {160, false, 0}};
  for (const Case& c : cases) {
    LifeNode* cup = propAt(cab, Point(200, c.y));
    EXPECT_EQ(cab->staticJudgeNode(cup), c.taken) << c.y;
    if (!c.taken) continue;
    run(0.5f);
    EXPECT_NEAR(footIn(cup, cab).y, c.wantY, 0.5f) << c.y;
  }
}

// ---------------- Lamps ----------------

TEST_F(MallFloor1Test, LampStepsAddUpAndUndoExactly) {
  // All levels are compared with the level found on entry, so the floor's own darkness does not
  // matter. Among the five star lamps the one with tag 2 adds 3 and the other four add 15 each,
  // which makes 63. The three other lamps bring 15, 15 and 10, for 103 in all, and switching
  // everything back must return exactly to the start.
  enterFloor(1);
  int base = maskLevel();
  std::vector<S_starlamp*> stars;
  for (int i = 1; i <= 5; ++i) stars.push_back(first<S_starlamp>("S_starlamp", i));
  int sum = 0;
  for (S_starlamp* s : stars) {
    ASSERT_NE(s, nullptr);
    s->lampEvent();
    sum += s->_tag == 2 ? 3 : 15;
    EXPECT_EQ(maskLevel(), base + sum);
  }
  EXPECT_EQ(sum, 63);
  auto* glass = first<S_vintage_lamp>("S_vintage_lamp");
  auto* home = first<S_home_lamp>("S_home_lamp");
  auto* top = first<S_top_lamp>("S_top_lamp");
  glass->lampEvent();
  home->lampEvent();
  top->lampEvent();
  EXPECT_EQ(maskLevel(), base + 63 + 15 + 15 + 10);
  for (S_starlamp* s : stars) s->lampEvent();
  glass->lampEvent();
  home->lampEvent();
  run(0.2f);
  top->lampEvent();
  EXPECT_EQ(maskLevel(), base);
}

TEST_F(MallFloor1Test, LampsSavedOffDarkenTheFloorOnceAtTheNextVisit) {
  // The cloud adds 3 and the vintage lamp 15, so the next visit must start 18 above the first
  // one's base. If the saved state were applied twice, the difference would be 36.
  enterFloor(1);
  int base = maskLevel();
  S_starlamp* cloud = nullptr;
  for (int i = 1; i <= 5; ++i)
    if (auto* s = first<S_starlamp>("S_starlamp", i); s && s->_tag == 2) cloud = s;
  ASSERT_NE(cloud, nullptr);
  cloud->lampEvent();
  first<S_vintage_lamp>("S_vintage_lamp")->lampEvent();
  run(0.5f);
  game->enterScene("select", Value::table());
  run(0.5f);
  enterFloor(1);
  EXPECT_EQ(maskLevel(), base + 3 + 15);
}

// ---------------- Mirror ----------------

TEST_F(MallFloor1Test, TheMirrorShowsTheSameAreaWhateverTheScroll) {
  // The strip is moved between the two redraws while the marker keeps its place on it. The same
  // canvas pixel must then show the same colour, which means the reflected area is tied to the
  // strip and not to the screen.
  enterFloor(1);
  auto* mirror = first<S_mirror>("S_mirror");
  ASSERT_NE(mirror, nullptr);
  ASSERT_TRUE(mirror->_canvas);
  // A marker in the reflected area, then two scroll positions with the mirror on screen.
  auto marker = LayerColor::create(Color4B(255, 0, 0, 255), Size(20, 20));
  marker->setPosition(400, 300);
  // The high order number puts the marker in front of the strip's other contents, so that nothing
  // covers the pixel that is read.
  marker->to(LifeTool.strip(), 5000);
  std::vector<uint32_t> seen;
  for (float x : {0.0f, -100.0f}) {
    LifeTool.strip()->setPositionX(x);
    // Clearing first makes sure that the second reading comes from its own redraw and not from
    // what the first one left on the canvas.
    mirror->_canvas->clear();
    ASSERT_TRUE(mirror->redraw());
    // The marker's strip point (410, 310) relative to the area's corner (340, 232).
    seen.push_back(mirror->_canvas->pixel(70, int(mirror->_canvas->pixelHeight() - 78)));
  }
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0] >> 24, 255u) << "the marker is drawn";
  EXPECT_TRUE(mirror->isVisible());
  // Drawing the reflection must leave the main layer at its origin; a shift left behind would move
  // the whole floor on the screen.
  EXPECT_EQ(mall()->getPosition(), Point(0, 0));
  // Off the screen: no redraw.
  LifeTool.strip()->setPositionX(-2000);
  EXPECT_FALSE(mirror->redraw());
}

}  // namespace
}  // namespace town::luxurymall
