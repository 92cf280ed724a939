// The supermarket's button layer: the host's back and refresh buttons as they are.
#pragma once

#include "host/layers/base_button_layer.h"

namespace town::supermarket {

class ButtonLayer : public BaseButtonLayer {
 public:
  ButtonLayer() { TAG = "Button"; }
};

}  // namespace town::supermarket
