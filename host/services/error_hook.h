// The global script error hook. Every script error that escapes a callback reaches it (through
// town::setErrorHook); it decorates the error with the names of the running package and scene
// and reports it to the release log, the native bridge (on iOS) and the crash reporter.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/error.h"
#include "host/value.h"

namespace town {

// The hook's script name, under which the engine looks it up.
inline constexpr const char* kErrorHookName = "__G__TRACKBACK__";

// The script language's name in capitals for the "[ERROR]<LANG> ERROR: " line. The game code
// of this system is C++, and "C++" is already all capitals.
inline constexpr const char* kScriptLanguageName = "C++";

// The scene on screen as the engine sees it.
struct SceneInfo {
  bool running = false;
  std::optional<std::string> name;  // absent: the scene has no name
};

// Installed by the engine side; without a provider no scene runs.
void setRunningSceneProvider(std::function<SceneInfo()> provider);
SceneInfo runningScene();

// "[nullScene]" without a scene; else "[" + name + "]" (or "[noNameScene]"), preceded by
// "(" + QX_CURRENT_UPDATE_MODULE + ")" when set, else by "(" + CURRENT_MODULE_NAME + ")".
std::string buildSceneLabel(const SceneInfo& scene);

// The hook: two "[ERROR]" lines, the native report and the crash report.
void G_TRACKBACK(const ErrorReport& report);
// An error value of any type (nil and tables as their text form); the trace is taken here.
void G_TRACKBACK(const Value& errorValue);

// Registers the hook with the engine's error dispatch.
void installErrorHook();

}  // namespace town
