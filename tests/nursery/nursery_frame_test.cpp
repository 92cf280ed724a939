// The nursery's frame: first-run defaults, the table, the strip's opening point, the music
// choice and its cycle, the package-data hook, the balloon refill and the star show with its
// lamps.
#include <cmath>

#include "app/nursery/layer/ButtonLayer.h"
#include "app/nursery/node/Fixtures.h"
#include "app/nursery/node/Lamps.h"
#include "app/nursery/node/S_normal.h"
#include "nursery_fixture.h"

namespace town::nursery::testing {
namespace {

using FrameTest = NurseryTest;

// A handle the sound system has no state for gives -1, which audibleTrack() counts as silent.
double volumeOf(const SoundHandle& h) {
  auto s = soundSystem().state(h);
  return s ? s->volume : -1;
}

// The raised track by the tracks' volumes (0 when every track is silent).
int audibleTrack(MainLayer* ml) {
  // The result counts from 1, so 0 is free to mean silence. If two tracks were raised at once, the
  // later one would be returned.
  int up = 0;
  for (size_t i = 0; i < ml->_musicTable.size(); ++i)
    if (volumeOf(ml->_musicTable[i]) > 0.99) up = int(i) + 1;
  return up;
}

TEST_F(FrameTest, FirstEntryWritesDefaultsOnceAndBuildsTheWholeTable) {
  // Read before enter(), so the defaults must already be stored when the test body starts, without
  // any visit to the place.
  EXPECT_EQ(ST.getNumber(kFirstEnterKey).value_or(-1), 1);
  EXPECT_EQ(ST.getNumber(kMusicIndexKey).value_or(-1), 1);
  EXPECT_EQ(ST.getNumber(kBalloonCountKey).value_or(-1), 3);
  // A value other than the default shows that loading the package again does not overwrite it. It
  // is set back to 1 afterwards, because the entry below expects track 1 to be heard.
  ST.setNumber(kMusicIndexKey, 3);
  ASSERT_TRUE(PackageRegistry::instance().load("nursery"));
  EXPECT_EQ(ST.getNumber(kMusicIndexKey).value_or(-1), 3) << "a stored choice is kept";
  ST.setNumber(kMusicIndexKey, 1);

  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->_sceneId, 12);
  float scale = float(globalRegistry().get("MARKET_BG_SCALE2").asNumber(1));
  // The opening point is -900 in unscaled units, held at minX so the strip cannot open past its
  // limit. At scale 1 that is -900, unless minX is greater.
  EXPECT_FLOAT_EQ(ml->_bg->getPositionX(), std::max(ml->_bg->minX, -900 * scale));
  EXPECT_FLOAT_EQ(ml->_bg->myWidth, std::floor(4530 * scale));
  EXPECT_EQ(ml->_poly.size(), 58u);
  EXPECT_EQ(ml->_effectNodes.size(), 8u);
  EXPECT_EQ(ml->_effectNodes.front()->_tag, 2) << "lamp 1 is the tag-2 lamp at the left";
  EXPECT_NE(ml->_ufo.get(), nullptr);
  EXPECT_NE(ml->_bathtub.get(), nullptr);
  EXPECT_EQ(audibleTrack(ml), 1);
  leave();
  Value list = savedLayout();
  int all = 0;
  // PartNode entries are skipped before the recursion, so nothing below them is counted either. A
  // std::function is used because the lambda calls itself.
  std::function<void(const Value&)> count = [&](const Value& l) {
    for (size_t i = 0; i < l.size(); ++i) {
      if (l.at(i).get("node").asString() == "PartNode") continue;
      ++all;
      count(l.at(i).get("child"));
    }
  };
  count(list);
  // The first figure is the length of the top level alone; the second counts entries at every
  // depth, without PartNode.
  EXPECT_EQ(list.size(), 71u);
  EXPECT_EQ(all, 224);
}

TEST_F(FrameTest, MusicChoiceCyclesAndTheShowNeverStoresTheLullaby) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  // Each music-box step from choice 1: raised track and stored choice.
  const int expected[] = {2, 3, 4, 5, 1, 2};
  // The sixth step expects 2 again, which proves the wrap from 5 back to 1. Choice 5 is the silent
  // one, so no track may be raised for it.
  for (int want : expected) {
    ml->changeMultipleBgm();
    run(0.6f);
    EXPECT_EQ(ml->_nowMusicIndex, want);
    EXPECT_EQ(ST.getNumber(kMusicIndexKey).value_or(-1), want);
    EXPECT_EQ(audibleTrack(ml), want == 5 ? 0 : want) << want;
  }
  // The show raises the lullaby and gives the child's choice back; the store keeps the choice.
  for (int choice : {2, 5}) {
    // Only the field is set, not the store. The store still holds 2 when the second round begins,
    // so finding 5 there means the choice was written after this line, and as 5, not as the
    // lullaby's 4.
    ml->_nowMusicIndex = choice;
    ml->startUfoEffeft();
    run(0.6f);
    EXPECT_EQ(audibleTrack(ml), 4);
    EXPECT_EQ(ST.getNumber(kMusicIndexKey).value_or(-1), choice);
    ml->stopAllEffect();
    run(0.6f);
    EXPECT_EQ(audibleTrack(ml), choice == 5 ? 0 : choice);
    EXPECT_EQ(ST.getNumber(kMusicIndexKey).value_or(-1), choice);
    run(0.5f);
  }
}

