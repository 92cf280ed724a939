// The home's frame: scene entry and layer choice, first-run defaults, music, floor-begin
// event, flat pictures of the other floor, floor change, pop-ups closed before leaving,
// button lock, advertisement answer, hit masks and the elevator pop-up.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/hospital/node/PopupElevator.h"
#include "app/zvhome/layer/ButtonLayer.h"
#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/node/S_normal.h"
#include "app/zvhome/scene/ZvhomeScene.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/popup/base_popup.h"
#include "host/saved_layouts.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/native.h"
#include "host/services/services.h"
#include "host/services/sound.h"
#include "host/services/storage.h"

namespace town {
// Declared by hand and kept in namespace town: inside town::zvhome they would name different
// functions and the link would fail.
void register_market_zvhome(PackageRegistry& registry);
void register_market_hospital(PackageRegistry& registry);
}  // namespace town

namespace town::zvhome {
namespace {

namespace fs = std::filesystem;

// Each test gets its own storage directory and an empty director, while the host and the two
// packages are set up once and shared by the tests of the process.
class ZvhomeFrameTest : public ::testing::Test {
 protected:
  // The directory name joins the process id and the test name, so runs side by side do not share
  // files; it is still removed first in case an earlier run with the same id left one behind.
  // Services come up before the host set-up.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("town-zvframe-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    // Host set-up and package registration act on process-wide singletons, so they run for the
    // first test alone.
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      register_market_zvhome(PackageRegistry::instance());
      register_market_hospital(PackageRegistry::instance());
    }
    SavedLayouts::instance().clear();
    // Leaves the common scope and selects the home's package, so keys the tests write through ST
    // are the ones the home reads.
    ST.setCommon(false);
    ST.setPackage("zvhome");
  }
  // The scene goes first, while the services its nodes may still use are running. The directory
  // goes last because the services were started on it.
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    fs::remove_all(dir_);
  }

  // Runs frames by hand; no real time passes, so waits in these tests are counted in frames.
  static void steps(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }
  // Null when nothing runs or when the running scene is of another type, so callers assert the
  // result before using it.
  static ZvhomeScene* running() {
    return dynamic_cast<ZvhomeScene*>(Director::instance().getRunningScene());
  }
  // Null as well when the scene's main layer is not a MainLayer; a test that gets a pointer has
  // therefore checked the type too.
  static MainLayer* mainLayer() {
    auto* sc = running();
    return sc ? dynamic_cast<MainLayer*>(sc->getMainLayer()) : nullptr;
  }
  // The five frames let the director make the new scene the running one before it is returned. The
  // default argument is evaluated at each call, so calls without parameters do not share a table.
  static ZvhomeScene* enter(Value params = Value::table()) {
    game->enterScene("zvhome", params);
    steps(5);
    return running();
  }
  // Counts lines that contain the text, not occurrences: a line holding it twice counts once.
  static int logCount(const std::string& part) {
    int n = 0;
    for (auto& l : releaseLogLines())
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  // The flag lives in the common scope. The switch back is needed, or the ST calls that follow
  // would read and write common keys instead of the home's.
  static void setStickerDone(bool done) {
    ST.setCommon(true);
    ST.setBool(kStickerGuideDoneKey, done);
    ST.setCommon(false);
  }

  fs::path dir_;
};

