/*
 * Maps names to node factories and starts packages. Classes that register themselves wait in a
 * list until their package is added, when each becomes a `ClassInfo` under its module path. A
 * layout name or a module path is looked up in the running package first and then among the host
 * classes. One generation counter ties this together: registering a class or an alias raises it,
 * and `resolve` then drops what it remembered. The look-ups answer pointers into the maps held
 * here, so callers do not own them.
 */
#include "host/package.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "engine/texture.h"
#include "host/services/log.h"
#include "host/services/storage.h"

namespace town {

namespace fs = std::filesystem;

// Changes whenever a class, an alias or a package is added anywhere, so that remembered
// look-ups are made again.
static unsigned g_classGeneration = 1;

const std::string& sharedName(const std::string& name) {
  // Never emptied: element addresses of an unordered set stay put as it grows.
  static auto* names = new std::unordered_set<std::string>();
  return *names->insert(name).first;
}

// "app.zvhome.node.S_stairs" gives "S_stairs"; a name without a dot comes back whole.
static std::string lastPart(const std::string& module) {
  auto dot = module.rfind('.');
  return dot == std::string::npos ? module : module.substr(dot + 1);
}

void Package::addFactory(const std::string& module, const std::string& declared, AnyFactory f) {
  ClassInfo info;
  info.module = module;
  info.className = declared.empty() ? lastPart(module) : declared;
  info.make = std::move(f);
  info.sharedModule = &sharedName(info.module);
  info.sharedClassName = &sharedName(info.className);
  // A second registration under the same path replaces the first in place, so pointers to the
  // entry stay valid but then show the new class.
  classes_[module] = std::move(info);
  layoutIndexValid_ = false;
  ++g_classGeneration;
}

// The layout index stays valid here: it holds registered classes only, and `byLayoutName` scans
// the aliases separately.
void Package::alias(const std::string& module, const std::string& target) {
  aliases_[module] = target;
  ++g_classGeneration;
}

// A registered class wins over an alias of the same path. An alias is followed one step only: its
// target is sought among classes, not among other aliases, so aliases that name each other cannot
// loop.
const ClassInfo* Package::byModule(const std::string& module) const {
  auto it = classes_.find(module);
  if (it != classes_.end()) return &it->second;
  auto a = aliases_.find(module);
  if (a != aliases_.end()) {
    auto t = classes_.find(a->second);
    if (t != classes_.end()) return &t->second;
    // The target may be a sister package's class (the DIY packages share the first room's).
    for (auto& name : PackageRegistry::instance().names()) {
      Package* other = PackageRegistry::instance().find(name);
      if (!other || other == this) continue;
      auto o = other->classes_.find(a->second);
      if (o != other->classes_.end()) return &o->second;
    }
  }
  return nullptr;
}

const ClassInfo* Package::byLayoutName(const std::string& name) const {
  if (!layoutIndexValid_) {
    // Node classes live in the class folder's node package (and its sub-folders): they win
    // over other modules of the same last part; otherwise the first module in order.
    std::string prefix = classFolder;
    for (auto& c : prefix)
      if (c == '/') c = '.';
    prefix += ".node.";
    layoutIndex_.clear();
    for (auto& kv : classes_) {
      // `emplace` keeps the first entry, so a later module takes the place only when it lies under
      // the node prefix and the held one does not. With folder "app/zvhome",
      // "app.zvhome.layer.S_x" sorts before "app.zvhome.node.S_x" and is entered first, then gives
      // way to it.
      auto [it, added] = layoutIndex_.emplace(lastPart(kv.first), &kv.second);
      if (!added && kv.first.rfind(prefix, 0) == 0 && it->second->module.rfind(prefix, 0) != 0)
        it->second = &kv.second;
    }
    layoutIndexValid_ = true;
  }
  auto it = layoutIndex_.find(name);
  if (it != layoutIndex_.end()) return it->second;
  // Node classes brought in under the package's own node path by aliases.
  std::string prefix = classFolder;
  for (auto& c : prefix)
    if (c == '/') c = '.';
  for (auto& kv : aliases_) {
    // An alias whose target is not found does not end the search; the next matching alias is
    // tried.
    if (lastPart(kv.first) != name || kv.first.rfind(prefix + ".node.", 0) != 0) continue;
    if (auto* c = byModule(kv.first)) return c;
  }
  return nullptr;
}

std::string Package::tablePath(const std::string& table) const {
  return (fs::path(folder) / classFolder / (table + ".json")).string();
}

bool Package::hasTable(const std::string& table) const {
  std::error_code ec;
  return fs::is_regular_file(tablePath(table), ec);
}

// A failed read is not cached, so the next call tries the file again. `error` is written on
// failure only and otherwise keeps what the caller had in it.
Value Package::table(const std::string& table, std::string* error) const {
  auto it = tableCache_.find(table);
  if (it != tableCache_.end()) return it->second;
  std::ifstream in(tablePath(table));
  if (!in) {
    if (error) *error = "no table " + tablePath(table);
    return {};
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string err;
  Value v = Value::parse(ss.str(), &err);
  if (v.isNil() || !v.isTable()) {
    if (error) *error = tablePath(table) + ": " + (err.empty() ? "not a list of entries" : err);
    return {};
  }
  // The hook changes the table before it is cached, so its random draws are made once and later
  // calls see the same result. The hook must not ask for this same table: it is not in the cache
  // yet and would be read again.
  if (onTableLoad) onTableLoad(table, v);
  tableCache_[table] = v;
  return v;
}

std::vector<std::string> Package::tableNames() const {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path dir = fs::path(folder) / classFolder;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto& e : fs::directory_iterator(dir, ec)) {
    auto name = e.path().filename().string();
    if (e.is_regular_file() && name.rfind("Config", 0) == 0 && e.path().extension() == ".json")
      out.push_back(e.path().stem().string());
  }
  // A directory is listed in no fixed order; sorting makes the answer the same on every run.
  std::sort(out.begin(), out.end());
  return out;
}

PackageRegistry& PackageRegistry::instance() {
  static PackageRegistry r;
  return r;
}

namespace {
struct PendingClass {
  std::string package, module, declared;
  AnyFactory make;
};
// The list sits inside a function because registrars are static objects of several source files,
// whose order of construction is not fixed. The first one to run builds the list.
std::vector<PendingClass>& pendingClasses() {
  static std::vector<PendingClass> list;
  return list;
}
}  // namespace

PackageClassRegistrar::PackageClassRegistrar(const char* package, const char* module, AnyFactory make,
                                             const char* declared) {
  pendingClasses().push_back({package, module, declared ? declared : "", std::move(make)});
}

// For a package that exists already, `classFolder` is ignored and the waiting classes are not read
// again, so registrars must have run before the first call for their package.
Package& PackageRegistry::add(const std::string& name, const std::string& classFolder) {
  auto& p = packages_[name];
  if (!p) {
    ++g_classGeneration;
    p = std::make_unique<Package>();
    p->name = name;
    p->classFolder = classFolder;
    for (auto& c : pendingClasses())
      if (c.package == name) p->addFactory(c.module, c.declared, c.make);
  }
  // With root "." and name "zvhome" this is "./markets/market_zvhome". Once set, it does not
  // follow a later `setRoot`, so the root has to be set first.
  if (p->folder.empty()) p->folder = (fs::path(root_) / "markets" / ("market_" + name)).string();
  return *p;
}

Package* PackageRegistry::find(const std::string& name) {
  auto it = packages_.find(name);
  return it == packages_.end() ? nullptr : it->second.get();
}

std::vector<std::string> PackageRegistry::names() const {
  std::vector<std::string> out;
  for (auto& kv : packages_) out.push_back(kv.first);
  return out;
}

// A host class has no module path, so its class name serves as both names.
void PackageRegistry::addHostFactory(const std::string& className, AnyFactory f) {
  ClassInfo info;
  info.module = className;
  info.className = className;
  info.make = std::move(f);
  info.sharedModule = &sharedName(info.module);
  info.sharedClassName = &sharedName(info.className);
  host_[className] = std::move(info);
  ++g_classGeneration;
}

const ClassInfo* PackageRegistry::hostClass(const std::string& className) const {
  auto it = host_.find(className);
  return it == host_.end() ? nullptr : &it->second;
}

// The order matters: the package becomes current and storage is switched to it before the hooks
// run, and `gameInit` comes last, when hooks, search path and manifest are done. An unknown name
// leaves the current package as it was. Loading the same package again runs the hooks and the
// start script again.
bool PackageRegistry::load(const std::string& name) {
  Package* p = find(name);
  if (!p) {
    release_print("[PACKAGE] unknown package", name);
    return false;
  }
  current_ = p;
  currentName_ = name;
  ST.setCommon(false);
  ST.setPackage(name);
  for (auto& h : loadHooks_) h(*p);
  // The package's own resources (maps, skeletons, pictures) are searched too.
  std::error_code rec;
  std::string res = (fs::path(p->folder) / "res").string();
  if (fs::is_directory(res, rec)) {
    auto& paths = TextureCache::instance().searchPaths();
    // A repeated load must not add the same folder twice.
    if (std::find(paths.begin(), paths.end(), res) == paths.end()) TextureCache::instance().addSearchPath(res);
  }
  std::string manifest = (fs::path(p->folder) / "manifest.json").string();
  std::error_code ec;
  if (fs::is_regular_file(manifest, ec)) TextureCache::instance().loadManifest(manifest);
  if (p->gameInit) p->gameInit();
  return true;
}

const ClassInfo* PackageRegistry::resolve(const std::string& nodeName) const {
  if (resolvedFor_ != current_ || resolvedGen_ != g_classGeneration) {
    resolved_.clear();
    resolvedFor_ = current_;
    resolvedGen_ = g_classGeneration;
  }
  if (auto it = resolved_.find(nodeName); it != resolved_.end()) return it->second;
  const ClassInfo* c = current_ ? current_->byLayoutName(nodeName) : nullptr;
  if (!c) c = hostClass(nodeName);
  // Names a damaged save makes up are not all kept.
  if (c || resolved_.size() < 4096) resolved_.emplace(nodeName, c);
  return c;
}

const ClassInfo* PackageRegistry::importModule(const std::string& module) const {
  if (current_) {
    if (auto* c = current_->byModule(module)) return c;
  }
  if (auto* c = hostClass(module)) return c;
  // A module of a sister package, named by its full path (the home opens the hospital's
  // elevator pop-up).
  if (module.rfind("app.", 0) == 0) {
    for (auto& kv : packages_)
      if (auto* c = kv.second->byModule(module)) return c;
  }
  // Last resort: the path's last part as a host class, so "app.common.node.BasePopup" is tried as
  // "BasePopup".
  return hostClass(lastPart(module));
}

}  // namespace town
