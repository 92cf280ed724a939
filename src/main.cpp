// The game process: options, host services, the start order under the error hook, then play.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/random.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/hub/place_list.h"
#include "host/package.h"
#include "host/services/error_hook.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/services.h"
#include "host/services/storage.h"
#include "src/bridge.h"
#include "src/driver.h"
#include "src/fixture_market.h"
#include "src/layout_check.h"
#include "src/options.h"
#include "src/startup.h"
#include "src/sweeps.h"
#include "src/test_scene.h"
#include "src/window.h"

namespace town {
void installHostBridge();
}

using namespace town;

static std::string resourceRoot() {
  if (const char* r = std::getenv("TOWN_ROOT"); r && *r) return r;
  // The executable lives in build/ of the source tree.
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
      if (std::filesystem::is_directory(dir / "host", ec) && std::filesystem::is_directory(dir / "engine", ec))
        return dir.string();
  }
#ifdef TOWN_DEFAULT_ROOT
  return TOWN_DEFAULT_ROOT;
#else
  return ".";
#endif
}

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) refuses writes as a full disk does (EFBIG), which the store
  // and the logs survive; left to its default the signal would end the game at its first write.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto opts = parseOptions(args, &error);
  if (!opts) {
    std::fprintf(stderr, "town: %s\n%s", error.c_str(), usageText().c_str());
    return 2;
  }
  if (opts->help) {
    std::printf("%s", usageText().c_str());
    return 0;
  }
  if (opts->checkDisplay) {
    std::string why;
    if (Window::displayAvailable(&why)) return 0;
    std::fprintf(stderr, "town: no display: %s\n", why.c_str());
    return 1;
  }
  bool haveDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!opts->headless && !opts->window && haveDisplay && !opts->checkLayouts && !opts->list) opts->window = true;
  if (!opts->window) opts->headless = true;
  // The layout check builds every place as a first visit does, in a data folder of its own;
  // the list of places touches no saves.
  std::string checkData;
  if ((opts->checkLayouts || opts->list) && opts->dataDir.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "town-check-XXXXXX").string();
    if (mkdtemp(tmpl.data())) opts->dataDir = checkData = tmpl;
  }
  if (!opts->sweepVerdict.empty()) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(opts->sweepVerdict, ec))
      if (e.path().extension() == ".json") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return sweepVerdict(files);
  }
  if (opts->sweepOut.empty()) {
    setSweepPart(opts->sweepPartK, opts->sweepPartN);
    setSweepReportFile(opts->sweepReport);
    setSweepState(opts->sweepState);
    setSweepEveryKind(opts->sweepEveryKind);
  }
  if (opts->dataDir.empty()) opts->dataDir = defaultDataDir();
  if ((opts->checkPutback || opts->checkTaps || opts->checkDrops || opts->checkReleases) &&
      opts->sweepOut.empty()) {
    // Each stretch of the sweep runs in a fresh process on a copy of the data folder.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const char* name = opts->checkPutback    ? "check-putback"
                       : opts->checkTaps     ? "check-taps"
                       : opts->checkReleases ? "check-releases"
                                             : "check-drops";
    return runSweepProcesses(name, ec ? std::string(argv[0]) : exe.string(), args, opts->dataDir);
  }

  std::string root = resourceRoot();
  ServicesOptions so;
  so.resourceRoots = {std::filesystem::path(root) / "res", std::filesystem::path(root)};
  so.playback = opts->window;
  // What the store says once (read-only, play not saved) goes to stderr as well.
  storageBackend().setNoticeHook([](const std::string& text) { std::fprintf(stderr, "town: %s\n", text.c_str()); });
  if (!initServices(opts->dataDir, so))
    std::fprintf(stderr, "town: data folder %s cannot be used (not a folder, or under a file): play is kept in memory, not saved\n",
                 opts->dataDir.c_str());
  if (opts->list) releaseLog().setQuiet(true);  // the table alone on the terminal
  if (storageBackend().access() == StorageBackend::Access::HeldByOther) {
    std::string holder = storageBackend().lockHolder();
    std::fprintf(stderr, "town: data folder %s is in use by another game%s; close it or choose another folder with --data\n",
                 opts->dataDir.c_str(), holder.empty() ? "" : (" (process " + holder + ")").c_str());
    release_print("[RUN] data folder", opts->dataDir, "in use by another game; not started");
    shutdownServices();
    return 1;
  }
  for (auto& s : opts->sets) globalRegistry().parseAssignment(s);
  rng().seed(opts->seed.value_or(opts->headless ? 1u : unsigned(std::time(nullptr))));
  Director::instance().setDesignSize(Size(float(opts->width), float(opts->height)));
  if (!globalRegistry().has("MARKET_BG_SCALE2") || opts->height != 768) {
    bool setByUser = false;
    for (auto& s : opts->sets) setByUser |= s.rfind("MARKET_BG_SCALE2=", 0) == 0;
    if (!setByUser) globalRegistry().set("MARKET_BG_SCALE2", Value(double(stripScaleForScreen(V))));
  }

  // Start order: resources, the hook, then the host modules and game:startup() under it.
  StartupConfig cfg;
  cfg.resourceRoot = root;
  prepareResources(cfg);
  installErrorHook();
  initHost(root);
  registerAllMarkets(PackageRegistry::instance());
  if (const char* fx = std::getenv("TOWN_FIXTURES"); fx && *fx == '1') {
    registerFixtureMarket();
    registerSweepFixture();
  }
  registerTestScenes();
  installHostBridge();

  if (opts->list) {
    std::printf("%s", placeListText().c_str());
    shutdownServices();
    if (!checkData.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(checkData, ec);
    }
    return 0;
  }

  if (opts->checkLayouts) {
    std::string report;
    int failures = checkLayoutsAndPictures({opts->sizesPending.begin(), opts->sizesPending.end()}, &report);
    std::printf("%s", report.c_str());
    if (failures) std::printf("check-layouts: FAILED (%d faults)\n", failures);
    else std::printf("check-layouts: ok\n");
    shutdownServices();
    if (!checkData.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(checkData, ec);
    }
    return failures ? 1 : 0;
  }

  if (!opts->enterScene.empty()) g_startupScene = "";
  runProtectedStart(defaultStartSteps());

  GameDriver driver(*opts);
  int code = driver.run();
  Director::instance().reset();
  shutdownServices();
  // --strict: play that did not reach the store fails the run.
  if (size_t unsaved = storageBackend().pendingCount(); opts->strict && unsaved > 0 && code == 0) {
    std::fprintf(stderr, "town: %zu stored values could not be written\n", unsaved);
    code = 1;
  }
  return code;
}
