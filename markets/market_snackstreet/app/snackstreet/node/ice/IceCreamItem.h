// One choice button of an ice-cream choice bar: its background shows whether it is selected;
// a tap (a touch that strays less than 30 units) hands its choice to the pop-up.
#pragma once

#include <string>

#include "engine/sprite.h"

namespace town::snackstreet {

class IceCreamPopup;
class IceCreamScrollview;

class IceCreamItem : public Sprite {
 public:
  static constexpr const char* kPlain = "snackstreet/static/popup/ui/top/bg_1.png";
  static constexpr const char* kSelected = "snackstreet/static/popup/ui/top/bg_2.png";
  static constexpr float kScale = 0.85f;
  std::string className() const override { return "IceCreamItem"; }

  void ctor(IceCreamPopup* main, int barId, int tag, const std::string& imgName);
  int onTouchBegan(float x, float y, const Touches& t);
  int onTouchMoved(float x, float y, const Touches& t);
  void onTouchEnded(float x, float y, const Touches& t);
  // The tap's sound and bounce.
  void clickEvent();
  // The selected background on the bar's selected button, the plain one on the others.
  static void changePitchOn(IceCreamScrollview* bar);

  IceCreamPopup* _main = nullptr;
  IceCreamScrollview* _scrollView = nullptr;
  int _barId = 1;
  int _tag = 1;
  std::string _imgName;
  bool _isPitchOn = false;
  bool _moved = false;
  Point _bTouch;
};

}  // namespace town::snackstreet
