// The third floor's shop side: the TV and its speakers, the neon switches, the computer tower,
// the helicopter's seats and door, and the candy game's egg.
#include "app/luxurymall/node/ESportsComputer.h"
#include "app/luxurymall/node/ElectronicsFittings.h"
#include "app/luxurymall/node/ElectronicsTv.h"
#include "app/luxurymall/node/Helicopter.h"
#include "app/luxurymall/node/ThirdFloorLights.h"
#include "app/luxurymall/node/ThirdFloorSigns.h"
#include "app/luxurymall/node/sweet/PopupSweet.h"
#include "app/luxurymall/node/sweet/SweetPieces.h"
#include "host/tools/tools.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

using testsupport::layoutEntry;

// Touch handlers are called with (0, 0), as these tests look at the switching and not at where the
// finger lands. Two calls without a run() between them test the lock during an animation.
class MallShopTest : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    enterFloor(3);
    ASSERT_NE(mall(), nullptr);
  }
  template <class T>
  static T* node(const std::string& cls, int nth = 1) {
    return findNode<T>(LifeTool.strip(), cls, nth);
  }
  // Reads what would be restored on the next visit, not the node's live state. The fallback -1 is
  // a value that no test expects, so a missing entry shows up as a failure.
  static int saved(LifeNode* n, const char* key) { return n->_myInfo.get("params").get(key).asInt(-1); }
  static LifeNode* at(Node* holder, Point local, const std::string& cls) {
    Point strip = LifeTool.strip()->convertToNodeSpace(holder->convertToWorldSpace(local));
    return LifeTool.loadUIAndChild(layoutEntry(cls, strip), LifeTool.strip());
  }
};

TEST_F(MallShopTest, TvSwitchesOncePerSquashAndEverySpeakerKeepsThreeEmitters) {
  auto* tv = node<S_electronics_tv>("S_electronics_tv");
  ASSERT_NE(tv, nullptr);
  ASSERT_EQ(tv->_audio.size(), 4u);
  EXPECT_EQ(tv->_status, 2);
  for (auto& a : tv->_audio) EXPECT_TRUE(a->_active);
  tv->onTouchBegan2(0, 0, {});
  tv->onTouchBegan2(0, 0, {});  // within the squash
  EXPECT_EQ(tv->_status, 1);
  EXPECT_EQ(saved(tv, "status"), 1);
  for (auto& a : tv->_audio) EXPECT_FALSE(a->_active);
  // The taps are 0.35 s apart, so the squash is over and each one counts. Six taps are three times
  // on and off, which ends at off (1) again.
  for (int i = 0; i < 6; ++i) {
    run(0.35f);
    tv->onTouchBegan2(0, 0, {});
  }
  EXPECT_EQ(tv->_status, 1);
  // Three times on again would have piled up emitters if each start added new ones; the number has
  // to stay at three.
  for (auto& a : tv->_audio) EXPECT_EQ(a->_particles.size(), 3u);
  EXPECT_FLOAT_EQ(tv->_audio[1]->_sc, 0.9f);
  EXPECT_FLOAT_EQ(tv->_audio[0]->_sc, 1.f);
}

TEST_F(MallShopTest, NeonSwitchesAlternateAndSaveAtOnce) {
  auto* board = findNode<S_light_board>(LifeTool.strip(), "S_light_board", 1, 1);
  auto* tube = findNode<S_lightpipe>(LifeTool.strip(), "S_lightpipe", 1, 2);
  auto* tower = node<S_host>("S_host");
  ASSERT_TRUE(board && tube && tower);
  board->onTouchBegan2(0, 0, {});
  board->onTouchBegan2(0, 0, {});  // during its animation
  EXPECT_EQ(saved(board, "status"), 1);
  run(0.4f);
  board->onTouchBegan2(0, 0, {});
  EXPECT_EQ(saved(board, "status"), 2);
  tube->onTouchBegan2(0, 0, {});
  // The tube saves under "state", the board and the tower under "status". The keys are part of the
  // saved data and must stay different.
  EXPECT_EQ(saved(tube, "state"), 2);
  run(0.6f);
  tube->onTouchBegan2(0, 0, {});
  EXPECT_EQ(saved(tube, "state"), 1);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    run(0.3f);
    tower->onTouchBegan2(0, 0, {});
    seen.push_back(saved(tower, "status"));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
  EXPECT_GT(tower->_lableAct, 0);
}

