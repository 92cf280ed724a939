// Sound handles on the fixed-step timeline: fades, segment loops, area volume, scene end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/error.h"
#include "host/services/log.h"
#include "host/services/services.h"
#include "host/services/sound.h"

namespace town {
namespace {

namespace fs = std::filesystem;
// One frame of the 60 Hz timeline. The frame counts below come from it: 0.5 s is 30 frames, 0.3 s
// is 18.
constexpr float kStep = 1.0f / 60;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id plus test name keeps test processes running side by side out of each other's
    // folder. The removal below clears what an aborted run may have left under the same name.
    dir_ = fs::temp_directory_path() /
           ("town_services_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    ASSERT_TRUE(resetServicesForTest(dir_));
  }
  void TearDown() override {
    // Hooks set by tests capture locals of the test body, which are gone by now, so the hook is
    // dropped before shutdown could report anything through it. The folder is deleted last, after
    // the services have shut down.
    setErrorHook(nullptr);
    shutdownServices();
    fs::remove_all(dir_);
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) sound.update(kStep);
  }
  // Dereferences the state without a check, so pass a handle whose sound is still held.
  static double volume(SoundHandle h) { return soundSystem().state(h)->effectiveVolume; }
  static double position(SoundHandle h) { return soundSystem().state(h)->position; }
  // Counts over the whole record history of the test, so entries of sounds that have since stopped
  // are included.
  static int count(const std::string& op, SoundHandle h) {
    int n = 0;
    for (auto& r : soundSystem().records()) n += (r.op == op && r.handle == h.id());
    return n;
  }
  fs::path dir_;
};

TEST_F(SoundTest, MultipleMusicStartsSilentAndFadesOverFixedSteps) {
  auto tracks = sound.playMultipleMusic({"music/bgm26145001.mp3", "music/bgm26145002.mp3"});
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_NE(tracks[0], tracks[1]);
  // The id is the path without its folder and extension, and the handles come back in the order of
  // the paths given.
  EXPECT_EQ(soundSystem().state(tracks[0])->id, "bgm26145001");
  EXPECT_EQ(soundSystem().state(tracks[1])->id, "bgm26145002");
  for (auto h : tracks) {
    EXPECT_EQ(volume(h), 0);
    EXPECT_TRUE(soundSystem().state(h)->loop);
    EXPECT_EQ(count("start", h), 1);
  }

  // Half a second is 30 frames, so 15 frames bring the linear rise from 0 to 0.5 and 15 more
  // complete it. The fading flag then clears while the track plays on.
  sound.voiceFadeTo(tracks[0], 1, 0.5);
  frames(15);
  EXPECT_NEAR(volume(tracks[0]), 0.5, 1e-3);
  frames(15);
  EXPECT_NEAR(volume(tracks[0]), 1.0, 1e-9);
  EXPECT_FALSE(soundSystem().state(tracks[0])->fading);
  sound.voiceFadeTo(tracks[1], 0.8, 0);  // at once
  EXPECT_DOUBLE_EQ(volume(tracks[1]), 0.8);

  // Fade out: silent after the time, then stopped and the callback runs once.
  int done = 0;
  sound.voiceFadeOut(tracks[0], 0.3, sound.fadeLinear, [&] { ++done; });
  // Nine of 18 frames leave half the volume. The callback runs on the frame that completes the
  // fade, not at the request.
  frames(9);
  EXPECT_NEAR(volume(tracks[0]), 0.5, 1e-3);
  EXPECT_EQ(done, 0);
  frames(9);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(soundSystem().isPlaying(tracks[0]));
  // Further frames must not run the callback a second time.
  frames(10);
  EXPECT_EQ(done, 1);

  sound.stopMultipleMusic();
  EXPECT_FALSE(soundSystem().isPlaying(tracks[1]));
  // Both the fade up and the fade out of this track were recorded. The other track has a single
  // stop, from stopMultipleMusic.
  EXPECT_EQ(count("fade", tracks[0]), 2);
  EXPECT_EQ(count("stop", tracks[1]), 1);
}

