// Hinged doors: the cabinet door and the refrigerator with its shelves; the safe and its key.
#include "app/zvhome/node/S_basedoor.h"
#include "app/zvhome/node/S_refrigerator.h"
#include "app/zvhome/node/S_safeBox.h"
#include "zvhome_ground_fixture.h"

namespace town::zvhome::test {
namespace {

// Puts an item's box bottom centre on a point of `space`, where a finger would release it.
void holdAt(LifeNode* item, Node* space, Point local) {
  Rect box = item->getInteractiveBox();
  Point world = space->convertToWorldSpace(local);
  Node* parent = item->getParent();
  // Both points are taken into the parent's space before subtracting, so the shift is right
  // whatever the item's anchor or the parent's scale. No touch is sent: the item keeps its parent
  // until a test calls staticJudgeNode itself.
  item->setPosition(item->getPosition() + parent->convertToNodeSpace(world) -
                    parent->convertToNodeSpace(Point(box.getMidX(), box.getMinY())));
}

int namedChildren(Node* n, const std::string& name) {
  int k = 0;
  // A child already marked as removed may still be in the list, so it is not counted.
  for (auto& c : n->getChildren()) k += c->getName() == name && !c->isRemoved();
  return k;
}

// ---------------- Refrigerator ----------------

class FridgeTest : public GroundFloorTest {
 protected:
  // Status 1 is an open door and 2 a shut one. Each value goes both into the fridge's statusTb and
  // into the door's own entry, so the two agree from the start. floorItems become neighbours of
  // the fridge on the strip, not its contents.
  BaseMainLayer* enterKitchen(int left = 2, int right = 2, Value floorItems = Value::table()) {
    Value fridge =
        layoutEntry("S_refrigerator", Point(600, 60),
              Value::object({{"z", -9500}, {"statusTb", Value::list({Value(left), Value(right)})}}),
              {layoutEntry("S_refrigerator_door", Point(0, 160),
                     Value::object({{"z", 10000}, {"dir", "left"}, {"status", left}})),
               layoutEntry("S_refrigerator_door", Point(240, 160),
                     Value::object({{"z", 10001}, {"dir", "right"}, {"status", right}}))});
    Value list = layout({fridge});
    for (size_t i = 0; i < floorItems.size(); ++i) list.push(floorItems.at(i));
    return enter(list);
  }
  S_refrigerator* body() { return find<S_refrigerator>("S_refrigerator"); }
  // Looks a door up by its side and not by its place in the tree. The loop ends because find gives
  // null past the last door, so an unknown side yields null.
  S_refrigerator_door* door(const std::string& dir) {
    for (int i = 1;; ++i) {
      auto* d = find<S_refrigerator_door>("S_refrigerator_door", i);
      if (!d || d->_dir == dir) return d;
    }
  }
  // A fridge that has made no particle yet counts as having no cold air.
  bool airFlows() { return body()->_particle && body()->_particle->isActive(); }
  bool centreShown() { return body()->_center->isVisible(); }
};

TEST_F(FridgeTest, DoorStatesDriveTheCentrePictureAndTheColdAir) {
  ASSERT_NE(enterKitchen(), nullptr);
  EXPECT_TRUE(centreShown());
  tap(door("left"));
  // One tap has to reach three places: the door, the fridge's overall status and the left slot of
  // statusTb, which is index 0.
  EXPECT_EQ(door("left")->_status, 1);
  EXPECT_EQ(body()->_status, 1);
  EXPECT_EQ(body()->_statusTb[0], 1);
  EXPECT_FALSE(centreShown());
  EXPECT_TRUE(airFlows());
  EXPECT_EQ(sounds("sfx26103033"), 1);
  EXPECT_EQ(sounds("sfx26105040"), 1);
  EXPECT_EQ(namedChildren(body(), S_refrigerator::kOpenBurst), 1);
  EXPECT_TRUE(door("left")->_ignoreDetect);

  tap(door("right"));
  EXPECT_EQ(body()->_statusTb[1], 1);
  EXPECT_EQ(sounds("sfx26105040"), 1) << "no second sound while the fridge is open";
  EXPECT_LE(namedChildren(body(), S_refrigerator::kOpenBurst), 1);

  // The left door shuts while the right one stays open, so the air must depend on both slots and
  // not on the last door touched.
  tap(door("left"));
  EXPECT_EQ(body()->_statusTb[0], 2);
  EXPECT_TRUE(airFlows()) << "one door still open";
  tap(door("left"));  // while it shuts
  EXPECT_EQ(door("left")->_status, 2);
  run(0.3f);
  tap(door("right"));
  // Checked straight after the tap, before time runs on: the air stops at once, while the centre
  // picture waits for its delay.
  EXPECT_FALSE(airFlows());
  EXPECT_FALSE(centreShown()) << "the centre shows 0.06 s later";
  run(0.1f);
  EXPECT_TRUE(centreShown());
  // One sound for each door that shut. The tap on the left door while it was shutting added none.
  EXPECT_EQ(sounds("sfx26109033"), 2);

  run(0.1f);
  // Opening only the right door again leaves statusTb at {2, 1}, so two entries swapped on saving
  // or loading would be noticed.
  tap(door("right"));
  run(0.3f);
  // Leaving ends the scene and its nodes. body() and door() search afresh on each call, so nothing
  // here holds a node of the earlier visit.
  ASSERT_NE(revisit(), nullptr);
  EXPECT_EQ(body()->_statusTb[0], 2);
  EXPECT_EQ(body()->_statusTb[1], 1);
  EXPECT_EQ(params(body()).get("statusTb").at(1).asInt(), 1);
  EXPECT_EQ(door("right")->_status, 1);
  EXPECT_EQ(door("right")->getPicture(), "zvhome/1/static/refrigerator/left/2.png");
  EXPECT_TRUE(door("right")->_ignoreDetect);
  EXPECT_FALSE(centreShown());
  EXPECT_FALSE(airFlows()) << "no cold air at start";
}

// The cabinet door is mirrored in both states. The fridge's right door has a picture of its own
// when shut and borrows the left door's, mirrored, when open.
TEST_F(FridgeTest, RightDoorsMirrorAsEachClassSays) {
  Value cabinet = layoutEntry("S_testHolder", Point(300, 60),
                        Value::object({{"z", -9500}, {"contentSize", Value(Size(160, 100))}}),
                        {layoutEntry("S_basedoor", Point(150, 41), Value::object({{"dir", "right"}}))});
  ASSERT_NE(enterKitchen(2, 2, layout({cabinet})), nullptr);
  auto* cab = find<S_basedoor>("S_basedoor");
  ASSERT_NE(cab, nullptr);
  // The entry gives no z, so 1000 is what the door takes by itself.
  EXPECT_EQ(cab->getLocalZOrder(), 1000);
  EXPECT_EQ(cab->getPicture(), "zvhome/1/static/refrigerator/1.png");
  EXPECT_TRUE(cab->isFlippedX());
  tap(cab);
  EXPECT_EQ(cab->getPicture(), "zvhome/1/static/refrigerator/2.png");
  EXPECT_TRUE(cab->isFlippedX());
  // TestHolder never sets _status in its own code, so the 1 comes from the door that hangs on it.
  EXPECT_EQ(find<TestHolder>("S_testHolder")->_status, 1);
  EXPECT_FALSE(door("right")->isFlippedX());
  EXPECT_EQ(door("right")->getPicture(), "zvhome/1/static/refrigerator/right/1.png");
  tap(door("right"));
  EXPECT_TRUE(door("right")->isFlippedX());
  EXPECT_EQ(door("right")->getPicture(), "zvhome/1/static/refrigerator/left/2.png");
  // The open door's far edge: its hinge moved by (22, -18) to the right.
  EXPECT_EQ(door("right")->getAnchorPoint(), Point(0, 0.5f));
}

TEST_F(FridgeTest, ShutDoorsTurnDropsAwayToTheFloorOrTheirCabinet) {
  Value cabinet = layoutEntry("S_testHolder", Point(250, 60),
                        Value::object({{"z", -9500}, {"contentSize", Value(Size(160, 100))}}),
                        {layoutEntry("S_basedoor", Point(0, 41), Value::object({{"dir", "left"}}))});
  Value items = layout(
      {cabinet, layoutEntry("D_ball", Point(900, 30), sized(40, 30, Value::object({{"z", -300}})))});
  ASSERT_NE(enterKitchen(2, 2, items), nullptr);
  auto* holder = find<TestHolder>("S_testHolder");
  auto* cab = find<S_basedoor>("S_basedoor");
  LifeNode* ball = find("D_ball");
  drop(ball, cab, Point(60, 40));
  // Only TestHolder::nodeToFloor raises this count, so 1 means the shut door passed the ball to
  // its holder.
  EXPECT_EQ(holder->toFloor, 1);
  EXPECT_EQ(ball->getParent(), strip());
  tap(cab);
  drop(ball, cab, Point(60, 40));
  EXPECT_EQ(holder->toFloor, 1) << "an open door is not offered drops";
  // The holder does not take things by default, so it is asked and refuses. The test needs at
  // least one such question, not an exact number.
  EXPECT_GE(holder->judged, 1);

  drop(ball, door("left"), Point(60, 160));
  ASSERT_EQ(ball->getParent(), strip());
  // The door's lower edge is converted to the strip, the ball's parent, so that both heights are
  // in one space.
  float doorBottom = strip()->convertToNodeSpace(door("left")->getBoundingBoxWorld().origin).y;
  EXPECT_NEAR(ball->getPositionY(), doorBottom - 40, 10.5) << "40 below the door, a little lower";
}

// One prop released in the open fridge. The size is that of its picture, at is the released bottom
// centre in the fridge's space, and expected is read only when taken is true.
struct ShelfCase {
  const char* name;
  const char* cls;
  float w, h;
  int tag;
  Point at;
  bool taken;
  Point expected;
};

class FridgeShelves : public FridgeTest, public ::testing::WithParamInterface<ShelfCase> {};

TEST_P(FridgeShelves, ChoosesTheShelfBelowTheDropPointAndClampsOntoIt) {
  const auto c = GetParam();
  // Both doors start open, so a refusal comes from the prop or the point and not from a shut door.
  ASSERT_NE(
      enterKitchen(1, 1,
                   layout({layoutEntry(c.cls, Point(900, 30),
                                 sized(c.w, c.h, Value::object({{"z", -300}, {"tag", c.tag}})))})),
      nullptr);
  LifeNode* prop = find(c.cls);
  holdAt(prop, body(), c.at);
  // True means that the fridge has dealt with the prop, not that it kept it: the cases with taken
  // false also expect true here and then find the prop back on the strip.
  EXPECT_TRUE(body()->staticJudgeNode(prop));
  run(0.5f);
  if (!c.taken) {
    EXPECT_EQ(prop->getParent(), strip());
    // A refused case carries no expected point, so the checks below do not apply to it.
    return;
  }
  ASSERT_EQ(prop->getParent(), body());
  Point p = bottomIn(prop, body());
  EXPECT_NEAR(p.x, c.expected.x, 0.5);
  EXPECT_NEAR(p.y, c.expected.y, 0.5);
  EXPECT_NEAR(stripScale(prop), 0.9f * prop->_size, 1e-4);
}

// Neighbouring cases mark the limits. A drop at height 25 is refused, so the bottom line itself
// does not count. Pictures 77 and 78 high, 69.3 and 70.2 at scale 0.9, lie on either side of the
// height limit. At the same point (100, 120) a ball stays at 120 but the cleaning tool goes up to
// 150. For ClampedRight with _size 1, the ball is 50 * 0.9 = 45 wide, so its centre at 43 puts its
// left edge at 20.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FridgeShelves,
    ::testing::Values(
        ShelfCase{"MiddleShelf", "D_ball", 50, 30, 1, Point(100, 150), true, Point(100, 139.5f)},
        ShelfCase{"MiddleShelfAsDropped", "D_ball", 50, 30, 1, Point(100, 120), true,
                  Point(100, 120)},
        ShelfCase{"TopShelf", "D_ball", 50, 30, 1, Point(100, 200), true, Point(100, 200)},
        ShelfCase{"BelowTheBottomShelf", "D_ball", 50, 30, 1, Point(100, 20), false, Point()},
        ShelfCase{"OnTheBottomShelfLine", "D_ball", 50, 30, 1, Point(100, 25), false, Point()},
        ShelfCase{"ClampedRight", "D_ball", 50, 30, 1, Point(5, 60), true, Point(43, 56.5f)},
        ShelfCase{"TallStillTaken", "D_ball", 40, 77, 1, Point(100, 150), true, Point(100, 124)},
        ShelfCase{"TooTall", "D_ball", 40, 78, 1, Point(100, 150), false, Point()},
        ShelfCase{"CleaningToolHigher", "D_clean_tool", 40, 30, 6, Point(100, 120), true,
                  Point(100, 150)},
        ShelfCase{"AboveTheInside", "D_ball", 50, 30, 1, Point(100, 285), false, Point()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FridgeTest, APottedPlantIsNotTaken) {
  ASSERT_NE(enterKitchen(1, 1, layout({layoutEntry("D_plant_pot3", Point(900, 30), sized(40, 30))})),
            nullptr);
  LifeNode* plant = find("D_plant_pot3");
  holdAt(plant, body(), Point(100, 150));
  // A ball released at this same point is taken. Unlike a ball that is too tall, for which the
  // answer is true, the plant gets false and the fridge does not deal with it.
  EXPECT_FALSE(body()->staticJudgeNode(plant));
}

// ---------------- Safe ----------------

class SafeBoxTest : public GroundFloorTest {
 protected:
  // Whether the safe starts open is stored in the door's entry, not in the safe's. What is in
  // inside is added after the door as further saved children of the safe.
  BaseMainLayer* enterSafe(bool open = false, Value inside = Value::table()) {
    Value body = layoutEntry(
        "S_safeBox", Point(400, 150), Value::object({{"z", -1500}}),
        {layoutEntry("S_safeBox_door", Point(45, 12), Value::object({{"z", 640}, {"isOpen", open}}))});
    for (size_t i = 0; i < inside.size(); ++i) body["child"].push(inside.at(i));
    // The tags tell the balls apart. Balls 1 and 3 are 70 wide and ball 2 is 71, one on each side
    // of the width limit. The two equal balls let one be tried on the shut safe and another on the
    // open one.
    return enter(layout(
        {body, layoutEntry("D_key", Point(700, 30), sized(40, 20, Value::object({{"z", -300}}))),
         layoutEntry("D_ball", Point(800, 30), sized(70, 60, Value::object({{"z", -300}, {"tag", 1}}))),
         layoutEntry("D_ball", Point(900, 30), sized(71, 30, Value::object({{"z", -300}, {"tag", 2}}))),
         layoutEntry("D_ball", Point(600, 30), sized(70, 60, Value::object({{"z", -300}, {"tag", 3}}))),
         layoutEntry("R_child", Point(1000, 30), Value::object({{"z", -300}}))}));
  }
  S_safeBox* safe() { return find<S_safeBox>("S_safeBox"); }
  S_safeBox_door* door() { return find<S_safeBox_door>("S_safeBox_door"); }
  // Goes by tag, so a test need not know the order in which find meets the balls. Gives null when
  // no ball has the tag.
  LifeNode* ball(int tag) {
    for (int i = 1;; ++i) {
      auto* p = find("D_ball", i);
      if (!p || p->_tag == tag) return p;
    }
  }
};

TEST_F(SafeBoxTest, TheKeyOpensAndShutsTheSafeAndTheFirstTurnIsRecordedOncePerVisit) {
  ASSERT_NE(enterSafe(), nullptr);
  EXPECT_EQ(layer()->publishedNode<S_safeBox>("_safeBox"), safe());
  EXPECT_EQ(layer()->publishedNode<S_safeBox_door>("_safeBoxDoor"), door());
  LifeNode* key = find("D_key");
  // The short settle of 0.1 s stops the clock while the key is still on its way, so the steps
  // below can be checked one by one.
  drop(key, safe(), Point(50, 60), 0.1f);
  ASSERT_EQ(key->getParent(), safe());
  EXPECT_EQ(safe()->_key.get(), key);
  EXPECT_EQ(params(key).get("_isInside").asInt(), 1);
  // The keyhole's position is in the key's params already, although the key is still moving.
  EXPECT_EQ(params(key).get("position").asPoint(), Point(33.4f, 70));
  EXPECT_TRUE(key->_ignoreTouch);
  run(0.65f);  // jump and slide into the keyhole
  EXPECT_EQ(sounds("sfx26113013"), 1);
  EXPECT_TRUE(safe()->_isRotateKey);
  EXPECT_EQ(sounds("sfx26113022"), 0);
  // About 1 s after the release the second sound has started and its two effect nodes are on the
  // strip. They are looked up there by name, not under the safe.
  run(0.25f);
  EXPECT_EQ(sounds("sfx26113022"), 1);
  EXPECT_EQ(namedChildren(strip(), "jiemilz"), 1);
  EXPECT_EQ(namedChildren(strip(), "jiemilz1"), 1);
  // This brings the time since the release to 0.1 + 0.65 + 0.25 + 0.6 = 1.6 s, by which the whole
  // turn is over.
  run(0.6f);
  EXPECT_TRUE(safe()->_isOpen);
  EXPECT_TRUE(door()->_isOpen);
  EXPECT_TRUE(door()->_ignoreTouch);
  EXPECT_FALSE(safe()->_isRotateKey);
  EXPECT_FALSE(key->_ignoreTouch);
  EXPECT_EQ(events("recordzvmkfst076"), 1);
  EXPECT_EQ(key->getAnchorPoint(), Point(0.5f, 0)) << "the key's anchor is put back";
  // Only the inner _door picture slides, 40 up from the middle of its node. Shutting brings it
  // back to the middle.
  EXPECT_NEAR(door()->_door->getPositionY(), door()->getContentSize().height / 2 + 40, 0.01);

  // With the key in the keyhole a tap on the safe is enough to turn it, and the shutting turn has
  // its own sound.
  tap(safe());
  EXPECT_EQ(sounds("sfx26113014"), 1);
  run(0.8f);
  EXPECT_FALSE(safe()->_isOpen);
  EXPECT_FALSE(door()->_isOpen);
  EXPECT_NEAR(door()->_door->getPositionY(), door()->getContentSize().height / 2, 0.01);
  EXPECT_EQ(events("recordzvmkfst076"), 1) << "once per visit";
  EXPECT_FALSE(params(door()).get("isOpen").asBool());

  // The next visit records its own first turn, whether it opens or shuts.
  ASSERT_NE(revisit(), nullptr);
  // The key was saved as a child of the safe, and the reloaded safe must point to it again or the
  // tap below would turn nothing.
  ASSERT_EQ(safe()->_key.get(), find("D_key"));
  tap(door());
  run(1);
  EXPECT_TRUE(safe()->_isOpen);
  // The recorded events outlast the visit, so the total goes from 1 to 2.
  EXPECT_EQ(events("recordzvmkfst076"), 2);
}

TEST_F(SafeBoxTest, TheOpenSafeKeepsSmallPropsAndPullingTheKeyShutsIt) {
  ASSERT_NE(enterSafe(), nullptr);
  // Shut: props fall straight down, characters are not taken.
  drop(ball(1), safe(), Point(45, 30));
  EXPECT_EQ(ball(1)->getParent(), strip());
  EXPECT_FALSE(safe()->staticJudgeNode(find("R_child")));

  // The settle of 1.6 s covers the key's way into the keyhole and its full turn. With less, the
  // safe would not be open yet for the next drop.
  drop(find("D_key"), safe(), Point(50, 60), 1.6f);
  ASSERT_TRUE(safe()->_isOpen);
  drop(ball(3), safe(), Point(45, 30));
  ASSERT_EQ(ball(3)->getParent(), safe());
  EXPECT_TRUE(ball(3)->_ignoreDetect) << "nothing stacks on it";
  Point p = bottomIn(ball(3), safe());
  // Half of 70 is 35, so the centre may lie from 42.5 to 47 and the release at 45 is kept as it
  // is.
  EXPECT_NEAR(p.x, 45, 0.5);  // within 7.5 + 70 / 2 .. 82 - 70 / 2
  EXPECT_NEAR(p.y, 30, 0.5);
  EXPECT_NEAR(stripScale(ball(3)), 0.8f * ball(3)->_size, 1e-4);
  drop(ball(2), safe(), Point(45, 30));
  // The same sum for 71 would still leave 43 to 46.5, so the refusal comes from a width limit of
  // its own.
  EXPECT_EQ(ball(2)->getParent(), strip()) << "71 wide is too wide";

  LifeNode* key = find("D_key");
  // Lifting alone clears _key and _isInside, while the finger still holds the key. The safe is
  // checked as shut only after the release.
  int id = lift(key);
  EXPECT_FALSE(safe()->_key);
  EXPECT_EQ(params(key).get("_isInside").asInt(), 0);
  put(id, Point(900, 60));
  EXPECT_FALSE(safe()->_isOpen);
  EXPECT_FALSE(door()->_isOpen);
  tap(safe());  // no key: nothing turns
  // The one sound is that of the first opening. Neither pulling the key out nor tapping without it
  // adds another.
  EXPECT_EQ(sounds("sfx26113013") + sounds("sfx26113014"), 1);
}

TEST_F(SafeBoxTest, AKeyLeftInTheKeyholeIsFoundAgainAndTheOpenSafeTakesPropsAtOnce) {
  // The same position and flag that a key put in by hand leaves in its params, here written
  // straight into the saved list.
  Value key = layoutEntry("D_key", Point(33.4f, 70), Value::object({{"z", 610}, {"_isInside", 1}}));
  Value toy = layoutEntry("D_ball", Point(60, 15), Value::object({{"tag", 7}}));
  ASSERT_NE(enterSafe(true, layout({key, toy})), nullptr);
  LifeNode* inside = nullptr;
  // find could return the key on the floor, so the safe's own children are searched instead.
  for (auto& c : safe()->getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "d_key") inside = l;
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(safe()->_key.get(), inside);
  EXPECT_NEAR(stripScale(inside), inside->_size, 1e-4) << "the key keeps its scale";
  EXPECT_NEAR(stripScale(ball(7)), 0.8f * ball(7)->_size, 1e-4);
  EXPECT_TRUE(ball(7)->_ignoreDetect);
  EXPECT_TRUE(safe()->_isOpen);
  EXPECT_TRUE(door()->_ignoreTouch);
  drop(ball(1), safe(), Point(45, 30));
  EXPECT_EQ(ball(1)->getParent(), safe());
  // A second key while the safe is open is kept like any prop.
  LifeNode* second = nullptr;
  // Goes through all keys until find gives null. The one that is not in the keyhole is the one
  // from the floor.
  for (int i = 1; auto* k = find("D_key", i); ++i)
    if (k != inside) second = k;
  ASSERT_NE(second, nullptr);
  drop(second, safe(), Point(45, 30));
  EXPECT_EQ(second->getParent(), safe());
  // The second key must not take the place of the first, or pulling out the wrong one would shut
  // the safe.
  EXPECT_EQ(safe()->_key.get(), inside);
}

}  // namespace
}  // namespace town::zvhome::test
