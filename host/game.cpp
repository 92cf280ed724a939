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

ScenePtr SceneRegistry::build(const std::string& name, const Value& params) const {
  auto it = items_.find(name);
  if (it == items_.end()) return nullptr;
  if (!it->second.package.empty()) loadPackage(it->second.package);
  return it->second.factory(params);
}

std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> out;
  for (auto& kv : items_)
    if (!kv.second.alias) out.push_back(kv.first);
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
