// Shared set-up of the dormitory's tests: the market test base with the dormitory's package,
// entry into the scene, nodes made in code and put with the bottom centre of their box on a
// point of a judging node.
#pragma once

#include <string>

#include "app/dormitory/layer/MainLayer.h"
#include "app/dormitory/scene/DormitoryScene.h"
#include "host/game.h"
#include "host/life_tool.h"
#include "host/saved_layouts.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_dormitory(PackageRegistry&);
}

namespace town::dormitory {

class DormitoryTest : public testsupport::MarketTestBase {
 protected:
  DormitoryTest() : MarketTestBase("dormitory", register_market_dormitory, "dormitory") {}
  void prepare() override { ST.setCommon(false); }

  static MainLayer* layer() {
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? dynamic_cast<MainLayer*>(sc->getMainLayer()) : nullptr;
  }
  static MainLayer* enter(Value params = Value::table()) {
    game->enterScene(kSceneName, params);
    run(0.2f);
    return layer();
  }
  static void leave() {
    game->enterScene("select", Value::table());
    run(0.2f);
  }
  // A node of a class on the strip, registered for touch.
  LifeNode* make(const std::string& cls, Value extra = Value::table()) {
    Value params = extra.isTable() ? extra.deepCopy() : Value::table();
    if (!params.get("position").isPoint()) params["position"] = Value(Point(1000, 100));
    LifeNode* n = LifeTool.loadUIAndChild(Value::object({{"node", Value(cls)}, {"params", params}}),
                                          layer()->_bg.get());
    if (n) n->updateNodeData();
    return n;
  }
  // Moves a node so that the bottom centre of its box lies on `local` of `judge`.
  static void putAt(LifeNode* n, Node* judge, Point local, bool cascade = true) {
    moveBoxFootTo(n, cascade ? n->getCascadeBoundingBoxWorld() : n->getBoundingBoxWorld(), judge, local);
  }
  static Value savedLayout() { return SavedLayouts::instance().list("60", 1); }
  static int soundStarts(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records())
      if (r.id == id && r.op == "start") ++n;
    return n;
  }

};

// Entries of a layout list, counted through every level (a character's own part entries not).
inline int countEntries(const Value& list) {
  int n = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list.at(i).get("node").asString() == "PartNode") continue;
    n += 1 + countEntries(list.at(i).get("child"));
  }
  return n;
}

}  // namespace town::dormitory
