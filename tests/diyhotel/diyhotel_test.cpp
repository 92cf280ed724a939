// The hotel: its start keys, floors and tables, the fall and holder rules with the hotel's
// constants, the music over a run's entries, the false floors, the floor change and swipe,
// and the plain classes of its tables (door, pool, niche, decoration).
#include <functional>
#include <set>

#include "engine/touch.h"
#include "host/diy/diyroom_tool.h"
#include "host/services/analytics.h"
#include "host/services/storage.h"
#include "host/tools/tool.h"
#include "hotel_fixture.h"

namespace town::testsupport {
namespace {

// Adds helpers for building and dropping props to the hotel fixture. prop() and fall() work on the
// strip of the running scene, so a test enters with hotel() first. Node pointers from before
// endRunningScene() must be looked up again after the next entry.
class DiyhotelTest : public HotelTest {
 protected:
  // Reads the parameters the running scene was started with, which is how a floor change is
  // checked from outside. Gives a nil Value when the running scene is no MarketScene.
  static Value sceneParams() {
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? sc->_params : Value();
  }
  // A prop built on the strip at a strip point and saved there.
  static LifeNode* prop(Point at, const std::string& cls = "D_toy") {
    Value e = layoutEntry(cls, at, Value::object({{"tag", 25}}));
    LifeNode* n = LifeTool.loadUIAndChild(e, LifeTool.strip());
    // Saving at once gives the node's _myInfo a position entry, which the fall tests read back and
    // compare.
    if (n) LifeTool.saveData(n, n->getPosition(), LifeTool.strip());
    return n;
  }
  // Drops n with its foot aimed at bottom and returns the fall time, empty when nothing was
  // placed. placeNodeToFloor may correct fp.pos in place, so the point is copied to landed after
  // the call, not before.
  std::optional<float> fall(LifeNode* n, Point bottom, float factor = 1, bool noSnd = false, bool noSave = false) {
    FloorParams fp;
    fp.pos = bottom;
    fp.timeFactor = factor;
    fp.noSnd = noSnd;
    fp.noSave = noSave;
    auto t = LifeTool.placeNodeToFloor(n, fp, false);
    landed = fp.pos;
    return t;
  }
  // Landing point of the latest fall(), after any clamping; the next call overwrites it.
  Point landed;
};

TEST_F(DiyhotelTest, StartKeysAndTheFirstFloor) {
  auto* ml = hotel();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->_nowIndex, 1);
  EXPECT_EQ(ml->_sceneId, 54);
  EXPECT_EQ(ml->_limitZor, -11100);
  EXPECT_EQ(globals.get("G_diyhotelLimitZor").asInt(), -11100);
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 29);
  EXPECT_EQ(ST.getNumber(diy::kFirstDiy), 1);
  EXPECT_EQ(ST.getTable(diy::kTblIndexPool).size(), 0u);
  // Roots are the strip's direct entries, nodes also count their nested children: 43 - 32 = 11
  // props stand on or in others.
  EXPECT_EQ(placeRoots(), 32u);
  EXPECT_EQ(placeNodes(), 43u);
  EXPECT_EQ(ml->_bg->myWidth, 4700);
  // The scroll range comes from 4500, not from the 4700 of myWidth; getBgMyWidth() below answers
  // 4500 as well.
  EXPECT_FLOAT_EQ(ml->_bg->minX, V.fullSize.width - 4500);
  EXPECT_FLOAT_EQ(ml->_bg->maxX, 0);
  EXPECT_FLOAT_EQ(ml->getBgMyWidth(), 4500);
  EXPECT_EQ(starts("bgm26159001"), 1);
  int entries = 0;
  for (auto& e : analytics().dumpJson())
    if (e["name"] == "recordzvmkfst260") ++entries;
  EXPECT_EQ(entries, 1);
  // A stored 0 and a stored pool stay at the next start.
  ST.setNumber(diy::kFirstDiy, 0);
  // The stored values differ from the first start's (0 for 1, 40 for 29, one entry for none), so a
  // second entry that wrote the start keys again would show.
  ST.setNumber(diy::kNowTblIndex, 40);
  ST.setTable(diy::kTblIndexPool, Value::list({Value(31)}));
  Director::instance().endRunningScene();
  hotel(Value::object({{"nowIndex", 2}}));
  EXPECT_EQ(ST.getNumber(diy::kFirstDiy), 0);
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 40);
  EXPECT_EQ(ST.getTable(diy::kTblIndexPool).size(), 1u);
}

