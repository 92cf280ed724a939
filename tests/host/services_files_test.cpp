// Paths under the data folder, the release log, analytics, the native bridge and globals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/services/analytics.h"
#include "host/services/files.h"
#include "host/services/rotating_file.h"
#include "host/services/storage.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/native.h"
#include "host/services/services.h"
#include "host/services/storage.h"

namespace town {
namespace {

namespace fs = std::filesystem;

// Resets all services onto a folder named after the process and the test, so tests running side by
// side do not share files. Unlike the error hook tests, it installs no hook.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("town_services_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    ASSERT_TRUE(resetServicesForTest(dir_));
  }
  void TearDown() override {
    shutdownServices();
    fs::remove_all(dir_);
  }
  // Reads the whole file as text; a file that cannot be opened yields an empty string, so a
  // missing log shows up as a failed comparison.
  static std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

// An out value of nullopt means that combine refuses the pair.
TEST_F(ServicesTest, CombineJoinsInsideTheFolderOrRefuses) {
  struct Case {
    const char* dir;
    std::string rel;
    std::optional<std::string> out;
  };
  // A ".." counts when it is a whole path part: "a..b.png" passes, yet "a/.." is refused although
  // it would resolve to the folder itself. Parts are thus rejected, not resolved. Backslashes and
  // a drive prefix are refused as well. The explicit length 14 keeps the bytes after the NUL;
  // built from the bare literal, the string would end at "a.png" and be accepted.
  const Case cases[] = {
      {"/d", "a.png", "/d/a.png"},
      {"/d/", "/photo/cake/3.png", "/d/photo/cake/3.png"},  // leading "/" = inside
      {"/d", "//x.png", "/d/x.png"},
      {"/d", "./a/./b.png", "/d/a/b.png"},
      {"/d", "a..b.png", "/d/a..b.png"},
      {"/d", "", "/d"},
      {"", "a/b.png", std::nullopt},      // no picture folder: nothing is written
      {"camera", "a/b.png", std::nullopt},  // nor into the working directory
      {"/d", "..", std::nullopt},
      {"/d", "../x.png", std::nullopt},
      {"/d", "/../x.png", std::nullopt},
      {"/d", "a/../../x.png", std::nullopt},
      {"/d", "a/..", std::nullopt},
      {"/d", "a\\..\\..\\x.png", std::nullopt},
      {"/d", "\\x.png", std::nullopt},
      {"/d", "C:/x.png", std::nullopt},
      {"/d", std::string("a.png\0/../../x", 14), std::nullopt},
  };
  for (const Case& c : cases) {
    // Cleared per row because a refusal must leave exactly one log line and a success none.
    clearReleaseLog();
    EXPECT_EQ(PH.combine(c.dir, c.rel), c.out) << c.dir << " + " << c.rel;
    EXPECT_EQ(releaseLogLines().size(), c.out ? 0u : 1u) << c.rel;
  }
}

TEST_F(ServicesTest, CameraFolderAndFileChecks) {
  const std::string camera = globals.CAMERA_PHOTO_PATH();
  EXPECT_EQ(fs::path(camera), dir_ / "camera");
  EXPECT_TRUE(fs::is_directory(camera));
  // formatNumber writes 3.0 as "3", so the picture is 3.png and not 3.0.png; the leading slash
  // does not lead out of the camera folder.
  auto path = PH.combine(camera, "/zvCake/" + formatNumber(3.0) + ".png");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, camera + "/zvCake/3.png");
  EXPECT_FALSE(IO.exists(*path));
  // An ofstream creates no folders, so zvCake has to exist before the file is written.
  ASSERT_TRUE(IO.makeDirs(fs::path(*path).parent_path().string()));
  // The temporary stream closes at the end of the statement, so the file is complete when it is
  // checked.
  std::ofstream(*path) << "png";
  EXPECT_TRUE(IO.exists(*path));
  EXPECT_TRUE(IO.remove(*path));
  EXPECT_FALSE(IO.exists(*path));
  // Removing a file that is already gone reports false and does not throw.
  EXPECT_FALSE(IO.remove(*path));
  EXPECT_FALSE(IO.remove(camera));  // never a folder
  EXPECT_TRUE(fs::is_directory(camera));
}

TEST_F(ServicesTest, ReleasePrintJoinsValuesWithATab) {
  // The tab goes between arguments and is added even after text ending in "=", giving
  // "guide_stage=", a tab, then 2. An empty Value, a nullptr and an empty optional are each
  // written as nil.
  release_print("[AD_TRACE][ZvhomeScene:isShowNativeAd] guide_stage=", 2, " result=", false, 2.5,
                Value(), nullptr, std::optional<int>());
  ASSERT_EQ(releaseLogLines().size(), 1u);
  const std::string line =
      "[AD_TRACE][ZvhomeScene:isShowNativeAd] guide_stage=\t2\t result=\tfalse\t2.5\tnil\tnil\tnil";
  EXPECT_EQ(releaseLogLines()[0], line);
  // The line break is added in the file alone; the line kept in memory and in the dump has none.
  EXPECT_EQ(readFile(dir_ / "logs" / "release.log"), line + "\n");
  EXPECT_EQ(logDumpJson()[0], line);
}

