// The DIY family (package start, placement constants, scene fields) and the undersea palace:
// its main layer's floor change behind the sea wave, the swipe's start rules, the sea on
// floor 2, the backdrops' answers and the tables.
#include <cmath>

#include "engine/touch.h"
#include "host/diy/diy_family.h"
#include "host/diy/diyroom_tool.h"
#include "host/game.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "markets/market_diypalace/app/diypalace/layer/MainLayer.h"
#include "markets/market_diypalace/app/diypalace/node/PalaceFloor.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_diypalace(PackageRegistry&);

namespace testsupport {
namespace {

using diypalace::MainLayer;

// Each test drives the whole place through palace(); the helpers below only read global services
// (the sound records, the strip, the running scene), so they always describe the scene now on
// screen and not one entered earlier in the same test.
class DiyPalaceTest : public MarketTestBase {
 protected:
  DiyPalaceTest() : MarketTestBase("palace", register_market_diypalace) {}
  // Pins the season before the place opens, because the music chosen on entry depends on it; the
  // expected everyday track would otherwise change with the setting.
  void prepare() override { globals.set("HOST_FESTIVAL", "none"); }
  // Returns null when the entered layer is not a MainLayer. The one second run here counts in
  // later timings: a step that a test runs for 1.1 s afterwards ends 2.1 s after entry.
  MainLayer* palace(Value params = Value::table()) {
    game->enterScene("diypalace", params);
    run(1.0f);
    return dynamic_cast<MainLayer*>(layer());
  }
  static MarketScene* running() { return dynamic_cast<MarketScene*>(Director::instance().getRunningScene()); }
  // Counts over all records so far, not since the last entry. A test that enters the place twice
  // must allow for earlier starts or take a baseline first.
  static int starts(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records())
      if (r.op == "start" && r.id == id) ++n;
    return n;
  }
  // Counts entries at every depth: each adds 1 plus the count of its child list, so 45 roots with
  // 16 entries nested below them give 61.
  static size_t nodes(const Value& list) {
    size_t n = 0;
    for (auto& e : list.items()) n += 1 + nodes(e.get("child"));
    return n;
  }
  // One finger: down, one move by `by`, up.
  void swipe(Point at, Point by) {
    int id = nextTouch_++;
    touchDispatcher().began(id, at);
    run(1 / 60.f);
    touchDispatcher().moved(id, at + by);
    run(1 / 60.f);
    // Read while the finger is still down, so whatever the release does to the strip does not
    // enter the value.
    moved = LifeTool.strip()->getPositionY();
    touchDispatcher().ended(id, at + by);
    run(1 / 60.f);
  }
  // The strip's y itself, not a difference; it reads as the swipe's distance only because the
  // strip rests at y 0 before the touch.
  float moved = 0;
  // A prop on the strip at a strip point.
  static LifeNode* prop(Point at) {
    Value e = layoutEntry("D_toy", at, Value::object({{"tag", 25}}));
    LifeNode* n = LifeTool.loadUIAndChild(e, LifeTool.strip());
    if (n) LifeTool.saveData(n, n->getPosition(), LifeTool.strip());
    return n;
  }
};

TEST_F(DiyPalaceTest, FamilyMembersStartAndClampByTheirOwnValues) {
  struct Row {
    const DiyFamilyMember& m;
    int id;
    bool trace;
    const char* global;
    int zor, start;
  };
  // The mushroom row has an empty global name, so its 0 in the depth column is a filler that is
  // not compared.
  const Row rows[] = {{diy::family::palace(), 55, true, "G_diypalaceLimitZor", -11100, 2},
                      {diy::family::home(), 39, false, "G_diyHomeLimitZor", -10100, 2},
                      {diy::family::restaurant(), 50, true, "G_diyrestaurantLimitZor", -11100, 2},
                      {diy::family::mushroom(), 56, false, "", 0, 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.m.package);
    DiyPackageConfig c = diy::family::placement(r.m);
    EXPECT_EQ(c.sceneId, r.id);
    EXPECT_EQ(c.traceDepth, r.trace);
    EXPECT_EQ(c.topMargin, 0);
    EXPECT_EQ(r.m.limitZorGlobal, r.global);
    if (*r.global) {
      EXPECT_EQ(r.m.limitZor, r.zor);
    }
    EXPECT_EQ(c.nowTblIndexStart, r.start);
  }
  EXPECT_EQ(LifeTool.getSceneIdByName("market_diymushroom"), 56);

  // The palace raises a landing bottom of 12 to 20; a home character on floor 2 lands at 759.
  auto* ml = palace();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(globals.get("G_diypalaceLimitZor").asInt(), -11100);
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 2);
  LifeNode* toy = prop({1000, 400});
  ASSERT_NE(toy, nullptr);
  FloorParams fp;
  fp.pos = Point(1000, 12);
  // The position is passed in and corrected in place: 12 goes in, and the caller reads 20 back
  // from the same struct.
  LifeTool.placeNodeToFloor(toy, fp, false);
  EXPECT_NEAR(fp.pos.y, 20, 0.01);
  DiyPackageConfig home = diy::family::placement(diy::family::home());
  // The home's rule is tried inside the running palace by giving the layer the home's id, since a
  // placement rule acts only while the layer's scene id is its own.
  ml->_sceneId = 39;
  LifeNode* other = prop({1200, 900});
  other->_nowFloorIndex = 2;
  FloorParams hp;
  hp.pos = Point(1200, 700);
  // Called directly with the home's configuration, because LifeTool would use the rules of the
  // package that is running.
  diy::placeNodeToFloor(home, other, hp, false);
  EXPECT_NEAR(hp.pos.y, 759, 0.01);
  // Under another id the palace's rules do not clamp.
  ml->_sceneId = 30;
  LifeNode* third = prop({1400, 400});
  FloorParams op;
  op.pos = Point(1400, 12);
  LifeTool.placeNodeToFloor(third, op, false);
  EXPECT_NEAR(op.pos.y, 12, 0.01);
  ml->_sceneId = 55;
}

