// The multi-floor DIY layer on the villa: landing rules with the stage hand-off, the vertical
// swipe between floors, the x of a floor change, the music, per-floor resets, the stairs and
// the holder ids the villa keeps.
#include "diy_fixture.h"

#include "host/diy/diyroom_tool.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/diy_multistorey_main_layer.h"
#include "host/services/globals.h"
#include "host/services/storage.h"
#include "host/tools/stairs_tap_tool.h"

namespace town::testsupport {
namespace {

// A stage stand-in that records what it is offered.
class TestStage : public StaticNode {
 public:
  // Answering true tells the caller the node was taken, yet the node stays where it is. The tests
  // therefore judge the hand-off by `offered` alone and not by a change of parent.
  bool staticJudgeNode(LifeNode* node) override {
    offered.push_back(node);
    return true;
  }
  std::vector<LifeNode*> offered;
};

class DiyVillaTest : public DiyTest {
 protected:
  // Runs one second so that the floor is built before the cast. The result is null when another
  // kind of layer is up. The pointer belongs to the floor just opened: after a floor change, fetch
  // `layer()` again instead of reusing it.
  DiyMultistoreyMainLayer* villa(Value params = Value::table()) {
    game->enterScene("diyvilla", params);
    run(1.0f);
    return dynamic_cast<DiyMultistoreyMainLayer*>(layer());
  }
  static Value sceneParams() { return running() ? running()->_params : Value(); }
  // One finger: down, one move by (dx, dy), up.
  void swipe(Point at, Point by) {
    // Each swipe takes a fresh touch id, so no two gestures share one. `by` is the whole offset
    // from the starting point, not a step added to an earlier move.
    int id = nextTouch_++;
    touchDispatcher().began(id, at);
    run(1 / 60.f);
    touchDispatcher().moved(id, at + by);
    run(1 / 60.f);
    // Read between the move and the release, because letting go starts the glide back. It is the
    // strip's own y, which equals the distance dragged as long as the strip rests at 0.
    moved = LifeTool.strip()->getPositionY();
    touchDispatcher().ended(id, at + by);
    run(1 / 60.f);
  }
  float moved = 0;
};

TEST_F(DiyVillaTest, OpensFloorTwoWithItsKeysAndStageMusic) {
  globals.set("HOST_LANGUAGE", "zh");
  auto* ml = villa();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->_nowIndex, 2);
  EXPECT_EQ(ml->_sceneId, 59);
  EXPECT_EQ(ml->_limitZor, -11100);
  EXPECT_EQ(placeRoots(), 18u);
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 2);
  EXPECT_EQ(ST.getNumber(diy::kFirstDiy), 1);
  EXPECT_EQ(ml->_bg->myWidth, 5890);
  EXPECT_GE(starts("bgm26164005"), 1);
  EXPECT_EQ(starts("bgm26164001"), 0);
}

