// The cake painting pop-up of the 3D cake printer: the child paints the four parts of a cake
// with pigment tubes; the finished cake is photographed into a numbered picture file and
// printed into the printer as a prop.
#pragma once

#include <optional>
#include <string>

#include "host/popup/base_popup.h"

namespace town {
class LifeNode;
}

namespace town::bakery {

class Cake;
class ScrollViewCake;

class PopupCake : public BasePopup {
 public:
  static constexpr const char* kModule = "app.bakery.node.popup.PopupCake";
  // Printed cakes listed in the place before the oldest leaves with the next print.
  static constexpr size_t kMaxListed = 15;
  static constexpr float kPartPause = 0.8f;

  PopupCake() { TAG = "PopupCake"; }
  void ctor(const PopupParams& params) override;
  void onRender() override;
  void loadUi();
  void loadOthers();
  void loadCake();
  void startEnter() override;
  void afterEnter() override;
  // The fourth part is done: photo, printed cake, sparkle, close.
  void makeFinish();
  // Raises and stores the counter and writes the picture; the printed cake follows 0.02 s later.
  std::string photograph();
  std::string photoCake();
  void loadCakeInLayer(const std::string& path);
  // Takes the oldest listed cake out of the place once more than kMaxListed are listed.
  void updateCakeNum();
  void onCloseButton() override;
  void startQuit() override;
  void afterQuit() override;

  int _cakeId = 1;
  std::optional<Color3> _cakeColor;
  Handle<Sprite> _cakeArea;
  Handle<Cake> _cake;
  Handle<ScrollViewCake> _uiBar;
  bool _finish = false;
  Handle<LifeNode> _layerCake;
  // The picture written and its number, until the printed cake is made.
  std::string _photoPath;
  int _photoNum = 0;
};

}  // namespace town::bakery
