// The home's newcomer guide: when the guide layer is built, the opening act, the character-bar
// and sticker steps driven through touches as a child would, closing the sticker bar, a guide
// that halts without its guide character, and leaving in the middle of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/zvhome/layer/ButtonLayer.h"
#include "app/zvhome/layer/MainbLayer.h"
#include "app/zvhome/scene/ZvhomeScene.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "host/bar/fixed_bars.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/saved_layouts.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/services.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/guide_tool.h"

namespace town {
void register_market_zvhome(PackageRegistry& registry);
}

namespace town::zvhome {
namespace {

namespace fs = std::filesystem;

const char* const kText1 = "1：主角家进入引导";
const char* const kText2 = "2：主角家-吃蛋糕引导";
const char* const kText3 = "3：主角家-人物UI引导";
const char* const kText4 = "4：主角家-主角家完成";

class ZvhomeGuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("town-zvguide-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      register_market_zvhome(PackageRegistry::instance());
    } else {
      // The director's reset dropped the host's frame hook that runs the services clock.
      Director::instance().addFrameHook([](float dt) { soundSystem().update(dt); });
    }
    SavedLayouts::instance().clear();
    ST.setCommon(false);
    globals.set(setting::kAbUserType, 1);
    globals.set("MARKET_NEWUSER_GUIDE_STAGE", 1);
  }
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    fs::remove_all(dir_);
  }

  static void seconds(double s) {
    int n = int(std::lround(s * 60));
    for (int i = 0; i < n; ++i) Director::instance().step();
  }
  static ZvhomeScene* running() {
    return dynamic_cast<ZvhomeScene*>(Director::instance().getRunningScene());
  }
  static BaseMainLayer* enter(int floor = 1, Value extra = Value::table()) {
    Value p = extra;
    p["nowIndex"] = floor;
    game->enterScene("zvhome", p);
    for (int i = 0; i < 5; ++i) Director::instance().step();
    ZvhomeScene* sc = running();
    return sc ? sc->getMainLayer() : nullptr;
  }
  static MainbLayer* enterGuide() {
    auto* ml = dynamic_cast<MainbLayer*>(enter(1));
    EXPECT_NE(ml, nullptr) << "the guide layer was not built";
    return ml;
  }
  static int logCount(const std::string& part) {
    int n = 0;
    for (auto& l : releaseLogLines())
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  // Times (services clock) of the guide's analytics texts, in order.
  static std::vector<std::pair<std::string, double>> guideTexts() {
    std::vector<std::pair<std::string, double>> out;
    for (auto& e : analytics().events())
      if (e.name == "recordzvtwhm027" && !e.args.empty())
        out.push_back({e.args[0].toString(), e.time});
    return out;
  }
  static bool doneFlag() {
    ST.setCommon(true);
    bool done = ST.getBool(kStickerGuideDoneKey).value_or(false);
    ST.setCommon(false);
    return done;
  }
  static Point centre(Node* n) { return n->getBoundingBoxWorld().center(); }

  // A finger from a to b over `secs`, released at b unless `release` is false.
  int drag(Point a, Point b, double secs = 0.5, bool release = true) {
    int id = ++touchId_;
    auto& td = touchDispatcher();
    td.began(id, a);
    Director::instance().step();
    int n = std::max(1, int(std::lround(secs * 60)));
    for (int i = 1; i <= n; ++i) {
      td.moved(id, a + (b - a) * (float(i) / float(n)));
      Director::instance().step();
    }
    if (release) {
      td.ended(id, b);
      Director::instance().step();
    }
    return id;
  }
  void tap(Point p) {
    int id = ++touchId_;
    touchDispatcher().began(id, p);
    seconds(2.0 / 60);
    touchDispatcher().ended(id, p);
    Director::instance().step();
  }
  static RoleScrollview* row(MainbLayer* ml) { return roleScrollviewOf(ml); }
  static std::vector<LifeNode*> barRoles(MainbLayer* ml) {
    std::vector<LifeNode*> out;
    for (auto& h : row(ml)->_items)
      if (h && !isNodeGone(h) && h->getParent() == row(ml)) out.push_back(h.get());
    return out;
  }
  static ButtonLayer* buttons() { return dynamic_cast<ButtonLayer*>(running()->getButtonLayer()); }

  // From the entry through the opening act and the drag part of the character-bar step.
  void dragTwoCharactersOut(MainbLayer* ml) {
    seconds(6);  // 4.57 s opening act, 0.2 s, 0.8 s while the bar comes in
    ASSERT_TRUE(ml->hasIconGuide());
    auto roles = barRoles(ml);
    ASSERT_GE(roles.size(), 2u);
    drag(centre(roles.back()), Point(250, 300));
    seconds(0.8);
    drag(centre(roles[roles.size() - 2]), Point(330, 300));
    seconds(0.2);
  }
  // ... then the slide demonstration, the touch that ends it and the role bar quitting.
  void finishCharacterStep(MainbLayer* ml) {
    dragTwoCharactersOut(ml);
    seconds(1.5);
    tap(Point(900, 700));
    ASSERT_TRUE(ml->hasFinishRoleGuide());
    tap(Point(60 + float(globals.X_OFFSET()), 60));  // the role icon
    seconds(1.15);  // the bar goes down in 0.3 s, the step begins 0.8 s later
    ASSERT_TRUE(ml->_hasStartStickerGuide);
  }

  fs::path dir_;
  int touchId_ = 100;
};

