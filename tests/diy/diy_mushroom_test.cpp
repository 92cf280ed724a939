// The mushroom house: its opening (place, strip, polygon, music, table), the cottage's
// doorway and door, the window, the bridge's deck and sway, the garden fixtures' drop table,
// the board and the lamp, and the item bar around drags in furnishing mode.
#include <cmath>

#include "host/diy/diy_package.h"
#include "host/diy/diyroom_tool.h"
#include "host/s_nodes/drop_box.h"
#include "host/services/globals.h"
#include "host/game.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/tools.h"
#include "markets/market_diymushroom/app/diymushroom/layer/MainLayer.h"
#include "markets/market_diymushroom/app/diymushroom/node/Fixture.h"
#include "markets/market_diymushroom/app/diymushroom/node/S_bridge.h"
#include "markets/market_diymushroom/app/diymushroom/node/S_garden.h"
#include "markets/market_diymushroom/app/diymushroom/node/S_house.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_diymushroom(PackageRegistry&);

namespace testsupport {
namespace {

using namespace diymushroom;

class DiyMushroomTest : public MarketTestBase {
 protected:
  DiyMushroomTest() : MarketTestBase("mushroom", register_market_diymushroom) {}
  void prepare() override { globals.set("HOST_FESTIVAL", "none"); }
  MainLayer* house(Value params = Value::table()) {
    game->enterScene("diymushroom", params);
    run(1.0f);
    return dynamic_cast<MainLayer*>(layer());
  }
  static int starts(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records())
      if (r.op == "start" && r.id == id) ++n;
    return n;
  }
  // A node of class `cls` on the strip whose screen box is w x h with its bottom centre on
  // `local` of `fixture`.
  static LifeNode* itemAt(Node* fixture, Point local, float w, float h, const std::string& cls = "D_toy") {
    Value e = layoutEntry(cls, {1000, 300}, Value::object({{"tag", 25}}));
    LifeNode* n = LifeTool.loadUIAndChild(e, LifeTool.strip());
    if (!n) return nullptr;
    LifeTool.saveData(n, n->getPosition(), LifeTool.strip());
    n->stopAllActions();
    float s = snode::worldScale(n);
    n->setContentSize(Size(w / s, h / s));
    Rect box = n->getBoundingBoxWorld();
    Point target = fixture->convertToWorldSpace(local);
    Point delta = target - Point(box.getMidX(), box.getMinY());
    float ps = snode::worldScale(n->getParent());
    n->setPosition(n->getPosition() + Point(delta.x / ps, delta.y / ps));
    return n;
  }
  // Bottom centre of a node in a fixture's space.
  static Point footIn(LifeNode* n, Node* fixture) { return dropOn(n, fixture).p; }
  static bool childOf(LifeNode* n, Node* parent) { return n && n->getParent() == parent; }
};

TEST_F(DiyMushroomTest, OpensPlace56FromItsTableWithItsStripPolygonAndMusic) {
  MainLayer* ml = house();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->_sceneId, 56);
  EXPECT_EQ(ml->_limitZor, -9997);
  EXPECT_EQ(LifeTool.strip()->myWidth, 7000);
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 3);
  EXPECT_EQ(ST.getNumber(diy::kFirstDiy), 1);
  EXPECT_EQ(starts("bgm26156002"), 1);
  EXPECT_FALSE(ml->_noTouch);
  // Every node gets its own copy of the polygon.
  Polygon a = ml->getFloorEdgePos();
  ASSERT_EQ(a.size(), 28u);
  a[0] = Point(-1, -1);
  Polygon b = ml->getFloorEdgePos(findNode(ml->_bg.get(), "S_tree"));
  EXPECT_EQ(b.size(), 28u);
  EXPECT_NEAR(b[0].x, 8.14f, 1e-3);
  EXPECT_EQ(ml->getWallEdgePos().size(), 6u);
  // The first visit: fixtures and surfaces only; door shut, window in state 2, lamp off.
  Value list = ml->_bg->_myInfo.get("child");
  EXPECT_EQ(list.size(), 24u);
  auto* door = findNode<S_house_door>(ml->_bg.get(), "S_house_door");
  auto* win = findNode<S_house_window>(ml->_bg.get(), "S_house_window");
  auto* lamp = findNode<S_lamp>(ml->_bg.get(), "S_lamp");
  ASSERT_TRUE(door && win && lamp);
  EXPECT_EQ(door->_status, 2);
  EXPECT_EQ(win->_status, 2);
  EXPECT_EQ(win->_windowOpen->getOpacity(), 255);
  EXPECT_EQ(lamp->_status, 1);
  EXPECT_EQ(lamp->_lampOpen->getOpacity(), 0);
}

