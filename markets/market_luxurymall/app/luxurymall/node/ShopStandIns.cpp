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
      "S_ad_screen", "S_bag_cabinet", "S_bag_empty1", "S_bag_empty2", "S_ball_partition", "S_cashier_empty1",
      "S_cashier_empty2", "S_cashier_empty3", "S_discount_card", "S_doll_button", "S_doll_door", "S_doll_handspike",
      "S_doll_machine", "S_doll_operator", "S_doll_sign", "S_doll_spikeboard", "S_floor_empty", "S_front_plant",
      "S_hang_lamp", "S_home_cashier", "S_home_computer", "S_home_desk", "S_home_lamp", "S_home_showtable",
      "S_home_table", "S_home_window", "S_measurement", "S_milktea_desk", "S_milktea_door", "S_milktea_empty1",
      "S_milktea_empty2", "S_milktea_exit", "S_milktea_machine", "S_milktea_screen", "S_milktea_sign",
      "S_milktea_signup", "S_milktea_touch", "S_mirror", "S_model2", "S_oceanball_bridge", "S_oceanball_left",
      "S_oceanball_pool", "S_oceanball_right", "S_pointer", "S_show_chair", "S_showcase", "S_showcase1",
      "S_starlamp", "S_tableMask", "S_tie_empty", "S_tie_rack", "S_top_lamp", "S_tray", "S_tv",
      "S_vintage_cashier", "S_vintage_desk", "S_vintage_lamp",
      // Second floor.
      "S_closestool", "S_curtain", "S_doll_cabin", "S_doll_cabindoor", "S_fitting_room", "S_floor_lights", "S_mat",
      "S_model4", "S_play_ballbase", "S_play_cashier", "S_play_chair", "S_play_closet", "S_play_desk",
      "S_play_hanger", "S_play_lamp", "S_stain", "S_storage_door", "S_storage_room", "S_storage_shelf", "S_toilet",
      "S_toilet_carton", "S_toilet_door", "S_toilet_dustbin1", "S_toilet_handdryer", "S_toilet_lamp",
      "S_toilet_plant", "S_toilet_shelf", "S_toilet_sink", "S_toilet_tap", "S_toy_cabinet", "S_toy_cashier",
      "S_toy_desk", "S_toy_fence", "S_toy_lamp", "S_toy_largetoys", "S_toy_largetoys_normal", "S_toy_photobg",
      "S_toy_sign",
      // Third floor.
      "S_lightgrid"};
  return names;
}

void registerStandIns(Package& p) {
  for (const auto& name : standInClassNames()) {
    std::string module = "app.luxurymall.node." + name;
    if (p.byModule(module)) continue;
    p.add<ShopStandIn>(module);
  }
}

}  // namespace town::luxurymall
