// The Christmas house's frame: package start and its stored table, the scene id, the layout
// table, the two tracks and the radio's hold on track 1, and the two snowfalls.
#include "app/christmashouse/node/S_radio.h"
#include "christmashouse_fixture.h"
#include "com/DataConfigChristmashouse.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "host/services/analytics.h"

namespace town::christmashouse {
namespace {

using ChristmasFrameTest = ChristmasTest;

TEST_F(ChristmasFrameTest, FirstVisitBuildsAndSavesTheWholeTableUnderScene32) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->_sceneId, 32);
  EXPECT_EQ(LifeTool.getSceneIdByName("market_christmashouse"), 32);
  EXPECT_TRUE(ml->_drawCard.empty());
  leave();
  // The layout is read after leaving the scene. The 29 are its top-level entries, one for each
  // node standing directly in the place.
  Value saved = savedLayout();
  EXPECT_EQ(saved.size(), 29u);
  // countEntries also descends into children and skips a PartNode together with everything below
  // it, so 119 is the size of the whole tree.
  EXPECT_EQ(countEntries(saved), 119);
  // The stored copy is the installed table, written again on every start.
  const std::string key = std::string("market_christmashouse_") + DataConfigChristmashouse::keyOf("christmashouse");
  EXPECT_EQ(key, "market_christmashouse_MARKET_CHRISTMASHOUSE_CONFIG");
  Value stored = storageBackend().get(key);
  EXPECT_EQ(stored.size(), 29u);
  EXPECT_EQ(countEntries(stored), 119);
  // Emptying the table first gives the reload something to restore. Otherwise the 29 entries read
  // above would still be there, and the check would pass without a write.
  ST.setTable("MARKET_CHRISTMASHOUSE_CONFIG", Value::table());
  ASSERT_TRUE(PackageRegistry::instance().load("christmashouse"));
  EXPECT_EQ(storageBackend().get(key).size(), 29u);
  EXPECT_EQ(countEntries(savedLayout()), 119);
}

TEST_F(ChristmasFrameTest, AnEntrySceneIdIsKept) {
  MainLayer* ml = enter(Value::object({{"sceneId", Value(30)}, {"isDiyhouse", Value(true)}}));
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->_sceneId, 30);
  // The fire's glow belongs to scene 32 only.
  auto* fire = findNode("S_wood_fire");
  ASSERT_NE(fire, nullptr);
  // The layer points at the fire under scene 30 just as it does under 32.
  EXPECT_EQ(ml->_fire.get(), fire);
}

TEST_F(ChristmasFrameTest, TracksStartTogetherAndTheRadioHoldsTrackOne) {
  // `saved` is the radio status the place is left with, and `trackOneAfter` the volume track 1
  // must reach once the game has started on the next visit.
  struct Case {
    int saved;
    double trackOneAfter;
  };
  for (Case c : {Case{2, 1.0}, Case{1, 0.0}}) {
    SCOPED_TRACE(c.saved);
    MainLayer* ml = enter();
    ASSERT_NE(ml, nullptr);
    ASSERT_EQ(ml->_musicTable.size(), 2u);
    auto* radio = findNode<S_radio>("S_radio");
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(ml->_radio.get(), radio);
    // A radio starts at status 2, so the first case needs no tap. The second finds the saved 2 and
    // taps once to reach 1.
    if (radio->_status != c.saved) radio->onTouchBegan2(0, 0, {});
    leave();
    game->enterScene(kSceneName, Value::table());
    // One step builds the scene without starting the game. enter() would run 0.2 s and miss this
    // state.
    Director::instance().step();
    ml = layer();
    ASSERT_NE(ml, nullptr);
    // Built with track 1 raised at once and track 2 silent, before game start.
    bool started = false;
    for (auto& r : soundSystem().records())
      if (r.id == "bgm26102022" && r.op == "fade" && r.value == 1.0 && r.seconds == 0.0) started = true;
    EXPECT_TRUE(started);
    EXPECT_EQ(volume(ml->track(2)), 0);
    // After the start, status 2 leaves track 1 at full volume and status 1 brings it down to 0.
    // Track 2 stays silent in both cases.
    run(0.6f);
    EXPECT_NEAR(volume(ml->track(1)), c.trackOneAfter, 1e-6);
    EXPECT_EQ(volume(ml->track(2)), 0);
    leave();
  }
}

TEST_F(ChristmasFrameTest, RadioTapsAreUnlockedAndReuseTheirEmitters) {
  MainLayer* ml = enter();
  auto* radio = findNode<S_radio>("S_radio");
  ASSERT_NE(radio, nullptr);
  ASSERT_EQ(radio->_status, 2);
  auto* first = radio->_particles[0].get();
  ASSERT_NE(first, nullptr);
  run(0.1f);  // mid-pulse
  radio->onTouchBegan2(0, 0, {});
  radio->onTouchBegan2(0, 0, {});
  // From status 2 the three taps give 1, 2 and 1, and the fourth one below returns to 2.
  radio->onTouchBegan2(0, 0, {});
  EXPECT_EQ(radio->_status, 1);
  // Each tap puts the base scale back before pulsing again, so taps in mid-pulse can't make the
  // radio grow step by step.
  EXPECT_FLOAT_EQ(radio->getScaleX(), relativeScale(radio->getParent(), radio->_size));
  EXPECT_FALSE(radio->_particles[2].get()->isActive());
  EXPECT_EQ(radio->_myInfo.get("params").get("status").asInt(), 1);
  radio->onTouchBegan2(0, 0, {});
  // The same pointer as before shows that the emitter was restarted, not built a second time.
  EXPECT_EQ(radio->_particles[0].get(), first);
  EXPECT_TRUE(first->isActive());
  run(0.6f);
  EXPECT_NEAR(volume(ml->track(1)), 1, 1e-6);
  EXPECT_TRUE(radio->_ignoreDetect);
}

TEST_F(ChristmasFrameTest, SnowFallsOnlyOverBothEnds) {
  MainLayer* ml = enter();
  run(4);
  int flakes = 0;
  for (auto& c : ml->_bg->getChildren()) {
    auto* s = dynamic_cast<Sprite*>(c.get());
    // Flakes share the background with the furniture, so they are told apart by their texture
    // path.
    if (!s || !s->getTexture() || s->getTexture()->path() != MainLayer::kSnowPicture) continue;
    ++flakes;
    float x = s->getPositionX();
    EXPECT_TRUE(x < 1000 || x > 3500) << x;
    EXPECT_EQ(s->getLocalZOrder(), 9999);
  }
  EXPECT_GT(flakes, 4);
  EXPECT_LE(flakes, 2 * 8 * 8);
}

TEST_F(ChristmasFrameTest, SnowWavesStayWithinTheirRange) {
  MainLayer* ml = enter();
  // A holder of its own keeps this wave apart from the snow the layer is already dropping.
  auto holder = Node::create();
  ml->addChild(holder);
  ml->loadSnows(holder.get(), 3, 8, {100, 120});
  EXPECT_EQ(ml->loadSnows(nullptr, 3, 8, {0, 1}), nullptr);
  int made = 0;
  for (auto& c : holder->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(c.get())) {
      ++made;
      EXPECT_GE(s->getPositionX(), 100);
      // A flake may start up to 15 units past the upper end of the range, but not before its lower
      // end.
      EXPECT_LE(s->getPositionX(), 120 + 15);
    }
  EXPECT_GE(made, 1);
  EXPECT_LE(made, 8);
}

}  // namespace
}  // namespace town::christmashouse
