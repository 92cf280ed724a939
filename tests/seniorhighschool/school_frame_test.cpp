// The school's frame: entry defaults, first-run key, strip limits per floor, the vertical
// move rule and the drag that changes floor, the other floor's flat tiles, the floor change's
// parameters, music per floor and the backdrops.
#include <cmath>

#include "app/seniorhighschool/node/Floor1.h"
#include "app/seniorhighschool/node/Floor2.h"
#include "school_fixture.h"

namespace town::seniorhighschool::testing {
namespace {

class SchoolFrameTest : public SchoolTest {
 protected:
  // The scale and the view size are shared by the whole program and tests here change both, so
  // they go back to 1 and 1024 by 768; otherwise the next test would start at 1.5 or at 960 by
  // 640.
  void TearDown() override {
    globals.set("MARKET_BG_SCALE2", 1);
    V.set(1024, 768);
    SchoolTest::TearDown();
  }
  static bool playing(const std::string& id) {
    for (SoundHandle h : soundSystem().playing())
      if (auto st = soundSystem().state(h); st && st->id == id) return true;
    return false;
  }
  // Answers -1 when no playing sound has this id, so a track that is missing can't pass for one
  // that plays silently at 0.
  static double volumeOf(const std::string& id) {
    for (SoundHandle h : soundSystem().playing())
      if (auto st = soundSystem().state(h); st && st->id == id) return st->volume;
    return -1;
  }
};

TEST_F(SchoolFrameTest, EntryDefaultsFirstRunKeyAndMusicPerFloor) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(scene()->_nowIndex, 1);
  EXPECT_EQ(scene()->_nowBgPoint, Point(0, 0));
  EXPECT_TRUE(scene()->_isFloorMove);
  EXPECT_EQ(ml->_sceneId, 61);
  EXPECT_EQ(ST.getNumber("MARKET_FIRSET_ENTER_SCENE61"), 1);
  EXPECT_TRUE(playing("bgm26167001"));
  EXPECT_TRUE(ml->_musicTable.empty());
  EXPECT_EQ(ml->getFloorEdgePos().size(), 21u);
  EXPECT_EQ(ml->getFloorEdgePos().front(), Point(121.37f, 19.0f));

  // A stored zero is kept by the next start.
  ST.setNumber("MARKET_FIRSET_ENTER_SCENE61", 0);
  ml = enter(Value::object({{"nowIndex", 2}}));
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ST.getNumber("MARKET_FIRSET_ENTER_SCENE61"), 0);
  EXPECT_EQ(ml->_nowIndex, 2);
  // The classroom music ended with the floor it was started on; the club tracks start silent
  // (the speaker raises the first).
  EXPECT_FALSE(playing("bgm26167001"));
  // An ASSERT, because the lines below index the table and would read past its end if a track were
  // absent.
  ASSERT_EQ(ml->_musicTable.size(), 2u);
  EXPECT_EQ(soundSystem().state(ml->_musicTable[0])->id, "bgm26127001");
  EXPECT_EQ(soundSystem().state(ml->_musicTable[1])->id, "bgm26122001");
  // The records keep the value each start was given. A track that started loud and was lowered
  // afterwards would pass a check of its present volume, but fails here.
  for (auto& r : soundSystem().records())
    if (r.op == "start" && (r.id == "bgm26127001" || r.id == "bgm26122001")) {
      EXPECT_EQ(r.value, 0.0) << r.id;
    }
  EXPECT_DOUBLE_EQ(volumeOf("bgm26122001"), 0);
  EXPECT_EQ(ml->getFloorEdgePos().back(), Point(3752.42f, -1.0f));
  // Leaving floor 2 stops both tracks.
  game->enterScene("select", Value::table());
  run(0.1f);
  EXPECT_FALSE(playing("bgm26127001"));
  EXPECT_FALSE(playing("bgm26122001"));
}