// On floor 2 near x = 0 the stage track plays, and the language picks which: 26164006 for en,
// 26164005 for zh and zht. Far to the left, at -2000 on floor 2 or -2200 on floor 1, the plain
// 26164001 takes over.
TEST_F(DiyVillaTest, MusicByDistanceAndLanguage) {
  struct Case {
    int floor;
    float x;
    std::string lang, track;
  };
  const Case cases[] = {{2, 0, "en", "bgm26164006"}, {2, 0, "zht", "bgm26164005"},
                        {2, -2000, "zh", "bgm26164001"}, {1, -2200, "zh", "bgm26164001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track + " " + c.lang);
    globals.set("HOST_LANGUAGE", c.lang);
    // Clears the earlier counts. The last two cases expect the same track, so without this the
    // fourth could pass on the third one's start.
    soundSystem().reset();
    villa(Value::object({{"nowIndex", c.floor}, {"nowBgPoint", Value(Point(c.x, 0))}}));
    EXPECT_GE(starts(c.track), 1);
  }
  // Floor 2's watcher switches once per crossing, both ways.
  globals.set("HOST_LANGUAGE", "zh");
  auto* ml = villa();
  // Opening the floor has already started music, so the checks below work with differences.
  // Exactly one more start in 0.2 s also shows that the watcher does not restart the track on each
  // frame.
  int stage = starts("bgm26164005"), plain = starts("bgm26164001");
  ml->_bg->setPositionX(-2000);
  run(0.2f);
  EXPECT_EQ(starts("bgm26164001"), plain + 1);
  ml->_bg->setPositionX(0);
  run(0.2f);
  EXPECT_EQ(starts("bgm26164005"), stage + 1);
}

// The limits are tried from both sides: 10 across with 11 down is refused, 9 across with 11 down
// is taken. In the second case the strip stands at -11 afterwards, so it follows the full drag
// with nothing deducted for the distance that started it.
TEST_F(DiyVillaTest, VerticalSwipeStartsOnlyWhenItIsVertical) {
  auto* ml = villa(Value::object({{"nowBgPoint", Value(Point(-1300, 0))}}));
  ASSERT_NE(ml, nullptr);
  Point empty(600, 650);
  swipe(empty, Point(10, -11));  // 10 across: no vertical swipe
  EXPECT_FLOAT_EQ(moved, 0);
  // Gives the strip time to come to rest before the next swipe, since `moved` is an absolute y and
  // a leftover offset would add to it.
  run(0.5f);
  swipe(empty, Point(9, -11));
  EXPECT_FLOAT_EQ(moved, -11);
  run(0.5f);
  EXPECT_EQ(layer()->_nowIndex, 2);  // a short swipe glides back
  // Past the ends: floor 1 takes no upward swipe, floor 4 no downward one.
  villa(Value::object({{"nowIndex", 1}, {"nowBgPoint", Value(Point(-3000, 0))}}));
  swipe(empty, Point(0, 11));
  EXPECT_FLOAT_EQ(moved, 0);
  villa(Value::object({{"nowIndex", 4}, {"nowBgPoint", Value(Point(-3300, 0))}}));
  swipe(empty, Point(0, -11));
  EXPECT_FLOAT_EQ(moved, 0);
  // In furnishing mode the strip only scrolls sideways.
  auto* two = villa();
  DiyroomTool.openDIY(two);
  swipe(empty, Point(0, -11));
  EXPECT_FLOAT_EQ(moved, 0);
}

// Thirty steps of 12 make a drag of 360 downwards, which brings in the floor above. The strip
// starts at x = -1300, to the right of floor 3's limit of -3230, so the new floor opens at -3230
// instead of keeping the old x.
TEST_F(DiyVillaTest, ASwipePastAThirdChangesFloorAtTheTargetsLimit) {
  villa(Value::object({{"nowBgPoint", Value(Point(-1300, 0))}}));
  int id = nextTouch_++;
  Point at(600, 650);
  touchDispatcher().began(id, at);
  run(1 / 60.f);
  for (int i = 1; i <= 30; ++i) {
    touchDispatcher().moved(id, at - Point(0, 12.f * float(i)));
    run(1 / 60.f);
  }
  touchDispatcher().ended(id, at - Point(0, 360));
  // Covers both the rest of the vertical glide and the change of scene; the layer read below is
  // already floor 3's.
  run(2);
  ASSERT_EQ(layer()->_nowIndex, 3);
  EXPECT_FLOAT_EQ(LifeTool.strip()->getPositionX(), -3230);
  EXPECT_TRUE(sceneParams().get("isFadeWhite").truthy());
  EXPECT_EQ(sceneParams().get("forceType").asInt(), 10);
  EXPECT_FALSE(sceneParams().get("downTag").truthy());
}

// The x is only altered when it lies to the right of the target floor's limit. Here -4000 is far
// enough left for both changes of floor, so it comes through unaltered.
TEST_F(DiyVillaTest, FloorChangeKeepsOrLimitsTheStripX) {
  auto* ml = villa(Value::object({{"nowIndex", 3}, {"nowBgPoint", Value(Point(-4000, 0))}}));
  ml->enterNextFloor(2, false, false);
  run(1.5f);
  EXPECT_EQ(layer()->_nowIndex, 2);
  EXPECT_FLOAT_EQ(LifeTool.strip()->getPositionX(), -4000);
  // Asks for the floor already on show. That counts as not going up, so downTag is set, whereas
  // the swipe from floor 2 to 3 leaves it unset.
  dynamic_cast<DiyMultistoreyMainLayer*>(layer())->enterNextFloor(2, false, false);
  run(1.5f);
  EXPECT_TRUE(sceneParams().get("downTag").truthy());
  dynamic_cast<DiyMultistoreyMainLayer*>(layer())->enterNextFloor(1, false, false);
  run(1.5f);
  EXPECT_FLOAT_EQ(LifeTool.strip()->getPositionX(), -4000);  // left of floor 1's limit already
}

// A landing is followed by a second step in which the villa offers the character to the stage. The
// stage spans x 600 to 1600 on the strip, so a landing at 1100 is in its middle and the height of
// the feet alone decides the outcome.
TEST_F(DiyVillaTest, LandingClampInStageAndHandOff) {
  auto* ml = villa();
  auto stage = std::make_shared<TestStage>();
  stage->setAnchorPoint({0, 0});
  stage->setContentSize(Size(1000, 400));
  stage->setPosition(Point(600, 0));
  LifeTool.strip()->addChild(stage, -11000);
  // The villa finds the stage under this published name; being a child of the strip is not what
  // the test relies on. `stage` must outlive the landings, as a bare pointer is handed over.
  ml->publish("_stage", stage.get());
  auto role = [&](Point at) {
    Value e = layoutEntry("R_adult", at);
    LifeNode* r = LifeTool.loadUIAndChild(e, LifeTool.strip());
    return r;
  };
  struct Case {
    float footY;
    bool offered;
  };
  for (const Case& c : {Case{100, true}, Case{15, false}}) {
    SCOPED_TRACE(c.footY);
    stage->offered.clear();
    LifeNode* r = role(Point(1100, 300));
    ASSERT_NE(r, nullptr);
    r->fields["_inStage"] = true;  // the clamp leaves it where it is sent
    Rect box = r->getInteractiveBox();
    // The interactive box and the drawn bounds can have different bottoms. Subtracting the gap
    // from the landing y puts the bottom of the interactive box at footY. With a gap of 8 and
    // footY 100, the landing point is 92.
    float footOffset = box.getMinY() - r->getBoundingBoxWorld().getMinY();
    FloorParams fp;
    fp.pos = Point(1100, c.footY - footOffset);
    // The landing point is passed by reference and may be rewritten, so it is read back
    // afterwards. The returned value is the time of the fall, empty when there is no landing.
    auto t = LifeTool.placeNodeToFloor(r, fp, false);
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(fp.pos.y, c.footY - footOffset);
    // The offer comes after the fall has ended: nothing has been offered 0.1 s past landing, and
    // by 0.3 s the stage has been asked once or, with the feet at 15, not at all.
    run(*t + 0.1f);
    EXPECT_TRUE(stage->offered.empty());
    run(0.2f);
    EXPECT_EQ(stage->offered.size(), c.offered ? 1u : 0u);
  }
  // Without the mark the villa clamps the bottom to 20.
  LifeNode* r = role(Point(1200, 300));
  FloorParams fp;
  fp.pos = Point(1200, 12);
  LifeTool.placeNodeToFloor(r, fp, false);
  EXPECT_FLOAT_EQ(fp.pos.y, 20);
}

TEST_F(DiyVillaTest, RefreshResetsTheShownFloorOnly) {
  auto* ml = villa();
  // A value other than the 2 written at a first start, so a refresh that rewound the id counter
  // would show below.
  ST.setNumber(diy::kNowTblIndex, 9);
  running()->getButtonLayer()->onRefreshButton();
  run(2);
  EXPECT_EQ(layer()->_nowIndex, 2);
  // A first start gives 18 roots on this floor; the reset gives 16, so it builds from a different
  // table.
  EXPECT_EQ(placeRoots(), 16u);
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 9);
  (void)ml;
  dynamic_cast<DiyMultistoreyMainLayer*>(layer())->enterNextFloor(4, false, false);
  run(2);
  EXPECT_EQ(placeRoots(), 9u);  // the floor's own table: a change never resets
}

