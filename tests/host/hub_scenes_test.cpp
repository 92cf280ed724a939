// The hub lists the market scenes and enters them; the town places show who was sent there.
#include "host/hub/hub_scenes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/director.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/services.h"
#include "src/fixture_market.h"
#include "src/test_scene.h"

namespace town {

namespace {

// Gives each test its own storage directory and a reset director, while the package and scene
// registries are shared by the whole process and keep what earlier tests put in them.
class HubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps parallel runs apart; a directory left behind under the same
    // name is removed before the services open on it.
    dir_ = std::filesystem::temp_directory_path() /
           ("town-hub-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    auto& reg = PackageRegistry::instance();
    // The registry outlives a test, so these two run only when their entries are not there yet.
    if (!reg.hostClass("D_cup")) initHost(TOWN_SOURCE_DIR);
    if (!reg.find("fixture")) registerFixtureMarket();
    SavedLayouts::instance().clear();
    registerHubScenes();
    // The built-in test scenes come after the hub and must not replace it.
    registerTestScenes();
    // A tiny market scene of the fixture package.
    sceneRegistry().add("hubfake", "fixture", [](const Value&) -> ScenePtr {
      // A bare scene carrying nothing but its name, which is how the tap test recognises where it
      // arrived.
      auto s = std::make_shared<Scene>();
      s->sceneName = "hubfake";
      return s;
    });
  }
  void TearDown() override {
    // The director lets go of its scenes while the services still run, and the directory goes
    // last, after the services using it have shut down.
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }
  static void steps(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }
  // Null both when nothing runs and when the running scene is of another type, so callers assert
  // on the result before using it.
  template <class T>
  static T* running() {
    return dynamic_cast<T*>(Director::instance().getRunningScene());
  }
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(HubTest, ListsMarketScenesAndTheTownButNoHostScene) {
  auto offered = SelectScene::offeredScenes();
  auto has = [&](const std::string& n) {
    return std::find(offered.begin(), offered.end(), n) != offered.end();
  };
  EXPECT_TRUE(has("hubfake"));
  EXPECT_TRUE(has("fixture"));
  EXPECT_TRUE(has("townmap"));
  EXPECT_TRUE(has("street"));
  // This is the hub's own scene; a tile for it would only lead back to the hub.
  EXPECT_FALSE(has("select"));
  EXPECT_FALSE(has("enginetest"));
}

TEST_F(HubTest, TappingATileEntersItsScene) {
  ASSERT_TRUE(game->enterScene("select"));
  steps(2);
  auto* hub = running<SelectScene>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->tiles.size(), SelectScene::offeredScenes().size());
  Node* tile = nullptr;
  // Found by name because the order of the tiles is not part of what is tested.
  for (auto& t : hub->tiles)
    if (t.name == "hubfake") tile = t.node.get();
  ASSERT_NE(tile, nullptr);
  Point c = tile->getBoundingBoxWorld().center();
  EXPECT_EQ(hub->tileAt(c), "hubfake");
  touchDispatcher().began(1, c);
  touchDispatcher().ended(1, c);
  // The release above has already started the change of scene, so a second choice is refused even
  // though "fixture" is a valid name.
  EXPECT_FALSE(hub->enterTile("fixture"));  // already leaving
  steps(90);
  ASSERT_NE(Director::instance().getRunningScene(), nullptr);
  EXPECT_EQ(Director::instance().getRunningScene()->sceneName, "hubfake");
}

TEST_F(HubTest, TownMapShowsTheCharacterSentThereAndTheStreetDoesNot) {
  game->enterScene("fixture", Value::table());
  steps(5);
  auto* sc = running<MarketScene>();
  ASSERT_NE(sc, nullptr);
  BaseMainLayer* layer = sc->getMainLayer();
  LifeNode* kid = nullptr;
  for (auto& c : layer->_bg->getChildren())
    if (auto* l = asLife(c.get()); l && l->_name.asString() == "kid") kid = l;
  ASSERT_NE(kid, nullptr);
  // The new place is written straight into the node's info. No save is called here: the value has
  // to reach storage through the ending of the scene and the shutdown of the services.
  kid->_myInfo["sceneId"] = kTownMapSceneId;
  Director::instance().endRunningScene();
  // A new process reads what was stored.
  shutdownServices();
  // The directory is kept, so only what was stored survives; clearing the layouts in memory stops
  // them from answering in place of the stored ones.
  resetServicesForTest(dir_);
  SavedLayouts::instance().clear();

  ASSERT_TRUE(game->enterScene("townmap"));
  steps(2);
  auto* map = running<TownScene>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->sceneId(), kTownMapSceneId);
  // Must stop the test on failure, since the next line reads the first element.
  ASSERT_EQ(map->shown.size(), 1u);
  auto* shownKid = asLife(map->shown[0].get());
  ASSERT_NE(shownKid, nullptr);
  EXPECT_EQ(shownKid->_name.asString(), "kid");