TEST_F(DiyPalaceTest, SceneFieldsPerMember) {
  // Every member gets the same full set of parameters, so a differing field below comes from the
  // member and not from the input: only the palace takes arriveFloor, and the mushroom stays on
  // floor 1 although 2 is asked for.
  Value params = Value::object({{"nowIndex", 2}, {"arriveFloor", true}, {"isReset", true}, {"sceneId", 70},
                                {"fromDiyFurni", true}, {"nowBgPoint", Value(Point(-400, 0))}});
  struct Row {
    const DiyFamilyMember& m;
    bool arrive;
    int index;
  };
  for (const Row& r : {Row{diy::family::palace(), true, 2}, Row{diy::family::home(), false, 2},
                       Row{diy::family::restaurant(), false, 2}, Row{diy::family::mushroom(), false, 1}}) {
    SCOPED_TRACE(r.m.package);
    DiyFamilyScene s(r.m);
    s.ctor(params);
    EXPECT_EQ(s._arriveFloor, r.arrive);
    EXPECT_EQ(s._nowIndex, r.index);
    EXPECT_TRUE(s._isReset);
    EXPECT_EQ(s._sceneIdParam, 70);
    EXPECT_TRUE(s._fromDiyFurni.truthy());
    EXPECT_EQ(s._nowBgPoint.x, -400);
    EXPECT_EQ(s.getLayerNames(), (std::vector<std::string>{"main", "button"}));
  }
  DiyFamilyScene hub(diy::family::palace());
  hub.ctor(Value::table());
  EXPECT_EQ(hub._nowIndex, 1);
  EXPECT_EQ(hub._nowBgPoint.x, 0);
  EXPECT_FALSE(hub._arriveFloor || hub._isReset);
  // A missing id stays unset instead of becoming 0, so it can be told apart from an id that was
  // passed.
  EXPECT_FALSE(hub._sceneIdParam.has_value());
  EXPECT_TRUE(hub._fromDiyFurni.isNil());
}

