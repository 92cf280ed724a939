/*
 * Fills the package registry with the host's static node classes, tying each C++ type to the name
 * strings it is registered under. The bases go through addBase, which gives them two names, while
 * the furniture and supermarket fixtures get their bare name only. registerDiyMoreFurniture adds
 * further entries to the same registry in the middle of the run.
 */
#include "host/diy/diy_more_furniture.h"
#include "host/diy/s_empty_shelf.h"
#include "host/diy/s_hanger_point.h"
#include "host/package.h"
#include "host/s_nodes/s_diy_furniture.h"
#include "host/s_nodes/s_nodes.h"

namespace town {

namespace {

// One type under two keys: for "S_baseDoor" these are "app.common.s_nodes.S_baseDoor" and
// "S_baseDoor". Both calls must name the same T, or an entry would build a different class
// depending on how it spells the name.
template <class T>
void addBase(PackageRegistry& reg, const std::string& name) {
  reg.addHost<T>("app.common.s_nodes." + name);
  reg.addHost<T>(name);
}

}  // namespace

// The compiler does not compare the string with the type, so a misspelt name still builds; check
// the two against each other when adding a line. S_baseLaptop and S_baseRobotPlate are not listed:
// the first needs LaptopValues to be constructed and the second leaves values() pure virtual, so a
// subclass supplies them.
void registerHostStaticNodes(PackageRegistry& reg) {
  addBase<S_baseDoor>(reg, "S_baseDoor");
  addBase<S_baseLamp>(reg, "S_baseLamp");
  addBase<S_baseSink>(reg, "S_baseSink");
  addBase<S_baseDustbin>(reg, "S_baseDustbin");
  addBase<S_baseDrawBoard>(reg, "S_baseDrawBoard");
  addBase<S_baseHanger>(reg, "S_baseHanger");
  addBase<S_baseClosestool>(reg, "S_baseClosestool");
  addBase<S_baseCarpet>(reg, "S_baseCarpet");
  addBase<S_baseCarton>(reg, "S_baseCarton");
  addBase<S_bed_lateral>(reg, "S_bed_lateral");
  addBase<S_roleTransfer>(reg, "S_roleTransfer");
  addBase<S_slot_machine>(reg, "S_slot_machine");

  // DIY furniture of the host.
  reg.addHost<S_bed>("S_bed");
  // A door has a key of its own beside its cabinet, as do the oven's and the refrigerator's doors
  // below, so each needs its own line.
  reg.addHost<S_cabinet>("S_cabinet");
  reg.addHost<S_cabinet_door>("S_cabinet_door");
  reg.addHost<S_carpet>("S_carpet");
  reg.addHost<S_clock>("S_clock");
  reg.addHost<S_column>("S_column");
  reg.addHost<S_hangerPoint>("S_hangerPoint");
  reg.addHost<S_empty_shelf>("S_empty_shelf");
  reg.addHost<S_cupboard>("S_cupboard");
  reg.addHost<S_drawer>("S_drawer");
  reg.addHost<S_dustbin>("S_dustbin");
  reg.addHost<S_lamp>("S_lamp");
  reg.addHost<S_oven>("S_oven");
  reg.addHost<S_oven_door>("S_oven_door");
  reg.addHost<S_refrigerator>("S_refrigerator");
  reg.addHost<S_refrigerator_door>("S_refrigerator_door");
  reg.addHost<S_sink>("S_sink");
  reg.addHost<S_sofa>("S_sofa");
  reg.addHost<S_stool>("S_stool");
  reg.addHost<S_table>("S_table");
  reg.addHost<S_tap>("S_tap");
  reg.addHost<S_wallthing>("S_wallthing");
  reg.addHost<S_web>("S_web");
  reg.addHost<S_bathtub>("S_bathtub");
  reg.addHost<S_doorcabinet>("S_doorcabinet");
  reg.addHost<S_drawercabinet>("S_drawercabinet");
  reg.addHost<S_tissue_box>("S_tissue_box");
  reg.addHost<S_washstand>("S_washstand");
  // Furniture of the multi-floor DIY buildings.
  reg.addHost<S_fountain_small>("S_fountain_small");
  reg.addHost<S_kid_bed>("S_kid_bed");
  reg.addHost<S_kid_bed_ladder>("S_kid_bed_ladder");
  reg.addHost<S_kid_bed_oceanUnder>("S_kid_bed_oceanUnder");
  reg.addHost<S_tent>("S_tent");
  reg.addHost<S_tv>("S_tv");
  // Passes on the same registry, so names added there share one space with the names here.
  registerDiyMoreFurniture(reg);

  // The supermarket's plain fixtures.
  reg.addHost<S_fruitAreaCabinet>("S_fruitAreaCabinet");
  reg.addHost<S_normalTouch>("S_normalTouch");
  reg.addHost<S_securityCheck>("S_securityCheck");
  reg.addHost<S_cabinetBase>("S_cabinetBase");
  reg.addHost<S_freezerbag>("S_freezerbag");
  reg.addHost<S_balance>("S_balance");
  reg.addHost<S_balance_part>("S_balance_part");
  reg.addHost<S_balanceark>("S_balanceark");
  reg.addHost<S_register>("S_register");
  reg.addHost<S_register2>("S_register2");
  reg.addHost<S_roleplace>("S_roleplace");
}

}  // namespace town
