// Where something falling to the floor comes to rest so that a finger finds it again.
#pragma once

#include "engine/geometry.h"

namespace town {

class LifeNode;

// How far in front of a fixture's foot what would fall behind it comes to rest.
inline constexpr float kFallInFront = 12;

// The floor point where `node` comes to rest when it falls to `at` (strip space): `at` itself,
// or, when a fixture that takes touches is drawn in front of that spot and covers the middle of
// the node there (a sofa, a dustbin, a cabinet standing below a wall lamp or a poster), the
// floor point kFallInFront in front of that fixture's foot. The host's fall to the floor
// (LifeTool.defaultPlaceNodeToFloor) rests there in a place that sets
// LifeTool.fallClearOfFixtures.
Point floorPointClearOfFixtures(LifeNode* node, Point at);

// The floor point where `node` comes to rest when it falls to `at` (strip space): `at` itself,
// or, when a button of the screen-fixed bars would cover a quarter of it there however the strip
// is scrolled (the role bar's button over the floor's far-left end, the sticker bar's over its
// far-right end), the floor point just beside that button, towards the middle of the floor.
Point floorPointClearOfBarButtons(LifeNode* node, Point at);

}  // namespace town
