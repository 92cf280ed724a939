// Role transfer between floors, and the coin machine's one end per coin.
#include "snodes_fixture.h"

namespace town {

namespace {

// Stairs whose walk-in is replaced by a record of who arrived and a half-second wait before
// callBack. The test can thus look at the character both during the arrival and after it.
class TestStairs : public S_roleTransfer {
 public:
  void loadDisplay() override { setContentSize(Size(200, 300)); }
  void enterAct(LifeNode* role, std::function<void()> callBack) override {
    arrivals.push_back(role);
    plan(callBack, 0.5f);
  }
  // Plain pointers that keep nothing alive; they are good only while the place is running.
  std::vector<LifeNode*> arrivals;
};

class TestSlot : public S_slot_machine {
 public:
  void loadDisplay() override { setContentSize(Size(200, 300)); }
  // Only counts; the base's own end event is not run.
  void slotEndEvent() override { ++ends; }
  int ends = 0;
};

// Both floors hold stairs with the same tblIndex, 151, which is the number setRoleData is given to
// name the arrival point.
Value stairs() {
  return Value::object(
      {{"node", "S_testStairs"},
       {"params", Value::object({{"position", Value(Point(600, 100))}, {"tblIndex", 151}})}});
}

}  // namespace

TEST_F(SNodesTest, TransferredCharacterIsBuiltInTheOtherFloorsHolderAndWalksIn) {
  PackageRegistry::instance().addHost<TestStairs>("S_testStairs");
  PackageRegistry::instance().load("fixture");
  // Floor 2 is laid out beforehand, since enterWith writes the list of floor 1 only.
  SavedLayouts::instance().setList("99", 2, Value::list({stairs()}));
  SavedLayouts::instance().flush();
  Value list = Value::list(
      {stairs(), entry("R_child", Value::object({{"position", Value(Point(1200, 120))}}))});
  auto* layer = enterWith(list);
  auto* from = find<TestStairs>(layer->_bg.get(), "S_testStairs");
  LifeNode* child = find(layer->_bg.get(), "R_child");
  ASSERT_TRUE(from && child);
  EXPECT_TRUE(from->isCanTransfer(child));
  from->setRoleData(child, 99, 2, 151);
  leave();
  // stored reads floor 1 alone, so this shows that the child has left that floor, not that it is
  // lost.
  EXPECT_TRUE(stored("R_child").empty());

  game->enterScene("fixture", Value::object({{"nowIndex", 2}}));
  steps(5);
  layer = dynamic_cast<MarketScene*>(Director::instance().getRunningScene())->getMainLayer();
  ASSERT_EQ(layer->_nowIndex, 2);
  auto* to = find<TestStairs>(layer->_bg.get(), "S_testStairs");
  ASSERT_NE(to, nullptr);
  ASSERT_EQ(to->arrivals.size(), 1u);
  LifeNode* arrived = to->arrivals[0];
  EXPECT_EQ(arrived->getParent(), to);
  EXPECT_TRUE(arrived->_ignoreTouch);
  seconds(0.6f);
  EXPECT_FALSE(arrived->_ignoreTouch);
  // Arrived for good: it is not walked in again on the next visit.
  leave();
  game->enterScene("fixture", Value::object({{"nowIndex", 2}}));
  steps(5);
  layer = dynamic_cast<MarketScene*>(Director::instance().getRunningScene())->getMainLayer();
  to = find<TestStairs>(layer->_bg.get(), "S_testStairs");
  ASSERT_NE(to, nullptr);
  // The child now comes from floor 2's saved layout like any other node, so enterAct is not called
  // for it.
  EXPECT_TRUE(to->arrivals.empty());
  EXPECT_NE(find(layer->_bg.get(), "R_child"), nullptr);
}

// The machine is started twice, once by a coin of its own and once by the dragged-in kind, and the
// end events are counted over both runs.
TEST_F(SNodesTest, SlotMachineEndsEachCoinOnceAndRefusesCoinsMeanwhile) {
  PackageRegistry::instance().addHost<TestSlot>("S_testSlot");
  Value list =
      Value::list({entry("S_testSlot", Value::object({{"position", Value(Point(600, 100))}})),
                   entry("D_coin", Value::object({{"position", Value(Point(1200, 120))}}))});
  auto* layer = enterWith(list);
  auto* machine = find<TestSlot>(layer->_bg.get(), "S_testSlot");
  LifeNode* coin = find(layer->_bg.get(), "D_coin");
  ASSERT_TRUE(machine && coin);
  machine->autoDroppedCoin(true);
  // No frame has passed since the automatic coin, so the machine is still busy. The refused coin
  // stays usable: the same one is accepted below.
  EXPECT_FALSE(machine->slot(coin));
  seconds(1);
  EXPECT_EQ(machine->ends, 1);

  // The accepted coin is destroyed during the run, so its fate is asked through a handle.
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(coin->self()));
  EXPECT_TRUE(machine->slot(coin));
  seconds(1);
  EXPECT_EQ(machine->ends, 2);
  EXPECT_TRUE(isNodeGone(h));
  EXPECT_TRUE(stored("D_coin").empty());
}

}  // namespace town