TEST_F(SoundTest, TimeCallbackLoopsASegmentUntilItsTailIsLetOut) {
  // The washer: the stretch from 0.894 s to 8.322 s repeats while the machine runs.
  SoundHandle h = soundEffect.playEffect("sfx26116097");
  ASSERT_TRUE(h);
  // The file must be longer than the loop point, or the sound would end before the time callback
  // was reached.
  ASSERT_GT(soundEffect.soundDuration("sfx26116097"), 8.322);
  int loops = 0;
  sound.setTimeCallback(h, 8.322, [&] {
    ++loops;
    // Seeking from inside the callback is what makes the loop. The callback stays registered
    // afterwards, so it fires again when the position next reaches 8.322.
    sound.setCurrentTime(h, 0.894);
  });
  double maxPos = 0;
  // 20 s of frames. A third pass would fire at 15.750 + 7.428 = 23.178 s, beyond the run, hence
  // two loops.
  for (int i = 0; i < 60 * 20; ++i) {
    sound.update(kStep);
    ASSERT_TRUE(soundSystem().isPlaying(h)) << "frame " << i;
    maxPos = std::max(maxPos, position(h));
  }
  EXPECT_EQ(loops, 2);  // at 8.322 s and 15.750 s
  EXPECT_LE(maxPos, 8.322 + 1e-9);
  // Exact loop length: the position after 20 s is where the segment arithmetic puts it.
  EXPECT_NEAR(position(h), 0.894 + (20 - 8.322 - (8.322 - 0.894)), 1e-3);

  // Stop: seek to the loop end and remove the callback; the tail plays out once.
  int finished = 0;
  sound.setFinishCallback(h, [&] { ++finished; });
  sound.setCurrentTime(h, 8.322);
  // Erased before the next update, while the position stands exactly on the callback time; loops
  // staying at 2 shows that it did not fire again. The table is keyed by the text form of the
  // handle.
  sound.voiceCallbackTable.erase(h.toString());
  EXPECT_FALSE(sound.voiceCallbackTable.has(h.toString()));
  frames(60);  // tail of 9.5 - 8.322 = 1.178 s
  EXPECT_TRUE(soundSystem().isPlaying(h));
  // 72 frames are 1.2 s, just past the 1.178 s tail.
  frames(12);
  EXPECT_FALSE(soundSystem().isPlaying(h));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(loops, 2);
  // Two seeks came from the loop callback and one from the stop above. Reaching the end by itself
  // is recorded as end, not as stop.
  EXPECT_EQ(count("seek", h), 3);
  EXPECT_EQ(count("end", h), 1);
}

TEST_F(SoundTest, OneShotEffectsEndAfterTheirDuration) {
  SoundHandle h = soundEffect.playEffect("sfx26106006");
  ASSERT_TRUE(h);
  EXPECT_EQ(soundEffect.soundDuration("sfx26106006"), 1.0);  // catalogue default
  // 59 frames are 0.983 s and 61 are 1.017 s. The checks sit on either side of the 1 s end, so
  // rounding in the step sum cannot decide the result.
  frames(59);
  EXPECT_TRUE(soundSystem().isPlaying(h));
  frames(2);
  EXPECT_FALSE(soundSystem().isPlaying(h));
  // Looping on request.
  SoundHandle loop = soundEffect.playEffect("sfx26106006", true);
  // 200 frames are 3.3 s, more than three lengths of the effect.
  frames(200);
  EXPECT_TRUE(soundSystem().isPlaying(loop));
  soundEffect.stopNowSound();
  EXPECT_FALSE(soundSystem().isPlaying(loop));
  // Voices are their own kind.
  SoundHandle v = soundVoice.playEffect("v288103");
  ASSERT_TRUE(v);
  EXPECT_EQ(soundSystem().state(v)->kind, SoundKind::Voice);
}

TEST_F(SoundTest, UnknownIdsPlayNothing) {
  EXPECT_TRUE(soundEffect.has("sfx26106017"));
  // A known id is also accepted with playEffect in front, or as bare digits without the sfx
  // prefix.
  EXPECT_TRUE(soundEffect.has("playEffectsfx26106017"));
  EXPECT_TRUE(soundEffect.has("17901001"));
  EXPECT_FALSE(soundEffect.has("sfx26118051"));
  // Cleared so that the single line expected below can come from nothing but the failed play.
  clearReleaseLog();
  SoundHandle h = soundEffect.playEffect("sfx26118051");
  EXPECT_FALSE(h);
  ASSERT_EQ(releaseLogLines().size(), 1u);
  EXPECT_NE(releaseLogLines()[0].find("sfx26118051"), std::string::npos);
  // Operations on an empty or finished handle do nothing.
  sound.stopSound(h);
  sound.voiceFadeTo(h, 1, 1);
  // A handle number that was not handed out in this test, as opposed to the empty handle used
  // above.
  sound.setCurrentTime(SoundHandle(12345), 1);
  EXPECT_TRUE(soundSystem().records().empty());
}

TEST_F(SoundTest, FileInAResourceFolderMakesAnIdKnown) {
  fs::create_directories(dir_ / "res" / "music");
  // The content is not audio: the file name alone makes the id known.
  std::ofstream(dir_ / "res" / "music" / "sfx99990001.ogg") << "x";
  soundSystem().setResourceRoots({dir_ / "res"});
  EXPECT_TRUE(soundEffect.has("sfx99990001"));
  SoundHandle h = soundEffect.playEffect("sfx99990001");
  ASSERT_TRUE(h);
  EXPECT_EQ(fs::path(soundSystem().state(h)->file).filename(), "sfx99990001.ogg");
}

