// Screenshots of chosen nodes: a PNG of what they draw inside a world rectangle.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"

namespace town {

struct ShotParams {
  // Fill the picture with backgroundColor first (an alpha of 0 still leaves it transparent).
  bool renderBackground = false;
  // Drawn in order, each where it stands in the world (its ancestors' transform, opacity and
  // tint apply; their visibility does not, so a hidden holder can shoot its content).
  std::vector<NodePtr> nodes = {};
  // The world rectangle shot; one design unit becomes one pixel.
  Rect rect = {};
  std::string path = {};
  // Accepted for callers that flag clipped content; clipping is always drawn, so it changes
  // nothing.
  bool isClippingNode = false;
  Color4B backgroundColor{0, 0, 0, 0};
};

// Writes the PNG and returns its path; the cached picture of that path is dropped so the next
// read shows the new file. Returns "" (with a log line) when nothing could be written.
std::string shot(const ShotParams& params);

}  // namespace town
