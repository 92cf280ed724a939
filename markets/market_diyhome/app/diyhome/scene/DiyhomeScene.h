// The DIY home's scene: the DIY family's scene with the home's fields (`nowIndex` kept).
#pragma once

#include "host/diy/diy_family.h"

namespace town::diyhome {

class DiyhomeScene : public DiyFamilyScene {
 public:
  DiyhomeScene() : DiyFamilyScene(diy::family::home()) { TAG = "DiyhomeScene"; }
};

}  // namespace town::diyhome
