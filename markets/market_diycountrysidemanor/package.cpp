// Registration of the countryside manor: its layers, floor backdrops and node classes by
// module path, the depths its tables work out on reading, its scene and its start.
#include "host/package.h"

#include "app/diycountrysidemanor/layer/ButtonLayer.h"
#include "app/diycountrysidemanor/layer/MainLayer.h"
#include "app/diycountrysidemanor/node/ManorFloor.h"
#include "app/diycountrysidemanor/node/S_nodes.h"
#include "app/diycountrysidemanor/node/S_stairs.h"
#include "app/diycountrysidemanor/scene/DiycountrysidemanorScene.h"
#include "game_init.h"
#include "host/diy/base_furniture.h"
#include "host/diy/diy_more_furniture.h"
#include "host/diy/table_depths.h"

namespace town {

void register_market_diycountrysidemanor(PackageRegistry& registry) {
  namespace m = diycountrysidemanor;
  Package& p = registry.add(m::kPackage, "app/diycountrysidemanor");
  p.floors = 2;
  p.gameInit = [] { m::gameInit(); };
  // Depths written "L+n" follow the depth base set at every start.
  p.onTableLoad = [](const std::string& table, Value& list) {
    diy::workOutDepths(table, list, m::kLimitZorGlobal, m::kLimitZor);
  };
  p.add<m::MainLayer>("app.diycountrysidemanor.layer.MainLayer", "Main");
  p.add<m::ButtonLayer>("app.diycountrysidemanor.layer.ButtonLayer", "Button");
  p.add<m::Floor1>("app.diycountrysidemanor.node.Floor1");
  p.add<m::Floor2>("app.diycountrysidemanor.node.Floor2");
  // Surfaces and soil beds are the host's DIY surface and plain shell picture.
  p.add<S_base_texture>("app.diycountrysidemanor.node.S_texture", "S_texture");
  p.add<S_plainFixture>("app.diycountrysidemanor.node.S_soil", "S_soil");
  p.add<m::S_window>("app.diycountrysidemanor.node.S_window");
  p.add<m::S_curtain1>("app.diycountrysidemanor.node.S_curtain1");
  p.add<m::S_curtain>("app.diycountrysidemanor.node.S_curtain");
  p.add<m::S_doorsingle>("app.diycountrysidemanor.node.S_doorsingle");
  p.add<m::S_doorout>("app.diycountrysidemanor.node.S_doorout");
  p.add<m::S_windmill>("app.diycountrysidemanor.node.S_windmill");
  p.add<m::S_stairs>("app.diycountrysidemanor.node.S_stairs");
  registerMarketScene<m::DiycountrysidemanorScene>(m::kSceneName, m::kPackage);
}

}  // namespace town
