// Registration of the two-storey DIY home: its layers, floor backdrops and node classes by
// module path, its scene and its start.
#include "host/package.h"

#include "app/diyhome/home_values.h"
#include "app/diyhome/layer/ButtonLayer.h"
#include "app/diyhome/layer/MainLayer.h"
#include "app/diyhome/node/HomeFloor.h"
#include "app/diyhome/node/S_nodes.h"
#include "app/diyhome/scene/DiyhomeScene.h"
#include "game_init.h"
#include "host/diy/base_furniture.h"

namespace town {

void register_market_diyhome(PackageRegistry& registry) {
  Package& p = registry.add("diyhome", "app/diyhome");
  p.floors = 2;
  p.gameInit = [] { diyhome::gameInit(); };
  p.add<diyhome::MainLayer>("app.diyhome.layer.MainLayer", "Main");
  p.add<diyhome::ButtonLayer>("app.diyhome.layer.ButtonLayer", "Button");
  p.add<diyhome::Floor1>("app.diyhome.node.Floor1");
  p.add<diyhome::Floor2>("app.diyhome.node.Floor2");
  // Surfaces are the host's DIY surface; the partition column is the host's.
  p.add<S_base_texture>("app.diyhome.node.S_texture", "S_texture");
  p.add<diyhome::S_stairs>("app.diyhome.node.S_stairs");
  p.add<diyhome::S_home_door>("app.diyhome.node.S_home_door");
  p.add<diyhome::S_lightPlate>("app.diyhome.node.S_lightPlate");
  p.add<diyhome::S_door2>("app.diyhome.node.S_door2");
  p.add<diyhome::S_door_out>("app.diyhome.node.S_door_out");
  p.add<diyhome::S_window>("app.diyhome.node.S_window");
  registerMarketScene<diyhome::DiyhomeScene>(diyhome::kSceneName, "diyhome");
}

}  // namespace town
