// Registration of the pet shop package: its layers, its scene and its start. The node classes
// register themselves from their own files.
#include "host/package.h"

#include "app/petshop/layer/ButtonLayer.h"
#include "app/petshop/layer/MainLayer.h"
#include "app/petshop/scene/PetshopScene.h"
#include "game_init.h"
#include "host/scene_base.h"

namespace town {

void register_market_petshop(PackageRegistry& registry) {
  Package& p = registry.add("petshop", "app/petshop");
  p.floors = 1;
  p.gameInit = [] { petshop::gameInit(); };
  p.add<petshop::MainLayer>("app.petshop.layer.MainLayer", "Main");
  p.add<petshop::ButtonLayer>("app.petshop.layer.ButtonLayer", "Button");
  registerMarketScene<petshop::PetshopScene>(petshop::kSceneName, "petshop");
}

}  // namespace town
