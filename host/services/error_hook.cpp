/*
 * Reports a script error to the log first, then to the native bridge and the crash reporter, each
 * in its own guard so that one failing does not stop the next. `installErrorHook` ties this to the
 * engine; the scene label comes from the installed provider and the module names in the globals.
 */
#include "host/services/error_hook.h"

#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/native.h"

namespace town {

namespace {
// A static inside the function is made at first use, so a provider can be installed during static
// initialisation too.
std::function<SceneInfo()>& sceneProvider() {
  static std::function<SceneInfo()> provider;
  return provider;
}

// Each optional part of the report is kept apart: a failure in one drops only that part.
template <class F>
void part(F&& fn) {
  try {
    fn();
  } catch (...) {
  }
}
}  // namespace

void setRunningSceneProvider(std::function<SceneInfo()> provider) {
  sceneProvider() = std::move(provider);
}

// A missing or throwing provider gives a default `SceneInfo`, whose `running` is false, and so the
// label "[nullScene]".
SceneInfo runningScene() {
  auto& provider = sceneProvider();
  if (!provider) return {};
  try {
    return provider();
  } catch (...) {
    return {};
  }
}

// The running module is asked for only when no update module is set: update "a" and running "b" in
// scene "zvhome" give "(a)[zvhome]".
std::string buildSceneLabel(const SceneInfo& scene) {
  if (!scene.running) return "[nullScene]";
  std::string label = scene.name ? "[" + *scene.name + "]" : "[noNameScene]";
  if (auto updating = globals.QX_CURRENT_UPDATE_MODULE()) {
    label = "(" + *updating + ")" + label;
  } else if (auto running = globals.CURRENT_MODULE_NAME()) {
    label = "(" + *running + ")" + label;
  }
  return label;
}

void G_TRACKBACK(const ErrorReport& report) {
  // Stays in force when building the label throws, so the reports below have a label either way.
  std::string label = "[nullScene]";
  part([&] { label = buildSceneLabel(runningScene()); });
  const std::string& error = report.message;

  // The script print adds its own line break after the value's trailing line feed.
  release_print(std::string("[ERROR]") + kScriptLanguageName + " ERROR: " + error + "\n");
  release_print("[ERROR]" + report.trace);

  part([&] {
    if (NV.has("caughtScriptError") && isios())
      NV.caughtScriptError("[" + label + "]" + error + "\n" + report.trace);
  });

  part([&] {
    if (!hasReportScriptException()) return;
    // A copy takes the version in front: "1.2" and "[zvhome]" give "'1.2'[zvhome]", followed
    // directly by the error text.
    std::string crashLabel = label;
    if (auto version = globals.CUR_VERSION()) crashLabel = "'" + *version + "'" + crashLabel;
    reportScriptException(crashLabel + error, report.fullTrace);
    release_print(std::string(9, '-') + "reportScriptException" + std::string(17, '-'),
                  crashLabel + error);
  });
}

// There is only the trace taken here, so it serves as the short and the full one.
void G_TRACKBACK(const Value& errorValue) {
  ErrorReport r;
  r.message = errorValue.toString();
  r.trace = captureStackTrace(2);
  r.fullTrace = r.trace;
  r.where = "direct";
  G_TRACKBACK(r);
}

void installErrorHook() {
  // The lambda picks the `ErrorReport` overload; the bare name would be ambiguous between the two.
  setErrorHook([](const ErrorReport& r) { G_TRACKBACK(r); });
}

}  // namespace town
