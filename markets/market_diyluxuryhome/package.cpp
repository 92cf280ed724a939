// Registration of the luxury home: its layers, floor backdrops and node classes by module path,
// the classes it shares with the hotel (elevator, call button, floor choice, pool, mask) under
// its own module paths, the depths its tables work out on reading, its scene and its start.
#include "host/package.h"

#include "app/diyluxuryhome/layer/ButtonLayer.h"
#include "app/diyluxuryhome/layer/MainLayer.h"
#include "app/diyluxuryhome/node/LuxuryFloor.h"
#include "app/diyluxuryhome/node/S_lamp_shelf.h"
#include "app/diyluxuryhome/node/S_nodes.h"
#include "app/diyluxuryhome/node/S_stairs.h"
#include "app/diyluxuryhome/scene/DiyluxuryhomeScene.h"
#include "game_init.h"
#include "host/diy/base_furniture.h"
#include "host/diy/table_depths.h"

namespace town {

void register_market_diyluxuryhome(PackageRegistry& registry) {
  namespace m = diyluxuryhome;
  Package& p = registry.add(m::kPackage, "app/diyluxuryhome");
  p.floors = 3;
  p.gameInit = [] { m::gameInit(); };
  // Depths written "L-n" follow the depth base set at every start.
  p.onTableLoad = [](const std::string& table, Value& list) {
    diy::workOutDepths(table, list, m::kLimitZorGlobal, m::kLimitZor);
  };
  p.add<m::MainLayer>("app.diyluxuryhome.layer.MainLayer", "Main");
  p.add<m::ButtonLayer>("app.diyluxuryhome.layer.ButtonLayer", "Button");
  p.add<m::Floor1>("app.diyluxuryhome.node.Floor1");
  p.add<m::Floor2>("app.diyluxuryhome.node.Floor2");
  p.add<m::Floor3>("app.diyluxuryhome.node.Floor3");
  p.add<m::S_basStairs>("app.diyluxuryhome.node.S_basStairs");
  p.add<m::S_stairs>("app.diyluxuryhome.node.S_stairs");
  p.add<m::S_camera>("app.diyluxuryhome.node.S_camera");
  // Declared as S_lamp; found by its module path.
  p.add<m::S_toplamp>("app.diyluxuryhome.node.S_toplamp", "S_lamp");
  p.add<m::S_lamp>("app.diyluxuryhome.node.S_lamp");
  p.add<m::S_shelf>("app.diyluxuryhome.node.S_shelf");
  p.add<m::S_motorPark>("app.diyluxuryhome.node.S_motorPark");
  p.add<m::S_carPark>("app.diyluxuryhome.node.S_carPark");
  p.add<m::S_normalTouch>("app.diyluxuryhome.node.S_normalTouch");
  p.add<m::S_cloud>("app.diyluxuryhome.node.S_cloud");
  p.add<S_base_texture>("app.diyluxuryhome.node.S_texture", "S_texture");
  p.add<S_column>("app.diyluxuryhome.node.S_column", "S_column");
  // The hotel's classes, the same ones, under the luxury home's paths.
  p.alias("app.diyluxuryhome.node.S_elevator", "app.diyhotel.node.S_elevator");
  p.alias("app.diyluxuryhome.node.S_elevatorButton", "app.diyhotel.node.S_elevatorButton");
  p.alias("app.diyluxuryhome.node.PopupElevator", "app.diyhotel.node.PopupElevator");
  p.alias("app.diyluxuryhome.node.S_swimming_pool", "app.diyhotel.node.S_swimming_pool");
  p.alias("app.diyluxuryhome.node.S_normal", "app.diyhotel.node.S_normal");
  registerMarketScene<m::DiyluxuryhomeScene>(m::kSceneName, m::kPackage);
}

}  // namespace town
