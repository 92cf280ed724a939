// The school's button layer: the host's back and refresh buttons, nothing added.
#pragma once

#include "host/layers/base_button_layer.h"

namespace town::seniorhighschool {

class ButtonLayer : public BaseButtonLayer {
 public:
  ButtonLayer() { TAG = "Button"; }
};

}  // namespace town::seniorhighschool
