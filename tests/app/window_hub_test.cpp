// The window's mouse wheel scrolls the hub, and the hub keeps where it stood across a visit.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/director.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/hub/hub_scenes.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/services/services.h"
#include "src/fixture_market.h"
#include "src/window.h"

namespace town {

namespace {

class WindowHubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No display is needed: SDL's dummy video driver takes the window and its events.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    dir_ = std::filesystem::temp_directory_path() / ("town-window-hub-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    auto& reg = PackageRegistry::instance();
    if (!reg.hostClass("D_cup")) initHost(TOWN_SOURCE_DIR);
    if (!reg.find("fixture")) registerFixtureMarket();
    SavedLayouts::instance().clear();
    registerHubScenes();
    // Enough places for the tiles not to fit in the hub's window.
    for (int i = 0; i < 16; ++i) {
      std::string name = "wheelfill" + std::to_string(i);
      sceneRegistry().add(name, "fixture", [name](const Value&) -> ScenePtr {
        auto s = std::make_shared<Scene>();
        s->sceneName = name;
        return s;
      });
    }
  }
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }
  static void steps(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }
  static SelectScene* hub() { return dynamic_cast<SelectScene*>(Director::instance().getRunningScene()); }
  static void wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  static bool shown(const Handle<Node>& h) { return h.get() && h.get()->isVisible(); }
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(WindowHubTest, WheelScrollsTheHubAndAVisitKeepsThePosition) {
  auto window = Window::open(1024, 768);
  ASSERT_NE(window, nullptr) << "the dummy video driver opens no window";
  ASSERT_TRUE(game->enterScene("select"));
  steps(2);
  ASSERT_NE(hub(), nullptr);
  ASSERT_GT(hub()->maxScroll(), 0);
  EXPECT_FLOAT_EQ(hub()->holder->getPositionY(), 0);
  EXPECT_TRUE(shown(hub()->moreBelow));
  EXPECT_FALSE(shown(hub()->moreAbove));

  // Turned toward the user the wheel shows the rows below; away from the user, past the top,
  // the list stops at its top.
  wheel(-2);
  ASSERT_TRUE(window->pump());
  float down = hub()->holder->getPositionY();
  EXPECT_GT(down, 0);
  EXPECT_TRUE(shown(hub()->moreAbove));
  wheel(1);
  ASSERT_TRUE(window->pump());
  EXPECT_NEAR(hub()->holder->getPositionY(), down / 2, 0.01f);
  wheel(100);
  ASSERT_TRUE(window->pump());
  EXPECT_FLOAT_EQ(hub()->holder->getPositionY(), 0);
  // At the bottom the sign that more lies below is gone.
  wheel(-100);
  ASSERT_TRUE(window->pump());
  EXPECT_FLOAT_EQ(hub()->holder->getPositionY(), hub()->maxScroll());
  EXPECT_FALSE(shown(hub()->moreBelow));
  wheel(2);
  ASSERT_TRUE(window->pump());
  float kept = hub()->holder->getPositionY();
  ASSERT_GT(kept, 0);
  ASSERT_LT(kept, hub()->maxScroll());

  // A visit to a place and back, as the place's back button goes: the tiles stand where they did.
  ASSERT_TRUE(hub()->enterTile("wheelfill3"));
  steps(90);
  ASSERT_EQ(Director::instance().getRunningScene()->sceneName, "wheelfill3");
  Value params = Value::table();
  params["fromScene"] = "wheelfill3";
  ASSERT_TRUE(game->enterScene("select", params, "fade", 0.3f, Color3(255, 255, 255)));
  steps(90);
  ASSERT_NE(hub(), nullptr);
  EXPECT_FLOAT_EQ(hub()->holder->getPositionY(), kept);
  EXPECT_TRUE(shown(hub()->moreBelow));
  EXPECT_TRUE(shown(hub()->moreAbove));

  // A tap on the sign below scrolls on toward the bottom.
  Point sign = hub()->moreBelow.get()->getPosition();
  touchDispatcher().began(1, sign);
  touchDispatcher().ended(1, sign);
  EXPECT_GT(hub()->holder->getPositionY(), kept);
}

}  // namespace town
