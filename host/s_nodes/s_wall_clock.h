// A wall clock whose hands show the device's time, on the host's clock: the place gives its
// face, the folder of its hands ("2.png" hour, "3.png" minute, "4.png" second, "dot.png"),
// where the hands turn from the face's centre and whether a dot covers the pivot.
#pragma once

#include <string>

#include "host/s_nodes/s_host_furniture.h"

namespace town {

struct WallClockValues {
  std::string face;
  std::string handFolder;
  Point pivotOffset;
  bool dot = true;
  float handScaleY = 1.2f;  // hour and minute hands
};

class S_wallClock : public S_clock {
 public:
  explicit S_wallClock(WallClockValues values) : values_(std::move(values)) {}
  void ctor(const Value& params) override;
  void loadDisplay() override;

 protected:
  WallClockValues values_;
};

}  // namespace town
