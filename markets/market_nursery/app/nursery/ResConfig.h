// The nursery's preload list: the four music tracks, then the pictures of the backdrops, the
// star show and the furniture, as {kind, path} pairs without extension.
#pragma once

#include "host/value.h"

namespace town::nursery {

Value resConfig();

}  // namespace town::nursery
