// Shared set-up of the snack street's tests: a fresh data folder, the host and the street's
// package registered once per program, entering the place and finding its built nodes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/snackstreet/layer/MainLayer.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/services.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

#include "tests/support/market_test.h"

namespace town {
void register_market_snackstreet(PackageRegistry&);

namespace testsupport {

class SnackstreetTest : public testsupport::MarketTestBase {
 protected:
  SnackstreetTest() : MarketTestBase("snackstreet", register_market_snackstreet) {}
  void prepare() override { globals.set("HOST_FESTIVAL", Value("none")); }

  snackstreet::MainLayer* enter(Value params = Value::table()) {
    game->enterScene("snackstreet", params);
    run(0.2f);
    return layer();
  }
  void leave() {
    game->enterScene("select", Value::table());
    run(0.2f);
  }
  static snackstreet::MainLayer* layer() {
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? dynamic_cast<snackstreet::MainLayer*>(sc->getMainLayer()) : nullptr;
  }
  static std::string layoutName(const LifeNode* n) {
    const std::string& m = n->moduleName();
    auto dot = m.rfind('.');
    return dot == std::string::npos ? n->className() : m.substr(dot + 1);
  }
  static void eachLayoutNode(Node* root, const std::function<void(LifeNode*)>& fn) {
    for (auto& c : root->getChildren()) {
      auto* l = asLife(c.get());
      if (!l || l->isRemoved() || !l->_myInfo.isTable()) continue;
      fn(l);
      eachLayoutNode(l, fn);
    }
  }
  template <class T = LifeNode>
  static T* findNode(const std::string& cls, int nth = 1, Node* root = nullptr) {
    if (!root) root = LifeTool.strip();
    T* out = nullptr;
    int seen = 0;
    eachLayoutNode(root, [&](LifeNode* n) {
      if (!out && layoutName(n) == cls && ++seen == nth) out = dynamic_cast<T*>(n);
    });
    return out;
  }
  // A prop or character built on the strip at a strip point and saved there.
  static LifeNode* spawn(const std::string& cls, Point at, Value extra = Value::table()) {
    Value params = extra.deepCopy();
    params["position"] = Value(at);
    Value entry = Value::object({{"node", Value(cls)}, {"params", params}});
    LifeNode* n = LifeTool.loadUIAndChild(entry, LifeTool.strip());
    LifeTool.saveData(n);
    return n;
  }
  // Moves a node so that the bottom centre of its world box is at `p` in `space`.
  static void bottomAt(LifeNode* n, const Node* space, Point p) {
    Rect box = n->getBoundingBoxWorld();
    Point want = space->convertToWorldSpace(p);
    Point have(box.getMidX(), box.getMinY());
    Point d = want - have;
    Node* parent = n->getParent();
    Point local = parent->convertToNodeSpace(parent->convertToWorldSpace(n->getPosition()) + d);
    n->setPosition(local);
  }
  static std::vector<std::string> startedSounds() {
    std::vector<std::string> out;
    for (auto& r : soundSystem().records())
      if (r.op == "start") out.push_back(r.id);
    return out;
  }

};

}  // namespace testsupport
}  // namespace town
