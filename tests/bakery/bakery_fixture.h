// Shared set-up of the bakery's tests: a fresh data folder, the host and the bakery package
// registered once per test program, entry into the scene and node search.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/bakery/layer/MainLayer.h"
#include "app/bakery/scene/BakeryScene.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/services/analytics.h"
#include "host/services/services.h"
#include "host/services/storage.h"

namespace town {
void register_market_bakery(PackageRegistry&);
}

namespace town::bakery {

class BakeryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("town-bakery-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      register_market_bakery(PackageRegistry::instance());
    }
    connectHostToEngine();
    SavedLayouts::instance().clear();
    ST.setCommon(false);
    PackageRegistry::instance().load("bakery");
  }
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }

  static void run(float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) Director::instance().step();
  }
  static BakeryScene* running() {
    return dynamic_cast<BakeryScene*>(Director::instance().getRunningScene());
  }
  static MainLayer* layer() {
    auto* sc = running();
    return sc ? dynamic_cast<MainLayer*>(sc->getMainLayer()) : nullptr;
  }
  // Enters the bakery and runs until the game has started.
  static MainLayer* enter(Value params = Value::table()) {
    game->enterScene(kSceneName, params);
    run(0.2f);
    return layer();
  }
  // Leaves for the hub (the layout is saved) and runs until the hub stands.
  static void leave() {
    game->enterScene("select", Value::table());
    run(0.2f);
  }
  static int eventCount(const std::string& name) {
    int n = 0;
    for (auto& e : analytics().events())
      if (e.name == name) ++n;
    return n;
  }
  // The nth life node of a class below `root` in tree order.
  template <class T = LifeNode>
  static T* findNode(Node* root, const std::string& cls, int nth = 1) {
    int seen = 0;
    T* out = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
      if (out || !n) return;
      if (auto* l = asLife(n); l && !l->isRemoved() && l->className() == cls && ++seen == nth) {
        out = dynamic_cast<T*>(l);
        return;
      }
      for (auto& c : n->getChildren()) walk(c.get());
    };
    walk(root);
    return out;
  }
  // The layout saved for the bakery's one floor.
  static Value savedLayout() { return SavedLayouts::instance().list("21", 1); }

  std::filesystem::path dir_;
};

// Entries of a layout list, counted through every level; the head and hand entries a built
// character keeps for itself are not counted.
inline int countEntries(const Value& list) {
  int n = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list.at(i).get("node").asString() == "PartNode") continue;
    n += 1 + countEntries(list.at(i).get("child"));
  }
  return n;
}

}  // namespace town::bakery
