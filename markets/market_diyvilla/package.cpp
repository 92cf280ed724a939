// Registration of the DIY beach villa: its layers, floor backdrops and node classes by module
// path, its scene and its start.
#include "host/package.h"

#include "app/diyvilla/layer/ButtonLayer.h"
#include "app/diyvilla/layer/MainLayer.h"
#include "app/diyvilla/node/S_basStairs.h"
#include "app/diyvilla/node/S_elevator.h"
#include "app/diyvilla/node/S_fixtures.h"
#include "app/diyvilla/node/S_stage.h"
#include "app/diyvilla/node/S_stageDecor.h"
#include "app/diyvilla/node/S_stageScreen.h"
#include "app/diyvilla/node/S_nodes.h"
#include "app/diyvilla/node/VillaFloor.h"
#include "app/diyvilla/scene/DiyvillaScene.h"
#include "game_init.h"

namespace town {

// Ties path strings to the villa's classes. The compiler can't check a string against its class,
// so a misspelt path still builds; keep the two in step by hand when renaming.
void register_market_diyvilla(PackageRegistry& registry) {
  Package& p = registry.add("diyvilla", "app/diyvilla");
  // Matches the four Floor classes below and the range 1 to 4 that the scene accepts for nowIndex.
  p.floors = 4;
  // Registration only stores this call; the villa's set-up happens when the stored function is
  // run.
  p.gameInit = [] { diyvilla::gameInit(); };
  // Layers take a second, short name besides their path; the scene lists its layers as "main" and
  // "button".
  p.add<diyvilla::MainLayer>("app.diyvilla.layer.MainLayer", "Main");
  p.add<diyvilla::ButtonLayer>("app.diyvilla.layer.ButtonLayer", "Button");
  p.add<diyvilla::Floor1>("app.diyvilla.node.Floor1");
  p.add<diyvilla::Floor2>("app.diyvilla.node.Floor2");
  p.add<diyvilla::Floor3>("app.diyvilla.node.Floor3");
  p.add<diyvilla::Floor4>("app.diyvilla.node.Floor4");
  // A path ends in the class name, not the header's: S_stage_horn has its own path although it is
  // declared in S_stageDecor.h. A new node class needs its own line here.
  p.add<diyvilla::S_texture>("app.diyvilla.node.S_texture");
  p.add<diyvilla::S_column>("app.diyvilla.node.S_column");
  p.add<diyvilla::S_pool>("app.diyvilla.node.S_pool");
  p.add<diyvilla::S_basStairs>("app.diyvilla.node.S_basStairs");
  p.add<diyvilla::S_stairs>("app.diyvilla.node.S_stairs");
  p.add<diyvilla::S_stairsDoor>("app.diyvilla.node.S_stairsDoor");
  p.add<diyvilla::S_elevator>("app.diyvilla.node.S_elevator");
  p.add<diyvilla::S_elevator_door>("app.diyvilla.node.S_elevator_door");
  p.add<diyvilla::S_elevator_board>("app.diyvilla.node.S_elevator_board");
  p.add<diyvilla::S_elevator_button>("app.diyvilla.node.S_elevator_button");
  p.add<diyvilla::PopupElevator>("app.diyvilla.node.PopupElevator");
  p.add<diyvilla::S_glassdoor>("app.diyvilla.node.S_glassdoor");
  p.add<diyvilla::S_roomdoor>("app.diyvilla.node.S_roomdoor");
  p.add<diyvilla::S_curtain>("app.diyvilla.node.S_curtain");
  p.add<diyvilla::S_window2>("app.diyvilla.node.S_window2");
  p.add<diyvilla::S_window_empty>("app.diyvilla.node.S_window_empty");
  p.add<diyvilla::S_window>("app.diyvilla.node.S_window");
  p.add<diyvilla::S_platform>("app.diyvilla.node.S_platform");
  p.add<diyvilla::S_stage>("app.diyvilla.node.S_stage");
  p.add<diyvilla::S_stage_back>("app.diyvilla.node.S_stage_back");
  p.add<diyvilla::S_stage_screen>("app.diyvilla.node.S_stage_screen");
  p.add<diyvilla::S_stage_horn>("app.diyvilla.node.S_stage_horn");
  p.add<diyvilla::S_stage_light>("app.diyvilla.node.S_stage_light");
  p.add<diyvilla::S_rack>("app.diyvilla.node.S_rack");
  p.add<diyvilla::S_disk>("app.diyvilla.node.S_disk");
  p.add<diyvilla::S_light_belt>("app.diyvilla.node.S_light_belt");
  // The scene goes in under kSceneName, which has the same text as the package name given to
  // registry.add and the package field in packageConfig.
  registerMarketScene<diyvilla::DiyvillaScene>(diyvilla::kSceneName, "diyvilla");
}

}  // namespace town
