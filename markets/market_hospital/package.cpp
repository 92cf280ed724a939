// Registration of the hospital package: its classes by module path, its scene (entered as
// "hospital", also known by its class label "Hospital") and its start. The elevator's
// floor-choice pop-up is also opened by the home, by its module path.
#include "host/package.h"

#include "app/hospital/layer/ButtonLayer.h"
#include "app/hospital/layer/MainLayer.h"
#include "app/hospital/node/Floor1.h"
#include "app/hospital/node/Floor2.h"
#include "app/hospital/node/PopupElevator.h"
#include "app/hospital/node/S_ambulance.h"
#include "app/hospital/node/S_balance.h"
#include "app/hospital/node/S_bsuper.h"
#include "app/hospital/node/S_cabinets1.h"
#include "app/hospital/node/S_camera.h"
#include "app/hospital/node/S_ct.h"
#include "app/hospital/node/S_drawer.h"
#include "app/hospital/node/S_dustbin.h"
#include "app/hospital/node/S_lamps.h"
#include "app/hospital/node/S_ward.h"
#include "app/hospital/node/S_desks1.h"
#include "app/hospital/node/S_fixtures1.h"
#include "app/hospital/node/S_elevator.h"
#include "app/hospital/node/S_elevatorButton.h"
#include "app/hospital/node/S_measurement.h"
#include "app/hospital/node/S_normal.h"
#include "app/hospital/node/S_numbermachine.h"
#include "app/hospital/node/S_oxygen_mask.h"
#include "app/hospital/node/S_dental.h"
#include "app/hospital/node/S_sink.h"
#include "app/hospital/node/S_desks2.h"
#include "app/hospital/node/S_cabinets2.h"
#include "app/hospital/node/S_fishtank.h"
#include "app/hospital/node/S_hole.h"
#include "app/hospital/node/S_queuing.h"
#include "app/hospital/node/S_register.h"
#include "app/hospital/node/S_stool.h"
#include "app/hospital/node/S_pillow.h"
#include "app/hospital/node/S_robotPlate.h"
#include "app/hospital/scene/HospitalScene.h"
#include "game_init.h"
#include "host/game.h"
#include "host/scene_base.h"