TEST_F(ServicesTest, AnalyticsKnowsItsEventsAndKeepsEveryCall) {
  EXPECT_TRUE(statsOP.has("recordzvtwhm027"));
  // Event names are also found without their "record" prefix; the call further down is still
  // stored under the full name.
  EXPECT_TRUE(statsOP.has("zvmkfst147"));
  EXPECT_TRUE(statsOP.has("recordZvhomeFloor2Begin"));
  EXPECT_TRUE(statsOP.has("recordLuxurymall3End"));
  EXPECT_FALSE(statsOP.has("recordLuxurymall4End"));
  EXPECT_TRUE(statsOP.has("recordGuideMoudleEnd"));

  statsOP.recordzvtwhm027("1：主角家进入引导");
  statsOP.recordzvmkfst147();
  statsOP.recordGuideMoudleBegin("1：主角家");
  statsOP.recordModuleTimeStart("3D打印机");
  // Calls through corvinaData land in the same event list as those of statsOP, in call order.
  corvinaData.markPageStatisticContinue("zvhome");
  // Cleared so that the single line counted next can come just from the unknown event.
  clearReleaseLog();
  statsOP.record("recordLuxurymall4End");  // unknown: nothing recorded, one log line
  EXPECT_EQ(releaseLogLines().size(), 1u);
  // Takes no argument: the label comes from the earlier recordGuideMoudleBegin, and the time since
  // then becomes the duration. The checks on events.back() rely on this being the last call.
  statsOP.recordGuideMoudleEnd();

  auto& events = analytics().events();
  std::vector<std::string> names;
  for (auto& e : events) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"recordzvtwhm027", "recordzvmkfst147",
                                             "recordGuideMoudleBegin", "recordModuleTimeStart",
                                             "markPageStatisticContinue", "recordGuideMoudleEnd"}));
  EXPECT_EQ(events[0].args, std::vector<Value>{Value("1：主角家进入引导")});
  EXPECT_TRUE(events[1].args.empty());
  EXPECT_EQ(events.back().args, std::vector<Value>{Value("1：主角家")});
  EXPECT_TRUE(events.back().duration.has_value());
  // The running module is the one named by the recordModuleTimeStart call above.
  EXPECT_EQ(analytics().runningModule(), "3D打印机");

  // The file holds one JSON object per line in the same order as the list in memory, so n serves
  // as the index into names. Six lines means the unknown event was not written either.
  std::istringstream lines(readFile(dir_ / "analytics.jsonl"));
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["name"], names[n]);
    ++n;
  }
  EXPECT_EQ(n, 6);
}

