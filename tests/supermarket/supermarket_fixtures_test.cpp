// The shop's plain fixtures and the keys its goods carry, as the layout table hands them over.
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_host_furniture.h"
#include "supermarket_fixture.h"

namespace town::testsupport {
namespace {

// Looks up fixtures and goods in the entered shop by layout name and position in the walk, then
// either works them with taps and drops or reads the keys they were built with. The numbers passed
// to findNode count matches parents first through the whole strip, so adding or reordering layout
// entries can shift which node a test gets. As in the other tests, results are read after run, and
// strip_ is valid only while this layer lives.
class SupermarketFixturesTest : public SupermarketTest {
 protected:
  void SetUp() override {
    SupermarketTest::SetUp();
    ASSERT_NE(enter(), nullptr);
    strip_ = layer()->_bg.get();
  }
  // A prop or character built on the strip at a point.
  LifeNode* spawn(const std::string& cls, Point at) {
    // The position is that of the node in strip space, not of its foot, and the prop keeps its
    // natural size.
    Value params = Value::table();
    params["position"] = Value(at);
    Value entry = Value::object({{"node", Value(cls)}, {"params", params}});
    LifeNode* n = LifeTool.loadUIAndChild(entry, strip_);
    LifeTool.saveData(n);
    return n;
  }
  Strip* strip_ = nullptr;
};

TEST_F(SupermarketFixturesTest, TheLightSignStepsThroughItsPictures) {
  auto* sign = findNode<S_normalTouch>(strip_, "S_normalTouch", 9);
  ASSERT_NE(sign, nullptr);
  // Confirms that the ninth match is the sign that changes, since the first one, used further
  // down, only bounces.
  ASSERT_EQ(sign->_eventName, "change");
  EXPECT_EQ(sign->getPicture(), "supermarket/static/normaltouch/1.png");
  const char* expected[] = {"2.png", "3.png", "1.png", "2.png"};
  for (const char* pic : expected) {
    sign->onTouchBegan2(0, 0, {});
    // Long enough for the bounce to end; a tap sent earlier would be swallowed and the sequence
    // would fall behind.
    run(0.5f);
    EXPECT_EQ(sign->getPicture(), std::string("supermarket/static/normaltouch/") + pic);
  }
  // A tap during the bounce changes nothing.
  sign->onTouchBegan2(0, 0, {});
  // The sign shows 2.png before this pair of taps. One step gives 3.png; if both counted it would
  // have wrapped round to 1.png.
  sign->onTouchBegan2(0, 0, {});
  run(0.5f);
  EXPECT_EQ(sign->getPicture(), "supermarket/static/normaltouch/3.png");
  // The plain signs in the crates only bounce.
  auto* label = findNode<S_normalTouch>(strip_, "S_normalTouch", 1);
  std::string before = label->getPicture();
  label->onTouchBegan2(0, 0, {});
  run(0.5f);
  EXPECT_EQ(label->getPicture(), before);
}

TEST_F(SupermarketFixturesTest, BagDispensersHideOrDropWhatTheyAreGivenBelowThem) {
  auto* roll = findNode<S_freezerbag>(strip_, "S_freezerbag", 1);
  auto* hidden = findNode<S_freezerbag>(strip_, "S_freezerbag", 2);
  ASSERT_NE(roll, nullptr);
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(roll->isVisible());
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_FLOAT_EQ(roll->_downOffsetY, -60);
  EXPECT_FLOAT_EQ(hidden->_downOffsetY, -150);
  LifeNode* cup = spawn("D_food", Point(2516.8f, 300));
  EXPECT_TRUE(roll->staticJudgeNode(cup));
  run(1);
  // The dispenser answers true but does not become the parent: the prop stays on the strip and
  // sinks from y 300 to below 177.3.
  EXPECT_EQ(cup->getParent(), strip_);
  EXPECT_LT(cup->getPositionY(), 227.3f - 50);
  // Characters are not its business.
  LifeNode* child = spawn("R_child", Point(2516.8f, 300));
  EXPECT_FALSE(roll->staticJudgeNode(child));
}

TEST_F(SupermarketFixturesTest, TheCheckoutPlaceHoldsOneCharacter) {
  auto* place = findNode(strip_, "S_roleplace");
  ASSERT_NE(place, nullptr);
  // Goes through world space because the place may sit deeper in the tree than the strip's own
  // children.
  Point at = strip_->convertToNodeSpace(place->getBoundingBoxWorld().center());
  LifeNode* first = spawn("R_child", at + Point(0, 40));
  LifeNode* second = spawn("R_adult", at + Point(0, 40));
  EXPECT_TRUE(place->staticJudgeNode(first));
  run(0.5f);
  EXPECT_EQ(first->getParent(), place);
  // The first character is still seated, so the place is refused for being taken; a character as
  // such was accepted just before.
  EXPECT_FALSE(place->staticJudgeNode(second));
  EXPECT_FALSE(place->staticJudgeNode(spawn("D_food", at + Point(0, 40))));
}

TEST_F(SupermarketFixturesTest, TheScaleItsPanAndItsCounterTakeProps) {
  for (const char* cls : {"S_balanceark", "S_balance", "S_balance_part"}) {
    SCOPED_TRACE(cls);
    auto* holder = findNode(strip_, cls);
    ASSERT_NE(holder, nullptr);
    Rect box = holder->getBoundingBoxWorld();
    // The middle of each holder's box, so the release is over it whatever its size.
    Point top = strip_->convertToNodeSpace(Point(box.getMidX(), box.getMidY()));
    LifeNode* apple = spawn("D_foodFruit", top);
    EXPECT_TRUE(holder->staticJudgeNode(apple));
    run(0.5f);
    // The three are tried separately, and the prop must hang on the very node asked, not on one of
    // the other two.
    EXPECT_EQ(apple->getParent(), holder);
  }
}

TEST_F(SupermarketFixturesTest, GoodsKeepTheKeysTheTableGivesThem) {
  auto prop = [&](const std::string& cls, int nth) { return findNode<GenericProp>(strip_, cls, nth); };
  // The first crate of drinks (entry 14) and the tissue baskets of the paper-roll cabinet.
  GenericProp* crate = nullptr;
  // Walks the matches until the key is found. When they run out, findNode gives null and the
  // assert ends the test, so the loop cannot run for ever.
  for (int i = 1; !crate; ++i) {
    GenericProp* b = prop("D_basket", i);
    ASSERT_NE(b, nullptr);
    if (b->_tag == 32) crate = b;
  }
  EXPECT_EQ(crate->_tag2, 1);
  EXPECT_TRUE(crate->_canOverlying);
  GenericProp* roll = nullptr;
  for (int i = 1; !roll; ++i) {
    GenericProp* t = prop("D_tissuebox", i);
    ASSERT_NE(t, nullptr);
    // An optional key: boxes without it are passed over, and the value is read only after one that
    // has it turns up.
    if (t->_paperTag) roll = t;
  }
  EXPECT_EQ(*roll->_paperTag, 2);
  EXPECT_TRUE(prop("D_umbrella", 1)->_canHang);
  GenericProp* hanging = nullptr;
  for (int i = 1; !hanging; ++i) {
    GenericProp* p = prop("D_packaging", i);
    ASSERT_NE(p, nullptr);
    if (p->_hangPos) hanging = p;
  }
  EXPECT_EQ(*hanging->_hangPos, Point(15.3f, 70.3f));
  GenericProp* brush = prop("D_toothbrush", 1);
  // Asserted first, because reading an empty optional on the next line would be undefined.
  ASSERT_TRUE(brush->_particlePos.has_value());
  EXPECT_EQ(*brush->_particlePos, Point(10, 45));
  EXPECT_EQ(brush->_particleZ, 1);
  EXPECT_EQ(prop("D_cover", 1)->_matchName, "s_desk_5");
  int toys = 0;
  // Here running out of matches is the normal end: a null result stops the loop, and the goods of
  // type toy have been counted by then.
  for (int i = 1; GenericProp* n = prop("D_normal", i); ++i) toys += n->_type == "toy";
  EXPECT_EQ(toys, 4);
  // Goods listed in a pack without a place stand at the pack's place, inside it.
  GenericProp* pack = prop("D_packaging", 1);
  ASSERT_NE(pack, nullptr);
  GenericProp* food = nullptr;
  for (auto& c : pack->getChildren())
    if (auto* g = dynamic_cast<GenericProp*>(c.get())) food = g;
  ASSERT_NE(food, nullptr);
  EXPECT_FLOAT_EQ(food->getPositionX(), pack->getContentSize().width / 2);
  // The tested point is the food's origin moved right by half its width and up by 1, which keeps
  // it just off the lower edge of the food.
  EXPECT_TRUE(pack->getBoundingBoxWorld().containsPoint(food->convertToWorldSpace(Point(0, 0)) +
                                                        Point(food->getBoundingBoxWorld().size.width / 2, 1)));
}

}  // namespace
}  // namespace town::testsupport