TEST_F(DiyVillaTest, StairsCarryACharacterToTheOtherFloor) {
  villa(Value::object({{"nowIndex", 1}, {"nowBgPoint", Value(Point(-3200, 0))}}));
  auto* stairs = findNode(LifeTool.strip(), "S_stairs");
  ASSERT_NE(stairs, nullptr);
  EXPECT_EQ(stairs->_tblIndex, 151);
  LifeNode* r = LifeTool.loadUIAndChild(layoutEntry("R_adult", Point(3583, 250)), LifeTool.strip());
  // Puts the character into floor 1's saved list first. Otherwise the later check that it has left
  // that list would hold even if nothing were removed.
  LifeTool.saveData(r, r->getPosition(), LifeTool.strip());
  ASSERT_TRUE(stairs->staticJudgeNode(r));
  // The entry already names the new floor and its holder 151 before the climb is over, while the
  // view still shows floor 1 and touches are locked.
  EXPECT_EQ(r->_myInfo.get("nowIndex").asInt(), 2);
  EXPECT_EQ(r->_myInfo.get("parentId").asInt(), 151);
  EXPECT_TRUE(layer()->_noTouch);
  // The three parts add up to 3.26 s, so at 3.0 s the old floor must still be there. The second
  // wait runs to 6 s, well past the change.
  run(3.0f);  // the climb: about 0.12 + 1.65 + 1.49 s
  EXPECT_EQ(layer()->_nowIndex, 1);
  run(3.0f);
  ASSERT_EQ(layer()->_nowIndex, 2);
  auto* door = findNode(LifeTool.strip(), "S_stairsDoor");
  ASSERT_NE(door, nullptr);
  auto* arrived = findNode(door, "R_adult");
  ASSERT_NE(arrived, nullptr);
  EXPECT_NEAR(arrived->getPositionX(), 104, 0.5f);
  EXPECT_NEAR(arrived->getPositionY(), 437, 0.5f);
  // Gone from floor 1's saved list, saved once on floor 2.
  auto count = [](const Value& list) {
    int n = 0;
    // A std::function, because the lambda has to call itself. The descent matters: the arrived
    // character is saved under the door's children, not among the floor's roots.
    std::function<void(const Value&)> walk = [&](const Value& l) {
      for (auto& e : l.items()) {
        if (e.get("node").asString() == "R_adult") ++n;
        walk(e.get("child"));
      }
    };
    walk(list);
    return n;
  };
  EXPECT_EQ(count(SavedLayouts::instance().list("59", 1)), 0);
  EXPECT_EQ(count(LifeTool.strip()->_myInfo.get("child")), 1);
}