TEST_F(SchoolFrameTest, ScrollLimitsAndTheVerticalMoveRule) {
  struct Row {
    double scale;
    int floor;
    float end;  // design x the floor scrolls to
  };
  // Only the scroll end differs by floor; the width does not. At scale 1.5 both floors are
  // floor(3970 * 1.5) = 5955 wide, while floor 1 scrolls to 5925 and floor 2 to 5625.
  for (Row r : {Row{1, 1, 3950}, Row{1, 2, 3750}, Row{1.5, 1, 3950}, Row{1.5, 2, 3750}}) {
    SCOPED_TRACE(std::to_string(r.scale) + " floor " + std::to_string(r.floor));
    // The scale goes in before the scene is entered, so that the strip is built with it.
    globals.set("MARKET_BG_SCALE2", r.scale);
    MainLayer* ml = enter(Value::object({{"nowIndex", r.floor}}));
    ASSERT_NE(ml, nullptr);
    float s = float(r.scale);
    EXPECT_FLOAT_EQ(ml->_bg->minX, V.fullSize.width - r.end * s);
    EXPECT_FLOAT_EQ(ml->_bg->maxX, 0);
    EXPECT_FLOAT_EQ(ml->_bg->myWidth, std::floor(3970 * s));
    struct Case {
      float x;
      bool may;
    };
    // Despite its name, isForbidMoveY answers true where the vertical move is allowed. Floor 1
    // refuses from the limit itself onwards, and the limit grows with the scale: at 1.5, -3300 is
    // refused and -3298.5 still allowed. Floor 2 allows it at all four places.
    for (Case c : {Case{-2200 * s, r.floor == 2}, Case{-2199 * s, true}, Case{0, true}, Case{-3000 * s, r.floor == 2}}) {
      ml->_bg->setPositionX(c.x);
      EXPECT_EQ(ml->isForbidMoveY(0), c.may) << c.x;
    }
  }
}

TEST_F(SchoolFrameTest, FlatTilesOfTheOtherFloor) {
  V.set(960, 640);
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  Node* other = ml->_floors[2].get();
  ASSERT_NE(other, nullptr);
  // Picks the tiles out by name, since the other floor's node may have further children; rfind
  // from position 0 is a test for the prefix.
  auto tiles = [&] {
    std::vector<std::string> out;
    for (auto& c : other->getChildren())
      if (c->getName().rfind("falseFloor_", 0) == 0) out.push_back(c->getName());
    return out;
  };
  struct Case {
    float x;
    size_t count;
  };
  // Both cases run on one layer, so the tile made at 0 is still there at -100 and counts as one of
  // the two.
  for (Case c : {Case{0, 1}, Case{-100, 2}}) {
    ml->_bg->setPositionX(c.x);
    ml->loadFalseFloor(false);
    EXPECT_EQ(tiles().size(), c.count) << c.x;
  }
  // A second load at the same place must add nothing. All children are counted here, so a
  // duplicate under another name would show too.
  size_t before = other->getChildren().size();
  ml->loadFalseFloor(false);
  EXPECT_EQ(other->getChildren().size(), before);
  auto* first = other->getChildByName("falseFloor_1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getPosition(), Point(0, -12));
  EXPECT_EQ(ml->falseFloorPicture(2, 1, true), "seniorhighschool/init/2_1.png");
  EXPECT_EQ(other->getLocalZOrder(), 50);
}

TEST_F(SchoolFrameTest, FloorChangeParameters) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  // Moved away from the default (0, 0), so that the point found in the parameters can only have
  // come from the strip's place when the floor was left.
  ml->_bg->setPositionX(-1500);
  ml->enterNextFloor(2, false, false);
  run(1);
  ASSERT_NE(scene(), nullptr);
  // From here on everything is read through scene() and layer(), because ml belongs to the scene
  // that was left.
  Value p = scene()->_params;
  EXPECT_EQ(scene()->name, "seniorhighschool");
  EXPECT_EQ(p.get("nowIndex").asInt(), 2);
  EXPECT_EQ(p.get("nowBgPoint").asPoint(), Point(-1500, 0));
  // The key is left out altogether, not stored as false.
  EXPECT_FALSE(p.has("isFadeWhite"));
  EXPECT_TRUE(p.get("isFloorMove").truthy());
  EXPECT_NEAR(layer()->_bg->getPositionX(), -1500, 0.01);
}

