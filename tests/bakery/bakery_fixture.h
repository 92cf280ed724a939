// Shared set-up of the bakery's tests: the market test base with the bakery's package, entry
// into the scene and the saved layout.
#pragma once

#include "app/bakery/layer/MainLayer.h"
#include "app/bakery/scene/BakeryScene.h"
#include "host/game.h"
#include "host/life_tool.h"
#include "host/saved_layouts.h"
#include "host/services/analytics.h"
#include "host/services/storage.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_bakery(PackageRegistry&);
}

namespace town::bakery {

class BakeryTest : public testsupport::MarketTestBase {
 protected:
  BakeryTest() : MarketTestBase("bakery", register_market_bakery, "bakery") {}
  void prepare() override { ST.setCommon(false); }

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
  // The layout saved for the bakery's one floor.
  static Value savedLayout() { return SavedLayouts::instance().list("21", 1); }

  // A prop of the host built on the strip, registered for touch.
  static LifeNode* makeProp(const std::string& cls, int tag, Value extra = Value::table()) {
    Value params = extra.deepCopy();
    params["tag"] = tag;
    if (params.get("position").isNil()) params["position"] = Value(Point(1000, 100));
    LifeNode* n = LifeTool.loadUI(Value::object({{"node", Value(cls)}, {"params", params}}),
                                  layer()->_bg.get());
    if (n) n->updateNodeData();
    return n;
  }
  // Moves a node so that the bottom centre of its box (with children) lies on `local` of `judge`.
  static void moveFootTo(LifeNode* n, Node* judge, Point local) {
    moveBoxFootTo(n, n->getCascadeBoundingBoxWorld(), judge, local);
  }
  // The bottom centre of a node's box (with children) in a holder's space.
  static Point footOf(LifeNode* n, Node* holder) {
    return boxFootIn(n->getCascadeBoundingBoxWorld(), holder);
  }
  // Entries of a class anywhere in a saved list.
  static int countNodes(const Value& list, const std::string& cls) {
    int n = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list.at(i).get("node").asString() == cls) ++n;
      n += countNodes(list.at(i).get("child"), cls);
    }
    return n;
  }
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