TEST_F(DiyhotelTest, EveryFloorFromItsTablesAndResets) {
  struct Case {
    int floor;
    bool reset;
    size_t roots, nodes;
  };
  // Floor 1 has 43 nodes in normal play and 17 after a reset. On floors 2 and 3 a reset leaves
  // roots equal to nodes, so nothing is nested there.
  const Case cases[] = {{1, false, 32, 43}, {2, false, 25, 32}, {3, false, 21, 25},
                        {1, true, 16, 17},  {2, true, 13, 13},  {3, true, 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.floor) + (c.reset ? " reset" : ""));
    // Each case must build from the tables; a layout kept from an earlier case on the same floor
    // would change the counts.
    SavedLayouts::instance().clear();
    auto* ml = hotel(Value::object({{"nowIndex", c.floor}, {"isReset", c.reset}}));
    ASSERT_NE(ml, nullptr);
    EXPECT_EQ(ml->_nowIndex, c.floor);
    EXPECT_EQ(placeRoots(), c.roots);
    EXPECT_EQ(placeNodes(), c.nodes);
    Director::instance().endRunningScene();
  }
}

TEST_F(DiyhotelTest, HolderIdsAreUniqueAcrossFloorsAndNewOnesSkipThem) {
  std::set<int> ids;
  int total = 0;
  Package* pkg = PackageRegistry::instance().find("diyhotel");
  ASSERT_NE(pkg, nullptr);
  PackageRegistry::instance().load("diyhotel");
  // A std::function, because the lambda calls itself to reach holders nested in other props.
  std::function<void(const Value&)> scan = [&](const Value& l) {
    for (auto& e : l.items()) {
      Value id = e.get("params").get("tblIndex");
      if (id.isNumber()) {
        ids.insert(id.asInt());
        // total counts duplicates while the set drops them, so equal figures below prove that no
        // id occurs twice, even on different floors.
        ++total;
      }
      scan(e.get("child"));
    }
  };
  for (int f = 1; f <= 3; ++f) scan(pkg->table("Config" + std::to_string(f)));
  EXPECT_EQ(total, 22);
  EXPECT_EQ(ids.size(), 22u);
  // 22 ids with a highest of 28 means the numbering has gaps. A new id must lie above the highest,
  // not follow from the count, or it would hit a used one.
  EXPECT_EQ(*ids.rbegin(), 28);
  auto* ml = hotel(Value::object({{"nowIndex", 3}}));
  int next = diy::takeHolderId(ml);
  EXPECT_EQ(next, 29);
  EXPECT_FALSE(ids.count(next));
}

