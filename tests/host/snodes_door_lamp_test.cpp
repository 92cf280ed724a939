// Door base: sliding, status and its saving, the pass-through rule. Lamp base: switching,
// saving and the night mask.
#include "snodes_fixture.h"
#include "host/tools/reach_sweep.h"

namespace town {

namespace {

// A door drawn from two fixture leaves, so that the base's sliding can be measured in plain
// numbers. It is 300 wide with a 200-wide window in the middle, x 50 to 250. nextStep counts the
// characters that went through and remembers the last one before handing on to the base.
class TestSlidingDoor : public S_baseDoor {
 public:
  void loadDisplay() override { setContentSize(Size(300, 240)); }
  void loadOther() override {
    createClippingNode(200, 200, 1);
    auto left = Sprite::create("fixture/leaf.png");
    // The left leaf hangs by its right edge and the right leaf by its left edge, both at x 150, so
    // they meet in the middle when shut. Open, they stand at 150 - 100 = 50 and 150 + 100 = 250.
    left->setAnchorPoint(Point(1, 0));
    left->setPosition(150, 0);
    auto right = Sprite::create("fixture/leaf.png");
    right->setAnchorPoint(Point(0, 0));
    right->setPosition(150, 0);
    addDoorLeaf(left, 5);
    addDoorLeaf(right, 5);
  }
  void nextStep(LifeNode* role) override {
    ++leaves;
    left = role;
    // The base step must still run, because the pass-through test expects _noTouch to be cleared
    // after it.
    S_baseDoor::nextStep(role);
  }
  int leaves = 0;
  LifeNode* left = nullptr;
};

// Saved layouts name their nodes by string, so this has to run before a place holding the door is
// entered.
void registerTestDoor() {
  PackageRegistry::instance().addHost<TestSlidingDoor>("S_testSlidingDoor");
}

Value doorPlace() {
  Value list = Value::table();
  // No status is given here, so the first test also pins the starting state: 2, shut.
  list.push(Value::object(
      {{"node", "S_testSlidingDoor"},
       {"params", Value::object({{"position", Value(Point(500, 100))}, {"z", -100}})}}));
  return list;
}

// Indexes follow the order of the addDoorLeaf calls: 0 is the left leaf, 1 the right.
Point leafAt(TestSlidingDoor* d, int i) { return d->doors().at(size_t(i)).node->getPosition(); }

}  // namespace

TEST_F(SNodesTest, DoorOpensAndClosesOnTapsAndComesBackAsLeft) {
  registerTestDoor();
  auto* layer = enterWith(doorPlace());
  ASSERT_NE(layer, nullptr);
  auto* door = find<TestSlidingDoor>(layer->_bg.get(), "S_testSlidingDoor");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->_status, 2);
  EXPECT_FALSE(door->_isOpen);
  Point centre = door->getBoundingBoxWorld().center();

  tap(centre);
  // The status changes at the tap, not when the leaves arrive; _isDoorMove alone tells that they
  // are still sliding.
  EXPECT_EQ(door->_status, 1);
  EXPECT_TRUE(door->_isOpen);
  EXPECT_TRUE(door->_isDoorMove);
  tap(centre, 2);  // ignored while the leaves move
  EXPECT_EQ(door->_status, 1);
  seconds(0.25f);
  // Half open, the door shows what its 200-unit window lets through of the leaves, not the
  // parts slid past it.
  Rect shown = sweep::shownBox(door), window = door->getBoundingBoxWorld();
  // The door's box is 300 wide and the window 200, which leaves 50 on each side where nothing of a
  // leaf may show. The half unit allows for rounding.
  EXPECT_GE(shown.getMinX(), window.getMinX() + 50 - 0.5f);
  EXPECT_LE(shown.getMaxX(), window.getMaxX() - 50 + 0.5f);
  seconds(0.35f);
  EXPECT_FALSE(door->_isDoorMove);
  // Each leaf slid by half the 200-unit window.
  EXPECT_TRUE(leafAt(door, 0).fuzzyEquals(Point(50, 0)));
  EXPECT_TRUE(leafAt(door, 1).fuzzyEquals(Point(250, 0)));
  ASSERT_EQ(stored("S_testSlidingDoor").size(), 1u);
  EXPECT_EQ(stored("S_testSlidingDoor")[0].get("params").get("status").asInt(), 1);

