// The home's button layer: the host's back and refresh buttons, locked and hidden while the
// newcomer guide runs on the ground floor, and a direct way back to the hub while the user's
// guides are not finished.
#pragma once

#include "host/layers/base_button_layer.h"

namespace town {
class BaseMainLayer;
}

namespace town::zvhome {

class ButtonLayer : public BaseButtonLayer {
 public:
  ButtonLayer();

  // The base's buttons, shown or hidden by the lock from the first frame.
  void onRender() override;
  void refreshZvhomeGuideButtonsVisible();
  bool isZvhomeGuideButtonsLocked();
  bool isZvhomeGuideUiButtonLocked() override { return isZvhomeGuideButtonsLocked(); }
  // The layer that answers the lock: the guide layer when built, else the main layer.
  BaseMainLayer* getZvhomeGuideMainLayer();
  void setZvhomeGuideButtonVisible(Node* button, bool visible);

  // Both run an open pop-up's closing before the home is left.
  void onBackButton(Node* target = nullptr) override;
  void onRefreshButton() override;
  void backToSelectScene(bool ignoreShader = false) override;

 private:
  void closeOpenPopup();
};

}  // namespace town::zvhome
