// The play corner and the small play pieces: the scale, the balloons, the grinder, the
// blackboard and the fountain, the toy cabinet, the standee and the ice-cream machine.
#include "app/bakery/node/Cabinets.h"
#include "app/bakery/node/Fixtures.h"
#include "app/bakery/node/IceCream.h"
#include "app/bakery/node/PlayFurniture.h"
#include "app/bakery/node/Seats.h"
#include "app/bakery/node/ToyCorner.h"
#include "bakery_fixture.h"
#include "host/props/icecream_cone.h"
#include "host/services/sound.h"

namespace town::bakery {
namespace {

class BakeryPlayTest : public BakeryTest {
 protected:
  void SetUp() override {
    BakeryTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
  }
  Node* bg() const { return ml_->_bg.get(); }
  static int started(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records()) n += r.op == "start" && r.id == id;
    return n;
  }
  // A prop of the given box height (world units at strip scale 1).
  LifeNode* sized(const std::string& cls, int tag, float w, float h) {
    LifeNode* n = makeProp(cls, tag);
    n->setContentSize(Size(w, h));
    n->updateNodeData();
    return n;
  }
  static std::string digitOf(const S_balance* s, int i) { return s->_nums[i].get()->getPicture(); }
  MainLayer* ml_ = nullptr;
};

// ---------------- Scale ----------------

TEST_F(BakeryPlayTest, ScaleWeighsByKindAndReadsItsDigitsBackwards) {
  struct Case {
    const char* cls;
    int kids;
    bool weighs;
  };
  const Case cases[] = {{"D_bag", 0, false}, {"D_bag", 1, false},   {"D_bag", 2, true},
                        {"D_basket", 1, false}, {"D_coin", 0, false}, {"D_coin", 1, true},
                        {"D_freezerbag", 2, false}, {"D_freezerbag", 3, true}, {"D_toy", 0, true}};
  for (const Case& c : cases) {
    LifeNode* n = makeProp(c.cls, 1);
    for (int i = 0; i < c.kids; ++i) n->addChild(Sprite::create("common/toy/1.png"));
    EXPECT_EQ(S_balance::isBalance(n), c.weighs) << c.cls << " with " << c.kids;
  }
  auto* scale = findNode<S_balance>(bg(), "S_balance");
  ASSERT_NE(scale, nullptr);
  ASSERT_NE(scale->tray(), nullptr);
  scale->changeNum(23.7);
  EXPECT_EQ(digitOf(scale, 0), "common/number/1/7.png");
  EXPECT_EQ(digitOf(scale, 1), "common/number/1/3.png");
  scale->changeNum(50);
  EXPECT_EQ(digitOf(scale, 0), "common/number/1/0.png");
  EXPECT_EQ(digitOf(scale, 1), "common/number/1/0.png");
}

TEST_F(BakeryPlayTest, TrayHoldsSevenItemsAndAWeightlessTrayReadsZero) {
  auto* scale = findNode<S_balance>(bg(), "S_balance");
  ASSERT_NE(scale, nullptr);
  Node* tray = scale->tray();
  std::vector<LifeNode*> items;
  for (int i = 0; i < 8; ++i) {
    LifeNode* coin = sized("D_coin", 1, 10, 10);
    moveFootTo(coin, tray, {40, 15});
    EXPECT_TRUE(scale->staticJudgeNode(coin));
    run(0.5f);
    items.push_back(coin);
  }
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(items[i]->getParent(), tray) << i;
    Point f = footOf(items[i], tray);
    EXPECT_GE(f.y, 7.5f);
    EXPECT_LE(f.y, 18.5f);
  }
  EXPECT_NE(items[7]->getParent(), tray);  // the eighth lands at the counter's foot
  EXPECT_NE(items[7]->getParent(), scale->getParent());
  // Empty coins weigh nothing: a release reads 0 and 0; the tray comes back to where it was.
  Point trayAt = tray->getPosition();
  scale->pressDown();
  run(0.5f);
  scale->pressUp();
  run(0.5f);
  EXPECT_EQ(digitOf(scale, 0), "common/number/1/0.png");
  EXPECT_EQ(digitOf(scale, 1), "common/number/1/0.png");
  EXPECT_NEAR(tray->getPositionY(), trayAt.y, 0.01);
  // An item that carries characters is refused.
  LifeNode* carrier = makeProp("D_wheelchair", 1);
  carrier->_canPlaceRole = true;
  EXPECT_FALSE(scale->staticJudgeNode(carrier));
}

