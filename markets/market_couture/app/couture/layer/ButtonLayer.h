// The couture shop's button layer: the host's back and refresh buttons, nothing of its own.
#pragma once

#include "host/layers/base_button_layer.h"

namespace town::couture {

class ButtonLayer : public BaseButtonLayer {
 public:
  ButtonLayer() { TAG = "Button"; }
};

}  // namespace town::couture
