// The furniture maker's button of the DIY frame, beside the design button: a tap asks the
// button layer for the furniture maker; furniture pictures handed to the place fly into it,
// and it can point a guide hand at itself.
#pragma once

#include "engine/sprite.h"

namespace town {

class BaseMainLayer;

class DiyFurniButton : public Sprite {
 public:
  std::string className() const override { return "DiyFurniButton"; }
  // A guide hand taps at the button `times` times.
  void openGuide(int times);
  // The hand goes (at once, or fading).
  void stopGuide(bool instant = false);
  bool guideShown() const { return static_cast<bool>(_hand); }

  bool _isUiEnter = false;  // the button is still coming in
  float _size = 1;
  int _guideCount = 0;
  Handle<Sprite> _hand;
};

// Puts the button on the layer's DIY frame as `_diyFurniButton` (nothing when it has one).
void loadDiyFurniButton(BaseMainLayer* layer);

}  // namespace town
