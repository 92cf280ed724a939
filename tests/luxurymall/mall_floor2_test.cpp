// The second floor's doll capsule cabinet, storage room, floor lights, mat and stains.
#include "app/luxurymall/node/DollCabin.h"
#include "app/luxurymall/node/FloorLights.h"
#include "app/luxurymall/node/StorageRoom.h"
#include "engine/touch.h"
#include "host/saved_layouts.h"
#include "host/tools/tools.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

// The tests enter floor 2, look nodes up under LifeTool.strip() and mostly call their touch and
// drop handlers directly, without going through screen input. run() then moves time on so that
// swings, drops and fades can finish before the result is checked. A check placed before run() is
// about what the handler changes at once, so the order of calls matters. Props are placed by their
// foot, the bottom centre of their world box, in the coordinates of the node that should receive
// them.
class MallFloor2Test : public MallTest {
 protected:
  template <class T>
  T* first(const std::string& cls, int nth = 1, std::optional<int> tag = std::nullopt) {
    return findNode<T>(LifeTool.strip(), cls, nth, tag);
  }
  // Scrolls so that strip coordinate x comes to 512 in the strip's parent. At a bgScale() of 1, x
  // = 4450 gives a position of -3938.
  static void showStripX(float x) {
    LifeTool.strip()->setPositionX(-(x * bgScale() - 512));
    run(0.1f);
  }
  // The prop is loaded at a throwaway point and then moved. It stays a child of the strip, not of
  // holder, so a later change of parent shows that holder took it.
  LifeNode* propAt(Node* holder, Point local, const std::string& cls = "D_cup") {
    LifeNode* n = LifeTool.loadUI(testsupport::layoutEntry(cls, Point(100, 100)), LifeTool.strip());
    moveFootTo(n, holder, local);
    return n;
  }
  // The shift is worked out in world space and turned back into the parent's space, so it holds
  // for a scaled or scrolled parent and for any anchor point. With the foot at (300, 100) and a
  // target of (450, 300), the node moves by (150, 200) in world units.
  static void moveFootTo(LifeNode* n, Node* holder, Point local) {
    Rect b = n->getBoundingBoxWorld();
    Point want = holder->convertToWorldSpace(local);
    Point shift = want - Point(b.getMidX(), b.getMinY());
    Node* parent = n->getParent();
    n->setPosition(parent->convertToNodeSpace(parent->convertToWorldSpace(n->getPosition()) + shift));
  }
  static Point footIn(LifeNode* n, Node* holder) {
    Rect b = n->getBoundingBoxWorld();
    return holder->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  }
  // Counts the stains in the saved layout, not the nodes on screen, so it shows a wipe as soon as
  // it is recorded.
  static int stainsSaved() {
    int n = 0;
    Value list = SavedLayouts::instance().list(45, 2);
    for (auto& e : list.items()) n += e.get("node").asString() == "S_stain";
    return n;
  }
};

TEST_F(MallFloor2Test, TheDollCabinetTakesSmallItemsOnlyThroughItsOpenDoor) {
  enterFloor(2);
  showStripX(400);
  auto* cabin = first<S_doll_cabin>("S_doll_cabin");
  S_doll_cabindoor* door = dollCabinDoor();
  ASSERT_TRUE(cabin && door);
  LifeNode* cup = propAt(cabin, Point(150, 200));
  EXPECT_FALSE(cabin->staticJudgeNode(cup)) << "shut";
  Touches none;
  door->onTouchBegan2(0, 0, none);
  // This tap arrives while the door is still swinging. If it counted too, the door would turn back
  // and the status would not stay at 2.
  door->onTouchBegan2(0, 0, none);
  EXPECT_EQ(door->_status, 2) << "one swing per tap";
  // The swing has to end before the cases below, since the cabinet takes items only with the door
  // open.
  run(0.5f);
  EXPECT_FALSE(door->_touchTag);
  // Pairs on either side of two limits: the width must stay under 200 and the foot must be above y
  // 70. Each refused row breaks just one of them.
  struct Case {
    float width, y;
    bool taken;
  } cases[] = {{199, 150, true}, {200, 150, false}, {40, 70, false}, {40, 71, true}};
  for (const Case& c : cases) {
    LifeNode* item = propAt(cabin, Point(150, c.y));
    // Undoes both the content width and the strip's scale, so that width is in world units. For 40
    // with content 80 wide and a bgScale() of 1.25, the scale is 0.4, and 80 * 0.4 * 1.25 is 40
    // again.
    item->setScale(c.width / item->getContentSize().width / bgScale(), 1);
    // Scaling moves the box's bottom centre, so the foot is put back; otherwise the rows at 70 and
    // 71 would not test the height they name.
    moveFootTo(item, cabin, Point(150, c.y));
    EXPECT_EQ(cabin->staticJudgeNode(item), c.taken) << c.width << " " << c.y;
    if (!c.taken) continue;
    run(0.5f);
    float y = footIn(item, cabin).y;
    // The cabinet picks the resting height itself: the item dropped at 71 must have risen into 125
    // to 270, with half a unit allowed for rounding.
    EXPECT_GE(y, 124.5f);
    EXPECT_LE(y, 270.5f);
    EXPECT_TRUE(item->_ignoreDetect);
  }
}