// The stage is set so that the guide would be due on floor 1; a missing nowIndex must still open
// floor 2, where the guide layer is not used.
TEST_F(ZvhomeFrameTest, EntryWithoutParametersOpensTheUpperFloorWhateverTheGuide) {
  globals.set("MARKET_NEWUSER_GUIDE_STAGE", 1);  // group 1 by default: the guide is due
  ZvhomeScene* sc = enter();
  ASSERT_NE(sc, nullptr);
  EXPECT_EQ(sc->_nowIndex, 2);
  EXPECT_FALSE(sc->usesGuideLayer());
  MainLayer* ml = mainLayer();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->className(), "Main");
  EXPECT_EQ(ml->_nowIndex, 2);
  EXPECT_EQ(ml->_sceneId, 11);
  ASSERT_TRUE(ml->_bg);
  EXPECT_FLOAT_EQ(ml->_bg->myWidth, 5050);
  // The leftmost position of the background, where its right end meets the right end of the
  // screen: a screen 1000 wide would give -4050.
  EXPECT_FLOAT_EQ(ml->_bg->minX, V.fullSize.width - 5050);
  EXPECT_EQ(ml->getFloorEdgePos().size(), 39u);  // the upper floor's walk polygon
  // The index is picked at random, so either value passes.
  EXPECT_TRUE(ml->_randMonoIndex == 1 || ml->_randMonoIndex == 2);
  EXPECT_EQ(ml->getFloorNode(), ml->_bg.get());
  // The caller's table is not changed by the default floor.
  Value params = Value::table();
  // Here the test keeps its own handle on the table, so a default floor written into it by the
  // scene would show up.
  enter(params);
  EXPECT_FALSE(params.has("nowIndex"));
}

// The guide is due for group 1 at stage 1 on floor 1 with no flag set and the sticker guide not
// done. The skip line appears when group and stage fit but the floor, a flag or the finished guide
// rules it out; another group, a later stage or no stage stays silent.
TEST_F(ZvhomeFrameTest, LayerChoiceByGroupStageFloorAndFlags) {
  // The expectations follow whether the guide layer's module can be imported, so the test holds in
  // builds with and without it.
  bool guideBuilt =
      PackageRegistry::instance().importModule("app.zvhome.layer.MainbLayer") != nullptr;
  struct Row {
    const char* what;
    int group;
    // A Value and not an int, so that the last row can set the stage to nil.
    Value stage;
    int floor;
    bool arrive, mulChange, disable, done;
    bool guide;  // the guide layer is due
    bool skipLine;
  };
  const Row rows[] = {
      {"guide entry", 1, 1, 1, false, false, false, false, true, false},
      {"upper floor", 1, 1, 2, false, false, false, false, false, true},
      {"floor change", 1, 1, 1, true, true, false, false, false, true},
      {"opted out", 1, 1, 1, false, false, true, false, false, true},
      {"guide done", 1, 1, 1, false, false, false, true, false, true},
      {"other group", 2, 1, 1, false, false, false, false, false, false},
      {"later stage", 1, 2, 1, false, false, false, false, false, false},
      {"no stage", 1, Value(), 1, false, false, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Cleared for each row because the counts below expect exactly 0 or 1 lines from this row
    // alone.
    clearReleaseLog();
    globals.set(setting::kAbUserType, r.group);
    globals.set("MARKET_NEWUSER_GUIDE_STAGE", r.stage);
    setStickerDone(r.done);
    Value p = Value::object({{"nowIndex", r.floor},
                             {"arriveFloor", r.arrive},
                             {"isMulChange", r.mulChange},
                             {"disableNewUserGuide", r.disable}});
    // The scene is built without the director, so nothing but the explicit calls writes to the
    // log. ctor takes the parameters and has to run before the layer names are asked for.
    auto sc = std::make_shared<ZvhomeScene>();
    sc->ctor(p);
    auto names = sc->getLayerNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], "button");
    // Due is not enough: without the module the scene falls back to the ordinary layer and logs
    // that once. usesGuideLayer must report the layer really chosen, not the one that was due.
    bool mainb = r.guide && guideBuilt;
    EXPECT_EQ(names[0], mainb ? "mainb" : "main");
    EXPECT_EQ(sc->usesGuideLayer(), mainb);
    EXPECT_EQ(logCount("[GUIDE_TRACE][ZvhomeScene:getLayerNames] skip zvhome guide floor="),
              r.skipLine ? 1 : 0);
    EXPECT_EQ(logCount("guide layer not available"), r.guide && !guideBuilt ? 1 : 0);
  }
  // The skip line's values, in order.
  clearReleaseLog();
  // Group, stage and floor all fit, so the finished sticker guide is the sole reason for skipping
  // and guideDone is the one value printed as true. Tabs separate the values, and the comparison
  // covers the whole line.
  globals.set(setting::kAbUserType, 1);
  globals.set("MARKET_NEWUSER_GUIDE_STAGE", 1);
  setStickerDone(true);
  auto sc = std::make_shared<ZvhomeScene>();
  sc->ctor(Value::object({{"nowIndex", 1}}));
  sc->getLayerNames();
  ASSERT_FALSE(releaseLogLines().empty());
  EXPECT_EQ(releaseLogLines().back(),
            "[GUIDE_TRACE][ZvhomeScene:getLayerNames] skip zvhome guide floor=\t1\t "
            "disableNewUserGuide=\tfalse\t arriveFloor=\tfalse\t isMulChange=\tfalse\t "
            "guideDone=\ttrue");
  // The host's stage getter wins over the global.
  setStickerDone(false);
  // The global says 3 and the hook says 1. Had the global won, there would be no skip line either,
  // so the check after it is the one that decides: the guide layer is chosen, or reported as not
  // available.
  globals.set("MARKET_NEWUSER_GUIDE_STAGE", 3);
  hostHooks.install(hook::kGetNewUserGuideStage,
                    [](const std::vector<Value>&) { return Value(1); });
  clearReleaseLog();
  sc->getLayerNames();
  EXPECT_EQ(logCount("skip zvhome guide"), 0);
  EXPECT_TRUE(sc->usesGuideLayer() || logCount("guide layer not available") == 1);
}

