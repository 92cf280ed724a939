// The craft's item bar (`app.diyroom.node.popup.Scrollview`): a column of cells on the right of
// the screen that slides in (`enter`) and out (`quit`).
#pragma once

#include "host/bar/base_scrollview.h"

namespace town::diyroom02 {

class Scrollview : public BaseScrollview {
 public:
  static constexpr float kWidth = 130;
  static constexpr float kHeight = 420;
  Scrollview() { TAG = "Scrollview"; }
  // `isScroll` false: every cell in view, nothing scrolls.
  static std::shared_ptr<Scrollview> create(const std::vector<std::shared_ptr<BaseItem>>& items, bool isScroll);
  void loadDisplay() override;
  void enter();
  // Slides out; removed unless `noDel` (then only hidden). Once.
  void quit(bool noDel = false);
  bool _isQuit = false;
  bool _isScroll = true;
};

}  // namespace town::diyroom02
