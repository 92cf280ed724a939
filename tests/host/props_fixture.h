// The fixture place (a cup, a child, a shelf and a seat) entered for tests of props and
// characters, with touch helpers that drag a node by its world centre.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/director.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/services.h"
#include "src/fixture_market.h"

namespace town {

class PropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("town-props-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    auto& reg = PackageRegistry::instance();
    if (!reg.hostClass("D_cup")) initHost(TOWN_SOURCE_DIR);
    if (!reg.find("fixture")) registerFixtureMarket();
    SavedLayouts::instance().clear();
  }
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }
  BaseMainLayer* enter(Value params = Value::table()) {
    game->enterScene("fixture", params);
    steps(5);
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    layer_ = sc ? sc->getMainLayer() : nullptr;
    return layer_;
  }
  // Leaves the place and reads the saved layouts back as a new process would.
  void restart() {
    Director::instance().endRunningScene();
    steps(2);
    shutdownServices();
    resetServicesForTest(dir_);
    SavedLayouts::instance().clear();
  }
  static void steps(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }
  Strip* strip() const { return layer_ ? layer_->_bg.get() : nullptr; }
  // Builds an entry on the strip at a strip point and saves it there.
  template <class T = LifeNode>
  T* put(const std::string& cls, Point at, Value params = Value::table()) {
    params["position"] = Value(at);
    Value entry = Value::object({{"node", Value(cls)}, {"params", params}});
    LifeNode* n = LifeTool.loadUIAndChild(entry, strip());
    if (n) LifeTool.saveData(n);
    return dynamic_cast<T*>(n);
  }
  // Drags a node by its world centre so that the centre ends on `target` (world).
  static void drag(Node* node, Point target) {
    Point start = node->getBoundingBoxWorld().center();
    auto& td = touchDispatcher();
    td.began(1, start);
    steps(1);
    td.moved(1, target);
    td.ended(1, target);
    steps(30);
  }
  static Point worldCentre(Node* n) { return n->getBoundingBoxWorld().center(); }
  static LifeNode* find(Node* root, const std::string& cls) {
    LifeNode* out = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
      if (out) return;
      if (auto* l = asLife(n); l && l->className() == cls) {
        out = l;
        return;
      }
      for (auto& c : n->getChildren()) walk(c.get());
    };
    if (root) walk(root);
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
  // The list holding an entry in the place's layout (nil when it is not there).
  Value ownerList(const Value& entry) const {
    Value owner;
    size_t idx = 0;
    if (!strip() || !findEntry(strip()->_myInfo.get("child"), entry, &owner, &idx)) return {};
    return owner;
  }
  std::filesystem::path dir_;
  BaseMainLayer* layer_ = nullptr;
};

}  // namespace town
