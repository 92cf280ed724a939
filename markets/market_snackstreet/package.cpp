// Registration of the snack street package: its main layer, its scene and its start. Its
// node classes register themselves from their own files; the button layer is the host's.
#include "host/package.h"

#include "app/snackstreet/layer/MainLayer.h"
#include "app/snackstreet/scene/SnackstreetScene.h"
#include "game_init.h"

namespace town {

void register_market_snackstreet(PackageRegistry& registry) {
  Package& p = registry.add("snackstreet", "app/snackstreet");
  p.floors = 1;
  p.gameInit = [] { snackstreet::gameInit(); };
  p.add<snackstreet::MainLayer>("app.snackstreet.layer.MainLayer", "Main");
  registerMarketScene<snackstreet::SnackstreetScene>(snackstreet::kSceneName, "snackstreet");
}

}  // namespace town
