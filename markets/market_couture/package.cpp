// Registration of the couture shop package: its layers, fixtures, scene and start.
#include "host/package.h"

#include "app/couture/layer/ButtonLayer.h"
#include "app/couture/layer/MainLayer.h"
#include "app/couture/node/Shelves.h"
#include "app/couture/node/Wearing.h"
#include "app/couture/scene/CoutureScene.h"
#include "game_init.h"
#include "host/scene_base.h"

namespace town {

// Adds one package entry and fills it in place. The strings here are lookup keys, so renaming a
// class leaves its key unchanged, and a changed key must also be changed wherever it is used.
void register_market_couture(PackageRegistry& registry) {
  using namespace couture;
  Package& p = registry.add("couture", "app/couture");
  p.floors = 1;
  // Only stored here; the start code runs when the host calls the function, not during
  // registration.
  p.gameInit = [] { couture::gameInit(); };
  p.add<MainLayer>("app.couture.layer.MainLayer", "Main");
  p.add<ButtonLayer>("app.couture.layer.ButtonLayer", "Button");
  // The fixtures are registered by module path alone, without the second name the two layers get.
  p.add<S_hanger>("app.couture.node.S_hanger");
  p.add<S_model2>("app.couture.node.S_model2");
  p.add<S_hat_model>("app.couture.node.S_hat_model");
  p.add<S_bookshelf>("app.couture.node.S_bookshelf");
  p.add<S_reception>("app.couture.node.S_reception");
  p.add<S_shelf>("app.couture.node.S_shelf");
  p.add<S_shelf_rectangle>("app.couture.node.S_shelf_rectangle");
  p.add<S_wrap_shelf>("app.couture.node.S_wrap_shelf");
  p.add<S_tray>("app.couture.node.S_tray");
  p.add<S_tie_rack>("app.couture.node.S_tie_rack");
  p.add<S_tie_empty>("app.couture.node.S_tie_empty");
  p.add<S_speaker>("app.couture.node.S_speaker");
  // The scene goes in under kSceneName, with the same package name that was given to
  // registry.add() above.
  registerMarketScene<CoutureScene>(kSceneName, "couture");
}

}  // namespace town
