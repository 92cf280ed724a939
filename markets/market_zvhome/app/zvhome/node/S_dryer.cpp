#include "app/zvhome/node/S_dryer.h"

#include "host/package.h"

namespace town::zvhome {

const LaundrySpec& S_dryer::dryerSpec() {
  static const LaundrySpec s{
      "s_dryer",
      "dryStatus",
      "zvhome/2/static/machine/dryer/dryer.png",
      "zvhome/2/static/machine/dryer/shadow.png",
      Point(110.2f, 3.9f),
      Point(97.7f, 84.7f),
      Point(95.4f, 85.6f),
      {72.1f, 85.3f, 96.7f, 108.3f, 123.4f},
      182.5f,
      182.6f,
      Point(98.0f, 103.2f),
      5.3f,
      "particles/hongganjilz.plist",
      80,
      "sfx26116094",
      "sfx26116098",
      13.395,
      0.817,
      "_dryer",
      "_washer",
      "s_dryer_button",
      false,
      -260,
      true};
  return s;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_dryer", S_dryer);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_dryer_button", S_dryer_button);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_dryer_door", S_dryer_door);

}  // namespace town::zvhome
