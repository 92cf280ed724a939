// Registration of the second DIY room. It has no button layer of its own (the host's serves);
// its main layer and the node classes it shares with the first room are that room's, brought
// to its own module paths by aliases. Its craft pop-up, the pop-up's tools and crafts, and the
// craft furniture are its own; the names under the first room's node path that the crafts are
// known by are brought to them.
#include "host/package.h"

#include "app/diyroom02/common/TextureSprite.h"
#include "app/diyroom02/node/Bursh.h"
#include "app/diyroom02/node/CraftFurniture.h"
#include "app/diyroom02/node/Crafts.h"
#include "app/diyroom02/node/Erasure.h"
#include "app/diyroom02/node/Hammer.h"
#include "app/diyroom02/node/Item.h"
#include "app/diyroom02/node/Scissors.h"
#include "app/diyroom02/node/popup/CutScissor.h"
#include "app/diyroom02/node/popup/DiyPopup.h"
#include "app/diyroom02/node/popup/Hand.h"
#include "app/diyroom02/node/popup/Item.h"
#include "app/diyroom02/node/popup/Scrollview.h"
#include "app/diyroom02/scene/Diyroom02Scene.h"
#include "game_init.h"

namespace town {

void register_market_diyroom02(PackageRegistry& registry) {
  using namespace diyroom02;
  Package& p = registry.add("diyroom02", "app/diyroom02");
  p.gameInit = [] { diyroom02::gameInit(); };
  p.alias("app.diyroom02.layer.MainLayer", "app.diyroom.layer.MainLayer");
  for (const char* cls : {"S_normal", "S_plant_box", "S_texture", "S_fields_soil", "S_fields_sprayer", "S_swimming_pool",
                          "S_diving_board", "S_door", "S_door_out"})
    p.alias(std::string("app.diyroom02.node.") + cls, std::string("app.diyroom.node.") + cls);
  p.alias("app.diyroom02.node.S_door_sigle", "app.diyroom.node.S_door_sigle02");

  // The craft pop-up and its tools.
  p.add<diyroom02::DiyPopup>("app.diyroom02.node.popup.DiyPopup");
  p.add<CutScissor>("app.diyroom02.node.popup.CutScissor");
  p.add<Hand>("app.diyroom02.node.popup.Hand");
  p.add<ChoiceItem>("app.diyroom02.node.popup.Item", "Item");
  p.add<Scrollview>("app.diyroom02.node.popup.Scrollview");
  p.add<TextureSprite>("app.diyroom02.common.TextureSprite");
  p.add<Bursh>("app.diyroom02.node.Bursh");
  p.add<Hammer>("app.diyroom02.node.Hammer");
  p.add<Hammer2>("app.diyroom02.node.Hammer2", "Hammer");
  p.add<Item>("app.diyroom02.node.Item");
  p.add<Erasure>("app.diyroom02.node.Erasure");
  p.add<Scissors>("app.diyroom02.node.Scissors");
  p.add<Carpet>("app.diyroom02.node.Carpet");
  p.add<House>("app.diyroom02.node.House");
  p.add<Photo>("app.diyroom02.node.Photo");
  p.add<Potting>("app.diyroom02.node.Potting");
  p.add<Swing>("app.diyroom02.node.Swing");
  p.add<Tent>("app.diyroom02.node.Tent");
  p.add<Flowerbed>("app.diyroom02.node.Flowerbed");
  p.add<Lamp>("app.diyroom02.node.Lamp");
  // The crafts and tools are named under the first room's node path.
  for (const char* cls : {"House", "Swing", "Tent", "Photo", "Lamp", "Carpet", "Flowerbed", "Potting", "Item", "Scissors",
                          "Erasure", "popup.Hand", "popup.Scrollview", "popup.Item", "popup.CutScissor"})
    p.alias(std::string("app.diyroom.node.") + cls, std::string("app.diyroom02.node.") + cls);

  // The craft furniture.
  p.add<diyroom02::S_house>("app.diyroom02.node.S_house");
  p.add<diyroom02::S_tent>("app.diyroom02.node.S_tent");
  p.add<diyroom02::S_flowerbed>("app.diyroom02.node.S_flowerbed");
  p.add<diyroom02::S_potting>("app.diyroom02.node.S_potting");
  p.add<diyroom02::S_diycarpet>("app.diyroom02.node.S_diycarpet");
  p.add<diyroom02::S_wallthing>("app.diyroom02.node.S_wallthing");
  p.add<diyroom02::S_sofa>("app.diyroom02.node.S_sofa");
  p.add<diyroom02::S_lamp>("app.diyroom02.node.S_lamp");
  registerMarketScene<diyroom02::Diyroom02Scene>(diyroom02::kSceneName, "diyroom02");
}

}  // namespace town
