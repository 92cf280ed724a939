// The craft pop-up: opening from a tap on a craft piece, the finish button's busy rule, the
// bar with and without `isNotExit`, closing with and without `noIcon`, what a close saves and
// records, the potted plant's burst, the shared pieces' defaults, and a craft played to its end
// that the piece shows again on the next visit.
#include "app/diyroom02/node/Scissors.h"
#include "app/diyroom02/node/popup/CutScissor.h"
#include "app/diyroom02/node/popup/Hand.h"
#include "app/diyroom02/node/popup/Scrollview.h"
#include "craft_fixture.h"
#include "engine/particles.h"
#include "host/services/globals.h"

namespace town::testsupport {
namespace {

using diyroom02::DiyPopup;

// A fixed screen point and not one read from `_finishBtn`, so that the tests can also tap there
// while the button is coming in, leaving or gone.
Point finishPoint() { return Point(711, 411); }

TEST_F(CraftTest, TapOnACraftPieceInPlayOpensItsCraftButNotInFurnishingMode) {
  auto* ml = room();
  LifeNode* carpet = piece("S_diycarpet", Point(200, 180));
  ASSERT_NE(carpet, nullptr);
  DiyroomTool.openDIY(ml);
  run(0.3f);
  tap(carpet);
  EXPECT_EQ(popup(), nullptr);
  DiyroomTool.closeDIY(ml);
  run(0.3f);
  tap(carpet);
  DiyPopup* p = popup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_nodeName, "s_diycarpet");
  EXPECT_NE(dynamic_cast<diyroom02::Carpet*>(p->craft()), nullptr);
  EXPECT_EQ(lastArg("recordzvtwhm009"), "s_diycarpet");
  // This event stays out for a piece not made yet; the look craft's test below sees it when a
  // finished tent is opened again.
  EXPECT_EQ(events("recordzvtwhm010"), 0);
  // One pop-up per piece.
  EXPECT_EQ(ml->loadDIYPopup(carpet, "s_diycarpet"), nullptr);
}

TEST_F(CraftTest, EveryCategoryBuildsItsCraft) {
  const std::pair<const char*, const char*> rows[] = {
      {"s_wallthing", "Photo"}, {"s_sofa", "Swing"},         {"s_house", "House"}, {"s_tent", "Tent"},
      {"s_flowerbed", "Flowerbed"}, {"s_potting", "Potting"}, {"s_lamp", "Lamp"},   {"s_diycarpet", "Carpet"}};
  for (auto& [cat, cls] : rows) {
    SCOPED_TRACE(cat);
    auto c = DiyPopup::makeCraft(cat);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->className(), cls);
  }
  // A category without a craft gives null and no default craft, so the result has to be checked
  // before use.
  EXPECT_EQ(DiyPopup::makeCraft("s_bed"), nullptr);
}

TEST_F(CraftTest, FinishButtonIgnoresTouchesWhileBusy) {
  room();
  DiyPopup* p = open("S_tent", "s_tent");
  ASSERT_NE(p, nullptr);
  diyroom02::Craft* craft = p->craft();
  craft->chooseItem(2);
  ASSERT_TRUE(p->_finishBtn);
  Sprite* first = p->_finishBtn.get();
  // Choosing the item has already brought the button; a second load while it stands must keep the
  // same sprite and not stack another on it.
  p->loadFinishBtn();
  EXPECT_EQ(p->_finishBtn.get(), first);
  // Entering (0.5 s): nothing.
  run(0.2f);
  tapAt(finishPoint());
  EXPECT_EQ(craft->_step, 1);
  // With the 0.2 s above this passes the 0.5 s of the entrance, so `_finishClick` is false again
  // and the next press counts.
  run(0.4f);
  EXPECT_FALSE(p->_finishClick);
  touchDown(finishPoint());
  touchUp(finishPoint());
  EXPECT_EQ(craft->_step, 2);
  EXPECT_EQ(craft->_signs, std::vector<int>{2});
  EXPECT_FALSE(p->_finishBtn);
  // Pressed and leaving: the old button takes nothing.
  tapAt(finishPoint());
  // A press accepted twice would add a second entry to `_signs`.
  EXPECT_EQ(craft->_signs, std::vector<int>{2});
  EXPECT_TRUE(craft->_diyFinish);
  EXPECT_TRUE(p->_diySucceed);
}

