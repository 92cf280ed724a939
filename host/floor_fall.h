// Where something falling to the floor comes to rest so that a finger finds it again.
#pragma once

#include "engine/geometry.h"

namespace town {

class LifeNode;
class Node;

// How far in front of a fixture's foot what would fall behind it comes to rest.
inline constexpr float kFallInFront = 12;

// The floor point where `node` comes to rest when it falls to `at` (strip space): `at` itself,
// or, when a fixture that takes touches is drawn in front of that spot and covers the middle of
// the node there (a sofa, a dustbin, a cabinet standing below a wall lamp or a poster), the
// floor point kFallInFront in front of that fixture's foot. The host's fall to the floor
// (LifeTool.defaultPlaceNodeToFloor) rests there in a place that sets
// LifeTool.fallClearOfFixtures.
Point floorPointClearOfFixtures(LifeNode* node, Point at);

// The floor point near `at` (strip space: the bottom centre of `node` resting there) where a
// finger finds `node` on the screen: within the part of the strip that scrolls onto the screen,
// with a finger's part of it above the screen's bottom edge (half of its height, or 40 units of
// a taller node: up the floor, or along it to the nearest x where the floor reaches up so far),
// and not a quarter or more under a button that stays on the screen while the strip scrolls
// (the role bar's and the sticker bar's buttons in the bottom corners, the back and refresh
// buttons in the top ones) at the strip's end, where no scroll brings it out: there it rests
// just beside the button, toward the screen's middle. The host's falls to the floor
// (LifeTool.defaultPlaceNodeToFloor, the DIY placement's) rest there in every place, before and
// after floorPointClearOfFixtures.
Point floorPointInView(LifeNode* node, Point at);

// For a holder laying `node` with its bottom centre at `at` (in `space`, the holder's own
// coordinates): `at`, or, when a quarter or more of `node` there would lie under one of those
// buttons at the strip's end, the point at that height just beside the button toward the
// screen's middle (in `space`). The holder checks that its own part takes the point.
Point pointBesideFixedButtons(LifeNode* node, const Node* space, Point at);

}  // namespace town