TEST_F(DiyhotelTest, FallTimesSoundsAndSaving) {
  hotel();
  struct Case {
    float drop, factor;
    bool noSnd;
    float time;
    bool sound;
  };
  // The times fit drop / 600 * factor with a lower bound of 0.1 s: 300 gives 0.5, 120 at factor 2
  // gives 0.4, and -60, a start below the landing point, gives 0.1. The sound follows the scaled
  // time: a drop of 120 is silent at 0.2 s but heard at 0.4 s, unless noSnd is set.
  const Case cases[] = {{300, 1, false, 0.5f, true},  {120, 1, false, 0.2f, false}, {150, 1, false, 0.25f, false},
                        {120, 2, false, 0.4f, true},  {-60, 2, false, 0.1f, false}, {300, 1, true, 0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drop);
    LifeNode* toy = prop(Point(1300, 150 + c.drop));
    ASSERT_NE(toy, nullptr);
    // The sound records pile up over the cases, so only the difference across this one fall
    // counts.
    int before = starts("sfx26101020");
    auto t = fall(toy, Point(1300, 150), c.factor, c.noSnd);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, c.time, 1e-4);
    EXPECT_EQ(starts("sfx26101020") - before, c.sound ? 1 : 0);
    // Saved at the landing point while it still falls.
    Point off = Tool.getChangeAnchorOffset(toy, Point(0.5f, 0));
    // The saved position is that of the node's anchor, while the landing point is its bottom
    // centre; off converts one into the other.
    EXPECT_NEAR(toy->_myInfo.get("params").get("position").asPoint().y, 150 + off.y, 1e-3);
    // Touch is given back only when the fall is over, hence the full fall time plus a margin.
    run(*t + 0.3f);
    EXPECT_FALSE(toy->_ignoreTouch);
  }
  // noSave leaves the saved entry where it was.
  LifeNode* toy = prop(Point(1500, 400));
  Point before = toy->_myInfo.get("params").get("position").asPoint();
  fall(toy, Point(1500, 150), 1, false, true);
  EXPECT_EQ(toy->_myInfo.get("params").get("position").asPoint(), before);
}

TEST_F(DiyhotelTest, LandingClampsOnlyInTheHotel) {
  auto* ml = hotel();
  LifeNode* toy = prop(Point(1300, 500));
  // A landing point of 5 lies under the hotel's lower bound and is raised to 20.
  fall(toy, Point(1300, 5));
  EXPECT_FLOAT_EQ(landed.y, 20);  // the caller's point comes back clamped
  LifeNode* high = prop(Point(1300, 700));
  auto maxY = LifeTool.getMaxPosY(high);
  ASSERT_TRUE(maxY);
  Point off = Tool.getChangeAnchorOffset(high, Point(0.5f, 0));
  fall(high, Point(1300, 690));
  // The upper bound holds for the node's position, not its foot: foot plus anchor offset ends 7
  // below getMaxPosY.
  EXPECT_NEAR(landed.y + off.y, *maxY - 7, 0.01f);
  // Changing the id on the live layer is enough to switch the clamp off: the same kind of drop to
  // y 5 now stays at 5.
  ml->_sceneId = 55;
  LifeNode* other = prop(Point(1400, 300));
  fall(other, Point(1400, 5));
  EXPECT_FLOAT_EQ(landed.y, 5);
}

TEST_F(DiyhotelTest, AFallWithNoMainLayerPlacesNothing) {
  hotel();
  // The shared pointer keeps the toy alive when the scene that owns the strip ends.
  auto keep = prop(Point(1300, 400))->self();
  auto* toy = asLife(keep.get());
  Director::instance().endRunningScene();
  PackageRegistry::instance().load("diyhotel");
  ASSERT_EQ(LifeTool.layer(), nullptr);
  // The toy gets a parent outside any scene, so that a refused fall can be seen to leave parent,
  // position and touch state alone.
  auto parent = Node::create();
  toy->reparent(parent, 0);
  toy->setPosition(Point(1300, 400));
  FloorParams fp;
  fp.pos = Point(1300, 100);
  EXPECT_FALSE(LifeTool.placeNodeToFloor(toy, fp, false));
  EXPECT_EQ(toy->getPosition(), Point(1300, 400));
  EXPECT_EQ(toy->getParent(), parent.get());
  EXPECT_FALSE(toy->_ignoreTouch);
}