TEST_F(CraftTest, FinishWithIsNotExitKeepsTheBar) {
  room();
  for (bool notExit : {false, true}) {
    SCOPED_TRACE(notExit);
    DiyPopup* p = open("S_tent", "s_tent");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->_bar);
    // No item is chosen here, so the test loads the button itself to pass `isNotExit`: with false
    // the press takes the bar away, with true the bar stays.
    p->loadFinishBtn(notExit);
    run(0.6f);
    tapAt(finishPoint());
    EXPECT_EQ(bool(p->_bar), notExit);
    p->quit();
    run(1);
  }
}

TEST_F(CraftTest, QuitWithNoIconLeavesTheRoomBlocked) {
  auto* ml = room();
  for (bool noIcon : {true, false}) {
    SCOPED_TRACE(noIcon);
    DiyPopup* p = open("S_tent", "s_tent");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(ml->_noTouch);
    p->quit(noIcon);
    p->quit();  // a second close is ignored
    run(1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(ml->_noTouch, noIcon);
    // The `noIcon` round leaves the room blocked. Without this reset the check of `_noTouch` after
    // the next opening would pass on the old value.
    ml->_noTouch = false;
  }
  // Two rounds with two calls of quit each give 2 records and not 4, which shows that the second
  // call adds nothing.
  EXPECT_EQ(events("recordzvtwhm009End"), 2);
}

TEST_F(CraftTest, CloseWithoutSuccessSavesNothingAndRecordsOnlyTheEnd) {
  room();
  DiyPopup* p = open("S_house", "s_house");
  ASSERT_NE(p, nullptr);
  LifeNode* house = p->_node.get();
  // An index alone, with neither `_diyFinish` nor `_diySucceed` set by the test, is no success:
  // the close must not write it to the piece's params.
  p->craft()->_index = 3;
  p->quit();
  run(1);
  EXPECT_FALSE(house->_myInfo.get("params").get("diyInfo").isTable());
  EXPECT_FALSE(house->_myInfo.get("params").get("isDiy").truthy());
  EXPECT_EQ(events("recordzvtwhm008"), 0);
  EXPECT_EQ(events("recordzvtwhm009End"), 1);
  int bursts = 0;
  for (auto& c : house->getChildren()) bursts += dynamic_cast<ParticleSystem*>(c.get()) != nullptr;
  EXPECT_EQ(bursts, 0);
  EXPECT_FALSE(isLoadDiyPopup(house));
}

TEST_F(CraftTest, FinishedCraftBurstsOnThePieceHigherForThePottedPlant) {
  room();
  for (auto [cls, cat, dy] : {std::tuple{"S_tent", "s_tent", 0.f}, std::tuple{"S_potting", "s_potting", 200.f}}) {
    SCOPED_TRACE(cat);
    DiyPopup* p = open(cls, cat);
    ASSERT_NE(p, nullptr);
    LifeNode* n = p->_node.get();
    // Setting the flag stands in for playing the craft; the close then takes it as a success, with
    // the burst and the record that go with it.
    p->craft()->_diyFinish = true;
    p->quit();
    run(1);
    ParticleSystem* burst = nullptr;
    for (auto& c : n->getChildren())
      if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) burst = ps;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getLocalZOrder(), 999);
    // Measured from the middle of the piece's height: at a height of 300 the tent's burst would
    // sit at 150 and the potted plant's at 350.
    EXPECT_FLOAT_EQ(burst->getPositionY(), n->getContentSize().height / 2 + dy);
    EXPECT_EQ(lastArg("recordzvtwhm008"), cat);
  }
}

TEST_F(CraftTest, SharedPiecesWithoutAPointAndTheirRemovalAtClose) {
  room();
  DiyPopup* p = open("S_house", "s_house");
  ASSERT_NE(p, nullptr);
  float x = float(globals.X_OFFSET());
  p->loadHand();
  p->loadScissors();
  ASSERT_TRUE(p->_hand && p->_scissors);
  EXPECT_FLOAT_EQ(p->_hand->_pos.x, 719.3f + x);
  EXPECT_FLOAT_EQ(p->_hand->_pos.y, -30);
  EXPECT_FLOAT_EQ(p->_hand->getPositionY(), -300);
  EXPECT_FLOAT_EQ(p->_scissors->_pos.x, 819.3f + x);
  EXPECT_FLOAT_EQ(p->_scissors->_pos.y, 130);
  auto carried = Sprite::create("common/hammer/1.png");
  carried->to(layer(), 999);
  // The hammer's parent is the layer, not the hand, so its place in `_things` is what ties it to
  // the hand's removal.
  p->_hand->_things.push_back(Handle<Node>(carried));
  Handle<Node> hand(p->_hand->self()), scissors(p->_scissors->self()), bar(p->_bar->self());
  p->loadCutScissor();
  Handle<Node> cut(p->_scissor->self());
  p->quit();
  run(1.5f);
  EXPECT_TRUE(isNodeGone(carried.get()));
  for (auto* h : {&hand, &scissors, &bar, &cut}) EXPECT_TRUE(isNodeGone(*h));
}