// ---------------- Balloons ----------------

TEST_F(BakeryPlayTest, PoppedBalloonsLeaveTheListsAndAnEmptyHolderGoes) {
  hideFixedBars();
  auto* alone = findNode<S_balloon>(bg(), "S_balloon", 1);
  auto* pair = findNode<S_balloon>(bg(), "S_balloon", 2);
  ASSERT_TRUE(alone && pair);
  ASSERT_EQ(pair->_childList.size(), 2u);
  EXPECT_FALSE(pair->staticJudgeNode(makeProp("D_toy", 1)));
  // A touch on the left part of the first balloon, clear of the second.
  Sprite* first = pair->_childList[0].pic.get();
  Rect fb = first->getBoundingBoxWorld();
  Point on(fb.getMinX() + 8, fb.getMidY());
  EXPECT_TRUE(pair->canBeTouch(on));
  EXPECT_FALSE(pair->canBeTouch(pair->convertToWorldSpace({2, 2})));
  pair->onTouchBegan2(on.x, on.y, {});
  EXPECT_EQ(started("sfx26106060"), 1);
  run(0.3f);
  EXPECT_EQ(first->getOpacity(), 0);
  Value params = pair->_myInfo.get("params");
  ASSERT_EQ(params.get("balloonTags").size(), 1u);
  EXPECT_EQ(params.get("balloonTags").at(0).asInt(), 3);
  EXPECT_EQ(params.get("balloonPosList").at(0).asPoint(), Point(75, 50));
  // The lone balloon pops too; its holder is gone 2 s later and builds nothing again.
  Sprite* last = alone->_childList[0].pic.get();
  Point at = last->getBoundingBoxWorld().center();
  alone->onTouchBegan2(at.x, at.y, {});
  run(1.0f);
  EXPECT_NE(findNode<S_balloon>(bg(), "S_balloon", 1), nullptr);
  run(1.2f);
  EXPECT_EQ(countNodes(savedLayout(), "S_balloon"), 2);
  leave();
  MainLayer* again = enter();
  auto* back = findNode<S_balloon>(again->_bg.get(), "S_balloon", 1);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->_childList.size(), 1u);
  EXPECT_EQ(back->_childList[0].kind, 3);
  EXPECT_EQ(back->_childList[0].rest, Point(75, 50));
}

// ---------------- Grinder, blackboard, fountain ----------------

