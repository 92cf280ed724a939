// Registration of the supermarket package: its classes by module path, its scene and its start.
#include "host/package.h"

#include "app/supermarket/layer/ButtonLayer.h"
#include "app/supermarket/layer/MainLayer.h"
#include "app/supermarket/node/S_backdoor.h"
#include "app/supermarket/node/S_balloon_man.h"
#include "app/supermarket/node/S_base.h"
#include "app/supermarket/node/S_bread_basket.h"
#include "app/supermarket/node/S_cabinetBase.h"
#include "app/supermarket/node/S_cabinetHock.h"
#include "app/supermarket/node/S_cabinet_door.h"
#include "app/supermarket/node/S_desk_1.h"
#include "app/supermarket/node/S_desk_2.h"
#include "app/supermarket/node/S_desk_2_candy_floss.h"
#include "app/supermarket/node/S_desk_3.h"
#include "app/supermarket/node/S_desk_4.h"
#include "app/supermarket/node/S_desk_4_1.h"
#include "app/supermarket/node/S_desk_5.h"
#include "app/supermarket/node/S_desk_6.h"
#include "app/supermarket/node/S_door_entrance.h"
#include "app/supermarket/node/S_dustbin.h"
#include "app/supermarket/node/S_empty_shelf.h"
#include "app/supermarket/node/S_fruitAreaCabinet.h"
#include "app/supermarket/node/S_fruitLamp.h"
#include "app/supermarket/node/S_gate_machine.h"
#include "app/supermarket/node/S_lotteryMachine.h"
#include "app/supermarket/node/S_normal.h"
#include "app/supermarket/node/S_packe_hook.h"
#include "app/supermarket/node/S_shelf.h"
#include "app/supermarket/node/S_umbrella_bucket.h"
#include "app/supermarket/scene/SupermarketScene.h"
#include "game_init.h"

namespace town {

// Fills one package entry with its start function, layers and node classes, then registers the
// scene. Classes are found at run time by the module path given here, so a path must match the
// text its users ask for, letter by letter.
void register_market_supermarket(PackageRegistry& registry) {
  Package& p = registry.add("supermarket", "app/supermarket");
  p.floors = 1;
  // Only stored here: registering creates no game, and each later call replaces the shared game
  // object with a new one.
  p.gameInit = [] { supermarket::gameInit(); };
  p.add<supermarket::MainLayer>("app.supermarket.layer.MainLayer", "Main");
  p.add<supermarket::ButtonLayer>("app.supermarket.layer.ButtonLayer", "Button");
  {
    using namespace supermarket;
    // The prefix ends in a dot, so S_shelf is registered as "app.supermarket.node.S_shelf". The
    // compiler does not check these strings against the class names; a renamed class needs its
    // string changed by hand.
    const std::string node = "app.supermarket.node.";
    // Where a class has a kClassName to register under, it is passed as the second argument; the
    // other node entries leave that argument to its default.
    p.add<S_base>(node + "S_base", S_base::kClassName);
    p.add<S_fruitAreaCabinet>(node + "S_fruitAreaCabinet");
    p.add<S_cabinetBase>(node + "S_cabinetBase");
    // Cabinets find their doors among their children by a dynamic_cast to this class, so a door of
    // another type has to derive from it to cover slots.
    p.add<S_cabinet_door>(node + "S_cabinet_door");
    p.add<S_desk_1>(node + "S_desk_1");
    p.add<S_desk_4>(node + "S_desk_4");
    p.add<S_desk_4_1>(node + "S_desk_4_1");
    p.add<S_desk_5>(node + "S_desk_5");
    p.add<S_desk_6>(node + "S_desk_6");
    p.add<S_bread_basket>(node + "S_bread_basket");
    p.add<S_desk_2>(node + "S_desk_2");
    p.add<S_desk_2_candy_floss>(node + "S_desk_2_candy_floss", S_desk_2_candy_floss::kClassName);
    p.add<S_desk_3>(node + "S_desk_3");
    p.add<S_empty_shelf>(node + "S_empty_shelf");
    p.add<S_backdoor>(node + "S_backdoor");
    p.add<S_door_entrance>(node + "S_door_entrance");
    p.add<S_lotteryMachine>(node + "S_lotteryMachine");
    p.add<S_gate_machine>(node + "S_gate_machine");
    p.add<S_umbrella_bucket>(node + "S_umbrella_bucket");
    p.add<S_balloon_man>(node + "S_balloon_man");
    p.add<S_dustbin>(node + "S_dustbin");
    p.add<S_normal>(node + "S_normal");
    p.add<S_cabinetHock>(node + "S_cabinetHock", S_cabinetHock::kClassName);
    // Its drop check counts all children, the front bar among them, so adding another child
    // picture to the hook would lower the number of packs it takes from two to one.
    p.add<S_packe_hook>(node + "S_packe_hook");
    p.add<S_shelf>(node + "S_shelf");
    p.add<S_fruitLamp>(node + "S_fruitLamp", S_fruitLamp::kClassName);
  }
  // The package text repeats the one given to registry.add and the one set in the scene's
  // constructor; change them together.
  registerMarketScene<supermarket::SupermarketScene>(supermarket::kSceneName, "supermarket");
}

}  // namespace town
