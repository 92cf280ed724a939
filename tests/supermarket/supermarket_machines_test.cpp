// The capsule lottery machine, the gates, the balloon man, the umbrella bucket, the dustbin and
// the plain signs.
#include "app/supermarket/node/S_balloon_man.h"
#include "app/supermarket/node/S_dustbin.h"
#include "app/supermarket/node/S_gate_machine.h"
#include "app/supermarket/node/S_lotteryMachine.h"
#include "app/supermarket/node/S_umbrella_bucket.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"
#include "supermarket_fixture.h"

namespace town::testsupport {
namespace {

using namespace supermarket;

// Operates the supermarket's machines by calling their touch handlers directly and running time
// between the taps. Most of the tests probe a lock: a tap made while an animation runs must change
// nothing, and one made after it must work again. Others drop props through staticJudgeNode, or
// leave and start again to see which state survives a visit. After such a restart strip_ is
// renewed by start(), and machines have to be looked up again.
class SupermarketMachinesTest : public SupermarketTest {
 protected:
  void SetUp() override {
    SupermarketTest::SetUp();
    start();
  }
  void start() {
    ASSERT_NE(enter(), nullptr);
    strip_ = layer()->_bg.get();
  }
  // A node with its foot at a point of `space`, on the strip.
  // A node (turned by `angle`) with the foot of its box at a point of `space`, on the strip.
  LifeNode* nodeAt(const std::string& cls, Node* space, Point local, Value extra = Value::table(), float angle = 0) {
    LifeNode* n = LifeTool.loadUIAndChild(layoutEntry(cls, Point(), extra), strip_);
    LifeTool.saveData(n);
    // The turn comes before the measuring, because a turned box has its foot at another place.
    n->setRotation(angle);
    Rect b = n->getInteractiveBox();
    Point foot = strip_->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
    n->setPosition(n->getPosition() + strip_->convertToNodeSpace(space->convertToWorldSpace(local)) - foot);
    return n;
  }
  // Capsule props lying on the strip.
  std::vector<GenericProp*> capsules() {
    std::vector<GenericProp*> out;
    eachLayoutNode(strip_, [&](LifeNode* n, int) {
      auto* p = dynamic_cast<GenericProp*>(n);
      // rfind with position 0 tests for a prefix. The card inside a capsule has its picture in
      // another folder, so a capsule with its card counts once.
      if (p && p->_imgName.rfind("supermarket/dynamic/ball/", 0) == 0) out.push_back(p);
    });
    return out;
  }
  Strip* strip_ = nullptr;
};

TEST_F(SupermarketMachinesTest, PrizesComeInEightColoursFromOneOnEveryVisit) {
  auto* machine = findNode<S_lotteryMachine>(strip_, "S_lotteryMachine");
  ASSERT_NE(machine, nullptr);
  ASSERT_EQ(machine->_candys.size(), 14u);
  EXPECT_EQ(machine->_candys[0].get()->getPicture(), "supermarket/dynamic/ball/2.png");
  EXPECT_EQ(machine->_candys[7].get()->getPicture(), "supermarket/dynamic/ball/1.png");
  struct Expect {
    int colour;
    float cardSize;
  } order[] = {{1, 0.8f}, {2, 0.8f}, {3, 0.8f}, {4, 0.8f}, {5, 0.8f}, {6, 0.8f}, {7, 1}, {8, 1}, {1, 0.8f}};
  // Nine draws go once through the eight colours and start over at 1. Cards 7 and 8 are shown at
  // full size, the others at 0.8.
  for (const Expect& e : order) {
    SCOPED_TRACE(e.colour);
    LifeNode* prize = machine->createCandy();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->getPosition(), Point(90, 0));
    EXPECT_EQ(prize->_imgName, "supermarket/dynamic/ball/" + std::to_string(e.colour) + ".png");
    LifeNode* card = nullptr;
    for (auto& c : prize->getChildren())
      if (auto* l = asLife(c.get())) card = l;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->_imgName, "supermarket/dynamic/card/" + std::to_string(e.colour) + ".png");
    EXPECT_FLOAT_EQ(card->_size, e.cardSize);
  }
  // The templates are untouched by what the prizes do.
  EXPECT_EQ(S_lotteryMachine::prizeTemplate(1).get("params").get("position").asPoint(), Point(90, 0));
  // createCandy was called directly, so there is no swirl to wait for; this second only lets the
  // dropped prizes come to rest before they are counted.
  run(1);
  EXPECT_EQ(capsules().size(), 9u);
  leave();
  start();
  machine = findNode<S_lotteryMachine>(strip_, "S_lotteryMachine");
  EXPECT_EQ(capsules().size(), 9u);
  // Nine draws were made before leaving, so a sequence that carried on would give colour 2 here.
  // Colour 1 shows that it starts anew while the capsules themselves are kept.
  EXPECT_EQ(machine->createCandy()->_imgName, "supermarket/dynamic/ball/1.png");
}

