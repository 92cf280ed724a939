// Pop-ups over a place, the item bars and the role bar of the screen-fixed node.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/director.h"
#include "engine/touch.h"
#include "host/bar/base_scrollview.h"
#include "host/bar/fixed_bars.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/base_diy_main_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/popup/base_popup.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/native.h"
#include "host/services/services.h"
#include "host/services/storage.h"
#include "src/fixture_market.h"

namespace town {

namespace {

// Each test runs in its own storage directory. enter() opens the fixture place and restart()
// imitates a new process on the same directory, so a test can compare what a place shows with what
// was really stored.
class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("town-popups-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    auto& reg = PackageRegistry::instance();
    if (!reg.hostClass("D_cup")) initHost(TOWN_SOURCE_DIR);
    if (!reg.find("fixture")) registerFixtureMarket();
    SavedLayouts::instance().clear();
    // Starts visible so that a test can tell a pop-up hiding the banner from one that never
    // touched it.
    nativeBridge().setBannerVisible(true);
  }
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }
  // Gives the main layer of the fixture place, or null when the running scene is not a
  // MarketScene. The pointer belongs to the scene and must not be used after it ends.
  BaseMainLayer* enter() {
    game->enterScene("fixture", Value::table());
    steps(5);
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? sc->getMainLayer() : nullptr;
  }
  // The scene ends and gets two steps while the services are still open, so what it saves on
  // leaving reaches the directory. Then the services reopen on that directory and the layouts held
  // in memory are dropped. Raw pointers into the old scene are stale afterwards; callers look
  // their nodes up again.
  void restart() {
    Director::instance().endRunningScene();
    steps(2);
    shutdownServices();
    resetServicesForTest(dir_);
    SavedLayouts::instance().clear();
  }
  static void steps(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }
  // Searches depth first, the root included, and returns the first node of that class, so with
  // several of them the order of the children decides. A null root gives null.
  static LifeNode* find(Node* root, const std::string& cls) {
    if (!root) return nullptr;
    if (auto* l = asLife(root); l && l->className() == cls) return l;
    for (auto& c : root->getChildren())
      if (auto* f = find(c.get(), cls)) return f;
    return nullptr;
  }
  // A finger from `from` to `to` (world) in a few moves.
  static void drag(Point from, Point to, int id = 1) {
    auto& td = touchDispatcher();
    td.began(id, from);
    steps(1);
    // Moves in quarters: from x 100 to 500 the finger passes 200, 300, 400 and 500, so the release
    // happens at the last moved point. The cast matters, as i / 4 in whole numbers would stay 0
    // until the last move.
    for (int i = 1; i <= 4; ++i) td.moved(id, from + (to - from) * (float(i) / 4));
    td.ended(id, to);
  }
  static Value placeList(BaseMainLayer* layer) { return layer->_bg->_myInfo.get("child"); }
  static Value barStore() {
    // The common switch is state of the shared storage object, so it is turned off again before
    // returning; left on, later reads and writes in the test would use the common part too.
    ST.setCommon(true);
    Value v = ST.getTable(kRoleBarStoreKey);
    ST.setCommon(false);
    return v;
  }
  std::filesystem::path dir_;
};

// Counts the steps of a pop-up's life so that tests can tell "once" from "at least once". Only
// startEnter passes on to its base. The sound hook records its flag, false for opening and true
// for closing, and plays nothing.
struct CountingPopup : BasePopup {
  int startEnters = 0, afterEnters = 0, startQuits = 0, afterQuits = 0;
  std::vector<bool> sounds;
  Handle<LifeNode> saveInto;  // afterQuit records the closing on this node's entry
  void startEnter() override {
    BasePopup::startEnter();
    ++startEnters;
  }
  void afterEnter() override { ++afterEnters; }
  void startQuit() override { ++startQuits; }
  void afterQuit() override {
    ++afterQuits;
    // The count itself is the saved value, so the entry tells how often the closing ran: 1 after a
    // single close, 2 if it were run again.
    if (saveInto) LifeTool.saveNodeInfo(saveInto.get(), "popupResult", afterQuits);
  }
  void playPopupSnd(bool isEnd) override { sounds.push_back(isEnd); }
};

