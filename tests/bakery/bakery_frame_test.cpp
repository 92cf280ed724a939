// The bakery's frame: package start and defaults, scene parameters and preloads, the strip
// and its backdrop by day and night, the entry event, music and game start, the cake-id cycle
// of the printer's pop-up, the layout table and the lists of things made in play.
#include <cmath>
#include <set>

#include "bakery_fixture.h"
#include "com/DataConfigBakery.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "host/layers/base_button_layer.h"
#include "host/popup/base_popup.h"
#include "host/services/globals.h"
#include "host/services/sound.h"

namespace town::bakery {
namespace {

// Enters the bakery under different globals, scene parameters and saved layouts, and checks what
// the scene builds, records and saves again. Whatever the scene reads while it is being built has
// to be set before enter(), and a layout can be read back as saved once leave() has run. The
// layout and made-list tests rely on that round trip, following entries from the table or a
// prepared list into live nodes and back into the saved list. The two static helpers look at the
// plain pictures lying directly in the strip and pass over the life nodes among them.
class BakeryFrameTest : public BakeryTest {
 protected:
  // Paths of the pictures lying directly in the strip.
  static std::multiset<std::string> stripPictures(MainLayer* ml) {
    // A multiset keeps repeats, which the night test needs: light.png lies in the strip five times
    // and a set would report one.
    std::multiset<std::string> out;
    for (auto& c : ml->_bg->getChildren()) {
      if (asLife(c.get())) continue;
      if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->getTexture())
        out.insert(s->getTexture()->path());
    }
    return out;
  }
  // Gives the z order of the first match, and 0 when the picture is absent, so a check against a
  // value other than 0 also proves that the picture is there.
  static int zOf(MainLayer* ml, const std::string& path) {
    for (auto& c : ml->_bg->getChildren())
      if (auto* s = dynamic_cast<Sprite*>(c.get());
          s && !asLife(s) && s->getTexture() && s->getTexture()->path() == path)
        return s->getLocalZOrder();
    return 0;
  }
};

// The list is interleaved, not grouped by kind. After 8 single pictures come six blocks of 18, a
// ground followed by 17 stir frames, so block n starts at 8 + 18 * (n - 1): block 2 at 26, and the
// last one ends at 115. Ten chocolate pictures fill 116 to 125, and two blocks of 14 starting at
// 126 and 140 end the list at 153.
TEST_F(BakeryFrameTest, PreloadListHas154PicturesInOrderWithoutExtension) {
  BakeryScene sc;
  sc.ctor(Value::table());
  Value list = sc.getResourcesInfos();
  ASSERT_EQ(list.size(), 154u);
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list.at(i).get("kind").asString(), "image");
    EXPECT_EQ(list.at(i).get("path").asString().find('.'), std::string::npos) << i;
  }
  auto path = [&](size_t i) { return list.at(i).get("path").asString(); };
  EXPECT_EQ(path(0), "bakery/background/icon_light");
  EXPECT_EQ(path(7), "bakery/static/worktop/shadow");
  EXPECT_EQ(path(8), "bakery/background/screen1/ground/1");
  EXPECT_EQ(path(9), "bakery/static/make_machine/stir/frames/1/1");
  EXPECT_EQ(path(25), "bakery/static/make_machine/stir/frames/1/17");
  EXPECT_EQ(path(26), "bakery/background/screen1/ground/2");
  EXPECT_EQ(path(115), "bakery/static/make_machine/stir/frames/6/17");
  EXPECT_EQ(path(116), "bakery/static/chocolate_falls/1");
  EXPECT_EQ(path(125), "bakery/static/chocolate_falls/10");
  EXPECT_EQ(path(126), "bakery/static/cake_printer/base/1");
  EXPECT_EQ(path(139), "bakery/static/icecream/btn1_1");
  EXPECT_EQ(path(140), "bakery/static/cake_printer/base/2");
  EXPECT_EQ(path(153), "bakery/static/icecream/btn2_1");
  EXPECT_EQ(sc.getLayerNames(), (std::vector<std::string>{"main", "button"}));
  EXPECT_TRUE(sc.getResourceNames().empty());
  EXPECT_TRUE(sc.isIgnoreAdForDrag());
}

