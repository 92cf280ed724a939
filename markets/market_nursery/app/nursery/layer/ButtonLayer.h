// The nursery's button layer: the host's back and refresh buttons; clearing the package's data
// sets the music choice to the first radio tune.
#pragma once

#include "com/DataConfigNursery.h"
#include "host/layers/base_button_layer.h"
#include "host/services/storage.h"

namespace town::nursery {

class ButtonLayer : public BaseButtonLayer {
 public:
  // The choice is stored as a number by the package rule, so the next entry reads it back
  // (a text under the raw key would not read as a number).
  static void clearPackageData() { ST.setNumber(kMusicIndexKey, 2); }
  ButtonLayer() {
    TAG = "Button";
    cleanPackageData = [] { clearPackageData(); };
  }
};

}  // namespace town::nursery
