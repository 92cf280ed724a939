// The DIY restaurant's button layer: the host's DIY buttons (a refresh writes the DIY keys and
// starts the shown floor over); `onBackButton` leaves for the hub.
#pragma once

#include "host/diy/diy_scene.h"

namespace town::diyrestaurant {

class ButtonLayer : public DiyButtonLayer {
 public:
  ButtonLayer() { TAG = "Button"; }
};

}  // namespace town::diyrestaurant
