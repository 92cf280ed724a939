// The supermarket's scene and main layer: the view shift over the raised section, scroll
// limits, music and welcome voice, festive decoration, the layout load rule.
#include <cmath>

#include "app/supermarket/layer/MainLayer.h"
#include "host/bar/fixed_bars.h"
#include "supermarket_fixture.h"

namespace town::testsupport {
namespace {

using supermarket::MainLayer;

// Enters the supermarket under different globals, parameters and saved lists and checks what the
// scene sets up: its strip and holder, the view shift, scroll limits, sound, decoration and the
// source of the layout. Tests that compare several settings reset the director and LifeTool before
// each entry, then set the global or parameter, since it has to be in place when enter() runs. The
// last tests work through SavedLayouts, where a list stored before the entry decides what is
// built.
class SupermarketSceneTest : public SupermarketTest {
 protected:
  // Looked up on each use, because a new entry brings a new layer; null if the current layer is of
  // another type.
  static MainLayer* mainLayer() { return dynamic_cast<MainLayer*>(layer()); }
};

TEST_F(SupermarketSceneTest, OpensSceneThreeOnItsStripInAHolder) {
  ASSERT_NE(enter(), nullptr);
  MainLayer* ml = mainLayer();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->_sceneId, 3);
  EXPECT_EQ(ml->_nowIndex, 1);
  EXPECT_EQ(ml->_foodMaxLimit, 999);
  ASSERT_TRUE(ml->_bg);
  Node* holder = ml->_emptyNode.get();
  ASSERT_NE(holder, nullptr);
  // The strip scrolls sideways inside the holder, while the holder carries the vertical shift, so
  // the two movements do not overwrite each other.
  EXPECT_EQ(ml->_bg->getParent(), holder);
  EXPECT_EQ(holder->getParent(), ml);
  EXPECT_EQ(holder->getContentSize().width, V.w);
  EXPECT_EQ(LifeTool.strip(), ml->_bg.get());
  EXPECT_EQ(ml->getFloorEdgePos().size(), 30u);
  EXPECT_FLOAT_EQ(ml->getFloorEdgePos().front().x, 70.68f);
  EXPECT_FLOAT_EQ(ml->getFloorEdgePos().back().y, -58.3f);
}

// Strip scale, then the left edge L in strip units with the expected shift / s.
struct ShiftCase {
  float scale;
  float left;
  float shift;
};

TEST_F(SupermarketSceneTest, ViewDropsOverTheRaisedSectionAndTheBarsStayPut) {
  // The samples fit a straight fall from 0 at 1600 to -145 at 2200, level ground up to 3220 and a
  // straight rise back to 0 at 3800. At 3500 the rise has covered 280 of 580 units, which gives 70
  // of 145 and leaves -75.
  const ShiftCase cases[] = {
      {1, 0, 0},       {1, 1600, 0},       {1, 1900, -72.5f}, {1, 2200, -145},  {1, 2700, -145},
      {1, 3220, -145}, {1, 3500, -75},     {1, 3800, 0},      {1, 5000, 0},     {0.8f, 1200, 0},
      {0.8f, 1600, 0}, {0.8f, 1900, -72.5f}, {0.8f, 2200, -145}, {0.8f, 3220, -145},
      {0.8f, 3500, -75}, {0.8f, 3800, 0},  {0.8f, 4400, 0},
  };
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + " left " + std::to_string(c.left));
    Director::instance().reset();
    LifeTool.reset();
    globals.set("MARKET_BG_SCALE2", Value(c.scale));
    ASSERT_NE(enter(), nullptr);
    MainLayer* ml = mainLayer();
    // Scrolling is in scaled units and runs negative: a left edge of 1900 at scale 0.8 is a
    // position of -1520.
    ml->_bg->scrollTo(-c.left * c.scale);
    // The holder is read after two frames, which give the layer time to follow the scroll.
    run(2 / 60.f);
    EXPECT_NEAR(ml->_emptyNode->getPositionY(), c.shift * c.scale, 1e-3);
    Node* fixed = ml->_bg->_fixedNode.get();
    ASSERT_NE(fixed, nullptr);
    // The fixed node moves against the holder, in strip units. At scale 0.8 and a shift of -72.5
    // the holder drops by 58, and 72.5 times 0.8 lifts the bars by the same 58.
    EXPECT_NEAR(fixed->getPositionY(), -c.shift, 1e-3);
    // On the screen the bars stay where they were.
    EXPECT_NEAR(fixed->convertToWorldSpace(Point(0, 0)).y, 0, 1e-2);
    // The static function must give the same value as the layer did, without a scene.
    EXPECT_NEAR(MainLayer::bgShiftFor(-c.left * c.scale, c.scale), c.shift * c.scale, 1e-3);
  }
}

