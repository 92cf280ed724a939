// Shared set-up of tests that run a market: a fresh data folder, the host and the market's
// package registered once per test program, and layout entries built in code.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/director.h"
#include "engine/random.h"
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

// A market's tests: a fresh data folder per test, the host and the market's package registered
// once per test program (and `package` loaded when given), stepping and touching.
class MarketTestBase : public ::testing::Test {
 protected:
  using RegisterFn = void (*)(PackageRegistry&);
  MarketTestBase(std::string tag, RegisterFn reg, std::string package = "")
      : tag_(std::move(tag)), reg_(reg), package_(std::move(package)) {}
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("town-" + tag_ + "-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    // Every test meets the random numbers of a fresh headless run, alone or after others.
    rng().seed(1);
    static bool hostReady = false;
    if (!hostReady) {
      hostReady = true;
      initHost(TOWN_SOURCE_DIR);
    }
    static std::set<RegisterFn> registered;
    if (reg_ && registered.insert(reg_).second) reg_(PackageRegistry::instance());
    connectHostToEngine();
    registerTestClasses();
    SavedLayouts::instance().clear();
    prepare();
    if (!package_.empty()) PackageRegistry::instance().load(package_);
  }
  void TearDown() override {
    deviceClock().clearOverride();
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }
  // Host classes a fixture adds for its tests (registering again is harmless).
  virtual void registerTestClasses() {}
  // Settings a fixture makes before the package is loaded.
  virtual void prepare() {}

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
  // Moves `n` by the distance that takes the bottom centre of `box` (a world box of the node)
  // onto `local` of `space`.
  static void moveBoxFootTo(LifeNode* n, const Rect& box, Node* space, Point local) {
    Point d = space->convertToWorldSpace(local) - Point(box.getMidX(), box.getMinY());
    Node* p = n->getParent();
    n->setPosition(p->convertToNodeSpace(p->convertToWorldSpace(n->getPosition()) + d));
  }
  // The bottom centre of a world box in `space`.
  static Point boxFootIn(const Rect& box, Node* space) {
    return space->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  }
  // A finger picks `node` up at its centre and lets it go at a world point.
  void drag(Node* node, Point to) {
    ASSERT_NE(node, nullptr);
    int id = nextTouch_++;
    Point from = node->getBoundingBoxWorld().center();
    touchDispatcher().began(id, from);
    run(1 / 60.f);
    touchDispatcher().moved(id, Point((from.x + to.x) / 2, (from.y + to.y) / 2));
    run(1 / 60.f);
    touchDispatcher().moved(id, to);
    run(1 / 60.f);
    touchDispatcher().ended(id, to);
    run(1 / 60.f);
  }

  std::filesystem::path dir_;
  int nextTouch_ = 100;

 private:
  std::string tag_;
  RegisterFn reg_;
  std::string package_;
};

// Tests that run the home.
class HomeTestBase : public MarketTestBase {
 protected:
  explicit HomeTestBase(std::string tag) : MarketTestBase(std::move(tag), register_market_zvhome, "zvhome") {}
};

}  // namespace testsupport
}  // namespace town