TEST_F(SoundTest, AreaVolumeFollowsTheListener) {
  struct Case {
    double distance, nearDist, farDist, factor;
  };
  // Between the two distances the factor falls linearly: (300 - 200) / (300 - 100) = 0.5. Both
  // ends are included, giving 1 at near and 0 at far. With far equal to or below near there is no
  // slope to divide by: 80 is within near 100 and gives 1, 150 is beyond and gives 0.
  for (const Case& c : {Case{50, 100, 300, 1}, Case{100, 100, 300, 1}, Case{200, 100, 300, 0.5},
                        Case{300, 100, 300, 0}, Case{900, 100, 300, 0}, Case{150, 100, 100, 0},
                        Case{80, 100, 50, 1}})
    EXPECT_DOUBLE_EQ(areaFactor(c.distance, c.nearDist, c.farDist), c.factor)
        << c.distance << " " << c.nearDist << " " << c.farDist;

  SoundHandle h = soundEffect.playEffect("sfx26105023", true);
  setSoundArea(h, Point(1000, 0), 100, 300);
  sound.setSoundAreaCenter(Point(0, 0));
  // No frame has run yet: moving the listener applies the new volume at once. The distance of 1000
  // is beyond 300.
  EXPECT_EQ(volume(h), 0);
  sound.setSoundAreaCenter(Point(800, 0));
  frames(1);
  EXPECT_DOUBLE_EQ(volume(h), 0.5);
  // Leaving the area removes its factor, so the volume returns to 1 though the listener is still
  // 200 away.
  sound.stopSoundArea(h);
  EXPECT_DOUBLE_EQ(volume(h), 1);
}

TEST_F(SoundTest, BackgroundMusicNamesAndReplacement) {
  struct Case {
    const char* digits;
    const char* id;
  };
  SoundHandle previous;
  // Short names are completed to a full id: 45001 gets bgm261 in front, 1001 gets bgm2615 and 006
  // gets bgm26100. A full id passes unchanged.
  for (const Case& c :
       {Case{"45001", "bgm26145001"}, Case{"02021", "bgm26102021"}, Case{"1001", "bgm26151001"},
        Case{"006", "bgm26100006"}, Case{"bgm26107001", "bgm26107001"}}) {
    SoundHandle h = sound.playMusicBackground(c.digits);
    EXPECT_EQ(soundSystem().state(h)->id, c.id);
    EXPECT_TRUE(soundSystem().state(h)->loop);
    EXPECT_EQ(volume(h), 1);
    // On the first pass previous is an empty handle, which counts as not playing.
    EXPECT_FALSE(soundSystem().isPlaying(previous));  // one background track at a time
    previous = h;
  }
  sound.stopMusic();
  EXPECT_FALSE(soundSystem().isPlaying(previous));
}

TEST_F(SoundTest, EndSceneStopsWhatTheSceneStartedAndDropsItsCallbacks) {
  // Started before beginScene, so it does not belong to the scene and must outlive endScene.
  SoundHandle before = sound.playMusicBackground("45001");
  sound.beginScene();
  auto tracks = sound.playMultipleMusic({"music/bgm26107001.mp3"});
  SoundHandle effect = soundEffect.playEffect("sfx26116097");
  SoundHandle area = soundEffect.playEffect("sfx26105023", true);
  setSoundArea(area, Point(0, 0), 10, 20);
  bool called = false;
  sound.setTimeCallback(effect, 0.5, [&] { called = true; });
  sound.setFinishCallback(effect, [&] { called = true; });
  sound.voiceFadeOut(tracks[0], 1, sound.fadeLinear, [&] { called = true; });

  sound.endScene();
  EXPECT_FALSE(soundSystem().isPlaying(effect));
  EXPECT_FALSE(soundSystem().isPlaying(area));
  EXPECT_TRUE(soundSystem().isPlaying(before));
  // The track fading out is heard to the end of its fade, without its callback.
  EXPECT_TRUE(soundSystem().isPlaying(tracks[0]));
  // Two seconds, enough for the 1 s fade to finish and for the 0.5 s callback to have come due had
  // it been kept.
  frames(120);
  EXPECT_FALSE(soundSystem().isPlaying(tracks[0]));
  EXPECT_FALSE(called);
  // The track started before the scene began is not the next scene's either.
  sound.endScene();
  EXPECT_TRUE(soundSystem().isPlaying(before));
  int stops = 0;
  for (auto& r : soundSystem().records()) stops += (r.op == "stop" && r.note == "endScene");
  // The effect and the area sound. The fading track ends through its fade, and the second endScene
  // finds nothing left to stop.
  EXPECT_EQ(stops, 2);
}