TEST_F(FrameTest, ClearedPackageDataOpensOnTheFirstRadioTune) {
  // Runs with the storage's common flag off and on. Each round clears before entering, and the
  // choice then opens as 2, not as the first-run default of 1.
  for (bool common : {false, true}) {
    ST.setCommon(common);
    ButtonLayer::clearPackageData();
    MainLayer* ml = enter();
    ASSERT_NE(ml, nullptr);
    EXPECT_EQ(ml->_nowMusicIndex, 2) << common;
    EXPECT_EQ(audibleTrack(ml), 2) << common;
    leave();
  }
  ST.setCommon(false);
}

// Stands in for the real balloon stand: it records each request instead of making a balloon, so
// the registered count stays under the test's control. It is a node as well, so that the layer's
// Handle<LifeNode> can hold it.
class FakeStand : public StaticNode, public BalloonStandApi {
 public:
  void addBalloon(std::optional<float> time, std::optional<Point> pos) override {
    // A request without a time is logged as -1, which cannot be confused with a registered count.
    asks.push_back(time.value_or(-1));
    (void)pos;
  }
  std::vector<float> asks;
};

TEST_F(FrameTest, RefillAsksForTheBalloonsMissingFromThree) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  auto stand = std::make_shared<FakeStand>();
  ml->_bg->addChild(stand);
  ml->_ballonBase = Handle<LifeNode>(stand);
  struct Case {
    int registered;
    size_t asks;
  };
  // Each request carries the number of balloons already registered as its time. With two
  // registered there is one request with time 2; with none there are three, each with time 0.
  for (Case c : {Case{0, 3}, Case{2, 1}, Case{3, 0}}) {
    stand->asks.clear();
    ml->_ballons.clear();
    for (int i = 0; i < c.registered; ++i) {
      auto b = std::make_shared<StaticNode>();
      ml->_bg->addChild(b);
      ml->_ballons.push_back(Handle<LifeNode>(b));
    }
    ml->refillBalloons();
    ASSERT_EQ(stand->asks.size(), c.asks) << c.registered;
    for (float t : stand->asks) EXPECT_FLOAT_EQ(t, float(c.registered));
    if (c.asks) {
      EXPECT_EQ(ST.getNumber(kBalloonCountKey).value_or(-1), c.registered);
    }
  }
  // A fourth balloon: the oldest leaves play; three or fewer stay as they are.
  Handle<LifeNode> oldest = ml->_ballons.front();
  // The loop's last round left three registered, so this first call must remove nothing. The
  // fourth is then pushed at the back, which leaves the oldest at the front as the one to go.
  ml->updateBallonNum();
  EXPECT_EQ(ml->_ballons.size(), 3u);
  auto extra = std::make_shared<StaticNode>();
  ml->_bg->addChild(extra);
  ml->_ballons.push_back(Handle<LifeNode>(extra));
  ml->updateBallonNum();
  EXPECT_EQ(ml->_ballons.size(), 3u);
  EXPECT_TRUE(isNodeGone(oldest.get()));
  // No stand: the count is only stored.
  ml->_ballonBase = Handle<LifeNode>();
  ml->_ballons.clear();
  ml->judgeAddBalloon();
  EXPECT_EQ(ST.getNumber(kBalloonCountKey).value_or(-1), 0);
}

TEST_F(FrameTest, ShowEndsOnceByTheHangingLampOrAfterTenSeconds) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  auto* ufo = find<S_ufolamp>("S_ufolamp");
  ASSERT_NE(ufo, nullptr);
  for (bool byTap : {true, false}) {
    // Sound records add up over both rounds, so the end sound is compared with a count taken
    // before the show; for the start sound the totals 1 and 2 are written out.
    int ends = started("sfx26118031");
    tap(ufo);
    EXPECT_EQ(started("sfx26118030"), byTap ? 1 : 2);
    EXPECT_TRUE(ml->_effectLock);
    EXPECT_EQ(ml->_dots.size(), 54u);
    EXPECT_EQ(ml->_stars.size(), 14u);
    EXPECT_FALSE(ufo->isVisible());
    // Kept in a local for the tap further down. While the show runs, the saved layout also holds
    // one S_normal entry, which must be gone once it ends.
    LifeNode* mask = ufo->_mask.get();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(countClass(savedLayout(), "S_normal"), 1);
    run(1);
    tap(ufo);  // out of sight and busy: nothing
    EXPECT_EQ(started("sfx26118030"), byTap ? 1 : 2);
    if (byTap) {
      tapAt(mask->getBoundingBoxWorld().center());
      EXPECT_EQ(started("sfx26118031"), ends + 1);
      // Runs past the ten-second limit although the tap has already ended the show, so a timer
      // left running would be caught as a second end sound.
      run(10);
    } else {
      // With the one second already run this makes 10.8 s, just past the show's own limit.
      run(9.8f);
    }
    EXPECT_EQ(started("sfx26118031"), ends + 1) << "one end only";
    EXPECT_FALSE(ml->_effectLock);
    EXPECT_FALSE(ufo->_isTouch);
    EXPECT_TRUE(ufo->isVisible());
    EXPECT_EQ(ml->_ufoLine.get(), nullptr);
    EXPECT_EQ(countClass(savedLayout(), "S_normal"), 0);
    EXPECT_EQ(ufo->_mask.get(), nullptr);
    for (auto& h : ml->_effectNodes) EXPECT_TRUE(h->isVisible());
  }
}

