// Registration of the home package: its classes by module path, its scene and its start.
#include "host/package.h"

#include "app/zvhome/layer/ButtonLayer.h"
#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/node/Floor1.h"
#include "app/zvhome/node/Floor2.h"
#include "app/zvhome/node/S_normal.h"
#include "app/zvhome/node/S_slide.h"
#include "app/zvhome/node/S_stairs.h"
#include "app/zvhome/scene/ZvhomeScene.h"
#include "game_init.h"
#include "host/game.h"
#include "host/scene_base.h"

namespace town {

void register_market_zvhome(PackageRegistry& registry) {
  Package& p = registry.add("zvhome", "app/zvhome");
  p.floors = 2;
  p.gameInit = [] { zvhome::gameInit(); };
  p.add<zvhome::MainLayer>("app.zvhome.layer.MainLayer", "Main");
  p.add<zvhome::ButtonLayer>("app.zvhome.layer.ButtonLayer", "Button");
  p.add<zvhome::Floor1>("app.zvhome.node.Floor1");
  p.add<zvhome::Floor2>("app.zvhome.node.Floor2");
  p.add<zvhome::S_normal>("app.zvhome.node.S_normal");
  p.add<zvhome::S_stairs>("app.zvhome.node.S_stairs");
  p.add<zvhome::S_slide>("app.zvhome.node.S_slide");
  registerMarketScene<zvhome::ZvhomeScene>(zvhome::kSceneName, "zvhome");
  // The hub's tile opens the ground floor, where the newcomer guide plays, while it is due.
  sceneRegistry().setTileParams(zvhome::kSceneName, [] { return zvhome::hubTileParams(); });
}

}  // namespace town
