// Registration of the undersea palace: its layers, floor backdrops and node classes by module
// path, the table values worked out on reading, its scene and its start.
#include "host/package.h"

#include "app/diypalace/layer/ButtonLayer.h"
#include "app/diypalace/layer/MainLayer.h"
#include "app/diypalace/node/PalaceFloor.h"
#include "app/diypalace/node/S_diyfurni.h"
#include "app/diypalace/node/S_nodes.h"
#include "app/diypalace/node/S_stairs.h"
#include "app/diypalace/node/S_treasureBox.h"
#include "app/diypalace/scene/DiypalaceScene.h"
#include "app/diypalace/tables.h"
#include "game_init.h"
#include "host/diy/diy_more_furniture.h"
#include "host/s_nodes/s_host_furniture.h"

namespace town {

// Fills one package record: the floor count and hooks first, then each class under its module
// path, and lastly the scene. A second name such as "Main" or "S_column" is given for some classes
// only; the rest are added by path alone.
void register_market_diypalace(PackageRegistry& registry) {
  Package& p = registry.add("diypalace", "app/diypalace");
  p.floors = 2;
  // Wrapped in a lambda, so the start runs when the hook is called and not during registration.
  p.gameInit = [] { diypalace::gameInit(); };
  // Handed over as a plain function; it takes the table name to fit the hook but does not use it.
  p.onTableLoad = diypalace::workOutTable;
  p.add<diypalace::MainLayer>("app.diypalace.layer.MainLayer", "Main");
  p.add<diypalace::ButtonLayer>("app.diypalace.layer.ButtonLayer", "Button");
  p.add<diypalace::Floor1>("app.diypalace.node.Floor1");
  p.add<diypalace::Floor2>("app.diypalace.node.Floor2");
  // Surfaces, partitions and plain figures are the host's DIY pieces.
  p.add<S_base_texture>("app.diypalace.node.S_texture", "S_texture");
  // Without the diypalace:: prefix these names resolve to classes in namespace town, registered
  // here under the palace's own paths.
  p.add<S_column>("app.diypalace.node.S_column", "S_column");
  p.add<S_plainFurniture>("app.diypalace.node.S_normal", "S_normal");
  p.add<diypalace::S_bubblebuilder>("app.diypalace.node.S_bubblebuilder");
  p.add<diypalace::S_light>("app.diypalace.node.S_light");
  p.add<diypalace::S_platform>("app.diypalace.node.S_platform");
  p.add<diypalace::S_pool>("app.diypalace.node.S_pool");
  p.add<diypalace::S_door>("app.diypalace.node.S_door");
  p.add<diypalace::S_button>("app.diypalace.node.S_button");
  p.add<diypalace::S_curtain>("app.diypalace.node.S_curtain");
  p.add<diypalace::S_stairs>("app.diypalace.node.S_stairs");
  p.add<diypalace::S_treasureBox>("app.diypalace.node.S_treasureBox");
  p.add<diypalace::S_diyfurni_box>("app.diypalace.node.S_diyfurni_box");
  p.add<diypalace::S_diyfurni_entry>("app.diypalace.node.S_diyfurni_entry");
  // kSceneName is "diypalace", the same text as the package name given to registry.add.
  registerMarketScene<diypalace::DiypalaceScene>(diypalace::kSceneName, "diypalace");
}

}  // namespace town