TEST_F(MallShopTest, HelicopterSeatsByTheirBordersOnlyWhileTheDoorIsOpen) {
  auto* heli = node<S_helicopter>("S_helicopter");
  auto* door = node<S_helicopter_door>("S_helicopter_door");
  ASSERT_TRUE(heli && door);
  LifeNode* kid = at(heli, Point(300, 120), "R_child");
  EXPECT_FALSE(heli->staticJudgeNode(kid)) << "door closed";
  door->doorEvent();
  run(0.8f);
  ASSERT_EQ(door->_status, 2);
  ASSERT_TRUE(heli->staticJudgeNode(kid));
  run(0.3f);
  EXPECT_NEAR(kid->getPositionX(), S_helicopter::kSeat1X, 0.5);
  // The border between the seats lies between 361 and 363. The choice goes by position alone: a
  // child at 361 is not moved on to the free seat 2.
  LifeNode* second = at(heli, Point(361, 120), "R_child");
  EXPECT_FALSE(heli->staticJudgeNode(second)) << "x 361 chooses seat 1, which is taken";
  LifeNode* third = at(heli, Point(363, 120), "R_child");
  EXPECT_TRUE(heli->staticJudgeNode(third));
  // The flight: the door closes at take-off, nothing is taken meanwhile, the door opens at the end.
  heli->_touchTag = true;
  // The flight is started directly, so the busy flag that a touch would leave behind is set by
  // hand above. The flight has to clear it at its end.
  heli->carEvent();
  run(1);
  EXPECT_EQ(door->_status, 1);
  EXPECT_TRUE(heli->_ignoreTouch);
  run(25);
  EXPECT_EQ(door->_status, 2);
  EXPECT_FALSE(heli->_touchTag);
  EXPECT_NEAR(heli->getPositionX(), 5136.64f, 0.5);
  EXPECT_NEAR(heli->getPositionY(), 98, 0.5);
}

TEST_F(MallShopTest, CandyGameIsThePopupAndTheEggBurstsOnTheNinthSwipe) {
  auto* computer = node<S_computer2>("S_computer");
  ASSERT_NE(computer, nullptr);
  ASSERT_TRUE(computer->openGame());
  EXPECT_FALSE(computer->openGame()) << "one game at a time";
  run(3.5f);
  auto* game = dynamic_cast<PopupSweet*>(mall()->_popup.get());
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->_started) << "the planet has flown in";
  // Ends the round at once instead of waiting for the clock. The egg exists right after this call
  // but takes no touch until it has formed, between 2.3 and 2.5 s later.
  game->timeUp();
  Egg* egg = game->_egg.get();
  ASSERT_NE(egg, nullptr);
  run(2.3f);
  egg->eggTouchEffect();
  EXPECT_EQ(egg->_touchCount, 0) << "not formed yet";
  run(0.2f);
  int score = game->score();
  for (int i = 1; i <= 8; ++i) {
    egg->eggTouchEffect();
    egg->eggTouchEffect();  // absorbed by the bounce
    EXPECT_EQ(egg->_touchCount, i);
    run(0.2f);
  }
  // One point for each swipe that counted; the eight absorbed ones give nothing.
  EXPECT_EQ(game->score(), score + 8);
  egg->eggTouchEffect();
  EXPECT_TRUE(egg->_bombLock);
  run(3.1f);
  // 8 points from the swipes and 20 from the burst, which are added only after the burst has
  // played.
  EXPECT_EQ(game->score(), score + 28);
  run(1.1f);
  // The popup's pointer may still be set after closing, so a node that is already gone counts as
  // closed too.
  EXPECT_FALSE(mall()->_popup && !isNodeGone(mall()->_popup.get())) << "closed after the planet left";
}