TEST_F(DiyhotelTest, HolderPlacementScaleAndHop) {
  hotel();
  Value e = layoutEntry("S_table", Point(1700, 60), Value::object({{"isDiyroom", true}, {"isFlip", true}, {"size", 1.6}}));
  auto* table = LifeTool.loadUIAndChild(e, LifeTool.strip());
  ASSERT_NE(table, nullptr);
  // A fixed width makes the flipped position predictable: x 30 on a flipped holder 200 wide is
  // saved as 200 - 30 = 170.
  table->setContentSize(Size(200, 100));
  LifeNode* cup = prop(Point(1700, 300));
  PlaceParams pp;
  pp.pos = Point(30, 50);
  pp.size = 2;
  pp.high = 0;
  cup->placeNode(table, pp);
  // The holder's own size is divided out of the wanted one, 2 / 1.6 = 1.25, so the cup does not
  // grow with the table.
  EXPECT_FLOAT_EQ(cup->getScaleX(), 1.25f);
  EXPECT_FALSE(cup->_ignoreTouch);  // no hop: free at once
  EXPECT_NEAR(cup->_myInfo.get("params").get("position").asPoint().x, 170, 0.01f);
}

TEST_F(DiyhotelTest, MusicAlternatesOverTheEntriesOfARun) {
  const char* expected[] = {"bgm26159001", "bgm26159002", "bgm26159001", "bgm26159002"};
  for (int i = 0; i < 4; ++i) {
    soundSystem().reset();
    // The floors run 1, 2, 3, 1 while the tracks go by entry: floor 1 gets the first track at i =
    // 0 and the second at i = 3.
    hotel(Value::object({{"nowIndex", 1 + i % 3}}));
    EXPECT_EQ(starts(expected[i]), 1) << i;
    Director::instance().endRunningScene();
  }
  // The fixture sets the festival to "none" for the plain tracks; a festival replaces them at the
  // next entry.
  globals.set("HOST_FESTIVAL", "christmas");
  soundSystem().reset();
  hotel();
  EXPECT_EQ(starts("bgm26102021"), 1);
  EXPECT_EQ(globals.get("G_DIYHOTEL_MUSIC_INDEX").asInt(), 1);
}

TEST_F(DiyhotelTest, FalseFloorTilesFollowTheStrip) {
  auto* ml = hotel(Value::object({{"nowIndex", 2}}));
  ASSERT_NE(ml, nullptr);
  // Describes a floor's first tile as "picture@y", with y cut to a whole number. An absent or
  // empty holder, or a first child that is no sprite, gives an empty string.
  auto firstTile = [&](int floor) -> std::string {
    Node* holder = ml->_floors[floor].get();
    if (!holder || holder->getChildren().empty()) return "";
    auto* s = dynamic_cast<Sprite*>(holder->getChildren().front().get());
    return s ? s->getPicture() + "@" + std::to_string(int(s->getPositionY())) : "";
  };
  ml->loadFalseFloor(false);
  EXPECT_EQ(firstTile(1), "diyhotel/init/1_1.png@0");
  EXPECT_EQ(firstTile(3), "diyhotel/init/3_1.png@-12");
  Director::instance().endRunningScene();
  float s = float(globals.MARKET_BG_SCALE2());
  // Scrolled left by 1024 scaled units, the strip no longer shows the first tile, so the
  // neighbour's tiles begin with its second picture.
  ml = hotel(Value::object({{"nowIndex", 1}, {"nowBgPoint", Value(Point(-1024 * s, 0))}}));
  ml->loadFalseFloor(false);
  EXPECT_EQ(firstTile(2), "diyhotel/init/2_2.png@-12");
  // Floor 3 is not next to floor 1: its holder exists but stays empty.
  EXPECT_TRUE(ml->_floors[3]->getChildren().empty());
}