// Loads the package twice. The first load fills missing keys with 1; the second must leave stored
// values alone but replace the jigsaw table.
TEST_F(ZvhomeFrameTest, DefaultsWrittenOnceWhileJigsawProgressClearsEachRun) {
  // Loading replaces the global game object, so the old one is kept here for comparison.
  auto before = game;
  ASSERT_TRUE(PackageRegistry::instance().load("zvhome"));
  EXPECT_NE(game, before);  // the package's own game object
  EXPECT_EQ(game->TAG, "game");
  for (const char* key : {"MARKET_FIRSET_ENTER_SCENE11", "DRAW_BOARD_INDEX", "ZVHOME_CAKE_INDEX"})
    EXPECT_EQ(storageBackend().get(std::string("market_zvhome_") + key).asNumber(), 1) << key;
  // Values other than the default 1, so a second load that wrote the defaults again would be
  // noticed.
  ST.setNumber("DRAW_BOARD_INDEX", 7);
  ST.setNumber("ZVHOME_CAKE_INDEX", 3);
  // The change is made through the fetched value and reaches the global table, as the assert
  // confirms by reading it again. Without that, the check for cleared flags would pass even if
  // nothing had been reset.
  Value puzzles = globals.get("PUZZLES_CONFIG");
  puzzles.at(2).at(5) = Value(true);
  ASSERT_TRUE(globals.get("PUZZLES_CONFIG").at(2).at(5).truthy());

  ASSERT_TRUE(PackageRegistry::instance().load("zvhome"));
  EXPECT_EQ(ST.getNumber("DRAW_BOARD_INDEX"), 7);
  EXPECT_EQ(ST.getNumber("ZVHOME_CAKE_INDEX"), 3);
  Value fresh = globals.get("PUZZLES_CONFIG");
  // The sizes are asserted before indexing: 5 lists of 12 flags, all false again after the second
  // load.
  ASSERT_EQ(fresh.size(), 5u);
  for (size_t b = 0; b < 5; ++b) {
    ASSERT_EQ(fresh.at(b).size(), 12u);
    for (size_t p = 0; p < 12; ++p) EXPECT_FALSE(fresh.at(b).at(p).truthy()) << b << "," << p;
  }
}

