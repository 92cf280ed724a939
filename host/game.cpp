/*
 * Keeps the scenes that can be entered by name and carries out each entry. Registration fills one
 * map with plain scenes and aliases and another with variants chosen by a flag in the entry
 * parameters. Entering follows a fixed order: the name is looked up, the parameters are checked
 * against the package that will serve them, that package is loaded, the factory builds the scene
 * and the director swaps it in.
 */
#include "host/game.h"

#include <algorithm>
#include <cmath>

#include "host/package.h"
#include "host/services/log.h"

namespace town {

std::shared_ptr<qx::GameBase> game = std::make_shared<qx::GameBase>();
std::string g_startupScene = "select";

SceneRegistry& sceneRegistry() {
  static SceneRegistry r;
  return r;
}

// A name added twice keeps the later package and factory.
void SceneRegistry::add(const std::string& name, const std::string& package, SceneFactory factory) {
  items_[name] = Item{package, std::move(factory)};
}

// The alias gets its own copy of the item, so adding `name` again later leaves the alias on the
// earlier factory. An alias for a name not yet added is silently dropped.
void SceneRegistry::addAlias(const std::string& alias, const std::string& name) {
  auto it = items_.find(name);
  if (it == items_.end() || alias == name) return;
  Item item = it->second;
  item.alias = true;
  items_[alias] = std::move(item);
}

bool SceneRegistry::has(const std::string& name) const { return items_.count(name) > 0; }

std::optional<std::string> SceneRegistry::packageOf(const std::string& name) const {
  auto it = items_.find(name);
  if (it == items_.end()) return std::nullopt;
  return it->second.package;
}

void SceneRegistry::addVariant(const std::string& name, const std::string& flag, const std::string& package,
                               SceneFactory factory) {
  variants_[name].push_back(Variant{flag, Item{package, std::move(factory)}});
}

// Variants are tried in the order they were added and the first whose flag is truthy wins;
// otherwise the plain scene answers, or null if there is none.
const SceneRegistry::Item* SceneRegistry::itemFor(const std::string& name, const Value& params) const {
  if (auto v = variants_.find(name); v != variants_.end() && params.isTable()) {
    for (auto& var : v->second)
      if (params.get(var.flag).truthy()) return &var.item;
  }
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : &it->second;
}

std::optional<std::string> SceneRegistry::packageFor(const std::string& name, const Value& params) const {
  const Item* item = itemFor(name, params);
  if (!item) return std::nullopt;
  return item->package;
}

ScenePtr SceneRegistry::build(const std::string& name, const Value& params) const {
  const Item* item = itemFor(name, params);
  if (!item) return nullptr;
  if (!item->package.empty()) loadPackage(item->package);
  return item->factory(params);
}

std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> out;
  for (auto& kv : items_)
    if (!kv.second.alias) out.push_back(kv.first);
  return out;
}

std::vector<SceneRegistry::Entry> SceneRegistry::entries() const {
  std::vector<Entry> out;
  for (auto& [name, item] : items_)
    if (!item.alias) out.push_back({name, "", item.package});
  for (auto& [name, vars] : variants_)
    for (auto& v : vars) out.push_back({name, v.flag, v.item.package});
  return out;
}

namespace qx {

void GameBase::startup() {
  if (!g_startupScene.empty()) enterScene(g_startupScene);
}

// What a place is entered with comes from saves, floor changes and the command line: a floor
// the place does not have opens its default floor, and a strip position beyond any place is
// brought back (the place keeps it within its strip), so no value opens a blank place. The
// caller's table stays as it was.
Value checkedEntryParams(const std::string& name, const Value& params) {
  if (!params.isTable()) return params;
  const Value& floor = params.ref("nowIndex");
  const Value& point = params.ref("nowBgPoint");
  // The same lookup as in build(), so a variant is judged by the floors of its own package.
  // Without a package, floors stays 0 and the floor goes unchecked.
  auto pkg = sceneRegistry().packageFor(name, params);
  const Package* p = pkg && !pkg->empty() ? PackageRegistry::instance().find(*pkg) : nullptr;
  int floors = p ? p->floors : 0;
  bool badFloor = false;
  if (!floor.isNil() && floors >= 1) {
    double f = floor.isNumber() ? floor.asNumber() : NAN;
    // The range is negated so that NaN, used for a floor that is no number, counts as bad. With 2
    // floors, 1 and 2 pass while 0, 1.5 and 3 are dropped.
    badFloor = !(f >= 1 && f <= floors && f == std::floor(f));
  }
  constexpr double kFar = 1e5;  // wider than any strip
  bool badPoint = false;
  double x = 0, y = 0;
  if (point.isPoint()) {
    bool list = point.tablePtr()->list.size() >= 2;
    x = list ? point.at(0).asNumber() : point.get("x").asNumber();
    y = list ? point.at(1).asNumber() : point.get("y").asNumber();
    badPoint = !(std::fabs(x) <= kFar && std::fabs(y) <= kFar);
  }
  if (!badFloor && !badPoint) return params;
  Value out = params.deepCopy();
  if (badFloor) {
    release_print("[SCENE] no floor " + floor.dump() + " in " + name + "; opening its default floor");
    out.erase("nowIndex");
  }
  if (badPoint) {
    // An x of 250000 becomes 100000. NaN needs its own test because clamping does not remove it.
    auto near = [&](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -kFar, kFar); };
    Point at(float(near(x)), float(near(y)));
    release_print("[SCENE] strip position " + point.dump() + " out of range in " + name + "; kept within the place");
    out["nowBgPoint"] = Value(at);
  }
  return out;
}

bool GameBase::enterScene(const std::string& name, const Value& params, const std::string& transition, float time,
                          Color3 color) {
  // Variants are not looked at here, so a name needs a plain scene or alias before its variants
  // can be entered.
  if (!sceneRegistry().has(name)) {
    release_print("[SCENE] unknown scene", name);
    return false;
  }
  ScenePtr scene = sceneRegistry().build(name, checkedEntryParams(name, params));
  if (!scene) {
    release_print("[SCENE] scene could not be built", name);
    return false;
  }
  Transition t;
  // Any other transition name, or a fade without a positive time, leaves the default Transition.
  if (transition == "fade" && time > 0) t = Transition::fade(time, color);
  Director::instance().replaceScene(scene, t);
  return true;
}

}  // namespace qx
}  // namespace town
