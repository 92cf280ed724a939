// The potting scissors (`app.diyroom.node.Scissors`): they rise to their point; the child drags
// them over the plant and the craft trims what they pass (`Craft::toolMoved`).
#pragma once

#include <string>

#include "engine/sprite.h"

namespace town::diyroom02 {

class DiyPopup;

struct ScissorsParams {
  std::string imgName = "diyroom/static/s_potting/scissors1.png";
  DiyPopup* popup = nullptr;
  Point pos;
};

class Scissors : public Sprite {
 public:
  std::string className() const override { return "Scissors"; }
  static std::shared_ptr<Scissors> create(const ScissorsParams& params);
  void onEnter() override;
  // Leaves downwards and is removed; once.
  void quit();

  Handle<DiyPopup> _popup;
  Point _pos;
  bool _isQuit = false;
  bool _isReady = false;  // has reached its point: takes touches
  Point _last;
};

}  // namespace town::diyroom02
