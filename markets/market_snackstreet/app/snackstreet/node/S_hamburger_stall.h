// The hamburger stall: its counter takes props under 100 x 200, one cook stands behind it.
#pragma once

#include "app/snackstreet/node/SellerStall.h"

namespace town::snackstreet {

class S_hamburger_stall : public SellerStall {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hamburger_stall";
  void ctor(const Value& params) override;
  void loadOther() override;
};

}  // namespace town::snackstreet
