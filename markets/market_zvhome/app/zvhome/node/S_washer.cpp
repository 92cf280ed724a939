/*
 * Supplies the constants that make the shared LaundryMachine code a washer, and registers the
 * machine, its knob and its door under their module names. The behaviour itself comes from the
 * base classes.
 */
#include "app/zvhome/node/S_washer.h"

#include "host/package.h"

namespace town::zvhome {

const LaundrySpec& S_washer::washerSpec() {
  // Built on the first call and shared by all washers, so the returned reference stays valid.
  // Being const, it cannot hold the state of a single machine; that belongs in members such as
  // `_washStatus`.
  static const LaundrySpec s{
      .category = "s_washer",
      .runKey = "washStatus",
      .picture = "zvhome/2/static/machine/washer/washer.png",
      .shadow = "zvhome/2/static/machine/washer/shadow.png",
      .shadowPos = Point(113.1f, 34.8f),
      .drumBack = Point(97.6f, 100.6f),
      .drumCentre = Point(97.6f, 100.6f),
      .displayX = {85.8f, 98.4f, 107.5f, 116.7f, 129.3f},
      .displayY = 198.1f,
      .dotY = 197.9f,
      .firstSlot = Point(98.7f, 105.7f),
      .slotStep = 5.4f,
      .doorEffect = "particles/xiyijilz.plist",
      .doorEffectY = 90,
      .doorSound = "sfx26116095",
      .loopSound = "sfx26116097",
      .loopEnd = 8.322,
      .loopStart = 0.894,
      .layerField = "_washer",
      .partnerField = "_dryer",
      .knobCategory = "s_washer_button",
      .givesLooks = true,
      .refusedDrop = -40,
      .scaledDrop = false,
  };
  return s;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_washer", S_washer);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_washer_button", S_washer_button);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_washer_door", S_washer_door);

}  // namespace town::zvhome
