// The luxury home's button layer: the host's back and refresh buttons.
#pragma once

#include "host/layers/base_button_layer.h"

namespace town::diyluxuryhome {

class ButtonLayer : public BaseButtonLayer {
 public:
  ButtonLayer() { TAG = "Button"; }
};

}  // namespace town::diyluxuryhome
