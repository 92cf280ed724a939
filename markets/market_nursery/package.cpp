// Registration of the nursery package: its layers, its scene, its start and its node classes.
#include "host/package.h"

#include "app/nursery/layer/ButtonLayer.h"
#include "app/nursery/node/Bath.h"
#include "app/nursery/node/Beds.h"
#include "app/nursery/layer/MainLayer.h"
#include "app/nursery/node/Desks.h"
#include "app/nursery/node/Disinfect.h"
#include "app/nursery/node/Fixtures.h"
#include "app/nursery/node/Lamps.h"
#include "app/nursery/node/Piano.h"
#include "app/nursery/node/Puzzle.h"
#include "app/nursery/node/Seats.h"
#include "app/nursery/node/S_normal.h"
#include "app/nursery/node/Sheep.h"
#include "app/nursery/node/Storage.h"
#include "app/nursery/node/Toys.h"
#include "app/nursery/node/Washroom.h"
#include "app/nursery/scene/NurseryScene.h"
#include "game_init.h"
#include "host/scene_base.h"

namespace town {

// Creates the package entry first, since everything after it is filled in through `p`, then ties
// module paths to classes and registers the scene last. The first string of each `add` is the path
// and the second a class name, which need not be unique: "S_normal" is given twice, under two
// different paths.
void register_market_nursery(PackageRegistry& registry) {
  using namespace nursery;
  Package& p = registry.add("nursery", "app/nursery");
  p.floors = 1;
  // Only stored here: the Game object and the saved defaults are made when the callable is run,
  // not at registration. It captures nothing, so it does not depend on `registry` or `p` staying
  // in reach.
  p.gameInit = [] { gameInit(); };
  // The layers' paths are written out as literals, while the node classes below hand in their own
  // `kModule`; a layer that moves to another path has to be changed here by hand.
  p.add<MainLayer>("app.nursery.layer.MainLayer", "Main");
  p.add<ButtonLayer>("app.nursery.layer.ButtonLayer", "Button");
  p.add<S_normal>(S_normal::kModule, "S_normal");
  p.add<S_colum>(S_colum::kModule, "S_colum");
  // The floor strip's class carries the mask's name; layouts reach it by its module.
  p.add<S_floor>(S_floor::kModule, "S_normal");
  p.add<S_ufolamp>(S_ufolamp::kModule, "S_ufolamp");
  p.add<S_starlamp>(S_starlamp::kModule, "S_starlamp");
  p.add<S_wordlamp>(S_wordlamp::kModule, "S_wordlamp");
  p.add<S_cloud>(S_cloud::kModule, "S_cloud");
  p.add<S_bathtub>(S_bathtub::kModule, "S_bathtub");
  p.add<S_tap>(S_tap::kModule, "S_tap");
  p.add<S_nozzle>(S_nozzle::kModule, "S_nozzle");
  // The sink, stool, hanger and dustbin classes share the header Washroom.h. One include can stand
  // behind several registrations, and a class added to such a header still needs its own line
  // here.
  p.add<S_sink>(S_sink::kModule, "S_sink");
  p.add<S_stool>(S_stool::kModule, "S_stool");
  p.add<S_hanger>(S_hanger::kModule, "S_hanger");
  p.add<S_dustbin>(S_dustbin::kModule, "S_dustbin");
  p.add<S_curtain>(S_curtain::kModule, "S_curtain");
  p.add<S_door>(S_door::kModule, "S_door");
  p.add<S_lamp>(S_lamp::kModule, "S_lamp");
  p.add<S_carpet>(S_carpet::kModule, "S_carpet");
  p.add<S_carton>(S_carton::kModule, "S_carton");
  p.add<S_sound>(S_sound::kModule, "S_sound");
  p.add<S_puzzlemachine>(S_puzzlemachine::kModule, "S_puzzlemachine");
  p.add<S_button>(S_button::kModule, "S_button");
  p.add<S_desk>(S_desk::kModule, "S_desk");
  p.add<S_desk2>(S_desk2::kModule, "S_desk2");
  p.add<S_desk3>(S_desk3::kModule, "S_desk3");
  p.add<S_tent>(S_tent::kModule, "S_tent");
  p.add<S_balloonbase>(S_balloonbase::kModule, "S_balloonbase");
  p.add<S_nail>(S_nail::kModule, "S_nail");
  p.add<S_cabinet1>(S_cabinet1::kModule, "S_cabinet1");
  p.add<S_cabinet2>(S_cabinet2::kModule, "S_cabinet2");
  p.add<S_cabinet3>(S_cabinet3::kModule, "S_cabinet3");
  p.add<S_drawer>(S_drawer::kModule, "S_drawer");
  p.add<S_glassdoor>(S_glassdoor::kModule, "S_glassdoor");
  p.add<S_shelf>(S_shelf::kModule, "S_shelf");
  p.add<S_box>(S_box::kModule, "S_box");
  p.add<S_disinfect>(S_disinfect::kModule, "S_disinfect");
  p.add<S_piano>(S_piano::kModule, "S_piano");
  p.add<S_sheep>(S_sheep::kModule, "S_sheep");
  p.add<S_kit>(S_kit::kModule, "S_kit");
  p.add<S_lovelist>(S_lovelist::kModule, "S_lovelist");
  p.add<S_key>(S_key::kModule, "S_key");
  p.add<S_bed1>(S_bed1::kModule, "S_bed1");
  p.add<S_bedlamp>(S_bedlamp::kModule, "S_bedlamp");
  // The door's module makes the class of the oven's door.
  p.add<S_oven_door>(S_oven_door::kModule, "S_oven_door");
  p.add<S_babycar>(S_babycar::kModule, "S_babycar");
  p.add<S_babychair>(S_babychair::kModule, "S_babychair");
  p.add<S_chair>(S_chair::kModule, "S_chair");
  // The string "nursery" repeats the name used for `registry.add` above and the `package` field
  // that NurseryScene sets in its constructor, so a rename concerns all three.
  registerMarketScene<NurseryScene>(kSceneName, "nursery");
}

}  // namespace town
