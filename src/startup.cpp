#include "src/startup.h"

#include <filesystem>

#include "engine/director.h"
#include "engine/error.h"
#include "engine/texture.h"
#include "host/game.h"
#include "host/services/log.h"

namespace town {

namespace fs = std::filesystem;

static std::vector<std::string> g_packs;
static bool g_missingFileNotice = true;

const std::vector<std::string>& loadedPacks() { return g_packs; }
bool missingFileNoticeEnabled() { return g_missingFileNotice; }

void prepareResources(const StartupConfig& cfg) {
  // 1. No pop-up notice for files that cannot be found: missing pictures get placeholders.
  g_missingFileNotice = false;
  // 2. Search paths, in this order.
  auto& tc = TextureCache::instance();
  fs::path root = cfg.resourceRoot.empty() ? fs::path(".") : fs::path(cfg.resourceRoot);
  tc.addSearchPath((root / "src/").string());
  tc.addSearchPath((root / "res/").string());
  // 3. The host's resource packs, in this order; an absent one is logged and skipped.
  g_packs.clear();
  for (const char* pack : {"res/box.bin", "res/qx.bin", "res/game.bin"}) {
    std::error_code ec;
    if (fs::is_regular_file(root / pack, ec)) {
      g_packs.push_back(pack);
      release_print("[BOOT] loaded", pack);
    } else {
      release_print("[BOOT] not present, skipped:", pack);
    }
  }
}

bool runProtectedStart(const std::vector<StartStep>& steps) {
  try {
    for (auto& s : steps) s.run();
    return true;
  } catch (...) {
    reportCurrentException("start");
    return false;
  }
}

std::vector<StartStep> defaultStartSteps() {
  return {
      {"config", [] { Director::instance().setDesignSize(Director::instance().designSize()); }},
      {"engine bindings", [] {}},
      {"engine framework", [] {}},
      {"qxframework.init", [] {}},
      {"game", [] {
         if (!game) game = std::make_shared<qx::GameBase>();
       }},
      {"game:startup()", [] { game->startup(); }},
  };
}

}  // namespace town
