// The breathing of the DIY buildings' trees and plants: t = 0.8 to 1.2 s (in tenths) drawn once
// per node; the height goes to 0.97 / ratio in t, to 1.03 x ratio in 2t and back to 1 in t,
// forever, about the node's anchor.
#pragma once

#include "engine/node.h"

namespace town {

float breathTime();
void nodeBreath(Node* node, float ratio = 1);

}  // namespace town
