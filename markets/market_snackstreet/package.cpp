// Registration of the snack street package: its main layer, its scene and its start. Its
// node classes register themselves from their own files (those that declare another name
// here); the button layer is the host's.
#include "host/package.h"

#include "app/snackstreet/layer/MainLayer.h"
#include "app/snackstreet/node/HotdogStall.h"
#include "app/snackstreet/scene/SnackstreetScene.h"
#include "game_init.h"

namespace town {

void register_market_snackstreet(PackageRegistry& registry) {
  Package& p = registry.add("snackstreet", "app/snackstreet");
  p.floors = 1;
  p.gameInit = [] { snackstreet::gameInit(); };
  p.add<snackstreet::MainLayer>("app.snackstreet.layer.MainLayer", "Main");
  // Two classes declare names of their own; the table names them by module.
  p.add<snackstreet::S_hotdog_grid>(snackstreet::S_hotdog_grid::kModule, "s_hotdog_grid");
  p.add<snackstreet::S_hotdog_notebook>(snackstreet::S_hotdog_notebook::kModule, "S_notebook");
  p.add<snackstreet::S_hotdog_lamp>(snackstreet::S_hotdog_lamp::kModule);
  registerMarketScene<snackstreet::SnackstreetScene>(snackstreet::kSceneName, "snackstreet");
}

}  // namespace town
