// Opening the host services in a data folder, and their pieces of the state dump.
//
// Data folder layout:
//   storage.sqlite      key-value storage
//   logs/release.log    release log
//   analytics.jsonl     analytics events
//   crash/              crash reports
//   camera/             picture files (CAMERA_PHOTO_PATH)
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace town {

struct ServicesOptions {
  // Quiet release log; unset = quiet when the environment has TOWN_QUIET.
  std::optional<bool> quiet;
  // Folders that hold "music/..." and the other resources, searched in order. Each may carry
  // "music/catalogue.json", read over the built-in sound catalogue.
  std::vector<std::filesystem::path> resourceRoots;
  // A further sound catalogue (JSON) read last.
  std::filesystem::path soundCatalogue;
  // Real sound through the audio device (window mode).
  bool playback = false;
  // Flush every storage commit to the disk (synchronous=FULL).
  bool storageFullSync = false;
};

// Opens every service in `dataDir` (created when missing). False when the folder can't be made;
// the services then run in memory.
bool initServices(const std::filesystem::path& dataDir, const ServicesOptions& options = {});
// Closes the files (storage flushed, log closed). Memory state stays for the dump.
void shutdownServices();
// Forgets all state (globals back to defaults, hooks and callbacks dropped) and opens the
// services quietly in `dir`.
bool resetServicesForTest(const std::filesystem::path& dir);
const std::filesystem::path& servicesDataDir();

nlohmann::json storageDumpJson();
nlohmann::json logDumpJson();
nlohmann::json analyticsDumpJson();
nlohmann::json soundDumpJson();
nlohmann::json nativeDumpJson();
nlohmann::json globalsDumpJson();
// {"storage", "log", "analytics", "sound", "native", "globals"}
nlohmann::json servicesDumpJson();

}  // namespace town
