// The shop's floor runs back (to y 250) behind the fixtures that stand on it: what falls there
// would lie hidden behind them, and a touch on it would reach the fixture. What a standing
// fixture lets fall, or is let go over and does not take, comes to rest in front of its foot.
#pragma once

#include "host/node/life_node.h"

namespace town::couture {

// How far in front of a fixture's foot what it lets fall comes to rest.
inline constexpr float kFallInFront = 12;

// Where `node` comes to rest on the floor below it: its own floor point, or, when that lies
// behind `fixture`'s foot, the floor point kFallInFront in front of the foot.
Point floorPointInFront(LifeNode* fixture, LifeNode* node);
// A prop or character let go over `fixture` (its bottom centre within the fixture's width) falls
// to the floor in front of its foot; false (nothing done) when it is not over the fixture.
bool fallInFront(LifeNode* fixture, LifeNode* node);

}  // namespace town::couture