TEST_F(SchoolFrameTest, AVerticalDragChangesFloorOnlyLeftOfTheLimit) {
  struct Case {
    float x;
    int floor;
  };
  // At scale 1 the limit is -2200: a drag at 0 reaches floor 2, and the same drag at -2300 leaves
  // floor 1 in place. Either way the strip ends at its old x with y back at 0.
  for (Case c : {Case{0, 2}, Case{-2300, 1}}) {
    SCOPED_TRACE(c.x);
    MainLayer* ml = enter(Value::object({{"nowBgPoint", Value(Point(c.x, 0))}}));
    ASSERT_NE(ml, nullptr);
    ASSERT_NEAR(ml->_bg->getPositionX(), c.x, 0.01);
    // Finger down over an empty wall: the floor above comes down.
    swipe(Point(60, 620), Point(60, 120), 25);
    run(1);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->_nowIndex, c.floor);
    EXPECT_NEAR(layer()->_bg->getPositionX(), c.x, 0.01);
    EXPECT_NEAR(layer()->_bg->getPositionY(), 0, 0.01);
  }
  // From floor 2 the finger going up brings floor 1 back; a short drag glides back.
  enter(Value::object({{"nowIndex", 2}}));
  // This drag covers 100 units at 10 a frame; the one that does change the floor covers 500 at 20
  // a frame.
  swipe(Point(60, 300), Point(60, 400), 10);
  run(1);
  EXPECT_EQ(layer()->_nowIndex, 2);
  EXPECT_NEAR(layer()->_bg->getPositionY(), 0, 0.01);
  swipe(Point(60, 120), Point(60, 620), 25);
  run(1);
  EXPECT_EQ(layer()->_nowIndex, 1);
}

TEST_F(SchoolFrameTest, BackdropsAnswerFreshPolygonsAndBufferRecords) {
  // The backdrops are built bare, with no scene entered, so both getters have to work without a
  // layer.
  Floor1 f1;
  Floor2 f2;
  Polygon a = f1.getFloorEdgePos();
  ASSERT_EQ(a.size(), 21u);
  // Spoils the returned polygon; the next call must still give the original first point, so
  // callers may change what they get.
  a[0] = Point(0, 0);
  EXPECT_EQ(f1.getFloorEdgePos().front(), Point(121.37f, 19.0f));
  EXPECT_EQ(f1.getFloorEdgePos().back(), Point(3960.14f, 19.0f));
  EXPECT_EQ(f2.getFloorEdgePos().size(), 21u);
  for (Value b : {f1.getBufferInfo(), f2.getBufferInfo()}) {
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b.at(0).get("offset").asPoint(), Point(78, -16));
    EXPECT_DOUBLE_EQ(b.at(1).get("scaleNum").asNumber(), 1.01);
    EXPECT_EQ(b.at(1).get("zorder").asInt(), -8000);
  }
  MainLayer* ml = enter(Value::object({{"nowIndex", 2}}));
  ASSERT_NE(ml, nullptr);
  auto* bd = dynamic_cast<Floor2*>(ml->backdrop());
  ASSERT_NE(bd, nullptr);
  EXPECT_EQ(bd->_decs.size(), 4u);
  ASSERT_TRUE(bd->_outView2);
  EXPECT_FLOAT_EQ(bd->_outView2->getScaleX(), 1.1f);
  EXPECT_EQ(bd->_outView1->getLocalZOrder(), -10000);
}

TEST_F(SchoolFrameTest, FloorOneOpensFromItsTableAndSavesEveryEntry) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  game->enterScene("select", Value::table());
  run(0.1f);
  // Leaving for another place saved the floor. The school's package has to be current again before
  // its list is read.
  usePackage();
  Value list = saved(1);
  // Counts an entry and whatever is nested under its "child" list: an entry with two children, one
  // of which holds a third, counts 4.
  std::function<int(const Value&)> count = [&](const Value& l) {
    int n = 0;
    for (size_t i = 0; i < l.size(); ++i) n += 1 + count(l.at(i).get("child"));
    return n;
  };
  EXPECT_EQ(list.size(), 42u);
  // 42 entries stand directly on the floor, so the other 260 are held by something else, and a
  // save that dropped nested props would show here.
  EXPECT_EQ(count(list), 302);
}

}  // namespace
}  // namespace town::seniorhighschool::testing