TEST_F(DiyhotelTest, FloorChangeSendsTheHotelsParameters) {
  auto* ml = hotel(Value::object({{"nowBgPoint", Value(Point(-1300, 0))}}));
  ml->enterNextFloor(3, true, true);
  run(1.5f);
  Value p = sceneParams();
  EXPECT_EQ(p.get("nowIndex").asInt(), 3);
  EXPECT_TRUE(p.get("arriveFloor").truthy());
  EXPECT_TRUE(p.get("isMulChange").truthy());
  EXPECT_EQ(p.get("nowBgPoint").asPoint(), Point(-1300, 0));
  // Only the type of these two flags is fixed here, not their value.
  EXPECT_TRUE(p.get("isFloorMove").isBool());
  EXPECT_TRUE(p.get("isDiyhouse").isBool());
  // These keys must be absent altogether, not merely false.
  for (const char* extra : {"downTag", "isFadeWhite", "forceType"}) EXPECT_TRUE(p.get(extra).isNil()) << extra;
  EXPECT_EQ(layer()->_nowIndex, 3);
  EXPECT_FLOAT_EQ(LifeTool.strip()->getPositionX(), -1300);
}

TEST_F(DiyhotelTest, VerticalSwipeChangesFloorAtTheSameX) {
  hotel(Value::object({{"nowBgPoint", Value(Point(-1300, 0))}}));
  hideFixedBars();
  int id = nextTouch_++;
  Point at(600, 650);
  touchDispatcher().began(id, at);
  // A frame passes after each step, so the 500 units reach the layer as 20 moves of 25 and not as
  // one jump. The release repeats the last point and adds no further movement.
  run(1 / 60.f);
  for (int i = 1; i <= 20; ++i) {
    touchDispatcher().moved(id, at + Point(0, -25.f * i));
    run(1 / 60.f);
  }
  touchDispatcher().ended(id, at + Point(0, -500));
  run(2.0f);
  EXPECT_EQ(layer()->_nowIndex, 2);
  EXPECT_FLOAT_EQ(LifeTool.strip()->getPositionX(), -1300);
}

TEST_F(DiyhotelTest, FloorQueriesAnswerFreshListsForAnyFloor) {
  auto* ml = hotel(Value::object({{"nowIndex", 2}}));
  EXPECT_EQ(ml->getFloorEdgePos().size(), 26u);
  EXPECT_EQ(ml->getWallEdgePos().size(), 3u);
  EXPECT_FLOAT_EQ(ml->_limitMoveLeft, 80);
  EXPECT_FALSE(ml->getLimitMoveRect());
  // A node flagged for floor 1 gets floor 1's polygon without floor 1 being drawn.
  LifeNode* toy = prop(Point(1300, 300));
  toy->_nowFloorIndex = 1;
  Polygon p1 = ml->getFloorEdgePos(toy);
  ASSERT_EQ(p1.size(), 31u);
  EXPECT_EQ(p1.back(), Point(4480.0f, 7.71f));
  // Emptying the received list must not affect the next answer, which has 31 points again.
  p1.clear();
  EXPECT_EQ(ml->getFloorEdgePos(toy).size(), 31u);
  Director::instance().endRunningScene();
  ml = hotel();
  EXPECT_FLOAT_EQ(ml->_limitMoveLeft, 0);
  auto rect = ml->getLimitMoveRect();
  ASSERT_TRUE(rect);
  EXPECT_FLOAT_EQ(rect->left, 0);
  // Floor 1 limits movement on the right through the scaled background width; floor 2 above has no
  // such rectangle at all.
  EXPECT_FLOAT_EQ(rect->right, V.fullSize.width - 3543 * float(globals.MARKET_BG_SCALE2()));
  EXPECT_EQ(ml->getWallEdgePos().size(), 3u);
}

