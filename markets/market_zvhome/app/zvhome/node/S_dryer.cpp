/*
 * Describes the dryer as data for the shared laundry machine code, covering its pictures,
 * positions, sounds and the fields that link it to the washer, and registers the machine, its knob
 * and its door by name.
 */
#include "app/zvhome/node/S_dryer.h"

#include "host/package.h"

namespace town::zvhome {

const LaundrySpec& S_dryer::dryerSpec() {
  // Built on the first call and shared by all dryers afterwards, so the returned reference stays
  // valid. Designated initialisers must keep the order in which LaundrySpec declares its members,
  // or this won't compile.
  static const LaundrySpec s{
      .category = "s_dryer",
      .runKey = "dryStatus",
      .picture = "zvhome/2/static/machine/dryer/dryer.png",
      .shadow = "zvhome/2/static/machine/dryer/shadow.png",
      .shadowPos = Point(110.2f, 3.9f),
      .drumBack = Point(97.7f, 84.7f),
      .drumCentre = Point(95.4f, 85.6f),
      .displayX = {72.1f, 85.3f, 96.7f, 108.3f, 123.4f},
      .displayY = 182.5f,
      .dotY = 182.6f,
      .firstSlot = Point(98.0f, 103.2f),
      .slotStep = 5.3f,
      .doorEffect = "particles/hongganjilz.plist",
      .doorEffectY = 80,
      .doorSound = "sfx26116094",
      .loopSound = "sfx26116098",
      .loopEnd = 13.395,
      .loopStart = 0.817,
      .layerField = "_dryer",
      .partnerField = "_washer",
      .knobCategory = "s_dryer_button",
      .givesLooks = false,
      .refusedDrop = -260,
      .scaledDrop = true,
  };
  return s;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_dryer", S_dryer);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_dryer_button", S_dryer_button);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_dryer_door", S_dryer_door);

}  // namespace town::zvhome