TEST_F(SupermarketMachinesTest, APlaySwirlsSettlesDropsOneCapsuleAndIgnoresTapsMeanwhile) {
  auto* machine = findNode<S_lotteryMachine>(strip_, "S_lotteryMachine");
  Point home = machine->getPosition();
  // The second round shows that the machine accepts a tap again after a finished play.
  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE(play);
    machine->onTouchBegan2(0, 0, {});
    run(1);
    EXPECT_NE(machine->_candys[0].get()->getPosition(), machine->_candyPos[0]);
    machine->onTouchBegan2(0, 0, {});  // during the swirl
    run(2.3f);
    machine->onTouchBegan2(0, 0, {});  // settling
    run(0.5f);
    // 3.8 seconds after the first tap the machine is still locked; at 4.5 seconds it must be free,
    // back at its place and with the balls on their stored positions.
    EXPECT_TRUE(machine->_isTouch);
    run(0.7f);
    EXPECT_FALSE(machine->_isTouch);
    EXPECT_EQ(machine->getPosition(), home);
    for (size_t i = 0; i < machine->_candys.size(); ++i)
      EXPECT_EQ(machine->_candys[i].get()->getPosition(), machine->_candyPos[i]);
  }
  run(1);
  auto drop = capsules();
  // Six taps were made in the two plays, yet only the first of each may yield a capsule.
  ASSERT_EQ(drop.size(), 2u);
  for (GenericProp* c : drop) {
    EXPECT_EQ(c->getParent(), layer()->getFloorNode(c, machine));
    EXPECT_FALSE(c->_ignoreTouch);
  }
}

TEST_F(SupermarketMachinesTest, GatesToggleOncePerPauseAndAreBuiltShut) {
  auto* gate = findNode<S_gate_machine>(strip_, "S_gate_machine", 2);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->_tag, 2);
  EXPECT_EQ(gate->_status, 2);
  EXPECT_EQ(gate->getNodePriority().z, -9999);
  gate->onTouchBegan2(0, 0, {});
  run(0.3f);
  gate->onTouchBegan2(0, 0, {});
  // The tap after 0.3 seconds was ignored, otherwise the gate would be back at 2. The next one
  // comes 0.7 seconds after the first and counts, so the pause ends between the two.
  EXPECT_EQ(gate->_status, 1);
  EXPECT_EQ(gate->_door.get()->getPicture(), "supermarket/static/gate_machine/open.png");
  run(0.4f);
  gate->onTouchBegan2(0, 0, {});
  EXPECT_EQ(gate->_status, 2);
  run(0.7f);
  gate->onTouchBegan2(0, 0, {});
  EXPECT_EQ(gate->_status, 1);
  EXPECT_FALSE(gate->staticJudgeNode(nodeAt("D_food", gate, Point(30, 30))));
  leave();
  Value saved = SavedLayouts::instance().list("3", 1);
  bool written = false;
  // The tag is read with a default of 1, so an entry without one is not taken for the second gate.
  for (auto& e : saved.items())
    if (e.get("node").asString() == "S_gate_machine" && e.get("params").get("tag").asInt(1) == 2)
      written = e.get("params").get("status").asInt() == 1;
  EXPECT_TRUE(written);
  start();
  // The list holds the open state 1, but the gate is built shut all the same.
  EXPECT_EQ(findNode<S_gate_machine>(strip_, "S_gate_machine", 2)->_status, 2);
}

