// Registration of the dormitory package: its layers, its scene and its start.
#include "host/package.h"

#include "app/dormitory/layer/ButtonLayer.h"
#include "app/dormitory/layer/MainLayer.h"
#include "app/dormitory/scene/DormitoryScene.h"
#include "game_init.h"
#include "host/scene_base.h"

namespace town {

void register_market_dormitory(PackageRegistry& registry) {
  Package& p = registry.add("dormitory", "app/dormitory");
  p.floors = 1;
  p.gameInit = [] { dormitory::gameInit(); };
  p.add<dormitory::MainLayer>("app.dormitory.layer.MainLayer", "Main");
  p.add<dormitory::ButtonLayer>("app.dormitory.layer.ButtonLayer", "Button");
  registerMarketScene<dormitory::DormitoryScene>(dormitory::kSceneName, "dormitory");
}

}  // namespace town
