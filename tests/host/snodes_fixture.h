// A running fixture place with host static nodes put into its saved layout.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/director.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_nodes.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/services.h"
#include "host/services/storage.h"
#include "src/fixture_market.h"

namespace town {

class SNodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("town-snodes-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      registerFixtureMarket();
      registerHostStaticNodes(PackageRegistry::instance());
    }
    SavedLayouts::instance().clear();
  }
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }

  static Value entry(const std::string& node, Value params) {
    return Value::object({{"node", Value(node)}, {"params", params}});
  }
  // Enters the fixture place with `list` as its saved layout of floor 1.
  BaseMainLayer* enterWith(const Value& list) {
    // A place still running would store its own layout over this one when it is left.
    if (Director::instance().getRunningScene()) Director::instance().endRunningScene();
    PackageRegistry::instance().load("fixture");
    SavedLayouts::instance().setList("99", 1, list);
    SavedLayouts::instance().flush();
    game->enterScene("fixture", Value::table());
    steps(5);
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? sc->getMainLayer() : nullptr;
  }
  void leave() { Director::instance().endRunningScene(); }
  // A fresh process: saved layouts read back from storage.
  void restart() {
    leave();
    shutdownServices();
    resetServicesForTest(dir_);
    SavedLayouts::instance().clear();
  }
  static void steps(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }
  static void seconds(float s) { steps(int(s * 60 + 0.5f)); }
  // The stored entries of floor 1 whose node is `cls`.
  static std::vector<Value> stored(const std::string& cls) {
    std::vector<Value> out;
    std::function<void(const Value&)> walk = [&](const Value& list) {
      for (auto& e : list.items()) {
        if (e.get("node").asString() == cls) out.push_back(e);
        walk(e.get("child"));
      }
    };
    walk(ST.getTable("MARKET_NOW_UI_CONFIGS/99/1"));
    return out;
  }
  template <class T = LifeNode>
  static T* find(Node* root, const std::string& cls) {
    if (!root) return nullptr;
    if (auto* l = asLife(root); l && l->className() == cls) return dynamic_cast<T*>(l);
    for (auto& c : root->getChildren())
      if (T* f = find<T>(c.get(), cls)) return f;
    return nullptr;
  }
  // A finger put down and lifted at a world point.
  static void tap(Point p, int id = 1) {
    touchDispatcher().began(id, p);
    touchDispatcher().ended(id, p);
  }
  // A node dragged from its centre to a world point and released.
  static void drag(LifeNode* node, Point to, int id = 7) {
    Point from = node->getBoundingBoxWorld().center();
    touchDispatcher().began(id, from);
    Director::instance().step();
    touchDispatcher().moved(id, (from + to) / 2);
    touchDispatcher().moved(id, to);
    touchDispatcher().ended(id, to);
  }
  std::filesystem::path dir_;
};

}  // namespace town