TEST_F(MallFloor2Test, TheStorageDoorLocksTheRoomsContents) {
  enterFloor(2);
  showStripX(4450);
  S_storage_room* room = storageRoom();
  ASSERT_NE(room, nullptr);
  S_storage_door* door = room->door();
  ASSERT_NE(door, nullptr);
  auto* broom = findNode<LifeNode>(room, "D_clean_tool", 1, 2);
  ASSERT_NE(broom, nullptr);
  EXPECT_TRUE(broom->_ignoreTouch) << "shut: out of reach";
  LifeNode* cup = propAt(room, Point(150, 60));
  // The shut door accepts the drop itself, yet the cup must not end up inside the room.
  ASSERT_TRUE(door->staticJudgeNode(cup));
  run(1);
  EXPECT_NE(cup->getParent(), room);
  Touches none;
  door->onTouchBegan2(0, 0, none);
  // Touching the room shuts an open door, as the end of this test shows, so here the touch must be
  // ignored until the swing is over.
  room->onTouchBegan2(0, 0, none);
  run(0.6f);
  EXPECT_EQ(door->_status, 2) << "the room's touch during the swing does nothing";
  EXPECT_FALSE(broom->_ignoreTouch);
  EXPECT_TRUE(door->_ignoreDetect);
  moveFootTo(cup, room, Point(150, 200));
  ASSERT_TRUE(room->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_EQ(cup->getParent(), room);
  // Dropped at y 200, the cup settles with its foot at 100: the room sets the height.
  EXPECT_NEAR(footIn(cup, room).y, 100, 0.5f);
  room->onTouchBegan2(0, 0, none);
  run(0.6f);
  EXPECT_EQ(door->_status, 1);
  EXPECT_TRUE(broom->_ignoreTouch);
  // The lock also covers the cup added during the test, not just the contents that came with the
  // layout.
  EXPECT_TRUE(cup->_ignoreTouch);
}

TEST_F(MallFloor2Test, HangingPropsTakeTheNearestFreeHookTheLeftOneOnATie) {
  enterFloor(2);
  auto* shelf = first<S_storage_shelf>("S_storage_shelf");
  ASSERT_NE(shelf, nullptr);
  // The argument is an x in the shelf's space and the result a hook index counted from 0, or -1
  // when no hook is free.
  EXPECT_EQ(shelf->chooseHook(10), -1) << "both rags hang there";
  LifeNode* rag = findNode<LifeNode>(shelf, "D_duster", 1, 1);
  ASSERT_NE(rag, nullptr);
  Tool.removeNode(rag);
  run(0.1f);
  // x = 10 is closer to hook 0, but that one still holds a rag, so being free comes before being
  // near.
  EXPECT_EQ(shelf->chooseHook(10), 1) << "only the hook at 73 is free";
  Tool.removeNode(findNode<LifeNode>(shelf, "D_duster"));
  run(0.1f);
  // 53 is 20 away from the hook at 73 and, being a tie, 20 from the one at 33, so the left hook
  // wins. At 60 the distances are 27 and 13, which gives hook 1.
  EXPECT_EQ(shelf->chooseHook(53), 0);
  EXPECT_EQ(shelf->chooseHook(60), 1);
  LifeNode* duster = propAt(shelf, Point(70, 10), "D_duster");
  ASSERT_TRUE(shelf->placeNodeToShelf(duster));
  run(0.5f);
  EXPECT_EQ(duster->getParent(), shelf);
  // The duster now hangs on hook 1, so even x = 70, three units from it, has to go to hook 0.
  EXPECT_EQ(shelf->chooseHook(70), 0);
}

TEST_F(MallFloor2Test, FloorLightsSwitchOnceAHalfSecondAndColourLightsCycle) {
  enterFloor(2);
  auto* sw = first<S_floor_lights>("S_floor_lights", 1, 2);
  auto* colour = first<S_floor_lights>("S_floor_lights", 1, 1);
  ASSERT_TRUE(sw && colour);
  Touches none;
  sw->onTouchBegan2(0, 0, none);
  // The second tap falls within the half second and is dropped; the tap after 0.6 seconds counts
  // and switches back to 1.
  sw->onTouchBegan2(0, 0, none);
  EXPECT_EQ(sw->_status, 2);
  run(0.6f);
  sw->onTouchBegan2(0, 0, none);
  EXPECT_EQ(sw->_status, 1);
  int start = colour->_index;
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    run(1);
    seen.push_back(colour->_index);
  }
  // The index runs 1, 2, 3 and round again, one step a second. From a start of 2 the list is 3, 1,
  // 2.
  EXPECT_EQ(seen, (std::vector<int>{start % 3 + 1, (start + 1) % 3 + 1, start}));
  colour->onTouchBegan2(0, 0, none);
  EXPECT_EQ(colour->_status, 2);
  EXPECT_GT(int(colour->_light->getOpacity()), 0) << "a colour light stays lit";
}

