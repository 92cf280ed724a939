// The hospital's frame: entry parameters and preloads, first-run key, backdrops (pictures,
// night, clock, washroom registration, walk polygons), the pop-up guard, the ground floor's
// pick-up hooks and the back key.
#include <ctime>

#include "app/hospital/node/Floor1.h"
#include "app/hospital/node/Floor2.h"
#include "app/hospital/node/PopupElevator.h"
#include "host/popup/base_popup.h"
#include "hospital_fixture.h"

namespace town::hospital::testing {
namespace {

class HospitalFrameTest : public HospitalTest {};

// Each row enters the hospital anew and checks what the scene and main layer made of the
// parameters. Without nowBgPoint the strip starts at -1720 times the scale minus the edge offset:
// with 1.2 and 10 that is -2064 - 10 = -2074. A given point replaces this start, as -900 does in
// the last row.
TEST_F(HospitalFrameTest, EntryParametersAndPreloads) {
  struct Row {
    const char* what;
    Value params;
    double scale, yOffset;
    int floor;
    float x;
    size_t preloads;
  };
  const Row rows[] = {
      {"none", Value::table(), 1, 0, 1, -1720, 65},
      {"scaled, with an edge offset", Value::table(), 1.2, 10, 1, -1720 * 1.2f - 10, 65},
      {"isFloorMove false", Value::object({{"isFloorMove", false}}), 1, 0, 1, -1720, 65},
      {"floor 2", Value::object({{"nowIndex", 2}}), 1, 0, 2, -1720, 6},
      {"strip point kept", Value::object({{"nowBgPoint", Value(Point(-900, 0))}}), 1, 0, 1, -900, 65},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Director::instance().reset();
    globals.set("MARKET_BG_SCALE2", r.scale);
    globals.set("Y_OFFSET", r.yOffset);
    // The entry gets its own copy. With a shared table the last check of the loop would compare a
    // table with itself, and would pass even if entering had added nowBgPoint to it.
    Value params = r.params.deepCopy();
    MainLayer* ml = enter(params);
    ASSERT_NE(ml, nullptr);
    EXPECT_EQ(scene()->_nowIndex, r.floor);
    EXPECT_EQ(ml->_nowIndex, r.floor);
    EXPECT_EQ(ml->_sceneId, 10);
    // Expected in the row that passes false as well: the parameter does not reach the scene's
    // field.
    EXPECT_TRUE(scene()->_isFloorMove);
    EXPECT_FALSE(scene()->_arriveFloor);
    EXPECT_NEAR(ml->_bg->getPositionX(), r.x, 0.01);
    // The width is rounded down after scaling, so 1.2 gives 6840. The cast to float keeps this
    // arithmetic in the field's own precision.
    EXPECT_FLOAT_EQ(ml->_bg->myWidth, std::floor(5700 * float(r.scale)));
    // The counts are literals per floor, so a preload added to or dropped from a floor must be
    // matched in the rows.
    EXPECT_EQ(scene()->getResourcesInfos().size(), r.preloads);
    EXPECT_EQ(ml->getFloorNode(), ml->_bg.get());
    // The caller's table is left alone.
    EXPECT_EQ(params.has("nowBgPoint"), r.params.has("nowBgPoint"));
  }
  globals.set("MARKET_BG_SCALE2", 1);
  globals.set("Y_OFFSET", 0);
  // The class label is another name of the scene, not a second place of the hub.
  ASSERT_TRUE(game->enterScene("Hospital", Value::table()));
  // This entry bypasses enter(), so the time for the transition has to be run here.
  run(0.1f);
  ASSERT_NE(scene(), nullptr);
  EXPECT_EQ(scene()->name, "hospital");
  auto names = sceneRegistry().names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Hospital"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "hospital"), 1);
}

// Loading the package must tell a missing key from a stored zero. A test of the value alone would
// take the 0 for missing and write 1 over it on the second load.
TEST_F(HospitalFrameTest, FirstRunKeyWrittenOnceAndAStoredZeroKept) {
  auto& reg = PackageRegistry::instance();
  reg.load("hospital");
  EXPECT_EQ(ST.getNumber("MARKET_FIRSET_ENTER_SCENE10"), 1);
  ST.setNumber("MARKET_FIRSET_ENTER_SCENE10", 0);
  reg.load("hospital");
  EXPECT_EQ(ST.getNumber("MARKET_FIRSET_ENTER_SCENE10"), 0);
  // The main layer reads the versioned key into a field nothing else reads.
  globals.set("MARKET_VERSION", "7");
  // The suffix is the MARKET_VERSION set just above. Both must be in place before entering,
  // because the layer picks the value up on the way in.
  ST.setNumber("MARKET_FIRSET_ENTER_SCENE10_7", 3);
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->_firstEnterMark, 3);
}

// A fixed day at the given local time, with seconds at zero. The -1 lets mktime work out daylight
// saving for that day; a fixed 0 could shift the hour in some time zones.
std::time_t localTime(int hour, int minute) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 5;
  t.tm_mday = 1;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// The minute hand turns 6 degrees a minute, the hour hand 30 an hour plus half a degree a minute,
// on a 12-hour dial. So 15:30 gives 30 x 6 = 180 and 3 x 30 + 15 = 105, and 12:00 wraps to 0.
TEST_F(HospitalFrameTest, ClockHandsFollowTheLocalTime) {
  struct Row {
    int hour, minute;
    float minuteHand, hourHand;
  };
  const Row rows[] = {{15, 30, 180, 105}, {0, 0, 0, 0}, {12, 0, 0, 0}, {23, 59, 354, 359.5f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.hour) + ":" + std::to_string(r.minute));
    EXPECT_FLOAT_EQ(Floor1::minuteHandAngle(r.minute), r.minuteHand);
    EXPECT_FLOAT_EQ(Floor1::hourHandAngle(r.hour, r.minute), r.hourHand);
  }
  // Set before entering: enter() runs only 0.1 s, so the hands must already be right when the
  // floor is built, without waiting for the later update.
  deviceClock().setOverride([] { return localTime(15, 30); });
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  auto* floor = dynamic_cast<Floor1*>(ml->backdrop());
  ASSERT_NE(floor, nullptr);
  ASSERT_TRUE(floor->_clock && floor->_minuteHand && floor->_hourHand);
  EXPECT_FLOAT_EQ(floor->_minuteHand->getRotation(), 180);
  EXPECT_FLOAT_EQ(floor->_hourHand->getRotation(), 105);
  EXPECT_EQ(floor->_clock->getParent(), ml->_bg.get());
  EXPECT_EQ(floor->_clock->getLocalZOrder(), -9949);
  // Within a second of a change of time the hands follow.
  deviceClock().setOverride([] { return localTime(12, 0); });
  run(1.05f);
  EXPECT_FLOAT_EQ(floor->_minuteHand->getRotation(), 0);
  EXPECT_FLOAT_EQ(floor->_hourHand->getRotation(), 0);
}