TEST_F(SupermarketSceneTest, ScrollStopsAtTheEntranceAndAtTheBackDoor) {
  for (float s : {1.0f, 0.8f}) {
    SCOPED_TRACE(s);
    Director::instance().reset();
    LifeTool.reset();
    globals.set("MARKET_BG_SCALE2", Value(s));
    ASSERT_NE(enter(), nullptr);
    Strip* strip = mainLayer()->_bg.get();
    EXPECT_EQ(strip->maxX, 0);
    EXPECT_EQ(strip->myWidth, std::floor(7600 * s));
    // The left limit is the view width less the scaled strip width, 6080 at scale 0.8, so the
    // right end of the strip stops at the edge of the view.
    EXPECT_EQ(strip->minX, V.fullSize.width - std::floor(7600 * s));
    strip->scrollTo(500);
    EXPECT_EQ(strip->getPositionX(), 0);
    strip->scrollTo(-100000);
    EXPECT_EQ(strip->getPositionX(), strip->minX);
  }
}

TEST_F(SupermarketSceneTest, MusicLoopsAndTheWelcomeVoiceOnlyOnAPlainEntry) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "plain");
    Director::instance().reset();
    LifeTool.reset();
    // Cleared before the entry, so that the list of started sounds holds nothing from the previous
    // round.
    soundSystem().reset();
    Value params = Value::table();
    if (reset) params["isReset"] = true;
    ASSERT_NE(enter(params), nullptr);
    auto started = startedSounds();
    auto has = [&](const std::string& id) {
      return std::find(started.begin(), started.end(), id) != started.end();
    };
    EXPECT_TRUE(has("bgm26100006"));
    EXPECT_EQ(has("v261001"), !reset);
    auto bg = soundSystem().background();
    ASSERT_TRUE(bg.has_value());
    EXPECT_TRUE(soundSystem().state(*bg)->loop);
  }
}

TEST_F(SupermarketSceneTest, GarlandsAndCeilingDecorationsOnlyAtChristmas) {
  for (const char* festival : {"none", "halloween", "christmas"}) {
    SCOPED_TRACE(festival);
    Director::instance().reset();
    LifeTool.reset();
    globals.set("HOST_FESTIVAL", Value(festival));
    ASSERT_NE(enter(), nullptr);
    int garlands = 0, decorations = 0;
    for (auto& c : mainLayer()->_bg->getChildren()) {
      auto* s = dynamic_cast<Sprite*>(c.get());
      // Layout nodes are passed over, so only plain sprites can count as decoration.
      if (!s || asLife(c.get())) continue;
      if (s->getPicture().find("bg/decorate/2.png") != std::string::npos) ++garlands;
      if (s->getName() == "christmasDecorate") ++decorations;
    }
    bool season = std::string(festival) == "christmas";
    EXPECT_EQ(garlands, season ? 2 : 0);
    EXPECT_EQ(decorations, season ? 5 : 0);
  }
}

TEST_F(SupermarketSceneTest, ASavedListIsBuiltInsteadOfTheTable) {
  Value saved = Value::table();
  Value params = Value::table();
  params["position"] = Value(Point(800, 120));
  params["tag"] = 2;
  saved.push(Value::object({{"node", "D_cart"}, {"params", params}}));
  // The package's saved lists are its own: they are written once it is loaded.
  PackageRegistry::instance().load("supermarket");
  SavedLayouts::instance().setList("3", 1, saved);
  SavedLayouts::instance().flush();
  ASSERT_NE(enter(), nullptr);
  int nodes = 0;
  eachLayoutNode(mainLayer()->_bg.get(), [&](LifeNode*, int) { ++nodes; });
  // One node in all: the saved list replaces the table and is not added to it.
  EXPECT_EQ(nodes, 1);
  auto* cart = findNode(mainLayer()->_bg.get(), "D_cart");
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->getPosition(), Point(800, 120));
}

TEST_F(SupermarketSceneTest, AMovedPropIsWhereItWasLeftOnTheNextVisit) {
  ASSERT_NE(enter(), nullptr);
  auto* cart = findNode(mainLayer()->_bg.get(), "D_cart");
  ASSERT_NE(cart, nullptr);
  cart->setPosition(900, 60);
  // The position was set directly and not by a drag, so it has to be saved by hand before leaving.
  LifeTool.saveData(cart);
  leave();
  ASSERT_NE(enter(), nullptr);
  int nodes = 0;
  eachLayoutNode(mainLayer()->_bg.get(), [&](LifeNode*, int) { ++nodes; });
  // The full count of the first layout: the saved visit neither loses a node nor builds one twice.
  EXPECT_EQ(nodes, 1105);
  auto* again = findNode(mainLayer()->_bg.get(), "D_cart");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getPosition(), Point(900, 60));
}

TEST_F(SupermarketSceneTest, RefreshRebuildsFromTheTableWithoutTheVoice) {
  ASSERT_NE(enter(), nullptr);
  auto* cart = findNode(mainLayer()->_bg.get(), "D_cart");
  cart->removeFromPlay();
  leave();
  soundSystem().reset();
  Value params = Value::table();
  params["isReset"] = true;
  // With the saved list emptied and isReset set, the five carts counted below must come from the
  // table, including the one removed above.
  SavedLayouts::instance().setList("3", 1, Value::table());
  ASSERT_NE(enter(params), nullptr);
  int carts = 0;
  eachLayoutNode(mainLayer()->_bg.get(), [&](LifeNode* n, int) { carts += layoutName(n) == "D_cart"; });
  EXPECT_EQ(carts, 5);
}

}  // namespace
}  // namespace town::testsupport