TEST_F(FrameTest, LeavingDuringAShowKeepsNoMaskInTheLayout) {
  enter();
  tap(find("S_ufolamp"));
  run(1);
  leave();
  // Checked both in the list saved on leaving and after the next entry, since a stored mask would
  // be rebuilt with the place.
  EXPECT_EQ(countClass(savedLayout(), "S_normal"), 0);
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(countClass(savedLayout(), "S_normal"), 0);
  EXPECT_FALSE(ml->_effectLock);
}

TEST_F(FrameTest, StarLampsAndTheWallLampStepTheShadeAndKeepTheirState) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  auto* star = find<S_starlamp>("S_starlamp", 1, 1);
  auto* cloudStar = find<S_starlamp>("S_starlamp", 1, 2);
  auto* lamp = find<S_lamp>("S_lamp");
  ASSERT_TRUE(star && cloudStar && lamp);
  // Steps are measured from this level, so the test does not depend on the shade the place opens
  // with.
  int start = maskLevel();
  struct Case {
    LifeNode* node;
    int step;
  };
  for (Case c : {Case{star, 15}, Case{cloudStar, 3}, Case{lamp, 20}}) {
    // The level is read right after the touch, with no run between: maskLevel() prefers the
    // strip's _maskLevel, when set, to the mask's current opacity.
    c.node->onTouchBegan2(0, 0, {});
    EXPECT_EQ(maskLevel(), start + c.step);
    c.node->onTouchBegan2(0, 0, {});
    EXPECT_EQ(maskLevel(), start);
  }
  // Left dark and off, they open so the next time.
  star->onTouchBegan2(0, 0, {});
  lamp->onTouchBegan2(0, 0, {});
  run(1);
  leave();
  enter();
  EXPECT_EQ(find("S_starlamp", 1, 1)->_status, 2);
  EXPECT_EQ(find<S_lamp>("S_lamp")->_openTag, 2);
  // The steps of the two lamps left off add up: 15 for the star and 20 for the wall lamp, 35 above
  // the start.
  EXPECT_EQ(maskLevel(), start + 15 + 20);
}

TEST_F(FrameTest, ADarkLampHangsLitInTheShowAndComesBackDark) {
  MainLayer* ml = enter();
  auto* star = find<S_starlamp>("S_starlamp", 2);
  ASSERT_NE(star, nullptr);
  star->onTouchBegan2(0, 0, {});
  // Taken after the lamp has gone dark, so the last check shows that the show brings the shade
  // back to this level and not to the lit one.
  int level = maskLevel();
  ml->startUfoEffeft();
  ASSERT_NE(star->_lamp.get(), nullptr);
  auto* copy = dynamic_cast<S_starlamp*>(star->_lamp.get());
  ASSERT_NE(copy, nullptr);
  // The original is off, yet its hanging copy has its light on; the copy takes over the id but
  // does not enlarge the list of effect nodes.
  EXPECT_TRUE(copy->_light->isVisible());
  EXPECT_EQ(copy->_id, star->_id);
  EXPECT_EQ(ml->_effectNodes.size(), 8u) << "a copy registers nowhere";
  ml->stopAllEffect();
  run(1.5f);
  EXPECT_EQ(star->_status, 2);
  EXPECT_EQ(maskLevel(), level);
  EXPECT_TRUE(star->isVisible());
}

TEST_F(FrameTest, CurtainLeftClosedOpensClosedOnItsLastFrame) {
  enter();
  auto* c = find<S_curtain>("S_curtain");
  ASSERT_NE(c, nullptr);
  int closes = started("sfx26118009");
  c->onTouchBegan2(0, 0, {});
  c->onTouchBegan2(0, 0, {});  // within 0.5 s: one motion
  EXPECT_EQ(started("sfx26118009"), closes + 1);
  EXPECT_EQ(c->_status, 2);
  run(1);
  leave();
  // The count is taken again before entering, so an unchanged number means the curtain was put
  // straight on its last frame, without replaying the closing.
  closes = started("sfx26118009");
  enter();
  c = find<S_curtain>("S_curtain");
  EXPECT_EQ(c->_status, 2);
  EXPECT_EQ(started("sfx26118009"), closes);
  EXPECT_EQ(c->_curtainTbl.front()->getTexture()->path(), "nursery/static/curtain/1/8.png");
}

}  // namespace
}  // namespace town::nursery::testing
