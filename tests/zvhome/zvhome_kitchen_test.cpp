// The kitchen's machines: the microwave's pot places, the oven that cooks behind its door, and
// the sink with its tap.
#include "app/zvhome/node/S_kitchen_microwave.h"
#include "app/zvhome/node/S_kitchen_oven.h"
#include "app/zvhome/node/S_kitchen_sink.h"
#include "zvhome_ground_fixture.h"

namespace town::zvhome::test {
namespace {

// Puts the bottom centre of the item's box at a point of another node without any touch, so no
// drop is judged until the test calls staticJudgeNode itself. Both points are converted into the
// parent's space before they are subtracted, so a scrolled or scaled parent does not distort the
// shift.
void holdAt(LifeNode* item, Node* space, Point local) {
  Rect box = item->getInteractiveBox();
  Point world = space->convertToWorldSpace(local);
  Node* parent = item->getParent();
  item->setPosition(item->getPosition() + parent->convertToNodeSpace(world) -
                    parent->convertToNodeSpace(Point(box.getMidX(), box.getMinY())));
}

// Builds one counter holding all three machines, so an item a machine refuses can be passed on to
// the counter, whose judged count shows it. The accessors search again on every call; after
// revisit() the tests use them instead of pointers taken earlier.
class KitchenMachineTest : public GroundFloorTest {
 protected:
  // A counter with the microwave, the oven and the sink; props on the floor before it.
  BaseMainLayer* enterKitchen(Value floorItems = Value::table(), Value ovenParams = Value::table(),
                              Value sinkItems = Value::table()) {
    ovenParams["z"] = 40;
    Value doorParams = Value::object({{"z", 10000}});
    // The oven and its door each keep their own isOpen. It is copied to the door so that the two
    // start in agreement; without the key both use their defaults.
    if (ovenParams.has("isOpen")) doorParams["isOpen"] = ovenParams.get("isOpen");
    Value sink =
        layoutEntry("S_kitchen_sink", Point(720, 120),
              Value::object({{"z", 10}, {"imgName", "zvhome/1/static/kitchen/sink/base.png"}}),
              {layoutEntry("S_kitchen_tap", Point(94.4f, 110), Value::object({{"z", 10}}))});
    // Added behind the tap in the child list, these items start inside the sink without going
    // through a drop.
    for (size_t i = 0; i < sinkItems.size(); ++i) sink["child"].push(sinkItems.at(i));
    Value counter =
        layoutEntry("S_testHolder", Point(500, 60),
              Value::object({{"z", -9500}, {"contentSize", Value(Size(900, 300))}}),
              {layoutEntry("S_kitchen_microwave", Point(150, 120),
                     Value::object(
                         {{"z", 20}, {"imgName", "zvhome/1/static/kitchen/microwaveOven/1.png"}})),
               layoutEntry("S_kitchen_oven", Point(450, 20), ovenParams,
                     {layoutEntry("S_kitchen_oven_door", Point(50, 2), doorParams)}),
               sink});
    Value list = layout({counter});
    for (size_t i = 0; i < floorItems.size(); ++i) list.push(floorItems.at(i));
    return enter(list);
  }
  TestHolder* counter() { return find<TestHolder>("S_testHolder"); }
  S_kitchen_microwave* microwave() { return find<S_kitchen_microwave>("S_kitchen_microwave"); }
  S_kitchen_oven* oven() { return find<S_kitchen_oven>("S_kitchen_oven"); }
  S_kitchen_oven_door* ovenDoor() { return find<S_kitchen_oven_door>("S_kitchen_oven_door"); }
  S_kitchen_sink* sink() { return find<S_kitchen_sink>("S_kitchen_sink"); }
  S_kitchen_tap* tapNode() { return find<S_kitchen_tap>("S_kitchen_tap"); }
  // Goes through the instances of the class from 1 until the tag matches. It returns null once
  // find() runs out, so a missing tag ends the loop.
  LifeNode* prop(const std::string& cls, int tag) {
    for (int i = 1;; ++i) {
      auto* p = find(cls, i);
      if (!p || p->_tag == tag) return p;
    }
  }
  // A width of 0 leaves the test picture out, so the item keeps its own size; the character among
  // the oven cases uses this.
  static Value floorProp(const std::string& cls, int tag, float w, float h, float x) {
    Value p = Value::object({{"tag", tag}, {"z", -300}});
    return layoutEntry(cls, Point(x, 20), w > 0 ? sized(w, h, p) : p);
  }
  bool ringShown(int i) { return microwave()->_light[i]->isVisible(); }
};

// ---------------- Microwave ----------------

TEST_F(KitchenMachineTest, PotsSnapToTheHalfTheyAreDroppedOnAndLightTheirRing) {
  ASSERT_NE(
      enterKitchen(layout({floorProp("D_pot", 1, 50, 30, 850), floorProp("D_pot", 2, 50, 30, 920),
                           floorProp("D_ball", 3, 40, 20, 980)})),
      nullptr);
  S_kitchen_microwave* m = microwave();
  EXPECT_FALSE(ringShown(0));
  // Let go at x 80, the pot does not stay there but snaps to the left place at (60, 0). _potPos
  // records the place as taken and the ring of the same index lights up.
  drop(prop("D_pot", 1), m, Point(80, 70));
  ASSERT_EQ(prop("D_pot", 1)->getParent(), m);
  EXPECT_TRUE(bottomIn(prop("D_pot", 1), m).fuzzyEquals(Point(60, 0), 0.5f));
  EXPECT_TRUE(ringShown(0));
  EXPECT_EQ(m->_potPos[0], 1);
  EXPECT_FALSE(ringShown(1));

  // x 100 still counts as the left half, which pot 1 holds. The pot is not moved over to the free
  // right place; at x 150 it snaps to x 170.
  drop(prop("D_pot", 2), m, Point(100, 70));
  EXPECT_NE(prop("D_pot", 2)->getParent(), m) << "the left place is taken";
  EXPECT_GE(counter()->judged, 1) << "refused with false: the next candidate decides";
  drop(prop("D_pot", 2), m, Point(150, 70));
  ASSERT_EQ(prop("D_pot", 2)->getParent(), m);
  EXPECT_TRUE(bottomIn(prop("D_pot", 2), m).fuzzyEquals(Point(170, 0), 0.5f));
  EXPECT_TRUE(ringShown(1));

  // Anything else stands on it, clamped.
  drop(prop("D_ball", 3), m, Point(200, 70));
  ASSERT_EQ(prop("D_ball", 3)->getParent(), m);
  EXPECT_TRUE(bottomIn(prop("D_ball", 3), m).fuzzyEquals(Point(186, 48), 0.5f));

  // After re-entry both places must be marked as taken again from the pots standing there,
  // otherwise another pot could be put on top of one.
  ASSERT_NE(revisit(), nullptr);
  EXPECT_EQ(microwave()->_potPos[0], 1);
  EXPECT_EQ(microwave()->_potPos[1], 1);
  EXPECT_TRUE(ringShown(0));
  int id = lift(prop("D_pot", 1));
  // The place is free as soon as the pot is lifted, while the finger still holds it. The ring of
  // the other pot must not be affected.
  EXPECT_EQ(microwave()->_potPos[0], 0);
  put(id, Point(880, 80));
  EXPECT_FALSE(ringShown(0));
  EXPECT_TRUE(ringShown(1));
}

// ---------------- Oven ----------------

TEST_F(KitchenMachineTest, ClosingTheDoorHeatsAndCooksTheFoodInside) {
  ASSERT_NE(enterKitchen(layout({floorProp("D_foodRaw", 1, 40, 20, 850)})), nullptr);
  S_kitchen_oven* o = oven();
  S_kitchen_oven_door* d = ovenDoor();
  // The door's picture and the oven's flag are checked separately because they are two nodes that
  // must change together.
  EXPECT_FALSE(o->_isOpen) << "a fresh layout shows the oven closed";
  EXPECT_EQ(d->getPicture(), S_kitchen_oven_door::kShut);

  tap(d);
  EXPECT_TRUE(o->_isOpen);
  EXPECT_EQ(d->getPicture(), S_kitchen_oven_door::kOpen);
  EXPECT_EQ(d->getAnchorPoint(), Point(0.5f, 1));
  EXPECT_EQ(sounds("sfx26116007"), 1);
  auto* food = dynamic_cast<GenericProp*>(prop("D_foodRaw", 1));
  ASSERT_NE(food, nullptr);
  drop(food, o, Point(20, 60));
  ASSERT_EQ(food->getParent(), o);
  // The release point (20, 60) is brought to (28, 37), inside the oven's limits. The food is also
  // shown at 0.8 of its own size while it is in there.
  EXPECT_TRUE(bottomIn(food, o).fuzzyEquals(Point(28, 37), 0.5f));
  EXPECT_NEAR(stripScale(food), 0.8f * food->_size, 1e-4);
  // Being inside is not enough to cook: the heat starts from closing the door.
  EXPECT_FALSE(food->isRipening());

  tap(d);
  // The closed flag changes with the tap, but the cooking waits for a short delay. The checks on
  // both sides of the next run pin down that order.
  EXPECT_FALSE(o->_isOpen) << "closed at once";
  EXPECT_EQ(sounds("sfx26116008"), 1);
  EXPECT_FALSE(food->isRipening()) << "not before the 0.06 s";
  run(0.05f);
  EXPECT_TRUE(food->isRipening()) << "cooked as the pulse starts, not at its end";
  EXPECT_TRUE(o->isWorking());
  EXPECT_EQ(sounds(S_kitchen_oven::kRunSound), 1);
  EXPECT_TRUE(d->_red->isVisible());
  // This tap comes while the closing door is still moving and must be ignored, so the door stays
  // shut and the heat goes on.
  tap(d);  // within the door's 0.21 s
  EXPECT_FALSE(d->_isOpen);
  // The work and its effect end first and the red glow fades out afterwards, which is why its
  // opacity is checked only after a further 0.6 s.
  run(2.5f);
  EXPECT_FALSE(o->isWorking());
  EXPECT_FALSE(o->_openEff);
  run(0.6f);
  EXPECT_EQ(d->_red->getOpacity(), 0);

  // Every closing cooks again; opening during the heat stops it at once.
  food->ripening(false);
  tap(d);
  EXPECT_TRUE(o->_isOpen);
  tap(d);
  run(0.3f);
  EXPECT_TRUE(food->isRipening());
  tap(d);
  // Opening during the heat has to undo everything the pulse started: the working state, the
  // effect, the glow and the scale. A scale left in the middle of a pulse would keep the oven
  // enlarged.
  EXPECT_FALSE(o->isWorking());
  EXPECT_FALSE(o->_openEff);
  EXPECT_FALSE(d->_red->isVisible());
  EXPECT_NEAR(o->getScaleX(), 1, 1e-4);

  ASSERT_NE(revisit(), nullptr);
  // The open state is restored on the oven, in its saved params and on the door with its picture.
  EXPECT_TRUE(oven()->_isOpen);
  EXPECT_TRUE(ovenDoor()->_isOpen);
  EXPECT_TRUE(params(oven()).get("isOpen").asBool());
  EXPECT_EQ(ovenDoor()->getPicture(), S_kitchen_oven_door::kOpen);
  // The door was opened by three taps in this test, so a count of 3 means that restoring the open
  // door played nothing.
  EXPECT_EQ(sounds("sfx26116007"), 3) << "no sound at start";
  ASSERT_EQ(prop("D_foodRaw", 1)->getParent(), oven());
  EXPECT_NEAR(stripScale(prop("D_foodRaw", 1)), 0.8f * prop("D_foodRaw", 1)->_size, 1e-4);
}

TEST_F(KitchenMachineTest, AnEmptyOvenStillGlowsAndPulsesThreeTimes) {
  ASSERT_NE(enterKitchen(Value::table(), Value::object({{"isOpen", true}})), nullptr);
  tap(ovenDoor());
  run(0.1f);
  EXPECT_TRUE(oven()->isWorking());
  EXPECT_EQ(sounds(S_kitchen_oven::kRunSound), 1);
  int wider = 0;
  bool wasWide = false;
  // 150 frames of 1/60 s cover 2.5 s, long enough for the whole heat to pass.
  for (int i = 0; i < 150; ++i) {
    run(1 / 60.f);
    bool wide = oven()->getScaleX() > 1.04f;
    // Counts the moments when the scale rises above 1.04, not the frames spent above it, so one
    // pulse adds 1 however long it lasts.
    wider += wide && !wasWide;
    wasWide = wide;
  }
  EXPECT_EQ(wider, 3);
  EXPECT_FALSE(oven()->isWorking());
}

// The answer and the result are separate columns because they can differ: a closed oven answers
// true, which keeps the item from being offered further, and still does not take it in.
struct OvenDropCase {
  const char* name;
  const char* cls;
  float w, h;
  bool open;
  bool answer;  // staticJudgeNode's answer
  bool inside;
};

class OvenDrops : public KitchenMachineTest, public ::testing::WithParamInterface<OvenDropCase> {};

TEST_P(OvenDrops, TakesOnlySmallItemsWhileOpenAndPassesOnlyPlants) {
  const auto c = GetParam();
  ASSERT_NE(enterKitchen(layout({floorProp(c.cls, 1, c.w, c.h, 850)}),
                         Value::object({{"isOpen", c.open}})),
            nullptr);
  LifeNode* item = find(c.cls);
  // Held in the middle of the oven, so the outcome depends on the item and the door and not on
  // where it is let go.
  holdAt(item, oven(), Point(50, 40));
  EXPECT_EQ(oven()->staticJudgeNode(item), c.answer);
  // Gives the item time to settle before its parent is read.
  run(0.5f);
  EXPECT_EQ(item->getParent() == oven(), c.inside);
}

// Sizes count at the 0.8 scale used inside: 112 wide becomes 89.6 and fits, 113 becomes 90.4 and
// does not, and a height of 75 becomes 60, which is too tall. Each name becomes part of a test
// name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, OvenDrops,
    ::testing::Values(OvenDropCase{"Small", "D_ball", 60, 40, true, true, true},
                      OvenDropCase{"SmallOnTheClosedOven", "D_ball", 60, 40, false, true, false},
                      OvenDropCase{"TallAtEightTenths", "D_ball", 40, 75, true, true, false},
                      OvenDropCase{"WideAtEightTenths", "D_ball", 113, 20, true, true, false},
                      OvenDropCase{"JustNarrowEnough", "D_ball", 112, 20, true, true, true},
                      OvenDropCase{"PottedPlant", "D_plant_pot3", 40, 30, true, false, false},
                      OvenDropCase{"Character", "R_child", 0, 0, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------- Sink ----------------

TEST_F(KitchenMachineTest, TheTapRunsWaterForFiveSecondsOrUntilItIsTappedAgain) {
  Value cup = layoutEntry("D_cup", Point(50, 5), Value::object({{"tag", 1}}));
  ASSERT_NE(enterKitchen(Value::table(), Value::table(), layout({cup})), nullptr);
  S_kitchen_sink* s = sink();
  // The sink finds its tap among its children at the start and also publishes itself on the layer
  // under a name, where other nodes can look it up.
  ASSERT_EQ(s->_tap.get(), tapNode());
  EXPECT_EQ(layer()->publishedNode<S_kitchen_sink>("_kitchenSink"), s);
  tap(tapNode());
  EXPECT_TRUE(s->_isOpen);
  EXPECT_TRUE(s->_water->isVisible());
  EXPECT_TRUE(S_baseSink::openTag(s->_water.get()));
  EXPECT_TRUE(s->_waterSound);
  // The cup stood in the sink before the water ran, so starting the stream must also fill what is
  // already there.
  EXPECT_EQ(params(find("D_cup")).get("colorId").asInt(), 4) << "the cup in the sink is filled";
  ASSERT_EQ(s->_waves.size(), 2u);
  EXPECT_TRUE(s->_waves[0] && s->_waves[1]);
  EXPECT_EQ(s->_waves[1]->getLocalZOrder(), 9998);
  run(1.05f);
  EXPECT_NEAR(tapNode()->_switch->getRotation(), -30, 0.5);
  // The two waves grow to different heights: the second reaches 0.54, which is 0.4 of the first
  // one's 1.35.
  EXPECT_NEAR(s->_waves[0]->getScaleY(), 1.35f, 0.01);
  EXPECT_NEAR(s->_waves[1]->getScaleY(), 0.54f, 0.01);
  EXPECT_TRUE(s->_waterFlower->isVisible());
  EXPECT_EQ(s->_drainageTrips, 0);
  run(1.0f);
  EXPECT_EQ(s->_drainageTrips, 1) << "the drain drop sets off 2 s after the start";

  run(3.0f);  // 5.1 s in all
  // The automatic stop clears the open flag, the sound and the splash at once. The stream and the
  // waves need up to 0.7 s more to disappear, so they are checked later.
  EXPECT_FALSE(s->_isOpen);
  EXPECT_FALSE(s->_waterSound);
  EXPECT_FALSE(s->_waterFlower->isVisible());
  run(0.7f);
  EXPECT_FALSE(s->_water->isVisible());
  EXPECT_FALSE(s->_waves[0]) << "the waves sank away";
  EXPECT_NEAR(tapNode()->_switch->getRotation(), 0, 0.5);

  tap(tapNode());
  run(0.3f);
  tap(tapNode());
  EXPECT_FALSE(s->_isOpen);
  // Closing by hand must also drop the pending automatic stop; 0 means that none is waiting.
  EXPECT_EQ(s->_autoAct, 0);
  tap(tapNode());  // too soon: the tap is still squashing
  EXPECT_FALSE(s->_isOpen);
  run(0.25f);
  tap(tapNode());
  EXPECT_TRUE(s->_isOpen);
  // The earlier run began at least 0.55 s before this one, so its 5 s stop would have come about
  // 4.45 s into this run. Still running at 4.8 s proves it was cancelled, and 0.3 s later this
  // run's own stop is due.
  run(4.8f);
  EXPECT_TRUE(s->_isOpen) << "the earlier run's automatic stop was cancelled";
  run(0.3f);
  EXPECT_FALSE(s->_isOpen);
}

// Both points are the bottom centre of the item's box in the sink's space: where it is held and
// where it must end up.
struct SinkDropCase {
  const char* name;
  const char* cls;
  float w, h;
  int tag;
  Point at;
  Point expected;  // bottom centre in the sink
};

class SinkDrops : public KitchenMachineTest, public ::testing::WithParamInterface<SinkDropCase> {};

TEST_P(SinkDrops, PutsItemsInTheBasinOrOnTheRims) {
  const auto c = GetParam();
  ASSERT_NE(enterKitchen(layout({floorProp(c.cls, c.tag, c.w, c.h, 850)})), nullptr);
  LifeNode* item = find(c.cls);
  holdAt(item, sink(), c.at);
  // The sink is asked directly, so a true answer here means it kept the item itself instead of
  // handing it to the counter.
  EXPECT_TRUE(sink()->staticJudgeNode(item));
  run(0.5f);
  ASSERT_EQ(item->getParent(), sink());
  Point p = bottomIn(item, sink());
  EXPECT_NEAR(p.x, c.expected.x, 0.5);
  EXPECT_NEAR(p.y, c.expected.y, 0.5);
}

// Height and kind choose the target. Balls held at y 70 go to a rim at y 55, with x at most 36 on
// the left and at least 120 on the right, unless they are too wide, as at 70. Pots go into the
// basin even from that height, and the tool of tag 6 has a fixed spot at (70, 20). In the basin a
// 60 wide ball held at y 30 is lowered to 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SinkDrops,
    ::testing::Values(
        SinkDropCase{"LeftRim", "D_ball", 40, 30, 1, Point(30, 70), Point(30, 55)},
        SinkDropCase{"LeftRimClamped", "D_ball", 40, 30, 1, Point(55, 70), Point(36, 55)},
        SinkDropCase{"RightRim", "D_ball", 20, 30, 1, Point(100, 70), Point(120, 55)},
        SinkDropCase{"PotHighGoesInTheBasin", "D_pot", 40, 30, 1, Point(60, 70), Point(60, 15)},
        // No room above the floor of the basin: the clamp's crossed bounds meet halfway.
        SinkDropCase{"WideHighGoesInTheBasin", "D_ball", 70, 30, 1, Point(70, 70),
                     Point(70, -2.5f)},
        SinkDropCase{"BasinTopFollowsTheWidth", "D_ball", 60, 30, 1, Point(70, 30), Point(70, 5)},
        SinkDropCase{"BasinClamped", "D_ball", 40, 30, 1, Point(5, 10), Point(36, 10)},
        SinkDropCase{"CleaningToolOfTagSix", "D_clean_tool", 40, 30, 6, Point(120, 70),
                     Point(70, 20)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitchenMachineTest, TheSinkHandsOnWhatItCannotTake) {
  Value sinkItems = Value::table();
  // Its own front, stream and splash, the tap and eight items: twelve children.
  for (int i = 0; i < 8; ++i)
    sinkItems.push(
        layoutEntry("D_ball", Point(20 + 14 * i, 5), sized(40, 20, Value::object({{"tag", 20 + i}}))));
  ASSERT_NE(
      enterKitchen(layout({floorProp("D_ball", 1, 40, 20, 850), floorProp("D_ball", 2, 40, 20, 900),
                           floorProp("D_ball", 3, 40, 100, 950)}),
                   Value::table(), sinkItems),
      nullptr);
  ASSERT_EQ(sink()->getChildrenCount(), 12u);
  LifeNode* tall = prop("D_ball", 3);
  // A height of 100 is too much for the sink, although it still has room in its child count.
  holdAt(tall, sink(), Point(70, 20));
  // Read after the setup, because only the difference matters. holdAt judges nothing, so every
  // increase comes from the calls below.
  int before = counter()->judged;
  EXPECT_FALSE(sink()->staticJudgeNode(tall)) << "the holder's answer";
  EXPECT_EQ(counter()->judged, before + 1);
  holdAt(prop("D_ball", 1), sink(), Point(70, 20));
  // With 12 children one more is accepted, which makes 13; the next ball of the same size is then
  // handed on.
  EXPECT_TRUE(sink()->staticJudgeNode(prop("D_ball", 1)));
  ASSERT_EQ(sink()->getChildrenCount(), 13u);
  holdAt(prop("D_ball", 2), sink(), Point(70, 20));
  EXPECT_FALSE(sink()->staticJudgeNode(prop("D_ball", 2))) << "13 children: the holder decides";
  // Two more than at the start, for the tall ball and the last one. The accepted ball in between
  // never reached the counter.
  EXPECT_EQ(counter()->judged, before + 2);
}

TEST_F(KitchenMachineTest, OnlyItemsInTheBasinBobAndALiftedOneStopsAtOnce) {
  // The first ball lies in the basin at y 5, the second on the left rim at y 55, above the water.
  Value sinkItems =
      layout({layoutEntry("D_ball", Point(60, 5), sized(40, 20, Value::object({{"tag", 1}}))),
              layoutEntry("D_ball", Point(30, 55), sized(40, 20, Value::object({{"tag", 2}})))});
  ASSERT_NE(enterKitchen(Value::table(), Value::table(), sinkItems), nullptr);
  tap(tapNode());
  run(1.0f);
  LifeNode* basin = prop("D_ball", 1);
  LifeNode* rim = prop("D_ball", 2);
  // The bobbing is kept in the item's own fields under _moveAct, so the missing key shows that the
  // ball on the rim was never given one.
  EXPECT_TRUE(basin->fields.count("_moveAct"));
  EXPECT_FALSE(rim->fields.count("_moveAct"));
  EXPECT_EQ(rim->getPosition(), Point(30, 55));
  int id = lift(basin);
  // Both the stored entry and the running action must go on lifting; an action still running would
  // keep moving the ball against the finger.
  EXPECT_FALSE(basin->fields.count("_moveAct"));
  EXPECT_EQ(basin->getNumberOfRunningActions(), 0);
  put(id, Point(900, 60));
}

}  // namespace
}  // namespace town::zvhome::test
