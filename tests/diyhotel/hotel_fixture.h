// Set-up of the hotel's tests: the host with the hotel, a fresh data folder,
// entries into the hotel's floors.
#pragma once

#include <string>

#include "engine/director.h"
#include "host/diy/diy_package.h"
#include "host/game.h"
#include "host/layers/diy_multistorey_main_layer.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_diyhotel(PackageRegistry&);

namespace testsupport {

class HotelTest : public MarketTestBase {
 protected:
  HotelTest() : MarketTestBase("diyhotel", register_market_diyhotel) {}
  // The plain tracks, whatever month the tests run in.
  void prepare() override { globals.set("HOST_FESTIVAL", "none"); }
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
