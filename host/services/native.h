// The native bridge `NV` (banner ads, scene activity labels, script error reports), the
// host's optional functions (`hostHooks`) and the crash reporter `reportScriptException`.
// Which optional parts exist follows the host settings in globals.h.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "host/value.h"

namespace town {

struct NativeCall {
  std::string name;  // "addAd", "removeAd", "sceneActivating", "caughtScriptError", hook names
  std::vector<Value> args;
};

using HostFunction = std::function<Value(const std::vector<Value>&)>;

class NativeBridge {
 public:
  static constexpr size_t kMaxCalls = 20000;

  void reset();
  // `<data>/crash/`, where each crash report becomes a file.
  void setCrashFolder(const std::filesystem::path& dir) { crashDir_ = dir; }
  const std::filesystem::path& crashFolder() const { return crashDir_; }

  void addCall(NativeCall c);
  const std::deque<NativeCall>& calls() const { return calls_; }
  bool bannerVisible() const { return banner_; }
  void setBannerVisible(bool v) { banner_ = v; }

  // Optional host functions installed by tests or settings.
  void install(const std::string& name, HostFunction fn) { hooks_[name] = std::move(fn); }
  void uninstall(const std::string& name) { hooks_.erase(name); }
  const HostFunction* hook(const std::string& name) const;

  struct CrashReport {
    std::string message;
    std::string trace;
    std::string file;  // empty when it could not be written
  };
  const std::vector<CrashReport>& crashReports() const { return crashes_; }
  void addCrashReport(CrashReport r) { crashes_.push_back(std::move(r)); }
  int nextCrashNumber() { return ++crashCount_; }

  nlohmann::json dumpJson() const;

 private:
  NativeBridge() = default;
  friend NativeBridge& nativeBridge();
  std::deque<NativeCall> calls_;
  std::map<std::string, HostFunction> hooks_;
  std::vector<CrashReport> crashes_;
  std::filesystem::path crashDir_;
  bool banner_ = true;
  int crashCount_ = 0;
};

NativeBridge& nativeBridge();

struct NativeFacade {
  void addAd() const;
  void removeAd() const;
  void sceneActivating(const std::string& label) const;
  // Whether the bridge has a member ("caughtScriptError" only with its setting).
  bool has(const std::string& member) const;
  void caughtScriptError(const std::string& text) const;
  bool bannerVisible() const { return nativeBridge().bannerVisible(); }
};
inline constexpr NativeFacade NV{};

// False on this platform unless the setting HOST_IS_IOS says otherwise.
bool isios();

// The host's optional global functions, looked up by their script names.
namespace hook {
inline constexpr const char* kGetNewUserGuideStage = "MARKET_GET_NEWUSER_GUIDE_STAGE";
inline constexpr const char* kSyncNativeInterstitialConfig =
    "MARKET_SYNC_NATIVE_INTERSTITIAL_CONFIG";
inline constexpr const char* kClearGuideAdLockPendingAfterDiyroomEnter =
    "MARKET_CLEAR_GUIDE_AD_LOCK_PENDING_AFTER_DIYROOM_ENTER";
}  // namespace hook

struct HostHooksFacade {
  // Installed by `install`, or named in the setting HOST_HOOKS (then a stand-in answers:
  // the guide stage getter reads the global MARKET_NEWUSER_GUIDE_STAGE, the others log).
  bool has(const std::string& name) const;
  // Nil, with a log line, when the function is absent.
  Value call(const std::string& name, const std::vector<Value>& args = {}) const;
  void install(const std::string& name, HostFunction fn) const;
  void uninstall(const std::string& name) const;
  // Names of the optional host functions the places may call.
  const std::vector<std::string>& known() const;
};
inline constexpr HostHooksFacade hostHooks{};

// Crash reporter: present unless the setting HOST_CRASH_REPORTER is false.
bool hasReportScriptException();
void reportScriptException(const std::string& message, const std::string& trace);

}  // namespace town