TEST_F(DiyMushroomTest, CottageTakesSmallItemsThroughTheOpenDoorwayOnly) {
  MainLayer* ml = house();
  auto* cottage = findNode<S_house>(ml->_bg.get(), "S_house");
  auto* door = findNode<S_house_door>(ml->_bg.get(), "S_house_door");
  ASSERT_TRUE(cottage && door);
  // Shut: everything lands in front, through the cottage or its door.
  for (LifeNode* target : {static_cast<LifeNode*>(cottage), static_cast<LifeNode*>(door)}) {
    LifeNode* toy = itemAt(cottage, {260, 40}, 40, 40);
    ASSERT_TRUE(target->staticJudgeNode(toy));
    run(1);
    EXPECT_FALSE(childOf(toy, cottage));
  }
  door->doorEvent();
  ASSERT_EQ(cottage->_status, 1);
  struct Case {
    Point at;
    float w, h;
  };
  const Case refused[] = {{{215, 40}, 40, 40}, {{335, 40}, 40, 40}, {{260, 3}, 40, 40},
                          {{260, 125}, 40, 40}, {{260, 40}, 200, 40}, {{260, 40}, 40, 200}};
  for (const Case& c : refused) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " " << c.w << "x" << c.h);
    EXPECT_FALSE(cottage->staticJudgeNode(itemAt(cottage, c.at, c.w, c.h)));
  }
  // Taken: the bottom between 13 and 30, the centre between 229 + w/2 and 304 - w/2.
  const struct {
    Point at, want;
    float w;
  } taken[] = {{{225, 100}, {249, 30}, 40}, {{325, 8}, {284, 13}, 40}, {{260, 20}, {260, 20}, 40}};
  for (auto& c : taken) {
    LifeNode* toy = itemAt(cottage, c.at, c.w, 30);
    ASSERT_TRUE(door->staticJudgeNode(toy));
    run(0.5f);
    EXPECT_TRUE(childOf(toy, cottage));
    Point f = footIn(toy, cottage);
    EXPECT_NEAR(f.x, c.want.x, 0.5f);
    EXPECT_NEAR(f.y, c.want.y, 0.5f);
  }
}

TEST_F(DiyMushroomTest, DoorKeepsItsStateAndIgnoresTapsWhileItSquashes) {
  MainLayer* ml = house();
  auto* door = findNode<S_house_door>(ml->_bg.get(), "S_house_door");
  ASSERT_NE(door, nullptr);
  Point shut = door->getPosition();
  tap(door);
  EXPECT_EQ(door->_status, 1);
  EXPECT_EQ(door->_myInfo.get("params").get("status").asInt(), 1);
  EXPECT_NEAR(door->getPositionX(), shut.x - 38, 0.01);
  EXPECT_NEAR(door->getPositionY(), shut.y - 30, 0.01);
  EXPECT_EQ(starts("sfx26103033"), 1);
  door->doorEvent();  // closes: the squash runs 0.15 s
  EXPECT_EQ(door->_status, 2);
  EXPECT_TRUE(door->_isDoorMove);
  run(0.05f);
  door->doorEvent();
  EXPECT_EQ(door->_status, 2);
  run(0.2f);
  EXPECT_FALSE(door->_isDoorMove);
  door->doorEvent();
  EXPECT_EQ(door->_status, 1);
  // The window switches but is not kept.
  auto* win = findNode<S_house_window>(ml->_bg.get(), "S_house_window");
  win->onTouchBegan2(0, 0, {});
  run(0.4f);
  EXPECT_EQ(win->_status, 1);
  EXPECT_EQ(win->_windowOpen->getOpacity(), 0);

  // Next visit: the door open, the cottage following it, the window back in state 2.
  game->enterScene("select", Value::table());
  run(1);
  ml = house();
  door = findNode<S_house_door>(ml->_bg.get(), "S_house_door");
  win = findNode<S_house_window>(ml->_bg.get(), "S_house_window");
  ASSERT_TRUE(door && win);
  EXPECT_EQ(door->_status, 1);
  EXPECT_EQ(findNode<S_house>(ml->_bg.get(), "S_house")->_status, 1);
  EXPECT_EQ(win->_status, 2);
}