TEST_F(SupermarketMachinesTest, TheBalloonManDancesOnAndKeepsHisDance) {
  auto* man = findNode<S_balloon_man>(strip_, "S_balloon_man");
  ASSERT_NE(man, nullptr);
  EXPECT_EQ(man->_status, 1);
  EXPECT_EQ(man->getContentSize(), Size(180, 180));
  EXPECT_EQ(man->getNodePriority().z, -9999);
  // Thirteen taps from dance 1: up to 7, round to 1 and up to 7 again. Ending on 7 matters below,
  // as a dance that was not kept would show as 1.
  for (int expected : {2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7}) {
    man->onTouchBegan2(0, 0, {});
    run(0.1f);
    man->onTouchBegan2(0, 0, {});  // while the puff shows
    run(1);
    EXPECT_EQ(man->_status, expected);
  }
  EXPECT_EQ(S_balloon_man::danceOf(7).size(), 2u);
  EXPECT_EQ(S_balloon_man::danceOf(1)[0].first.size(), 22u);
  leave();
  start();
  man = findNode<S_balloon_man>(strip_, "S_balloon_man");
  // Unlike the gate's, this status is taken over from the last visit.
  EXPECT_EQ(man->_status, 7);
  run(0.5f);
  EXPECT_NE(man->_balloonMan.get()->getPicture().find("balloon_man/"), std::string::npos);
}

TEST_F(SupermarketMachinesTest, UmbrellasStandInTheBucketByTheHeightOfTheirFoot) {
  auto* bucket = findNode<S_umbrella_bucket>(strip_, "S_umbrella_bucket");
  ASSERT_NE(bucket, nullptr);
  struct Case {
    float footY;
    Point at;
  } cases[] = {{100, {50, 30}}, {101, {70, 50}}, {120, {70, 50}}, {20, {50, 30}}};
  // A foot at 100 or lower leads to (50, 30), one above 100 to (70, 50). The bucket is not emptied
  // between the cases, so an umbrella already standing there does not block the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.footY);
    // Set down at an angle of 30, so that the rotation of 0 checked below must come from the
    // bucket.
    LifeNode* u = nodeAt("D_umbrella", bucket, Point(50, c.footY), Value::table(), 30);
    EXPECT_TRUE(bucket->staticJudgeNode(u));
    run(0.5f);
    EXPECT_EQ(u->getParent(), bucket);
    EXPECT_NEAR(u->getPositionX(), c.at.x, 0.01f);
    EXPECT_NEAR(u->getPositionY(), c.at.y, 0.01f);
    EXPECT_FLOAT_EQ(u->getRotation(), 0);
    EXPECT_EQ(u->getLocalZOrder(), 1);
    EXPECT_EQ(u->_status, 1);
  }
  EXPECT_FALSE(bucket->staticJudgeNode(nodeAt("D_food", bucket, Point(50, 60))));
}

TEST_F(SupermarketMachinesTest, TheDustbinSwallowsOnlyWithItsLidOpenAndOneAtATime) {
  auto* bin = findNode<S_dustbin>(strip_, "S_dustbin");
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(bin->getContentSize(), Size(80, 60));
  EXPECT_EQ(bin->_front.get()->getPicture(), "supermarket/static/desk/dustbin_1.png");
  bin->onTouchBegan2(0, 0, {});
  EXPECT_EQ(bin->_status, 2);
  EXPECT_EQ(bin->_front.get()->getPicture(), "supermarket/static/desk/dustbin_2.png");
  LifeNode* apple = nodeAt("D_food", bin, Point(40, 40));
  // Status 2 is the closed lid, so the apple is refused; the next tap opens it and the same apple
  // is accepted.
  EXPECT_FALSE(bin->staticJudgeNode(apple));
  bin->onTouchBegan2(0, 0, {});
  // The handle is taken before the drop because the node is gone afterwards and the plain pointer
  // could no longer be used.
  Handle<LifeNode> swallowed = snode::handleOf(apple);
  EXPECT_TRUE(bin->staticJudgeNode(apple));
  EXPECT_TRUE(bin->_dropping);
  bin->onTouchBegan2(0, 0, {});  // ignored while it falls in
  EXPECT_EQ(bin->_status, 1);
  LifeNode* pear = nodeAt("D_food", bin, Point(40, 40));
  // The lid is still open at status 1, so this refusal comes from the apple that is falling in.
  EXPECT_FALSE(bin->staticJudgeNode(pear));
  run(2);
  EXPECT_TRUE(isNodeGone(swallowed.get()));
  EXPECT_FALSE(isNodeGone(pear));
}

TEST_F(SupermarketMachinesTest, SignsTakePartInNothing) {
  for (int i = 1; i <= 2; ++i) {
    LifeNode* sign = findNode(strip_, "S_normal", i);
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->_ignoreDetect);
    EXPECT_FALSE(sign->staticJudgeNode(nodeAt("D_food", sign, Point(10, 10))));
  }
  EXPECT_EQ(findNode(strip_, "S_normal", 1)->getPicture(), "supermarket/static/sale2.png");
}

}  // namespace
}  // namespace town::testsupport
