// Shared set-up of tests that run the mall: the home's test base with the mall's package
// registered, entry on a floor and quick access to the main layer and the elevator set.
#pragma once

#include "app/luxurymall/layer/MainLayer.h"
#include "app/luxurymall/node/S_elevator.h"
#include "app/luxurymall/scene/LuxurymallScene.h"
#include "host/game.h"
#include "host/services/sound.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_luxurymall(PackageRegistry&);
}

namespace town::luxurymall {

class MallTest : public testsupport::HomeTestBase {
 protected:
  MallTest() : HomeTestBase("mall") {}
  void SetUp() override {
    HomeTestBase::SetUp();
    static bool once = false;
    if (!once) {
      once = true;
      register_market_luxurymall(PackageRegistry::instance());
    }
  }
  static Luxurymall* scene() { return dynamic_cast<Luxurymall*>(Director::instance().getRunningScene()); }
  static MainLayer* mall() { return dynamic_cast<MainLayer*>(layer()); }
  static Luxurymall* enterMall(Value params = Value::table()) {
    game->enterScene(kSceneName, params);
    run(0.2f);
    return scene();
  }
  static Luxurymall* enterFloor(int floor, bool arrive = false) {
    Value p = Value::table();
    p["nowIndex"] = floor;
    if (arrive) p["arriveFloor"] = true;
    return enterMall(p);
  }
  static S_elevator* cabin() { return mall() ? mall()->elevator() : nullptr; }
  // A character standing on the strip at a strip point.
  static LifeNode* roleAt(Point strip, const std::string& cls = "R_child") {
    return LifeTool.loadUIAndChild(testsupport::layoutEntry(cls, strip), LifeTool.strip());
  }
  // How often a sound was started so far.
  static int started(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records()) n += r.op == "start" && r.id == id;
    return n;
  }
  // The children of a node of one class, in order.
  static std::vector<LifeNode*> childrenOf(Node* holder, const std::string& cls) {
    std::vector<LifeNode*> out;
    if (!holder) return out;
    for (auto& c : holder->getChildren())
      if (auto* l = asLife(c.get()); l && !isNodeGone(l) && l->className() == cls) out.push_back(l);
    return out;
  }
};

}  // namespace town::luxurymall
