// A running home for the tests of the board game, the drawing pad and the easel.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/zvhome/layer/MainLayer.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/log.h"
#include "host/services/services.h"
#include "host/services/sound.h"
#include "host/services/storage.h"

namespace town {
void register_market_zvhome(PackageRegistry& registry);
}  // namespace town

namespace town::zvhome {

// The helpers are static because they work on process-wide singletons; they rely on SetUp having
// run, and TearDown undoes that state for the next test.
class HomePlaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name gives parallel test processes separate folders; it is emptied
    // before the services open on it, so leftovers cannot be read back.
    dir_ = std::filesystem::temp_directory_path() /
           ("town-zvplays-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    // Host start and package registration happen once per process, however many tests use this
    // fixture.
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      register_market_zvhome(PackageRegistry::instance());
    } else {
      // The director's reset dropped the sound clock's frame hook that the host start added.
      Director::instance().addFrameHook([](float dt) { soundSystem().update(dt); });
    }
    SavedLayouts::instance().clear();
    ST.setCommon(false);
    ST.setPackage("zvhome");
  }
  void TearDown() override {
    // The director is reset while the services still run, and the folder goes last because they
    // were set up on it.
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }

  static void steps(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }
  // Counts 60 frames to the second, rounded to the nearest: 0.33 s is 19.8 frames and runs 20,
  // where plain truncation would run 19.
  static void seconds(double s) { steps(int(s * 60 + 0.5)); }
  // Steps until `done` holds, at most `limit` seconds; whether it held.
  static bool until(const std::function<bool()>& done, double limit) {
    for (int i = 0; i < int(limit * 60); ++i) {
      if (done()) return true;
      Director::instance().step();
    }
    // Checks once more, since the last step may have fulfilled the condition.
    return done();
  }
  // Returns null when the running scene or its main layer is of another type, so callers must
  // check.
  static MainLayer* enterFloor(int floor) {
    Value params = Value::table();
    params["nowIndex"] = floor;
    game->enterScene("zvhome", params);
    steps(5);
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? dynamic_cast<MainLayer*>(sc->getMainLayer()) : nullptr;
  }
  static void leave() { Director::instance().endRunningScene(); }
  template <class T>
  static T* findNode(Node* root, const std::function<bool(T*)>& pred = {}) {
    if (!root) return nullptr;
    // Depth first, with the root itself eligible; a removed node is not returned, yet its children
    // are still searched.
    if (auto* t = dynamic_cast<T*>(root); t && !root->isRemoved() && (!pred || pred(t))) return t;
    for (auto& c : root->getChildren())
      if (T* f = findNode<T>(c.get(), pred)) return f;
    return nullptr;
  }
  // A finger down and up at a world point.
  static void tap(Point p) {
    // Each tap gets a fresh touch id, counted apart from the drags' ids, which start at 7001.
    static int id = 5000;
    int t = ++id;
    touchDispatcher().began(t, p);
    steps(1);
    touchDispatcher().ended(t, p);
    steps(1);
  }
  // A finger drawn from a to b in `n` moves, one frame each.
  static void drag(Point a, Point b, int n = 10) {
    static int id = 7000;
    int t = ++id;
    touchDispatcher().began(t, a);
    steps(1);
    for (int i = 1; i <= n; ++i) {
      // Measured from the start, so rounding does not add up: 0 to 100 in 10 moves gives 10, 20,
      // up to 100.
      touchDispatcher().moved(t, a + (b - a) * (float(i) / float(n)));
      steps(1);
    }
    touchDispatcher().ended(t, b);
    steps(1);
  }
  static int soundStarts(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records())
      if (r.op == "start" && r.id == id) ++n;
    return n;
  }
  // Counts matching lines, not occurrences: a line holding the text twice adds one.
  static int logCount(const std::string& part) {
    int n = 0;
    for (auto& l : releaseLogLines())
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  std::filesystem::path dir_;
};

}  // namespace town::zvhome
