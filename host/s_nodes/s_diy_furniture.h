// Plain DIY furniture of the multi-floor DIY buildings that the room family has no class of:
// the small fountain, the kid bed with its ladder and the play pit under it, the tent and the
// wall TV. Pictures follow the host furniture scheme ("diyroom/static/<category>/<tag>.png").
#pragma once

#include "host/s_nodes/s_host_furniture.h"

namespace town {

// Props stand on it.
class S_fountain_small : public S_hostFurniture {};

// A bed high up: characters lie in it like in a plain bed.
class S_kid_bed : public S_bed {};

// The kid bed's ladder: one character stands on it, props stay on its steps.
class S_kid_bed_ladder : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
};

// The play pit under the kid bed: two characters sit in it, props lie in it.
class S_kid_bed_oceanUnder : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
};

// A tent two characters sit in.
class S_tent : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
};

// A TV on the wall (`onWall`): a picture that takes no drops; `status` is kept.
class S_tv : public S_decoration {
 public:
  void ctor(const Value& params) override;
  bool _onWall = false;
};

}  // namespace town
