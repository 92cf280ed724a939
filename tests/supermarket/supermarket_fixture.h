// Shared set-up of the supermarket's tests: a fresh data folder, the host and the supermarket's
// package registered once per program, entering the place and walking its built tree.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/director.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/services.h"
#include "host/services/sound.h"

namespace town {
void register_market_supermarket(PackageRegistry&);

namespace testsupport {

class SupermarketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("town-supermarket-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      register_market_supermarket(PackageRegistry::instance());
    }
    connectHostToEngine();
    SavedLayouts::instance().clear();
    // Out of season unless a test says otherwise (the device clock decides otherwise).
    globals.set("HOST_FESTIVAL", Value("none"));
  }
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }

  // Enters the supermarket and runs until its game start has happened.
  BaseMainLayer* enter(Value params = Value::table()) {
    game->enterScene("supermarket", params);
    run(0.2f);
    return layer();
  }
  // Leaves through the hub (the layout is saved on the way out).
  void leave() {
    game->enterScene("select", Value::table());
    run(0.2f);
  }
  static void run(float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) Director::instance().step();
  }
  static BaseMainLayer* layer() {
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? sc->getMainLayer() : nullptr;
  }
  // The layout name of a node: its module's last part (a class may declare another name).
  static std::string layoutName(const LifeNode* n) {
    const std::string& m = n->moduleName();
    auto dot = m.rfind('.');
    return dot == std::string::npos ? n->className() : m.substr(dot + 1);
  }
  // Every layout node below `root`, parents first, with its level (1 directly under root).
  static void eachLayoutNode(Node* root, const std::function<void(LifeNode*, int)>& fn, int level = 1) {
    for (auto& c : root->getChildren()) {
      auto* l = asLife(c.get());
      if (!l || l->isRemoved() || !l->_myInfo.isTable()) continue;
      fn(l, level);
      eachLayoutNode(l, fn, level + 1);
    }
  }
  template <class T = LifeNode>
  static T* findNode(Node* root, const std::string& cls, int nth = 1) {
    T* out = nullptr;
    int seen = 0;
    eachLayoutNode(root, [&](LifeNode* n, int) {
      if (!out && layoutName(n) == cls && ++seen == nth) out = dynamic_cast<T*>(n);
    });
    return out;
  }
  // Ids of sounds started since the records began.
  static std::vector<std::string> startedSounds() {
    std::vector<std::string> out;
    for (auto& r : soundSystem().records())
      if (r.op == "start") out.push_back(r.id);
    return out;
  }
  void tapAt(Point world) {
    int id = nextTouch_++;
    touchDispatcher().began(id, world);
    run(2 / 60.f);
    touchDispatcher().ended(id, world);
    run(1 / 60.f);
  }

  std::filesystem::path dir_;
  int nextTouch_ = 100;
};

}  // namespace testsupport
}  // namespace town
