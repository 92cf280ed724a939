// The mall's frame: entry parameters and defaults, the back key, the floor change, the flat
// pictures of the other floors, the walk polygon and the clouds of floor 3.
#include "app/luxurymall/node/Floors.h"
#include "engine/geometry.h"
#include "host/popup/base_popup.h"
#include "host/services/storage.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

// These tests check the mall's main layer by its state: what entry sets, what the back key does,
// what a floor change carries over and which tiles the flat pictures get. Most of them enter the
// mall first, then call the layer and let run() finish the change. The walk polygon and the cloud
// steps are computed by Floor2 and Floor3 alone, so their tests enter no mall.
class MallFrameTest : public MallTest {};

TEST_F(MallFrameTest, EntryWithoutParametersOpensFloorOneAtTheLeftEndWithBothDefaults) {
  Luxurymall* sc = enterMall();
  ASSERT_NE(sc, nullptr);
  EXPECT_EQ(sc->_nowIndex, 1);
  EXPECT_FALSE(sc->_arriveFloor);
  EXPECT_TRUE(sc->_isFloorMove);
  EXPECT_FALSE(sc->_isReset);
  EXPECT_FALSE(sc->_isFadeWhite);
  ASSERT_NE(mall(), nullptr);
  EXPECT_EQ(mall()->_sceneId, 45);
  EXPECT_EQ(mall()->_bg->getPositionX(), 0);
  EXPECT_EQ(ST.getNumber("MARKET_FIRSET_ENTER_SCENE45"), 1);
  EXPECT_EQ(ST.getNumber("LUXURYMALL_PHOTO_NUM"), 1);
  EXPECT_EQ(sc->getResourcesInfos().size(), 0u);
}

TEST_F(MallFrameTest, StoredZeroCountsAsPresentAndBadFloorsOpenFloorOne) {
  PackageRegistry::instance().load("luxurymall");
  // Has to be stored before entry, which writes 1 when the key is absent, as the test above shows.
  // A stored 0 must survive.
  ST.setNumber("LUXURYMALL_PHOTO_NUM", 0);
  Value p = Value::table();
  p["nowIndex"] = 7;
  // A passed false still ends as true, the same result as leaving the parameter out.
  p["isFloorMove"] = false;
  Luxurymall* sc = enterMall(p);
  ASSERT_NE(sc, nullptr);
  EXPECT_EQ(ST.getNumber("LUXURYMALL_PHOTO_NUM"), 0);
  EXPECT_EQ(sc->_nowIndex, 1);
  EXPECT_TRUE(sc->_isFloorMove);
}

TEST_F(MallFrameTest, BackKeyClosesALivePopupFirstAndLeavesOtherwise) {
  enterMall();
  mall()->_isAppear = false;
  mall()->loadElevatorPopup();
  run(0.5f);
  ASSERT_TRUE(mall()->_popup);
  scene()->onKeypadBackHandler();
  run(1);
  ASSERT_NE(scene(), nullptr) << "only the pop-up closes";
  EXPECT_FALSE(mall()->_popup && !isNodeGone(mall()->_popup.get()));
  // A reference to a pop-up that is gone leaves at once.
  auto gone = Node::create();
  // The handle is taken while the node lives; reset() then drops the node, so _popup refers to
  // something dead and is not merely unset.
  mall()->_popup = Handle<Node>(gone);
  gone.reset();
  scene()->onKeypadBackHandler();
  run(1.5f);
  EXPECT_EQ(scene(), nullptr) << "the place was left";
}

