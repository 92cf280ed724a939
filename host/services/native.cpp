#include "host/services/native.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "host/services/globals.h"
#include "host/services/log.h"

namespace town {

NativeBridge& nativeBridge() {
  static NativeBridge bridge;
  return bridge;
}

void NativeBridge::reset() {
  calls_.clear();
  hooks_.clear();
  crashes_.clear();
  crashDir_.clear();
  banner_ = true;
  crashCount_ = 0;
}

// The oldest calls go first once the limit is passed, so a dump shows the latest ones.
void NativeBridge::addCall(NativeCall c) {
  calls_.push_back(std::move(c));
  while (calls_.size() > kMaxCalls) calls_.pop_front();
}

// The pointer refers into the hook table; don't keep it past an uninstall or a reset.
const HostFunction* NativeBridge::hook(const std::string& name) const {
  auto it = hooks_.find(name);
  return it == hooks_.end() ? nullptr : &it->second;
}

// The trace is left out of the dump. An empty "file" means the report was not written to disk.
nlohmann::json NativeBridge::dumpJson() const {
  nlohmann::json calls = nlohmann::json::array();
  for (auto& c : calls_) {
    nlohmann::json args = nlohmann::json::array();
    for (auto& a : c.args) args.push_back(a.toJson());
    calls.push_back({{"name", c.name}, {"args", std::move(args)}});
  }
  nlohmann::json crashes = nlohmann::json::array();
  for (auto& r : crashes_) crashes.push_back({{"message", r.message}, {"file", r.file}});
  return {{"banner", banner_ ? "shown" : "hidden"},
          {"calls", std::move(calls)},
          {"crashReports", std::move(crashes)}};
}

void NativeFacade::addAd() const {
  nativeBridge().setBannerVisible(true);
  nativeBridge().addCall({"addAd", {}});
  release_print("[AD_TRACE][NV:addAd] banner=shown");
}

void NativeFacade::removeAd() const {
  nativeBridge().setBannerVisible(false);
  nativeBridge().addCall({"removeAd", {}});
  release_print("[AD_TRACE][NV:removeAd] banner=hidden");
}

void NativeFacade::sceneActivating(const std::string& label) const {
  nativeBridge().addCall({"sceneActivating", {Value(label)}});
  release_print("[NV] sceneActivating", label);
}

// This list is kept by hand and has to match the facade's methods. caughtScriptError is the one
// member a setting switches on.
bool NativeFacade::has(const std::string& member) const {
  if (member == "caughtScriptError") return globals.flag(setting::kCaughtScriptError);
  return member == "addAd" || member == "removeAd" || member == "sceneActivating";
}

void NativeFacade::caughtScriptError(const std::string& text) const {
  if (!has("caughtScriptError")) return;
  nativeBridge().addCall({"caughtScriptError", {Value(text)}});
}

bool isios() { return globals.flag(setting::kIsIos); }

namespace {
// The setting may be one text or a list. A single text is compared whole, so "a,b" names one
// function called "a,b", not two.
bool namedInSettings(const std::string& name) {
  Value list = globals.get(setting::kHostHooks);
  if (list.isString()) return list.asString() == name;
  if (!list.isTable()) return false;
  for (auto& v : list.items())
    if (v.isString() && v.asString() == name) return true;
  return false;
}

// The guide stage is answered from the globals without a log line. Other names log their first
// argument, or nil when there is none, and return nil.
Value standIn(const std::string& name, const std::vector<Value>& args) {
  if (name == hook::kGetNewUserGuideStage) return globals.get("MARKET_NEWUSER_GUIDE_STAGE");
  release_print("[AD_TRACE][host:" + name + "]", args.empty() ? Value() : args[0]);
  return Value();
}
}  // namespace

bool HostHooksFacade::has(const std::string& name) const {
  return nativeBridge().hook(name) != nullptr || namedInSettings(name);
}

Value HostHooksFacade::call(const std::string& name, const std::vector<Value>& args) const {
  if (!has(name)) {
    release_print("[HOST] optional host function " + name + " is absent; nothing called");
    return Value();
  }
  // Recorded before the function runs, so calls it makes in turn come later in the list.
  nativeBridge().addCall({name, args});
  if (const HostFunction* fn = nativeBridge().hook(name)) return (*fn)(args);
  return standIn(name, args);
}

void HostHooksFacade::install(const std::string& name, HostFunction fn) const {
  nativeBridge().install(name, std::move(fn));
}

void HostHooksFacade::uninstall(const std::string& name) const { nativeBridge().uninstall(name); }

// Being listed here doesn't make a function present; has() looks only at installed hooks and the
// setting.
const std::vector<std::string>& HostHooksFacade::known() const {
  static const std::vector<std::string> names = {hook::kGetNewUserGuideStage,
                                                 hook::kSyncNativeInterstitialConfig,
                                                 hook::kClearGuideAdLockPendingAfterDiyroomEnter};
  return names;
}

// An unset name counts as present, so only an explicit false takes the reporter away.
bool hasReportScriptException() {
  Value v = globals.get(setting::kCrashReporter);
  return v.isNil() || v.truthy();
}

void reportScriptException(const std::string& message, const std::string& trace) {
  if (!hasReportScriptException()) return;
  auto& bridge = nativeBridge();
  NativeBridge::CrashReport report{message, trace, ""};
  // The number is taken even when no folder is set, so reports kept only in memory count too.
  const int n = bridge.nextCrashNumber();
  if (!bridge.crashFolder().empty()) {
    std::error_code ec;
    std::filesystem::create_directories(bridge.crashFolder(), ec);
    // Room for the longest name: two full-width ints with the fixed parts need 35 bytes including
    // the terminator.
    char name[40];
    std::snprintf(name, sizeof name, "report-%04d.txt", n);
    auto path = bridge.crashFolder() / name;
    // Never overwrite a report of an earlier run.
    for (int k = 2; std::filesystem::exists(path, ec); ++k) {
      // If report-0003.txt exists, report-0003-2.txt is tried, then report-0003-3.txt, until a
      // name is free. An error from exists() reads as false and ends the search.
      std::snprintf(name, sizeof name, "report-%04d-%d.txt", n, k);
      path = bridge.crashFolder() / name;
    }
    // A folder that could not be created shows up here as a failed open: it is logged, and the
    // report is still added below with an empty file name.
    if (std::FILE* f = std::fopen(path.c_str(), "w")) {
      std::string text = message + "\n\n" + trace + "\n";
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
      report.file = path.string();
    } else {
      release_print("[CRASH] cannot write the crash report", path.string());
    }
  }
  bridge.addCrashReport(std::move(report));
}

}  // namespace town
