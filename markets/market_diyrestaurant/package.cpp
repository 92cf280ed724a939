// Registration of the two-storey DIY restaurant: its layers, floor backdrops and node classes
// by module path, its scene and its start.
#include "host/package.h"

#include "app/diyrestaurant/layer/ButtonLayer.h"
#include "app/diyrestaurant/layer/MainLayer.h"
#include "app/diyrestaurant/node/RestaurantFloor.h"
#include "app/diyrestaurant/node/S_nodes.h"
#include "app/diyrestaurant/restaurant_values.h"
#include "app/diyrestaurant/scene/DiyrestaurantScene.h"
#include "game_init.h"
#include "host/diy/base_furniture.h"

namespace town {

// Records the floor count and start hook, puts each class under its module path, then registers
// the scene. No table hook is set here, so this place asks for no values to be worked out on
// reading.
void register_market_diyrestaurant(PackageRegistry& registry) {
  Package& p = registry.add("diyrestaurant", "app/diyrestaurant");
  p.floors = 2;
  p.gameInit = [] { diyrestaurant::gameInit(); };
  p.add<diyrestaurant::MainLayer>("app.diyrestaurant.layer.MainLayer", "Main");
  p.add<diyrestaurant::ButtonLayer>("app.diyrestaurant.layer.ButtonLayer", "Button");
  p.add<diyrestaurant::Floor1>("app.diyrestaurant.node.Floor1");
  p.add<diyrestaurant::Floor2>("app.diyrestaurant.node.Floor2");
  // The surfaces use the host's class directly, under the restaurant's path.
  p.add<S_base_texture>("app.diyrestaurant.node.S_texture", "S_texture");
  // The prefix matters: an unqualified S_column would resolve to town::S_column here, and columns
  // with a `contentSize` would lose their covering picture.
  p.add<diyrestaurant::S_column>("app.diyrestaurant.node.S_column", "S_column");
  p.add<diyrestaurant::S_door_sigle>("app.diyrestaurant.node.S_door_sigle");
  p.add<diyrestaurant::S_stairs>("app.diyrestaurant.node.S_stairs");
  registerMarketScene<diyrestaurant::DiyrestaurantScene>(diyrestaurant::kSceneName, "diyrestaurant");
}

}  // namespace town
