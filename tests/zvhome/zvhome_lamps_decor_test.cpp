// Lamps and their shade on the strip, the clock on the device time, the photo's slide and the
// dustbin that swallows props for good.
#include <cmath>
#include <ctime>
#include <vector>

#include "app/zvhome/node/S_decor.h"
#include "app/zvhome/node/S_lamps.h"
#include "engine/random.h"
#include "zvhome_ground_fixture.h"

namespace town::zvhome::test {
namespace {

// A shade mask of another base opacity (its `opacity` param) in place of the home's own, made
// by the first entry of a test layout.
class TestShadeMask : public StaticNode {
 public:
  void loadDisplay() override {}
  // Reads the base from this entry's own params, falling back to 100, and hands the mask to the
  // layer so that lamps loaded later shift that base.
  void loadOther() override {
    Strip* s = LifeTool.strip();
    if (!s) return;
    int base = _myInfo.get("params").get("opacity").asInt(100);
    auto mask = LayerColor::create(Color4B(0, 0, 0, 255), Size(100, 100));
    s->addChild(mask, 9995);
    if (auto* layer = LifeTool.layer()) layer->loadShadeMask(base, mask.get());
  }
  bool hasTapHandlers() const override { return false; }
};

class LampsDecorTest : public GroundFloorTest {
 protected:
  // The class is registered after the base set-up and before any enter(), so that a layout entry
  // named S_testShadeMask can be built.
  void SetUp() override {
    GroundFloorTest::SetUp();
    PackageRegistry::instance().find("zvhome")->add<TestShadeMask>(
        "app.zvhome.node.S_testShadeMask");
  }
  void TearDown() override {
    // Done after each test, so a clock override cannot leak into the next one even when a failed
    // ASSERT ends the test early.
    deviceClock().clearOverride();
    GroundFloorTest::TearDown();
  }
  // Enters with a shade mask of opacity 100 on the strip.
  Node* enterShaded(std::initializer_list<Value> items) {
    // The mask entry goes first so that the base is in place before the lamps add their shade to
    // it.
    Value list = layout({layoutEntry("S_testShadeMask", {0, 0}, Value::object({{"opacity", 100}}))});
    for (auto& v : items) list.push(v);
    enter(list);
    return mask();
  }
  // Looks the mask up afresh on each call and gives null without a strip or a mask. Fetch it again
  // after revisit().
  static Node* mask() { return LifeTool.strip() ? LifeTool.strip()->_mask.get() : nullptr; }
  static Value lamp(Point at, bool on) {
    return layoutEntry("S_desk_lamp", at, Value::object({{"tag", 1}, {"isOpen", on}, {"z", -9000}}));
  }
};

TEST_F(LampsDecorTest, LampsThatAreOffDarkenTheShadeAndSwitchingThemOnBringsItBackExactly) {
  Node* mask = enterShaded({lamp({600, 300}, false), lamp({900, 300}, false)});
  ASSERT_NE(mask, nullptr);
  // Base 100 plus 10 for each of the two unlit desk lamps.
  EXPECT_EQ(mask->getOpacity(), 120);
  auto* a = find<S_desk_lamp>("S_desk_lamp", 1);
  auto* b = find<S_desk_lamp>("S_desk_lamp", 2);
  EXPECT_FALSE(a->_openType->isVisible());
  tap(a);
  tap(b);
  EXPECT_EQ(mask->getOpacity(), 100);
  EXPECT_EQ(sounds("sfx26106006"), 2);
}

TEST_F(LampsDecorTest, TheHomesOwnShadeMaskIsClearUntilALampGoesOffAndKeepsItsSumPastTheEnds) {
  // There is no test mask here, so the base is 0. The room lamp's openTag 2 is its unlit state.
  enter(layout({lamp({600, 300}, false),
                layoutEntry("S_lamp", {900, 400}, Value::object({{"tag", 2}, {"openTag", 2}, {"z", -9000}}))}));
  Strip* s = LifeTool.strip();
  ASSERT_TRUE(s && s->_mask);
  EXPECT_EQ(s->_mask->getOpacity(), 30);  // 10 for the desk lamp, 20 for the room lamp
  auto* desk = find<S_desk_lamp>("S_desk_lamp");
  LifeNode* room = find("S_lamp");
  tap(desk);
  // Outlasts the 0.3 s squash, during which a lamp ignores taps; the waits below serve the same
  // end.
  run(0.4f);
  // The room lamp answers over the picture it shows, off its unlit one.
  tapAt(room->getTouchBox().center());
  run(0.4f);
  EXPECT_EQ(s->_mask->getOpacity(), 0);
  // _maskLevel holds the unclipped sum, while the opacity shows it held within 0 to 255.
  EXPECT_EQ(*s->_maskLevel, 0);
  // Shifts beyond the shown range are kept, so undoing them gives the opacity back exactly.
  layer()->loadShadeMask(250, s->_mask.get());
  tap(desk);
  run(0.4f);
  tapAt(room->getTouchBox().center());
  run(0.4f);
  EXPECT_EQ(s->_mask->getOpacity(), 255);
  // 250 + 10 + 20 = 280, shown as 255.
  EXPECT_EQ(*s->_maskLevel, 280);
  tap(desk);
  run(0.4f);
  tapAt(room->getTouchBox().center());
  run(0.4f);
  // 280 - 30 = 250. Had the clipped 255 been stored, this would come out as 225.
  EXPECT_EQ(s->_mask->getOpacity(), 250);
}

TEST_F(LampsDecorTest, ALampsStateIsSavedAndItsShadeComesBackWithIt) {
  enterShaded({lamp({600, 300}, true),
               layoutEntry("S_lamp", {900, 400}, Value::object({{"tag", 2}, {"z", -9000}}))});
  tap(find("S_desk_lamp"));
  tap(find("S_lamp"));
  revisit();  // leaving writes the states; the new visit applies them
  // The class name is needed: the local variable hides the method of the same name, even in its
  // own initializer.
  Node* mask = LampsDecorTest::mask();
  ASSERT_NE(mask, nullptr);
  auto* desk = find<S_desk_lamp>("S_desk_lamp");
  auto* room = find<S_lamp>("S_lamp");
  EXPECT_FALSE(desk->_isOpen);
  // The default of true makes a missing key fail the test, so the state must really have been
  // written.
  EXPECT_FALSE(params(desk).get("isOpen").asBool(true));
  EXPECT_EQ(room->_openTag, 2);
  EXPECT_EQ(params(room).get("openTag").asInt(), 2);
  EXPECT_TRUE(room->_closeType->isVisible());
  EXPECT_FALSE(room->_openType->isVisible());
  EXPECT_EQ(mask->getOpacity(), 100 + 10 + 20);
}

TEST_F(LampsDecorTest, ASecondTapDuringTheSquashChangesNothing) {
  enterShaded({lamp({600, 300}, true),
               layoutEntry("S_small_lamp", {900, 300}, Value::object({{"tag", 1}, {"z", -9000}}))});
  auto* desk = find<S_desk_lamp>("S_desk_lamp");
  auto* small = find<S_small_lamp>("S_small_lamp");
  tap(desk);
  tap(desk);  // within 0.3 s
  // A second accepted tap would have switched the lamp back on.
  EXPECT_FALSE(desk->_isOpen);
  tap(small);
  tap(small);
  EXPECT_EQ(small->_openTag, 2);
  // The star lamp plays the desk lamp's switch sounds.
  EXPECT_EQ(sounds("sfx26106005"), 2);
  EXPECT_EQ(sounds("sfx26104114"), 0);
}

TEST_F(LampsDecorTest, TheClockShowsTheDeviceTimeAndStepsItsSecondHand) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 4;
  t.tm_mday = 10;
  t.tm_hour = 15;
  t.tm_min = 40;
  t.tm_sec = 30;
  // Lets mktime work out daylight saving, so the local time stays 15:40:30 in any time zone.
  t.tm_isdst = -1;
  std::time_t when = std::mktime(&t);
  // The override returns the same second on each call, so the step checked after run(1) comes from
  // the clock's own ticking.
  deviceClock().setOverride([when] { return when; });
  enter(layout({layoutEntry("S_clock", {600, 500}, Value::object({{"z", -9700}}))}));
  auto* clock = find<S_clock>("S_clock");
  ASSERT_NE(clock, nullptr);
  EXPECT_FLOAT_EQ(clock->_secondHand->getRotation(), 180);
  // 40 min * 6 + 30 s * 0.1 = 243 degrees.
  EXPECT_NEAR(clock->_minuteHand->getRotation(), 243, 0.05f);
  // 3 * 30 + 40 * 0.5 = 110 degrees. The seconds are left out: their 0.25 would exceed the
  // tolerance. fmod accepts a hand turned by 15 hours as well as by 3.
  EXPECT_NEAR(std::fmod(clock->_hourHand->getRotation(), 360.f), 110, 0.05f);
  run(1);
  EXPECT_FLOAT_EQ(clock->_secondHand->getRotation(), 186);
  // After a full turn the hand goes on at 6, never 366.
  float a = 354;
  std::vector<float> steps;
  // Each result is fed back in: 354 gives 360, which is kept as it is, then 6, then 12.
  for (int i = 0; i < 3; ++i) steps.push_back(a = S_clock::nextSecond(a));
  EXPECT_EQ(steps, (std::vector<float>{360, 6, 12}));
}

TEST_F(LampsDecorTest, APhotoSlidUpComesBackSlidUpAndIgnoresTapsWhileSliding) {
  enter(layout({layoutEntry("S_photo", {600, 400}, Value::object({{"z", -9700}}))}));
  auto* photo = find<S_photo>("S_photo");
  tap(photo);
  EXPECT_TRUE(photo->_isOpen);
  tap(photo);  // still sliding
  EXPECT_TRUE(photo->_isOpen);
  // The state is in the params while the slide still runs, so leaving at this point keeps it.
  EXPECT_TRUE(params(photo).get("isOpen").asBool());
  revisit();
  photo = find<S_photo>("S_photo");
  // The layout's 400 plus a slide of 100.
  EXPECT_FLOAT_EQ(photo->getPositionY(), 500);
}

TEST_F(LampsDecorTest, APropSwallowedByTheDustbinIsGoneAfterReEntry) {
  enter(layout({layoutEntry("S_dustbin", {700, 100}, Value::object({{"z", -1300}})),
                layoutEntry("D_cup", {400, 60}, sized(40, 30)),
                layoutEntry("D_plate", {300, 60}, sized(40, 30))}));
  // The layout entry is S_dustbin, but the node goes by a class name with a small s, and lookups
  // must use that.
  auto* bin = find("s_dustbin");
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(bin->className(), "s_dustbin");
  drop(find("D_cup"), bin, {35, 40}, 1.5f);
  EXPECT_EQ(find("D_cup"), nullptr);
  revisit();
  EXPECT_EQ(find("D_cup"), nullptr);
  // The untouched plate shows that the layout did come back, so the missing cup is not just an
  // empty place.
  EXPECT_NE(find("D_plate"), nullptr);
}

TEST_F(LampsDecorTest, LeavingDuringTheSwallowDoesNotBringThePropBack) {
  enter(layout({layoutEntry("S_dustbin", {700, 100}, Value::object({{"z", -1300}})),
                layoutEntry("D_cup", {400, 60}, sized(40, 30))}));
  drop(find("D_cup"), find("s_dustbin"), {35, 40}, 0.05f);  // still jumping into the bin
  revisit();
  // The loss counts from the drop, without waiting for the jump to end.
  EXPECT_EQ(find("D_cup"), nullptr);
}

TEST_F(LampsDecorTest, AnItemFlooredBesideTheBinLandsLeftOfItNeverAboveY100) {
  enter(layout({layoutEntry("S_dustbin", {700, 100}, Value::object({{"z", -1300}})),
                layoutEntry("D_cup", {700, 300}, sized(40, 30))}));
  auto* bin = find<S_dustbin>("s_dustbin");
  // The cup starts at the bin's own x and 200 above it, so it has to move both sideways and down.
  LifeNode* cup = find("D_cup");
  S_dustbin::placeNodeSide(bin, cup);
  run(1.5f);
  Rect cb = cup->getBoundingBoxWorld(), bb = bin->getBoundingBoxWorld();
  EXPECT_LE(cb.getMaxX(), bb.getMinX() - 15 + 0.5f);
  // With the line above, this puts the cup's right edge 15 to 20 units left of the bin, give or
  // take 0.5.
  EXPECT_GE(cb.getMaxX(), bb.getMinX() - 20 - 0.5f);
  EXPECT_LE(bottomIn(cup, strip()).y, 100 + 0.5f);
}

}  // namespace
}  // namespace town::zvhome::test
