// The couture shop's package start, frame, music and speaker.
#include "app/couture/node/Shelves.h"
#include "app/couture/node/Wearing.h"
#include "couture_fixture.h"
#include "host/services/globals.h"

namespace town::couture {
namespace {

// Checks how the shop loads its table, how long its music lives and how the speaker turns that
// music down and up. The speaker reaches the track through the layer's published values, so the
// tests compare that entry with the layer's own handle. Fade orders are read from the sound
// system's records and the volume from its state. A fade takes time, so run() must come between a
// tap and a volume check.
class CoutureFrameTest : public CoutureTest {
 protected:
  // Keeps the order of the records, so back() is the latest fade of this one sound.
  static std::vector<SoundRecord> fades(SoundHandle h) {
    std::vector<SoundRecord> out;
    for (auto& r : soundSystem().records())
      if (r.handle == h.id() && r.op == "fade") out.push_back(r);
    return out;
  }
  // An emitter that no longer exists counts as not running.
  static int emitting(const S_speaker* s) {
    int n = 0;
    for (auto& h : s->_particles)
      if (ParticleSystem* p = h.get(); p && p->isActive()) ++n;
    return n;
  }
};

TEST_F(CoutureFrameTest, OpensFromItsTableWithTheMusicPublishedAndStopsItOnLeaving) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(game->TAG, "game");
  EXPECT_EQ(ml->_sceneId, 46);
  // The layout is stored under the scene number checked above.
  EXPECT_EQ(savedLayout().size(), 21u);
  // Every fixture class is placed.
  for (const char* cls : {"S_hanger", "S_model2", "S_hat_model", "S_bookshelf", "S_reception", "S_shelf",
                          "S_shelf_rectangle", "S_wrap_shelf", "S_tray", "S_tie_rack", "S_tie_empty", "S_speaker"})
    EXPECT_NE(findNode(ml->_bg.get(), cls), nullptr) << cls;
  ASSERT_TRUE(ml->_bgm);
  auto st = soundSystem().state(ml->_bgm);
  ASSERT_TRUE(st);
  EXPECT_EQ(st->id, "bgm26145002");
  auto it = ml->published.find("_bgm");
  ASSERT_NE(it, ml->published.end());
  // any_cast throws unless the entry holds exactly a SoundHandle, so publishing another type fails
  // here too.
  EXPECT_EQ(std::any_cast<SoundHandle>(it->second).id(), ml->_bgm.id());
  // The shelves flagged up and down publish themselves.
  ASSERT_NE(ml->upShelf(), nullptr);
  ASSERT_NE(ml->downShelf(), nullptr);
  EXPECT_EQ(ml->upShelf()->_tag, 3);
  EXPECT_EQ(ml->downShelf()->_tag, 7);
  // Copied first, because the layer and its _bgm must not be read after leaving.
  SoundHandle bgm = ml->_bgm;
  leave();
  EXPECT_FALSE(soundSystem().state(bgm).has_value());
}

TEST_F(CoutureFrameTest, TheFestiveTableServesAFirstVisitInDecember) {
  // A layer that never enters the scene is enough to ask for the table's name under both settings.
  auto probe = std::make_shared<MainLayer>();
  globals.set("HOST_FESTIVAL", Value("christmas"));
  EXPECT_EQ(probe->getConfigFilename(1), "Configchristmas");
  globals.set("HOST_FESTIVAL", Value("none"));
  EXPECT_EQ(probe->getConfigFilename(1), "Config");
  // Set before entering, since the table is chosen while the scene loads. The setting decides
  // here, not the clock.
  globals.set("HOST_FESTIVAL", Value("christmas"));
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(savedLayout().size(), 21u);
}

TEST_F(CoutureFrameTest, SpeakerSwitchesTheMusicByFadingAndKeepsFourEmitters) {
  MainLayer* ml = enter();
  auto* sp = findNode<S_speaker>(ml->_bg.get(), "S_speaker");
  ASSERT_NE(sp, nullptr);
  EXPECT_EQ(sp->_status, 2);
  EXPECT_TRUE(sp->_soundAct);
  ASSERT_EQ(sp->_particles.size(), 4u);
  // Kept to compare identity later: switching on must restart these emitters, not make new ones.
  std::vector<ParticleSystem*> first;
  for (auto& h : sp->_particles) first.push_back(h.get());
  EXPECT_EQ(emitting(sp), 4);
  float s = sp->_size;
  run(0.1f);  // in the middle of a pulse
  // Either axis will do, as one of them may be at its resting size at this moment.
  EXPECT_TRUE(sp->getScaleX() != s || sp->getScaleY() != s);
  tap(sp);
  EXPECT_EQ(sp->_status, 1);
  EXPECT_EQ(sp->_myInfo.get("params").get("status").asInt(), 1);
  // Switching off in mid-pulse has to restore the exact size, or the speaker would stay stretched.
  EXPECT_FLOAT_EQ(sp->getScaleX(), s);
  EXPECT_FLOAT_EQ(sp->getScaleY(), s);
  EXPECT_EQ(emitting(sp), 0);
  auto f = fades(ml->_bgm);
  ASSERT_FALSE(f.empty());
  // The fallback -1 matches neither expected number, so a record without a value fails.
  EXPECT_EQ(f.back().value.value_or(-1), 0);
  EXPECT_EQ(f.back().seconds.value_or(-1), 0.5);
  run(0.6f);
  EXPECT_NEAR(soundSystem().state(ml->_bgm)->volume, 0, 1e-6);
  EXPECT_FLOAT_EQ(sp->getScaleX(), s);
  // On again: the same four emitters restart; the music fades back in.
  tap(sp);
  EXPECT_EQ(sp->_status, 2);
  ASSERT_EQ(sp->_particles.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(sp->_particles[i].get(), first[i]);
  EXPECT_EQ(emitting(sp), 4);
  run(0.6f);
  EXPECT_NEAR(soundSystem().state(ml->_bgm)->volume, 1, 1e-6);
  // No track: the speaker still switches.
  SoundHandle bgm = ml->_bgm;
  // The sound plays on, but the speaker can no longer find it, so no further fade may be recorded.
  ml->published.erase("_bgm");
  size_t before = fades(bgm).size();
  tap(sp);
  EXPECT_EQ(sp->_status, 1);
  EXPECT_EQ(fades(bgm).size(), before);
}

TEST_F(CoutureFrameTest, SpeakerLeftOffSilencesTheMusicAtTheNextVisit) {
  MainLayer* ml = enter();
  tap(findNode(ml->_bg.get(), "S_speaker"));
  // No time runs in between, so the tap itself must have stored the status, not the end of the
  // fade.
  leave();  // right after the tap
  ml = enter();
  auto* sp = findNode<S_speaker>(ml->_bg.get(), "S_speaker");
  ASSERT_NE(sp, nullptr);
  EXPECT_EQ(sp->_status, 1);
  EXPECT_FALSE(sp->_soundAct);
  EXPECT_EQ(emitting(sp), 0);
  auto f = fades(ml->_bgm);
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(f.back().value.value_or(-1), 0);
  EXPECT_LE(f.back().seconds.value_or(9), 0.5);
  // Entering already ran 0.2 seconds; with 0.4 more, a fade of up to 0.5 is over.
  run(0.4f);
  EXPECT_NEAR(soundSystem().state(ml->_bgm)->volume, 0, 1e-6);
  // An entry without a status starts on.
  auto* fresh = dynamic_cast<S_speaker*>(make("S_speaker"));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->_status, 2);
}

}  // namespace
}  // namespace town::couture