TEST_F(ServicesTest, NativeBridgeBannerHooksAndSettings) {
  EXPECT_TRUE(NV.bannerVisible());
  NV.removeAd();
  EXPECT_FALSE(NV.bannerVisible());
  NV.addAd();
  EXPECT_TRUE(NV.bannerVisible());
  NV.sceneActivating("建筑-DIY房屋建筑一");
  EXPECT_EQ(releaseLogLines()[0], "[AD_TRACE][NV:removeAd] banner=hidden");

  EXPECT_FALSE(isios());
  EXPECT_FALSE(NV.has("caughtScriptError"));
  // Without the native member this call is dropped, and the call list below shows one
  // caughtScriptError, not two.
  NV.caughtScriptError("ignored");
  // Settings take effect at once, with no reset, so the same call is recorded from here on.
  ASSERT_TRUE(globalRegistry().parseAssignment("HOST_NV_CAUGHT_SCRIPT_ERROR=true"));
  ASSERT_TRUE(globalRegistry().parseAssignment("HOST_IS_IOS=true"));
  EXPECT_TRUE(isios());
  NV.caughtScriptError("kept");
  std::vector<std::string> calls;
  for (auto& c : nativeBridge().calls()) calls.push_back(c.name);
  // sceneActivating is recorded like the banner calls, and the order is that of the calls.
  EXPECT_EQ(calls, (std::vector<std::string>{"removeAd", "addAd", "sceneActivating",
                                             "caughtScriptError"}));

  // Optional host functions: absent by default, stand-ins by setting, or installed.
  EXPECT_FALSE(hostHooks.has(hook::kGetNewUserGuideStage));
  // Calling an absent hook gives nil and no error, so callers that need to tell "absent" from
  // "returned nil" must ask has first.
  EXPECT_TRUE(hostHooks.call(hook::kGetNewUserGuideStage).isNil());
  globalRegistry().parseAssignment(
      R"(HOST_HOOKS=["MARKET_GET_NEWUSER_GUIDE_STAGE","MARKET_SYNC_NATIVE_INTERSTITIAL_CONFIG"])");
  globalRegistry().parseAssignment("MARKET_NEWUSER_GUIDE_STAGE=2");
  EXPECT_TRUE(hostHooks.has(hook::kGetNewUserGuideStage));
  EXPECT_EQ(hostHooks.call(hook::kGetNewUserGuideStage), Value(2));
  EXPECT_TRUE(hostHooks.call(hook::kSyncNativeInterstitialConfig, {Value("ZvhomeScene")}).isNil());
  EXPECT_FALSE(hostHooks.has(hook::kClearGuideAdLockPendingAfterDiyroomEnter));
  std::vector<Value> seen;
  // The lambda refers to the local seen, so it may be called just while this test body is running.
  hostHooks.install(hook::kClearGuideAdLockPendingAfterDiyroomEnter,
                    [&](const std::vector<Value>& args) {
                      seen = args;
                      return Value(true);
                    });
  EXPECT_EQ(hostHooks.call(hook::kClearGuideAdLockPendingAfterDiyroomEnter,
                           {Value("DiyroomButton:backToSelectScene")}),
            Value(true));
  EXPECT_EQ(seen, std::vector<Value>{Value("DiyroomButton:backToSelectScene")});

  EXPECT_TRUE(hasReportScriptException());
  globalRegistry().parseAssignment("HOST_CRASH_REPORTER=false");
  EXPECT_FALSE(hasReportScriptException());
}

TEST_F(ServicesTest, GlobalsDefaultsAndSettingFromText) {
  EXPECT_EQ(globals.MARKET_BG_SCALE2(), 1);
  EXPECT_FALSE(globals.IS_MARKET_NIGHT());
  // These two are unset by default, which differs from holding zero or an empty text.
  EXPECT_FALSE(globals.MARKET_NEWUSER_GUIDE_STAGE());
  EXPECT_FALSE(globals.DEVICE_MODEL());
  struct Case {
    const char* assignment;
    const char* name;
    Value value;
  };
  // The spelling of the value picks its type: quoted "5.0" is text, bare 5.0 a number, and x4,
  // which is neither number nor keyword, stays text. The split is at the first "=", so "A=B=C"
  // sets A to "B=C", and nothing after the sign gives an empty text.
  for (const Case& c : {Case{"MARKET_BG_SCALE2=1.25", "MARKET_BG_SCALE2", Value(1.25)},
                        Case{"IS_MARKET_NIGHT=true", "IS_MARKET_NIGHT", Value(true)},
                        Case{"DEVICE_MODEL=x4", "DEVICE_MODEL", Value("x4")},
                        Case{"CUR_VERSION=\"5.0\"", "CUR_VERSION", Value("5.0")},
                        Case{"CUR_VERSION=5.0", "CUR_VERSION", Value(5.0)},
                        Case{"EMPTY=", "EMPTY", Value("")}, Case{"A=B=C", "A", Value("B=C")}}) {
    ASSERT_TRUE(globalRegistry().parseAssignment(c.assignment)) << c.assignment;
    EXPECT_EQ(globals.get(c.name), c.value) << c.assignment;
  }
  EXPECT_EQ(globals.MARKET_BG_SCALE2(), 1.25);
  EXPECT_EQ(globals.DEVICE_MODEL(), "x4");
  // An assignment needs a name before the sign, and the sign itself.
  EXPECT_FALSE(globalRegistry().parseAssignment("=1"));
  EXPECT_FALSE(globalRegistry().parseAssignment("NOVALUE"));
  // A typed setting refuses what is not of its type and keeps its value; an untyped one is
  // cleared by null.
  EXPECT_FALSE(globalRegistry().parseAssignment("IS_MARKET_NIGHT=null"));
  EXPECT_EQ(globals.get("IS_MARKET_NIGHT"), Value(true));
  ASSERT_TRUE(globalRegistry().parseAssignment("EMPTY=null"));
  EXPECT_FALSE(globals.has("EMPTY"));

  EXPECT_TRUE(NewOldUserTool.available());
  EXPECT_EQ(NewOldUserTool.getABUserType(), 1);
  EXPECT_TRUE(NewOldUserTool.hasIsOldUserNoGuide());
  EXPECT_FALSE(NewOldUserTool.isOldUserNoGuide());
  globalRegistry().parseAssignment("HOST_AB_USER_TYPE=2");
  // The word "absent" takes the method itself away, which is different from it answering false.
  globalRegistry().parseAssignment("HOST_OLD_USER_NO_GUIDE=absent");
  EXPECT_EQ(NewOldUserTool.getABUserType(), 2);
  EXPECT_FALSE(NewOldUserTool.hasIsOldUserNoGuide());
}