// The guide layer is built only for a first ground-floor visit of the guide group at stage 1.
TEST_F(ZvhomeGuideTest, EntryTableByGroupStageFloorFlagsAndDoneFlag) {
  struct Row {
    const char* what;
    int group;
    Value stage;
    int floor;
    bool floorChange, disable, done;
    bool guide;
  };
  const Row rows[] = {
      {"guide entry", 1, 1, 1, false, false, false, true},
      {"upper floor", 1, 1, 2, false, false, false, false},
      {"floor change", 1, 1, 1, true, false, false, false},
      {"opted out", 1, 1, 1, false, true, false, false},
      {"guide done", 1, 1, 1, false, false, true, false},
      {"other group", 2, 1, 1, false, false, false, false},
      {"later stage", 1, 2, 1, false, false, false, false},
      {"no stage", 1, Value(), 1, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Director::instance().reset();
    SavedLayouts::instance().clear();
    globals.set(setting::kAbUserType, r.group);
    globals.set("MARKET_NEWUSER_GUIDE_STAGE", r.stage);
    ST.setCommon(true);
    ST.setBool(kStickerGuideDoneKey, r.done);
    ST.setCommon(false);
    Value extra = Value::object({{"arriveFloor", r.floorChange},
                                 {"isMulChange", r.floorChange},
                                 {"disableNewUserGuide", r.disable}});
    BaseMainLayer* ml = enter(r.floor, extra);
    ASSERT_NE(ml, nullptr);
    EXPECT_EQ(ml->className(), r.guide ? "Mainb" : "Main");
    ButtonLayer* bl = buttons();
    ASSERT_TRUE(bl && bl->_backBtn && bl->_refreshButton);
    EXPECT_EQ(bl->_backBtn->isVisible(), !r.guide);
    EXPECT_EQ(bl->_refreshButton->isVisible(), !r.guide);
    if (auto* guide = dynamic_cast<MainbLayer*>(ml)) {
      EXPECT_TRUE(bl->isZvhomeGuideButtonsLocked());
      EXPECT_EQ(guide->getConfigFilename(1), "ConfigB1");
      EXPECT_EQ(guide->getConfigFilename(2), "Config2");
      running()->_disableNewUserGuide = true;
      EXPECT_EQ(guide->getConfigFilename(1), "Config1");
      running()->_disableNewUserGuide = false;
    }
  }
}

TEST_F(ZvhomeGuideTest, OpeningActPlacesBothCharactersAndHandsOverOnTime) {
  MainbLayer* ml = enterGuide();
  ASSERT_NE(ml, nullptr);
  // The strip shows strip x 3300 in the middle of the screen and is locked.
  EXPECT_FLOAT_EQ(ml->_bg->getPositionX(), -3300 + V.cw);
  EXPECT_TRUE(ml->_bg->_touchLock);
  EXPECT_TRUE(ml->_bg->_sceneMoveLock);
  EXPECT_TRUE(ml->_noTouch);
  // Every lock line keeps the values from before the first lock.
  EXPECT_GE(logCount("[GUIDE_TRACE][ZvhomeMainb:lockZvhomeGuideScreenMove] reason="), 3);
  EXPECT_EQ(logCount("old_touch_lock=\ttrue"), 0);
  // The own character came out of the role bar; the guide character stands 150 units left of
  // its place in the guide table, and both are in the saved layout.
  LifeNode* own = ml->_diyRole.get();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->getParent(), ml->_bg.get());
  EXPECT_FLOAT_EQ(own->getPositionX(), 3406.2f);
  EXPECT_FLOAT_EQ(own->getPositionY(), 205);
  LifeNode* dd = ml->_dd.get();
  ASSERT_NE(dd, nullptr);
  EXPECT_EQ(dd->_name.toString(), "dd");
  EXPECT_FLOAT_EQ(dd->getPositionX(), 3360 - 150);
  EXPECT_FLOAT_EQ(dd->_myInfo.get("params").get("position").asPoint().x, 3210);

  auto texts = guideTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].first, kText1);
  seconds(2.1);
  Handle<Node> box = ml->_thinkBox;
  ASSERT_TRUE(box && !isNodeGone(box));
  EXPECT_EQ(box->getParent(), dd);
  seconds(2.8);
  texts = guideTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].first, kText2);
  EXPECT_EQ(texts[2].first, kText3);
  EXPECT_NEAR(texts[1].second - texts[0].second, 4.57, 0.05);
  EXPECT_NEAR(texts[2].second - texts[0].second, 4.77, 0.05);
  EXPECT_EQ(ml->_guideStep, 2);
  EXPECT_TRUE(isNodeGone(box));
  EXPECT_EQ(logCount("[GUIDE_TRACE][ZvhomeMainb:drinksGuide2] guide drink missing, skip to role "
                     "guide"),
            1);
}