TEST_F(BakeryPlayTest, GrinderFillsOnlyAnEmptyFilterSittingInIt) {
  auto* grinder = findNode<S_bean_grinder>(bg(), "S_bean_grinder");
  ASSERT_NE(grinder, nullptr);
  EXPECT_EQ(ml_->publishedNode<S_bean_grinder>("_beangrinder"), grinder);
  auto* filter = findNode<GenericProp>(grinder, "D_filterScreen");
  ASSERT_NE(filter, nullptr);
  EXPECT_TRUE(grinder->_isPut && grinder->_isCover && grinder->_ishavebean);
  EXPECT_FALSE(grinder->staticJudgeNode(makeProp("D_filterScreen", 1)));  // one filter only
  // Without a filter the tap only shakes it: the beans stay.
  grinder->nodeTouchBegan(filter);
  filter->placeFloor();
  run(0.6f);
  EXPECT_FALSE(grinder->_isPut);
  grinder->onTouchBegan2(0, 0, {});
  run(1.6f);
  EXPECT_TRUE(grinder->_ishavebean);
  EXPECT_FALSE(grinder->staticJudgeNode(makeProp("D_cup", 2)));
  moveFootTo(filter, grinder, {50, 80});
  ASSERT_TRUE(grinder->staticJudgeNode(filter));
  run(0.4f);
  EXPECT_EQ(filter->getParent(), grinder);
  EXPECT_NEAR(footOf(filter, grinder).x, 28, 0.6f);
  EXPECT_NEAR(footOf(filter, grinder).y, 6, 0.6f);
  grinder->onTouchBegan2(0, 0, {});
  grinder->onTouchBegan2(0, 0, {});  // ignored while it grinds
  EXPECT_EQ(started("sfx26127013"), 2);
  EXPECT_TRUE(filter->_powderShow);
  EXPECT_FALSE(grinder->_ishavebean);
  run(1.6f);
  grinder->onTouchBegan2(0, 0, {});  // no beans left: nothing
  EXPECT_EQ(started("sfx26127013"), 2);
  leave();
  MainLayer* again = enter();
  auto* g2 = findNode<S_bean_grinder>(again->_bg.get(), "S_bean_grinder");
  ASSERT_NE(g2, nullptr);
  EXPECT_FALSE(g2->_ishavebean);
  auto* f2 = findNode<GenericProp>(g2, "D_filterScreen");
  ASSERT_NE(f2, nullptr);
  EXPECT_TRUE(f2->_powderShow);
}

TEST_F(BakeryPlayTest, BlackboardSwingsOnceAndTheFountainLetsEverythingFall) {
  auto* board = findNode<S_blackboard>(bg(), "S_blackboard");
  auto* falls = findNode<S_chocolate_falls>(bg(), "S_chocolate_falls");
  ASSERT_TRUE(board && falls);
  board->onTouchBegan2(0, 0, {});
  run(0.2f);
  board->onTouchBegan2(0, 0, {});
  EXPECT_EQ(started("sfx26102052"), 1);
  EXPECT_NE(board->getRotation(), 0);
  run(0.9f);
  EXPECT_EQ(board->getRotation(), 0);
  EXPECT_FALSE(board->_isTouch);
  LifeNode* toy = makeProp("D_toy", 1);
  moveFootTo(toy, falls, {50, 100});
  EXPECT_TRUE(falls->staticJudgeNode(toy));
  run(1.0f);
  EXPECT_NE(toy->getParent(), falls);
  falls->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(falls->_isPlayWorkAct);
  run(0.5f);
  EXPECT_FALSE(falls->_isPlayWorkAct);
}

// ---------------- Toy cabinet and standee ----------------

TEST_F(BakeryPlayTest, ToyCabinetShelvesByDropHeightAndPropSize) {
  auto* cab = findNode<S_cabinet_toy>(bg(), "S_cabinet_toy");
  ASSERT_NE(cab, nullptr);
  struct Case {
    float x, y, h;
    float minY, maxY;  // 0, 0: not taken, falls straight down
  };
  const Case cases[] = {
      {80, 30, 40, 24, 30},    {80, 45, 80, 80, 98},  {80, 30, 80, 0, 0},   {80, 120, 40, 80, 98},
      {80, 250, 40, 215, 217}, {80, 250, 80, 0, 0},   {80, 120, 120, 0, 0}, {190, 120, 40, 0, 0},
      {80, -20, 40, 0, 0},
  };
  for (const Case& c : cases) {
    LifeNode* n = sized("D_toy", 5, 30, c.h);
    moveFootTo(n, cab, {c.x, c.y});
    EXPECT_TRUE(cab->staticJudgeNode(n));
    run(0.6f);
    bool taken = c.maxY > 0;
    EXPECT_EQ(n->getParent() == cab, taken) << c.x << "," << c.y << " h " << c.h;
    if (!taken) continue;
    Point f = footOf(n, cab);
    EXPECT_GE(f.y, c.minY - 0.6f) << c.y;
    EXPECT_LE(f.y, c.maxY + 0.6f) << c.y;
  }
  // A boxed toy is untouchable until its box is lifted.
  auto* box = findNode(cab, "D_giftbox");
  ASSERT_NE(box, nullptr);
  LifeNode* inside = findNode(box, "D_toy");
  ASSERT_NE(inside, nullptr);
  EXPECT_TRUE(inside->_ignoreTouch);
  cab->nodeTouchBegan(box);
  EXPECT_FALSE(inside->_ignoreTouch);
  // A prop on the top shelf stays at 0.9 of its size after the place is reopened.
  LifeNode* top = sized("D_toy", 9, 30, 40);
  moveFootTo(top, cab, {80, 260});
  ASSERT_TRUE(cab->staticJudgeNode(top));
  run(0.6f);
  EXPECT_NEAR(top->getScale(), relativeScale(cab, 0.9f * top->_size), 1e-3);
  leave();
  MainLayer* again = enter();
  auto* cab2 = findNode<S_cabinet_toy>(again->_bg.get(), "S_cabinet_toy");
  ASSERT_NE(cab2, nullptr);
  LifeNode* top2 = findNode(cab2, "D_toy", 1, 9);
  ASSERT_NE(top2, nullptr);
  EXPECT_NEAR(top2->getScale(), relativeScale(cab2, 0.9f * top2->_size), 1e-3);
}