// A missing status counts as on and is stored as 2; a stored 1 means off and stays 1. The music is
// started in all three cases and the status decides just whether its volume is raised.
TEST_F(ZvhomeFrameTest, MusicStartsSilentAndRisesOnlyWhenOn) {
  struct Row {
    const char* what;
    std::optional<int> stored;
    bool heard;
    int after;
  };
  const Row rows[] = {{"absent", std::nullopt, true, 2}, {"on", 2, true, 2}, {"off", 1, false, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Director and sound records are reset for each row, and the status is stored before entering
    // because the layer takes it up on entry.
    Director::instance().reset();
    soundSystem().reset();
    ST.setPackage("zvhome");
    if (r.stored)
      ST.setNumber(MainLayer::kSoundStatusKey, *r.stored);
    else
      ST.remove(MainLayer::kSoundStatusKey);
    enter();
    MainLayer* ml = mainLayer();
    ASSERT_NE(ml, nullptr);
    EXPECT_EQ(ml->_bgmStatus, r.after);
    EXPECT_EQ(ST.getNumber(MainLayer::kSoundStatusKey), r.after);
    ASSERT_EQ(ml->_musicTable.size(), 1u);
    int handle = ml->_musicTable[0].id();
    int starts = 0, raised = 0;
    // The records may hold other sounds, so they are filtered by the music's handle. Raising shows
    // up as a fade to volume 1 in 0 seconds; it must occur once when on and not at all when off.
    for (auto& rec : soundSystem().records()) {
      if (rec.handle != handle) continue;
      if (rec.op == "start") {
        ++starts;
        EXPECT_EQ(rec.id, "bgm26107001");
      }
      if (rec.op == "fade" && rec.value == 1.0 && rec.seconds == 0.0) ++raised;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(raised, r.heard ? 1 : 0);
    // Checks the volume the records lead to, so a later change back to silence would not slip
    // through.
    auto st = soundSystem().state(ml->_musicTable[0]);
    ASSERT_TRUE(st.has_value());
    EXPECT_DOUBLE_EQ(st->volume, r.heard ? 1.0 : 0.0);
  }
}

// Entering floor 1 must record that floor's event once and not the other floor's. An index without
// a known event must add neither an event nor a log line.
TEST_F(ZvhomeFrameTest, FloorBeginEventOnlyWhenTheRecorderKnowsIt) {
  auto count = [](const std::string& name) {
    int n = 0;
    for (auto& e : analytics().events())
      if (e.name == name) ++n;
    return n;
  };
  enter(Value::object({{"nowIndex", 1}}));
  EXPECT_EQ(count("recordZvhomeFloor1Begin"), 1);
  EXPECT_EQ(count("recordZvhomeFloor2Begin"), 0);
  MainLayer* ml = mainLayer();
  ASSERT_NE(ml, nullptr);
  // Both the event count and the log are taken fresh right before the direct call, so what
  // entering the scene recorded does not count.
  size_t before = analytics().events().size();
  clearReleaseLog();
  ml->_nowIndex = 3;  // no such event
  ml->recordFloorBegin();
  EXPECT_EQ(analytics().events().size(), before);
  EXPECT_TRUE(releaseLogLines().empty());
}

// Tile pictures of the floor below, by day and by night with or without the night file.
TEST_F(ZvhomeFrameTest, FalseFloorUsesNightTilesOnlyWhereTheFileExists) {
  // A resource folder of the test's own with a night picture for tile 1 and none for tile 2, so
  // one floor shows both outcomes.
  fs::path res = dir_ / "res";
  fs::create_directories(res / "zvhome/init");
  {
    // The picture is a blank 4 by 4 image; what the test needs is that the file exists under the
    // right name.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    ASSERT_TRUE(writePng(s, (res / "zvhome/init/1_night_1.png").string()));
    cairo_surface_destroy(s);
  }
  auto& tc = TextureCache::instance();
  // The texture cache is a singleton that outlives the test, so its paths are saved before the
  // extra one is added and put back at the end.
  auto savedPaths = tc.searchPaths();
  tc.addSearchPath(res.string() + "/");
  struct Row {
    const char* what;
    bool night;
    const char* tile1;
  };
  // By day the night file is ignored although it exists; by night tile 1 uses it under its path
  // with the package folder.
  const Row rows[] = {{"day", false, "init/1_1.png"}, {"night", true, "zvhome/init/1_night_1.png"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Director::instance().reset();
    // Set before entering, so the layer is built with the right time of day.
    globals.set("IS_MARKET_NIGHT", r.night);
    enter();
    MainLayer* ml = mainLayer();
    ASSERT_NE(ml, nullptr);
    ml->loadFalseFloor(false);  // two floors: the other one is always one floor away
    ASSERT_TRUE(ml->_floors.count(1));
    Node* below = ml->_floors[1].get();
    // The floor below hangs at a negative y, under the one on screen.
    EXPECT_FLOAT_EQ(below->getPositionY(), -744);
    ASSERT_EQ(below->getChildrenCount(), 2u);  // the screen covers tiles 1 and 2
    auto* t1 = dynamic_cast<Sprite*>(below->getChildren()[0].get());
    auto* t2 = dynamic_cast<Sprite*>(below->getChildren()[1].get());
    ASSERT_TRUE(t1 && t2);
    EXPECT_EQ(t1->getPicture(), r.tile1);
    EXPECT_EQ(t2->getPicture(), "init/1_2.png");  // no night file: the day tile
    // Tiles are anchored at their lower left corner and laid side by side 1024 apart, so tile 2
    // starts where tile 1 ends.
    EXPECT_EQ(t2->getPosition(), Point(1024, 0));
    EXPECT_EQ(t2->getAnchorPoint(), Point(0, 0));
  }
  tc.setSearchPaths(savedPaths);
}

// Going up at stage 1 must pass disableNewUserGuide on to the next scene and log it; going down,
// or going up at stage 2, must do neither. The arrival flags and the x position are carried over
// in all rows.
TEST_F(ZvhomeFrameTest, FloorChangeKeepsXAndSwitchesTheGuideOffOnlyGoingUp) {
  struct Row {
    const char* what;
    int from, to;
    int stage;
    bool disable;
  };
  const Row rows[] = {{"up during the guide", 1, 2, 1, true},
                      {"down during the guide", 2, 1, 1, false},
                      {"up after the guide", 1, 2, 2, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Director::instance().reset();
    clearReleaseLog();
    globals.set("MARKET_NEWUSER_GUIDE_STAGE", r.stage);
    setStickerDone(true);  // the ordinary layers on both floors
    enter(Value::object({{"nowIndex", r.from}}));
    MainLayer* ml = mainLayer();
    ASSERT_NE(ml, nullptr);
    // A position set by hand, so finding the same x on the next floor shows it was handed over and
    // not chosen there.
    ml->_bg->setPositionX(-300);
    ml->enterNextFloor(r.to, true, true);
    EXPECT_EQ(logCount("[GUIDE_TRACE][ZvhomeMain:enterNextFloor] disable zvhome guide for floor "
                       "change, target_floor="),
              r.disable ? 1 : 0);
    // Gives the floor change time to finish; the new scene is looked up after it.
    steps(60);
    ZvhomeScene* sc = running();
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->_nowIndex, r.to);
    EXPECT_EQ(sc->_params.get("disableNewUserGuide").truthy(), r.disable);
    EXPECT_TRUE(sc->_arriveFloor);
    EXPECT_TRUE(sc->_isMulChange);
    EXPECT_TRUE(sc->_isFadeWhite);
    EXPECT_FALSE(sc->usesGuideLayer());
    MainLayer* next = mainLayer();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, ml);
    EXPECT_FLOAT_EQ(next->_bg->getPositionX(), -300);
  }
}

// Leaving with a play open runs the play's closing first (what it saves on closing is saved).
TEST_F(ZvhomeFrameTest, OpenPopupClosesBeforeTheHomeIsLeft) {
  // Both ways of leaving, the back key and a floor change, must close the open pop-up.
  for (bool byBackKey : {true, false}) {
    SCOPED_TRACE(byBackKey ? "back key" : "floor change");
    Director::instance().reset();
    clearReleaseLog();
    ZvhomeScene* sc = enter();
    MainLayer* ml = mainLayer();
    ASSERT_NE(ml, nullptr);
    ml->loadPuzzlesPopup();
    EXPECT_EQ(logCount("[GUIDE_TRACE][ZvhomeMain:loadPuzzlesPopup] stage=\tnil\t hasIconGuide=\t"
                       "nil\t hasFinishRoleGuide=\tnil\t popup=\tnil"),
              1);
    // The layer's _popup must be a BasePopup, since the test relies on its closed state.
    auto* popup = dynamic_cast<BasePopup*>(ml->_popup.get());
    ASSERT_NE(popup, nullptr);
    // Holds shared ownership, so the pop-up can still be asked whether it closed after the layer
    // has let go of it.
    auto keep = popup->selfAs<BasePopup>();
    EXPECT_EQ(popup->getLocalZOrder(), 50);
    // Touches on the home are blocked while the pop-up is open.
    EXPECT_TRUE(ml->_noTouch);
    // Lets the opening finish. The pop-up must still be open afterwards, or the check at the end
    // would prove nothing.
    steps(30);
    ASSERT_FALSE(popup->isClosed());
    if (byBackKey)
      sc->onKeypadBackHandler();
    else
      ml->enterNextFloor(1, true, true);
    // No frame runs between leaving and this check, so the closing has to happen inside the
    // leaving call and not on a later frame.
    EXPECT_TRUE(popup->isClosed());
  }
}

// Locked only while the guide layer leads the child on the ground floor; a guide entry that
// had to open the ordinary layer keeps its buttons.
TEST_F(ZvhomeFrameTest, ButtonsLockedOnlyWhileTheGuideLayerRuns) {
  // Stage 1 holds for both floors, so the floor alone decides: floor 1 gets the guide layer and
  // floor 2 the ordinary one.
  globals.set("MARKET_NEWUSER_GUIDE_STAGE", 1);
  for (int floor : {1, 2}) {
    SCOPED_TRACE(floor);
    Director::instance().reset();
    clearReleaseLog();
    ZvhomeScene* sc = enter(Value::object({{"nowIndex", floor}}));
    ASSERT_NE(sc, nullptr);
    auto* bl = dynamic_cast<ButtonLayer*>(sc->getButtonLayer());
    ASSERT_NE(bl, nullptr);
    // Settles which half of the loop applies. The floor 1 pass ends at continue, and the rest is
    // checked on floor 2.
    EXPECT_EQ(sc->usesGuideLayer(), floor == 1);
    if (sc->usesGuideLayer()) {
      // The guide runs: back and refresh are locked and hidden, and the back key is held.
      EXPECT_TRUE(bl->isZvhomeGuideButtonsLocked());
      ASSERT_TRUE(bl->_backBtn && bl->_refreshButton);
      EXPECT_FALSE(bl->_backBtn->isVisible());
      EXPECT_FALSE(bl->_refreshButton->isVisible());
      // While locked, the back key must not even begin leaving, so leaving_ stays false.
      sc->onKeypadBackHandler();
      EXPECT_FALSE(bl->leaving_);
      continue;
    }
    EXPECT_FALSE(bl->isZvhomeGuideButtonsLocked());
    ASSERT_TRUE(bl->_backBtn && bl->_refreshButton);
    EXPECT_TRUE(bl->_backBtn->isVisible());
    EXPECT_TRUE(bl->_refreshButton->isVisible());
    EXPECT_EQ(
        logCount("[GUIDE_TRACE][ZvhomeButton:refreshZvhomeGuideButtonsVisible] visible=\ttrue"), 1);
    // Group 1 below stage 2: straight back to the hub with the bypass line.
    sc->onKeypadBackHandler();
    // On floor 2 the same key is not held: no blocking line, one bypass line, and leaving_ is set
    // at once.
    EXPECT_EQ(logCount("block during zvhome guide"), 0);
    EXPECT_EQ(logCount("[GUIDE_TRACE][ZvhomeButton:backToSelectScene] bypass loading/native "
                       "interstitial stage=\t1"),
              1);
    EXPECT_TRUE(bl->leaving_);
  }
}

// The ad is refused in one row, group 1 with stored stage 1. A missing stage does not count as a
// running guide, and group 2 gets the ad even at stage 0.
TEST_F(ZvhomeFrameTest, NativeAdAnswerByGroupAndStoredStage) {
  struct Row {
    const char* what;
    int group;
    // Empty means the key is removed, which the log prints as nil and which differs from a stored
    // 0.
    std::optional<double> stored;
    bool answer;
    const char* line;
  };
  const Row rows[] = {
      {"guide running", 1, 1, false, "guide_stage=\t1\t result=\tfalse"},
      {"guides done", 1, 2, true, "guide_stage=\t2\t result=\ttrue"},
      {"no stage", 1, std::nullopt, true, "guide_stage=\tnil\t result=\ttrue"},
      {"other group", 2, 0, true, "guide_stage=\t0\t result=\ttrue"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    clearReleaseLog();
    globals.set(setting::kAbUserType, r.group);
    if (r.stored)
      ST.setNumber("MARKET_NEWUSER_GUIDE_STAGE", *r.stored);
    else
      ST.remove("MARKET_NEWUSER_GUIDE_STAGE");
    // A bare scene is enough, without ctor or director: the answer follows from the group and the
    // stored stage.
    ZvhomeScene sc;
    EXPECT_EQ(sc.isShowNativeAd(), r.answer);
    EXPECT_EQ(logCount(std::string("[AD_TRACE][ZvhomeScene:isShowNativeAd] ") + r.line), 1);
  }
}

// Tag 2 accepts the duster and refuses the umbrella; tag 3 does the reverse. Without a tag the
// node passes the question on.
TEST_F(ZvhomeFrameTest, HitMaskDropsByTag) {
  enter();
  MainLayer* ml = mainLayer();
  ASSERT_NE(ml, nullptr);
  // Builds a prop through the loader, as a layout entry would, and hangs it on the strip.
  auto prop = [&](const char* cls) {
    Value e =
        Value::object({{"node", cls}, {"params", Value::object({{"position", Point(500, 300)}})}});
    LifeNode* n = LifeTool.loadUI(e, ml->_bg.get());
    EXPECT_NE(n, nullptr) << cls;
    return n;
  };
  LifeNode* duster = prop("D_clean_tool");
  LifeNode* umbrella = prop("D_umbrella");
  ASSERT_TRUE(duster && umbrella);
  // The category is the class name in lower case. It is checked first, so a wrong name fails here
  // and not as a puzzling answer from a mask.
  ASSERT_EQ(duster->_categoryName, "d_clean_tool");
  ASSERT_EQ(umbrella->_categoryName, "d_umbrella");

  auto column = [&](int tag) {
    return S_normal::create(Value::object({{"position", Point(250, 150)}, {"tag", tag}}),
                            ml->_bg.get(), 499);
  };
  auto dusterColumn = column(2), umbrellaColumn = column(3);
  // No contentSize was given, so this is the default size; the untagged node further down
  // overrides it with 40 by 60.
  EXPECT_EQ(dusterColumn->getContentSize(), Size(100, 100));
  EXPECT_EQ(dusterColumn->_categoryName, "s_normal");
  EXPECT_FALSE(dusterColumn->staticJudgeNode(umbrella));
  EXPECT_FALSE(umbrellaColumn->staticJudgeNode(duster));
  EXPECT_TRUE(umbrellaColumn->staticJudgeNode(umbrella));
  EXPECT_TRUE(dusterColumn->staticJudgeNode(duster));

  // Untagged: the parent's answer, or the floor when the parent is the strip.
  auto holder =
      S_normal::create(Value::object({{"position", Point(900, 0)}, {"tag", 2}}), ml->_bg.get(), 1);
  // Its parent is the tag-2 holder and not the strip, so both answers must match those of a tag-2
  // node.
  auto forwarding =
      S_normal::create(Value::object({{"contentSize", Size(40, 60)}}), holder.get(), 1);
  EXPECT_EQ(forwarding->getContentSize(), Size(40, 60));
  EXPECT_FALSE(forwarding->staticJudgeNode(umbrella));  // the tag-2 holder refuses an umbrella
  EXPECT_TRUE(forwarding->staticJudgeNode(duster));
  auto onStrip = S_normal::create(Value::table(), ml->_bg.get(), 1);
  EXPECT_TRUE(onStrip->staticJudgeNode(umbrella));
}

// Follows the elevator from opening to arrival: one pop-up in spite of two calls, the floor list,
// then a press that leads to floor 1.
TEST_F(ZvhomeFrameTest, ElevatorPopupListsTheFloorsAndChangesFloor) {
  enter();
  MainLayer* ml = mainLayer();
  ASSERT_NE(ml, nullptr);
  ml->loadElevatorPopup();
  ml->loadElevatorPopup();  // within 0.5 s: ignored
  int popups = 0;
  BasePopup* popup = nullptr;
  // Pop-ups are looked for among the layer's children, and the count shows that the second call
  // added none.
  for (auto& c : ml->getChildren())
    if (auto* p = dynamic_cast<BasePopup*>(c.get())) {
      ++popups;
      popup = p;
    }
  ASSERT_EQ(popups, 1);
  EXPECT_EQ(popup->className(), "PopupElevator");
  EXPECT_FLOAT_EQ(popup->_size, 1.2f);
  // Waits until the pop-up has finished appearing; _isAppear is false again by then.
  steps(40);
  EXPECT_FALSE(ml->_isAppear);
  ASSERT_TRUE(popup->_frame);
  // Collected in child order, so the comparison checks the order of the floors as well as their
  // pictures. Other sprites in the frame are passed over.
  std::vector<std::string> items;
  for (auto& c : popup->_frame->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(c.get());
        s && s->getPicture().find("s_frame") != std::string::npos)
      items.push_back(s->getPicture());
  // Floor 1 at the bottom, floor 2 (the floor shown) marked.
  EXPECT_EQ(items, (std::vector<std::string>{"common/elevator/s_frame1.png",
                                             "common/elevator/s_frame2.png"}));

  auto* elevator = dynamic_cast<hospital::PopupElevator*>(popup);
  ASSERT_NE(elevator, nullptr);
  // Set by hand because the handler is called directly, without a touch on the button.
  elevator->_isTouch = true;
  elevator->onFloorButton(1);
  // Locked within the same call, before any frame has run, so the home takes no further touches
  // during the ride.
  EXPECT_TRUE(ml->_noTouch);
  // Turns 1.6 seconds into frames and adds 40 for the scene change: at 60 frames a second that
  // makes about 96 + 40.
  steps(int(1.6f / Director::kFrameTime) + 40);
  ZvhomeScene* sc = running();
  ASSERT_NE(sc, nullptr);
  EXPECT_EQ(sc->_nowIndex, 1);
  EXPECT_TRUE(sc->_arriveFloor);
}

}  // namespace
}  // namespace town::zvhome