TEST_F(DiyMushroomTest, BridgeCorrectsHeightsTakesItemsOnItsDeckAndSways) {
  MainLayer* ml = house();
  auto* bridge = findNode<S_bridge>(ml->_bg.get(), "S_bridge");
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(ml->publishedNode<S_bridge>("_bridge"), bridge);
  // x 320 above the back edge: lowered to 276 and taken.
  LifeNode* a = itemAt(bridge, {320, 300}, 20, 30);
  ASSERT_TRUE(bridge->staticJudgeNode(a));
  EXPECT_EQ(a->getParent(), LifeTool.strip());
  EXPECT_NEAR(footIn(a, bridge).y, 276, 0.5f);
  EXPECT_TRUE(S_bridge::isSwaying(a));
  EXPECT_TRUE(S_bridge::isSwaying(bridge->_bridge.get()));
  Value kids = bridge->_myInfo.get("child");
  ASSERT_EQ(kids.size(), 1u);
  // x 335: lowered to 250 beyond the deck's end, refused with its shift kept.
  LifeNode* b = itemAt(bridge, {335, 300}, 20, 30);
  EXPECT_FALSE(bridge->staticJudgeNode(b));
  EXPECT_NEAR(footIn(b, bridge).y, 250, 0.5f);
  // y 160 in front of the deck: refused and kept.
  LifeNode* c = itemAt(bridge, {200, 160}, 20, 30);
  EXPECT_FALSE(bridge->staticJudgeNode(c));
  EXPECT_NEAR(footIn(c, bridge).y, 160, 0.5f);
  // Below the deck: lifted to its front edge and taken; it joins during the bridge's sway
  // without a sway of its own.
  LifeNode* d = itemAt(bridge, {200, 100}, 20, 30);
  ASSERT_TRUE(bridge->staticJudgeNode(d));
  EXPECT_NEAR(footIn(d, bridge).y, 205, 0.5f);
  EXPECT_FALSE(S_bridge::isSwaying(d));
  EXPECT_EQ(bridge->_inBridgeTb.size(), 2u);
  run(0.9f);
  EXPECT_FALSE(S_bridge::isSwaying(a));
  // The tap area sways the bridge and both; taps during the sway change nothing.
  auto* show = findNode<S_bridge_show>(ml->_bg.get(), "S_bridge_show");
  Point start = a->getPosition();
  show->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(S_bridge::isSwaying(a) && S_bridge::isSwaying(d));
  run(0.3f);
  show->onTouchBegan2(0, 0, {});
  run(0.6f);
  EXPECT_FALSE(S_bridge::isSwaying(a));
  EXPECT_NEAR(a->getPositionX(), start.x, 0.01);
  // A pick-up stops the sway and takes the entry out of the bridge.
  show->onTouchBegan2(0, 0, {});
  bridge->nodeTouchBegan(d);
  EXPECT_FALSE(S_bridge::isSwaying(d));
  EXPECT_EQ(bridge->_inBridgeTb.size(), 1u);
  EXPECT_EQ(bridge->_myInfo.get("child").size(), 1u);
}

TEST_F(DiyMushroomTest, ItemsLeftOnTheDeckAreOnItNextVisit) {
  MainLayer* ml = house();
  auto* bridge = findNode<S_bridge>(ml->_bg.get(), "S_bridge");
  LifeNode* a = itemAt(bridge, {200, 100}, 20, 30);
  ASSERT_TRUE(bridge->staticJudgeNode(a));
  Point world = a->worldpoint();
  game->enterScene("select", Value::table());
  run(1);
  ml = house();
  bridge = findNode<S_bridge>(ml->_bg.get(), "S_bridge");
  ASSERT_EQ(bridge->_inBridgeTb.size(), 1u);
  LifeNode* back = bridge->_inBridgeTb.front().get();
  EXPECT_EQ(back->getParent(), LifeTool.strip());
  EXPECT_NEAR(back->worldpoint().x, world.x, 0.5f);
  EXPECT_NEAR(back->worldpoint().y, world.y, 0.5f);
  bridge->bridgeFeedBack();
  EXPECT_TRUE(S_bridge::isSwaying(back));
}

