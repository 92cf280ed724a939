// The Christmas house's button layer: the host's back and refresh buttons with `hide` and
// `show`, nothing of its own.
#pragma once

#include "host/layers/base_button_layer.h"

namespace town::christmashouse {

class ButtonLayer : public BaseButtonLayer {
 public:
  ButtonLayer() { TAG = "Button"; }
};

}  // namespace town::christmashouse
