// Set-up of the hotel's tests: the host with the home and the hotel, a fresh data folder,
// entries into the hotel's floors.
#pragma once

#include <string>

#include "engine/director.h"
#include "host/diy/diy_package.h"
#include "host/game.h"
#include "host/layers/diy_multistorey_main_layer.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "tests/support/home_test.h"

namespace town {
void register_market_diyhotel(PackageRegistry&);

namespace testsupport {

class HotelTest : public HomeTestBase {
 protected:
  HotelTest() : HomeTestBase("diyhotel") {}
  void registerTestClasses() override {
    static bool once = false;
    if (once) return;
    once = true;
    register_market_diyhotel(PackageRegistry::instance());
  }
  void SetUp() override {
    HomeTestBase::SetUp();
    // The plain tracks, whatever month the tests run in.
    globals.set("HOST_FESTIVAL", "none");
  }
  // Enters the hotel and lets its opening run.
  DiyMultistoreyMainLayer* hotel(Value params = Value::table()) {
    game->enterScene("diyhotel", params);
    run(1.0f);
    return dynamic_cast<DiyMultistoreyMainLayer*>(layer());
  }
  static size_t placeRoots() {
    Strip* s = LifeTool.strip();
    return s ? s->_myInfo.get("child").size() : 0;
  }
  static size_t placeNodes() {
    Strip* s = LifeTool.strip();
    std::function<size_t(const Value&)> count = [&](const Value& l) {
      size_t n = 0;
      for (auto& e : l.items()) n += 1 + count(e.get("child"));
      return n;
    };
    return s ? count(s->_myInfo.get("child")) : 0;
  }
  static int starts(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records())
      if (r.op == "start" && r.id == id) ++n;
    return n;
  }
};

}  // namespace testsupport
}  // namespace town
