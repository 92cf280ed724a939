// Shared set-up of the hospital's tests: the market test base with the hospital's package,
// entering the place, floors' saved lists and node search.
#pragma once

#include "app/hospital/layer/MainLayer.h"
#include "app/hospital/node/S_elevator.h"
#include "app/hospital/scene/HospitalScene.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/game.h"
#include "host/life_tool.h"
#include "host/saved_layouts.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_hospital(PackageRegistry&);

namespace hospital::testing {

using testsupport::layoutEntry;

class HospitalTest : public testsupport::MarketTestBase {
 protected:
  HospitalTest() : MarketTestBase("hospital", register_market_hospital) {}

  static HospitalScene* scene() { return dynamic_cast<HospitalScene*>(Director::instance().getRunningScene()); }
  static MainLayer* layer() {
    auto* sc = scene();
    return sc ? dynamic_cast<MainLayer*>(sc->getMainLayer()) : nullptr;
  }
  // The package loaded (as the hub would), so that saved lists set now are the ones read.
  static void usePackage() {
    auto& reg = PackageRegistry::instance();
    if (reg.currentName() != "hospital" || ST.package() != "hospital") reg.load("hospital");
  }
  // Enters the hospital and lets the transition end.
  static MainLayer* enter(Value params = Value::table()) {
    game->enterScene("hospital", params);
    run(0.1f);
    return layer();
  }
  // A floor's saved list replaced by `list` before entering.
  static void setFloor(int floor, std::initializer_list<Value> list) {
    usePackage();
    Value l = Value::table();
    for (auto& e : list) l.push(e);
    SavedLayouts::instance().setList("10", floor, l);
  }
  template <class T = LifeNode>
  static T* find(const std::string& cls, int nth = 1, Node* root = nullptr) {
    if (!root) root = layer() ? static_cast<Node*>(layer()->_bg.get()) : nullptr;
    return findNode<T>(root, cls, nth);
  }
  static int started(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records()) n += r.op == "start" && r.id == id;
    return n;
  }
};

}  // namespace hospital::testing
}  // namespace town
