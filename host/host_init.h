// Wiring of the host layer at start-up: scene hooks, package loading, the toolkit.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <map>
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
  // Role ids the tables give characters (`params.name`), each with the first table entry
  // that names it ("Config.9.1").
  std::map<std::string, std::string> roleIds;
};
LayoutTablesCheck checkPackageTables(const std::string& name);
// Role ids are unique in the whole town: an id that tables of two packages give is a fault
// (the tables of one package may name one character in each of a floor's variants).
class RoleIdsAcrossPackages {
 public:
  void add(const std::string& package, const LayoutTablesCheck& tables);
  // One line a shared id ("role id 22 given by market_a Config.3 and market_b Config1.7");
  // answers the number of faults.
  int report(std::ostream& out) const;

 private:
  std::map<std::string, std::map<std::string, std::string>> byId_;  // id -> package -> entry
};
// Every layout table of every package loaded and each class named built; failures reported.
int checkAllLayouts(std::string* report);
// The pictures found missing so far (each logged once, to the log only: `release_note`) and,
// when there were any, one line on standard error that counts them (`tellMissingPictures`).
size_t missingPicturesLogged();
void tellMissingPictures();
// The host's own picture sizes (host/manifest.json under the root), read at start-up.
std::string hostManifestPath();

}  // namespace town