// Pictures of the strip by path.
std::vector<Sprite*> stripPictures(Node* strip, const std::string& path) {
  std::vector<Sprite*> out;
  // Looks at direct children only and compares the whole path. The strip keeps ownership, so the
  // pointers must not be used after the scene is reset.
  for (auto& c : strip->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->getPicture() == path) out.push_back(s);
  return out;
}

// A row names one picture that must be there exactly once and one that must be absent, so the day
// and night pictures replace each other instead of lying on top of one another. The mask belongs
// to floor 1 at night; floor 2 has none even then.
TEST_F(HospitalFrameTest, BackdropsByDayAndNight) {
  struct Row {
    const char* what;
    bool night;
    int floor;
    const char* shown;
    const char* hidden;
    bool mask;
  };
  const Row rows[] = {
      {"floor 1 by day", false, 1, "hospital/1/background/1/1.png", "hospital/1/background/1/1_night.png", false},
      {"floor 1 by night", true, 1, "hospital/1/background/1/1_night.png", "hospital/1/background/1/1.png", true},
      {"floor 2 by day", false, 2, "hospital/2/background/1/win_left.png", "hospital/2/background/2/window_night.png",
       false},
      {"floor 2 by night", true, 2, "hospital/2/background/2/window_night.png", "hospital/2/background/1/win_left.png",
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Director::instance().reset();
    // Must precede the entry, since the floor chooses its pictures while it is built.
    globals.set("IS_MARKET_NIGHT", r.night);
    MainLayer* ml = enter(Value::object({{"nowIndex", r.floor}}));
    ASSERT_NE(ml, nullptr);
    Node* strip = ml->_bg.get();
    EXPECT_EQ(stripPictures(strip, r.shown).size(), 1u);
    EXPECT_TRUE(stripPictures(strip, r.hidden).empty());
    auto masks = stripPictures(strip, "common/night_mask.png");
    ASSERT_EQ(masks.size(), r.mask ? 1u : 0u);
    if (r.mask) {
      EXPECT_EQ(masks[0]->getLocalZOrder(), 9995);
      EXPECT_EQ(masks[0]->getOpacity(), 150);
      EXPECT_FLOAT_EQ(masks[0]->getScaleX(), 1.9f);
    }
    FloorBackdrop* b = ml->backdrop();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ml->getFloorEdgePos().size(), r.floor == 1 ? 32u : 35u);
    Value buffers = b->getBufferInfo();
    ASSERT_EQ(buffers.size(), 2u);
    EXPECT_EQ(buffers.at(1).get("offset").asPoint(), Point(-95, 7.3f));
    EXPECT_DOUBLE_EQ(buffers.at(1).get("scaleNum").asNumber(), 1.01);
    // The washroom picture is registered on floor 1 only, with its two door frames.
    ToiletPicture* toilet = Floor1::toilet();
    if (r.floor == 1) {
      ASSERT_NE(toilet, nullptr);
      ASSERT_TRUE(toilet->_frame1 && toilet->_frame2);
      EXPECT_EQ(toilet->_frame1->getParent(), strip);
      // Both frames stand just above the shut washroom door of the table (z -4600).
      EXPECT_EQ(toilet->_frame2->getLocalZOrder(), -4599);
      EXPECT_EQ(toilet->_frame1->getLocalZOrder(), -4599);
      EXPECT_EQ(toilet->getPosition(), Point(3556.5f, 291.6f));
    } else {
      // The registration is reached through a static call, not through the layer. The floor 1 rows
      // ran earlier, so null here also shows that their picture did not stay registered.
      EXPECT_EQ(toilet, nullptr);
    }
  }
  // The last row leaves the flag on.
  globals.set("IS_MARKET_NIGHT", false);
}