namespace town {

// Fills one package entry. Each string is the key a class is later looked up by, in the way the
// mall's makePopup uses importModule and then make(). The compiler does not compare the string
// with the class beside it, so a typing slip shows up only when something asks for that path.
void register_market_hospital(PackageRegistry& registry) {
  // `p` must stay a reference: the lines below then write into the entry held by the registry and
  // not into a local copy.
  Package& p = registry.add("hospital", "app/hospital");
  // HospitalScene accepts floors 1 and 2 only and turns a higher number into 1, so a third floor
  // needs a change there as well as here.
  p.floors = 2;
  // Wrapped in a lambda so that registering has no side effects: the game object, the stored
  // defaults and the placing hook are touched only when the package is started.
  p.gameInit = [] { hospital::gameInit(); };
  // The layers carry a short second name besides their path; the nodes below are registered by
  // path alone.
  p.add<hospital::MainLayer>("app.hospital.layer.MainLayer", "Main");
  p.add<hospital::ButtonLayer>("app.hospital.layer.ButtonLayer", "Button");
  p.add<hospital::Floor1>("app.hospital.node.Floor1");
  p.add<hospital::Floor2>("app.hospital.node.Floor2");
  // Callers outside the package use this string, so it has to stay the same even if the class is
  // renamed or moved.
  p.add<hospital::PopupElevator>("app.hospital.node.PopupElevator");
  p.add<hospital::S_elevator>("app.hospital.node.S_elevator");
  p.add<hospital::S_elevatorButton>("app.hospital.node.S_elevatorButton");
  p.add<hospital::S_normal>("app.hospital.node.S_normal");
  p.add<hospital::S_pillow>("app.hospital.node.S_pillow");
  p.add<hospital::S_robotPlate>("app.hospital.node.S_robotPlate");
  // Registration goes by class, not by header. S_ambulance_door has no header of its own among the
  // includes, yet it needs its own line to be found by path.
  p.add<hospital::S_ambulance>("app.hospital.node.S_ambulance");
  p.add<hospital::S_ambulance_door>("app.hospital.node.S_ambulance_door");
  p.add<hospital::S_numbermachine>("app.hospital.node.S_numbermachine");
  p.add<hospital::S_queuing>("app.hospital.node.S_queuing");
  p.add<hospital::S_register>("app.hospital.node.S_register");
  p.add<hospital::S_measurement>("app.hospital.node.S_measurement");
  p.add<hospital::S_pointer>("app.hospital.node.S_pointer");
  p.add<hospital::S_stool>("app.hospital.node.S_stool");
  p.add<hospital::S_toilet_door>("app.hospital.node.S_toilet_door");
  p.add<hospital::S_balance>("app.hospital.node.S_balance");
  p.add<hospital::S_curtain1_1>("app.hospital.node.S_curtain1_1");
  p.add<hospital::S_desk1>("app.hospital.node.S_desk1");
  p.add<hospital::S_desk2>("app.hospital.node.S_desk2");
  p.add<hospital::S_desk3>("app.hospital.node.S_desk3");
  p.add<hospital::S_desk4>("app.hospital.node.S_desk4");
  // The three numbered cabinets are separate classes and not one class with a variant number, so a
  // further variant takes both a class and a line here.
  p.add<hospital::S_floor1cabinet>("app.hospital.node.S_floor1cabinet");
  p.add<hospital::S_floor1cabinet2>("app.hospital.node.S_floor1cabinet2");
  p.add<hospital::S_floor1cabinet3>("app.hospital.node.S_floor1cabinet3");
  p.add<hospital::S_glassdoor>("app.hospital.node.S_glassdoor");
  p.add<hospital::S_extinguisherdoor>("app.hospital.node.S_extinguisherdoor");
  p.add<hospital::S_safecabinet>("app.hospital.node.S_safecabinet");
  p.add<hospital::S_shelf>("app.hospital.node.S_shelf");
  p.add<hospital::S_ct_bed>("app.hospital.node.S_ct_bed");
  p.add<hospital::S_ct_door>("app.hospital.node.S_ct_door");
  p.add<hospital::S_ct_printer>("app.hospital.node.S_ct_printer");
  p.add<hospital::S_ct_view>("app.hospital.node.S_ct_view");
  p.add<hospital::S_ct_wall>("app.hospital.node.S_ct_wall");
  p.add<hospital::S_bsuper>("app.hospital.node.S_bsuper");
  p.add<hospital::S_bsuperhead>("app.hospital.node.S_bsuperhead");
  p.add<hospital::S_oxygen_mask>("app.hospital.node.S_oxygen_mask");
  p.add<hospital::S_infusion_needle>("app.hospital.node.S_infusion_needle");
  p.add<hospital::S_hole>("app.hospital.node.S_hole");
  p.add<hospital::S_fish>("app.hospital.node.S_fish");
  p.add<hospital::S_fishtank>("app.hospital.node.S_fishtank");
  p.add<hospital::S_water_fountain>("app.hospital.node.S_water_fountain");
  p.add<hospital::S_chair>("app.hospital.node.S_chair");
  p.add<hospital::S_chairdown>("app.hospital.node.S_chairdown");
  p.add<hospital::S_updownchair>("app.hospital.node.S_updownchair");
  p.add<hospital::S_mechanics>("app.hospital.node.S_mechanics");
  p.add<hospital::S_pole>("app.hospital.node.S_pole");
  p.add<hospital::S_toothdoor>("app.hospital.node.S_toothdoor");
  p.add<hospital::S_checkcabinet>("app.hospital.node.S_checkcabinet");
  p.add<hospital::S_checklamp>("app.hospital.node.S_checklamp");
  p.add<hospital::S_carton>("app.hospital.node.S_carton");
  p.add<hospital::S_closet>("app.hospital.node.S_closet");
  p.add<hospital::S_closet_door>("app.hospital.node.S_closet_door");
  p.add<hospital::S_cabinet_ct>("app.hospital.node.S_cabinet_ct");
  p.add<hospital::S_cabinet3door>("app.hospital.node.S_cabinet3door");
  p.add<hospital::S_toothcabinet>("app.hospital.node.S_toothcabinet");
  p.add<hospital::S_desk_2_1>("app.hospital.node.S_desk_2_1");
  // The same class under a second path: either key yields S_desk_2_1, and a change to that class
  // reaches the users of both. Dropping this line would leave the "_backup" path without a class.
  p.add<hospital::S_desk_2_1>("app.hospital.node.S_desk_2_1_backup");
  p.add<hospital::S_desk_2_2>("app.hospital.node.S_desk_2_2");
  p.add<hospital::S_desk_2_3>("app.hospital.node.S_desk_2_3");
  // S_desk_3 and S_desk_4 are different classes from S_desk3 and S_desk4 above. Only an underscore
  // separates the keys, and a mix-up would still compile.
  p.add<hospital::S_desk_3>("app.hospital.node.S_desk_3");
  p.add<hospital::S_desk_4>("app.hospital.node.S_desk_4");
  p.add<hospital::S_desk_5>("app.hospital.node.S_desk_5");
  p.add<hospital::S_sink>("app.hospital.node.S_sink");
  p.add<hospital::S_tap>("app.hospital.node.S_tap");
  p.add<hospital::S_hanger>("app.hospital.node.S_hanger");
  p.add<hospital::S_lamp>("app.hospital.node.S_lamp");
  p.add<hospital::S_lamp2>("app.hospital.node.S_lamp2");
  p.add<hospital::S_lamp_cloud>("app.hospital.node.S_lamp_cloud");
  p.add<hospital::S_lamp_ct>("app.hospital.node.S_lamp_ct");
  // The two beds are unrelated classes, although both derive from StaticNode and keep a `_seat`
  // handle; only S_bed_upDown has changeY, so one cannot stand in for the other.
  p.add<hospital::S_bed1_1>("app.hospital.node.S_bed1_1");
  p.add<hospital::S_bed_upDown>("app.hospital.node.S_bed_upDown");
  // The control holds a handle typed as S_bed_upDown, so the class registered for the adjustable
  // bed has to remain that one or derive from it.
  p.add<hospital::S_bed_control>("app.hospital.node.S_bed_control");
  p.add<hospital::S_bed_desk>("app.hospital.node.S_bed_desk");
  // Body and top are separate nodes. The body's staticJudgeNode returns false for every node,
  // while the top has a test of its own, so swapping the two classes would change what the
  // furniture accepts.
  p.add<hospital::S_bed_cabinet>("app.hospital.node.S_bed_cabinet");
  p.add<hospital::S_bed_cabinet_table>("app.hospital.node.S_bed_cabinet_table");
  p.add<hospital::S_belt>("app.hospital.node.S_belt");
  p.add<hospital::S_blinds>("app.hospital.node.S_blinds");
  p.add<hospital::S_computer>("app.hospital.node.S_computer");
  p.add<hospital::S_camera>("app.hospital.node.S_camera");
  p.add<hospital::S_drawer>("app.hospital.node.S_drawer");
  p.add<hospital::S_dustbin>("app.hospital.node.S_dustbin");
  // The second argument repeats the name given to registry.add at the top, and HospitalScene sets
  // the same text as its `package`; a rename has to cover all three.
  registerMarketScene<hospital::HospitalScene>(hospital::kSceneName, "hospital");
  // The alias leads from the label to the name registered just above. They differ only in the
  // capital letter, and the label is also what the scene uses as its TAG.
  sceneRegistry().addAlias(hospital::kSceneLabel, hospital::kSceneName);
}

}  // namespace town