TEST_F(ServicesTest, DumpGathersEveryService) {
  // No package has been set since the reset, and the value appears in the dump under the plain key
  // "K".
  ST.setNumber("K", 1);
  release_print("hello");
  statsOP.recordzvmkfst260();
  NV.removeAd();
  auto dump = servicesDumpJson();
  EXPECT_EQ(dump["storage"]["K"], 1);
  EXPECT_EQ(dump["log"][0], "hello");
  EXPECT_EQ(dump["analytics"][0]["name"], "recordzvmkfst260");
  EXPECT_EQ(dump["native"]["banner"], "hidden");
  EXPECT_EQ(dump["globals"]["MARKET_BG_SCALE2"], 1);
  EXPECT_TRUE(dump["sound"]["records"].is_array());
  // Bytes that are not UTF-8 in a log line do not stop the dump from being written.
  release_print(std::string("bad \xff byte"));
  // By default nlohmann's dump() throws on text that is not valid UTF-8, so the byte 0xff has to
  // be dealt with before the line enters the JSON object.
  EXPECT_NO_THROW(servicesDumpJson().dump());
}

}  // namespace

TEST_F(ServicesTest, SavedPicturePathsOpenOnlyInsideTheResourceAndDataFolders) {
  const std::string camera = globals.CAMERA_PHOTO_PATH();
  EXPECT_TRUE(isReadablePicturePath("zvhome/1/static/door/1.png"));
  EXPECT_TRUE(isReadablePicturePath(camera + "/zvCake/3.png"));
  EXPECT_TRUE(isReadablePicturePath((dir_ / "other.png").string()));
  EXPECT_FALSE(isReadablePicturePath("/etc/passwd"));
  EXPECT_FALSE(isReadablePicturePath(camera + "/../../../etc/passwd"));
  EXPECT_FALSE(isReadablePicturePath("zvhome/../../../etc/passwd"));
  EXPECT_FALSE(isReadablePicturePath(""));
}

TEST_F(ServicesTest, PicturesNoStoredValueNamesAreRemoved) {
  const std::string camera = globals.CAMERA_PHOTO_PATH();
  fs::create_directories(fs::path(camera) / "zvCake");
  for (int i = 1; i <= 3; ++i) std::ofstream(fs::path(camera) / "zvCake" / (std::to_string(i) + ".png")) << "png";
  ST.setPackage("zvhome");
  // The picture's name sits deep in the value: a list, an object, then its params. The search
  // therefore has to go through nested values, and it must match the full path as stored.
  ST.setValue("MARKET_NOW_UI_CONFIGS/11/1",
              Value::list({Value::object({{"node", "D_foodCake"},
                                          {"params", Value::object({{"imgName", camera + "/zvCake/2.png"}})}})}));
  // Of the three files 1.png and 3.png are named nowhere, so two are removed. A second pass finds
  // nothing left to do and returns 0.
  EXPECT_EQ(removeUnnamedPictures("zvCake"), 2);
  EXPECT_TRUE(fs::exists(fs::path(camera) / "zvCake" / "2.png"));
  EXPECT_FALSE(fs::exists(fs::path(camera) / "zvCake" / "1.png"));
  EXPECT_EQ(removeUnnamedPictures("zvCake"), 0);
}

TEST_F(ServicesTest, LogsAreRotatedAtTheirSizeKeepingTwoOldFiles) {
  RotatingFile f;
  ASSERT_TRUE(f.open(dir_ / "logs" / "r.log"));
  // At most 100 bytes per file, with two old files kept beside the current one.
  f.setLimit(100, 2);
  // A line takes 18 or 19 bytes, so five fit in a file and a sixth would pass 100. The 40 lines
  // come to 750 bytes, far more than three files can hold, so the oldest must be dropped along the
  // way.
  for (int i = 0; i < 40; ++i) f.append("line " + std::to_string(i) + " of the log\n");
  // Closing comes before the size checks, so that no written text is still held in a buffer.
  f.close();
  EXPECT_LE(fs::file_size(dir_ / "logs" / "r.log"), 100u);
  EXPECT_LE(fs::file_size(dir_ / "logs" / "r.log.1"), 100u);
  EXPECT_TRUE(fs::exists(dir_ / "logs" / "r.log.2"));
  EXPECT_FALSE(fs::exists(dir_ / "logs" / "r.log.3"));
  // The newest line must be in the current file, not in one that was rotated away.
  EXPECT_NE(readFile(dir_ / "logs" / "r.log").find("line 39"), std::string::npos);
}

}  // namespace town