// Opens a counting pop-up at depth 50 of the layer, a number other tests rely on to place things
// in front of it or behind it. The returned pointer keeps the object alive after it has left the
// tree, so its counters can still be read.
std::shared_ptr<CountingPopup> openPopup(BaseMainLayer* layer) {
  PopupParams pp;
  pp.frameName = "common/test/frame.png";
  pp.layer = layer;
  pp.values = Value::object({{"cakeId", 3}});
  auto p = BasePopup::create<CountingPopup>(pp);
  p->setAnchorPoint({0, 0});
  p->to(layer, 50);
  p->enter();
  return p;
}

}  // namespace

TEST_F(PopupTest, EntersOnceBlocksThePlaceAndQuitsOnceGivingEverythingBack) {
  auto* layer = enter();
  ASSERT_NE(layer, nullptr);
  auto p = openPopup(layer);
  // A repeated enter on an open pop-up must do nothing; the count of 1 below covers both calls.
  p->enter();
  EXPECT_EQ(layer->_popup.get(), p.get());
  EXPECT_TRUE(layer->_noTouch);
  EXPECT_FALSE(NV.bannerVisible());
  EXPECT_EQ(p->startEnters, 1);
  EXPECT_EQ(p->_params.get("cakeId").asInt(), 3);
  // The end of the entering animation is what calls afterEnter, so it is checked only after enough
  // steps, together with the frame's final scale.
  steps(30);
  EXPECT_EQ(p->afterEnters, 1);
  EXPECT_NEAR(p->_frame->getScale(), 1, 1e-3);

  // The place behind gets no touch: the cup is not lifted.
  LifeNode* cup = find(layer->_bg.get(), "D_cup");
  ASSERT_NE(cup, nullptr);
  Point c = cup->getBoundingBoxWorld().center();
  touchDispatcher().began(3, c);
  // The touch lands on the middle of the cup, which could otherwise be picked up; no dragged node
  // means the pop-up kept it from the place.
  EXPECT_EQ(LifeTool.draggedNode(), nullptr);
  touchDispatcher().ended(3, c);

  p->quit();
  p->quit();
  EXPECT_EQ(p->startQuits, 1);
  // One opening and one closing sound, although both enter and quit were called twice.
  EXPECT_EQ(p->sounds, std::vector<bool>({false, true}));
  // The layer forgets the pop-up as soon as quit is called. Touch and the banner are checked after
  // the closing animation has had its steps.
  EXPECT_FALSE(layer->_popup);
  steps(30);
  EXPECT_EQ(p->afterQuits, 1);
  EXPECT_TRUE(isNodeGone(p.get()));
  EXPECT_FALSE(layer->_noTouch);
  EXPECT_TRUE(NV.bannerVisible());
}

TEST_F(PopupTest, QuitWithNoIconKeepsThePlaceBlocked) {
  // Each round enters the place anew, so the block left by one round cannot reach the next.
  for (bool noIcon : {false, true}) {
    auto* layer = enter();
    auto p = openPopup(layer);
    steps(30);
    p->quit(noIcon);
    steps(30);
    // The argument decides only about the block: with noIcon true the layer stays untouchable
    // after the pop-up is gone, with false it opens again. The banner comes back either way.
    EXPECT_EQ(layer->_noTouch, noIcon) << "noIcon " << noIcon;
    EXPECT_TRUE(NV.bannerVisible());
    Director::instance().endRunningScene();
  }
}

