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
// The layout tables of one package: every floor's table present, every entry well formed and
// every class named buildable. `summary` is the package's line ("market_NAME: 2/2 tables, 106
// entries, 0 unknown"), `detail` one indented line a fault.
struct LayoutTablesCheck {
  std::string summary;
  std::string detail;
  int failures = 0;
};
LayoutTablesCheck checkPackageTables(const std::string& name);
// Every layout table of every package loaded and each class named built; failures reported.
int checkAllLayouts(std::string* report);
// The host's own picture sizes (host/manifest.json under the root), read at start-up.
std::string hostManifestPath();

}  // namespace town
