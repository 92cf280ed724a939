// The supermarket's first stock: the layout table counted from the built tree.
#include <map>
#include <vector>

#include "app/supermarket/layer/MainLayer.h"
#include "supermarket_fixture.h"

namespace town::testsupport {
namespace {

// Counts the tree built from the supermarket's first layout and compares it with fixed numbers, by
// level, type, area and class, then follows a few nested entries down. SetUp collects the strip's
// top-level layout nodes in top_, in child order, and the tests address entries by their index
// there. The static helpers count or list what lies below a node. Nothing is moved or changed, so
// each test reads the stock as it was built.
class SupermarketLayoutTest : public SupermarketTest {
 protected:
  void SetUp() override {
    SupermarketTest::SetUp();
    ASSERT_NE(enter(), nullptr);
    strip_ = layer()->_bg.get();
    for (auto& c : strip_->getChildren()) {
      auto* l = asLife(c.get());
      // Children without a table in _myInfo are left out. This keeps top_[i] equal to layout entry
      // i + 1, on which the tests that use an index depend.
      if (l && l->_myInfo.isTable()) top_.push_back(l);
    }
  }
  // Nodes of a subtree (the node itself included) by layout name.
  static std::map<std::string, int> classesOf(LifeNode* n) {
    std::map<std::string, int> out;
    // The walk below starts with the children, so the node itself has to be counted here.
    ++out[layoutName(n)];
    eachLayoutNode(n, [&](LifeNode* c, int) { ++out[layoutName(c)]; });
    return out;
  }
  static int sizeOf(LifeNode* n) {
    int total = 0;
    for (auto& [k, v] : classesOf(n)) total += v;
    return total;
  }
  // Direct children only, in child order, with the same filter as top_; hidden nodes are included.
  static std::vector<LifeNode*> kids(LifeNode* n) {
    std::vector<LifeNode*> out;
    for (auto& c : n->getChildren())
      if (auto* l = asLife(c.get()); l && l->_myInfo.isTable()) out.push_back(l);
    return out;
  }
  Strip* strip_ = nullptr;
  std::vector<LifeNode*> top_;
};

TEST_F(SupermarketLayoutTest, LevelsPrefixesAndAreas) {
  std::map<int, int> levels;
  int statics = 0, props = 0, roles = 0;
  eachLayoutNode(strip_, [&](LifeNode* n, int level) {
    ++levels[level];
    statics += n->_myType == "StaticNode";
    props += n->_myType == "DynamicNode";
    roles += n->_myType == "RoleNode";
  });
  EXPECT_EQ(levels, (std::map<int, int>{{1, 70}, {2, 464}, {3, 417}, {4, 105}, {5, 33}, {6, 16}}));
  // The levels add up to 1105, and so do 107 static nodes and 998 props, which leaves no room for
  // a node of another type.
  EXPECT_EQ(statics, 107);
  EXPECT_EQ(props, 998);
  EXPECT_EQ(roles, 0);
  // Must stop the test on failure, since the loop below indexes up to entry 69.
  ASSERT_EQ(top_.size(), 70u);
  // Areas by their last top-level entry: entrance, promotions and drinks, snacks, bakery and
  // deli, vegetables and fruit, seafood and frozen, daily goods, checkout.
  const int ends[] = {12, 17, 19, 28, 45, 54, 58, 70};
  // Each end is exclusive: the first area covers indices 0 to 11, the second 12 to 16. The eight
  // sizes again add up to 1105, so moving an entry between areas changes two of them and adding
  // one changes the totals above as well.
  const int expected[] = {21, 89, 119, 106, 306, 204, 224, 36};
  int first = 0;
  for (int a = 0; a < 8; ++a) {
    int total = 0;
    for (int i = first; i < ends[a]; ++i) total += sizeOf(top_[size_t(i)]);
    EXPECT_EQ(total, expected[a]) << "area " << a + 1;
    first = ends[a];
  }
  EXPECT_EQ(layoutName(top_.front()), "S_door_entrance");
  EXPECT_EQ(layoutName(top_.back()), "S_backdoor");
}

TEST_F(SupermarketLayoutTest, ClassCounts) {
  std::map<std::string, int> all;
  for (auto* t : top_)
    for (auto& [k, v] : classesOf(t)) all[k] += v;
  const std::map<std::string, int> expected = {
      {"S_cabinetHock", 15}, {"S_fruitLamp", 8}, {"S_empty_shelf", 6}, {"S_cabinet_door", 5},
      {"S_packe_hook", 5}, {"S_gate_machine", 2}, {"S_normal", 2}, {"S_backdoor", 1},
      {"S_balloon_man", 1}, {"S_bread_basket", 1}, {"S_desk_1", 1}, {"S_desk_2", 1},
      {"S_desk_2_candy_floss", 1}, {"S_desk_3", 1}, {"S_desk_4", 1}, {"S_desk_4_1", 1},
      {"S_desk_5", 1}, {"S_desk_6", 1}, {"S_door_entrance", 1}, {"S_dustbin", 1},
      {"S_lotteryMachine", 1}, {"S_shelf", 1}, {"S_umbrella_bucket", 1},
      {"S_fruitAreaCabinet", 24}, {"S_normalTouch", 10}, {"S_securityCheck", 3},
      {"S_cabinetBase", 2}, {"S_freezerbag", 2}, {"S_balance", 1}, {"S_balance_part", 1},
      {"S_balanceark", 1}, {"S_carpet", 1}, {"S_register", 1}, {"S_register2", 1},
      {"S_roleplace", 1}, {"D_foodFruit", 236}, {"D_packaging", 167}, {"D_food", 162},
      {"D_drinks", 81}, {"D_tissuebox", 75}, {"D_foodRaw", 64}, {"D_normal", 54},
      {"D_foodEeg", 30}, {"D_basket", 23}, {"D_shampoo_bottle", 19}, {"D_bathball", 13},
      {"D_toothbrush", 12}, {"D_brush_glass", 8}, {"D_towel", 8}, {"D_food2", 6}, {"D_cart", 5},
      {"D_eggbox", 5}, {"D_giftbox", 5}, {"D_giftcover", 5}, {"D_bag", 4}, {"D_barrel", 4},
      {"D_book", 4}, {"D_lollipop_base", 2}, {"D_umbrella", 2}, {"D_chocolate_base", 1},
      {"D_cover", 1}, {"D_extinguisher", 1}, {"D_plant", 1}};
  // The whole maps are compared, so a class that is not listed fails as much as a wrong count. The
  // S_ names add up to 107 and the D_ names to 998, the same as the type counts of the first test;
  // a change of stock has to be carried into both.
  EXPECT_EQ(all, expected);
  // The hooks and lamps declare their own class names.
  EXPECT_EQ(findNode(strip_, "S_cabinetHock")->className(), "S_couple");
  EXPECT_EQ(findNode(strip_, "S_fruitLamp")->className(), "S_lamp");
}

TEST_F(SupermarketLayoutTest, VegetablesAndFruitArea) {
  std::map<std::string, int> area;
  int topLevel = 0;
  // Indices 28 to 44 are the fifth area, and the counts expected below add up to its 306 nodes.
  for (int i = 28; i < 45; ++i) {
    ++topLevel;
    for (auto& [k, v] : classesOf(top_[size_t(i)])) area[k] += v;
  }
  EXPECT_EQ(topLevel, 17);
  EXPECT_EQ(area, (std::map<std::string, int>{{"D_foodFruit", 236}, {"D_packaging", 32},
                                               {"S_fruitAreaCabinet", 11}, {"S_normalTouch", 9},
                                               {"D_basket", 7}, {"S_cabinet_door", 4},
                                               {"S_freezerbag", 2}, {"S_fruitLamp", 2},
                                               {"S_balanceark", 1}, {"S_balance", 1},
                                               {"S_balance_part", 1}}));
  // Counter 35: doors, crates, 29 loose goods; its potatoes are two of tag 11 and two of 65.
  LifeNode* counter = top_[34];
  // With 29 loose goods, four of the 33 children are doors and crates.
  ASSERT_EQ(kids(counter).size(), 33u);
  int tag11 = 0, tag65 = 0;
  for (auto* k : kids(counter)) {
    // The two kinds share one class name and differ by tag alone, so both conditions are needed;
    // each match adds 1.
    tag11 += layoutName(k) == "D_foodFruit" && k->_tag == 11;
    tag65 += layoutName(k) == "D_foodFruit" && k->_tag == 65;
  }
  EXPECT_EQ(tag11, 2);
  EXPECT_EQ(tag65, 2);
  // The promotion table's crate is its fourth child, at depth 500.
  auto promo = kids(top_[37]);
  // Guards the access to promo[3].
  ASSERT_GE(promo.size(), 4u);
  EXPECT_EQ(layoutName(promo[3]), "S_fruitAreaCabinet");
  EXPECT_EQ(promo[3]->getLocalZOrder(), 500);
}

TEST_F(SupermarketLayoutTest, NestingOfCratesScaleCabinetWallAndPaperRolls) {
  // Entry 15: three crates high, each upper crate at (62, 40) in the one below, depth 500.
  LifeNode* crate = top_[14];
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    auto k = kids(crate);
    int drinks = 0;
    LifeNode* upper = nullptr;
    for (auto* c : k) {
      if (layoutName(c) == "D_drinks") ++drinks;
      if (layoutName(c) == "D_basket") upper = c;
    }
    EXPECT_EQ(drinks, 6);
    // The innermost crate has no further one, so the loop must end here before upper is used as a
    // pointer.
    if (level == 3) {
      EXPECT_EQ(upper, nullptr);
      break;
    }
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->getPosition(), Point(62, 40));
    EXPECT_EQ(upper->getLocalZOrder(), 500);
    // Steps one crate down; the next round lists the children of this one.
    crate = upper;
  }
  // Entry 32: the scale with its pan, then a hidden bag dispenser.
  auto scale = kids(top_[31]);
  // The following lines index both children, so a wrong count has to end the test.
  ASSERT_EQ(scale.size(), 2u);
  EXPECT_EQ(layoutName(scale[0]), "S_balance");
  ASSERT_EQ(kids(scale[0]).size(), 1u);
  EXPECT_EQ(layoutName(kids(scale[0])[0]), "S_balance_part");
  EXPECT_EQ(layoutName(scale[1]), "S_freezerbag");
  // The hidden dispenser still counts as a child, because kids does not look at visibility.
  EXPECT_FALSE(scale[1]->isVisible());
  // Entry 55: 52 children, the nested cabinet of tag 13 last with three bottles.
  auto wall = kids(top_[54]);
  ASSERT_EQ(wall.size(), 52u);
  EXPECT_EQ(layoutName(wall.back()), "S_fruitAreaCabinet");
  EXPECT_EQ(wall.back()->_tag, 13);
  EXPECT_EQ(kids(wall.back()).size(), 3u);
  // Entry 58: two stacks of four baskets, eight rolls in each basket, six levels deep.
  auto stacks = kids(top_[57]);
  ASSERT_EQ(stacks.size(), 2u);
  // The loop variable is a copy of the pointer, so it can walk down one stack without changing the
  // list of stacks.
  for (LifeNode* basket : stacks) {
    for (int level = 1; level <= 4; ++level) {
      auto k = kids(basket);
      int rolls = 0;
      LifeNode* inner = nullptr;
      for (auto* c : k) {
        rolls += layoutName(c) == "D_tissuebox";
        if (layoutName(c) == "D_basket") inner = c;
      }
      EXPECT_EQ(rolls, 8);
      // A further basket must be missing at level 4 and present above it. The entry is tree level
      // 1, its baskets are levels 2 to 5 and the innermost rolls level 6, which gives the 16 nodes
      // counted there: two stacks with eight rolls each.
      EXPECT_EQ(inner == nullptr, level == 4);
      if (!inner) break;
      basket = inner;
    }
  }
}

}  // namespace
}  // namespace town::testsupport
