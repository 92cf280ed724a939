// What every DIY package installs when it starts: its place constants, the DIY placement rules
// over the toolkit's two placement slots, the first-run DIY keys and the holder ids the
// furnishing frame hands out. One mechanism, per-package values.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/node/life_node.h"

namespace town {

class BaseMainLayer;

struct DiyPackageConfig {
  std::string package;  // "diyroom"
  // The place's own id: the main layer's `_sceneId` when the entry names none, and the only
  // place where the landing clamp runs.
  int sceneId = 30;
  // Design units below the highest landing line (`LifeTool.getMaxPosY`).
  float topMargin = 0;
  // Lowest y of a landing node's bottom edge in floor-node units; a fixed 20 when unset.
  std::function<float(LifeNode* node)> lowestBottom;
  // A debug line with the new depth of every fall.
  bool traceDepth = false;
  // A node the clamp leaves alone (the villa's `_inStage`).
  std::function<bool(LifeNode* node)> skipClamp;
  // Run on a landed character when its hop ends (the villa hands it to its stage).
  std::function<void(LifeNode* role, const Point& pos)> afterLanding;
  // First-run value of NOW_TBLINDEX.
  int nowTblIndexStart = 15;
  // Holder ids that classes of the package fix (never handed out).
  std::vector<int> reservedHolderIds;
  // A fall with no main layer current places nothing (instead of falling onto the strip).
  bool needsMainLayer = false;
};

namespace diy {

inline constexpr const char* kNowTblIndex = "NOW_TBLINDEX";
inline constexpr const char* kTblIndexPool = "TBLINDEX_POOL";
inline constexpr const char* kFirstDiy = "FIRST_DIY";
inline constexpr float kFallSpeed = 600;  // units a second
inline constexpr float kFloorGap = 744;

// Installs the package's constants and replaces LifeTool.placeNodeToFloor and placeNode with
// the DIY rules. Another package's load restores the host's slots and forgets the constants.
void install(const DiyPackageConfig& config);
// The constants of the running DIY package, null outside one.
const DiyPackageConfig* current();

// NOW_TBLINDEX, TBLINDEX_POOL (empty) and FIRST_DIY (1), each only when absent.
void writeDefaults(int nowTblIndexStart);
// What a refresh of a place writes: NOW_TBLINDEX 2 and an empty pool (FIRST_DIY stays).
void writeRefreshKeys();

// The fall of a node nothing accepted. `params.pos` is where the node's bottom centre lands
// (floor-node space); it comes back clamped. The fall time, or nothing when nothing was placed.
std::optional<float> placeNodeToFloor(const DiyPackageConfig& config, LifeNode* node, FloorParams& params,
                                      bool isforcePlace);
// The floor line of the running DIY package where `node` stands: the lowest y a falling node's
// bottom edge lands at, in `space`; nothing outside a DIY package or where its landing clamp
// does not run (another place's scene id, a node the package leaves unclamped).
std::optional<float> landingFloorLine(LifeNode* node, Node* space);
// Into a holder at `params.pos` (holder space; the node's own position when absent). A node
// in mirrored DIY furniture is saved in the furniture's unmirrored frame.
LifeNode* placeNode(LifeNode* node, Node* parent, const PlaceParams& params);

// Lowest bottoms of the family: a fixed line, or 15 above the floor the node is on (stacked
// buildings, floors 744 units apart).
float fixedLowestBottom(LifeNode* node);
float stackedLowestBottom(LifeNode* node);

// Holder ids: from the pool first, else NOW_TBLINDEX (stored one higher); never one that a
// holder of the place has or that a saved entry names.
int takeHolderId(BaseMainLayer* layer);
void giveBackHolderId(int id);

}  // namespace diy
}  // namespace town
