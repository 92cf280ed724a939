// Shared set-up of the Christmas house's tests: a fresh data folder, the host and the package
// registered once per test program, entry into the scene, node search and drop helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/christmashouse/layer/MainLayer.h"
#include "app/christmashouse/scene/ChristmashouseScene.h"
#include "engine/director.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/services/services.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_christmashouse(PackageRegistry&);
}

namespace town::christmashouse {

class ChristmasTest : public testsupport::MarketTestBase {
 protected:
  ChristmasTest() : MarketTestBase("christmas", register_market_christmashouse, "christmashouse") {}
  void prepare() override { ST.setCommon(false); }

  static MainLayer* layer() { return mainLayer(); }
  // Enters the place and runs until the game has started.
  static MainLayer* enter(Value params = Value::table()) {
    game->enterScene(kSceneName, params);
    run(0.2f);
    return layer();
  }
  static void leave() {
    game->enterScene("select", Value::table());
    run(0.2f);
  }
  template <class T = LifeNode>
  static T* findNode(const std::string& cls, int nth = 1) {
    return MarketTestBase::findNode<T>(layer() ? layer()->_bg.get() : nullptr, cls, nth);
  }
  static Value savedLayout() { return SavedLayouts::instance().list("32", 1); }
  static double volume(SoundHandle h) {
    auto s = soundSystem().state(h);
    return s ? s->volume : -1;
  }
  // A node of a class built on the strip.
  static LifeNode* make(const std::string& cls, Value extra = Value::table()) {
    Value params = extra.deepCopy();
    if (!params.has("position")) params["position"] = Value(Point(600, 100));
    LifeNode* n = LifeTool.loadUI(Value::object({{"node", Value(cls)}, {"params", params}}), layer()->_bg.get());
    if (n) n->updateNodeData();
    return n;
  }
  // Moves a node so that the bottom centre of its interactive box lies on `local` of `judge`.
  static void putAt(LifeNode* n, Node* judge, Point local) {
    moveBoxFootTo(n, n->getInteractiveBox(), judge, local);
  }
  // The bottom centre of a node's interactive box in a holder's space.
  static Point footIn(LifeNode* n, Node* holder) {
    return boxFootIn(n->getInteractiveBox(), holder);
  }
};

inline int countEntries(const Value& list) {
  int n = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list.at(i).get("node").asString() == "PartNode") continue;
    n += 1 + countEntries(list.at(i).get("child"));
  }
  return n;
}

}  // namespace town::christmashouse
