// The DIY places: layer choice and native-ad answers, first-run keys, the load rule of the
// three packages (tables, bare tables, resets, the house apart from the room) and the
// refresh keys.
#include "diy_fixture.h"

#include "host/diy/diy_scene.h"
#include "host/layers/base_button_layer.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/native.h"
#include "host/services/storage.h"

namespace town::testsupport {
namespace {

// The helpers work on scenes that are built but not entered, so the choice of layers and the ad
// answer can be asked for without a running place.
class DiyPlacesTest : public DiyTest {
 protected:
  // Goes through the scene registry by name. The cast gives null when nothing was built or when
  // the scene is not a DiyScene.
  static std::shared_ptr<DiyScene> sceneOf(const std::string& name, Value params = Value::table()) {
    return std::dynamic_pointer_cast<DiyScene>(sceneRegistry().build(name, params));
  }
  // Each match overwrites the one before, so the last matching line in the log wins and earlier
  // cases do not disturb a later one. An empty string means that no line has the prefix.
  static std::string lastLogLine(const std::string& prefix) {
    std::string out;
    for (auto& l : releaseLogLines())
      if (l.rfind(prefix, 0) == 0) out = l;
    return out;
  }
};

// The first layer name tells the two outcomes apart, "mainb" with the guide and "main" without.
// The room needs stage 2, group 1 and no old-user key together. The diyhouse row at stage 2 keeps
// the guide with that key set, and diyroom02 gets none under the conditions that give the room
// one.
TEST_F(DiyPlacesTest, GuideLayerRules) {
  struct Case {
    std::string scene;
    int stage, group;
    bool oldUser41, guide;
  };
  const Case cases[] = {
      {"diyroom", 2, 1, false, true},    {"diyroom", 2, 1, true, false},   {"diyroom", 3, 1, false, false},
      {"diyroom", 2, 0, false, false},   {"diyroom02", 2, 1, false, false}, {"diyhouse", 2, 1, true, true},
      {"diyhouse", 3, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + " stage " + std::to_string(c.stage));
    globals.set("MARKET_NEWUSER_GUIDE_STAGE", c.stage);
    globals.set("HOST_AB_USER_TYPE", c.group);
    // The store outlives a case, so the key has to be removed as well as set. The second row
    // writes it, and the third must not inherit it.
    if (c.oldUser41) ST.setValueForKey("ISOLDUSER41", Value("1"));
    else ST.removeValueForKey("ISOLDUSER41");
    auto sc = sceneOf(c.scene);
    ASSERT_NE(sc, nullptr);
    auto names = sc->getLayerNames();
    EXPECT_EQ(names.front(), c.guide ? "mainb" : "main");
  }
  // Everything else is put back to the first row's values, which gave "mainb", so only this global
  // can turn the answer into "main".
  globals.set("HOST_OLD_USER_NO_GUIDE", true);
  globals.set("MARKET_NEWUSER_GUIDE_STAGE", 2);
  globals.set("HOST_AB_USER_TYPE", 1);
  ST.removeValueForKey("ISOLDUSER41");
  EXPECT_EQ(sceneOf("diyroom")->getLayerNames().front(), "main");
}

// The stage and group that call for a guide are set, yet the room entered as the house must still
// end up with a usable main layer and its button layer.
TEST_F(DiyPlacesTest, GuideDueWithoutAGuideLayerBuildsTheMainLayer) {
  globals.set("MARKET_NEWUSER_GUIDE_STAGE", 2);
  globals.set("HOST_AB_USER_TYPE", 1);
  auto* ml = enter("diyroom", Value::object({{"isDiyhouse", true}}));
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->className(), "Main");
  auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
  ASSERT_NE(sc->getButtonLayer(), nullptr);
}

// Here the stage is put in the store, not in the globals as for the layer choice. Stage 2 holds
// the ad back, stage 3 allows it, and a missing stage allows it too and is written as "nil" in the
// trace line.
TEST_F(DiyPlacesTest, NativeAdAnswerAndTraceLine) {
  globals.set("HOST_AB_USER_TYPE", 1);
  PackageRegistry::instance().load("diyroom");
  struct Case {
    std::string scene;
    std::optional<int> stage;
    bool answer;
    std::string line;
  };
  const Case cases[] = {
      {"diyroom", 3, true, "[AD_TRACE][DiyroomScene:isShowNativeAd] guide_stage=3 result=true"},
      {"diyroom", 2, false, "[AD_TRACE][DiyroomScene:isShowNativeAd] guide_stage=2 result=false"},
      {"diyroom02", 2, false, "[AD_TRACE][Diyroom02Scene:isShowNativeAd] guide_stage=2 result=false"},
      {"diyroom02", std::nullopt, true, "[AD_TRACE][Diyroom02Scene:isShowNativeAd] guide_stage=nil result=true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // An empty optional stands for an absent key, which differs from a stored 0, so it is removed
    // and not written.
    if (c.stage) ST.setNumber("MARKET_NEWUSER_GUIDE_STAGE", *c.stage);
    else ST.remove("MARKET_NEWUSER_GUIDE_STAGE");
    auto sc = sceneOf(c.scene);
    EXPECT_EQ(sc->isShowNativeAd(), c.answer);
    EXPECT_EQ(lastLogLine("[AD_TRACE]"), c.line);
  }
  // The house gives the host's answer and writes no line of its own.
  clearReleaseLog();
  EXPECT_TRUE(sceneOf("diyhouse")->isShowNativeAd());
  // The empty answer counts only because the log was cleared just before; the lines of the table
  // above would match the prefix otherwise.
  EXPECT_EQ(lastLogLine("[AD_TRACE]"), "");
}

// A place id comes from the package unless the parameters bring one: 30 for the room, 31 for
// diyroom02, still 30 for the room entered as the house, and 77 when sceneId is passed.
TEST_F(DiyPlacesTest, EntryFieldsAndPlaceIds) {
  auto* room = enter("diyroom");
  auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
  EXPECT_EQ(sc->_sceneId, 0);  // the scene keeps no id of its own
  EXPECT_EQ(room->_sceneId, 30);
  EXPECT_FLOAT_EQ(room->_bg->getPositionX(), 0);
  EXPECT_EQ(room->_bg->myWidth, 6680);
  // The leftmost position is the view's width less the background's, so the background's right
  // edge stops at the view's right edge. A view 1280 wide would give -5400.
  EXPECT_FLOAT_EQ(room->_bg->minX, V.fullSize.width - 6680);
  EXPECT_EQ(room->getFloorEdgePos().size(), 13u);
  EXPECT_EQ(room->getWallEdgePos().size(), 4u);
  EXPECT_EQ(revisit("diyroom02")->_sceneId, 31);
  EXPECT_EQ(revisit("diyroom", Value::object({{"isDiyhouse", true}}))->_sceneId, 30);
  EXPECT_EQ(revisit("diyroom", Value::object({{"sceneId", 77}}))->_sceneId, 77);
}

// The first load writes the defaults 15, an empty pool and 1. The values stored before the second
// load all differ from these, so a default written again would show. The stored 0 must also
// survive, as a zero is present and not absent.
TEST_F(DiyPlacesTest, FirstRunKeysOnlyWhenAbsent) {
  PackageRegistry::instance().load("diyroom");
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 15);
  EXPECT_EQ(ST.getTable(diy::kTblIndexPool).size(), 0u);
  EXPECT_EQ(ST.getNumber(diy::kFirstDiy), 1);
  ST.setNumber(diy::kNowTblIndex, 40);
  ST.setNumber(diy::kFirstDiy, 0);
  ST.setTable(diy::kTblIndexPool, Value::list({Value(7)}));
  PackageRegistry::instance().load("diyroom");
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 40);
  EXPECT_EQ(ST.getNumber(diy::kFirstDiy), 0);
  EXPECT_EQ(ST.getTable(diy::kTblIndexPool).size(), 1u);
}

