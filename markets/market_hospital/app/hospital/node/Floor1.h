// The hospital's ground-floor backdrop: forecourt, walls, columns, the washroom picture with its
// door frames, the partitioned rooms, the wall clock and (by night) the night sky and mask.
#pragma once

#include "engine/random.h"
#include "engine/sprite.h"
#include "host/layers/base_main_layer.h"

namespace town::hospital {

// The washroom picture: registered on the strip as `_toilet`; the toilet door orders its two
// door-frame pictures (children of the strip) around itself.
class ToiletPicture : public Sprite {
 public:
  std::string className() const override { return "ToiletPicture"; }
  Handle<Sprite> _frame1, _frame2;
};

class Floor1 : public FloorBackdrop {
 public:
  std::string className() const override { return "Floor1"; }
  static constexpr const char* TAG = "Floor1";

  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  Value getBufferInfo() override;

  // The wall clock's hands for a time of day (degrees clockwise from twelve).
  static float minuteHandAngle(int minute) { return 6.f * float(minute); }
  static float hourHandAngle(int hour, int minute);
  // Turns the clock's hands to the device time.
  void setClockHands();
  // The washroom picture registered on the strip, or null.
  static ToiletPicture* toilet();

  Handle<Sprite> _clock, _hourHand, _minuteHand;
};

// The buffer-screen entries of both floors.
Value hospitalBufferInfo();

}  // namespace town::hospital
