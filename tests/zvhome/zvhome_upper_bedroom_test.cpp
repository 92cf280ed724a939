// The parents' bedroom: the speaker that switches the home's music and remembers it, the window
// sill, and the wardrobe whose open halves follow from its sliding doors.
#include "app/zvhome/node/S_cloth_cabinet.h"
#include "app/zvhome/node/S_sound.h"
#include "host/services/sound.h"
#include "upper_fixture.h"

namespace town::zvhome::upperfloor {
namespace {

// ---------------- Speaker and sill ----------------

const Point kSill(500, 400);  // its own space starts at (320, 400)
Point sillLocal(float x, float y) { return Point(kSill.x - 180 + x, kSill.y + y); }

class UpperSpeakerTest : public UpperRoomsTest {
 protected:
  void SetUp() override {
    UpperRoomsTest::SetUp();
    preset({layoutEntry("S_window", kSill, Value(),
                  {layoutEntry("S_sound", Point(281.9f, 28.8f),
                         Value::object({{"tag", 1}, {"status", 2}}))}),
            layoutEntry("D_aromatherapy", Point(200, 60),
                  Value::object({{"imgName", "zvhome/2/dynamic/window/aromatherapy.png"}})),
            layoutEntry("D_normal", Point(600, 60), Value::object({{"size", 2.51}})),
            layoutEntry("R_child", Point(900, 60))});
  }
  S_sound* speaker() { return find<S_sound>("S_sound"); }
  static double musicVolume() {
    auto st = soundSystem().state(layer()->_musicTable.front());
    return st ? st->volume : -1;
  }
  static int fadesToward(double v) {
    int n = 0;
    SoundHandle h = layer()->_musicTable.front();
    for (auto& r : soundSystem().records())
      if (r.op == "fade" && r.handle == h.id() && r.value && *r.value == v && r.seconds &&
          *r.seconds == 0.5)
        ++n;
    return n;
  }
};

TEST_F(UpperSpeakerTest, SwitchesTheMusicAndTheStoredKeyAcrossVisits) {
  ASSERT_NE(enter(), nullptr);
  S_sound* s = speaker();
  ASSERT_NE(s, nullptr);
  // First visit, no key: on, pulsing, the notes fly, 2 stored.
  EXPECT_EQ(s->_status, S_sound::kOn);
  EXPECT_TRUE(s->isPulsing());
  EXPECT_EQ(s->_particles.size(), 3u);
  EXPECT_EQ(layer()->_bgmStatus, 2);
  EXPECT_EQ(ST.getNumber(S_sound::kStatusKey), 2);
  EXPECT_EQ(musicVolume(), 1);

  tapNode(s);
  run(0.6f);
  EXPECT_EQ(s->_status, S_sound::kOff);
  EXPECT_FALSE(s->isPulsing());
  EXPECT_EQ(ST.getNumber(S_sound::kStatusKey), 1);
  EXPECT_EQ(layer()->_bgmStatus, 1);
  EXPECT_EQ(musicVolume(), 0);
  for (auto& p : s->_particles) EXPECT_FALSE(p->isActive());
  EXPECT_EQ(savedParams("S_sound").get("status").asInt(), 1);

  // Back on the next visit: off, still, silent; 1 stored again.
  leave();
  ASSERT_NE(enter(), nullptr);
  s = speaker();
  run(0.6f);
  EXPECT_EQ(s->_status, S_sound::kOff);
  EXPECT_FALSE(s->isPulsing());
  EXPECT_EQ(layer()->_bgmStatus, 1);
  EXPECT_EQ(musicVolume(), 0);
  EXPECT_EQ(ST.getNumber(S_sound::kStatusKey), 1);

  // Two quick taps: on and off again, one fade each, the last towards silence.
  int up = fadesToward(1), down = fadesToward(0);
  tapNode(s);
  tapNode(s);
  run(0.6f);
  EXPECT_EQ(s->_status, S_sound::kOff);
  EXPECT_EQ(fadesToward(1) - up, 1);
  EXPECT_EQ(fadesToward(0) - down, 1);
  EXPECT_EQ(musicVolume(), 0);
  EXPECT_EQ(s->_particles.size(), 3u);  // the second switch-on restarted the same three
  tapNode(s);
  run(0.6f);
  EXPECT_EQ(musicVolume(), 1);
  EXPECT_EQ(layer()->_bgmStatus, 2);
}

TEST_F(UpperRoomsTest, WindUpSpeakerTurnsAndIgnoresTapsWithoutATrackSwitch) {
  preset({layoutEntry("S_window", kSill, Value(),
                {layoutEntry("S_sound", Point(281.9f, 28.8f), Value::object({{"tag", 2}}))})});
  ST.setNumber(S_sound::kStatusKey, 1);
  ASSERT_NE(enter(), nullptr);
  auto* s = find<S_sound>("S_sound");
  ASSERT_TRUE(s && s->_bar.get());
  EXPECT_EQ(s->_status, S_sound::kOn);
  EXPECT_TRUE(s->isPulsing());
  EXPECT_GT(s->_bar->getNumberOfRunningActions(), 0);
  tapNode(s);
  EXPECT_EQ(s->_status, S_sound::kOn);
  // The home's music setting belongs to the ordinary speaker alone.
  EXPECT_EQ(ST.getNumber(S_sound::kStatusKey), 1);
  EXPECT_EQ(layer()->_bgmStatus, 1);
  EXPECT_EQ(layer()->publishedNode<S_sound>("_radio"), s);
}

TEST_F(UpperSpeakerTest, SillKeepsSmallPropsAndLetsTheRestDownBehindIt) {
  ASSERT_NE(enter(), nullptr);
  auto* window = find("S_window");
  auto* small = find("D_aromatherapy");  // 40 wide
  auto* wide = find("D_normal");         // 251 wide
  auto* child = find("R_child");
  ASSERT_TRUE(window && small && wide && child);
  // Released on the speaker: declined by it and taken by the sill under it.
  ASSERT_TRUE(dragTo(small, sillLocal(285, 60)));
  EXPECT_EQ(small->getParent(), window);
  EXPECT_NEAR(window->convertToNodeSpace(bottomOf(small)).x, 285, 0.01);
  // Clamped to the sill's right end (brought from the floor: a holder does not take back what
  // was just lifted out of it).
  ASSERT_TRUE(dragTo(small, Point(200, 60)));
  ASSERT_TRUE(dragTo(small, sillLocal(350, 40)));
  EXPECT_EQ(small->getParent(), window);
  Point b = window->convertToNodeSpace(bottomOf(small));
  EXPECT_NEAR(b.x, 340, 0.01);
  EXPECT_GE(b.y, 20 - 0.01);
  EXPECT_LE(b.y, 27 + 0.01);
  for (LifeNode* n : {wide, child}) {
    ASSERT_TRUE(dragTo(n, sillLocal(150, 40)));
    EXPECT_EQ(n->getParent(), strip());
    EXPECT_LT(bottomOf(n).y, kSill.y);
  }
}

// ---------------- Wardrobe ----------------

const Point kWardrobe(600, 264.9f);  // its own space starts at (385, 264.9)
Point wardrobeLocal(float x, float y) { return Point(kWardrobe.x - 215 + x, kWardrobe.y + y); }

class UpperWardrobeTest : public UpperRoomsTest {
 protected:
  void SetUp() override {
    UpperRoomsTest::SetUp();
    Value door = Value::object({{"dir", "right"}, {"status", 2}, {"z", 999}});
    preset({layoutEntry("S_cloth_cabinet", kWardrobe,
                  Value::object({{"status", Value::list({2, 1})}, {"z", -9000}}),
                  {layoutEntry("S_sliding_door", Point(118.1f, 45.6f), door),
                   layoutEntry("S_sliding_door", Point(310.9f, 45.6f), door)}),
            layoutEntry("D_aromatherapy", Point(200, 60),
                  Value::object({{"imgName", "zvhome/2/dynamic/window/aromatherapy.png"}}))});
  }
  S_cloth_cabinet* cabinet() { return find<S_cloth_cabinet>("S_cloth_cabinet"); }
  S_sliding_door* door(int i) { return find<S_sliding_door>("S_sliding_door", i); }
  using Pair = std::array<int, 2>;
};

TEST_F(UpperWardrobeTest, StatusPairFollowsTheDoorsAtStartEveryTapAndTheNextVisit) {
  ASSERT_NE(enter(), nullptr);
  S_cloth_cabinet* cab = cabinet();
  ASSERT_TRUE(cab && door(1) && door(2));
  // Two closed right doors both stand over the right half: the left half is open.
  EXPECT_EQ(cab->_statusPair, (Pair{1, 2}));
  EXPECT_FLOAT_EQ(door(1)->getPositionX(), S_sliding_door::kRightX);
  EXPECT_FLOAT_EQ(door(2)->getPositionX(), S_sliding_door::kRightX);

  // A prop goes onto the open left half's shelf.
  LifeNode* prop = find("D_aromatherapy");
  ASSERT_TRUE(dragTo(prop, wardrobeLocal(100, 80)));
  EXPECT_EQ(prop->getParent(), cab);
  ASSERT_TRUE(dragTo(prop, Point(200, 60)));

  // The front door opens over the left half: both halves covered at once; a second tap while
  // it slides is ignored.
  S_sliding_door* front = door(2);
  Point onRight = wardrobeLocal(310.9f, 200);
  tap(onRight);
  EXPECT_EQ(front->_status, S_sliding_door::kOpen);
  EXPECT_EQ(cab->_statusPair, (Pair{2, 2}));
  run(0.4f);
  tap(front->getBoundingBoxWorld().center());
  run(0.5f);
  EXPECT_EQ(front->_status, S_sliding_door::kOpen);
  EXPECT_NEAR(front->getPositionX(), S_sliding_door::kLeftX, 0.01);

  // Covered halves decline props.
  ASSERT_TRUE(dragTo(prop, wardrobeLocal(100, 80)));
  EXPECT_NE(prop->getParent(), cab);

  // The other door too: the right half opens.
  tap(onRight);
  run(0.9f);
  EXPECT_EQ(cab->_statusPair, (Pair{2, 1}));

  leave();
  ASSERT_NE(enter(), nullptr);
  cab = cabinet();
  EXPECT_EQ(cab->_statusPair, (Pair{2, 1}));
  EXPECT_EQ(door(1)->_status, S_sliding_door::kOpen);
  EXPECT_NEAR(door(1)->getPositionX(), S_sliding_door::kLeftX, 0.01);
  EXPECT_NEAR(door(2)->getPositionX(), S_sliding_door::kLeftX, 0.01);
  EXPECT_EQ(savedParams("S_sliding_door", 2).get("status").asInt(), 1);
}

TEST_F(UpperWardrobeTest, ShelvesOfTheOpenRightHalf) {
  ASSERT_NE(enter(), nullptr);
  S_cloth_cabinet* cab = cabinet();
  // Open both doors so that they stand over the left half.
  tap(wardrobeLocal(310.9f, 200));
  run(0.9f);
  tap(wardrobeLocal(310.9f, 200));
  run(0.9f);
  ASSERT_EQ(cab->_statusPair, (Pair{2, 1}));
  LifeNode* prop = find("D_aromatherapy");
  struct Case {
    Point drop;
    float x, minY, maxY;
  };
  for (Case k : {Case{{420, 70}, 385, 50, 65}, Case{{420, 120}, 385, 140, 150}}) {
    SCOPED_TRACE(k.drop.y);
    ASSERT_TRUE(dragTo(prop, Point(200, 60)));
    ASSERT_TRUE(dragTo(prop, wardrobeLocal(k.drop.x, k.drop.y)));
    ASSERT_EQ(prop->getParent(), cab);
    Point b = cab->convertToNodeSpace(bottomOf(prop));
    EXPECT_NEAR(b.x, k.x, 0.01);
    EXPECT_GE(b.y, k.minY - 0.01);
    EXPECT_LE(b.y, k.maxY + 0.01);
  }
}

}  // namespace
}  // namespace town::zvhome::upperfloor
