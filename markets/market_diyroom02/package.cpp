// Registration of the second DIY room. It has no button layer of its own (the host's serves);
// its main layer and the node classes it shares with the first room are that room's, brought
// to its own module paths by aliases.
#include "host/package.h"

#include "app/diyroom02/scene/Diyroom02Scene.h"
#include "game_init.h"

namespace town {

void register_market_diyroom02(PackageRegistry& registry) {
  Package& p = registry.add("diyroom02", "app/diyroom02");
  p.gameInit = [] { diyroom02::gameInit(); };
  p.alias("app.diyroom02.layer.MainLayer", "app.diyroom.layer.MainLayer");
  for (const char* cls : {"S_normal", "S_plant_box", "S_texture", "S_fields_soil", "S_fields_sprayer", "S_swimming_pool",
                          "S_diving_board", "S_door", "S_door_out"})
    p.alias(std::string("app.diyroom02.node.") + cls, std::string("app.diyroom.node.") + cls);
  p.alias("app.diyroom02.node.S_door_sigle", "app.diyroom.node.S_door_sigle02");
  registerMarketScene<diyroom02::Diyroom02Scene>(diyroom02::kSceneName, "diyroom02");
}

}  // namespace town
