// Registration of the DIY seaside hotel: its layers, floor backdrops and node classes by
// module path, its scene and its start.
#include "host/package.h"

#include "app/diyhotel/layer/ButtonLayer.h"
#include "app/diyhotel/layer/MainLayer.h"
#include "app/diyhotel/node/HotelFloor.h"
#include "app/diyhotel/node/S_nodes.h"
#include "app/diyhotel/scene/DiyhotelScene.h"
#include "game_init.h"

namespace town {

// Registration creates none of these objects. The paths are plain strings that other code looks
// up, so they must match letter for letter.
void register_market_diyhotel(PackageRegistry& registry) {
  Package& p = registry.add("diyhotel", "app/diyhotel");
  // The same count that DiyhotelScene passes to its base.
  p.floors = 3;
  // Stored as a callback; the start does not run during registration.
  p.gameInit = [] { diyhotel::gameInit(); };
  p.add<diyhotel::MainLayer>("app.diyhotel.layer.MainLayer", "Main");
  p.add<diyhotel::ButtonLayer>("app.diyhotel.layer.ButtonLayer", "Button");
  p.add<diyhotel::Floor1>("app.diyhotel.node.Floor1");
  p.add<diyhotel::Floor2>("app.diyhotel.node.Floor2");
  p.add<diyhotel::Floor3>("app.diyhotel.node.Floor3");
  p.add<diyhotel::S_texture>("app.diyhotel.node.S_texture");
  p.add<diyhotel::S_column>("app.diyhotel.node.S_column");
  // S_camera names this path in _maskModule, so renaming it here means renaming it there.
  p.add<diyhotel::S_normal>("app.diyhotel.node.S_normal");
  p.add<diyhotel::S_door_sigle>("app.diyhotel.node.S_door_sigle");
  p.add<diyhotel::S_swimming_pool>("app.diyhotel.node.S_swimming_pool");
  p.add<diyhotel::S_safecabinet>("app.diyhotel.node.S_safecabinet");
  registerMarketScene<diyhotel::DiyhotelScene>(diyhotel::kSceneName, "diyhotel");
}

}  // namespace town
