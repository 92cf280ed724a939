// The house's button layer: the refresh keys of the DIY places.
#pragma once

#include "host/diy/diy_scene.h"

namespace town::diyhouse {

class ButtonLayer : public DiyButtonLayer {};

}  // namespace town::diyhouse
