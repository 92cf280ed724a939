#include "app/zvhome/node/S_washer.h"

#include "host/package.h"

namespace town::zvhome {

const LaundrySpec& S_washer::washerSpec() {
  static const LaundrySpec s{
      "s_washer",
      "washStatus",
      "zvhome/2/static/machine/washer/washer.png",
      "zvhome/2/static/machine/washer/shadow.png",
      Point(113.1f, 34.8f),
      Point(97.6f, 100.6f),
      Point(97.6f, 100.6f),
      {85.8f, 98.4f, 107.5f, 116.7f, 129.3f},
      198.1f,
      197.9f,
      Point(98.7f, 105.7f),
      5.4f,
      "particles/xiyijilz.plist",
      90,
      "sfx26116095",
      "sfx26116097",
      8.322,
      0.894,
      "_washer",
      "_dryer",
      "s_washer_button",
      true,
      -40,
      false};
  return s;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_washer", S_washer);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_washer_button", S_washer_button);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_washer_door", S_washer_door);

}  // namespace town::zvhome