TEST_F(MallFrameTest, FloorChangeKeepsTheStripXAndMarksTheDirection) {
  // down depends only on whether the target floor is lower, so 3 to 1 counts as down although it
  // skips a floor.
  struct Case {
    int from, to;
    bool down;
  } cases[] = {{2, 3, false}, {3, 1, true}, {1, 2, false}, {2, 1, true}};
  for (auto& c : cases) {
    enterFloor(c.from);
    ASSERT_NE(mall(), nullptr);
    // Set before the change, because enterNextFloor records the strip's position and the new floor
    // opens at it.
    mall()->_bg->setPositionX(-1500);
    mall()->enterNextFloor(c.to, true, true);
    Value p = mall()->_lastFloorChange;
    EXPECT_EQ(p.get("downTag").truthy(), c.down) << c.from << "->" << c.to;
    EXPECT_EQ(p.get("nowBgPoint").asPoint().x, -1500);
    run(1.5f);
    ASSERT_NE(mall(), nullptr);
    EXPECT_EQ(mall()->_nowIndex, c.to);
    EXPECT_EQ(mall()->_bg->getPositionX(), -1500);
    EXPECT_TRUE(static_cast<MultistoreyMainLayer*>(mall())->_arriveFloor);
  }
}

TEST_F(MallFrameTest, FlatPicturesFillEveryOtherFloorWithTheTilesUnderTheScreen) {
  enterFloor(2);
  MainLayer* m = mall();
  auto tiles = [&](int floor) { return m->_floors.at(floor)->getChildrenCount(); };
  m->loadFalseFloor(true);
  // Tiles are 1024 wide and start at the left end, so a view 1280 wide needs int(1.25) + 1 = 2 of
  // them.
  int lastAtLeft = int(V.w / 1024) + 1;
  EXPECT_EQ(tiles(1), size_t(lastAtLeft));
  EXPECT_EQ(tiles(3), size_t(lastAtLeft));
  EXPECT_EQ(m->_floors.at(1)->getLocalZOrder(), 9999);
  // At the right end the last tile is 6.
  m->_bg->setPositionX(m->_bg->minX);
  m->loadFalseFloor(true);
  auto& kids = m->_floors.at(3)->getChildren();
  ASSERT_FALSE(kids.empty());
  // Tile n starts at (n - 1) * 1024, so tile 6 sits at 5120. The second call must have replaced
  // the tiles of the first.
  EXPECT_FLOAT_EQ(kids.back()->getPositionX(), 5 * 1024.f);
}

TEST_F(MallFrameTest, FloorTwoWalkAreaTurnsBackOnItself) {
  Floor2 f;
  Polygon poly = f.getFloorEdgePos();
  EXPECT_TRUE(isPointInPolygon({950, 300}, poly));
  EXPECT_TRUE(isPointInPolygon({950, 190}, poly));
  EXPECT_FALSE(isPointInPolygon({1000, 300}, poly));
  // Clearing the returned list must not shorten what the next call returns.
  poly.clear();
  EXPECT_EQ(f.getFloorEdgePos().size(), 34u) << "a new list each time";
}

TEST_F(MallFrameTest, CloudsJumpBehindTheShaftAndBackToTheWindow) {
  // r = 25 drifts one unit.
  auto s = Floor3::cloudStep(4000, 25);
  // 4000 drifts to 3999, past the edge at 4000, and jumps to 2530 with a lower z. 4001 lands
  // exactly on 4000 and stays, with z left empty for no change of order.
  EXPECT_FLOAT_EQ(s.x, 2530);
  EXPECT_EQ(s.z, -10010);
  s = Floor3::cloudStep(4001, 25);
  EXPECT_FLOAT_EQ(s.x, 4000);
  EXPECT_FALSE(s.z);
  s = Floor3::cloudStep(2531, 25);
  // 2530 is below 4000 too but does not jump again: the first jump belongs to crossing the edge,
  // not to being left of it.
  EXPECT_FLOAT_EQ(s.x, 2530);
  EXPECT_FALSE(s.z);
  s = Floor3::cloudStep(1980, 25);
  // 1980 drifts to 1979, beyond the left end, and starts over at 5700 with the higher z.
  EXPECT_FLOAT_EQ(s.x, 5700);
  EXPECT_EQ(s.z, -9999);
}

}  // namespace
}  // namespace town::luxurymall