TEST_F(PopupTest, CloseButtonClosesAfterItsPress) {
  auto* layer = enter();
  auto p = openPopup(layer);
  p->loadButton();
  steps(30);
  Point b = p->_button->getBoundingBoxWorld().center();
  touchDispatcher().began(1, b);
  touchDispatcher().ended(1, b);
  // The release turns touch off at once, while the closing follows later. That gap is where a
  // second press could start another closing, hence the count of 1 below.
  EXPECT_FALSE(p->_canTouch);
  touchDispatcher().began(2, b);  // a second press while closing changes nothing
  touchDispatcher().ended(2, b);
  steps(40);
  EXPECT_EQ(p->startQuits, 1);
  EXPECT_EQ(p->afterQuits, 1);
  EXPECT_TRUE(isNodeGone(p.get()));
  EXPECT_FALSE(layer->_noTouch);
}

TEST_F(PopupTest, AnOpenPopupOwnsTheScreenItsCloseButtonFrontMostTheBackKeyClosesItFirst) {
  auto* layer = enter();
  auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
  BaseButtonLayer* buttons = sc ? sc->getButtonLayer() : nullptr;
  ASSERT_NE(buttons, nullptr);
  auto p = openPopup(layer);
  p->loadButton();
  int taps = 0;
  // Makes a sprite that counts and swallows each touch reaching it. The box is given in world
  // coordinates; with the anchor at the lower left corner, converting the box's origin to the
  // parent's space is enough to place it.
  auto bound = [&taps](Node* parent, int z, Rect box) {
    auto n = Sprite::create("common/test/piece.png");
    n->setContentSize(box.size);
    n->setAnchorPoint({0, 0});
    n->setPosition(parent->convertToNodeSpace(box.origin));
    n->bindTouch({[&taps](float, float, const Touches&) {
                    ++taps;
                    return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                  },
                  nullptr, nullptr, nullptr});
    n->to(parent, z);
    return n;
  };
  steps(30);
  // The frame moved so that its close button lies under the button layer's refresh button,
  // and a piece of the pop-up itself laid over the button.
  Point refresh = buttons->_refreshButton->getBoundingBoxWorld().center();
  Point button = p->_button->getBoundingBoxWorld().center();
  // A distance measured in the world is added to a position in the frame's parent. The check after
  // the step confirms that the two agree to within one unit.
  p->_frame->setPosition(p->_frame->getPosition() + (refresh - button));
  steps(1);
  Point b = p->_button->getBoundingBoxWorld().center();
  EXPECT_LT(b.distance(refresh), 1) << "the close button follows its frame";
  // A square of 120 centred on the close button, at depth 500 inside the pop-up, so by drawing
  // order it would take the tap first.
  auto cover = bound(p.get(), 500, Rect(b.x - 60, b.y - 60, 120, 120));
  // Pieces the pop-up shows beside itself in front of it on the main layer take touches;
  // nothing else outside it does, in front of it or behind.
  auto piece = bound(layer, 60, Rect(100, 100, 80, 80));
  // Depth 10 lies behind the pop-up's 50 on the same layer, while the next one sits on the scene
  // itself, in front of the whole main layer.
  auto behind = bound(layer, 10, Rect(300, 100, 80, 80));
  auto above = bound(sc, 1000, Rect(500, 100, 80, 80));
  // The centres of the three boxes: 100 + 40, 300 + 40 and 500 + 40 across, and 100 + 40 up.
  for (Point at : {Point(140, 140), Point(340, 140), Point(540, 140)}) {
    touchDispatcher().began(1, at);
    touchDispatcher().ended(1, at);
  }
  // Only the piece at depth 60 counted its tap.
  EXPECT_EQ(taps, 1);
  // A tap on the close button's middle closes the pop-up and does nothing else.
  touchDispatcher().began(2, b);
  touchDispatcher().ended(2, b);
  steps(40);
  EXPECT_EQ(p->startQuits, 1);
  EXPECT_TRUE(isNodeGone(p.get()));
  // Still 1, so the sprite covering the close button did not get the tap.
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(buttons->leaving_) << "the refresh button acted on the place";
  // The back key closes an open pop-up through its closing steps, and the place stays.
  auto q = openPopup(layer);
  q->loadButton();
  steps(30);
  Director::instance().keyBack();
  steps(40);
  EXPECT_EQ(q->startQuits, 1);
  EXPECT_EQ(q->afterQuits, 1);
  EXPECT_TRUE(isNodeGone(q.get()));
  EXPECT_FALSE(buttons->leaving_);
  EXPECT_EQ(Director::instance().getRunningScene(), sc);
  // With no pop-up the place's own touches and the back key work again.
  touchDispatcher().began(3, Point(540, 140));
  touchDispatcher().ended(3, Point(540, 140));
  // The same point gave nothing while the pop-up was open; now the sprite on the scene receives
  // the touch.
  EXPECT_EQ(taps, 2);
  Director::instance().keyBack();
  // With no pop-up left to close, the same key leaves the place.
  EXPECT_TRUE(buttons->leaving_);
  (void)cover;
  (void)piece;
  (void)behind;
  (void)above;
}

