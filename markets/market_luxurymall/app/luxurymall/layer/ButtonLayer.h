// The mall's button layer: the host's back and refresh buttons and the return to the hub.
#pragma once

#include "host/layers/base_button_layer.h"

namespace town::luxurymall {

class ButtonLayer : public BaseButtonLayer {
 public:
  ButtonLayer() { TAG = "Button"; }
};

}  // namespace town::luxurymall
