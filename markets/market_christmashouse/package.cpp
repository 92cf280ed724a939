// Registration of the Christmas house package: its layers, its scene and its start.
#include "host/package.h"

#include "app/christmashouse/layer/ButtonLayer.h"
#include "app/christmashouse/layer/MainLayer.h"
#include "app/christmashouse/node/Fireplace.h"
#include "app/christmashouse/scene/ChristmashouseScene.h"
#include "game_init.h"
#include "host/scene_base.h"

namespace town {

void register_market_christmashouse(PackageRegistry& registry) {
  Package& p = registry.add("christmashouse", "app/christmashouse");
  p.floors = 1;
  p.gameInit = [] { christmashouse::gameInit(); };
  p.add<christmashouse::MainLayer>("app.christmashouse.layer.MainLayer", "Main");
  p.add<christmashouse::ButtonLayer>("app.christmashouse.layer.ButtonLayer", "Button");
  // The fireplace's module declares another class name.
  p.add<christmashouse::S_fireplace>(christmashouse::S_fireplace::kModule, christmashouse::S_fireplace::kDeclared);
  registerMarketScene<christmashouse::ChristmashouseScene>(christmashouse::kSceneName, "christmashouse");
}

}  // namespace town
