// Host globals: a registry of values by name that the markets read (strip scale, night mode,
// screen offsets, guide stage, module names ...) and the host settings of this stand-in layer.
// The game's `--set NAME=VALUE` lands here: VALUE is taken as JSON when it parses, else as text.
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/value.h"

namespace town {

// Host settings kept in the same registry (all optional):
//   HOST_IS_IOS                   true makes `isios()` answer true (default false)
//   HOST_NV_CAUGHT_SCRIPT_ERROR   true gives the native bridge `caughtScriptError` (default false)
//   HOST_CRASH_REPORTER           false removes `reportScriptException` (default true)
//   HOST_HOOKS                    list of optional host functions to provide with stand-ins
//   HOST_NEW_OLD_USER_TOOL        false removes `NewOldUserTool` (default true)
//   HOST_AB_USER_TYPE             answer of `NewOldUserTool.getABUserType()` (default 1)
//   HOST_OLD_USER_NO_GUIDE        answer of `NewOldUserTool.isOldUserNoGuide()` (default false);
//                                 the text "absent" removes the member
//   HOST_LANGUAGE                 the device's language code (default "en")
namespace setting {
inline constexpr const char* kIsIos = "HOST_IS_IOS";
inline constexpr const char* kCaughtScriptError = "HOST_NV_CAUGHT_SCRIPT_ERROR";
inline constexpr const char* kCrashReporter = "HOST_CRASH_REPORTER";
inline constexpr const char* kHostHooks = "HOST_HOOKS";
inline constexpr const char* kNewOldUserTool = "HOST_NEW_OLD_USER_TOOL";
inline constexpr const char* kAbUserType = "HOST_AB_USER_TYPE";
inline constexpr const char* kOldUserNoGuide = "HOST_OLD_USER_NO_GUIDE";
}  // namespace setting

class GlobalRegistry {
 public:
  // Back to the defaults (MARKET_BG_SCALE2 1, IS_MARKET_NIGHT false, offsets 0 ...).
  void reset();

  Value get(const std::string& name) const;
  // Setting nil removes the name.
  void set(const std::string& name, Value value);
  void erase(const std::string& name) { values_.erase(name); }
  // A value that is set and not nil.
  bool has(const std::string& name) const;
  // VALUE as JSON when it parses, else as plain text.
  void setFromText(const std::string& name, const std::string& text);
  // "NAME=VALUE" as given to `--set`; false (with a log line) when there is no name or a typed
  // setting refuses the value (see `readSetting`).
  bool parseAssignment(const std::string& assignment);

  std::vector<std::string> names() const;
  nlohmann::json dumpJson() const;

 private:
  GlobalRegistry();
  friend GlobalRegistry& globalRegistry();
  std::map<std::string, Value> values_;
};

GlobalRegistry& globalRegistry();

// The settings `--set` gives a type and range: booleans read 0, 1, true and false; numbers
// must be finite and inside their range; a choice is one of its words. Names not listed take
// VALUE as JSON when it parses, else as text.
struct SettingType {
  enum Kind { Bool, Number, Whole, Choice, Text };
  const char* name;
  Kind kind;
  double lo = 0, hi = 0;           // Number and Whole: the range, both ends included
  const char* choices = nullptr;   // Choice: the words, separated by '|'
};
const std::vector<SettingType>& settingTypes();
// The value "NAME=VALUE" sets, or nothing with the reason in `why` ("MARKET_BG_SCALE2=0: a
// number from 0.05 to 20").
std::optional<std::pair<std::string, Value>> readSetting(const std::string& assignment, std::string* why);

// The names of the host globals the markets read, with a short note each.
struct KnownGlobal {
  const char* name;
  const char* note;
};
const std::vector<KnownGlobal>& knownGlobals();

// Facade with typed accessors; script code reads `MARKET_BG_SCALE2` as
// `globals.MARKET_BG_SCALE2()`.
struct GlobalsFacade {
  Value get(const std::string& name) const { return globalRegistry().get(name); }
  void set(const std::string& name, Value v) const { globalRegistry().set(name, std::move(v)); }
  bool has(const std::string& name) const { return globalRegistry().has(name); }
  void erase(const std::string& name) const { globalRegistry().erase(name); }
  double number(const std::string& name, double def = 0) const;
  std::optional<double> optNumber(const std::string& name) const;
  // Script truth of the value: absent, nil and false are false.
  bool flag(const std::string& name) const { return get(name).truthy(); }
  std::string text(const std::string& name, const std::string& def = "") const;
  std::optional<std::string> optText(const std::string& name) const;

  double MARKET_BG_SCALE2() const { return number("MARKET_BG_SCALE2", 1); }
  double BG_SCALE() const { return number("BG_SCALE", 1); }
  bool IS_MARKET_NIGHT() const { return flag("IS_MARKET_NIGHT"); }
  bool IS_LOW_DEVICE() const { return flag("IS_LOW_DEVICE"); }
  double X_OFFSET() const { return number("X_OFFSET", 0); }
  double Y_OFFSET() const { return number("Y_OFFSET", 0); }
  double Y_FACTOR() const { return number("Y_FACTOR", 1); }
  std::string CAMERA_PHOTO_PATH() const { return text("CAMERA_PHOTO_PATH"); }
  std::optional<double> MARKET_NEWUSER_GUIDE_STAGE() const {
    return optNumber("MARKET_NEWUSER_GUIDE_STAGE");
  }
  std::optional<std::string> DEVICE_MODEL() const { return optText("DEVICE_MODEL"); }
  std::optional<std::string> QX_CURRENT_UPDATE_MODULE() const {
    return optText("QX_CURRENT_UPDATE_MODULE");
  }
  std::optional<std::string> CURRENT_MODULE_NAME() const { return optText("CURRENT_MODULE_NAME"); }
  std::optional<std::string> CUR_VERSION() const { return optText("CUR_VERSION"); }
  std::optional<std::string> MARKET_VERSION() const { return optText("MARKET_VERSION"); }
};
inline constexpr GlobalsFacade globals{};

// The host's user-type service, answered from the settings above.
struct NewOldUserToolFacade {
  bool available() const;
  int getABUserType() const;
  bool hasIsOldUserNoGuide() const;
  bool isOldUserNoGuide() const;
};
inline constexpr NewOldUserToolFacade NewOldUserTool{};

}  // namespace town
