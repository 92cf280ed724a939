// The script error hook: label, the two "[ERROR]" lines, native report and crash report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/error.h"
#include "host/services/error_hook.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/native.h"
#include "host/services/services.h"

namespace town {
namespace {

namespace fs = std::filesystem;

// Gives each test its own data folder, freshly reset services and the installed hook, and takes
// them down again in TearDown.
class ErrorHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterised test names contain "/", which the path join below would turn into subfolders.
    for (auto& c : name)
      if (c == '/') c = '_';
    dir_ = fs::temp_directory_path() / ("town_services_" + std::to_string(getpid()) + "_" + name);
    // An earlier run with the same process id may have left files behind; they go before the
    // services open the folder.
    fs::remove_all(dir_);
    ASSERT_TRUE(resetServicesForTest(dir_));
    installErrorHook();
  }
  void TearDown() override {
    // The hook goes first, so an error raised while the services shut down does not reach it.
    setErrorHook(nullptr);
    shutdownServices();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

// One row of the table: the state to set up, then the expected output. A null pointer among the
// inputs leaves that global unset; a null expectation means the call or report must not happen.
struct HookCase {
  const char* title;
  SceneInfo scene;
  const char* updating;  // QX_CURRENT_UPDATE_MODULE, null = absent
  const char* running;   // CURRENT_MODULE_NAME
  const char* version;   // CUR_VERSION
  bool ios;
  bool nativeMember;
  bool crashReporter;
  const char* label;        // expected label
  const char* nativeText;   // expected start of the native text, null = no native call
  const char* crashPrefix;  // expected crash message before the error text, null = no report
};

// The flag says whether a scene exists, the optional holds its name. A missing name and an empty
// one are kept apart: the first gives "[noNameScene]", the second "[]".
const SceneInfo kNoScene{false, std::nullopt};
const SceneInfo kNoName{true, std::nullopt};
const SceneInfo kHome{true, std::string("zvhome")};
const SceneInfo kEmptyName{true, std::string("")};

// The label is the module in round brackets, if there is one, then the scene in square ones;
// without a scene the module is dropped. With version 3.1.0, module market_zvhome and scene
// zvhome, the native text opens with "[(market_zvhome)[zvhome]]boom", while the crash message is
// "'3.1.0'(market_zvhome)[zvhome]boom".
const HookCase kCases[] = {
    {"no scene wins over both module globals", kNoScene, "upd", "market_zvhome", nullptr, false,
     false, true, "[nullScene]", nullptr, "[nullScene]"},
    {"nameless scene while a package updates", kNoName, "market_bakery", nullptr, nullptr, false,
     false, true, "(market_bakery)[noNameScene]", nullptr, "(market_bakery)[noNameScene]"},
    {"updating module wins over running module", kHome, "market_bakery", "market_zvhome", nullptr,
     false, false, true, "(market_bakery)[zvhome]", nullptr, "(market_bakery)[zvhome]"},
    {"running module alone", kHome, nullptr, "market_zvhome", nullptr, false, false, true,
     "(market_zvhome)[zvhome]", nullptr, "(market_zvhome)[zvhome]"},
    {"no module globals", kHome, nullptr, nullptr, nullptr, false, false, true, "[zvhome]", nullptr,
     "[zvhome]"},
    {"an empty name is still a name", kEmptyName, nullptr, nullptr, nullptr, false, false, true,
     "[]", nullptr, "[]"},
    {"version only in the crash report", kHome, nullptr, "market_zvhome", "3.1.0", true, true, true,
     "(market_zvhome)[zvhome]", "[(market_zvhome)[zvhome]]boom\n",
     "'3.1.0'(market_zvhome)[zvhome]"},
    {"native text opens with two brackets without a scene", kNoScene, nullptr, nullptr, nullptr,
     true, true, true, "[nullScene]", "[[nullScene]]boom\n", "[nullScene]"},
    {"iOS without the native member", kHome, nullptr, nullptr, nullptr, true, false, true,
     "[zvhome]", nullptr, "[zvhome]"},
    {"native member outside iOS", kHome, nullptr, nullptr, nullptr, false, true, true, "[zvhome]",
     nullptr, "[zvhome]"},
    {"no crash reporter: no report and no banner", kHome, nullptr, nullptr, "3.1.0", true, true,
     false, "[zvhome]", "[[zvhome]]boom\n", nullptr},
};

TEST_F(ErrorHookTest, TableOfCases) {
  for (const HookCase& c : kCases) {
    SCOPED_TRACE(c.title);
    // Rows share one test body, so globals, log lines and recorded calls of the previous row must
    // be cleared here. A failed ASSERT leaves the whole test, and the remaining rows do not run.
    ASSERT_TRUE(resetServicesForTest(dir_));
    SceneInfo scene = c.scene;
    // The provider holds its own copy of the scene, so it does not depend on a local of this
    // iteration.
    setRunningSceneProvider([scene] { return scene; });
    if (c.updating) globals.set("QX_CURRENT_UPDATE_MODULE", Value(c.updating));
    if (c.running) globals.set("CURRENT_MODULE_NAME", Value(c.running));
    if (c.version) globals.set("CUR_VERSION", Value(c.version));
    // The three flags are written in each row, false included, so no row leans on a default.
    globals.set(setting::kIsIos, Value(c.ios));
    globals.set(setting::kCaughtScriptError, Value(c.nativeMember));
    globals.set(setting::kCrashReporter, Value(c.crashReporter));

    EXPECT_EQ(buildSceneLabel(scene), c.label);
    // AT_ERROR is a marker inside the trace text; the checks below look for it again in the log,
    // the native text and the crash trace.
    reportError("boom", "stack traceback:\n\tAT_ERROR", "touch");

    auto& lines = releaseLogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("[ERROR]") + kScriptLanguageName + " ERROR: boom\n");
    EXPECT_EQ(lines[1], "[ERROR]stack traceback:\n\tAT_ERROR");
    for (auto& line : lines) {
      // The version may appear in the crash banner, which lacks the "[ERROR]" prefix, so lines
      // without that prefix are left out. Calling rfind with position 0 tests for a prefix.
      if (c.version && line.rfind("[ERROR]", 0) == 0) {
        EXPECT_EQ(line.find(c.version), std::string::npos) << line;
      }
    }

    // The bridge records calls by other names too, so the ones of interest are picked out before
    // counting.
    std::vector<std::string> native;
    for (auto& call : nativeBridge().calls())
      if (call.name == "caughtScriptError") native.push_back(call.args.at(0).asString());
    if (c.nativeText) {
      ASSERT_EQ(native.size(), 1u);
      // The native text is the bracketed label, the error, a line break and then the trace as it
      // was passed in.
      EXPECT_EQ(native[0], std::string(c.nativeText) + "stack traceback:\n\tAT_ERROR");
      if (c.version) {
        EXPECT_EQ(native[0].find(c.version), std::string::npos);
      }
    } else {
      EXPECT_TRUE(native.empty());
    }

    auto& crashes = nativeBridge().crashReports();
    if (c.crashPrefix) {
      const std::string message = std::string(c.crashPrefix) + "boom";
      ASSERT_EQ(crashes.size(), 1u);
      EXPECT_EQ(crashes[0].message, message);
      // The full trace runs from the hook's level down to where the error arose.
      EXPECT_NE(crashes[0].trace.find("AT_ERROR"), std::string::npos);
      // The report carries more than the trace handed to reportError, so passing that text on
      // unchanged would fail here.
      EXPECT_GT(crashes[0].trace.size(), std::string("stack traceback:\n\tAT_ERROR").size());
      ASSERT_EQ(lines.size(), 3u);
      // A crash report adds this banner as the third log line; with the reporter off the log stays
      // at two.
      EXPECT_EQ(lines[2], "---------reportScriptException-----------------\t" + message);
      ASSERT_FALSE(crashes[0].file.empty());
      std::ifstream in(crashes[0].file);
      std::stringstream text;
      text << in.rdbuf();
      // The report is also written to a file, which has to begin with the same message.
      EXPECT_EQ(text.str().rfind(message, 0), 0u);
    } else {
      EXPECT_TRUE(crashes.empty());
      EXPECT_EQ(lines.size(), 2u);
    }
  }
}

TEST_F(ErrorHookTest, ErrorValuesThatAreNotTextUseTheirTextForm) {
  G_TRACKBACK(Value::table());
  G_TRACKBACK(Value());
  auto& lines = releaseLogLines();
  // Each call logs three lines: error, trace and crash banner. The nil error is therefore at index
  // 3.
  ASSERT_GE(lines.size(), 6u);
  // The address after "0x" differs between runs, so just the start is compared.
  EXPECT_EQ(lines[0].rfind("[ERROR]C++ ERROR: table: 0x", 0), 0u) << lines[0];
  EXPECT_EQ(lines[3], "[ERROR]C++ ERROR: nil\n");
}

TEST_F(ErrorHookTest, ThrownScriptErrorReachesTheHookOnceWithItsTrace) {
  // The counter is set to zero so that the check for exactly one error covers this throw alone.
  resetErrorCount();
  setRunningSceneProvider([] { return SceneInfo{true, std::string("bakery")}; });
  bool rest = false;
  // guarded catches the ScriptError, passes it to the hook and returns false; rest stays false
  // because the throw leaves the lambda.
  bool ok = guarded("start", [&] {
    throw ScriptError("fail TEXT");
    rest = true;
  });
  EXPECT_FALSE(ok);
  EXPECT_FALSE(rest);
  EXPECT_EQ(errorCount(), 1);
  auto& lines = releaseLogLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "[ERROR]C++ ERROR: fail TEXT\n");
  EXPECT_EQ(lines[1].rfind("[ERROR]stack traceback:", 0), 0u);
  EXPECT_EQ(lines[2], "---------reportScriptException-----------------\t[bakery]fail TEXT");
  auto dump = servicesDumpJson();
  EXPECT_EQ(dump["log"][0], "[ERROR]C++ ERROR: fail TEXT\n");
  // The log file holds the same lines.
  std::ifstream in(dir_ / "logs" / "release.log");
  std::stringstream text;
  text << in.rdbuf();
  // The file holds further lines after this one, hence a search and not a comparison.
  EXPECT_NE(text.str().find("[ERROR]C++ ERROR: fail TEXT\n"), std::string::npos);
}

// An exception from the scene provider must not replace or suppress the error being reported: the
// label falls back to "[nullScene]" and one crash report still goes out.
TEST_F(ErrorHookTest, ProviderThatFailsCountsAsNoScene) {
  setRunningSceneProvider([]() -> SceneInfo { throw std::runtime_error("engine gone"); });
  reportError("boom", "trace", "timer");
  ASSERT_EQ(nativeBridge().crashReports().size(), 1u);
  EXPECT_EQ(nativeBridge().crashReports()[0].message, "[nullScene]boom");
}

}  // namespace
}  // namespace town