// The ground floor first built from the ordinary table (reached by the stairs): "dd" stands far
// from the guide's view there, and is brought to its place in the guide's table first.
TEST_F(ZvhomeGuideTest, OpeningActPlaysInViewOnAFloorFirstBuiltFromTheOrdinaryTable) {
  BaseMainLayer* ordinary = enter(1, Value::object({{"arriveFloor", true}}));
  ASSERT_NE(ordinary, nullptr);
  ASSERT_EQ(dynamic_cast<MainbLayer*>(ordinary), nullptr);
  Director::instance().endRunningScene();
  MainbLayer* ml = enterGuide();
  ASSERT_NE(ml, nullptr);
  LifeNode* dd = ml->_dd.get();
  ASSERT_NE(dd, nullptr);
  EXPECT_EQ(dd->getParent(), ml->_bg.get());
  EXPECT_FLOAT_EQ(dd->getPositionX(), 3360 - 150);
  EXPECT_FLOAT_EQ(dd->_myInfo.get("params").get("position").asPoint().x, 3210);
  Point onScreen = dd->getBoundingBoxWorld().center();
  EXPECT_GT(onScreen.x, 0);
  EXPECT_LT(onScreen.x, V.w);
}

TEST_F(ZvhomeGuideTest, TheHubsHomeTileOpensTheGroundFloorWhileTheGuideIsDue) {
  struct Row {
    int group;
    double stage;
    bool done;
    bool floor1;
  };
  for (const Row& r : {Row{1, 1, false, true}, Row{1, 1, true, false}, Row{1, 2, false, false},
                       Row{2, 1, false, false}}) {
    SCOPED_TRACE(std::to_string(r.group) + "/" + std::to_string(r.stage) + "/" +
                 std::to_string(r.done));
    globals.set(setting::kAbUserType, r.group);
    globals.set("MARKET_NEWUSER_GUIDE_STAGE", r.stage);
    ST.setCommon(true);
    ST.setBool(kStickerGuideDoneKey, r.done);
    ST.setCommon(false);
    Value p = sceneRegistry().tileParams("zvhome");
    EXPECT_EQ(p.get("nowIndex").isNumber() && p.get("nowIndex").asInt() == 1, r.floor1);
  }
}

