// Shared set-up of tests that run the home: a fresh data folder, the host and the home's
// package registered once per test program, and layout entries built in code.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/director.h"
#include "engine/touch.h"
#include "host/bar/fixed_bars.h"
#include "host/layers/base_main_layer.h"
#include "host/scene_base.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/services/services.h"

namespace town {
void register_market_zvhome(PackageRegistry&);

namespace testsupport {

// A layout entry; `extra` is copied, since tables are shared by reference.
inline Value layoutEntry(const std::string& node, Point pos, Value extra = Value::table(),
                         std::initializer_list<Value> kids = {}) {
  Value params = extra.isTable() ? extra.deepCopy() : Value::table();
  params["position"] = Value(pos);
  Value e = Value::object({{"node", Value(node)}, {"params", params}});
  if (kids.size()) {
    Value list = Value::table();
    for (auto& k : kids) list.push(k);
    e["child"] = list;
  }
  return e;
}

class HomeTestBase : public ::testing::Test {
 protected:
  explicit HomeTestBase(std::string tag) : tag_(std::move(tag)) {}
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("town-" + tag_ + "-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      register_market_zvhome(PackageRegistry::instance());
    }
    connectHostToEngine();
    registerTestClasses();
    SavedLayouts::instance().clear();
    PackageRegistry::instance().load("zvhome");
  }
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }
  // Host classes a fixture adds for its tests (registering again is harmless).
  virtual void registerTestClasses() {}

  static void run(float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) Director::instance().step();
  }
  static BaseMainLayer* layer() {
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? sc->getMainLayer() : nullptr;
  }
  // The screen-fixed bars lie over the screen's bottom corners, where their icons take the
  // touches; tests of the furniture there put them out of the way.
  static void hideFixedBars() {
    if (auto* f = fixedNodeOf(layer())) f->hideAllIcons();
  }
  // The nth node of a class below `root` in tree order (optionally with a tag).
  template <class T = LifeNode>
  static T* findNode(Node* root, const std::string& cls, int nth = 1, std::optional<int> tag = std::nullopt) {
    int seen = 0;
    T* out = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
      if (out || !n) return;
      if (auto* l = asLife(n);
          l && !l->isRemoved() && l->className() == cls && (!tag || l->_tag == *tag) && ++seen == nth) {
        out = dynamic_cast<T*>(l);
        return;
      }
      for (auto& c : n->getChildren()) walk(c.get());
    };
    walk(root);
    return out;
  }
  // A short tap with a finger at a world point.
  void tapAt(Point world) {
    int id = nextTouch_++;
    touchDispatcher().began(id, world);
    run(2 / 60.f);
    touchDispatcher().ended(id, world);
    run(1 / 60.f);
  }
  // A tap at a point of a node's space (its box centre by default).
  void tap(Node* node, std::optional<Point> local = std::nullopt) {
    ASSERT_NE(node, nullptr);
    Point p = local ? node->convertToWorldSpace(*local) : node->getBoundingBoxWorld().center();
    tapAt(p);
  }

  std::filesystem::path dir_;
  int nextTouch_ = 100;

 private:
  std::string tag_;
};

}  // namespace testsupport
}  // namespace town