TEST_F(BakeryFrameTest, PhotoCounterDefaultWrittenOnlyWhenAbsent) {
  const std::string key = std::string("market_bakery_") + kCakePhotoNumKey;
  // The fallback of -1 tells an absent key from a stored 0.
  EXPECT_EQ(storageBackend().get(key).asNumber(-1), 0);
  EXPECT_EQ(globals.get(kCakePhotoNumKey).asNumber(-1), 0);
  auto before = game;
  for (double stored : {0.0, 7.0}) {
    ST.setNumber(kCakePhotoNumKey, stored);
    // A value that matches neither stored number shows that loading refreshes the global from
    // storage instead of leaving it as it was.
    globals.set(kCakePhotoNumKey, Value(99));
    ASSERT_TRUE(PackageRegistry::instance().load("bakery"));
    EXPECT_EQ(ST.getNumber(kCakePhotoNumKey).value_or(-1), stored);
    EXPECT_EQ(globals.get(kCakePhotoNumKey).asNumber(-1), stored);
  }
  // Loading the package again puts a new object into game, so a pointer to it must not be kept
  // across a load.
  EXPECT_NE(game, before);
  EXPECT_EQ(game->TAG, "game");
}

TEST_F(BakeryFrameTest, SceneParametersDefaultAndResetSkipsTheEntryEvent) {
  // These two scenes are never entered; ctor alone reads the parameters.
  BakeryScene plain;
  plain.ctor(Value::table());
  EXPECT_FLOAT_EQ(plain._nowBgPoint.x, 0);
  EXPECT_FLOAT_EQ(plain._nowBgPoint.y, 0);
  EXPECT_FALSE(plain._isReset);
  BakeryScene given;
  given.ctor(Value::object({{"nowBgPoint", Value(Point(-300, 0))}, {"isReset", true}}));
  EXPECT_FLOAT_EQ(given._nowBgPoint.x, -300);
  EXPECT_TRUE(given._isReset);

  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->className(), "Main");
  EXPECT_EQ(ml->_sceneId, 21);
  EXPECT_EQ(eventCount("recordzvmkfst151"), 1);
  EXPECT_EQ(LifeTool.mainLayer.get(), ml);
  leave();
  // The event count goes 1, 1, 2: a first entry records it, a reset entry does not, and a later
  // plain entry does so again.
  enter(Value::object({{"isReset", true}}));
  EXPECT_EQ(eventCount("recordzvmkfst151"), 1);
  leave();
  enter();
  EXPECT_EQ(eventCount("recordzvmkfst151"), 2);
}

TEST_F(BakeryFrameTest, StripLimitsFloorAndMusicThenGameStart) {
  // Set before entering, since the strip takes its scale when it is built. At 0.8 the width is
  // floor(4680 * 0.8) = 3744, and minX is the screen width minus 3744, which puts the strip's
  // right end on the screen's right edge.
  globals.set("MARKET_BG_SCALE2", 0.8);
  game->enterScene(kSceneName, Value::table());
  run(1 / 60.f);
  MainLayer* ml = layer();
  ASSERT_NE(ml, nullptr);
  ASSERT_TRUE(ml->_bg);
  EXPECT_FLOAT_EQ(ml->_bg->myWidth, std::floor(4680 * 0.8f));
  EXPECT_FLOAT_EQ(ml->_bg->minX, V.fullSize.width - std::floor(4680 * 0.8f));
  EXPECT_FLOAT_EQ(ml->_bg->maxX, 0);
  EXPECT_FLOAT_EQ(ml->_bg->getScale(), 0.8f);
  EXPECT_EQ(LifeTool.rootNode.get(), ml->_bg.get());
  // The floor is given in the strip's own unscaled units: its last x of 4600 is larger than the
  // scaled width of 3744.
  Polygon floor = ml->getFloorEdgePos();
  ASSERT_EQ(floor.size(), 20u);
  EXPECT_FLOAT_EQ(floor.front().x, 222);
  EXPECT_FLOAT_EQ(floor.back().x, 4600);
  ml->_bg->scrollTo(100);
  // scrollTo clamps to the range from minX to maxX, so 100 becomes 0 and the far negative value
  // below becomes minX.
  EXPECT_FLOAT_EQ(ml->_bg->getPositionX(), 0);
  ml->_bg->scrollTo(-100000);
  EXPECT_FLOAT_EQ(ml->_bg->getPositionX(), ml->_bg->minX);
  run(0.2f);
  EXPECT_TRUE(ml->_gameStarted);
  bool music = false;
  for (auto& r : soundSystem().records())
    if (r.id == "bgm26115001" && r.op == "start") music = true;
  EXPECT_TRUE(music);
}