TEST_F(MallFloor2Test, StainsAreWipedByCleaningToolsButNotByTagSix) {
  enterFloor(2);
  auto* stain = first<S_stain>("S_stain");
  ASSERT_NE(stain, nullptr);
  // The stain is removed during the test, so its end is checked through a handle; the raw pointer
  // must not be used after that.
  Handle<S_stain> h = handleOf(stain);
  LifeNode* six = LifeTool.loadUI(testsupport::layoutEntry("D_clean_tool", Point(100, 100), Value::object({{"tag", Value(6)}})),
                                  LifeTool.strip());
  stain->cleanWeb(six);
  EXPECT_FALSE(stain->_isClick);
  LifeNode* broom = LifeTool.loadUI(testsupport::layoutEntry("D_clean_tool", Point(100, 100), Value::object({{"tag", Value(2)}})),
                                    LifeTool.strip());
  int sparkle = started("sfx26106031");
  stain->cleanWeb(broom);
  // A stain already being wiped ignores further wipes, so there is one sound and one saved entry
  // fewer.
  stain->cleanWeb(broom);
  EXPECT_EQ(started("sfx26106031"), sparkle + 1);
  // Checked before run(): the saved entry goes at once, while the node still needs time to fade.
  EXPECT_EQ(stainsSaved(), 5) << "the table places six";
  run(0.5f);
  EXPECT_TRUE(isNodeGone(h.get())) << "faded and gone";
}

TEST_F(MallFloor2Test, ABroomDraggedOverAStainWipesIt) {
  enterFloor(2);
  auto* stain = first<S_stain>("S_stain", 4);
  ASSERT_NE(stain, nullptr);
  LifeTool.strip()->setPositionX(-(stain->getPositionX() * bgScale() - 512));
  run(0.2f);
  hideFixedBars();
  // The strip is scrolled, so the screen point (300, 300) is converted to strip space to have the
  // broom start there.
  LifeNode* broom = LifeTool.loadUI(testsupport::layoutEntry("D_clean_tool", LifeTool.strip()->convertToNodeSpace(Point(300, 300)),
                                                             Value::object({{"tag", Value(2)}})),
                                    LifeTool.strip());
  LifeTool.updateNodeData(broom);
  run(0.1f);
  // Unlike the test above, this goes through a drag to the stain's world centre, so the broom
  // itself has to find the stain and wipe it.
  drag(broom, stain->getBoundingBoxWorld().center());
  run(0.5f);
  EXPECT_EQ(stainsSaved(), 5) << "the table places six";
}

TEST_F(MallFloor2Test, TheMatBouncesOnceAtATime) {
  enterFloor(2);
  auto* mat = first<S_mat>("S_mat");
  ASSERT_NE(mat, nullptr);
  Touches none;
  int boing = started("sfx26122044");
  mat->onTouchBegan2(0, 0, none);
  mat->onTouchBegan2(0, 0, none);
  EXPECT_EQ(started("sfx26122044"), boing + 1);
  // 0.4 seconds outlasts the bounce, after which the mat answers again. Sounds are counted from
  // boing, so earlier ones do not matter.
  run(0.4f);
  mat->onTouchBegan2(0, 0, none);
  EXPECT_EQ(started("sfx26122044"), boing + 2);
}

}  // namespace
}  // namespace town::luxurymall
