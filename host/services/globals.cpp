/*
 * Keeps named values in one map and turns them into typed answers. Text from an assignment is
 * parsed and stored; the facade looks the value up and converts it on each read, so a change shows
 * at the next call, and a number read of an unusable value falls back to the caller's default. The
 * user-type answers hold no state of their own and come from the same map. A reset drops every
 * assignment made before it, so settings have to be applied afterwards.
 */
#include "host/services/globals.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "host/services/log.h"

namespace town {

GlobalRegistry::GlobalRegistry() { reset(); }

GlobalRegistry& globalRegistry() {
  static GlobalRegistry registry;
  return registry;
}

// Names not seeded here are absent after a reset, which some readers tell apart from false:
// NewOldUserToolFacade::available() takes absence as yes.
void GlobalRegistry::reset() {
  values_.clear();
  values_["MARKET_BG_SCALE2"] = Value(1);
  values_["BG_SCALE"] = Value(1);
  values_["IS_MARKET_NIGHT"] = Value(false);
  values_["IS_LOW_DEVICE"] = Value(false);
  values_["X_OFFSET"] = Value(0);
  values_["Y_OFFSET"] = Value(0);
  values_["Y_FACTOR"] = Value(1);
}

Value GlobalRegistry::get(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? Value() : it->second;
}

// Storing nil erases the name, so the map never holds a nil and names() lists only values that are
// set.
void GlobalRegistry::set(const std::string& name, Value value) {
  if (value.isNil()) {
    values_.erase(name);
    return;
  }
  values_[name] = std::move(value);
}

bool GlobalRegistry::has(const std::string& name) const {
  auto it = values_.find(name);
  return it != values_.end() && !it->second.isNil();
}

// The error text, not the returned value, decides whether parsing worked. `12` is stored as a
// number, while `abc` isn't JSON and is stored as text. A parsed nil goes through set() and so
// removes the name.
void GlobalRegistry::setFromText(const std::string& name, const std::string& text) {
  std::string error;
  Value v = Value::parse(text, &error);
  if (error.empty()) {
    set(name, v);
  } else {
    set(name, Value(text));
  }
}

// Splits at the first '=', so "A=b=c" sets A to the text "b=c". "=5" has no name and is refused.
bool GlobalRegistry::parseAssignment(const std::string& assignment) {
  auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) {
    release_print("[GLOBALS] ignored setting without NAME=VALUE form:", assignment);
    return false;
  }
  setFromText(assignment.substr(0, eq), assignment.substr(eq + 1));
  return true;
}

std::vector<std::string> GlobalRegistry::names() const {
  std::vector<std::string> out;
  for (auto& kv : values_) out.push_back(kv.first);
  return out;
}

nlohmann::json GlobalRegistry::dumpJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (auto& kv : values_) out[kv.first] = kv.second.toJson();
  return out;
}

// Listing a name here sets no value. A default quoted in a note has to be kept in step with
// reset() and with the fallbacks in GlobalsFacade.
const std::vector<KnownGlobal>& knownGlobals() {
  static const std::vector<KnownGlobal> list = {
      {"MARKET_BG_SCALE2", "strip scale (default 1)"},
      {"HOST_FESTIVAL", "forces the festival: christmas, halloween or none"},
      {"HOST_IS_MAC", "answers ismac() (desktop development machine)"},
      {"HOST_AD_BANNER_HEIGHT", "height of the banner strip kept clear by adFitMove (default 0)"},
      {"BG_SCALE", "background scale (default 1)"},
      {"IS_MARKET_NIGHT", "night pictures (default false)"},
      {"IS_LOW_DEVICE", "skips costly effects (default false)"},
      {"X_OFFSET", "screen-edge offset of fixed UI, x (default 0)"},
      {"Y_OFFSET", "screen-edge offset of fixed UI, y (default 0)"},
      {"Y_FACTOR", "vertical layout factor (default 1)"},
      {"CAMERA_PHOTO_PATH", "picture folder under the data folder"},
      {"DEVICE_MODEL", "device class such as \"x2\" or \"x4\" (absent by default)"},
      {"MARKET_VERSION", "version of the market packages"},
      {"MARKET_SCENE_LEFT", "screen x below which a dragged tool scrolls the strip left"},
      {"MARKET_SCENE_RIGHT", "screen x beyond which a dragged tool scrolls the strip right"},
      {"LIFE_LAYER", "module path of the one-floor main-layer base"},
      {"LIFE_LAYER_MULTI", "module path of the multi-floor main-layer base"},
      {"MARKET_NOW_UI_CONFIGS", "saved layouts of the running package"},
      {"MARKET_NEWUSER_GUIDE_STAGE", "newcomer guide stage (absent by default)"},
      {"MARKET_DIYROOM_BOX_GUIDE_PENDING", "DIY room box guide pending"},
      {"MARKET_DIY_ROLE_DISCARD_DATA", "shared drop list of sent entries"},
      {"FROM_ROLE_DIY_BACK", "the player came back from the character editor"},
      {"IS_ENTER_FROM_SELECT", "the place was entered from the hub"},
      {"IS_FIRSTIN_POPUP", "an ice-cream maker pop-up has closed since the app started (memory only)"},
      {"EGG_POPUP_INDEX", "capsule-toy pop-up index of the hub"},
      {"QX_CURRENT_UPDATE_MODULE", "package being updated"},
      {"CURRENT_MODULE_NAME", "running package"},
      {"CUR_VERSION", "the app's version text"},
  };
  return list;
}

double GlobalsFacade::number(const std::string& name, double def) const {
  auto n = optNumber(name);
  return n ? *n : def;
}

std::optional<double> GlobalsFacade::optNumber(const std::string& name) const {
  Value v = get(name);
  if (v.isNumber()) return v.asNumber();
  if (v.isString()) {
    // Text given on the command line that reads as a number counts as that number.
    const std::string s = v.asString();
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // strtod must have used up the whole text: "1.5" gives 1.5, but "12px" stops at 'p' and gives
    // nothing. The empty check is needed because strtod on "" also leaves `end` on the terminator.
    if (!s.empty() && end && *end == '\0') return d;
  }
  return std::nullopt;
}

std::string GlobalsFacade::text(const std::string& name, const std::string& def) const {
  auto t = optText(name);
  return t ? *t : def;
}

// False counts as no text, so text() returns its default instead of the word "false".
std::optional<std::string> GlobalsFacade::optText(const std::string& name) const {
  Value v = get(name);
  if (!v.truthy()) return std::nullopt;
  return v.toString();
}

bool NewOldUserToolFacade::available() const {
  Value v = globals.get(setting::kNewOldUserTool);
  return v.isNil() || v.truthy();
}

// The cast drops any fraction, so 2.7 answers 2.
int NewOldUserToolFacade::getABUserType() const {
  return static_cast<int>(globals.number(setting::kAbUserType, 1));
}

// Only the exact text "absent" removes the member; an unset name still has it, and
// isOldUserNoGuide() then answers false.
bool NewOldUserToolFacade::hasIsOldUserNoGuide() const {
  Value v = globals.get(setting::kOldUserNoGuide);
  return !(v.isString() && v.asString() == "absent");
}

bool NewOldUserToolFacade::isOldUserNoGuide() const {
  return globals.flag(setting::kOldUserNoGuide);
}

}  // namespace town
