// What the game driver asks of the host layer; the host fills these in at start-up.
#pragma once

#include <functional>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/node.h"

namespace town {

struct HostBridge {
  // Enters a scene by name with a JSON parameter text; false when it can't.
  std::function<bool(const std::string& scene, const std::string& paramsJson, std::string* error)> enterScene;
  // Scrolls the place's strip to x (strip coordinates).
  std::function<void(float x)> scrollStripTo;
  // Scrolls the place's strip by dx screen points.
  std::function<void(float dx)> scrollStripBy;
  // Whether a touch beginning at a screen point would be taken by the button that leaves the
  // place (the button layer's back button).
  std::function<bool(Point p)> leavesPlaceAt;
  // The running scene's name and floor ("" when none).
  std::function<std::pair<std::string, int>()> currentPlace;
  // Where the place's strip stands (x, y), or nothing when no place runs.
  std::function<std::optional<Point>()> stripPosition;
  // Scrolls the strip so that the node is on screen, as a child would scroll it.
  std::function<void(Node* node)> ensureVisible;
  // Extra fields of a node in the dump (`type`, `category`, `status`, ...).
  std::function<void(Node* node, nlohmann::json& out)> describeNode;
  // Class name used by selectors and the dump.
  std::function<std::string(Node* node)> className;
  // Tag used by selectors ("@TAG").
  std::function<int(Node* node)> nodeTag;
  // Dump sections of the host: scene, mainLayer, strip, storage, savedLayouts, ...
  std::function<void(nlohmann::json& dump)> dumpHost;
  // Leaves the running scene as a child would (exit lifecycle, state written).
  std::function<void()> leaveScene;
  // The town's ledger over every store: its lines (a summary, then one a thing held more than
  // once), written to the release log; false when a thing is held more than once.
  std::function<bool(std::vector<std::string>* lines)> checkTownLedger;
  // Loads every layout table of every package; returns the number of failures.
  std::function<int(std::string* report)> checkLayouts;
};

HostBridge& hostBridge();

}  // namespace town
