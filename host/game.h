// The host game object and the table of scenes it can enter by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "host/value.h"

namespace town {

// Builds a scene from its entry parameters.
using SceneFactory = std::function<ScenePtr(const Value& params)>;

class SceneRegistry {
 public:
  // `package` is the market package that owns the scene ("" for the host's own scenes).
  void add(const std::string& name, const std::string& package, SceneFactory factory);
  // Another name that builds the scene `name` (already added); not listed by names().
  void addAlias(const std::string& alias, const std::string& name);
  bool has(const std::string& name) const;
  std::optional<std::string> packageOf(const std::string& name) const;
  ScenePtr build(const std::string& name, const Value& params) const;
  // A scene name that another package serves when the entry parameter `flag` is true (the
  // house comes in under the first DIY room's name with `isDiyhouse`).
  void addVariant(const std::string& name, const std::string& flag, const std::string& package, SceneFactory factory);
  // The package that serves an entry.
  std::optional<std::string> packageFor(const std::string& name, const Value& params) const;
  std::vector<std::string> names() const;
  // Every way in: each scene (aliases aside) and each variant with its flag.
  struct Entry {
    std::string name;
    std::string flag;  // "" for the scene itself
    std::string package;
  };
  std::vector<Entry> entries() const;
  // The parameters a hub tile enters the scene with (empty unless its package gives a rule).
  void setTileParams(const std::string& name, std::function<Value()> fn) { tileParams_[name] = std::move(fn); }
  Value tileParams(const std::string& name) const {
    auto it = tileParams_.find(name);
    Value v = it == tileParams_.end() || !it->second ? Value() : it->second();
    return v.isTable() ? v : Value::table();
  }
  // Called before a scene of another package is built (loads that package).
  void setPackageLoader(std::function<void(const std::string& package)> fn) { loader_ = std::move(fn); }
  void loadPackage(const std::string& package) const {
    if (loader_) loader_(package);
  }

 private:
  struct Item {
    std::string package;
    SceneFactory factory;
    bool alias = false;
  };
  std::map<std::string, Item> items_;
  std::map<std::string, std::function<Value()>> tileParams_;
  struct Variant {
    std::string flag;
    Item item;
  };
  std::map<std::string, std::vector<Variant>> variants_;
  const Item* itemFor(const std::string& name, const Value& params) const;
  std::function<void(const std::string&)> loader_;
};

SceneRegistry& sceneRegistry();

namespace qx {
// The entry parameters a scene is built with: a floor the place lacks is dropped (the place
// opens its default floor) and a strip position beyond any place brought back, each logged.
Value checkedEntryParams(const std::string& name, const Value& params);

// The package's game object. Packages recreate the global `game` as a new instance.
class GameBase {
 public:
  virtual ~GameBase() = default;
  std::string TAG = "game";
  // Shows the hub.
  virtual void startup();
  // Enters a scene by name; an unknown name is logged and nothing changes.
  virtual bool enterScene(const std::string& name, const Value& params = Value(), const std::string& transition = "",
                          float time = 0, Color3 color = Color3(0, 0, 0));
};
}  // namespace qx

// The global game object.
extern std::shared_ptr<qx::GameBase> game;

// Scene entered by `game->startup()`.
extern std::string g_startupScene;

}  // namespace town