TEST_F(BakeryPlayTest, StandeeHandsOnToTheCabinetTheSideOrThePool) {
  auto* board = findNode<S_bread_board>(bg(), "S_bread_board");
  auto* display = ml_->publishedNode<S_cabinet>("_cabinet");
  ASSERT_TRUE(board && display);
  EXPECT_EQ(ml_->publishedNode<S_bread_board>("_breadBoard"), board);
  // Food dropped high goes to the display cabinet; too high a cake is refused there.
  LifeNode* cake = sized("D_food", 80, 40, 40);
  moveFootTo(cake, board, {160, 300});
  EXPECT_TRUE(board->staticJudgeNode(cake));
  run(0.4f);
  EXPECT_EQ(cake->getParent(), display);
  LifeNode* tall = sized("D_food", 80, 40, 70);
  moveFootTo(tall, board, {160, 300});
  EXPECT_FALSE(board->staticJudgeNode(tall));
  // A cup high on the right is refused; a prop high at the side drops beside the standee.
  LifeNode* cup = makeProp("D_cup", 2);
  moveFootTo(cup, board, {250, 390});
  EXPECT_FALSE(board->staticJudgeNode(cup));
  LifeNode* side = makeProp("D_toy", 1);
  moveFootTo(side, board, {20, 200});
  EXPECT_TRUE(board->staticJudgeNode(side));
  LifeNode* low = makeProp("D_toy", 2);
  moveFootTo(low, board, {100, 200});
  EXPECT_TRUE(board->staticJudgeNode(low));
  run(1.0f);
  EXPECT_NE(side->getParent(), board);
  EXPECT_NE(low->getParent(), board);
  EXPECT_GT(side->getBoundingBoxWorld().getMidX(), board->getBoundingBoxWorld().getMaxX());
  // The counter hands what it refuses over the standee on to it: this cup lands beside it.
  auto* counter = findNode<S_cargocounter>(bg(), "S_cargocounter");
  ASSERT_NE(counter, nullptr);
  LifeNode* handed = makeProp("D_cup", 3);
  moveFootTo(handed, counter, {60, 20});
  EXPECT_TRUE(counter->staticJudgeNode(handed));
  run(1.0f);
  EXPECT_GT(handed->getBoundingBoxWorld().getMidX(), board->getBoundingBoxWorld().getMaxX());
  // The swing: one sound, taps meanwhile ignored, the size back after 0.3 s. (The pool's balls
  // may have wobbled it already for the low toy.)
  int swings = started("sfx26106002");
  board->onTouchBegan2(0, 0, {});
  board->onTouchBegan2(0, 0, {});
  EXPECT_EQ(started("sfx26106002"), swings + 1);
  run(0.4f);
  EXPECT_FALSE(board->_isTouch);
  EXPECT_NEAR(board->getScaleX(), relativeScale(board->getParent(), 0.85f), 1e-4);
}