TEST_F(DiyPalaceTest, OpensEitherFloorWithItsMusicAndTheSeaOnlyAbove) {
  auto* one = palace();
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->_nowIndex, 1);
  EXPECT_EQ(one->_sceneId, 55);
  EXPECT_EQ(one->_limitZor, -11100);
  EXPECT_FLOAT_EQ(one->getBgMyWidth(), 7950);
  EXPECT_EQ(starts("bgm26161002"), 1);
  EXPECT_EQ(starts("sfx26137006"), 0);
  ASSERT_TRUE(one->getLimitMoveRect().has_value());
  EXPECT_FLOAT_EQ(one->getLimitMoveRect()->left, -3050);
  EXPECT_FLOAT_EQ(one->getLimitMoveRect()->right, V.fullSize.width - 7940);
  EXPECT_EQ(one->_poly.size(), 39u);
  EXPECT_EQ(one->getWallEdgePos().size(), 7u);
  // Each answer is a new list.
  one->getWallEdgePos()[0].clear();
  EXPECT_EQ(one->getWallEdgePos()[0].size(), 10u);

  auto* two = palace(Value::object({{"nowIndex", 2}, {"nowBgPoint", Value(Point(-4000, 0))}}));
  ASSERT_NE(two, nullptr);
  // The total is 1 although the place has been entered twice, as the count was still 0 after floor
  // 1.
  EXPECT_EQ(starts("sfx26137006"), 1);
  EXPECT_FLOAT_EQ(two->getBgMyWidth(), 7945);
  EXPECT_FALSE(two->getLimitMoveRect().has_value());
  EXPECT_FLOAT_EQ(two->_limitMoveLeft, 80);
  EXPECT_FLOAT_EQ(two->_diyBgOffsetY, 65);
  // The same -3050 that is floor 1's left limit, so a strip x reached at the far end of floor 1 is
  // also valid here.
  EXPECT_FLOAT_EQ(two->_bg->maxX, -3050);
  EXPECT_EQ(two->_poly.size(), 27u);
  EXPECT_EQ(two->getWallEdgePos().size(), 4u);
  // The Christmas track on both floors in its season.
  globals.set("HOST_FESTIVAL", "christmas");
  palace(Value::object({{"nowIndex", 2}}));
  EXPECT_EQ(starts("bgm26102021"), 1);
}

TEST_F(DiyPalaceTest, FloorChangeKeepsOrLimitsTheStripX) {
  struct Case {
    int from, to;
    float x, expect;
  };
  // Floor 2 allows no strip x right of -3050: 0 is pulled back to -3050, while -5000 already lies
  // left of it and is kept. Going down, -3600 passes unchanged.
  for (const Case& c : {Case{1, 2, 0, -3050}, Case{1, 2, -5000, -5000}, Case{2, 1, -3600, -3600}}) {
    SCOPED_TRACE(c.x);
    auto* ml = palace(Value::object({{"nowIndex", c.from}, {"nowBgPoint", Value(Point(c.x, 0))}}));
    ASSERT_NE(ml, nullptr);
    ml->enterNextFloor(c.to, false, false);
    run(2.6f);
    // Fetched again after the run, because the floor change enters a new scene and ml belongs to
    // the one left behind.
    MarketScene* sc = running();
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->_nowIndex, c.to);
    EXPECT_FLOAT_EQ(sc->_nowBgPoint.x, c.expect);
    EXPECT_EQ(sc->_params.get("forceType").asInt(), 13);
    EXPECT_EQ(sc->_params.get("downTag").truthy(), c.to < c.from);
    EXPECT_FALSE(sc->_params.get("sceneId").isNumber());
  }
}

TEST_F(DiyPalaceTest, TheWaveRisesAndTheSceneIsEnteredAfterOnePointEightSeconds) {
  auto* ml = palace();
  ASSERT_NE(ml, nullptr);
  // Matches by class and depth alone, so it cannot tell the arrival cover from the wave's; the
  // arrival cover must be gone before the floor change starts.
  auto covers = [ml] {
    int n = 0;
    for (auto& c : ml->getChildren())
      if (c->className() == "LayerColor" && c->getLocalZOrder() == 99999) ++n;
    return n;
  };
  // The arrival cover fades in 1 s and goes 1 s later.
  EXPECT_EQ(covers(), 1);
  run(1.1f);
  EXPECT_EQ(covers(), 0);
  int waves = starts("sfx26161017");
  ml->enterNextFloor(2, false, false);
  ASSERT_TRUE(ml->_effect);
  EXPECT_EQ(starts("sfx26161017"), waves + 1);
  EXPECT_FLOAT_EQ(ml->_effect->getPositionY(), -1300);
  // Uses an analytics event as the sign that the next scene was entered. It searches the whole
  // log, so the false result before the end also shows that opening the palace did not record it.
  auto entered = [] {
    for (auto& e : analytics().events())
      if (e.name == "markPageStatisticContinue") return true;
    return false;
  };
  // Times since the change began: no cover at 0.68 s, one at 0.72 s, the wave in place at 1.55 s,
  // the scene entered by 1.85 s.
  run(0.68f);
  EXPECT_EQ(covers(), 0);
  run(0.04f);
  EXPECT_EQ(covers(), 1);
  run(0.83f);
  EXPECT_NEAR(ml->_effect->getPositionY(), 0, 1);
  EXPECT_FALSE(entered());
  run(0.3f);
  EXPECT_TRUE(entered());
}