TEST_F(PopupTest, LeavingTheSceneRunsTheClosingSoWhatItSavesIsStored) {
  // Open and left as is; and closing when the scene is left mid-animation.
  for (bool quitFirst : {false, true}) {
    auto* layer = enter();
    LifeNode* cup = find(layer->_bg.get(), "D_cup");
    ASSERT_NE(cup, nullptr);
    auto p = openPopup(layer);
    // The cup's entry is where afterQuit writes, which ties the closing to something that can be
    // looked up after a restart.
    p->saveInto = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(cup->self()));
    steps(30);
    if (quitFirst) {
      p->quit();
      // Two steps are far fewer than the 30 given elsewhere for closing, so the scene ends with
      // the animation still under way.
      steps(2);
    }
    restart();
    // One in both rounds: leaving starts the closing of an open pop-up, and finishes one already
    // begun without starting it again.
    EXPECT_EQ(p->startQuits, 1);
    EXPECT_EQ(p->afterQuits, 1);
    EXPECT_TRUE(NV.bannerVisible());
    // A fresh process finds what the closing saved.
    layer = enter();
    cup = find(layer->_bg.get(), "D_cup");
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->_myInfo.get("params").get("popupResult").asInt(), 1)
        << "quitFirst " << quitFirst;
    restart();
  }
}

TEST_F(PopupTest, DiyPopupClearsItsNodesFlagWhenItCloses) {
  auto* layer = enter();
  LifeNode* seat = find(layer->_bg.get(), "S_fixSeat");
  DiyPopupParams dp;
  dp.frameName = "common/diy/frame.png";
  dp.node = seat;
  dp.nodeName = "s_fixSeat";
  dp.mainlayer = layer;
  // Set by hand because the pop-up is created directly here; through the layer's loadDIYPopup the
  // flag would be set on the way.
  setLoadDiyPopup(seat, true);
  auto p = DiyPopup::create(dp);
  p->to(layer, 990);
  p->enter();
  EXPECT_EQ(p->_nodeName, "s_fixSeat");
  steps(30);
  p->quit();
  // Checked before any step: the flag falls with the call to quit, not with the end of the
  // animation. Touch on the layer is given back later.
  EXPECT_FALSE(isLoadDiyPopup(seat));
  steps(30);
  EXPECT_FALSE(layer->_noTouch);
}