// A book a dustbin is offered shows its closed look, saved, whether or not the bin takes it.
TEST_F(BakeryPlayTest, DustbinClosesABookWithItsSavedLook) {
  auto* bin = findNode<S_dustbin>(bg(), "S_dustbin");
  ASSERT_NE(bin, nullptr);
  LifeNode* book = makeProp("D_book", 2, Value::object({{"imgPath", "bakery/dynamic/book/"}}));
  moveFootTo(book, bin, {-20, 40});
  EXPECT_FALSE(bin->staticJudgeNode(book));
  EXPECT_EQ(book->getPicture(), "bakery/dynamic/book/2_2.png");
  EXPECT_EQ(book->_myInfo.get("params").get("status").asInt(), 2);
}

// ---------------- Ice-cream machine ----------------

class BakeryIceCreamTest : public BakeryPlayTest {
 protected:
  void SetUp() override {
    BakeryPlayTest::SetUp();
    machine_ = findNode<S_ice_cream>(bg(), "S_ice_cream");
    ASSERT_NE(machine_, nullptr);
  }
  D_icecreamCone* cone() { return dynamic_cast<D_icecreamCone*>(makeProp("D_icecreamCone", 1, Value::object({{"imgName", "bakery/dynamic/icecream/1.png"}}))); }
  D_icecreamCone* inPlace(int index) {
    for (auto& c : machine_->getChildren())
      if (auto* k = dynamic_cast<D_icecreamCone*>(c.get()); k && k->_posIndex == index && k->getPositionX() < 90) return k;
    return nullptr;
  }
  void press(int index) {
    Sprite* b = machine_->_btn[index - 1].get();
    Point w = b->getBoundingBoxWorld().center();
    machine_->onTouchBegan2(w.x, w.y, {});
    machine_->onTouchEnded2(w.x, w.y, {});
  }
  S_ice_cream* machine_ = nullptr;
};

TEST_F(BakeryIceCreamTest, CupPlacesTakeOneConeEachAndStacksFall) {
  EXPECT_EQ(machine_->_seats[0], 1);
  EXPECT_EQ(machine_->_seats[1], 0);
  ASSERT_NE(inPlace(1), nullptr);
  // A stack is never put in a cup place, nor is anything but a cone.
  D_icecreamCone* a = cone();
  D_icecreamCone* b = cone();
  ASSERT_TRUE(a->d_icecreamCone(b));
  run(0.4f);
  EXPECT_EQ(a->returnIceCream(), b);
  moveFootTo(a, machine_, {70, 30});
  EXPECT_TRUE(machine_->staticJudgeNode(a));
  LifeNode* toy = makeProp("D_toy", 1);
  moveFootTo(toy, machine_, {70, 30});
  EXPECT_TRUE(machine_->staticJudgeNode(toy));
  run(1.0f);
  EXPECT_NE(a->getParent(), machine_);
  EXPECT_NE(toy->getParent(), machine_);
  Rect tb = toy->getBoundingBoxWorld();
  Point foot = bg()->convertToNodeSpace(Point(tb.getMinX(), tb.getMinY()));
  if (foot.y >= 239) {
    EXPECT_GE(foot.x, 1479.5f);
  }
  // One cone for the free place 2; a second one there falls.
  D_icecreamCone* c = cone();
  moveFootTo(c, machine_, {70, 30});
  ASSERT_TRUE(machine_->staticJudgeNode(c));
  run(0.4f);
  EXPECT_EQ(c->getParent(), machine_);
  EXPECT_EQ(c->_posIndex, 2);
  EXPECT_EQ(c->_myInfo.get("params").get("posIndex").asInt(), 2);
  EXPECT_TRUE(c->_ignoreDetect);
  D_icecreamCone* d = cone();
  moveFootTo(d, machine_, {60, 30});
  EXPECT_TRUE(machine_->staticJudgeNode(d));
  run(1.0f);
  EXPECT_NE(d->getParent(), machine_);
  // A cone above the catch band falls too.
  moveFootTo(d, machine_, {30, 90});
  EXPECT_TRUE(machine_->staticJudgeNode(d));
  run(1.0f);
  EXPECT_NE(d->getParent(), machine_);
}

