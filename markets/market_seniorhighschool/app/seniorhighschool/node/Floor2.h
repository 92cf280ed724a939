// The club floor's backdrop: four backgrounds, four decorations (kept in `_decs`) and the two
// outside views behind the window and the door, all plain pictures on the strip.
#pragma once

#include <vector>

#include "engine/sprite.h"
#include "host/layers/base_main_layer.h"

namespace town::seniorhighschool {

class Floor2 : public FloorBackdrop {
 public:
  std::string className() const override { return "Floor2"; }
  static constexpr const char* TAG = "Floor2";

  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  Value getBufferInfo() override;

  std::vector<Handle<Sprite>> _decs;
  Handle<Sprite> _outView1, _outView2;
};

}  // namespace town::seniorhighschool
