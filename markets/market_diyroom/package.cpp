// Registration of the first DIY room: its classes by module path, its scene and its start.
#include "host/package.h"

#include "app/diyroom/layer/ButtonLayer.h"
#include "app/diyroom/layer/MainLayer.h"
#include "app/diyroom/layer/MainbLayer.h"
#include "app/diyroom/node/S_door.h"
#include "app/diyroom/node/S_fields_soil.h"
#include "app/diyroom/node/S_fields_sprayer.h"
#include "app/diyroom/node/S_normal.h"
#include "app/diyroom/node/S_plant_box.h"
#include "app/diyroom/node/S_swimming_pool.h"
#include "app/diyroom/node/S_texture.h"
#include "app/diyroom/scene/DiyroomScene.h"
#include "game_init.h"

namespace town {

void register_market_diyroom(PackageRegistry& registry) {
  Package& p = registry.add("diyroom", "app/diyroom");
  p.gameInit = [] { diyroom::gameInit(); };
  p.add<diyroom::MainLayer>("app.diyroom.layer.MainLayer", "Main");
  // The newcomer guide's layer; only this room builds it (the house and the second room
  // have no guide layer).
  p.add<diyroom::MainbLayer>("app.diyroom.layer.MainbLayer", "Main");
  p.add<diyroom::ButtonLayer>("app.diyroom.layer.ButtonLayer", "Button");
  p.add<diyroom::S_normal>("app.diyroom.node.S_normal");
  p.add<diyroom::S_plant_box>("app.diyroom.node.S_plant_box");
  p.add<diyroom::S_texture>("app.diyroom.node.S_texture");
  p.add<diyroom::S_fields_soil>("app.diyroom.node.S_fields_soil");
  p.add<diyroom::S_fields_sprayer>("app.diyroom.node.S_fields_sprayer");
  p.add<diyroom::S_swimming_pool>("app.diyroom.node.S_swimming_pool");
  p.add<diyroom::S_diving_board>("app.diyroom.node.S_diving_board");
  p.add<diyroom::S_door>("app.diyroom.node.S_door");
  p.add<diyroom::S_door_sigle>("app.diyroom.node.S_door_sigle");
  p.add<diyroom::S_door_out>("app.diyroom.node.S_door_out");
  // The second room's leaf (its own pictures), which that room brings in by an alias.
  p.add<diyroom::S_door_sigle02>("app.diyroom.node.S_door_sigle02", "S_door_sigle");
  registerMarketScene<diyroom::DiyroomScene>(diyroom::kSceneName, "diyroom");
}

}  // namespace town
