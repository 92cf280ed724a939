// Shared set-up of the couture shop's tests: the market test base with the shop's package,
// entry into the scene, nodes made in code and put with the bottom centre of their box on a
// point of a judging node.
#pragma once

#include <string>

#include "app/couture/layer/MainLayer.h"
#include "app/couture/scene/CoutureScene.h"
#include "host/game.h"
#include "host/life_tool.h"
#include "host/saved_layouts.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_couture(PackageRegistry&);
}

namespace town::couture {

class CoutureTest : public testsupport::MarketTestBase {
 protected:
  CoutureTest() : MarketTestBase("couture", register_market_couture, "couture") {}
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
  // A node of a class on the strip (or in `parent`), registered for touch.
  LifeNode* make(const std::string& cls, Value extra = Value::table(), Node* parent = nullptr) {
    Value params = extra.isTable() ? extra.deepCopy() : Value::table();
    if (!params.get("position").isPoint()) params["position"] = Value(Point(1000, 100));
    LifeNode* n = LifeTool.loadUIAndChild(Value::object({{"node", Value(cls)}, {"params", params}}),
                                          parent ? parent : layer()->_bg.get());
    if (n) n->updateNodeData();
    return n;
  }
  // A prop of a class with a given content size.
  LifeNode* sized(const std::string& cls, Size s, Value extra = Value::table()) {
    LifeNode* n = make(cls, extra);
    if (n) n->setContentSize(s);
    return n;
  }
  // Moves a node so that the bottom centre of its box lies on `local` of `judge`.
  static void putAt(LifeNode* n, Node* judge, Point local) {
    moveBoxFootTo(n, n->getBoundingBoxWorld(), judge, local);
  }
  // The bottom centre of a node's box in `space`.
  static Point footIn(LifeNode* n, Node* space) {
    return boxFootIn(n->getBoundingBoxWorld(), space);
  }
  static Value savedLayout() { return SavedLayouts::instance().list("46", 1); }
};

}  // namespace town::couture
