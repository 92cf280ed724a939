// The start-up order of the game process.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace town {

struct StartStep {
  std::string name;
  std::function<void()> run;
};

struct StartupConfig {
  std::string resourceRoot;  // folder holding src/ and res/
};

// Resource search paths and host packs, in start order.
void prepareResources(const StartupConfig& cfg);
// Runs the steps in order under the error hook; an error stops the rest and reaches the hook once.
// Returns true when every step ran.
bool runProtectedStart(const std::vector<StartStep>& steps);
// The host modules' initialisation steps: "config", the engine bindings, the engine framework,
// "qxframework.init" and "game", then game:startup().
std::vector<StartStep> defaultStartSteps();
// Packs loaded at start, for the dump and tests.
const std::vector<std::string>& loadedPacks();
bool missingFileNoticeEnabled();

}  // namespace town
