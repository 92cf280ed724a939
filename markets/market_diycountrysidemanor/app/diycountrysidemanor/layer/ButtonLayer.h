// The manor's button layer: the host's back and refresh buttons (a refresh resets the floor
// shown from its bare table; the DIY keys stay).
#pragma once

#include "host/layers/base_button_layer.h"

namespace town::diycountrysidemanor {

class ButtonLayer : public BaseButtonLayer {
 public:
  ButtonLayer() { TAG = "Button"; }
};

}  // namespace town::diycountrysidemanor
