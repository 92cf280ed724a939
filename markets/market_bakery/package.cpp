// Registration of the bakery package: its layers, its scene and its start.
#include "host/package.h"

#include "app/bakery/layer/ButtonLayer.h"
#include "app/bakery/layer/MainLayer.h"
#include "app/bakery/scene/BakeryScene.h"
#include "game_init.h"
#include "host/scene_base.h"

namespace town {

void register_market_bakery(PackageRegistry& registry) {
  Package& p = registry.add("bakery", "app/bakery");
  p.floors = 1;
  p.gameInit = [] { bakery::gameInit(); };
  p.add<bakery::MainLayer>("app.bakery.layer.MainLayer", "Main");
  p.add<bakery::ButtonLayer>("app.bakery.layer.ButtonLayer", "Button");
  registerMarketScene<bakery::BakeryScene>(bakery::kSceneName, "bakery");
}

}  // namespace town
