// The DIY room's floor and wall surfaces: the host's surface under the room's own name.
#pragma once

#include "host/diy/base_furniture.h"

namespace town::diyroom {

class S_texture : public S_base_texture {};

}  // namespace town::diyroom
