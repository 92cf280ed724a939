// The tumble dryer on top of the washing machine, its knob and its door. It runs like the
// washer and wobbles with it, and leaves the looks of the clothes as they are.
#pragma once

#include "app/zvhome/node/LaundryMachine.h"

namespace town::zvhome {

class S_dryer : public LaundryMachine {
 public:
  static const LaundrySpec& dryerSpec();
  const LaundrySpec& spec() const override { return dryerSpec(); }
  int& runState() override { return _dryStatus; }
  void dryStart() { runStart(); }
  void dryStop() { runStop(); }
  // 1 drying, 2 stopped; from `dryStatus`, never written back.
  int _dryStatus = 2;
};

class S_dryer_button : public LaundryKnob {
 public:
  const char* picture() const override { return "zvhome/2/static/machine/dryer/button.png"; }
};

class S_dryer_door : public LaundryDoor {};

}  // namespace town::zvhome