TEST_F(SoundTest, AFadeToSilenceOnLeavingIsHeardToItsEndWhateverTheNextSceneDoes) {
  struct Case {
    const char* what;
    bool background;      // the place's background music, else a multi-track
    double fadeSeconds;   // fade to silence begun as the place is left
    int framesBeforeEnd;  // the leave transition before the scene ends
  } cases[] = {
      {"multi-track, 1 s fade cut after 0.15 s", false, 1.0, 9},
      {"background, 2 s fade cut after 0.5 s", true, 2.0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sound.beginScene();
    SoundHandle music;
    if (c.background) {
      music = sound.playMusicBackground("45001");
    } else {
      music = sound.playMultipleMusic({"music/bgm26156002.mp3"}).front();
      // Multi-tracks start silent, so this one is raised at once to have something to fade from.
      // Background music already starts at 1.
      sound.voiceFadeTo(music, 1, 0);
    }
    SoundHandle upward = sound.playMultipleMusic({"music/bgm26107001.mp3"}).front();
    sound.voiceFadeTo(upward, 1, 1);  // fading in: the scene's end stops it
    // A plain fade to volume 0, without voiceFadeOut, is enough for the track to count as leaving
    // and to stop when it gets there.
    sound.voiceFadeTo(music, 0, c.fadeSeconds);
    frames(c.framesBeforeEnd);
    sound.endScene();
    EXPECT_FALSE(soundSystem().isPlaying(upward));
    ASSERT_TRUE(soundSystem().isPlaying(music));
    auto leaving = [&] {
      auto dump = soundDumpJson();
      // A handle missing from the playing list also yields false.
      for (auto& p : dump["playing"])
        if (p["handle"] == music.id()) return p["leaving"] == true;
      return false;
    };
    EXPECT_TRUE(leaving()) << "shown as leaving in the dump";
    // If the fading track were still the background, playMusicBackground below would cut it off.
    EXPECT_FALSE(soundSystem().background() && *soundSystem().background() == music)
        << "no longer the background the next place replaces";
    // The next place starts its own music and stops its tracks: the fade goes on.
    sound.beginScene();
    SoundHandle next = sound.playMusicBackground("45002");
    sound.stopMultipleMusic();
    ASSERT_TRUE(soundSystem().isPlaying(music));
    double v = volume(music);
    frames(6);
    EXPECT_LT(volume(music), v) << "still fading";
    // Frames of the fade still to run: 60 - 9 - 6 = 45 for the multi-track, 120 - 30 - 6 = 84 for
    // the background. The next steps stop two frames short of the end, then go one past it.
    int left = int(std::lround(c.fadeSeconds * 60)) - c.framesBeforeEnd - 6;
    frames(left - 2);
    EXPECT_TRUE(soundSystem().isPlaying(music)) << "not cut before its time";
    frames(3);
    EXPECT_FALSE(soundSystem().isPlaying(music));
    EXPECT_TRUE(soundSystem().isPlaying(next));
    // Ends this case's scene and background so that the next case starts without them.
    sound.endScene();
    sound.stopMusic();
  }
}

TEST_F(SoundTest, ACallbackThatFailsReachesTheErrorHookAndPlaybackGoesOn) {
  int hooked = 0;
  setErrorHook([&](const ErrorReport&) { ++hooked; });
  SoundHandle h = soundEffect.playEffect("sfx26105023", true);
  sound.setTimeCallback(h, 0.1, [] { throw ScriptError("bad callback"); });
  // 0.2 s, so the callback comes due about halfway. It throws once, is reported once, and the
  // position still moves past 0.1.
  frames(12);
  EXPECT_EQ(hooked, 1);
  EXPECT_TRUE(soundSystem().isPlaying(h));
  EXPECT_GT(position(h), 0.1);
}

TEST_F(SoundTest, DumpHoldsTheRecords) {
  SoundHandle h = soundEffect.playEffect("sfx26106006");
  sound.setCurrentTime(h, 0.25);
  auto dump = soundDumpJson();
  // The start and the seek, in the order they happened; a seek record carries its target time as
  // value.
  ASSERT_EQ(dump["records"].size(), 2u);
  EXPECT_EQ(dump["records"][0]["op"], "start");
  EXPECT_EQ(dump["records"][1]["op"], "seek");
  EXPECT_EQ(dump["records"][1]["value"], 0.25);
  EXPECT_EQ(dump["playing"][0]["id"], "sfx26106006");
}

}  // namespace
}  // namespace town