TEST_F(BakeryIceCreamTest, ConesOnTheStandGoOnTopOfItsStack) {
  auto* base = findNode<D_icecreamCone>(machine_, "D_icecreamCone", 2);
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(base->_isBase);
  D_icecreamCone* top = base->returnIceCream();
  ASSERT_NE(top, base);
  // A stack cone that never had a cup place gets 0 when lifted.
  D_icecreamCone* middle = base->stackedCone();
  EXPECT_FALSE(middle->_posIndex.has_value());
  machine_->nodeTouchBegan(middle);
  EXPECT_EQ(middle->_posIndex, 0);
  EXPECT_EQ(middle->_myInfo.get("params").get("posIndex").asInt(-1), 0);
  D_icecreamCone* c = cone();
  moveFootTo(c, machine_, {120, 40});
  EXPECT_TRUE(machine_->staticJudgeNode(c));
  run(0.4f);
  EXPECT_EQ(c->getParent(), top);
  EXPECT_EQ(base->returnIceCream(), c);
  EXPECT_FALSE(top->d_icecreamCone(cone()));  // only the top takes a cone
}

TEST_F(BakeryIceCreamTest, OneFillPerPressAndTheFilledConeComesBack) {
  D_icecreamCone* first = inPlace(1);
  ASSERT_NE(first, nullptr);
  size_t kids = machine_->getChildren().size();
  press(2);  // no cone under nozzle 2: a dollop only
  EXPECT_EQ(started("sfx26111010"), 1);
  EXPECT_EQ(machine_->getChildren().size(), kids + 1);
  run(0.6f);
  EXPECT_EQ(machine_->getChildren().size(), kids);
  EXPECT_FALSE(first->_showIceCream);
  press(1);
  EXPECT_TRUE(first->_showIceCream);
  EXPECT_TRUE(first->_ignoreTouch);
  EXPECT_EQ(started("sfx26127014"), 1);
  run(0.7f);
  EXPECT_FALSE(first->_ignoreTouch);
  press(1);  // filled once: the second press lets a dollop fall
  EXPECT_EQ(started("sfx26127014"), 1);
  Value params = first->_myInfo.get("params");
  EXPECT_TRUE(params.get("showIceCream").asBool());
  EXPECT_EQ(params.get("iceIndex").asInt(), 1);
  // A cone in place 2 takes flavour 2.
  D_icecreamCone* second = cone();
  moveFootTo(second, machine_, {70, 30});
  ASSERT_TRUE(machine_->staticJudgeNode(second));
  run(0.4f);
  press(2);
  EXPECT_TRUE(second->_showIceCream);
  EXPECT_EQ(second->_iceIndex, 2);
  run(0.7f);
  leave();
  MainLayer* again = enter();
  auto* m2 = findNode<S_ice_cream>(again->_bg.get(), "S_ice_cream");
  ASSERT_NE(m2, nullptr);
  EXPECT_EQ(m2->_seats[0], 1);
  EXPECT_EQ(m2->_seats[1], 1);
  int filled = 0;
  for (auto& c : m2->getChildren())
    if (auto* k = dynamic_cast<D_icecreamCone*>(c.get()); k && k->_showIceCream) {
      ++filled;
      ASSERT_TRUE(k->_iceCream);
      EXPECT_EQ(k->_iceCream.get()->getPicture(),
                "bakery/dynamic/icecream/" + std::to_string(k->_posIndex.value_or(0)) + "_1.png");
    }
  EXPECT_EQ(filled, 2);
}

}  // namespace
}  // namespace town::bakery
