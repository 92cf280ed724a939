// The shop side's plain holders, seats, counter, door, dustbins, lamps and till.
#include "app/bakery/node/Fixtures.h"
#include "app/bakery/node/Holders.h"
#include "app/bakery/node/Seats.h"
#include "bakery_fixture.h"
#include "host/props/generic_role.h"

namespace town::bakery {
namespace {

// Drives the shop fixtures through their tap and drop handlers, then checks where props end up and
// which states survive a reopening. A drop test makes a prop on the strip, puts its foot at a
// chosen point of a holder, calls staticJudgeNode and runs the clock before reading the parent,
// because the move or fall takes time. An answer of true means only that the holder dealt with the
// prop: it may have kept it or let it fall. Tests that reopen the place look their nodes up again
// in the layer that enter() returns.
class BakeryShopTest : public BakeryTest {
 protected:
  void SetUp() override {
    BakeryTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
  }
  // Copies the extra parameters deeply, so the caller's table stays unchanged, then sets tag and
  // position over whatever it held. Returns null if loading does.
  LifeNode* make(const std::string& cls, int tag, Value extra = Value::table()) {
    Value params = extra.deepCopy();
    params["tag"] = tag;
    params["position"] = Value(Point(1000, 100));
    LifeNode* n = LifeTool.loadUI(Value::object({{"node", Value(cls)}, {"params", params}}), ml_->_bg.get());
    if (n) n->updateNodeData();
    return n;
  }
  // Moves a node so that the bottom centre of its box (with children) lies on `local` of `judge`.
  void putAt(LifeNode* n, Node* judge, Point local) {
    Rect box = n->getCascadeBoundingBoxWorld();
    Point want = judge->convertToWorldSpace(local);
    Point d = want - Point(box.getMidX(), box.getMinY());
    Node* p = n->getParent();
    // The shift is worked out in world space and turned back into the parent's space, so the
    // parent's scale does not matter. With a parent at scale 2, a world shift of (40, 60) moves
    // the position by (20, 30).
    Point at = p->convertToNodeSpace(p->convertToWorldSpace(n->getPosition()) + d);
    n->setPosition(at);
  }
  // The bottom centre of a node's box in a holder's space.
  static Point footIn(LifeNode* n, Node* holder) {
    Rect box = n->getCascadeBoundingBoxWorld();
    return holder->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  }
  // The layer entered in SetUp; it is not updated when a test leaves and enters again.
  MainLayer* ml_ = nullptr;
};

TEST_F(BakeryShopTest, HoldersTakeIntoTheirBandsAndLetTheRestFall) {
  auto* desk = findNode<S_desk_long>(ml_->_bg.get(), "S_desk_long");
  auto* shelf = findNode<S_shelf_normal>(ml_->_bg.get(), "S_shelf_normal");
  auto* sill = findNode<S_window_normal>(ml_->_bg.get(), "S_window_normal");
  auto* small = findNode<S_desk_normal1>(ml_->_bg.get(), "S_desk_normal1");
  ASSERT_TRUE(desk && shelf && sill && small);
  // The answer and the final parent are checked apart: a cup at x 200 of the desk gets true, yet
  // must not be the desk's child afterwards.
  struct Row {
    const char* what;
    LifeNode* holder;
    const char* cls;
    Point at;
    bool answer;
    bool inside;
  };
  const Row rows[] = {
      {"desk left end", desk, "D_cup", {50, 90}, true, true},
      {"desk right of 113", desk, "D_cup", {200, 90}, true, false},
      {"shelf", shelf, "D_cup", {100, 20}, true, true},
      {"sill", sill, "D_cup", {40, 40}, true, true},
      {"sill too low", sill, "D_cup", {40, 10}, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = make(r.cls, 17);
    putAt(n, r.holder, r.at);
    EXPECT_EQ(r.holder->staticJudgeNode(n), r.answer);
    run(0.4f);
    EXPECT_EQ(n->getParent() == r.holder, r.inside);
  }
  // The desk clamps to its left end; a drink stands 7 higher on the shelf.
  LifeNode* cup = make("D_cup", 17);
  putAt(cup, desk, {10, 150});
  ASSERT_TRUE(desk->staticJudgeNode(cup));
  run(0.4f);
  Point f = footIn(cup, desk);
  // The foot is the middle of the cup, so the left limit is 8 plus half its width: a cup 20 wide
  // stops at 18 although it was let go at 10.
  EXPECT_GE(f.x, 8 + cup->getCascadeBoundingBoxWorld().size.width / 2 - 0.5f);
  EXPECT_LE(f.y, 108.5f);
  LifeNode* milk = make("D_drinks", 3);
  putAt(milk, shelf, {60, 30});
  ASSERT_TRUE(shelf->staticJudgeNode(milk));
  run(0.4f);
  EXPECT_NEAR(footIn(milk, shelf).y, 11, 0.5);
  LifeNode* tall = make("D_toy", 1);
  tall->setContentSize(Size(30, 80));
  putAt(tall, shelf, {60, 30});
  // A prop too big for its holder gets false, unlike a badly aimed one, which gets true and falls.
  EXPECT_FALSE(shelf->staticJudgeNode(tall));
  LifeNode* wide = make("D_toy", 1);
  wide->setContentSize(Size(70, 20));
  putAt(wide, small, {30, 30});
  EXPECT_FALSE(small->staticJudgeNode(wide));
  // The wheelchair falls from a shelf and the shelf answers true.
  auto* chair = findNode(ml_->_bg.get(), "D_wheelchair");
  ASSERT_NE(chair, nullptr);
  chair->_canPlaceRole = true;
  EXPECT_TRUE(shelf->staticJudgeNode(chair));
  // S_normal with another tag refuses.
  S_normal area;
  area._tag = 2;
  EXPECT_FALSE(area.staticJudgeNode(cup));
}

TEST_F(BakeryShopTest, DoorSwingsIgnoresTapsMeanwhileAndReopensAsLeft) {
  auto* door = findNode<S_door>(ml_->_bg.get(), "S_door");
  ASSERT_NE(door, nullptr);
  EXPECT_FALSE(door->_isOpen);
  door->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(door->_isOpen);
  // If this tap counted, it would turn the door back and _isOpen would be false below.
  door->onTouchBegan2(0, 0, {});  // during the swing
  run(0.6f);
  EXPECT_TRUE(door->_isOpen);
  // A prop inside the doorway stays in the door; one outside falls.
  LifeNode* in = make("D_cup", 2);
  putAt(in, door, {120, 120});
  EXPECT_TRUE(door->staticJudgeNode(in));
  LifeNode* out = make("D_cup", 2);
  putAt(out, door, {20, 300});
  EXPECT_TRUE(door->staticJudgeNode(out));
  run(0.5f);
  EXPECT_EQ(in->getParent(), door);
  EXPECT_NE(out->getParent(), door);
  leave();
  MainLayer* again = enter();
  auto* door2 = findNode<S_door>(again->_bg.get(), "S_door");
  ASSERT_NE(door2, nullptr);
  EXPECT_TRUE(door2->_isOpen);
  // Nobody taps the reopened door, so the leaf's open position has to come from the saved state.
  EXPECT_FLOAT_EQ(door2->_door->getPositionX(), -64.6f);
}

TEST_F(BakeryShopTest, TillShowsAPriceAndResets) {
  auto* till = ml_->publishedNode<S_register>("_register");
  ASSERT_NE(till, nullptr);
  // Digits are stored from the lowest up: 23.7 gives 7, 3, 2 at indexes 0, 1, 2. At 5.3 there are
  // no tens, so index 2 is hidden.
  auto digit = [&](size_t i) { return till->_nums[i]->getPicture(); };
  till->changeNum(5.3);
  EXPECT_EQ(digit(0), "common/number/1/3.png");
  EXPECT_EQ(digit(1), "common/number/1/5.png");
  EXPECT_FALSE(till->_nums[2]->isVisible());
  till->changeNum(23.7);
  EXPECT_EQ(digit(0), "common/number/1/7.png");
  EXPECT_EQ(digit(2), "common/number/1/2.png");
  EXPECT_TRUE(till->_nums[2]->isVisible());
  // Zero is a case of its own: the tens digit shows 0 here instead of being hidden.
  till->changeNum(0);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(digit(i), "common/number/1/0.png");
    EXPECT_TRUE(till->_nums[i]->isVisible());
  }
  till->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(till->_isTouch);
  run(0.4f);
  EXPECT_FALSE(till->_isTouch);
  // The price a tap brings up is not fixed here, so one digit other than 0 in any place is enough.
  bool shown = digit(0) != "common/number/1/0.png" || digit(1) != "common/number/1/0.png" ||
               digit(2) != "common/number/1/0.png";
  EXPECT_TRUE(shown);
  run(0.7f);
  EXPECT_EQ(digit(1), "common/number/1/0.png");
}

TEST_F(BakeryShopTest, SeatsAndCounter) {
  auto* baby = findNode<S_baby_chair>(ml_->_bg.get(), "S_baby_chair");
  auto* stool = findNode<S_chair>(ml_->_bg.get(), "S_chair");
  auto* counter = findNode<S_cargocounter>(ml_->_bg.get(), "S_cargocounter");
  auto* door = findNode<S_cargocounter_door>(ml_->_bg.get(), "S_cargocounter_door");
  ASSERT_TRUE(baby && stool && counter && door);
  EXPECT_NE(findNode(baby, "R_baby"), nullptr);
  // The baby chair never refuses: a cup falls to the floor.
  LifeNode* cup = make("D_cup", 2);
  putAt(cup, baby, {37, 70});
  EXPECT_TRUE(baby->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_NE(cup->getParent(), baby);
  // The stool holds one thing.
  LifeNode* first = make("D_cup", 2);
  putAt(first, stool, {40, 80});
  EXPECT_TRUE(stool->staticJudgeNode(first));
  // The first cup gets time to settle before the second is offered.
  run(0.4f);
  LifeNode* second = make("D_cup", 3);
  putAt(second, stool, {40, 80});
  EXPECT_FALSE(stool->staticJudgeNode(second));
  // The counter takes a prop on its top band; the door reopens 25 to the right.
  LifeNode* plate = make("D_cup", 4);
  putAt(plate, counter, {420, 90});
  EXPECT_TRUE(counter->staticJudgeNode(plate));
  run(0.4f);
  EXPECT_EQ(plate->getParent(), counter);
  Point f = footIn(plate, counter);
  EXPECT_GE(f.y, 71.5f);
  EXPECT_LE(f.y, 80.5f);
  // Taken before the tap, since the open place is checked relative to the closed one.
  float closedX = door->getPositionX();
  door->onTouchBegan2(0, 0, {});
  run(0.6f);
  EXPECT_NEAR(door->getPositionX(), closedX + 25, 0.1);
  leave();
  MainLayer* again = enter();
  auto* door2 = findNode<S_cargocounter_door>(again->_bg.get(), "S_cargocounter_door");
  ASSERT_NE(door2, nullptr);
  EXPECT_EQ(door2->_status, 1);
  // The shift must be applied once: adding it again to an already shifted position on reopening
  // would give closedX + 50.
  EXPECT_NEAR(door2->getPositionX(), closedX + 25, 0.1);
}

TEST_F(BakeryShopTest, DustbinClosesBooksAndSwallowsSmallProps) {
  auto* bin = findNode<S_dustbin>(ml_->_bg.get(), "S_dustbin");
  ASSERT_NE(bin, nullptr);
  LifeNode* book = make("D_book", 3);
  putAt(book, bin, {-20, 40});
  // The book is refused, yet its status changes, so the closing does not depend on the bin taking
  // it.
  EXPECT_FALSE(bin->staticJudgeNode(book));
  EXPECT_EQ(book->_status, 2);
  // The bin removes the cup while the clock runs, so it is held by a handle; a raw pointer could
  // dangle by the time isNodeGone is asked.
  Handle<LifeNode> cup(std::static_pointer_cast<LifeNode>(make("D_cup", 2)->self()));
  putAt(cup.get(), bin, {bin->getContentSize().width / 2, 60});
  EXPECT_TRUE(bin->staticJudgeNode(cup.get()));
  run(0.6f);
  EXPECT_TRUE(isNodeGone(cup.get()));
}

TEST_F(BakeryShopTest, LanternSwitchesItsPicture) {
  auto* lantern = findNode<S_lantern>(ml_->_bg.get(), "S_lantern");
  ASSERT_NE(lantern, nullptr);
  EXPECT_EQ(lantern->getPicture(), "bakery/static/lantern/1_1.png");
  lantern->onTouchBegan2(0, 0, {});
  run(0.5f);
  EXPECT_EQ(lantern->getPicture(), "bakery/static/lantern/1_2.png");
  // The new status must also be in the node's params, not just in the picture shown.
  EXPECT_EQ(lantern->_myInfo.get("params").get("status").asInt(), 2);
}

}  // namespace
}  // namespace town::bakery
