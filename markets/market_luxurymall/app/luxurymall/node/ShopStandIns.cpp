/*
 * Registers one shared fixture class, ShopStandIn, under a list of module names, so that a layout
 * entry with such a name still gets a node.
 */
#include "app/luxurymall/node/ShopStandIns.h"

#include "host/package.h"

namespace town::luxurymall {

void ShopStandIn::ctor(const Value& params) {
  StaticNode::ctor(params);
  _ignoreDetect = false;
}

const std::vector<std::string>& standInClassNames() {
  static const std::vector<std::string> names = {
      // First floor.
      "S_model2", "S_tie_empty", "S_tie_rack", "S_tray",
      // Second floor.
      "S_closestool", "S_curtain", "S_fitting_room",
      "S_model4", "S_play_ballbase", "S_play_cashier", "S_play_chair", "S_play_closet", "S_play_desk",
      "S_play_hanger", "S_play_lamp", "S_toilet",
      "S_toilet_carton", "S_toilet_door", "S_toilet_dustbin1", "S_toilet_handdryer", "S_toilet_lamp",
      "S_toilet_plant", "S_toilet_shelf", "S_toilet_sink", "S_toilet_tap", "S_toy_cabinet", "S_toy_cashier",
      "S_toy_desk", "S_toy_fence", "S_toy_lamp", "S_toy_largetoys", "S_toy_largetoys_normal", "S_toy_photobg",
      "S_toy_sign"};
  return names;
}

void registerStandIns(Package& p) {
  for (const auto& name : standInClassNames()) {
    std::string module = "app.luxurymall.node." + name;
    // A class already registered under the name wins, but the check sees just what the package
    // holds now, so this has to run after the classes with their own behaviour are added.
    if (p.byModule(module)) continue;
    p.add<ShopStandIn>(module);
  }
}

}  // namespace town::luxurymall