TEST_F(PopupTest, ItemDraggedSidewaysMakesACopyAndAlongTheBarScrolls) {
  auto* layer = enter();
  ScrollviewParams sp;
  sp.contentSize = Size(100, 300);
  sp.showNum = 3;
  for (int i = 1; i <= 5; ++i) {
    ItemParams ip;
    ip.imgName = "common/test/grid.png";
    ip.image = "common/test/item" + std::to_string(i) + ".png";
    ip.id = i;
    ip.layer = layer;
    sp.items.push_back(BaseItem::create(ip));
  }
  auto sv = BaseScrollview::create(sp);
  sv->p(500, 400)->to(layer, 60);
  steps(1);
  // A height of 300 with three items showing gives 100 for each. Five items need 500, so there is
  // something to scroll.
  EXPECT_FLOAT_EQ(sv->_itemsSpace, 100);
  BaseItem* first = sv->_items[0].get();
  Point c = first->getBoundingBoxWorld().center();
  auto& td = touchDispatcher();
  td.began(1, c);
  // 40 sideways against 2 along the bar: the direction of the pull makes this a drag of the item
  // and not a scroll.
  td.moved(1, c + Point(40, 2));
  ASSERT_TRUE(first->_isMoveUi);
  // A handle, so that the test can still ask about the copy after it has been removed.
  Handle<Node> copy = first->_move;
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getParent(), layer);
  td.moved(1, c + Point(140, 52));
  // The copy keeps its distance to the finger: the finger's point is converted to the layer's
  // space, where the copy lives, and the item's offset is added.
  Point expected = layer->convertToNodeSpace(c + Point(140, 52)) + first->_offset;
  EXPECT_NEAR(copy->getPositionX(), expected.x, 1e-3);
  EXPECT_NEAR(copy->getPositionY(), expected.y, 1e-3);
  td.ended(1, c + Point(140, 52));
  steps(40);
  EXPECT_TRUE(isNodeGone(copy));  // refused by default: it fell away
  EXPECT_EQ(sv->scrollOffset(), 0);

  BaseItem* second = sv->_items[1].get();
  c = second->getBoundingBoxWorld().center();
  td.began(2, c);
  // Now 2 sideways against 60 along the bar, which scrolls and must not make a copy.
  td.moved(2, c + Point(2, 60));
  td.ended(2, c + Point(2, 60));
  EXPECT_FALSE(second->_move);
  EXPECT_GT(sv->scrollOffset(), 0);
  EXPECT_LE(sv->scrollOffset(), sv->maxOffset());
}

TEST_F(PopupTest, RoleBarCharacterDraggedIntoThePlaceStaysThereOnlyAndComesBack) {
  auto* layer = enter();
  // Every place's main layer has the bars; asking for them again gives the same node.
  FixedNode* fixed = fixedNodeOf(layer);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(loadFixedNode(layer), fixed);
  RoleScrollview* row = roleScrollviewOf(layer);
  ASSERT_NE(row, nullptr);
  // Storage is new for each test, so the row starts from the default entries.
  ASSERT_EQ(row->_items.size(), defaultRoleBarEntries().size());
  LifeNode* diy = row->_items[0].get();
  EXPECT_EQ(diy->_name.asString(), "diy1");
  EXPECT_EQ(diy->_myType, "RoleNode");
  fixed->roleScrollEnter();
  steps(30);
  ASSERT_TRUE(fixed->_bar->_isEnter);

  size_t before = placeList(layer).size();
  drag(diy->getBoundingBoxWorld().center(), Point(150, 650));
  steps(60);
  EXPECT_EQ(diy->getParent(), layer->_bg.get());
  EXPECT_EQ(row->roleCount(), int(defaultRoleBarEntries().size()) - 1);
  // The character's entry moves from one list to the other: the place gains one and the stored bar
  // loses one. If only one side changed, the next visit would show the character twice or not at
  // all.
  EXPECT_EQ(placeList(layer).size(), before + 1);
  EXPECT_EQ(barStore().size(), defaultRoleBarEntries().size() - 1);
  bool listed = false;
  for (auto& h : layer->_roles) listed = listed || h.get() == diy;
  EXPECT_TRUE(listed);

  // A new visit: the character is in the place once and not in the bar.
  restart();
  layer = enter();
  fixed = loadFixedNode(layer);
  row = roleScrollviewOf(layer);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->roleCount(), int(defaultRoleBarEntries().size()) - 1);
  // The old pointer belonged to the scene that ended, so the character is searched for again.
  // Counting all matches, and not stopping at the first, is what would reveal a duplicate.
  diy = nullptr;
  int inPlace = 0;
  for (auto& c : layer->_bg->getChildren())
    if (auto* l = asLife(c.get()); l && l->_name.asString() == "diy1") {
      diy = l;
      ++inPlace;
    }
  ASSERT_EQ(inPlace, 1);

  // Dropped on the bar it goes back in, and leaves the place.
  fixed->roleScrollEnter();
  // The bar has to be in the screen before the drop, as the drag ends low down at (600, 60), where
  // it stands.
  steps(30);
  drag(diy->getBoundingBoxWorld().center(), Point(600, 60), 2);
  steps(5);
  EXPECT_EQ(diy->getParent(), row);
  EXPECT_EQ(row->roleCount(), int(defaultRoleBarEntries().size()));
  EXPECT_EQ(barStore().size(), defaultRoleBarEntries().size());
  Value owner;
  // The way back must also take the entry out of the place's list, otherwise the next visit would
  // load the character there as well.
  EXPECT_FALSE(findEntry(placeList(layer), diy->_myInfo, &owner, nullptr));
}

