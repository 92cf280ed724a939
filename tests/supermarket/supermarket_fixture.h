// Shared set-up of the supermarket's tests: the market test base with the supermarket's
// package, entering the place and walking its built tree.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "host/game.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_supermarket(PackageRegistry&);

namespace testsupport {

class SupermarketTest : public MarketTestBase {
 protected:
  SupermarketTest() : MarketTestBase("supermarket", register_market_supermarket) {}
  // Out of season unless a test says otherwise (the device clock decides otherwise).
  void prepare() override { globals.set("HOST_FESTIVAL", Value("none")); }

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
};

}  // namespace testsupport
}  // namespace town