TEST_F(CraftTest, ScissorsLeftMidCutGoWithTheirBladesAndSound) {
  room();
  DiyPopup* p = open("S_diycarpet", "s_diycarpet");
  ASSERT_NE(p, nullptr);
  auto* carpet = dynamic_cast<diyroom02::Carpet*>(p->craft());
  carpet->chooseItem(1);
  carpet->enterNextStep();
  run(1.3f);
  diyroom02::CutScissor* s = p->_scissor.get();
  ASSERT_NE(s, nullptr);
  // The blades are reached through the scissors, which are gone by the time of the checks, so
  // their handles are taken now.
  Handle<Node> right(s->_scissorRight->self()), left(s->_scissorLeft->self());
  Point at = s->convertToWorldSpace(s->getAnchorPointInPoints());
  touchDown(at);
  EXPECT_TRUE(s->_snipping);
  // The finger is still down: no touch end comes to stop the snipping, so the close has to do it.
  p->quit();
  run(1);
  EXPECT_TRUE(isNodeGone(right));
  EXPECT_TRUE(isNodeGone(left));
  EXPECT_EQ(p->_scissor.get(), nullptr);
  // Without this line the equality below would also hold for 0 starts and 0 stops.
  EXPECT_GE(starts("sfx26120006"), 1);
  EXPECT_EQ(stops("sfx26120006"), starts("sfx26120006"));
  touchUp(at);
}

TEST_F(CraftTest, ALookCraftPlayedToItsEndIsSavedAndShownOnTheNextVisit) {
  room();
  LifeNode* tent = piece("S_tent", Point(300, 150));
  tap(tent);
  DiyPopup* p = popup();
  ASSERT_NE(p, nullptr);
  run(0.6f);
  ASSERT_TRUE(p->_bar);
  // The third cell of the bar, tapped.
  auto& items = p->_bar->_items;
  ASSERT_EQ(items.size(), 5u);
  tap(items[2].get());
  // `_index` counts from 1 and the cells from 0, so items[2] is look 3, which the picture
  // diy/3.png shows later.
  EXPECT_EQ(p->craft()->_index, 3);
  run(0.6f);
  tapAt(finishPoint());
  run(2.5f);  // smoke, then the pop-up closes itself
  EXPECT_EQ(popup(), nullptr);
  Value params = tent->_myInfo.get("params");
  EXPECT_EQ(params.get("diyInfo").get("_index").asInt(), 3);
  EXPECT_EQ(params.get("diyInfo").get("_signs").size(), 1u);
  EXPECT_TRUE(params.get("isDiy").truthy());
  EXPECT_EQ(tent->getPicture(), "diyroom/static/s_tent/diy/3.png");
  EXPECT_EQ(events("recordzvtwhm008"), 1);

  revisit("diyroom02");
  hideFixedBars();
  auto* again = findNode<LifeNode>(LifeTool.strip(), "S_tent");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getPicture(), "diyroom/static/s_tent/diy/3.png");
  tap(again);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(lastArg("recordzvtwhm010"), "s_tent");
}

TEST_F(CraftTest, BackKeyWithTheCraftOpenSavesASucceededCraft) {
  room();
  DiyPopup* p = open("S_tent", "s_tent");
  ASSERT_NE(p, nullptr);
  LifeNode* tent = p->_node.get();
  p->craft()->chooseItem(4);
  p->craft()->enterNextStep();
  EXPECT_TRUE(p->_diySucceed);
  Value tbl = tent->_myInfo.get("params").get("tblIndex");
  // The pop-up is not closed first: the back key has to end the craft and save it by itself.
  Director::instance().keyBack();
  run(1);
  EXPECT_EQ(events("recordzvtwhm009End"), 1);
  bool found = false;
  // Reads the stored layout and not the node, so a craft written to the piece but not to the save
  // would fail here.
  for (auto& e : SavedLayouts::instance().list("31", 1).items())
    if (e.get("node").asString() == "S_tent") {
      found = true;
      EXPECT_EQ(e.get("params").get("diyInfo").get("_index").asInt(), 4);
      EXPECT_TRUE(e.get("params").get("isDiy").truthy());
    }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace town::testsupport
