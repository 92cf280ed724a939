// Where what falls to the pet shop's floor comes to rest. Two fixtures stand in front of the
// floor at their feet so that nothing resting there could be seen or taken: the radish tree
// (drawn in front of the whole garden floor) and the first display stand (in front of the
// floor line of the doorway behind it). What would rest hidden behind one of them rests where
// that fixture says; everything else rests where it falls.
#pragma once

#include <optional>

#include "engine/geometry.h"

namespace town {
class LifeNode;
class Node;
struct FloorParams;
}  // namespace town

namespace town::petshop {

// A fixture that hides the floor behind it.
class FloorShade {
 public:
  virtual ~FloorShade() = default;
  // Where `node`, `size` big (strip units), rests in place of `at` (its bottom centre, strip
  // space) when this fixture would hide it there; nullopt when it would not.
  virtual std::optional<Point> restClearOf(LifeNode* node, Point at, Size size) = 0;
};

// The node's world bounding box in strip space.
Rect stripBox(const Node* node);
// Whether something resting on the floor at `y` (strip space) is drawn behind `fixture`.
bool restsBehind(const Node* fixture, float y);

// `at` moved clear of the fixtures of the strip that would hide `node` there.
Point restClearOfShades(LifeNode* node, Point at);

// The package's fall to the floor (LifeTool.placeNodeToFloor): the host's, resting clear of
// the fixtures above.
std::optional<float> placeNodeToPetshopFloor(LifeNode* node, FloorParams& params, bool force);

}  // namespace town::petshop
