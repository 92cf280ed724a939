// Set-up of the DIY places' tests: the host with the home and the three DIY packages, a fresh
// data folder, and entries into the places.
#pragma once

#include <algorithm>
#include <string>

#include "engine/director.h"
#include "host/diy/diy_package.h"
#include "host/game.h"
#include "host/layers/base_diy_main_layer.h"
#include "host/services/sound.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_diyroom(PackageRegistry&);
void register_market_diyroom02(PackageRegistry&);
void register_market_diyhouse(PackageRegistry&);
void register_market_diyvilla(PackageRegistry&);

namespace testsupport {

class DiyTest : public HomeTestBase {
 protected:
  DiyTest() : HomeTestBase("diy") {}
  void registerTestClasses() override {
    static bool once = false;
    if (once) return;
    once = true;
    auto& reg = PackageRegistry::instance();
    register_market_diyroom(reg);
    register_market_diyroom02(reg);
    register_market_diyhouse(reg);
    register_market_diyvilla(reg);
  }
  // Enters a place and lets its entry mask go.
  BaseDiyMainLayer* enter(const std::string& scene, Value params = Value::table()) {
    game->enterScene(scene, params);
    run(0.6f);
    return dynamic_cast<BaseDiyMainLayer*>(layer());
  }
  static MarketScene* running() { return dynamic_cast<MarketScene*>(Director::instance().getRunningScene()); }
  BaseDiyMainLayer* revisit(const std::string& scene, Value params = Value::table()) {
    Director::instance().endRunningScene();
    return enter(scene, params);
  }
  static size_t savedRoots(const std::string& sceneId = "30", int floor = 1) {
    auto& s = SavedLayouts::instance();
    return s.hasList(sceneId, floor) ? s.list(sceneId, floor).size() : 0;
  }
  // Root entries of the place shown.
  static size_t placeRoots() {
    Strip* s = LifeTool.strip();
    return s ? s->_myInfo.get("child").size() : 0;
  }
  static int starts(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records())
      if (r.op == "start" && r.id == id) ++n;
    return n;
  }
  // A prop built on the strip at a strip point.
  static LifeNode* prop(Point at, const std::string& cls = "D_toy") {
    Value e = layoutEntry(cls, at, Value::object({{"tag", 25}}));
    LifeNode* n = LifeTool.loadUIAndChild(e, LifeTool.strip());
    if (n) LifeTool.saveData(n, n->getPosition(), LifeTool.strip());
    return n;
  }
};

}  // namespace testsupport
}  // namespace town
