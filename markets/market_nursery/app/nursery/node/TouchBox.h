// The nursery's fixtures answer a finger over every picture they show: their own box joined
// with the world boxes of the plain pictures below them (ropes, lights, frames, lips), never
// with the props, characters or fixtures they hold, which answer for themselves.
#pragma once

#include "host/node/life_node.h"
#include "host/s_nodes/s_node_util.h"

namespace town::nursery {

inline Rect pictureTouchBox(LifeNode* self, Rect own) { return snode::withShownChildPictures(self, own); }

}  // namespace town::nursery
