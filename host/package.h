// Market packages: their classes (keyed by module path), layout tables, scenes and start scripts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/node.h"
#include "host/value.h"

namespace town {

class LifeNode;
using AnyFactory = std::function<NodePtr()>;

struct ClassInfo {
  std::string module;     // "app.zvhome.node.S_stairs"
  std::string className;  // the name the module declares (its TAG)
  AnyFactory make;
  // The two names as shared texts (`sharedName`), which the nodes made of the class point to.
  const std::string* sharedModule = nullptr;
  const std::string* sharedClassName = nullptr;
};

// One lasting copy of each name (class and module names, a few hundred): nodes point to it
// instead of holding a copy of their own.
const std::string& sharedName(const std::string& name);

class Package {
 public:
  std::string name;         // "zvhome": folder market_zvhome, storage prefix market_zvhome_
  std::string classFolder;  // "app/zvhome"
  std::string folder;       // where the package's data lies on disk
  int floors = 1;
  // The package's start script: the game object anew, then the first-run defaults.
  std::function<void()> gameInit;
  // Values a table works out when it is first read (random draws, positions from others);
  // the result is what every copy of the table carries.
  std::function<void(const std::string& table, Value& list)> onTableLoad;

  // Registers a class under its module path; `declared` is its TAG when it differs from
  // the module's last part.
  template <class T>
  void add(const std::string& module, const std::string& declared = "") {
    addFactory(module, declared, [] { return std::static_pointer_cast<Node>(std::make_shared<T>()); });
  }
  void addFactory(const std::string& module, const std::string& declared, AnyFactory f);
  // Another module path that answers with the same class (sister-market aliases).
  void alias(const std::string& module, const std::string& target);
  const ClassInfo* byModule(const std::string& module) const;
  // Layout lookup: the module whose last part is `name` inside the class folder.
  const ClassInfo* byLayoutName(const std::string& name) const;
  const std::map<std::string, ClassInfo>& classes() const { return classes_; }

  // Layout tables shipped as JSON files in the class folder ("Config", "Config1", ...).
  std::string tablePath(const std::string& table) const;
  bool hasTable(const std::string& table) const;
  // The table parsed (cached; callers deep-copy before use). Nil with `error` on failure.
  Value table(const std::string& table, std::string* error = nullptr) const;
  std::vector<std::string> tableNames() const;

 private:
  std::map<std::string, ClassInfo> classes_;
  std::map<std::string, std::string> aliases_;
  mutable std::map<std::string, Value> tableCache_;
  // Layout name -> class, built on first use after the classes change.
  mutable std::unordered_map<std::string, const ClassInfo*> layoutIndex_;
  mutable bool layoutIndexValid_ = false;
};

class PackageRegistry {
 public:
  static PackageRegistry& instance();
  // Adds (or returns) a package; `folderName` defaults to "market_" + name.
  Package& add(const std::string& name, const std::string& classFolder);
  Package* find(const std::string& name);
  std::vector<std::string> names() const;

  // Host classes that layout tables name without a module in the market.
  template <class T>
  void addHost(const std::string& className) {
    addHostFactory(className, [] { return std::static_pointer_cast<Node>(std::make_shared<T>()); });
  }
  void addHostFactory(const std::string& className, AnyFactory f);
  const ClassInfo* hostClass(const std::string& className) const;

  // The package whose code runs now.
  Package* current() const { return current_; }
  const std::string& currentName() const { return currentName_; }
  // Loads a package: storage prefix, placement slots restored, picture manifest, start script.
  bool load(const std::string& name);
  // Resolves a layout entry's class: the current package first, then the host's.
  const ClassInfo* resolve(const std::string& nodeName) const;
  // Resolves a module path (`import`): the current package's, then the host's.
  const ClassInfo* importModule(const std::string& module) const;
  // Root folder holding markets/ (for the packages' data files).
  void setRoot(const std::string& root) { root_ = root; }
  const std::string& root() const { return root_; }
  // Hooks run whenever a package loads (the toolkit restores its placement slots here).
  void addLoadHook(std::function<void(Package&)> fn) { loadHooks_.push_back(std::move(fn)); }

 private:
  std::map<std::string, std::unique_ptr<Package>> packages_;
  std::unordered_map<std::string, ClassInfo> host_;
  Package* current_ = nullptr;
  std::string currentName_;
  // What `resolve` found for each layout name (null too) while the package and every class
  // and alias stay as they were: a layout of many entries names few classes.
  mutable std::unordered_map<std::string, const ClassInfo*> resolved_;
  mutable const Package* resolvedFor_ = nullptr;
  mutable unsigned resolvedGen_ = 0;
  std::string root_ = ".";
  std::vector<std::function<void(Package&)>> loadHooks_;
};

// A class that registers itself from its own file: it joins its package when the package is
// added (see TOWN_PACKAGE_CLASS).
struct PackageClassRegistrar {
  PackageClassRegistrar(const char* package, const char* module, AnyFactory make, const char* declared = "");
};

#define TOWN_PACKAGE_CLASS_CAT2(a, b) a##b
#define TOWN_PACKAGE_CLASS_CAT(a, b) TOWN_PACKAGE_CLASS_CAT2(a, b)
// Registers class T of package `pkg` (e.g. "zvhome") under its module path.
#define TOWN_PACKAGE_CLASS(pkg, module, T)                                                    \
  static ::town::PackageClassRegistrar TOWN_PACKAGE_CLASS_CAT(townClassRegistrar_, __LINE__)( \
      pkg, module, [] { return std::static_pointer_cast<::town::Node>(std::make_shared<T>()); })

// Registers every market package built into the game (generated by the build).
void registerAllMarkets(PackageRegistry& registry);

// Builds a node of a registered class by module path, or null.
template <class T>
std::shared_ptr<T> importNew(const std::string& module) {
  auto* info = PackageRegistry::instance().importModule(module);
  if (!info) return nullptr;
  return std::dynamic_pointer_cast<T>(info->make());
}

}  // namespace town
