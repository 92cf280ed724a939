// Registration of the supermarket package: its classes by module path, its scene and its start.
#include "host/package.h"

#include "app/supermarket/layer/ButtonLayer.h"
#include "app/supermarket/layer/MainLayer.h"
#include "app/supermarket/node/S_fixture.h"
#include "app/supermarket/scene/SupermarketScene.h"
#include "game_init.h"

namespace town {

void register_market_supermarket(PackageRegistry& registry) {
  Package& p = registry.add("supermarket", "app/supermarket");
  p.floors = 1;
  p.gameInit = [] { supermarket::gameInit(); };
  p.add<supermarket::MainLayer>("app.supermarket.layer.MainLayer", "Main");
  p.add<supermarket::ButtonLayer>("app.supermarket.layer.ButtonLayer", "Button");
  for (const std::string& name : supermarket::S_fixture::classNames()) {
    std::string declared = name == "S_cabinetHock" ? "S_couple" : name == "S_fruitLamp" ? "S_lamp" : "";
    p.add<supermarket::S_fixture>("app.supermarket.node." + name, declared);
  }
  registerMarketScene<supermarket::SupermarketScene>(supermarket::kSceneName, "supermarket");
}

}  // namespace town
