// The school's classroom-floor backdrop: four wall tiles, two wall pieces and the shadows under
// the two front desks, all plain pictures on the strip.
#pragma once

#include "host/layers/base_main_layer.h"

namespace town::seniorhighschool {

class Floor1 : public FloorBackdrop {
 public:
  std::string className() const override { return "Floor1"; }
  static constexpr const char* TAG = "Floor1";

  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  Value getBufferInfo() override;
};

// The buffer-screen records of both floors, left screen first.
Value schoolBufferInfo();

}  // namespace town::seniorhighschool