// The two ends point at each other: the stairs on floor 1 lead to 2, the door on floor 2 leads
// back to 1. The door's halo point, (104, 437), is also where a climbing character arrives.
TEST_F(DiyVillaTest, ATapOnTheStairsTakesTheViewToTheirFloor) {
  villa(Value::object({{"nowIndex", 1}, {"nowBgPoint", Value(Point(-3200, 0))}}));
  auto* stairs = findNode(LifeTool.strip(), "S_stairs");
  ASSERT_NE(stairs, nullptr);
  EXPECT_EQ(StairsTapTool.targetFloor(stairs), 2);  // the tool's choice: the floor above
  tap(stairs, Point(150, 150));
  run(2);
  ASSERT_EQ(layer()->_nowIndex, 2);
  auto* door = findNode(LifeTool.strip(), "S_stairsDoor");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(StairsTapTool.targetFloor(door), 1);
  EXPECT_EQ(StairsTapTool.haloPoint(door), Point(104, 437));
}

TEST_F(DiyVillaTest, HolderIdsSkipTheVillasOwn) {
  auto* ml = villa(Value::object({{"nowIndex", 3}, {"nowBgPoint", Value(Point(-3230, 0))}}));
  for (auto [start, expect] : {std::pair{51, 52}, std::pair{73, 74}, std::pair{151, 152}}) {
    // The counter is set afresh for each case, so every id is tried by itself. With the counter at
    // 151, the id the stairs on floor 1 carry, the next one handed out is 152.
    ST.setNumber(diy::kNowTblIndex, start);
    EXPECT_EQ(diy::takeHolderId(ml), expect);
  }
}

}  // namespace
}  // namespace town::testsupport
