#include "host/game.h"

#include "host/services/log.h"

namespace town {

std::shared_ptr<qx::GameBase> game = std::make_shared<qx::GameBase>();
std::string g_startupScene = "select";

SceneRegistry& sceneRegistry() {
  static SceneRegistry r;
  return r;
}

void SceneRegistry::add(const std::string& name, const std::string& package, SceneFactory factory) {
  items_[name] = Item{package, std::move(factory)};
}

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

bool GameBase::enterScene(const std::string& name, const Value& params, const std::string& transition, float time,
                          Color3 color) {
  if (!sceneRegistry().has(name)) {
    release_print("[SCENE] unknown scene", name);
    return false;
  }
  ScenePtr scene = sceneRegistry().build(name, params);
  if (!scene) {
    release_print("[SCENE] scene could not be built", name);
    return false;
  }
  Transition t;
  if (transition == "fade" && time > 0) t = Transition::fade(time, color);
  Director::instance().replaceScene(scene, t);
  return true;
}

}  // namespace qx
}  // namespace town
