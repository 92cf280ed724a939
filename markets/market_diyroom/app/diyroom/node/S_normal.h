// A plain piece of DIY furniture: its picture and nothing else; never offered a drop.
#pragma once

#include "host/diy/base_furniture.h"

namespace town::diyroom {

class S_normal : public BaseFurniture {
 public:
  void ctor(const Value& params) override;
};

}  // namespace town::diyroom
