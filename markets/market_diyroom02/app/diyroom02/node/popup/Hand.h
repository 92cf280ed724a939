// The craft pop-up's pointing hand (`app.diyroom.node.popup.Hand`): it rises from below the
// screen to its point and taps there until it is sent away. `_things` are the nodes it brings
// along (a hammer, say); they go with it when the pop-up closes.
#pragma once

#include <string>
#include <vector>

#include "engine/sprite.h"

namespace town::diyroom02 {

class DiyPopup;

struct HandParams {
  std::string imgName = "common/diy/hand.png";
  DiyPopup* popup = nullptr;
  Point pos;
};

class Hand : public Sprite {
 public:
  std::string className() const override { return "Hand"; }
  static std::shared_ptr<Hand> create(const HandParams& params);
  void onEnter() override;
  // Leaves downwards and is removed; once.
  void quit();

  std::vector<Handle<Node>> _things;
  Handle<DiyPopup> _popup;
  Point _pos;
  bool _isQuit = false;
};

}  // namespace town::diyroom02
