// Registration of the house-building package. It brings no node classes: the first room's
// are brought to its node path by aliases. Its place opens under the scene name "diyroom"
// with `isDiyhouse`; the hub shows it under a name of its own.
#include "host/package.h"

#include "app/house/layer/ButtonLayer.h"
#include "app/house/layer/MainLayer.h"
#include "app/house/scene/DiyhouseScene.h"
#include "host/game.h"
#include "game_init.h"

namespace town {

void register_market_diyhouse(PackageRegistry& registry) {
  Package& p = registry.add("diyhouse", "app/house");
  p.gameInit = [] { diyhouse::gameInit(); };
  p.add<diyhouse::MainLayer>("app.house.layer.MainLayer", "Main");
  p.add<diyhouse::ButtonLayer>("app.house.layer.ButtonLayer", "Button");
  for (const char* cls : {"S_normal", "S_plant_box", "S_texture", "S_fields_soil", "S_fields_sprayer", "S_swimming_pool",
                          "S_diving_board", "S_door", "S_door_out"})
    p.alias(std::string("app.house.node.") + cls, std::string("app.diyroom.node.") + cls);
  p.alias("app.house.node.S_door_sigle", "app.diyroom.node.S_door_sigle");
  auto make = [](const Value& params) -> ScenePtr {
    auto scene = std::make_shared<diyhouse::DiyhouseScene>();
    Value p = params.isTable() ? params.deepCopy() : Value::table();
    p["isDiyhouse"] = true;
    scene->name = diyhouse::kSceneName;
    scene->sceneName = diyhouse::kSceneName;
    scene->_params = p;
    return scene;
  };
  sceneRegistry().addVariant(diyhouse::kSceneName, "isDiyhouse", "diyhouse", make);
  sceneRegistry().add(diyhouse::kHubName, "diyhouse", make);
}

}  // namespace town