TEST_F(PopupTest, RoleBarKeptByTheGuideRefusesToQuit) {
  auto* layer = enter();
  FixedNode* fixed = loadFixedNode(layer);
  RoleScrollview* row = roleScrollviewOf(layer);
  fixed->roleScrollEnter();
  steps(30);
  row->_zvhomeGuidePreventQuit = true;
  fixed->quitAllIcons();
  // Steps are given before looking, so a closing that merely started late would be noticed.
  steps(30);
  EXPECT_TRUE(fixed->_bar->_isEnter);
  row->_zvhomeGuidePreventQuit = false;
  // With true the bar and its row count as out straight away; no step is run before the checks.
  fixed->quitAllIcons(true);
  EXPECT_FALSE(fixed->_bar->_isEnter);
  EXPECT_FALSE(row->_isEnter);
  // Out of the screen, its characters cannot be lifted.
  LifeNode* r = row->_items[0].get();
  Point c = r->getBoundingBoxWorld().center();
  touchDispatcher().began(4, c);
  // Compares with this character and not with null, because the touch may fall on something of the
  // place that can be lifted.
  EXPECT_NE(LifeTool.draggedNode(), r);
  touchDispatcher().ended(4, c);
}

}  // namespace town

namespace town {

TEST_F(PopupTest, RoleRowTakesACharacterFromThePlaceAndScrollsUnlessTheGuideStopsIt) {
  auto* layer = enter();
  FixedNode* fixed = loadFixedNode(layer);
  RoleScrollview* row = roleScrollviewOf(layer);
  fixed->roleScrollEnter();
  steps(30);
  LifeNode* kid = find(layer->_bg.get(), "R_child");
  ASSERT_NE(kid, nullptr);
  // Taking a character does both halves of the move: the node changes its parent to the row, and
  // its entry leaves the place's list.
  ASSERT_TRUE(row->takeRole(kid));
  EXPECT_EQ(kid->getParent(), row);
  EXPECT_FALSE(findEntry(placeList(layer), kid->_myInfo, nullptr, nullptr));
  // Without more content than the row can show, the scroll checks below could not tell the guide's
  // stop from a row that has nowhere to go.
  ASSERT_GT(row->maxOffset(), 0);
  // Above the characters' heads, inside the row.
  Point a(V.w / 2, fixed->_bar->_height - 4), b = a - Point(100, 0);
  row->_zvhomeGuideDisableScroll = true;
  // The same pull of 100 to the left is made twice with only the guide's switch changed, so the
  // switch alone explains the different offsets.
  drag(a, b);
  EXPECT_EQ(row->scrollOffset(), 0);
  row->_zvhomeGuideDisableScroll = false;
  drag(a, b, 2);
  EXPECT_GT(row->scrollOffset(), 0);
}

}  // namespace town

