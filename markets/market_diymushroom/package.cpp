// Registration of the mushroom house: its layers and node classes by module path, its scene
// and its start.
#include "host/package.h"

#include "app/diymushroom/layer/ButtonLayer.h"
#include "app/diymushroom/layer/MainLayer.h"
#include "app/diymushroom/node/S_bridge.h"
#include "app/diymushroom/node/S_garden.h"
#include "app/diymushroom/node/S_house.h"
#include "app/diymushroom/scene/DiymushroomScene.h"
#include "game_init.h"
#include "host/diy/base_furniture.h"

namespace town {

void register_market_diymushroom(PackageRegistry& registry) {
  using namespace diymushroom;
  Package& p = registry.add("diymushroom", "app/diymushroom");
  p.gameInit = [] { diymushroom::gameInit(); };
  p.add<MainLayer>("app.diymushroom.layer.MainLayer", "Main");
  p.add<ButtonLayer>("app.diymushroom.layer.ButtonLayer", "Button");
  p.add<S_house>("app.diymushroom.node.S_house");
  p.add<S_house_door>("app.diymushroom.node.S_house_door");
  p.add<S_house_window>("app.diymushroom.node.S_house_window");
  p.add<S_bridge>("app.diymushroom.node.S_bridge");
  p.add<S_bridge_show>("app.diymushroom.node.S_bridge_show");
  p.add<S_board>("app.diymushroom.node.S_board");
  p.add<S_lamp>("app.diymushroom.node.S_lamp");
  p.add<S_tree>("app.diymushroom.node.S_tree");
  p.add<S_grass_empty>("app.diymushroom.node.S_grass_empty");
  p.add<S_window_place1>("app.diymushroom.node.S_window_place1");
  p.add<S_window_place2>("app.diymushroom.node.S_window_place2");
  p.add<S_mushroom>("app.diymushroom.node.S_mushroom");
  // The surfaces are the host's DIY surface under the package's name.
  p.add<S_base_texture>("app.diymushroom.node.S_texture", "S_texture");
  registerMarketScene<DiymushroomScene>(kSceneName, "diymushroom");
}

}  // namespace town