// Counts instead of looking for one, because several pop-ups can be on the layer at once.
int popupsOn(Node* layer) {
  int n = 0;
  for (auto& c : layer->getChildren()) n += dynamic_cast<PopupElevator*>(c.get()) != nullptr;
  return n;
}

TEST_F(HospitalFrameTest, PopupGuardAndFlatFloorPictures) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  ml->loadElevatorPopup();
  run(0.3f);
  ml->loadElevatorPopup();  // within 0.5 s: nothing
  EXPECT_EQ(popupsOn(ml), 1);
  // 0.55 s after the first call but only 0.25 s after the refused one: the guard is free again, so
  // a refused call does not prolong it.
  run(0.25f);
  EXPECT_FALSE(ml->_isAppear);
  ml->loadElevatorPopup();
  // The guard is one of time only: the first pop-up is still open and does not stop a second.
  EXPECT_EQ(popupsOn(ml), 2);
  auto* cabin = find<S_elevator>("S_elevator");
  ASSERT_NE(cabin, nullptr);
  EXPECT_TRUE(cabin->_isOpen);  // the pop-up opens the shut cabin first
  // The other floor's flat pictures: tiles of 1024 x 744 in the floor above.
  ml->loadFalseFloor(true);
  Node* above = ml->_floors[2].get();
  ASSERT_NE(above, nullptr);
  EXPECT_FLOAT_EQ(above->getPositionY(), 744);
  // The screen shows strip points 1720 to 2744. Tile 2 covers 1024 to 2048 and tile 3 covers 2048
  // to 3072, so these two are enough.
  ASSERT_EQ(above->getChildrenCount(), 2u);  // x -1720 on a 1024-wide screen: tiles 2 and 3
  auto* t = dynamic_cast<Sprite*>(above->getChildren()[0].get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getPicture(), "hospital/init/2_2.png");
  EXPECT_EQ(t->getContentSize(), Size(1024, 744));
}

TEST_F(HospitalFrameTest, PickUpStopsAFloatOnTheGroundFloorOnly) {
  for (int floor : {1, 2}) {
    SCOPED_TRACE(floor);
    Director::instance().reset();
    MainLayer* ml = enter(Value::object({{"nowIndex", floor}}));
    ASSERT_NE(ml, nullptr);
    LifeNode* prop = LifeTool.loadUI(layoutEntry("D_cup", Point(1900, 200)), ml->_bg.get());
    ASSERT_NE(prop, nullptr);
    prop->fields["_sinAction"] = true;
    // Repeats without end, so a count of zero afterwards means that the action was stopped, not
    // that it ran out.
    prop->runAction(act::repeatForever(act::moveBy(1, Point(0, 1))));
    // Called directly, without a drag, so that only the layer's own pick-up handling is tested.
    ml->nodeTouchBeganEvent(prop);
    EXPECT_EQ(prop->getNumberOfRunningActions() == 0, floor == 1);
    EXPECT_TRUE(prop->fields.count("_sinAction"));  // the field is not cleared
  }
}

TEST_F(HospitalFrameTest, BackKeyGoesToTheButtonLayerWithThePopupOpen) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  ml->loadElevatorPopup();
  run(0.5f);
  ASSERT_TRUE(ml->_popup);
  scene()->onKeypadBackHandler();
  run(1.5f);
  // Asked of the Director because scene() gives null once the running scene is no longer the
  // hospital.
  Scene* now = Director::instance().getRunningScene();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->sceneName, "select");
}

}  // namespace
}  // namespace town::hospital::testing
