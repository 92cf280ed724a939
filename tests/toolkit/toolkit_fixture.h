// A running fixture place for toolkit tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director.h"
#include "engine/texture.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/services.h"
#include "host/services/storage.h"
#include "src/fixture_market.h"

namespace town {

class PlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("town-toolkit-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      registerFixtureMarket();
    }
    SavedLayouts::instance().clear();
  }
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }
  // Enters the fixture place on a floor and runs until its game has started.
  BaseMainLayer* enter(Value params = Value::table()) {
    game->enterScene("fixture", params);
    for (int i = 0; i < 5; ++i) Director::instance().step();
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? sc->getMainLayer() : nullptr;
  }
  // Stores a scene and floor's saved list as a previous visit would have.
  void preset(const std::string& scene, int floor, const Value& list) {
    PackageRegistry::instance().load("fixture");
    SavedLayouts::instance().setList(scene, floor, list);
    SavedLayouts::instance().flush();
  }
  void leave() {
    Director::instance().endRunningScene();
  }
  // Simulates a fresh process: saved layouts read back from storage.
  void restart() {
    leave();
    shutdownServices();
    resetServicesForTest(dir_);
    SavedLayouts::instance().clear();
  }
  static LifeNode* find(Node* root, const std::string& cls, int nth = 1) {
    if (!root) return nullptr;
    int seen = 0;
    LifeNode* out = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
      if (out) return;
      if (auto* l = asLife(n); l && l->className() == cls && ++seen == nth) {
        out = l;
        return;
      }
      for (auto& c : n->getChildren()) walk(c.get());
    };
    walk(root);
    return out;
  }
  // Nodes of a class in the place (the role bar's characters are not in it).
  static int count(Node* root, const std::string& cls) {
    int n = 0;
    std::function<void(Node*)> walk = [&](Node* x) {
      if (x->className() == "FixedNode") return;
      if (auto* l = asLife(x); l && l->className() == cls) ++n;
      for (auto& c : x->getChildren()) walk(c.get());
    };
    if (root) walk(root);
    return n;
  }
  std::filesystem::path dir_;
};

}  // namespace town