TEST_F(DiyMushroomTest, GardenFixturesJudgeAndClampByTheirTable) {
  MainLayer* ml = house();
  Node* bg = ml->_bg.get();
  struct Case {
    const char* fixture;
    const char* cls;
    Point at;
    float w, h;
    bool taken;
    Point want;
  };
  const Case cases[] = {
      {"S_window_place2", "D_toy", {380, 40}, 40, 30, true, {413, 40}},
      {"S_window_place2", "D_toy", {500, 120}, 30, 30, true, {500, 97}},
      {"S_window_place2", "D_toy", {200, 180}, 60, 50, true, {200, 180}},
      {"S_window_place2", "D_toy", {200, 100}, 60, 50, false, {}},
      {"S_window_place2", "R_child", {400, 60}, 50, 120, true, {400, 60}},
      {"S_window_place2", "R_child", {200, 180}, 50, 120, false, {}},
      {"S_window_place1", "R_child", {300, 20}, 50, 120, false, {}},
      {"S_window_place1", "D_toy", {300, 100}, 40, 30, true, {300, 25}},
      {"S_tree", "D_toy", {350, 250}, 40, 40, true, {350, 210}},
      {"S_tree", "D_toy", {350, 250}, 120, 40, false, {}},
      {"S_grass_empty", "D_toy", {10, 20}, 60, 40, true, {30, 20}},
      {"S_grass_empty", "D_toy", {10, -40}, 60, 40, false, {}},
      {"S_grass_empty", "R_child", {-200, 0}, 60, 120, true, {30, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fixture << " " << c.cls << " " << c.at.x << "," << c.at.y);
    LifeNode* f = findNode(bg, c.fixture);
    ASSERT_NE(f, nullptr);
    LifeNode* n = itemAt(f, c.at, c.w, c.h, c.cls);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(f->staticJudgeNode(n), c.taken);
    run(0.5f);
    EXPECT_EQ(childOf(n, f), c.taken);
    if (c.taken) {
      Point p = footIn(n, f);
      EXPECT_NEAR(p.x, c.want.x, 0.5f);
      EXPECT_NEAR(p.y, c.want.y, 0.5f);
    }
    if (!isNodeGone(n)) n->removeFromPlay();
  }
}

TEST_F(DiyMushroomTest, BoardSwingsOnceAtATimeAndTheLampSwitchesForTheVisit) {
  MainLayer* ml = house();
  auto* board = findNode<S_board>(ml->_bg.get(), "S_board");
  auto* lamp = findNode<S_lamp>(ml->_bg.get(), "S_lamp");
  ASSERT_TRUE(board && lamp);
  board->onTouchBegan2(0, 0, {});
  run(0.2f);
  board->onTouchBegan2(0, 0, {});
  EXPECT_EQ(starts("sfx26109061"), 1);
  run(8);
  EXPECT_FALSE(board->_isTouch);
  board->onTouchBegan2(0, 0, {});
  EXPECT_EQ(starts("sfx26109061"), 2);

  lamp->onTouchBegan2(0, 0, {});
  EXPECT_EQ(lamp->_status, 2);
  run(0.1f);
  lamp->onTouchBegan2(0, 0, {});
  EXPECT_EQ(lamp->_status, 2);
  run(0.3f);
  EXPECT_EQ(lamp->_lampOpen->getOpacity(), 255);
  EXPECT_NEAR(lamp->getScaleX(), lamp->_size, 1e-3);
  // Not kept: the next visit starts from the entry (off).
  game->enterScene("select", Value::table());
  run(1);
  ml = house();
  lamp = findNode<S_lamp>(ml->_bg.get(), "S_lamp");
  EXPECT_EQ(lamp->_status, 1);
  EXPECT_FALSE(lamp->_myInfo.get("params").get("status").isNumber());
}

TEST_F(DiyMushroomTest, ItemBarStepsAsideWhileAPieceIsHeldInFurnishingMode) {
  MainLayer* ml = house();
  auto* bar = dynamic_cast<DiyContentBar*>(ml->_diyContentBar.get());
  ASSERT_NE(bar, nullptr);
  LifeNode* toy = itemAt(findNode(ml->_bg.get(), "S_tree"), {350, 250}, 40, 40);
  // Play mode: the bar is not touched.
  ml->nodeTouchBeganEvent(toy);
  EXPECT_TRUE(ml->_diyDymicTable.empty());
  DiyroomTool.openDIY(ml);
  run(0.5f);
  ASSERT_TRUE(bar->_isEnter);
  // Lifted twice, one end removes both; another item's end brings the bar back after 2 s.
  ml->nodeTouchBeganEvent(toy);
  ml->nodeTouchBeganEvent(toy);
  EXPECT_EQ(ml->_diyDymicTable.size(), 2u);
  EXPECT_FALSE(bar->_isEnter);
  ml->nodeTouchEndEvent(toy);
  EXPECT_TRUE(ml->_diyDymicTable.empty());
  run(1.9f);
  EXPECT_FALSE(bar->_isEnter);
  run(0.2f);
  EXPECT_TRUE(bar->_isEnter);
  // A piece taken out of the bar: back after 0.2 s; lifting another cancels a pending return.
  ml->pieceDragBegan(toy, true);
  ml->pieceDragEnded(toy);
  run(0.25f);
  EXPECT_TRUE(bar->_isEnter);
  ml->nodeTouchBeganEvent(toy);
  ml->nodeTouchEndEvent(toy);
  run(1);
  ml->nodeTouchBeganEvent(toy);
  run(1.5f);
  EXPECT_FALSE(bar->_isEnter);
}

}  // namespace
}  // namespace testsupport
}  // namespace town