// The whole guide, touch by touch, then a second visit that gets the ordinary home.
TEST_F(ZvhomeGuideTest, ScriptedRunFinishesTheGuideAndTheNextVisitIsOrdinary) {
  MainbLayer* ml = enterGuide();
  ASSERT_NE(ml, nullptr);
  seconds(6);
  ASSERT_TRUE(ml->hasIconGuide());
  ASSERT_TRUE(ml->hasGuideTouchFilter());
  // Only the bar's characters can be touched; the hand points at one of them.
  EXPECT_EQ(LifeTool.getTouchNodeByPoint(centre(ml->_dd.get())), nullptr);
  EXPECT_NE(GuideTool.hand(ml), nullptr);
  auto roles = barRoles(ml);
  ASSERT_GE(roles.size(), 2u);
  drag(centre(roles.back()), Point(250, 300));
  EXPECT_EQ(logCount("dragRoleGuide] dragged_count=\t1"), 1);
  // The hand comes back 0.45 s after the count changed.
  GuideTool.removeHand(ml);
  seconds(0.5);
  EXPECT_NE(GuideTool.hand(ml), nullptr);
  // The second character completes the drag part only once it is let go.
  LifeNode* second = roles[roles.size() - 2];
  int finger = drag(centre(second), Point(330, 300), 0.5, false);
  seconds(0.5);
  EXPECT_EQ(logCount("complete partial role bar enter"), 0);
  touchDispatcher().ended(finger, Point(330, 300));
  seconds(0.1);
  EXPECT_EQ(logCount("[GUIDE_TRACE][ZvhomeMainb:dragRoleGuide] complete partial role bar enter"),
            1);
  EXPECT_EQ(second->getParent(), ml->_bg.get());
  // The slide demonstration starts 1.25 s later; the first touch ends the step.
  seconds(1.05);
  EXPECT_EQ(logCount("playZvhomeRoleUiSlideGuide] loop"), 0);
  seconds(0.2);
  EXPECT_EQ(logCount("playZvhomeRoleUiSlideGuide] loop"), 1);
  EXPECT_TRUE(ml->slideGuideHookInstalled());
  tap(Point(900, 700));
  EXPECT_TRUE(ml->hasFinishRoleGuide());
  EXPECT_FALSE(ml->_guideBeforeTouchCallback);
  EXPECT_FALSE(ml->hasGuideTouchFilter());
  EXPECT_FALSE(row(ml)->_zvhomeGuidePreventQuit);
  EXPECT_TRUE(ml->_bg->_touchLock);  // the strip stays where it is
  EXPECT_TRUE(ml->_waitRoleBarQuitForStickerGuide);
  // The child closes the role bar: the sticker step begins 0.8 s after it is down.
  tap(Point(60 + float(globals.X_OFFSET()), 60));
  seconds(0.3);
  EXPECT_EQ(logCount("[GUIDE_TRACE][ZvhomeMainb:onZvhomeGuideRoleBarQuit] start sticker guide "
                     "after role bar quit"),
            1);
  seconds(0.7);
  EXPECT_FALSE(ml->_hasStartStickerGuide);
  seconds(0.15);
  ASSERT_TRUE(ml->_hasStartStickerGuide);
  FixedNode* fixed = fixedNodeOf(ml);
  StickerBar* bar = fixed->_emojiBar.get();
  EXPECT_EQ(bar->_status, 1);
  EXPECT_EQ(bar->_bar->_key, "emoji");
  seconds(0.85);
  EXPECT_EQ(logCount("[GUIDE_TRACE][ZvhomeMainb:loadStickerGuideHand] key=\temoji"), 1);
  // The emoji sticker on the own character turns the bar to the movement page.
  LifeNode* own = ml->_diyRole.get();
  drag(centre(bar->_emojiIcons.front().get()), centre(own));
  EXPECT_EQ(ml->_stickerGuideStep, "movement");
  EXPECT_EQ(bar->_bar->_key, "movement");
  seconds(1.1);
  drag(centre(bar->_movementIcons.front().get()), centre(own));
  EXPECT_TRUE(ml->_hasFinishStickerGuide);
  EXPECT_TRUE(doneFlag());
  EXPECT_EQ(logCount("markZvhomeGuideDone] reason=\tfinishStickerGuide:complete"), 1);
  // Everything is given back; the sticker bar closes by itself later.
  EXPECT_FALSE(ml->_bg->_touchLock);
  EXPECT_FALSE(ml->_bg->_sceneMoveLock);
  EXPECT_FALSE(*ml->isZvhomeGuideUiButtonLocked());
  EXPECT_TRUE(buttons()->_backBtn->isVisible());
  EXPECT_TRUE(buttons()->_refreshButton->isVisible());
  EXPECT_EQ(bar->_status, 1);
  seconds(StickerBar::kAutoQuitTime + 0.5);
  EXPECT_EQ(bar->_status, 2);

  Director::instance().endRunningScene();
  auto texts = guideTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].first, kText1);
  EXPECT_EQ(texts[1].first, kText2);
  EXPECT_EQ(texts[2].first, kText3);
  EXPECT_EQ(texts[3].first, kText4);
  EXPECT_EQ(logCount("markZvhomeGuideDone"), 1);  // not again on leaving

  BaseMainLayer* again = enter(1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->className(), "Main");
  EXPECT_TRUE(buttons()->_backBtn->isVisible());
}