  // Read back by a new process: open, leaves apart, without a motion.
  restart();
  // The place is entered directly because enterWith would put a fresh list over the saved one, and
  // the stored status 1 would be lost.
  game->enterScene("fixture", Value::table());
  steps(5);
  layer = dynamic_cast<MarketScene*>(Director::instance().getRunningScene())->getMainLayer();
  door = find<TestSlidingDoor>(layer->_bg.get(), "S_testSlidingDoor");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->_status, 1);
  EXPECT_TRUE(door->_isOpen);
  EXPECT_FALSE(door->_isDoorMove);
  EXPECT_TRUE(leafAt(door, 0).fuzzyEquals(Point(50, 0)));

  tap(door->getBoundingBoxWorld().center());
  EXPECT_FALSE(door->_isOpen);
  seconds(0.6f);
  EXPECT_EQ(door->_status, 2);
  EXPECT_TRUE(leafAt(door, 0).fuzzyEquals(Point(150, 0)));
  EXPECT_EQ(stored("S_testSlidingDoor")[0].get("params").get("status").asInt(), 2);
}

// One door is tried with three characters in turn: an adult while it is shut, then a baby and a
// child while it is open. Only the last may pass.
TEST_F(SNodesTest, OpenDoorLetsCharactersButNotBabiesThroughItsBand) {
  registerTestDoor();
  Value list = doorPlace();
  list.push(entry("R_adult", Value::object({{"position", Value(Point(1200, 120))}})));
  list.push(entry("R_baby", Value::object({{"position", Value(Point(1600, 120))}})));
  list.push(entry("R_child", Value::object({{"position", Value(Point(2000, 120))}})));
  auto* layer = enterWith(list);
  auto* door = find<TestSlidingDoor>(layer->_bg.get(), "S_testSlidingDoor");
  LifeNode* adult = find(layer->_bg.get(), "R_adult");
  LifeNode* baby = find(layer->_bg.get(), "R_baby");
  LifeNode* child = find(layer->_bg.get(), "R_child");
  ASSERT_TRUE(door && adult && baby && child);
  Point over = door->getBoundingBoxWorld().center();

  // Closed: the character only lands in front of the door.
  drag(adult, over);
  EXPECT_FALSE(layer->_noTouch);
  EXPECT_EQ(adult->getParent(), layer->_bg.get());
  seconds(1);
  EXPECT_EQ(door->leaves, 0);

  door->openDoor();
  // The slide is over by 0.6 s, as the first test shows, so the drops below meet a door at rest.
  seconds(0.6f);
  drag(baby, over);
  seconds(1);
  EXPECT_EQ(door->leaves, 0);
  EXPECT_FALSE(isNodeGone(baby));

  drag(child, over);
  EXPECT_TRUE(layer->_noTouch);
  seconds(0.6f);
  // The count runs from the start of the test, so 1 also proves that neither the adult nor the
  // baby was let through.
  EXPECT_EQ(door->leaves, 1);
  EXPECT_EQ(door->left, child);
  EXPECT_FALSE(layer->_noTouch);  // the base's leave step gives the touches back
}

TEST_F(SNodesTest, LampTapSwitchesSavesStatusAndStepsTheNightMask) {
  Value list = Value::table();
  list.push(entry("S_lamp", Value::object({{"position", Value(Point(800, 300))}, {"tag", 2}})));
  auto* layer = enterWith(list);
  auto* lamp = find<S_lamp>(layer->_bg.get(), "S_lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->_status, 1);
  ASSERT_TRUE(lamp->_light);
  EXPECT_TRUE(lamp->_light->isVisible());
  // The lamp reaches the night mask through _bg->_mask, so the test puts one there. Starting at
  // opacity 100 lets both directions be checked: switching off adds the lamp's _value, switching
  // on returns to exactly 100.
  auto mask = LayerColor::create(Color4B(0, 0, 40, 255), Size(100, 100));
  mask->setOpacity(100);
  layer->_bg->addChild(mask, 100);
  layer->_bg->_mask = Handle<Node>(mask);
  Point at = lamp->getBoundingBoxWorld().center();

  tap(at);
  EXPECT_EQ(lamp->_status, 2);
  EXPECT_FALSE(lamp->_light->isVisible());
  EXPECT_EQ(mask->getOpacity(), 100 + lamp->_value);
  EXPECT_EQ(stored("S_lamp")[0].get("params").get("status").asInt(), 2);
  tap(at, 2);  // within the tap's 0.1 s: nothing
  EXPECT_EQ(lamp->_status, 2);
  // Twelve frames pass, longer than the 0.1 s in which a further tap is ignored.
  seconds(0.2f);
  tap(at, 3);
  EXPECT_EQ(lamp->_status, 1);
  EXPECT_EQ(mask->getOpacity(), 100);
  EXPECT_EQ(stored("S_lamp")[0].get("params").get("status").asInt(), 1);

  // Switched off and left: the next visit builds it off.
  seconds(0.2f);
  tap(at, 4);
  restart();
  game->enterScene("fixture", Value::table());
  steps(5);
  layer = dynamic_cast<MarketScene*>(Director::instance().getRunningScene())->getMainLayer();
  lamp = find<S_lamp>(layer->_bg.get(), "S_lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->_status, 2);
  EXPECT_FALSE(lamp->_light->isVisible());
}

}  // namespace town
