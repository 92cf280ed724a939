// The first DIY room's newcomer guide: when it is due, the entry and exit analytics, the
// default sofa it takes away, the strip glides, the first-screen window and the fly-out of
// the box stage, the box opening once, the design-button and sofa steps with the before-touch
// hook, the bounded wait for the sofa, and leaving in the middle.
#include "diy_fixture.h"

#include "app/diyroom/layer/MainbLayer.h"
#include "host/diy/diyroom_tool.h"
#include "host/layers/base_button_layer.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/storage.h"

namespace town::testsupport {
namespace {

using diyroom::MainbLayer;

constexpr const char* kBoxDone = "MARKET_DIYROOM_BOX_GUIDE_DONE";
constexpr const char* kSofaDone = "MARKET_DIYROOM_SOFA_GUIDE_DONE";

class DiyGuideTest : public DiyTest {
 protected:
  void SetUp() override {
    DiyTest::SetUp();
    globals.set("MARKET_NEWUSER_GUIDE_STAGE", 2);
    globals.set("HOST_AB_USER_TYPE", 1);
    // The guide's keys live under the room's package prefix.
    PackageRegistry::instance().load("diyroom");
    clearReleaseLog();
  }
  MainbLayer* enterRoom() { return dynamic_cast<MainbLayer*>(enter("diyroom")); }
  MainbLayer* again() { return dynamic_cast<MainbLayer*>(revisit("diyroom")); }
  // Events of that name (and first argument) recorded since event number `from`.
  static int events(const std::string& name, const std::string& arg = "", size_t from = 0) {
    int n = 0;
    auto& all = analytics().events();
    for (size_t i = from; i < all.size(); ++i)
      if (all[i].name == name && (arg.empty() || (!all[i].args.empty() && all[i].args[0].toString() == arg))) ++n;
    return n;
  }
  static int traces(const std::string& part) {
    int n = 0;
    for (auto& l : releaseLogLines())
      if (l.rfind("[GUIDE_TRACE][DiyroomMainb:", 0) == 0 && l.find(part) != std::string::npos) ++n;
    return n;
  }
  static bool stored(const char* key) { return ST.getBool(key).value_or(false); }
  static DiyContentBar* bar(MainbLayer* l) { return dynamic_cast<DiyContentBar*>(l->_diyContentBar.get()); }
  static DiyUi* ui(MainbLayer* l) { return dynamic_cast<DiyUi*>(l->_diyUi.get()); }
  // The box stage runs by itself (auto-open) to the design-button step.
  void throughBoxStage() { run(12); }
  void tapDesignButton() {
    tapAt(Point(964, 618));
    run(1);
  }
  static int sofasAt(Point p) {
    int n = 0;
    for (auto& c : LifeTool.strip()->getChildren())
      if (auto* l = asLife(c.get()); l && !l->isRemoved() && l->className() == "S_sofa" &&
                                     l->_myInfo.get("params").get("position").asPoint() == p)
        ++n;
    return n;
  }
};

TEST_F(DiyGuideTest, DueOnlyForTheGuideGroupAtStageTwoUntilDone) {
  struct Case {
    const char* what;
    int stage, group;
    bool oldNoGuide, sofaDone, due;
  };
  const Case cases[] = {
      {"newcomer", 2, 1, false, false, true},  {"finished", 2, 1, false, true, false},
      {"other group", 2, 0, false, false, false}, {"stage 3", 3, 1, false, false, false},
      {"old user", 2, 1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t from = analytics().events().size();
    globals.set("MARKET_NEWUSER_GUIDE_STAGE", c.stage);
    globals.set("HOST_AB_USER_TYPE", c.group);
    globals.set("HOST_OLD_USER_NO_GUIDE", c.oldNoGuide);
    ST.setBool(kSofaDone, c.sofaDone);
    BaseDiyMainLayer* ml = enter("diyroom");
    ASSERT_NE(ml, nullptr);
    auto* gl = dynamic_cast<MainbLayer*>(ml);
    if (gl) {
      EXPECT_EQ(gl->shouldRunDiyroomGuide(), c.due);
    }
    EXPECT_EQ(gl != nullptr && gl->_isInNewUserGuide, c.due);
    EXPECT_EQ(ml->_noTouch, c.due);
    // The guide layer sends its entry events whether or not the guide runs.
    EXPECT_EQ(events("recordzvtwhm027", "5：DIY建筑进入引导", from), gl ? 1 : 0);
    EXPECT_EQ(events("recordGuideMoudleBegin", "2：DIY建筑", from), gl ? 1 : 0);
    bool guideLayer = gl != nullptr;
    Director::instance().endRunningScene();
    EXPECT_EQ(events("recordzvtwhm027", "6：DIY建筑完成", from), guideLayer ? 1 : 0);
    EXPECT_EQ(events("recordGuideMoudleEnd", "", from), guideLayer ? 1 : 0);
  }
}

TEST_F(DiyGuideTest, OnlyTheDefaultLivingRoomSofaIsRemovedAndOnlyOnce) {
  ST.setBool(kSofaDone, true);  // not due: the layer is built but the guide does not run
  MainbLayer* l = enterRoom();
  ASSERT_NE(l, nullptr);
  auto sofa = [](Point at, int tag, int name) {
    Value e = layoutEntry("S_sofa", at, Value::object({{"tag", tag}, {"name", name}, {"isDiyroom", true}}));
    LifeNode* n = LifeTool.loadUIAndChild(e, LifeTool.strip());
    LifeTool.saveData(n, n->getPosition(), LifeTool.strip());
  };
  sofa({1599, 40}, 1, 3);
  sofa({1700, 81}, 1, 3);
  sofa({1700, 40}, 2, 3);
  sofa({1700, 40}, 1, 4);
  sofa({1760, 80}, 1, 3);  // matches too, but the table's sofa comes first
  ASSERT_EQ(sofasAt({1685, 40}), 1);
  l->removeLivingRoomGuideSofa();
  l->removeLivingRoomGuideSofa();
  EXPECT_EQ(sofasAt({1685, 40}), 0);
  for (Point p : {Point(1599, 40), Point(1700, 81), Point(1760, 80)}) EXPECT_EQ(sofasAt(p), 1) << p.x;
  EXPECT_EQ(sofasAt({1700, 40}), 2);
  EXPECT_EQ(traces("remove default sofa for guide"), 1);
  Director::instance().endRunningScene();
  bool savedDefault = false;
  for (auto& e : SavedLayouts::instance().list("30", 1).items())
    savedDefault = savedDefault || (e.get("node").asString() == "S_sofa" &&
                                    e.get("params").get("position").asPoint() == Point(1685, 40));
  EXPECT_FALSE(savedDefault);
}

TEST_F(DiyGuideTest, GlidesAndFocusAreClampedToTheScrollRange) {
  ST.setBool(kSofaDone, true);
  MainbLayer* l = enterRoom();
  ASSERT_NE(l, nullptr);
  Strip* s = LifeTool.strip();
  float sc = s->getScaleX();
  // Unclamped, the strip point 2100 + w / (3 s) is at the screen's left edge.
  EXPECT_NEAR(l->getLivingRoomBgX(), -(2100 + V.w / (3 * sc)) * sc, 0.01);
  EXPECT_NEAR(l->getBgXByFocusPos({2522, 212}), V.w_2 - 2522 * sc, 0.01);
  EXPECT_FLOAT_EQ(l->getBgXByFocusPos({100, 0}), s->maxX);
  EXPECT_FLOAT_EQ(l->getBgXByFocusPos({6600, 0}), s->minX);
  s->minX = -1000;
  EXPECT_FLOAT_EQ(l->getLivingRoomBgX(), -1000);
  // Without the cupboard of tag 2 the fallback point is the focus.
  for (auto& c : s->getChildren())
    if (auto* n = asLife(c.get()); n && n->className() == "S_cupboard") n->_myInfo["params"]["tag"] = 9;
  EXPECT_EQ(l->getGuideBoxFocusPos(), Point(2522, 212));
  // A node without a box is pointed at from its world position.
  auto bare = Node::create();
  bare->setPosition(30, 40);
  l->addChild(bare);
  EXPECT_EQ(MainbLayer::getGuideNodeWorldCenter(bare.get()).first, Point(30, 40));
}

TEST_F(DiyGuideTest, FirstScreenWindowAndFlyOutKeepEachPiecesState) {
  ST.setBool(kSofaDone, true);
  MainbLayer* l = enterRoom();
  ASSERT_NE(l, nullptr);
  Strip* s = LifeTool.strip();
  float sc = s->getScaleX();
  s->setPositionX(-4000 * sc);
  float left = 4000 - 140, right = 4000 + V.w / sc;
  LifeNode* atLeft = prop({left, 300});
  LifeNode* atRight = prop({right, 300});
  LifeNode* beyond = prop({right + 1, 300});
  EXPECT_TRUE(l->isFirstScreenGuideNode(atLeft, left, right));
  EXPECT_TRUE(l->isFirstScreenGuideNode(atRight, left, right));
  EXPECT_FALSE(l->isFirstScreenGuideNode(beyond, left, right));
  for (auto& c : s->getChildren())
    if (auto* n = asLife(c.get()); n && (n->className() == "S_texture" || n->className() == "S_column")) {
      EXPECT_FALSE(l->isFirstScreenGuideNode(n, -1e6f, 1e6f));
    }

  atLeft->setVisible(false);
  atRight->_ignoreTouch = true;
  atRight->setScale(0.8f, 0.6f);
  Point rightPos = atRight->getPosition();
  LifeNode* gone = prop({4100, 300});
  l->_boxGuideHiddenNodes = l->collectFirstScreenGuideNodes();
  bool taken = false, beyondTaken = false;
  for (auto& r : l->_boxGuideHiddenNodes) {
    taken = taken || r.node.get() == atLeft;
    beyondTaken = beyondTaken || r.node.get() == beyond;
  }
  EXPECT_TRUE(taken);
  EXPECT_FALSE(beyondTaken);
  l->hideFirstScreenGuideNodes(l->_boxGuideHiddenNodes);
  EXPECT_FALSE(atRight->isVisible());
  int done = 0;
  l->revealFirstScreenGuideNodes([&] { ++done; });
  run(0.1f);
  gone->removeFromPlay();  // taken away in flight: still counts as landed
  run(1.5f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(atLeft->isVisible());
  EXPECT_FALSE(atLeft->_ignoreTouch);
  EXPECT_TRUE(atRight->isVisible());
  EXPECT_TRUE(atRight->_ignoreTouch);
  EXPECT_FLOAT_EQ(atRight->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(atRight->getScaleY(), 0.6f);
  EXPECT_EQ(atRight->getPosition(), rightPos);
}

TEST_F(DiyGuideTest, TapAndAutoOpenTogetherOpenTheBoxOnce) {
  MainbLayer* l = enterRoom();
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->_diyroomGuideBox);
  for (int i = 0; i < 60 && !l->_boxGuideHelp; ++i) run(1 / 60.f);  // the box grows
  ASSERT_TRUE(l->_boxGuideHelp);
  Node* box = l->_diyroomGuideBox.get();
  // A touch outside the tap area is taken by the wall and does nothing.
  tapAt(Point(40, 700));
  EXPECT_FALSE(l->_boxGuideOpened);
  EXPECT_TRUE(l->_noTouch);
  run(5 - 4 / 60.f);
  EXPECT_FALSE(l->_boxGuideOpened);
  EXPECT_FALSE(stored(kBoxDone));
  // Tapped just before the auto-open: the opening runs once.
  touchDispatcher().began(nextTouch_, box->worldpoint());
  touchDispatcher().began(nextTouch_ + 1, box->worldpoint());
  run(0.2f);
  touchDispatcher().ended(nextTouch_, box->worldpoint());
  touchDispatcher().ended(nextTouch_ + 1, box->worldpoint());
  EXPECT_TRUE(l->_boxGuideOpened);
  EXPECT_TRUE(stored(kBoxDone));
  EXPECT_EQ(ST.getBool("MARKET_DIYROOM_BOX_GUIDE_PENDING"), false);
  EXPECT_FALSE(l->_boxGuideHelp);
  run(7);
  EXPECT_EQ(traces("startDesignButtonGuide"), 1);
  EXPECT_NEAR(LifeTool.strip()->getPositionX(), l->getLivingRoomBgX(), 0.5);
}

TEST_F(DiyGuideTest, DesignButtonThenTheFirstTouchOnThePlaceEndsTheGuide) {
  MainbLayer* l = enterRoom();
  ASSERT_NE(l, nullptr);
  auto* b = dynamic_cast<BaseButtonLayer*>(running()->getButtonLayer());
  ASSERT_NE(b, nullptr);
  throughBoxStage();
  EXPECT_FALSE(b->isVisible());
  ASSERT_TRUE(l->_designGuideHelp);
  EXPECT_FALSE(ui(l)->_canTouch);
  tapDesignButton();
  EXPECT_TRUE(l->_isDiyMode);
  EXPECT_TRUE(ui(l)->_isUiEnter);
  DiyContentBar* bar1 = bar(l);
  ASSERT_TRUE(bar1->_isEnter);
  EXPECT_TRUE(bar1->_diyroomSofaGuideAllowTouch);
  EXPECT_EQ(traces("reuse sofa group loaded by uiEnter"), 1);
  EXPECT_EQ(traces("hole ready"), 1);
  // A touch on the place (furnishing mode's overlay takes it) goes through the hook, which
  // lets exactly that one through; another within 1/60 s is taken.
  ASSERT_TRUE(l->_guideBeforeTouchCallback);
  auto hook = l->_guideBeforeTouchCallback;
  touchDispatcher().began(nextTouch_, Point(500, 400));
  EXPECT_EQ(traces("guideBeforeTouchCallback] x=500 y=400 locked=nil"), 1);
  EXPECT_TRUE(hook(510, 400, {}));
  EXPECT_FALSE(stored(kSofaDone));
  touchDispatcher().ended(nextTouch_++, Point(500, 400));
  run(0.1f);
  EXPECT_TRUE(stored(kSofaDone));
  EXPECT_TRUE(stored("MARKET_BOTTOM_GUIDE_INTRO_DONE"));
  EXPECT_TRUE(stored("MSNICURS_HAD_FIRST_TOUCHED"));
  EXPECT_FALSE(l->_guideBeforeTouchCallback);
  EXPECT_FALSE(l->_noTouch);
  EXPECT_FALSE(l->_isInNewUserGuide);
  EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(ui(l)->_canTouch);
  EXPECT_EQ(ui(l)->ownOpacity(), 0);
  EXPECT_EQ(ui(l)->_content->getOpacity(), 255);
  EXPECT_FALSE(bar1->_diyroomSofaGuideBlockTouch);
  EXPECT_EQ(traces("finishDiyroomSofaGuide"), 1);
}

TEST_F(DiyGuideTest, TouchesBeforeTheSpotlightIsReadyAreTakenAndTheBarCallbackEndsTheGuide) {
  MainbLayer* l = enterRoom();
  ASSERT_NE(l, nullptr);
  throughBoxStage();
  tapAt(Point(964, 618));
  run(0.3f);  // sofa step, spotlight still closing in
  DiyContentBar* b = bar(l);
  ASSERT_TRUE(l->_guideBeforeTouchCallback);
  ASSERT_FALSE(b->_diyroomSofaGuideAllowTouch);
  EXPECT_TRUE(l->_guideBeforeTouchCallback(500, 400, {}));
  size_t pieces = DiyroomTool.pieceCount(l);
  // A drag out of the bar now does nothing.
  Point from = b->_items.front()->getBoundingBoxWorld().center();
  touchDispatcher().began(nextTouch_, from);
  touchDispatcher().moved(nextTouch_, Point(from.x, 420));
  touchDispatcher().ended(nextTouch_++, Point(from.x, 420));
  run(0.1f);
  EXPECT_EQ(DiyroomTool.pieceCount(l), pieces);
  EXPECT_FALSE(stored(kSofaDone));
  run(1);
  ASSERT_TRUE(b->_diyroomSofaGuideAllowTouch);
  // The first sofa dragged out of the bar ends the guide and becomes a piece of the place.
  drag(b->_items.front().get(), Point(500, 420));
  run(0.2f);
  EXPECT_TRUE(stored(kSofaDone));
  EXPECT_EQ(DiyroomTool.pieceCount(l), pieces + 1);
  EXPECT_EQ(traces("sofaTouchCallback] trigger locked=nil"), 1);
}

TEST_F(DiyGuideTest, AnAlreadyEnteredDiyUiIsNotOpenedAgainAndTheBarLoadsTheSofaGroup) {
  MainbLayer* l = enterRoom();
  ASSERT_NE(l, nullptr);
  throughBoxStage();
  DiyroomTool.openDIY(l);
  DiyContentBar* b = bar(l);
  b->scrollBy(-500);
  ASSERT_LT(b->_rowX, 0);
  int openSounds = starts("sfx26101001");
  tapDesignButton();
  EXPECT_EQ(starts("sfx26101001"), openSounds);  // furnishing mode was not opened again
  EXPECT_EQ(traces("reuse sofa group"), 0);
  EXPECT_EQ(traces("loaded sofa group bar_id=1 group=1 item_num=5"), 1);
  EXPECT_FLOAT_EQ(b->_rowX, 0);  // the sofa group's first item leads the row
  EXPECT_EQ(traces("hole ready"), 1);
}

TEST_F(DiyGuideTest, AGroupWithoutASofaEndsTheGuideAfterTheBoundedWait) {
  MainbLayer* l = enterRoom();
  ASSERT_NE(l, nullptr);
  throughBoxStage();
  for (auto& h : bar(l)->_items)
    if (h && h->_info.get("node").asString() == "S_sofa") h->_info["node"] = "S_table";
  tapDesignButton();
  run(6.5f);
  EXPECT_FALSE(stored(kSofaDone));
  run(1);
  EXPECT_TRUE(stored(kSofaDone));
  EXPECT_EQ(traces("first sofa item not found"), 1);
  EXPECT_FALSE(l->_noTouch);
}

TEST_F(DiyGuideTest, LeavingMidGuideKeepsOnlyTheFinishedStage) {
  MainbLayer* l = enterRoom();
  ASSERT_NE(l, nullptr);
  run(1);
  ASSERT_FALSE(l->_boxGuideOpened);
  // Left during the box stage: the bars come back, no key is written.
  l = again();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(traces("reason=onExitTransitionStart"), 1);
  EXPECT_FALSE(stored(kBoxDone));
  EXPECT_TRUE(l->_diyroomGuideBox);
  throughBoxStage();
  ASSERT_TRUE(stored(kBoxDone));
  clearReleaseLog();
  // Left at the design button: the next visit glides straight to it, without the box.
  l = again();
  ASSERT_NE(l, nullptr);
  run(0.3f);
  EXPECT_FALSE(l->_diyroomGuideBox);
  EXPECT_EQ(traces("moveToFirstScreen"), 0);
  EXPECT_EQ(traces("startDesignButtonGuide"), 1);
  EXPECT_FALSE(stored(kSofaDone));
}

}  // namespace
}  // namespace town::testsupport
