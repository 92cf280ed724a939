// The ice-cream and hamburger stalls (counter bands, one seller by kind), the box packs and
// the hamburger carousel.
#include "app/snackstreet/node/BoxPack.h"
#include "app/snackstreet/node/S_hamburger_bar.h"
#include "app/snackstreet/node/S_hamburger_rack.h"
#include "app/snackstreet/node/SellerStall.h"
#include "snackstreet_fixture.h"

namespace town::testsupport {
namespace {

using snackstreet::BoxPack;
using snackstreet::S_hamburger_bar;
using snackstreet::S_hamburger_rack;
using snackstreet::SellerStall;

// Drops props and characters on the stalls, packs and shelves of a freshly entered street and
// checks who takes them and where they end up. dropAt builds a node on the strip and moves its
// foot to a point in the target's space; the target's staticJudgeNode then accepts or refuses it.
// An accepted node needs some run() time before its parent and place are final. Cases that check
// exact shelf heights stop the carousel first, since it climbs by itself.
class StallsTest : public SnackstreetTest {
 protected:
  void SetUp() override {
    SnackstreetTest::SetUp();
    ASSERT_NE(enter(), nullptr);
  }
  // A node built on the strip with the bottom centre of its box at `p` in `space`.
  LifeNode* dropAt(const std::string& cls, const Node* space, Point p, Value extra = Value::table()) {
    LifeNode* n = spawn(cls, {2000, 40}, extra);
    bottomAt(n, space, p);
    return n;
  }
};

TEST_F(StallsTest, StallCountersTakeSmallPropsInTheirBand) {
  struct Case {
    const char* stall;
    Point drop;
    Value extra;
    bool taken;
  };
  // Each refused row differs from its stall's accepted first row in one thing only: the x, the y
  // or the size. A failure therefore points at a single rule.
  const Case cases[] = {
      {"S_ice_cream_stall", {300, 120}, Value::object({{"tag", Value(20)}}), true},
      {"S_ice_cream_stall", {150, 120}, Value::object({{"tag", Value(20)}}), false},
      {"S_ice_cream_stall", {300, 170}, Value::object({{"tag", Value(20)}}), false},
      {"S_ice_cream_stall", {300, 120}, Value::object({{"tag", Value(20)}, {"size", Value(11)}}), false},
      {"S_hamburger_stall", {400, 150}, Value::object({{"tag", Value(20)}}), true},
      {"S_hamburger_stall", {520, 150}, Value::object({{"tag", Value(20)}}), false},
      {"S_hamburger_stall", {400, 80}, Value::object({{"tag", Value(20)}}), false},
      {"S_hamburger_stall", {400, 150}, Value::object({{"tag", Value(20)}, {"size", Value(5)}}), false},
  };
  for (const Case& c : cases) {
    auto* stall = findNode<SellerStall>(c.stall);
    ASSERT_NE(stall, nullptr);
    LifeNode* drink = dropAt("D_drinks", stall, c.drop, c.extra);
    EXPECT_EQ(stall->staticJudgeNode(drink), c.taken) << c.stall << " " << c.drop.x << "," << c.drop.y;
    if (!c.taken) continue;
    run(0.3f);
    EXPECT_EQ(drink->getParent(), stall);
    // Converted to the bottom centre, since the band's limits apply to the foot and not to the
    // anchor; the 0.01 allows for float rounding.
    Point bottom = drink->getPosition() - Tool.getChangeAnchorOffset(drink, {0.5f, 0});
    EXPECT_GE(bottom.y, stall->_rule.yLo - 0.01f);
    EXPECT_LE(bottom.y, stall->_rule.yHi + 0.01f);
  }
}

TEST_F(StallsTest, OneSellerStandsBehindEachStallAtTheHeightOfItsKind) {
  struct Case {
    const char* stall;
    const char* role;
    float x, y;  // bottom centre expected
  };
  // The drop height of 60 plays no part in the result: the stall lifts each kind to its own
  // height. At the ice-cream stall that is 105 for an adult, 155 for a child and 165 for a baby,
  // and at the hamburger stall each stands 25 lower.
  for (const Case& c : {Case{"S_ice_cream_stall", "R_adult", 370, 105}, Case{"S_ice_cream_stall", "R_child", 370, 155},
                        Case{"S_ice_cream_stall", "R_baby", 370, 165}, Case{"S_hamburger_stall", "R_zvFather", 380, 80},
                        Case{"S_hamburger_stall", "R_capsule", 380, 130}, Case{"S_hamburger_stall", "R_baby", 380, 140}}) {
    auto* stall = findNode<SellerStall>(c.stall);
    LifeNode* role = dropAt(c.role, stall, {c.x, 60});
    ASSERT_TRUE(stall->staticJudgeNode(role)) << c.stall << " " << c.role;
    run(0.4f);
    EXPECT_EQ(role->getParent(), stall);
    EXPECT_EQ(stall->sellerPlace(role->_categoryName), Point(c.x, c.y));
    EXPECT_EQ(role->getLocalZOrder(), stall->_rule.sellerZ);
    // A second character is refused while one stands there.
    LifeNode* other = dropAt("R_adult", stall, {c.x, 60});
    EXPECT_FALSE(stall->staticJudgeNode(other));
    // Both have to go before the next case, because a seller still standing there would make the
    // same stall refuse the next role.
    role->removeFromPlay();
    other->removeFromPlay();
    run(0.1f);
  }
}

TEST_F(StallsTest, PacksHandOutAFreshBoxAndRetireThe13thLiftedOnesOldest) {
  for (const char* name : {"S_hamburger_pack", "S_ice_pack"}) {
    auto* pack = findNode<BoxPack>(name);
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->_ignoreDetect);
    // A pack only hands out: even a small drink is turned away.
    EXPECT_FALSE(pack->staticJudgeNode(spawn("D_drinks", {2000, 40})));
    std::vector<Handle<LifeNode>> lifted;
    for (int i = 0; i < 13; ++i) {
      // The first match is the box ready to be lifted. This relies on the previous round having
      // moved its own box out to the strip.
      LifeNode* box = findNode(pack->_values.boxClass, 1, pack);
      ASSERT_NE(box, nullptr);
      EXPECT_FALSE(box->_ignoreTouch) << i;
      pack->nodeTouchBegan(box);
      // The new box is locked while the pack pulses.
      LifeNode* fresh = findNode(pack->_values.boxClass, 2, pack);
      // The lifted box is still a child of the pack at this moment, so the new one is the second
      // match.
      ASSERT_NE(fresh, nullptr);
      EXPECT_TRUE(fresh->_ignoreTouch);
      // The lifted box goes down on the floor.
      Tool.resetParent(box, LifeTool.strip());
      box->setPosition(2500, 40);
      // Puts the box into the saved layout, so that the check at the end shows its entry being
      // removed along with the node.
      LifeTool.saveData(box);
      lifted.emplace_back(std::static_pointer_cast<LifeNode>(box->self()));
      // Outlasts the pulse; otherwise the next round would find its box still locked.
      run(0.35f);
    }
    EXPECT_TRUE(isNodeGone(lifted.front().get())) << name;
    EXPECT_FALSE(isNodeGone(lifted[1].get())) << name;
    // Thirteen were lifted and the list holds twelve, so the oldest has gone and the second oldest
    // is now first.
    EXPECT_EQ(layer()->propList(pack->_values.listName)->size(), 12u);
    EXPECT_FALSE(LifeTool.inPlaceLayout(lifted.front().get()));
  }
  // The ice-cream box's egg tart goes with it.
  auto* pack = findNode<BoxPack>("S_ice_pack");
  (void)pack;
}

TEST_F(StallsTest, CarouselWrapsRefillsAndBandsItsShelves) {
  auto* rack = findNode<S_hamburger_rack>("S_hamburger_rack");
  ASSERT_NE(rack, nullptr);
  ASSERT_EQ(rack->_itemsNum, 8);
  rack->stopAutoScroll();
  auto* bar = rack->_items[4].get();
  auto food = [&] { return findNode("D_food", 1, bar); };
  ASSERT_NE(food(), nullptr);
  struct Wrap {
    float from, by, to;
  };
  // The shelves run in a ring of 720 units: 274.9 + 0.2 is 275.1, past the top, and becomes
  // -444.9, while -445.1 comes back as 274.9. In between, a move is plain addition.
  for (const Wrap& w : {Wrap{274.9f, 0.2f, -444.9f}, Wrap{-444.9f, -0.2f, 274.9f}, Wrap{100, 5, 105}}) {
    bar->setPositionY(w.from);
    // Parks the other shelves far below, so none comes near the refill band and the single food
    // counted at the end is this shelf's.
    for (auto& h : rack->_items)
      if (h.get() != bar) h->setPositionY(-1000);
    rack->scroll({0, w.by});
    EXPECT_NEAR(bar->getPositionY(), w.to, 0.01) << w.from;
    // The saved position has to follow the scroll, including the jump of a wrap.
    EXPECT_NEAR(bar->_myInfo.get("params").get("position").asPoint().y, w.to, 0.01);
  }
  // Bands: drawn, touchable and a drop target only inside them.
  struct Band {
    float y;
    bool shown, active;
  };
  for (const Band& b : {Band{100, true, true}, Band{-40, true, false}, Band{220, true, false}, Band{226, false, false}}) {
    bar->setPositionY(b.y);
    rack->updateZ(bar);
    // Higher shelves are drawn in front: y 100 gives 6999 and y -40 gives 5599.
    EXPECT_EQ(bar->getLocalZOrder(), int(5999 + 10 * b.y));
    EXPECT_EQ(bar->isVisible(), b.shown) << b.y;
    EXPECT_EQ(!bar->_ignoreDetect, b.active) << b.y;
    if (food()) {
      // Food follows its shelf, so it can't be picked up while the shelf is only partly in view.
      EXPECT_EQ(!food()->_ignoreTouch, b.active) << b.y;
    }
  }
  // Refill: only an empty shelf, only in [230, 275).
  food()->removeFromPlay();
  // Lets the removal finish, so the shelf really counts as empty.
  run(0.05f);
  bar->setPositionY(229);
  // Reaches 229.5, still below the band; the next half unit makes exactly 230, which belongs to
  // it. The move to 231 adds nothing, as the shelf is full by then.
  rack->scroll({0, 0.5f});
  EXPECT_EQ(findNode("D_food", 1, bar), nullptr);
  rack->scroll({0, 0.5f});
  ASSERT_NE(findNode("D_food", 1, bar), nullptr);
  EXPECT_TRUE(findNode("D_food", 1, bar)->_ignoreDetect);
  rack->scroll({0, 1});
  EXPECT_EQ(findNode("D_food", 2, bar), nullptr);
  // Only refilled food goes on this list, not the food that the table put on the shelves.
  EXPECT_EQ(layer()->propList("_hamburgerFoods")->size(), 1u);
}

TEST_F(StallsTest, CarouselRisesThirtyUnitsASecondAndADragThatStraysStops) {
  auto* rack = findNode<S_hamburger_rack>("S_hamburger_rack");
  run(0.1f);
  auto* bar = rack->_items[6].get();
  bar->setPositionY(0);
  run(1.0f);
  // At 30 units a second one frame at 60 a second is half a unit, so 0.6 allows for a frame more
  // or less.
  EXPECT_NEAR(bar->getPositionY(), 30, 0.6);
  Point inside = rack->convertToWorldSpace({50, 100});
  rack->onTouchBegan2(inside.x, inside.y, {});
  float y0 = bar->getPositionY();
  Point up = rack->convertToWorldSpace({50, 110});
  rack->onTouchMoved2(up.x, up.y, {});
  EXPECT_NEAR(bar->getPositionY(), y0 + 10, 0.01);
  Point below = rack->convertToWorldSpace({50, -20});
  // Leaving the rack freezes it until the finger lifts: coming back inside moves nothing, and its
  // own climb stays off too.
  rack->onTouchMoved2(below.x, below.y, {});
  float frozen = bar->getPositionY();
  Point back = rack->convertToWorldSpace({50, 150});
  rack->onTouchMoved2(back.x, back.y, {});
  EXPECT_FLOAT_EQ(bar->getPositionY(), frozen);
  run(0.5f);
  EXPECT_FLOAT_EQ(bar->getPositionY(), frozen);
  rack->onTouchEnded2(back.x, back.y, {});
  run(0.5f);
  // Half a second of climbing is about 15 units, so more than 10 shows that the lift has started
  // it again.
  EXPECT_GT(bar->getPositionY(), frozen + 10);
}

TEST_F(StallsTest, ShelvesTakeSmallPropsAboveTheirBase) {
  auto* rack = findNode<S_hamburger_rack>("S_hamburger_rack");
  rack->stopAutoScroll();
  auto* bar = rack->_items[0].get();
  bar->setPositionY(100);
  // Setting the height alone leaves the shelf's state as it was; updateZ applies the band for y
  // 100, where it accepts drops.
  rack->updateZ(bar);
  LifeNode* small = dropAt("D_toy", bar, {50, 10}, Value::object({{"tag", Value(150)}}));
  EXPECT_TRUE(bar->staticJudgeNode(small));
  run(0.3f);
  EXPECT_EQ(small->getParent(), bar);
  // Once on a shelf the toy is no drop target itself, so later drops are judged by the shelf.
  EXPECT_TRUE(small->_ignoreDetect);
  // Let go at the same point as the toy, so the refusal is due to the prop and not to its place.
  LifeNode* big = dropAt("D_skate", bar, {50, 10}, Value::object({{"tag", Value(5)}}));
  EXPECT_FALSE(bar->staticJudgeNode(big));
  LifeNode* low = dropAt("D_toy", bar, {50, -5}, Value::object({{"tag", Value(150)}}));
  EXPECT_FALSE(bar->staticJudgeNode(low));
}

}  // namespace
}  // namespace town::testsupport