  ASSERT_TRUE(game->enterScene("street"));
  steps(2);
  auto* street = running<TownScene>();
  ASSERT_NE(street, nullptr);
  // The kid's sceneId names the town map, so no other place may show it.
  EXPECT_TRUE(street->shown.empty());
  // Showing it changed nothing: the town map shows the character again.
  EXPECT_EQ(TownScene::sentEntries(kTownMapSceneId).size(), 1u);
}

TEST_F(HubTest, EveryTileIsReachableAndItsTitleFitsInsideIt) {
  // Enough scenes for several rows, one with a long package name.
  for (int i = 0; i < 14; ++i) {
    std::string name = i == 0 ? "averyverylongpackagename" : "hubfill" + std::to_string(i);
    // The name is captured by value: the factory runs later, when the loop's string no longer
    // exists.
    sceneRegistry().add(name, "fixture", [name](const Value&) -> ScenePtr {
      auto s = std::make_shared<Scene>();
      s->sceneName = name;
      return s;
    });
  }
  ASSERT_TRUE(game->enterScene("select"));
  steps(2);
  auto* hub = running<SelectScene>();
  ASSERT_NE(hub, nullptr);
  // The 14 scenes added here and the four that the listing test expects make at least 18.
  ASSERT_GT(hub->tiles.size(), 16u);
  EXPECT_EQ(SelectScene::tileTitle("diycountrysidemanor"), std::vector<std::string>({"Countryside", "manor"}));
  for (auto& t : hub->tiles) {
    Rect tile = t.node->getBoundingBoxWorld();
    for (auto& c : t.node->getChildren()) {
      Rect label = c->getBoundingBoxWorld();
      // Two opposite corners are enough: both rectangles are upright, so with these inside, the
      // whole label is.
      EXPECT_TRUE(tile.containsPoint(label.origin) && tile.containsPoint({label.getMaxX(), label.getMaxY()}))
          << t.name;
    }
  }
  // At the top and at the bottom of the scroll, a tap on a tile that shows whole reaches the
  // hub's own handler (the tiles'), never the machine or anything else in front.
  std::set<std::string> seen;
  for (int end = 0; end < 2; ++end) {
    // Both passes start from the top, so the drag in the second covers the full way to the bottom.
    hub->holder->setPositionY(0);
    if (end) {
      touchDispatcher().began(1, Point(500, 300));
      // 40 moves of 40 units carry the finger from 300 to 1900, and the release repeats the last
      // point so that it adds no movement.
      for (int i = 1; i <= 40; ++i) touchDispatcher().moved(1, Point(500, 300 + 40.0f * i));
      touchDispatcher().ended(1, Point(500, 1900));
      EXPECT_GT(hub->holder->getPositionY(), 0);
    }
    for (auto& t : hub->tiles) {
      Rect box = t.node->getBoundingBoxWorld();
      // Skips tiles reaching into the lowest 150 or the topmost 100 units. One skipped in this
      // pass has to qualify in the other, or the count at the end fails.
      if (box.getMinY() < 150 || box.getMaxY() > V.h - 100) continue;
      seen.insert(t.name);
      for (float fx : {0.1f, 0.5f, 0.9f})
        for (float fy : {0.1f, 0.5f, 0.9f}) {
          // Nine points per tile: with a left edge at 200 and a width of 100, x takes 210, 250 and
          // 290.
          Point p(box.getMinX() + fx * box.size.width, box.getMinY() + fy * box.size.height);
          Node* first = nullptr;
          // Walks the handlers in the order they are offered a touch; the first one hit is the one
          // that would receive it.
          for (auto& n : touchDispatcher().frontToBack())
            if (n->touchHit(p)) {
              first = n.get();
              break;
            }
          EXPECT_EQ(first, hub) << t.name << " at " << p.x << "," << p.y;
          EXPECT_EQ(hub->tileAt(p), t.name);
        }
    }
  }
  // The set counts a tile seen in both passes once, so equal sizes mean that every tile showed
  // whole in at least one of them.
  EXPECT_EQ(seen.size(), hub->tiles.size());
}

}  // namespace town