TEST_F(MallShopTest, FittingsPlaceByTheirRules) {
  // Counter: a small pad low inside sits behind the glass at 0.68 of its size, locked.
  auto* counter = node<S_electronics_counter>("S_electronics_counter");
  ASSERT_NE(counter, nullptr);
  LifeNode* pad = at(counter, Point(175, 50), "D_cup");
  pad->setScale(0.3f);
  ASSERT_TRUE(counter->staticJudgeNode(pad));
  run(0.3f);
  // The final scale comes from the prop's own _size and not from the 0.3 it had when dropped,
  // which only made it small enough to fit.
  EXPECT_NEAR(pad->getScaleX(), 0.68f * pad->_size, 1e-3);
  EXPECT_TRUE(pad->_ignoreDetect);
  counter->nodeTouchBegan(pad);
  EXPECT_FALSE(pad->_ignoreDetect);
  // Display table: the back ellipse pulls in a point just outside it; far in front fits from 480.
  struct Case {
    // The fields are the point, the centre of the ellipse and the tolerance. With a tolerance of
    // 20, 150 to the side is still taken and 170 is not. Only the yes or no is checked here, not
    // where the point is moved to.
    Point p, c;
    float tol;
    bool fits;
  } cases[] = {{{281 + 150, 163}, {281, 163}, 20, true},
               {{281 + 170, 163}, {281, 163}, 20, false},
               {{156, 110 - 60}, {156, 110}, 200, true}};
  for (auto& c : cases) EXPECT_EQ(S_electronics_table::fitEllipse(c.p, c.c, c.tol).has_value(), c.fits) << c.p.x;
  // Gaming shelf: a pad released at height 100 lands on the middle board with z -78.
  auto* shelf = node<S_gaming_cabinet>("S_gaming_cabinet");
  LifeNode* handle = at(shelf, Point(50, 100), "D_cup");
  handle->setScale(0.3f);
  ASSERT_TRUE(shelf->staticJudgeNode(handle));
  // The order follows the prop's foot: 78 for the board plus the distance from its anchor to its
  // bottom centre. The sum is cut to a whole number before the sign is turned.
  EXPECT_EQ(handle->getLocalZOrder(), -int(78 + Tool.getChangeAnchorOffset(handle, Point(0.5f, 0)).y));
  // Headphone stand: centre 120 and just under 125 take the lower hook, 130 the upper; a plain hat is refused.
  auto* stand = node<S_headphone_stand>("S_headphone_stand");
  ASSERT_NE(stand, nullptr);
  for (auto [cy, hook] : std::vector<std::pair<float, float>>{{120, 87}, {124.99f, 87}, {130, 163}}) {
    LifeNode* hp = LifeTool.loadUIAndChild(layoutEntry("D_hat", Point(0, 0), Value::object({{"tag", Value(82)}})),
                                          LifeTool.strip());
    Rect box = hp->getBoundingBoxWorld();
    Point want = stand->convertToWorldSpace(Point(40, cy));
    // The hat is to have the centre of its box at `want`, but setPosition() moves its anchor. The
    // offset between the two is therefore measured first and taken off.
    Point strip = LifeTool.strip()->convertToNodeSpace(want - (box.center() - hp->getParent()->convertToWorldSpace(hp->getPosition())));
    hp->setPosition(strip);
    float h = hp->getBoundingBoxWorld().size.height;
    ASSERT_TRUE(stand->staticJudgeNode(hp)) << cy;
    run(0.4f);
    // The hat hangs from its top, so a taller one sits lower: at a height of 100 the lower hook
    // gives 87 - 100 + 30 = 17, the upper one 93.
    EXPECT_NEAR(hp->getPositionY(), hook - h + 30, 0.5) << cy;
  }
  LifeNode* cap = LifeTool.loadUIAndChild(layoutEntry("D_hat", Point(0, 0), Value::object({{"tag", Value(3)}})), LifeTool.strip());
  // The same class as the headphones above; the tag alone decides, 82 is taken and 3 is not.
  EXPECT_FALSE(stand->staticJudgeNode(cap));
}

TEST_F(MallShopTest, DrawerTakesACoinOnlyWhenOpenAndItsItemsAreLockedWhileClosed) {
  auto* drawer = node<S_drawer>("S_drawer");
  ASSERT_NE(drawer, nullptr);
  LifeNode* inside = nullptr;
  for (auto& c : drawer->getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "d_coin") inside = l;
  ASSERT_NE(inside, nullptr);
  EXPECT_TRUE(inside->_ignoreTouch) << "closed";
  LifeNode* coin = at(drawer, Point(80, 50), "D_coin");
  coin->setScale(0.3f);
  EXPECT_FALSE(drawer->staticJudgeNode(coin));
  drawer->onTouchBegan2(0, 0, {});
  run(0.5f);
  EXPECT_EQ(drawer->_status, 2);
  EXPECT_FALSE(inside->_ignoreTouch);
  // The place is worked out again from where the drawer stands now that it is open.
  Point put = LifeTool.strip()->convertToNodeSpace(drawer->convertToWorldSpace(Point(80, 50)));
  coin->setPosition(put);
  ASSERT_TRUE(drawer->staticJudgeNode(coin));
  run(0.3f);
  EXPECT_NEAR(coin->getScaleX(), 0.8f * coin->_size, 1e-3);
  drawer->onTouchBegan2(0, 0, {});
  // There is no run() in between: the lock must not wait for the end of the closing motion, or an
  // item could be grabbed out of the moving drawer.
  EXPECT_TRUE(inside->_ignoreTouch) << "locked from the first moment of closing";
}

}  // namespace
}  // namespace town::luxurymall