TEST_F(DiyPalaceTest, VerticalSwipeStartsOnlyInPlayModeAndLeftOfTheStart) {
  Point empty(600, 650);
  auto* ml = palace(Value::object({{"nowBgPoint", Value(Point(40, 0))}}));
  ASSERT_NE(ml, nullptr);
  swipe(empty, Point(0, -11));  // floor 1 right of x 0: no vertical swipe
  EXPECT_FLOAT_EQ(moved, 0);
  // Exactly 0 still permits the swipe, as the last one in this scene shows.
  ml = palace(Value::object({{"nowBgPoint", Value(Point(0, 0))}}));
  swipe(empty, Point(0, 11));  // floor 1 takes no downward peek
  EXPECT_FLOAT_EQ(moved, 0);
  DiyroomTool.openDIY(ml);
  swipe(empty, Point(0, -11));  // decorating: only sideways
  EXPECT_FLOAT_EQ(moved, 0);
  DiyroomTool.closeDIY(ml);
  run(0.5f);
  // The same swipe that was refused while decorating; only the mode has changed, so the mode was
  // the cause.
  swipe(empty, Point(0, -11));
  EXPECT_FLOAT_EQ(moved, -11);
  // The other floor's pictures stand in front, at depth 9999.
  ASSERT_TRUE(ml->_floors.count(2));
  EXPECT_EQ(ml->_floors[2]->getLocalZOrder(), 9999);
  EXPECT_GT(ml->_floors[2]->getChildrenCount(), 0u);
}

TEST_F(DiyPalaceTest, TablesDrawTheirIntervalsAndPlaceTheSteppedColumns) {
  palace();
  Package* pkg = PackageRegistry::instance().find("diypalace");
  ASSERT_NE(pkg, nullptr);
  struct Count {
    const char* name;
    size_t roots, all;
  };
  // The difference of the two numbers is what is nested: 20 entries in Config1, none in
  // Config2Init.
  for (const Count& c : {Count{"Config1", 61, 81}, Count{"Config1Init", 45, 61}, Count{"Config2", 45, 61},
                         Count{"Config2Init", 11, 11}}) {
    Value t = pkg->table(c.name);
    EXPECT_EQ(t.size(), c.roots) << c.name;
    EXPECT_EQ(nodes(t), c.all) << c.name;
  }
  // Keys are positions times ten, rounded to integers, so the lookup does not compare floats:
  // (105.3, 4.8) becomes {1053, 48}. The values are the lowest and highest interval, both
  // included.
  const std::map<std::pair<int, int>, std::pair<int, int>> ranges = {
      {{1053, 48}, {7, 10}}, {{10694, -282}, {5, 6}},  {{5754, 3550}, {7, 8}},  {{31508, 1203}, {3, 5}},
      {{35605, 2168}, {6, 8}}, {{16321, 3060}, {6, 8}}, {{43126, 3035}, {10, 15}}};
  int seen = 0;
  std::vector<Point> steps;
  for (auto& e : pkg->table("Config1").items()) {
    Value p = e.get("params");
    Point at = p.get("position").asPoint();
    if (e.get("node").asString() == "S_bubblebuilder") {
      // A bubble builder at a position not listed makes at() throw, which fails the test instead
      // of passing unnoticed.
      auto r = ranges.at({int(std::lround(at.x * 10)), int(std::lround(at.y * 10))});
      double v = p.get("intervalTime").asNumber();
      EXPECT_EQ(v, std::floor(v));
      EXPECT_GE(v, r.first);
      EXPECT_LE(v, r.second);
      ++seen;
    }
    // The stepped columns are told from the others by position alone, and are kept in table order,
    // which the indexes below rely on.
    if (e.get("node").asString() == "S_column" && at.x > 3450 && at.x < 3640 && at.y > 150) steps.push_back(at);
  }
  EXPECT_EQ(seen, 7);
  // Stops the test before the indexing below could run past the end.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_NEAR(steps[1].x, 3549.8, 0.01);
  EXPECT_NEAR(steps[1].y, 229.5, 0.01);
  EXPECT_NEAR(steps[2].x, 3459.8, 0.01);
  EXPECT_NEAR(steps[2].y, 189.5, 0.01);
}

}  // namespace
}  // namespace testsupport
}  // namespace town
