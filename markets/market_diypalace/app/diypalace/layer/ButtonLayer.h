// The palace's button layer: the DIY buttons of the host (a refresh writes the DIY keys);
// `onBackButton` leaves for the hub and `hide()` takes the buttons off the screen.
#pragma once

#include "host/diy/diy_scene.h"

namespace town::diypalace {

class ButtonLayer : public DiyButtonLayer {
 public:
  ButtonLayer() { TAG = "Button"; }
  void hide() { setVisible(false); }
};

}  // namespace town::diypalace