TEST_F(BakeryFrameTest, NightSwapsTheFirstGroundTheWindowAndTheDayLight) {
  const std::string g = "bakery/background/screen1/ground/";
  for (bool night : {false, true}) {
    SCOPED_TRACE(night ? "night" : "day");
    // Has to come before enter(), because the pictures are chosen while the strip is built; the
    // leave() at the end of the loop makes the next round build a new one.
    globals.set("IS_MARKET_NIGHT", night);
    MainLayer* ml = enter();
    ASSERT_NE(ml, nullptr);
    auto pics = stripPictures(ml);
    EXPECT_EQ(pics.count(g + "1_night.png"), night ? 1u : 0u);
    EXPECT_EQ(pics.count(g + "1.png"), night ? 0u : 1u);
    EXPECT_EQ(pics.count(g + "night_window.png"), night ? 1u : 0u);
    EXPECT_EQ(pics.count("bakery/background/icon_light.png"), night ? 0u : 1u);
    EXPECT_EQ(pics.count("bakery/background/light1.png"), night ? 0u : 1u);
    EXPECT_EQ(pics.count("bakery/background/light.png"), 5u);
    EXPECT_EQ(pics.count("bakery/background/icon.png"), 1u);
    EXPECT_EQ(pics.count("bakery/static/balloon/1_1.png"), 1u);
    // Grounds 2 to 6 have no night picture and must be there once in both rounds; just the first
    // ground is swapped.
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(pics.count(g + std::to_string(i) + ".png"), 1u) << i;
    EXPECT_EQ(zOf(ml, g + "2.png"), -9999);
    EXPECT_EQ(zOf(ml, g + "6.png"), -9998);
    leave();
  }
}

TEST_F(BakeryFrameTest, CakeIdCycleGivesSixDifferentIdsAndIgnoresRequestsWhileOpen) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  auto openedId = [&]() -> int {
    auto* popup = dynamic_cast<BasePopup*>(ml->_popup.get());
    // Without an open popup this gives 0, which fails the range check below instead of passing as
    // an id.
    return popup ? popup->_params.get("cakeId").asInt() : 0;
  };
  auto closePopup = [&] {
    if (auto* popup = dynamic_cast<BasePopup*>(ml->_popup.get())) popup->quit();
    // Closing takes time, and until it is done _noTouch and _popup would still block the next
    // request.
    run(1);
  };
  // The second round draws from the refilled list and shows that the refill is again a full set of
  // six, not a repeat of a few ids.
  for (int round = 0; round < 2; ++round) {
    std::set<int> seen;
    for (int i = 0; i < 6; ++i) {
      ml->loadCakePopup();
      EXPECT_TRUE(ml->_noTouch);
      int id = openedId();
      EXPECT_GE(id, 1);
      EXPECT_LE(id, 6);
      seen.insert(id);
      // A second request while it is open draws nothing and opens nothing.
      size_t left = ml->_3dCakeIdList.size();
      size_t kids = ml->getChildren().size();
      ml->loadCakePopup();
      EXPECT_EQ(ml->_3dCakeIdList.size(), left);
      EXPECT_EQ(ml->getChildren().size(), kids);
      closePopup();
      EXPECT_FALSE(ml->_noTouch);
      EXPECT_FALSE(ml->_popup);
    }
    EXPECT_EQ(seen.size(), 6u) << "round " << round;
    EXPECT_EQ(ml->_3dCakeIdList.size(), 6u);  // refilled by the sixth drawing
  }
  // Two rounds of six openings make 12; the ignored second requests must not add to either event.
  EXPECT_EQ(eventCount("recordzvmkfst153"), 12);
  EXPECT_EQ(eventCount("recordModuleTimeStart"), 12);
}