TEST_F(DiyhotelTest, SingleDoorSlidesSavesAndShutsForFurnishing) {
  auto* ml = hotel(Value::object({{"nowIndex", 2}, {"nowBgPoint", Value(Point(-1400, 0))}}));
  hideFixedBars();
  auto* door = findNode<LifeNode>(LifeTool.strip(), "S_door_sigle");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(ml->publishedNode<LifeNode>("_singleDoor"), door);
  EXPECT_EQ(door->getPosition(), Point(1934.9f, 293.5f));
  tap(door);
  run(0.2f);
  tap(door);  // ignored while it moves
  run(0.5f);
  // 0.7 s after the first tap the door is open: status 1, raised from 293.5 to 388.7. Had the
  // second tap counted, it would have turned back.
  EXPECT_EQ(door->_status, 1);
  EXPECT_NEAR(door->getPositionY(), 388.7f, 0.01f);
  EXPECT_EQ(door->_myInfo.get("params").get("status").asInt(), 1);
  // Furnishing mode shuts an open door by itself, leaving status 2 and the starting height.
  DiyroomTool.openDIY(ml);
  run(0.6f);
  EXPECT_EQ(door->_status, 2);
  EXPECT_NEAR(door->getPositionY(), 293.5f, 0.01f);
  DiyroomTool.closeDIY(ml);
  // Opened once more, so that the next entry has an open door to restore; the shut one would look
  // like the table's start position.
  tap(door);
  run(0.6f);
  Director::instance().endRunningScene();
  hotel(Value::object({{"nowIndex", 2}}));
  door = findNode<LifeNode>(LifeTool.strip(), "S_door_sigle");
  EXPECT_EQ(door->_status, 1);
  EXPECT_NEAR(door->getPositionY(), 388.7f, 0.01f);
}

}  // namespace
}  // namespace town::testsupport

namespace town::testsupport {
namespace {

TEST_F(DiyhotelTest, PoolKeepsSwimmersAndFloatsAsItsChildren) {
  hotel(Value::object({{"nowIndex", 3}, {"nowBgPoint", Value(Point(-3000, 0))}}));
  auto* pool = findNode<LifeNode>(LifeTool.strip(), "S_swimming_pool");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->_tblIndex, 28);
  // The layer finds holders by their id, so the pool must be registered under its own _tblIndex.
  EXPECT_EQ(layer()->_roleStaticNode[28].get(), pool);
  // Over open water swimmers and floats are taken; over the sofa standing on the deck in front
  // of the pool (tag 18, foot at y 111) nothing is: the pool would keep it behind the sofa.
  struct Case {
    std::string cls;
    Point at;
    bool taken;
  };
  // The toy is refused for its class, at the very point where the adult is taken. The child is
  // refused for its place.
  for (const Case& c : {Case{"R_adult", {3700, 300}, true}, Case{"D_floating_shelf", {3700, 300}, true},
                        Case{"D_toy", {3700, 300}, false}, Case{"R_child", {3880, 240}, false}}) {
    SCOPED_TRACE(c.cls);
    if (c.cls == "R_child") {  // the point lies within the pool's extent and on the sofa
      auto* sofa = findNode<LifeNode>(LifeTool.strip(), "S_sofa", 1, 18);
      ASSERT_NE(sofa, nullptr);
      Point world = LifeTool.strip()->convertToWorldSpace(c.at);
      // Both checks guard the case itself: a point outside the pool would be refused too and would
      // prove nothing about the sofa.
      ASSERT_TRUE(sofa->getTouchBox().containsPoint(world));
      ASSERT_TRUE(pool->getBoundingBoxWorld().containsPoint(world));
    }
    Value e = layoutEntry(c.cls, c.at);
    LifeNode* n = LifeTool.loadUIAndChild(e, LifeTool.strip());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(pool->staticJudgeNode(n), c.taken);
    // The judge answers at once, but the change of parent is checked only after half a second.
    run(0.5f);
    EXPECT_EQ(n->getParent() == pool, c.taken);
  }
  Director::instance().endRunningScene();
  hotel(Value::object({{"nowIndex", 3}}));
  pool = findNode<LifeNode>(LifeTool.strip(), "S_swimming_pool");
  // Found under the pool after a new entry, so the swimmer was saved as the pool's child and not
  // as a root of the strip.
  EXPECT_NE(findNode<LifeNode>(pool, "R_adult"), nullptr);
  EXPECT_NE(findNode<LifeNode>(pool, "D_floating_shelf", 2), nullptr);
}

}  // namespace
}  // namespace town::testsupport
