// The ice-cream stall: its counter takes props narrower than 260, one character stands behind it.
#pragma once

#include "app/snackstreet/node/SellerStall.h"

namespace town::snackstreet {

class S_ice_cream_stall : public SellerStall {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_ice_cream_stall";
  void ctor(const Value& params) override;
  void loadOther() override;
};

}  // namespace town::snackstreet
