// Shared set-up of the pet shop's tests: a fresh data folder, the host and the pet shop
// package registered once per test program, entry into the scene, node search and props of a
// known size.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/petshop/layer/MainLayer.h"
#include "app/petshop/scene/PetshopScene.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/saved_layouts.h"
#include "host/services/globals.h"
#include "host/services/services.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_petshop(PackageRegistry&);
}

namespace town::petshop {

class PetshopTest : public testsupport::MarketTestBase {
 protected:
  PetshopTest() : MarketTestBase("petshop", register_market_petshop, "petshop") {}
  void prepare() override { ST.setCommon(false); }

  static MainLayer* layer() { return dynamic_cast<MainLayer*>(MarketTestBase::layer()); }
  // Enters the pet shop and runs until the game has started.
  static MainLayer* enter(Value params = Value::table()) {
    game->enterScene(kSceneName, params);
    run(0.3f);
    return layer();
  }
  // Leaves for the hub (the layout is saved) and runs until the hub stands.
  static void leave() {
    game->enterScene("select", Value::table());
    run(0.3f);
  }
  // A prop of `cls` on the strip whose picture is `w` x `h` (a placeholder of that size).
  LifeNode* prop(const std::string& cls, float w, float h, Value extra = Value::table()) {
    std::string picture = "test/petshop/" + std::to_string(int(w)) + "x" + std::to_string(int(h)) + ".png";
    TextureCache::instance().setManifestSize(picture, Size(w, h));
    Value params = extra.deepCopy();
    params["imgName"] = picture;
    if (!params.get("position").isPoint()) params["position"] = Value(Point(2500, 100));
    LifeNode* n = LifeTool.loadUI(Value::object({{"node", Value(cls)}, {"params", params}}), layer()->_bg.get());
    if (n) n->updateNodeData();
    return n;
  }
  // A child character standing on the strip.
  GenericRole* role() {
    Value e = Value::object(
        {{"node", "R_child"}, {"params", Value::object({{"position", Value(Point(2500, 100))}})}});
    auto* r = dynamic_cast<GenericRole*>(LifeTool.loadUIAndChild(e, layer()->_bg.get()));
    if (r) r->initData();
    return r;
  }
  // Moves a node so that the bottom centre of its interactive box lies on `local` of `space`.
  static void putAt(LifeNode* n, Node* space, Point local) {
    moveBoxFootTo(n, n->getInteractiveBox(), space, local);
  }
  // Whether a sound id was started.
  static int started(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records())
      if (r.id == id && r.op == "start") ++n;
    return n;
  }
  // The layout saved for the place's one floor.
  static Value savedLayout() { return SavedLayouts::instance().list("23", 1); }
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

}  // namespace town::petshop
