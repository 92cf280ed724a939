/*
 * Opens the log, storage, analytics, crash folder and sound system under one data folder, and
 * closes, resets and dumps them as a group. initServices settles the folder first, since the
 * services' own files are placed in it, and turns on real playback last, if asked.
 * resetServicesForTest chains a shutdown, a reset of each service and a fresh quiet initServices.
 */
#include "host/services/services.h"

#include <system_error>

#include "host/services/analytics.h"
#include "host/services/error_hook.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/native.h"
#include "host/services/sound.h"
#include "host/services/storage.h"

namespace town {

namespace fs = std::filesystem;

namespace {
// Built on first use, so it is ready however early servicesDataDir is called; empty until
// initServices gets its folder.
fs::path& dataDirSlot() {
  static fs::path dir;
  return dir;
}
}  // namespace

const fs::path& servicesDataDir() { return dataDirSlot(); }

bool initServices(const fs::path& dataDir, const ServicesOptions& options) {
  auto& log = releaseLog();
  // Set first, so it already governs the messages below.
  if (options.quiet) log.setQuiet(*options.quiet);

  std::error_code ec;
  fs::path dir = dataDir.empty() ? fs::path(".") : dataDir;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    release_print("[SERVICES] cannot use the data folder " + dir.string() +
                  "; services run in memory");
    return false;
  }
  // Made absolute so a later change of working directory does not move the folder the services
  // use.
  dir = fs::absolute(dir, ec).lexically_normal();
  dataDirSlot() = dir;

  log.openFile(dir / "logs" / "release.log");
  storageBackend().open(dir / "storage.sqlite", StorageOptions{options.storageFullSync});
  analytics().openFile(dir / "analytics.jsonl");
  // Events are timed by the sound system's clock, not by wall time.
  analytics().setClock([] { return soundSystem().now(); });
  nativeBridge().setCrashFolder(dir / "crash");

  fs::path camera = dir / "camera";
  fs::create_directories(camera, ec);
  globals.set("CAMERA_PHOTO_PATH", Value(camera.string()));

  auto& snd = soundSystem();
  snd.setResourceRoots(options.resourceRoots);
  // Catalogues merge in reading order: a later root overrides the values of an earlier one, and
  // options.soundCatalogue overrides them all. A root without the file is skipped.
  for (auto& root : options.resourceRoots) snd.loadCatalogueFile(root / "music" / "catalogue.json");
  if (!options.soundCatalogue.empty() && !snd.loadCatalogueFile(options.soundCatalogue))
    release_print("[SOUND] sound catalogue " + options.soundCatalogue.string() + " not read");
  if (options.playback) snd.enablePlayback(true);
  return true;
}

void shutdownServices() {
  storageBackend().close();
  analytics().closeFile();
  soundSystem().enablePlayback(false);
  // The log closes last, so lines written while the others close can still reach its file.
  releaseLog().closeFile();
}

bool resetServicesForTest(const fs::path& dir) {
  shutdownServices();
  releaseLog().reset();
  storageBackend().reset();
  analytics().reset();
  soundSystem().reset();
  nativeBridge().reset();
  globalRegistry().reset();
  setRunningSceneProvider(nullptr);
  dataDirSlot().clear();
  ServicesOptions options;
  options.quiet = true;
  return initServices(dir, options);
}

nlohmann::json storageDumpJson() { return storageBackend().dumpJson(); }

nlohmann::json logDumpJson() {
  nlohmann::json out = nlohmann::json::array();
  // Error texts may carry bytes that are not UTF-8; they are replaced so the dump always writes.
  for (auto& line : releaseLog().lines())
    out.push_back(nlohmann::json::parse(
        nlohmann::json(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
  return out;
}

nlohmann::json analyticsDumpJson() { return analytics().dumpJson(); }
nlohmann::json soundDumpJson() { return soundSystem().dumpJson(); }
nlohmann::json nativeDumpJson() { return nativeBridge().dumpJson(); }
nlohmann::json globalsDumpJson() { return globalRegistry().dumpJson(); }

nlohmann::json servicesDumpJson() {
  return {{"storage", storageDumpJson()},     {"log", logDumpJson()},
          {"analytics", analyticsDumpJson()}, {"sound", soundDumpJson()},
          {"native", nativeDumpJson()},       {"globals", globalsDumpJson()}};
}

}  // namespace town
