// The washing machine of the laundry corner, its knob and its door. Clothes put in show their
// wet and creased looks; a run lasts 20 seconds.
#pragma once

#include "app/zvhome/node/LaundryMachine.h"

namespace town::zvhome {

class S_washer : public LaundryMachine {
 public:
  static const LaundrySpec& washerSpec();
  const LaundrySpec& spec() const override { return washerSpec(); }
  int& runState() override { return _washStatus; }
  void washStart() { runStart(); }
  void washStop() { runStop(); }
  // 1 washing, 2 stopped; from `washStatus`, never written back.
  int _washStatus = 2;
};

class S_washer_button : public LaundryKnob {
 public:
  const char* picture() const override { return "zvhome/2/static/machine/washer/button.png"; }
};

class S_washer_door : public LaundryDoor {};

}  // namespace town::zvhome