TEST_F(BakeryFrameTest, TableCountsAndTheLineInItsInitialState) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  Value list = ml->_bg->_myInfo.get("child");
  EXPECT_EQ(list.size(), 51u);
  EXPECT_EQ(countEntries(list), 221);
  // Saved as it was built, and the next visit finds the same entries.
  leave();
  Value saved = savedLayout();
  EXPECT_EQ(saved.size(), 51u);
  EXPECT_EQ(countEntries(saved), 221);

  Value belt;
  int statics = 0, props = 0, roles = 0;
  // A std::function is used because the lambda calls itself to reach entries at every depth, and
  // an auto lambda cannot name itself.
  std::function<void(const Value&)> walk = [&](const Value& l) {
    for (size_t i = 0; i < l.size(); ++i) {
      Value e = l.at(i);
      std::string node = e.get("node").asString();
      // rfind with position 0 tests for a prefix, and the bool result adds 1 or 0. The three sums,
      // 90 + 130 + 1, account for the whole count of 221.
      statics += node.rfind("S_", 0) == 0;
      props += node.rfind("D_", 0) == 0;
      roles += node.rfind("R_", 0) == 0;
      if (node == "S_conveyor_belt") belt = e;
      walk(e.get("child"));
    }
  };
  walk(saved);
  EXPECT_EQ(statics, 90);
  EXPECT_EQ(props, 130);
  EXPECT_EQ(roles, 1);
  ASSERT_TRUE(belt.isTable());
  const Point route[14] = {{-35, 280}, {81, 192},  {177, 192}, {349, 192}, {521, 192},
                           {693, 192}, {849, 192}, {1035, 106}, {1067, 24}, {884, 24},
                           {728, 24},  {551, 24},  {410, 24},  {230, 24}};
  // Stops count from 1 and stop 2 has no bowl. The second bowl is therefore at stop 3, stands on
  // route[2] = {177, 192} and moves on to 4; the last one, at stop 13, moves on to 14, the final
  // route point.
  const int stops[12] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  Value kids = belt.get("child");
  int bowl = 0, flags = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    Value e = kids.at(i);
    if (e.get("node").asString() != "S_conveyor_bowl") continue;
    int stop = stops[bowl++];
    SCOPED_TRACE("bowl at stop " + std::to_string(stop));
    Value p = e.get("params");
    EXPECT_EQ(p.get("position").asPoint(), route[stop - 1]);
    EXPECT_EQ(p.get("nextPosId").asInt(), stop + 1);
    flags += p.get("isFlagBowl").truthy();
    EXPECT_EQ(p.get("isFlagBowl").truthy(), stop == 13);
    EXPECT_EQ(p.get("hasPaste").truthy(), stop == 3 || stop == 5);
    Value dough = e.get("child");
    // Stops 3 and 5 hold cookie dough with tag 1 in a bowl with paste, stops 7 and 9 hold dough
    // with tag 2 and no paste, and the other bowls are empty.
    bool holds = stop == 3 || stop == 5 || stop == 7 || stop == 9;
    ASSERT_EQ(dough.size(), holds ? 1u : 0u);
    if (holds) {
      EXPECT_EQ(dough.at(0).get("node").asString(), "D_dough");
      EXPECT_EQ(dough.at(0).get("params").get("tag").asInt(), stop <= 5 ? 1 : 2);
      EXPECT_EQ(dough.at(0).get("params").get("isCookie").truthy(), stop <= 5);
    }
  }
  EXPECT_EQ(bowl, 12);
  EXPECT_EQ(flags, 1);

  // This visit is built from the saved list, so an equal count shows that saving and loading
  // neither lose nor double entries.
  MainLayer* again = enter();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(countEntries(again->_bg->_myInfo.get("child")), 221);
}

// A saved layout with printed cakes out of order, pipe bread and candies of every list.
Value madeLayout() {
  auto entry = [](const char* node, Point pos, Value params) {
    params["position"] = Value(pos);
    return Value::object({{"node", node}, {"params", params}});
  };
  Value printer = entry("S_oven", {2320, 263}, Value::table());
  Value cakes = Value::table();
  // Stored as 3, 1, 2 so that a list merely filled in layout order would fail the check for 1, 2,
  // 3.
  for (int idx : {3, 1, 2})
    cakes.push(entry("D_foodCakeBakery", {95, 120}, Value::object({{"tag", 26}, {"cakeIndex", idx}})));
  printer["child"] = cakes;
  Value list = Value::table();
  list.push(printer);
  // The fromPipe flag decides what counts as pipe bread: 45 lacks it and stays out. Tag 44 stands
  // before 43, which shows that this list keeps layout order and is not sorted by tag.
  list.push(entry("D_foodRaw", {3000, 60}, Value::object({{"tag", 44}, {"fromPipe", true}})));
  list.push(entry("D_foodRaw", {3020, 60}, Value::object({{"tag", 45}})));
  list.push(entry("D_foodRaw", {3040, 60}, Value::object({{"tag", 43}, {"fromPipe", true}})));
  // Tags 86 and 97 lie just outside the candy ranges and must end up in none of the six lists.
  for (int tag : {87, 88, 96, 113, 115, 86, 97})
    list.push(entry("D_food", {float(2000 + tag), 40}, Value::object({{"tag", tag}})));
  // Carries a candy's tag but another class, so list 1 must still hold two entries.
  list.push(entry("D_foodFruit", {2300, 40}, Value::object({{"tag", 87}})));
  return list;
}

