// Static nodes that take their taps while a DIY place is being furnished.
#pragma once

namespace town {

// The furnishing overlay passes a touch that starts on such a node to the toolkit, as it does
// for props and characters, when `tapsWhileFurnishing()` says so; every other static node's
// touch is the overlay's (it moves furniture or scrolls).
class FurnishingTapTarget {
 public:
  virtual ~FurnishingTapTarget() = default;
  virtual bool tapsWhileFurnishing() const = 0;
};

}  // namespace town