TEST_F(ZvhomeGuideTest, ClosingTheStickerBarFinishesTheGuideAndPageTurnsMoveTheHand) {
  MainbLayer* ml = enterGuide();
  ASSERT_NE(ml, nullptr);
  finishCharacterStep(ml);
  StickerBar* bar = fixedNodeOf(ml)->_emojiBar.get();
  seconds(0.85);
  ASSERT_NE(GuideTool.hand(ml), nullptr);
  // Turning away from the step's page removes the hand, turning back shows it at once.
  bar->changeStickerBar(true);
  EXPECT_EQ(GuideTool.hand(ml), nullptr);
  bar->changeStickerBar(true);
  EXPECT_NE(GuideTool.hand(ml), nullptr);
  // An emoji success while the step waits for movement changes nothing more.
  ml->_stickerGuideStep = "movement";
  ml->onNewUserStickerGuideSuccess("emoji");
  EXPECT_FALSE(ml->_hasFinishStickerGuide);
  ml->_stickerGuideStep = "emoji";

  fixedNodeOf(ml)->hide();
  bar->closeByChild();
  EXPECT_TRUE(ml->_hasFinishStickerGuide);
  EXPECT_EQ(bar->_status, 2);
  EXPECT_TRUE(fixedNodeOf(ml)->isVisible());
  EXPECT_TRUE(doneFlag());
  EXPECT_EQ(logCount("markZvhomeGuideDone] reason=\tfinishStickerGuide:close"), 1);
  EXPECT_FALSE(ml->_bg->_touchLock);
  EXPECT_TRUE(buttons()->_backBtn->isVisible());
  EXPECT_FALSE(ml->onNewUserStickerGuideClose());
}

// Without the guide character the guide stops at its start and gives the child the buttons
// and the strip back for the rest of the visit.
TEST_F(ZvhomeGuideTest, HaltWithoutGuideCharacterReleasesButtonsAndStrip) {
  PackageRegistry::instance().load("zvhome");
  SavedLayouts::instance().setList(
      "11", 1,
      Value::list({Value::object({{"node", "R_baby"},
                                  {"params", Value::object({{"position", Value::list({3300, 100})},
                                                            {"name", "baby"}})}})}));
  SavedLayouts::instance().flush();
  MainbLayer* ml = enterGuide();
  ASSERT_NE(ml, nullptr);
  seconds(1);  // past the game start's delayed locks
  EXPECT_EQ(ml->_dd.get(), nullptr);
  EXPECT_TRUE(ml->_guideHalted);
  EXPECT_FALSE(ml->_noTouch);
  EXPECT_FALSE(ml->_bg->_touchLock);
  EXPECT_FALSE(ml->_bg->_sceneMoveLock);
  EXPECT_FALSE(*ml->isZvhomeGuideUiButtonLocked());
  EXPECT_TRUE(buttons()->_backBtn->isVisible());
  EXPECT_TRUE(buttons()->_refreshButton->isVisible());
  EXPECT_EQ(logCount("unlockZvhomeGuideScreenMove] reason=\tmissingGuideRole"), 1);
  // An unlock without a lock writes nothing.
  ml->unlockZvhomeGuideScreenMove("again");
  EXPECT_EQ(logCount("unlockZvhomeGuideScreenMove] reason=\tagain"), 0);
  seconds(5);
  EXPECT_FALSE(ml->hasIconGuide());
  // Leaving still marks the guide done and records the end.
  Director::instance().endRunningScene();
  EXPECT_TRUE(doneFlag());
  EXPECT_EQ(logCount("markZvhomeGuideDone] reason=\texitScene"), 1);
  auto texts = guideTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].first, kText4);
}

TEST_F(ZvhomeGuideTest, LeavingDuringTheCharacterStepMarksTheGuideDone) {
  MainbLayer* ml = enterGuide();
  ASSERT_NE(ml, nullptr);
  dragTwoCharactersOut(ml);
  EXPECT_FALSE(doneFlag());
  Director::instance().endRunningScene();
  EXPECT_TRUE(doneFlag());
  EXPECT_EQ(enter(1)->className(), "Main");
}

}  // namespace
}  // namespace town::zvhome