TEST_F(BakeryFrameTest, MadeListsAreFilledFromTheBuiltLayoutOldestFirst) {
  SavedLayouts::instance().setList("21", 1, madeLayout());
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  ASSERT_EQ(ml->_printCakeTb.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ml->_printCakeTb[size_t(i)]->_myInfo.get("params").get("cakeIndex").asInt(), i + 1);
  ASSERT_EQ(ml->_pipeCakeTb.size(), 2u);
  EXPECT_EQ(ml->_pipeCakeTb[0]->_tag, 44);
  EXPECT_EQ(ml->_pipeCakeTb[1]->_tag, 43);
  EXPECT_EQ(ml->candyList(1).size(), 2u);  // 87 and 88
  EXPECT_EQ(ml->candyList(5).size(), 1u);  // 96
  EXPECT_EQ(ml->candyList(6).size(), 2u);  // 113 and 115
  for (int n : {2, 3, 4}) EXPECT_TRUE(ml->candyList(n).empty()) << n;
  // 0 means that the tag belongs to no candy list; the lists themselves count from 1.
  EXPECT_EQ(MainLayer::candyListOfTag(86), 0);
  EXPECT_EQ(MainLayer::candyListOfTag(90), 2);
  EXPECT_EQ(MainLayer::candyListOfTag(114), 6);
}

TEST_F(BakeryFrameTest, CapTakesTheOldestOutOfPlaceAndLayout) {
  SavedLayouts::instance().setList("21", 1, madeLayout());
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  // A Handle is held because the cap below removes this node and the test still has to ask about
  // it afterwards.
  Handle<LifeNode> oldest = ml->_printCakeTb[0];
  LifeNode* second = ml->_printCakeTb[1].get();
  // capMade returns how many nodes it removed: three cakes under a limit of 3 lose none, and under
  // a limit of 2 they lose the first, which is the oldest.
  EXPECT_EQ(MainLayer::capMade(ml->_printCakeTb, 3), 0);
  EXPECT_EQ(MainLayer::capMade(ml->_printCakeTb, 2), 1);
  EXPECT_TRUE(isNodeGone(oldest.get()));
  EXPECT_EQ(ml->_printCakeTb.front().get(), second);
  // A node already gone no longer counts, and the predicate picks what may go.
  second->removeFromParent();
  // Removing a node from its parent leaves its entry in the list. The next capMade drops that dead
  // entry first, is then at the limit of 1, and so takes no living cake and returns 0.
  EXPECT_EQ(ml->_printCakeTb.size(), 2u);
  EXPECT_EQ(MainLayer::capMade(ml->_printCakeTb, 1), 0);
  EXPECT_EQ(ml->_printCakeTb.size(), 1u);
  MainLayer::recordMade(ml->candyList(6), ml->candyList(6)[0].get());  // no duplicate
  EXPECT_EQ(ml->candyList(6).size(), 2u);
  // The predicate outranks age: 113 is older but not allowed to go, so 115 is taken.
  EXPECT_EQ(MainLayer::capMade(ml->candyList(6), 1, [](LifeNode* n) { return n->_tag == 115; }), 1);
  ASSERT_EQ(ml->candyList(6).size(), 1u);
  EXPECT_EQ(ml->candyList(6)[0]->_tag, 113);
  // When the predicate refuses every node the list stays above its limit; the cap gives way rather
  // than removing a protected node.
  EXPECT_EQ(MainLayer::capMade(ml->candyList(1), 0, [](LifeNode*) { return false; }), 0);
  leave();
  int cakes = 0, candies115 = 0;
  std::function<void(const Value&)> walk = [&](const Value& l) {
    for (size_t i = 0; i < l.size(); ++i) {
      Value e = l.at(i);
      cakes += e.get("node").asString() == "D_foodCakeBakery";
      candies115 += e.get("node").asString() == "D_food" && e.get("params").get("tag").asInt() == 115;
      walk(e.get("child"));
    }
  };
  walk(savedLayout());
  // Of three cakes one went by the cap and one by removeFromParent, so one is saved. A removed
  // node has to vanish from the layout as well, or it would come back on the next visit.
  EXPECT_EQ(cakes, 1);
  EXPECT_EQ(candies115, 0);
}

TEST_F(BakeryFrameTest, BackKeyGoesToTheButtonLayerEvenWithThePopupOpen) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  ml->loadCakePopup();
  ASSERT_TRUE(ml->_popup);
  // The key goes in at the scene, and reaching the hub shows that the open popup did not swallow
  // it.
  running()->onKeypadBackHandler();
  run(1.5f);
  EXPECT_EQ(Director::instance().getRunningScene()->sceneName, "select");
}

}  // namespace
}  // namespace town::bakery