// The counts differ per place (45, 21 and 62), so a list saved under the wrong key shows as a
// wrong count. One entry is taken out of the room, and its 44 must then hold through visits to
// both other places.
TEST_F(DiyPlacesTest, LoadRuleOfTheThreePackages) {
  enter("diyroom");
  EXPECT_EQ(placeRoots(), 45u);
  // What the place holds when it is left is what the next visit builds.
  LifeTool.strip()->_myInfo["child"].removeAt(0);
  revisit("diyroom02");
  EXPECT_EQ(placeRoots(), 21u);
  revisit("diyroom");
  EXPECT_EQ(placeRoots(), 44u);
  // The house, run as its own package, keeps its list apart from the room's id 30.
  revisit("diyroom", Value::object({{"isDiyhouse", true}}));
  EXPECT_EQ(ST.package(), "diyhouse");
  EXPECT_EQ(placeRoots(), 62u);
  revisit("diyroom");
  // With one list for id 30 shared by both packages, the 62 entries of the house would turn up
  // here.
  EXPECT_EQ(placeRoots(), 44u);
  Director::instance().endRunningScene();
  // Read after the scene has ended, this is the stored list and not the nodes on the strip.
  EXPECT_EQ(savedRoots(), 44u);
}

// A refreshed room has 16 roots against 45 on a first visit, while the house and diyroom02 come
// back with their usual 62 and 21.
TEST_F(DiyPlacesTest, RefreshBringsBackTheBareRoom) {
  struct Case {
    std::string scene;
    Value params;
    size_t roots;
    bool keys;
  };
  const Case cases[] = {{"diyroom", Value::table(), 16, true},
                        {"diyroom", Value::object({{"isDiyhouse", true}}), 62, true},
                        {"diyroom02", Value::table(), 21, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + std::to_string(c.roots));
    auto* ml = revisit(c.scene, c.params);
    ASSERT_NE(ml, nullptr);
    // Marker values no refresh would write: where the keys are reset they turn into 2 and an empty
    // pool, and in diyroom02 they stay 33 and one entry.
    ST.setNumber(diy::kNowTblIndex, 33);
    ST.setTable(diy::kTblIndexPool, Value::list({Value(4)}));
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    sc->getButtonLayer()->onRefreshButton();
    // The refresh replaces the running scene, so time must pass before the new one is fetched.
    run(1.5f);
    auto* again = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    ASSERT_NE(again, sc);
    EXPECT_TRUE(again->_isReset);
    EXPECT_EQ(again->_isDiyhouse, c.params.get("isDiyhouse").truthy());
    EXPECT_EQ(placeRoots(), c.roots);
    EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), c.keys ? 2 : 33);
    EXPECT_EQ(ST.getTable(diy::kTblIndexPool).size(), c.keys ? 0u : 1u);
    EXPECT_EQ(ST.getNumber(diy::kFirstDiy), 1);
  }
}

TEST_F(DiyPlacesTest, BackButtonClearsTheGuideAdHoldInTheRoomOnly) {
  std::vector<std::string> tags;
  hostHooks.install(hook::kClearGuideAdLockPendingAfterDiyroomEnter, [&](const std::vector<Value>& a) {
    tags.push_back(a.empty() ? "" : a.front().asString());
    return Value();
  });
  for (auto [params, calls] : {std::pair{Value::table(), 1u}, std::pair{Value::object({{"isDiyhouse", true}}), 0u}}) {
    tags.clear();
    revisit("diyroom", params);
    dynamic_cast<MarketScene*>(Director::instance().getRunningScene())->onKeypadBackHandler();
    EXPECT_EQ(tags.size(), calls);
    if (calls) {
      EXPECT_EQ(tags.front(), "DiyroomButton:backToSelectScene");
    }
    // Lets the way back play on before the next round enters its place.
    run(0.5f);
  }
  // The hook holds a reference to the local list of tags, so it must be gone before this test
  // returns.
  hostHooks.uninstall(hook::kClearGuideAdLockPendingAfterDiyroomEnter);
}

}  // namespace
}  // namespace town::testsupport
