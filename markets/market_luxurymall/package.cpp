// Registration of the mall package: its classes by module path, its scene and its start.
#include "host/package.h"

#include "app/luxurymall/layer/ButtonLayer.h"
#include "app/luxurymall/layer/MainLayer.h"
#include "app/luxurymall/node/Fixtures.h"
#include "app/luxurymall/node/Floors.h"
#include "app/luxurymall/node/PopupElevator.h"
#include "app/luxurymall/node/S_camera.h"
#include "app/luxurymall/node/S_elevator.h"
#include "app/luxurymall/scene/LuxurymallScene.h"
#include "game_init.h"
#include "host/game.h"
#include "host/scene_base.h"

namespace town {

// p refers to the registry's own entry, so the lines below fill in the registered package itself.
// The strings are the names the classes are filed under: when a C++ class is renamed, its string
// has to stay as it is for lookups by the old name to go on working.
void register_market_luxurymall(PackageRegistry& registry) {
  using namespace luxurymall;
  Package& p = registry.add("luxurymall", "app/luxurymall");
  p.floors = kFloorCount;
  // The hook is stored, not called: registering the package creates no game object and writes no
  // defaults.
  p.gameInit = [] { luxurymall::gameInit(); };
  // Both layers pass a second, short name; the node classes below go without one.
  p.add<MainLayer>("app.luxurymall.layer.MainLayer", "Main");
  p.add<ButtonLayer>("app.luxurymall.layer.ButtonLayer", "Button");
  p.add<Floor1>("app.luxurymall.node.Floor1");
  p.add<Floor2>("app.luxurymall.node.Floor2");
  p.add<Floor3>("app.luxurymall.node.Floor3");
  p.add<PopupElevator>("app.luxurymall.node.PopupElevator");
  p.add<S_elevator>("app.luxurymall.node.S_elevator");
  p.add<S_elevator_door>("app.luxurymall.node.S_elevator_door");
  p.add<S_elevator_board>("app.luxurymall.node.S_elevator_board");
  p.add<S_elevator_button>("app.luxurymall.node.S_elevator_button");
  p.add<S_camera>("app.luxurymall.node.S_camera");
  p.add<S_normal>("app.luxurymall.node.S_normal");
  p.add<S_closet_lamp>("app.luxurymall.node.S_closet_lamp");
  p.add<S_wall_lamp>("app.luxurymall.node.S_wall_lamp");
  p.add<S_computer>("app.luxurymall.node.S_computer");
  p.add<S_dustbin>("app.luxurymall.node.S_dustbin");
  p.add<S_safe_cabinet>("app.luxurymall.node.S_safe_cabinet");
  p.add<S_hole_door>("app.luxurymall.node.S_hole_door");
  // One place under both names.
  registerMarketScene<Luxurymall>(kSceneName, "luxurymall");
  // "Luxurymall" leads to the scene registered as "luxurymall" just before.
  sceneRegistry().addAlias(kSceneClassName, kSceneName);
}

}  // namespace town
