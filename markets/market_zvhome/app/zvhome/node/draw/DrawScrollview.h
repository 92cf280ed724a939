// A bar of the drawing pad: eight cells, four in view, clipped by the bar picture.
#pragma once

#include "host/bar/base_scrollview.h"

namespace town::zvhome {

class DrawScrollview : public BaseScrollview {
 public:
  static constexpr const char* kModule = "app.zvhome.node.draw.DrawScrollview";
  DrawScrollview() { TAG = "DrawScrollview"; }
  // contentSize Size(120, 380), the bar's cells, showNum 4.
  static std::shared_ptr<DrawScrollview> create(const ScrollviewParams& params);

  // The bar takes the size of "ui/bar.png".
  void loadDisplay() override;
  // The cells show through the bar picture's shape; touches pass on to them.
  void loadClippingNode() override;
};

}  // namespace town::zvhome
