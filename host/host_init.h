// Wiring of the host layer at start-up: scene hooks, package loading, the toolkit.
#pragma once

#include <string>

namespace town {

// Connects the host to the engine (sound per frame, scene exit, running scene for the error
// hook) and registers the host's own classes and scenes. `root` holds markets/. The game then
// registers the market packages (registerAllMarkets).
void initHost(const std::string& root);
// The engine hooks alone (sound per frame, scene enter and exit, the running scene for the
// error hook); safe to call again after the director was reset.
void connectHostToEngine();
// Every layout table of every package loaded and each class named built; failures reported.
int checkAllLayouts(std::string* report);

}  // namespace town
