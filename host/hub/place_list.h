// The places a player can enter by name: each hub tile's scene, its title and its floors, and
// the nearest of them to a name that is not one.
#pragma once

#include <string>
#include <vector>

namespace town {

struct PlaceInfo {
  std::string scene;  // the name `--enter` takes
  std::string title;  // the hub tile's title, on one line
  int floors = 1;     // floors 1 .. floors, chosen with the entry parameter `nowIndex`
};

// In the hub's tile order.
std::vector<PlaceInfo> placeList();
// The table `town --list` prints: a heading, one line a place, how to enter one.
std::string placeListText();
// The place whose scene name or title is nearest to `name` (case aside), "" when none is near.
std::string nearestPlace(const std::string& name);

}  // namespace town
