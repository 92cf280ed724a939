// The hospital's upper-floor backdrop: ward, reception with the gap in the wall where the
// elevator stands, dentistry, paediatrics and the CT room; by night the lit windows.
#pragma once

#include "host/layers/base_main_layer.h"

namespace town::hospital {

class Floor2 : public FloorBackdrop {
 public:
  std::string className() const override { return "Floor2"; }
  static constexpr const char* TAG = "Floor2";

  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  Value getBufferInfo() override;
};

}  // namespace town::hospital
