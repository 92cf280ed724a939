#include "host/host_init.h"

#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/director.h"
#include "engine/error.h"
#include "engine/texture.h"
#include "host/game.h"
#include "host/hub/hub_scenes.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/node/role_id_repair.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/error_hook.h"
#include "host/services/files.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/services/storage.h"

namespace town {

void registerHostClasses();

// A scene is being taken down: its leaving writes are one storage transaction.
static bool leavingScene = false;
static size_t g_missingPictures = 0;

size_t missingPicturesLogged() { return g_missingPictures; }

void tellMissingPictures() {
  if (!g_missingPictures) return;
  std::string file = releaseLog().filePath().empty() ? std::string("the log") : releaseLog().filePath().string();
  release_print("[PICTURE] " + std::to_string(g_missingPictures) + " pictures missing, drawn as placeholders; " + file +
                " lists them");
}

void connectHostToEngine() {
  static int frameHook = 0;
  auto& d = Director::instance();
  if (frameHook) d.removeFrameHook(frameHook);
  frameHook = d.addFrameHook([](float dt) { soundSystem().update(dt); });
  d.setSceneEnterHook([](Scene*) { soundSystem().beginScene(); });
  // Everything a scene writes on leaving (its layout, the lists it sends characters to, the
  // role bar) reaches storage in one transaction.
  leavingScene = false;
  d.setSceneLeaveHook([](Scene*) {
    if (leavingScene) return;
    leavingScene = true;
    storageBackend().begin();
  });
  d.setSceneExitHook([](Scene*) {
    soundSystem().endScene();
    SavedLayouts::instance().flush();
    TextureCache::instance().evictUnused();
    if (leavingScene) {
      leavingScene = false;
      storageBackend().commit();
    }
  });
  setRunningSceneProvider([] {
    SceneInfo info;
    Scene* s = Director::instance().getRunningScene();
    if (!s) return info;
    info.running = true;
    if (s->hasName && !s->sceneName.empty()) info.name = s->sceneName;
    return info;
  });
}

void initHost(const std::string& root) {
  auto& reg = PackageRegistry::instance();
  reg.setRoot(root);
  // A package that loads gets the default placement slots back and its own saved layouts.
  reg.addLoadHook([](Package&) {
    LifeTool.restoreDefaultPlacement();
    // Before any store is built from: no two stored characters share an id.
    giveSharedRoleIdsNewOnes();
    SavedLayouts::instance().load();
  });
  // A commit that carries the role id counter carries the records that name its ids.
  storageBackend().setBeforeCommit([] {
    stageRoleIdCounter();
    guarded("save", [] { LifeTool.stageRoleIdCarriers(); });
  });
  registerHostClasses();
  registerHubScenes();
  connectHostToEngine();
  TextureCache::instance().setLogger([](const std::string& line) {
    // A place without its picture files misses hundreds: each goes to the log, the count to
    // standard error when the run ends.
    if (line.starts_with(TextureCache::kMissingLine)) {
      ++g_missingPictures;
      release_note("[PICTURE]", line);
    } else {
      release_print("[PICTURE]", line);
    }
  });
  // The sizes of the host's own pictures; a package's manifest, read when it loads, may
  // size them again for its places.
  TextureCache::instance().loadManifest(hostManifestPath());
  // Saved entries name pictures by path: only resources and files of the data folder open.
  TextureCache::instance().setPathFilter(isReadablePicturePath);
}

LayoutTablesCheck checkPackageTables(const std::string& name) {
  auto& reg = PackageRegistry::instance();
  LayoutTablesCheck r;
  Package* p = reg.find(name);
  if (!p) return r;
  reg.load(name);
  auto tables = p->tableNames();
  int tablesOk = 0, entries = 0, unknown = 0;
  std::ostringstream detail;
  // Every floor has its table (or the single one).
  for (int f = 1; f <= p->floors; ++f) {
    std::string t = "Config" + std::to_string(f);
    if (!p->hasTable(t) && !(p->floors == 1 && p->hasTable("Config"))) {
      ++r.failures;
      detail << "  " << t << ": missing\n";
    }
  }
  for (auto& t : tables) {
    std::string err;
    Value v = p->table(t, &err);
    if (v.isNil() || !v.tablePtr()->map.empty()) {
      ++r.failures;
      detail << "  " << t << ": " << (v.isNil() ? err : std::string("an object, not a list of entries")) << "\n";
      continue;
    }
    ++tablesOk;
    // Every class named must be buildable; nesting stays within what is built.
    struct Item {
      Value list;
      std::string path;
      int depth;
    };
    std::vector<Item> todo{{v, "", 1}};
    while (!todo.empty()) {
      Item it = std::move(todo.back());
      todo.pop_back();
      for (size_t i = it.list.size(); i-- > 0;) {
        Value e = it.list.at(i);
        std::string here = it.path + "." + std::to_string(i + 1);
        ++entries;
        if (!e.get("node").isString()) {
          ++unknown;
          detail << "  " << t << here << ": malformed entry\n";
          continue;
        }
        if (it.depth > kMaxLayoutDepth) {
          ++unknown;
          detail << "  " << t << here << ": nested deeper than " << kMaxLayoutDepth << " levels\n";
          continue;
        }
        std::string cls = e.get("node").asString();
        if (cls.rfind("R_", 0) == 0) {
          Value id = e.get("params").get("name");
          if (id.isNumber() || (id.isString() && !id.asString().empty()))
            r.roleIds.emplace(id.toString(), t + here);
        }
        const ClassInfo* info = reg.resolve(cls);
        NodePtr made;
        if (info) guarded("layout", [&] { made = info->make(); });
        if (!made) {
          ++unknown;
          detail << "  " << t << here << ": unknown class " << cls << "\n";
        }
        if (e.get("child").size() > 0) todo.push_back({e.get("child"), here, it.depth + 1});
      }
    }
  }
  r.failures += unknown;
  std::ostringstream summary;
  summary << "market_" << name << ": " << tablesOk << "/" << tables.size() << " tables, " << entries << " entries, "
          << unknown << " unknown";
  r.summary = summary.str();
  r.detail = detail.str();
  return r;
}

void RoleIdsAcrossPackages::add(const std::string& package, const LayoutTablesCheck& tables) {
  for (auto& [id, where] : tables.roleIds) byId_[id].emplace(package, where);
}

int RoleIdsAcrossPackages::report(std::ostream& out) const {
  int faults = 0;
  for (auto& [id, packages] : byId_) {
    if (packages.size() < 2) continue;
    ++faults;
    out << "role id " << id << " given by";
    const char* sep = " ";
    for (auto& [package, where] : packages) {
      out << sep << "market_" << package << " " << where;
      sep = " and ";
    }
    out << "\n";
  }
  return faults;
}

int checkAllLayouts(std::string* report) {
  std::ostringstream out;
  int failures = 0;
  RoleIdsAcrossPackages ids;
  for (auto& name : PackageRegistry::instance().names()) {
    LayoutTablesCheck r = checkPackageTables(name);
    failures += r.failures;
    ids.add(name, r);
    out << r.summary << "\n" << r.detail;
  }
  failures += ids.report(out);
  if (report) *report = out.str();
  return failures;
}

std::string hostManifestPath() {
  return (std::filesystem::path(PackageRegistry::instance().root()) / "host" / "manifest.json").string();
}

}  // namespace town
