// The DIY room's door and outside view: the leaf's guard, the doorway's drop table, the hand
// check, touches handed to what is outside, and a revisit showing the door as it was left.
#include "diy_fixture.h"

#include "app/diyroom/node/S_door.h"
#include "host/props/generic_role.h"

namespace town::testsupport {
namespace {

using diyroom::S_door;
using diyroom::S_door_out;
using diyroom::S_door_sigle;

// The three pointers belong to the place on screen, so a test that re-enters must go through
// open(), which looks them up again; after a bare revisit() they would still refer to the ended
// scene.
class DiyDoorTest : public DiyTest {
 protected:
  void SetUp() override {
    DiyTest::SetUp();
    ASSERT_TRUE(open("diyroom"));
  }
  bool open(const std::string& scene, bool again = false) {
    if (!(again ? revisit(scene) : enter(scene))) return false;
    door = findNode<S_door>(LifeTool.strip(), "S_door");
    view = door ? door->_door.get() : nullptr;
    // A leaf of another type leaves this null and makes open() return false, so the caller's
    // assertion stops the test before it is used.
    leaf = door ? dynamic_cast<S_door_sigle*>(door->_openDoor.get()) : nullptr;
    return door && view && leaf;
  }
  // A node built on the strip, moved so that its bottom centre lies on `local` of the view.
  LifeNode* atView(const std::string& cls, Point local, Value extra = Value::table()) {
    // The build point is provisional: the node has to exist before its box can be measured and the
    // real shift worked out.
    LifeNode* n = LifeTool.loadUIAndChild(layoutEntry(cls, Point(1800, 100), extra), LifeTool.strip());
    if (!n) return nullptr;
    LifeTool.saveData(n, n->getPosition(), LifeTool.strip());
    Rect box = n->getCascadeBoundingBoxWorld();
    Point want = view->convertToWorldSpace(local);
    // The shift is taken in world units from the box, so it holds for any anchor. A box with mid x
    // 500 and min y 200, wanted at (650, 260), moves by (150, 60).
    Point d = want - Point(box.getMidX(), box.getMinY());
    // The position is in the parent's space: it goes to world, takes the shift and comes back, so
    // a scrolled or scaled strip does not distort it.
    n->setPosition(n->getParent()->convertToNodeSpace(n->getParent()->convertToWorldSpace(n->getPosition()) + d));
    return n;
  }
  S_door* door = nullptr;
  S_door_out* view = nullptr;
  S_door_sigle* leaf = nullptr;
};

TEST_F(DiyDoorTest, TheLeafOpensAndClosesAndIgnoresTapsWhileMoving) {
  EXPECT_FALSE(door->_isOpen);
  EXPECT_FALSE(leaf->_ignoreDetect);
  // The door routes a tap on the leaf to the leaf.
  Point on = leaf->getBoundingBoxWorld().center();
  door->onTouchBegan2(on.x, on.y, {});
  EXPECT_TRUE(door->_isOpen);
  EXPECT_TRUE(door->_isDoorMove);
  leaf->onTouchBegan2(0, 0, {});  // during the 0.2 s opening: nothing
  // Had the tap in mid-opening counted, _isOpen would already be false here.
  run(0.1f);
  EXPECT_TRUE(door->_isOpen);
  run(0.2f);
  EXPECT_FALSE(door->_isDoorMove);
  // An open leaf stops being a drop target, which leaves the doorway behind it free to take drops.
  EXPECT_TRUE(leaf->_ignoreDetect);
  leaf->onTouchBegan2(0, 0, {});
  // _isOpen changes at the tap and not at the end of the movement, so _isDoorMove is what tells
  // whether the leaf still travels.
  EXPECT_FALSE(door->_isOpen);
  run(0.1f);
  leaf->onTouchBegan2(0, 0, {});  // during the 0.21 s closing: nothing
  EXPECT_FALSE(door->_isOpen);
  run(0.2f);
  EXPECT_FALSE(door->_isDoorMove);
  // Compared exactly: an opening and closing must leave no drift, or the leaf would wander with
  // use.
  EXPECT_EQ(leaf->getPosition(), S_door::kLeafPos);
  door->openDoor();
  run(0.3f);
  EXPECT_TRUE(door->_isOpen);
}

TEST_F(DiyDoorTest, TheDoorwayTakesWhatFitsAndDropsTheRestInFront) {
  // Closed: the view refuses; the closed leaf lets a drop fall to the floor.
  LifeNode* toy = atView("D_toy", {100, 80}, Value::object({{"tag", 25}}));
  ASSERT_NE(toy, nullptr);
  EXPECT_FALSE(view->staticJudgeNode(toy));
  EXPECT_TRUE(leaf->staticJudgeNode(toy));
  run(1);
  EXPECT_EQ(toy->getParent(), LifeTool.strip());
  door->openDoor();
  run(0.3f);
  struct Case {
    const char* cls;
    Value extra;
    Point at;
    bool outside;
  };
  Case cases[] = {
      {"D_toy", Value::object({{"tag", 25}}), {100, 80}, true},
      {"D_toy", Value::object({{"tag", 25}}), {100, -80}, false},  // bottom below -70
      {"D_normal", Value::object({{"size", 3}}), {100, 80}, false},  // a prop 240 or more tall
      {"R_adult", Value::table(), {100, 120}, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " at " + std::to_string(c.at.y));
    LifeNode* n = atView(c.cls, c.at, c.extra);
    ASSERT_NE(n, nullptr);
    // Height alone does not make a big prop. The type is tested too, so a tall character is not
    // counted as one.
    bool bigProp = n->_myType == "DynamicNode" && n->getCascadeBoundingBoxWorld().size.height >= 240;
    if (std::string(c.cls) == "D_normal") {
      ASSERT_TRUE(bigProp);
    }
    // True for every row, including those that end in front: it says the door dealt with the drop,
    // not that the node went outside. The parent checked below tells the two apart.
    EXPECT_TRUE(door->staticJudgeNode(n));
    run(1);
    EXPECT_EQ(n->getParent() == view, c.outside);
    if (!c.outside) continue;
    Point foot = view->convertToNodeSpace(
        Point(n->getCascadeBoundingBoxWorld().getMidX(), n->getCascadeBoundingBoxWorld().getMinY()));
    // The foot must come to rest between 59 and 101 whatever the drop height: the character let go
    // at 120 has to come down by at least 19.
    EXPECT_GE(foot.y, 59);
    EXPECT_LE(foot.y, 101);
    EXPECT_NEAR(n->getScaleX(), relativeScale(view, 0.75f * n->_size), 0.01f);
    // The newest arrival stands last in the list.
    EXPECT_EQ(view->_insideTb.back().get(), n);
  }
}

TEST_F(DiyDoorTest, ACharacterPutsDownWhatIsTooBigAndIsTouchedFromTheDoorway) {
  door->openDoor();
  run(0.3f);
  auto* role = dynamic_cast<GenericRole*>(atView("R_adult", {100, 120}));
  ASSERT_NE(role, nullptr);
  RolePart* hand = role->getLeftHand();
  ASSERT_NE(hand, nullptr);
  LifeNode* big = LifeTool.loadUIAndChild(layoutEntry("D_normal", Point(0, 0), Value::object({{"size", 2}})), hand);
  ASSERT_NE(big, nullptr);
  // Guards the set-up: with a smaller prop the hand check would have nothing to put down and the
  // test would prove nothing.
  ASSERT_GT(big->getCascadeBoundingBoxWorld().size.height, 150);
  view->judgeHandHeight(role);
  run(1);
  EXPECT_NE(big->getParent(), hand);
  ASSERT_TRUE(door->staticJudgeNode(role));
  run(1);
  ASSERT_EQ(role->getParent(), view);
  // Outside, the character is closed to ordinary detection, so a touch reaches it through the
  // view's getTouchNode.
  EXPECT_TRUE(role->_ignoreDetect);
  // A touch in the doorway off the leaf reaches the character.
  Point on = role->getBoundingBoxWorld().center();
  EXPECT_EQ(view->getTouchNode(on.x, on.y), role);
  // Finding the character also took it off the list, which is why the same point gives null the
  // second time. roleTouchBegan then makes it detectable again.
  EXPECT_TRUE(view->_insideTb.empty());
  EXPECT_EQ(view->getTouchNode(on.x, on.y), nullptr);
  view->roleTouchBegan(role);
  EXPECT_FALSE(role->_ignoreDetect);
}

TEST_F(DiyDoorTest, ARevisitShowsTheDoorOpenWithWhatIsOutside) {
  door->openDoor();
  run(0.3f);
  LifeNode* toy = atView("D_toy", {100, 80}, Value::object({{"tag", 25}}));
  ASSERT_TRUE(door->staticJudgeNode(toy));
  run(1);
  ASSERT_TRUE(open("diyroom", true));
  EXPECT_TRUE(door->_isOpen);
  EXPECT_TRUE(leaf->_ignoreDetect);
  ASSERT_EQ(view->_insideTb.size(), 1u);
  // This is a node rebuilt on entry; `toy` went with the ended scene, so class and scale are
  // compared instead of the pointer.
  LifeNode* back = view->_insideTb[0].get();
  EXPECT_EQ(back->className(), "D_toy");
  EXPECT_NEAR(back->getScaleX(), relativeScale(view, 0.75f * back->_size), 0.01f);
}

TEST_F(DiyDoorTest, NextStepRewritesOnlyTheCharactersEntry) {
  LifeNode* role = atView("R_adult", {100, 120});
  Value before = role->_myInfo.deepCopy();
  // Null is a permitted argument and does nothing.
  door->nextStep(nullptr);
  door->nextStep(role);
  EXPECT_EQ(role->_myInfo.get("sceneId").asInt(), 103);
  EXPECT_FALSE(role->_myInfo.has("parentId"));
  Point p = role->_myInfo.get("params").get("position").asPoint();
  EXPECT_GE(p.x, 2298);
  EXPECT_LE(p.x, 2398);
  EXPECT_GE(p.y, 135);
  EXPECT_LE(p.y, 155);
  // Only the record now names the other scene; the node itself stays on the strip.
  EXPECT_EQ(role->getParent(), LifeTool.strip());
}

TEST_F(DiyDoorTest, TheSecondRoomsDoorHasItsOwnLeaf) {
  // SetUp has already opened the first room, so `again` ends that scene before this one is
  // entered.
  ASSERT_TRUE(open("diyroom02", true));
  EXPECT_EQ(leaf->moduleName(), "app.diyroom02.node.S_door_sigle");
  leaf->onTouchBegan2(0, 0, {});
  run(0.3f);
  EXPECT_TRUE(door->_isOpen);
}

}  // namespace
}  // namespace town::testsupport
