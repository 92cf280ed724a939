/*
 * Turns the scenes the hub offers into place records, prints them as a text table and finds the
 * place closest to a name that may be mistyped. Both the table and the search go through
 * placeList, which reads the scene and package registries afresh on each call, so a place shows up
 * only once its scene is registered.
 */
#include "host/hub/place_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "host/game.h"
#include "host/hub/hub_scenes.h"
#include "host/package.h"

namespace town {

std::vector<PlaceInfo> placeList() {
  std::vector<PlaceInfo> out;
  for (auto& name : SelectScene::offeredScenes()) {
    PlaceInfo p;
    p.scene = name;
    for (auto& line : SelectScene::tileTitle(name)) {
      if (!p.title.empty()) p.title += ' ';
      p.title += line;
    }
    // A scene without a package, or whose package is not found, keeps the default of one floor; a
    // package that gives 0 floors is raised to 1 too.
    if (auto pkg = sceneRegistry().packageOf(name); pkg && !pkg->empty())
      if (Package* package = PackageRegistry::instance().find(*pkg)) p.floors = std::max(1, package->floors);
    out.push_back(std::move(p));
  }
  return out;
}

std::string placeListText() {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%-22s%-10s%s\n", "SCENE", "FLOORS", "HUB TITLE");
  out += line;
  for (auto& p : placeList()) {
    std::string floors;
    for (int f = 1; f <= p.floors; ++f) {
      if (f > 1) floors += ' ';
      floors += std::to_string(f);
    }
    std::snprintf(line, sizeof line, "%-22s%-10s%s\n", p.scene.c_str(), floors.c_str(), p.title.c_str());
    out += line;
  }
  out += "Enter a place with: town --enter SCENE [--params '{\"nowIndex\":FLOOR}'] (or ./run.sh SCENE [FLOOR])\n";
  return out;
}

static std::string lower(std::string s) {
  // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Levenshtein distance kept in a single row: after pass i, row[j] is the cost of turning the first
// i letters of a into the first j of b. diag saves the previous pass's row[j - 1] before it is
// lost. "cat" to "cart" gives 1.
static size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

// A match must cost less than the name's length, or less than 3 for shorter names: "mushroom" is 3
// away from "diymushroom", under its limit of 8.
std::string nearestPlace(const std::string& name) {
  std::string want = lower(name);
  if (want.empty()) return "";
  std::string best;
  size_t bestCost = std::string::npos;
  for (auto& p : placeList()) {
    for (const std::string& candidate : {lower(p.scene), lower(p.title)}) {
      // Letters to change, add or take away; a part of a name ("mushroom") costs the rest of it.
      size_t cost = editDistance(want, candidate);
      // Strictly less, so on a tie the earlier tile wins.
      if (cost < bestCost) {
        bestCost = cost;
        best = p.scene;
      }
    }
  }
  // Nothing in common with any place: no suggestion.
  return bestCost < std::max(want.size(), size_t(3)) ? best : "";
}

}  // namespace town
