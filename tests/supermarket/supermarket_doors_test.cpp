// The shop's two doors to the town: taps, the pass-through band and the leave step.
#include "app/supermarket/node/S_backdoor.h"
#include "app/supermarket/node/S_door_entrance.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"
#include "supermarket_fixture.h"

namespace town::testsupport {
namespace {

using supermarket::S_backdoor;
using supermarket::S_door_entrance;
using supermarket::S_shopDoor;

// Opens the shop's doors by tap or by doorEvent, hands characters to staticJudgeNode, and reads
// the outcome from two places: leftForHub for the scene and the character's _myInfo for where it
// was sent. The two can differ, since a tap on an open door leaves without taking anyone. A
// departure ends the scene, so door and strip pointers hold only until then, and a test that goes
// on has to call start again.
class SupermarketDoorsTest : public SupermarketTest {
 protected:
  void SetUp() override {
    SupermarketTest::SetUp();
    start();
  }
  // Kept apart from SetUp so the table test can enter the shop afresh for each row; strip_ must be
  // fetched again because the earlier layer is gone after leave.
  void start() {
    ASSERT_NE(enter(), nullptr);
    strip_ = layer()->_bg.get();
  }
  // A character with its foot at a point of the door's space, on the strip.
  LifeNode* roleAt(const std::string& cls, Node* door, Point local) {
    LifeNode* n = LifeTool.loadUIAndChild(layoutEntry(cls, Point()), strip_);
    LifeTool.saveData(n);
    Point world = door->convertToWorldSpace(local);
    // Sets the node's position itself, without measuring its box, so the point given is where the
    // character's origin goes.
    n->setPosition(strip_->convertToNodeSpace(world));
    return n;
  }
  static size_t count(const std::vector<std::string>& ids, const std::string& id, size_t from = 0) {
    return size_t(std::count(ids.begin() + long(std::min(from, ids.size())), ids.end(), id));
  }
  // Taps stopped for the way to the hub, or the shop already gone.
  bool leftForHub() const {
    BaseMainLayer* l = layer();
    // Three ways to have left: no layer, another scene, or still in this scene with touches shut
    // off. The last needs both flags, so one of them alone does not count as leaving.
    return !l || l->_sceneId != 3 || (LifeTool._fingerNum == -1 && l->_noTouch);
  }
  Strip* strip_ = nullptr;
};

TEST_F(SupermarketDoorsTest, DoorsRegisterOnTheMainLayer) {
  auto* entrance = findNode<S_door_entrance>(strip_, "S_door_entrance");
  auto* back = findNode<S_backdoor>(strip_, "S_backdoor");
  ASSERT_NE(entrance, nullptr);
  ASSERT_NE(back, nullptr);
  // The entrance is published under two keys and the back door under one, so code that asks for
  // any of the three must keep finding the right door.
  EXPECT_EQ(layer()->publishedNode<Node>("_door"), entrance);
  EXPECT_EQ(layer()->publishedNode<Node>("_backSubSceneChannel"), entrance);
  EXPECT_EQ(layer()->publishedNode<Node>("_backSubSceneChannel2"), back);
  EXPECT_EQ(back->getContentSize(), Size(215, 319));
  EXPECT_EQ(back->_categoryName, "S_backdoor");
}

TEST_F(SupermarketDoorsTest, ACharacterInTheOpenBandLeavesAndOthersLandInFront) {
  struct Case {
    const char* what;
    const char* door;
    const char* cls;
    // The back door is 215 wide, so the band runs from 64.5 to 150.5 with both ends included; 0.29
    // gives 62.35 and 0.71 gives 152.65, just outside.
    float ratio;    // x as a share of the door's width
    float footY;    // door space
    bool leaves;
  } cases[] = {
      {"at 0.3 of the width", "S_backdoor", "R_child", 0.3f, 40, true},
      {"at 0.7 of the width", "S_backdoor", "R_adult", 0.7f, 40, true},
      {"just left of the band", "S_backdoor", "R_child", 0.29f, 40, false},
      {"just right of the band", "S_backdoor", "R_child", 0.71f, 40, false},
      {"a baby", "S_backdoor", "R_baby", 0.5f, 40, false},
      {"already below the threshold", "S_backdoor", "R_child", 0.5f, -30, false},
      {"through the entrance door", "S_door_entrance", "R_child", 0.5f, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    auto* door = findNode<S_shopDoor>(strip_, c.door);
    ASSERT_NE(door, nullptr);
    // Only the back door is opened by a tap here; the entrance is opened through doorEvent.
    if (auto* back = dynamic_cast<S_backdoor*>(door))
      back->onTouchBegan2(0, 0, {});
    else
      door->doorEvent();
    run(0.6f);
    ASSERT_TRUE(door->_isOpen);
    LifeNode* role = roleAt(c.cls, door, Point(door->getContentSize().width * c.ratio, c.footY));
    // Holds a reference, so the character can still be read after the departure has taken its
    // scene apart.
    NodePtr keep = role->self();
    float doorFoot = door->getBoundingBoxWorld().getMinY();
    // True in all rows, including those that stay, so the return value cannot tell leaving from
    // landing in front.
    EXPECT_TRUE(door->staticJudgeNode(role));
    run(0.55f);
    EXPECT_EQ(leftForHub(), c.leaves);
    EXPECT_EQ(role->_myInfo.get("sceneId").isNumber(), c.leaves);
    if (!c.leaves) {
      EXPECT_FALSE(layer()->_noTouch);
      EXPECT_LE(role->getBoundingBoxWorld().getMinY(), doorFoot);
    }
    // Lets a departure that has begun run to its end before leave enters the hub itself.
    run(1.5f);
    // LifeTool outlives the scene, so the -1 set by a departure is cleared before the next row.
    LifeTool._fingerNum = 0;
    leave();
  }
}

TEST_F(SupermarketDoorsTest, TheBackDoorCountsAsOpenWhileOpeningAndShutWhileClosing) {
  auto* door = findNode<S_backdoor>(strip_, "S_backdoor");
  // Its closing sound, as the sound service records it.
  auto closings = [] {
    size_t n = 0;
    for (auto& r : soundSystem().records()) n += r.op == "start" && r.id == "sfx26102002";
    return n;
  };
  // The sound records may already hold closings, so only the difference from this count is
  // compared.
  size_t closedBefore = closings();
  door->onTouchBegan2(0, 0, {});
  run(0.2f);
  EXPECT_TRUE(door->_isOpen);
  door->onTouchBegan2(0, 0, {});  // while opening: ignored
  run(0.1f);
  EXPECT_FALSE(leftForHub());
  // Open 3 s after the leaves arrive, then it closes once.
  run(3.4f);
  // 3.7 s after the tap the flag is already down, though the leaves are still moving; one second
  // later they are back at their start.
  EXPECT_FALSE(door->_isOpen);
  run(1);
  EXPECT_EQ(closings() - closedBefore, 1u);
  for (auto& l : door->_doors) EXPECT_EQ(l.node.get()->getPosition(), l._initPos);
  // Released while it closes: lands in front.
  door->onTouchBegan2(0, 0, {});
  // Lands in the same closing phase as above, this time with a character waiting to be released.
  run(3.6f);
  EXPECT_FALSE(door->_isOpen);
  LifeNode* role = roleAt("R_child", door, Point(107, 40));
  NodePtr keep = role->self();
  door->staticJudgeNode(role);
  run(0.6f);
  EXPECT_FALSE(leftForHub());
  EXPECT_FALSE(role->_myInfo.get("sceneId").isNumber());
  // A tap while it closes opens it again; a tap while open leaves for the hub without anyone.
  door->onTouchBegan2(0, 0, {});
  run(3.6f);
  door->onTouchBegan2(0, 0, {});
  // Read without running any time: the tap itself turns the flag back on.
  EXPECT_TRUE(door->_isOpen);
  run(0.6f);
  door->onTouchBegan2(0, 0, {});
  EXPECT_EQ(LifeTool._fingerNum, -1);
  // The character is still standing there from the earlier release, and the tap must not send it
  // along.
  EXPECT_FALSE(role->_myInfo.get("sceneId").isNumber());
  run(1.5f);
  BaseMainLayer* now = layer();
  EXPECT_TRUE(!now || now->_sceneId != 3);
}

TEST_F(SupermarketDoorsTest, ACharacterReleasedWhileTheBackDoorOpensLeaves) {
  auto* door = findNode<S_backdoor>(strip_, "S_backdoor");
  door->onTouchBegan2(0, 0, {});
  // Only a third of the 0.6 s the other tests wait, so the door is still on its way open when the
  // character arrives.
  run(0.2f);
  LifeNode* role = roleAt("R_child", door, Point(107, 40));
  NodePtr keep = role->self();
  EXPECT_TRUE(door->staticJudgeNode(role));
  run(0.55f);
  EXPECT_TRUE(leftForHub());
  EXPECT_EQ(role->_myInfo.get("sceneId").asInt(), 1);
  run(1.5f);
}

TEST_F(SupermarketDoorsTest, ALeavingCharacterIsWrittenToTheTownInFrontOfTheShop) {
  // The place is only fixed to a range, 100 wide and 20 high with the ends included, so many
  // characters are sent instead of one.
  for (int i = 0; i < 40; ++i) {
    LifeNode* role = roleAt("R_child", strip_, Point(7000, 100));
    // Planted so that its removal can be seen; the entry must not keep a parent from the shop once
    // it belongs to the town.
    role->_myInfo["parentId"] = Value(12);
    S_shopDoor::sendToTown(role);
    const Value& e = role->_myInfo;
    EXPECT_EQ(e.get("sceneId").asInt(), 1);
    EXPECT_EQ(e.get("nowIndex").asInt(), 1);
    EXPECT_FALSE(e.has("parentId"));
    Point p = e.get("params").get("position").asPoint();
    EXPECT_GE(p.x, 1301);
    EXPECT_LE(p.x, 1401);
    EXPECT_GE(p.y, 180);
    EXPECT_LE(p.y, 200);
  }
}

}  // namespace
}  // namespace town::testsupport