namespace town {

TEST_F(PopupTest, StickerPulledOntoACharacterShowsOnItAndTheBarClosesByItself) {
  auto* layer = enter();
  FixedNode* fixed = loadFixedNode(layer);
  StickerBar* bar = fixed->_emojiBar.get();
  ASSERT_NE(bar, nullptr);
  bar->enter();
  steps(30);
  // Status 1 is the bar standing in the screen after entering, and 2, at the end, the bar gone out
  // again.
  ASSERT_EQ(bar->_status, 1);
  ASSERT_EQ(bar->_emojiIcons.size(), size_t(StickerBar::kEmojiCount));
  LifeNode* kid = find(layer->_bg.get(), "R_child");
  Point icon = bar->_emojiIcons[0]->getBoundingBoxWorld().center();
  Point target = kid->getBoundingBoxWorld().center();
  auto& td = touchDispatcher();
  td.began(1, icon);
  // A first pull of 40 to the left takes the sticker out of the bar; the next move carries it
  // straight to the character.
  td.moved(1, icon - Point(40, 0));
  td.moved(1, target);
  td.ended(1, target);
  EXPECT_NE(kid->getChildByName("stickerBubble"), nullptr);
  // The waiting time is turned into steps at 60 for each unit, with 60 more for the closing
  // itself: a time of 5 would give 360 steps.
  steps(int(StickerBar::kAutoQuitTime * 60) + 60);
  EXPECT_EQ(bar->_status, 2);
}

}  // namespace town

namespace town {

namespace {
// Adds nothing, so what the test sees is the behaviour of BaseDiyMainLayer; a type of its own lets
// it be registered as this package's main layer.
class TestDiyLayer : public BaseDiyMainLayer {};
}  // namespace

TEST_F(PopupTest, DiyFrameBuildsThePlaceOpensTouchAfterItsMaskAndOneCraftPopupPerNode) {
  auto& reg = PackageRegistry::instance();
  // Registered once for the process, since the registry keeps its packages between tests.
  if (!reg.find("popupdiy")) {
    auto& p = reg.add("popupdiy", "app/popupdiy");
    p.add<TestDiyLayer>("app.popupdiy.layer.MainLayer");
    registerMarketScene<MarketScene>("popupdiy", "popupdiy");
  }
  game->enterScene("popupdiy", Value::object({{"sceneId", 30}}));
  steps(1);
  auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
  ASSERT_NE(sc, nullptr);
  auto* layer = dynamic_cast<BaseDiyMainLayer*>(sc->getMainLayer());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->_sceneId, 30);
  ASSERT_TRUE(layer->_bg);
  EXPECT_FLOAT_EQ(layer->_bg->getContentSize().width, BaseDiyMainLayer::kHouseWidth);
  EXPECT_FALSE(layer->_poly.empty());
  EXPECT_NE(fixedNodeOf(layer), nullptr);
  EXPECT_NE(roleScrollviewOf(layer), nullptr);
  steps(60);
  // The mask and the block on touch end together, and the place takes touches only from then on.
  EXPECT_FALSE(layer->_mask);
  EXPECT_FALSE(layer->_noTouch);

  LifeNode* cup = LifeTool.loadUI(Value::object({{"node", "D_cup"}, {"params", Value::table()}}),
                                  layer->_bg.get());
  ASSERT_NE(cup, nullptr);
  DiyPopup* popup = layer->loadDIYPopup(cup, "d_cup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(isLoadDiyPopup(cup));
  // While the node's flag is set, a second request gives null, which keeps it to one craft pop-up
  // per node.
  EXPECT_EQ(layer->loadDIYPopup(cup, "d_cup"), nullptr);
  // The layer loads the close button itself; pop-ups made by openPopup have none until loadButton
  // is called.
  EXPECT_TRUE(popup->_button);
  EXPECT_EQ(layer->_popup.get(), popup);
  steps(30);
  popup->quit();
  steps(30);
  EXPECT_FALSE(isLoadDiyPopup(cup));
  EXPECT_FALSE(layer->_noTouch);
  // Closing cleared the flag, so the node can be opened again; a flag left set would lock it out.
  EXPECT_NE(layer->loadDIYPopup(cup, "d_cup"), nullptr);
}

}  // namespace town
