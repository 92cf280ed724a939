// The two-storey DIY home and restaurant: both floors in one strip, the view and limits per
// floor, the floor an entry belongs to and the list it is saved in, the walking stairs (paths,
// timeline, a second character, a baby), the home's front door and light sign.
#include <cmath>

#include "engine/touch.h"
#include "host/diy/diy_family.h"
#include "host/diy/diyroom_tool.h"
#include "host/game.h"
#include "host/services/storage.h"
#include "host/layers/multistorey_main_layer2.h"
#include "host/saved_layouts.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "markets/market_diyhome/app/diyhome/node/S_nodes.h"
#include "host/tools/tool.h"
#include "tests/support/market_test.h"

namespace town {
// Declared outside the unnamed namespace below, since inside it these would name other functions,
// local to this file.
void register_market_diyhome(PackageRegistry&);
void register_market_diyrestaurant(PackageRegistry&);

namespace testsupport {
namespace {

// Both places are two floors in one strip, so the tests compare the strip's position, the floor
// numbers of the layer and its nodes, and one saved list per floor.
class DiyStackedTest : public MarketTestBase {
 protected:
  DiyStackedTest() : MarketTestBase("stacked", register_market_diyhome) {}
  void registerTestClasses() override {
    // A new fixture object is made for each test while the registry is shared by all of them, so
    // the flag is static and the restaurant is registered a single time.
    static bool once = false;
    if (!once) register_market_diyrestaurant(PackageRegistry::instance());
    once = true;
  }
  // Festive music must appear only in the test that sets a festival itself.
  void prepare() override { globals.set("HOST_FESTIVAL", "none"); }
  // Gives null when the layer is of another class. The second that runs lets the entry settle
  // before anything is read.
  MultistoreyMainLayer2* enter(const std::string& scene, Value params = Value::table()) {
    game->enterScene(scene, params);
    run(1.0f);
    return dynamic_cast<MultistoreyMainLayer2*>(layer());
  }
  // The running scene is ended first, so that what it saves is there when the next visit builds.
  MultistoreyMainLayer2* revisit(const std::string& scene, Value params = Value::table()) {
    Director::instance().endRunningScene();
    return enter(scene, params);
  }
  // Lengths in the tests are design units; the strip's position and limits are these times the
  // scale.
  static float scale() { return float(globals.MARKET_BG_SCALE2()); }
  // Floors count from 1. The home's lists are under id "39" and the restaurant's under "50".
  static Value saved(const std::string& id, int floor) { return SavedLayouts::instance().list(id, floor); }
  // Looks at the entries of the list itself; a node saved as the child of another is not counted.
  static int count(const Value& list, const std::string& cls) {
    int n = 0;
    for (auto& e : list.items()) n += e.get("node").asString() == cls;
    return n;
  }
  // The node is only put on the strip at the point. Landing it is left to the test, through
  // placeFloor, placeNodeToFloor or the stairs.
  static LifeNode* build(const std::string& cls, Point at) {
    return LifeTool.loadUIAndChild(layoutEntry(cls, at), LifeTool.strip());
  }
  static int records(const std::string& name) {
    int n = 0;
    for (auto& e : analytics().events()) n += e.name == name;
    return n;
  }
};

// The node count is the same whichever floor is opened, because both are always built. For the
// home's floor 2 the strip stands at -744 times the scale and may move right no further than -595
// times the scale, which keeps the left 595 units out of view.
TEST_F(DiyStackedTest, EachFloorOpensWithItsViewLimitsAndBothFloorsBuilt) {
  struct Case {
    const char* scene;
    int floor;
    float maxX, viewWidth;
    int nodes;
  };
  const Case cases[] = {{"diyhome", 1, 0, 4080, 19},
                        {"diyhome", 2, -595, 4080, 19},
                        {"diyrestaurant", 1, 0, 5500, 16},
                        {"diyrestaurant", 2, -1120, 3545, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " floor " + std::to_string(c.floor));
    MultistoreyMainLayer2* l = enter(c.scene, Value::object({{"nowIndex", c.floor}}));
    ASSERT_NE(l, nullptr);
    Strip* s = LifeTool.strip();
    EXPECT_EQ(l->_nowIndex, c.floor);
    EXPECT_TRUE(l->_canMoveY);
    EXPECT_FLOAT_EQ(s->getPositionY(), -float(c.floor - 1) * 744 * scale());
    EXPECT_FLOAT_EQ(s->maxX, c.maxX * scale());
    EXPECT_FLOAT_EQ(s->minX, V.fullSize.width - c.viewWidth * scale());
    // The x of the opening lies within the floor's view.
    EXPECT_LE(s->getPositionX(), s->maxX);
    EXPECT_EQ(int(s->_myInfo.get("child").size()), c.nodes);
    int built = 0;
    for (auto& ch : s->getChildren())
      if (auto* n = asLife(ch.get())) {
        // An entry without a floor number counts as one of floor 1.
        ++built;
        // An upper-floor entry stands in the same strip, above floor 1.
        if (n->_myInfo.get("nowIndex").asInt(1) == 2) {
          EXPECT_GE(n->getPositionY(), 692);
        }
      }
    EXPECT_EQ(built, c.nodes);
    Director::instance().endRunningScene();
  }
  // The restaurant's widths and move limits follow the floor.
  auto* r = enter("diyrestaurant", Value::object({{"nowIndex", 2}}));
  EXPECT_FLOAT_EQ(r->getBgMyWidth(), std::floor(3600 * scale()));
  // The upper floor has no move rectangle and is held by the left limit of 80; on floor 1 it is
  // the other way round, a rectangle and a limit of 0.
  EXPECT_FALSE(r->getLimitMoveRect().has_value());
  EXPECT_FLOAT_EQ(r->_limitMoveLeft, 80);
  EXPECT_FLOAT_EQ(r->_diyBgOffsetY, 65);
  // The same layer changes floor, so its width and limits have to be worked out again and not kept
  // from the entry.
  r->enterNextFloor(1, false, false);
  EXPECT_FLOAT_EQ(r->getBgMyWidth(), std::floor(5400 * scale()));
  ASSERT_TRUE(r->getLimitMoveRect().has_value());
  EXPECT_FLOAT_EQ(r->getLimitMoveRect()->right, V.fullSize.width - 3543 * scale());
  EXPECT_FLOAT_EQ(r->_limitMoveLeft, 0);
}

// An ordinary entry is recorded once, and an entry made by a reset adds nothing, so the count
// stays 1.
TEST_F(DiyStackedTest, EntryStatisticMusicAndDefaultKeys) {
  enter("diyhome");
  EXPECT_EQ(records("recordzvmkfst260"), 1);
  EXPECT_TRUE(soundSystem().isPlaying(dynamic_cast<MultistoreyMainLayer2*>(layer())->_musicTable.front()));
  EXPECT_EQ(ST.getNumber("NOW_TBLINDEX"), 2);
  revisit("diyhome", Value::object({{"isReset", true}}));
  EXPECT_EQ(records("recordzvmkfst260"), 1);
  Director::instance().endRunningScene();
  // Set between the two scenes, because the music is started on entry.
  globals.set("HOST_FESTIVAL", "christmas");
  enter("diyrestaurant");
  bool christmas = false;
  for (auto& rec : soundSystem().records()) christmas |= rec.op == "start" && rec.id == "bgm26102021";
  EXPECT_TRUE(christmas);
}

// The floor comes from the node's index and not from its height: the toy stays at y 1000, yet gets
// the lower polygon once its index is gone.
TEST_F(DiyStackedTest, FloorPolygonOfANodeFollowsItsFloor) {
  MultistoreyMainLayer2* l = enter("diyhome");
  LifeNode* toy = build("D_toy", Point(700, 1000));
  toy->_nowFloorIndex = 2;
  Polygon upper = l->getFloorEdgePos(toy);
  ASSERT_FALSE(upper.empty());
  EXPECT_FLOAT_EQ(upper.front().y, 744);
  toy->_nowFloorIndex.reset();
  EXPECT_FLOAT_EQ(l->getFloorEdgePos(toy).front().y, 0);
  // A character of floor 2 landing low is raised to 15 above that floor.
  LifeNode* r = build("R_adult", Point(1000, 900));
  r->_nowFloorIndex = 2;
  FloorParams fp;
  fp.pos = Point(1000, 700);
  LifeTool.placeNodeToFloor(r, fp, false);
  // Floor 2 begins at 744, and 744 + 15 = 759. The raised point is written back into the caller's
  // parameters.
  EXPECT_FLOAT_EQ(fp.pos.y, 759);
}

// The counts follow from the tables: 19 nodes are 8 on floor 1 and 11 on floor 2. One toy on each
// makes 9 and 12, the piece from the bar makes 13 until it is removed, and the refresh of floor 2
// brings back 11.
TEST_F(DiyStackedTest, EntriesAreSavedInTheirFloorsListAndAResetKeepsTheOtherFloor) {
  MultistoreyMainLayer2* l = enter("diyhome");
  LifeNode* low = build("D_toy", Point(2500, 400));
  low->placeFloor();
  run(1);
  EXPECT_EQ(low->_nowFloorIndex.value_or(0), 1);
  // From here floor 2 is shown, and the next toy is recorded there.
  l->enterNextFloor(2, false, false);
  LifeNode* high = build("D_toy", Point(2000, 1200));
  high->placeFloor();
  run(1);
  EXPECT_EQ(high->_myInfo.get("nowIndex").asInt(), 2);
  EXPECT_GE(high->getPositionY(), 744);
  EXPECT_EQ(count(saved("39", 1), "D_toy"), 1);
  EXPECT_EQ(count(saved("39", 2), "D_toy"), 1);
  // A piece from the item bar takes the floor shown.
  DiyroomTool.openDIY(l);
  auto* bar = dynamic_cast<DiyContentBar*>(l->_diyContentBar.get());
  ASSERT_TRUE(bar && !bar->_items.empty());
  LifeNode* piece = DiyroomTool.makePiece(l, bar->_items.front().get(), Point(2000, 900));
  ASSERT_NE(piece, nullptr);
  DiyroomTool.landPiece(l, piece);
  EXPECT_EQ(piece->_myInfo.get("nowIndex").asInt(), 2);
  EXPECT_EQ(saved("39", 2).size(), 13u);
  DiyroomTool.removePiece(l, piece);
  DiyroomTool.closeDIY(l);
  // The layer pointer is taken anew, as the old layer belongs to the scene that has just ended.
  l = revisit("diyhome", Value::object({{"nowIndex", 2}}));
  EXPECT_EQ(saved("39", 1).size(), 9u);
  EXPECT_EQ(saved("39", 2).size(), 12u);
  // A refresh of floor 2: its table again, floor 1 untouched.
  LifeTool.strip()->_myInfo["child"] = l->refreshedLayout();
  // The refreshed list was only put into the strip's record; ending the scene brings it into the
  // saved lists.
  Director::instance().endRunningScene();
  EXPECT_EQ(count(saved("39", 1), "D_toy"), 1);
  EXPECT_EQ(count(saved("39", 2), "D_toy"), 0);
  EXPECT_EQ(saved("39", 2).size(), 11u);
}

// Characters are placed and measured by their foot, the bottom centre, because the paths of the
// stairs are given for that point.
class DiyStairsTest : public DiyStackedTest {
 protected:
  // A character dropped onto the stairs at its foot point (stairs space).
  LifeNode* drop(WalkingStairs* st, Point foot, const std::string& cls = "R_adult") {
    LifeNode* r = build(cls, Point(0, 0));
    // The offset leads from the foot to the node's own anchor, so it can only be taken once the
    // node is built. It is added here and taken off again in footIn.
    Point off = Tool.getChangeAnchorOffset(r, Point(0.5f, 0));
    r->setPosition(LifeTool.strip()->convertToNodeSpace(st->convertToWorldSpace(foot)) + off);
    EXPECT_TRUE(st->staticJudgeNode(r));
    return r;
  }
  // Goes through the node's present parent, so it holds both on the stairs and back on the strip.
  static Point footIn(Node* n, LifeNode* r) {
    return n->convertToNodeSpace(r->getParent()->convertToWorldSpace(r->getPosition() - Tool.getChangeAnchorOffset(r, Point(0.5f, 0))));
  }
};

// Each path is a fixed shift. The home goes up by (-15, 550) and down by the reverse, the
// restaurant up by (60, 555) and down by (-60, -555). For the restaurant, (120, 0) + (60, 555) =
// (180, 555).
TEST_F(DiyStairsTest, PathsJoinTheStartPoints) {
  struct Case {
    const char* scene;
    int floor;
    Point start, end;
    float time;
  };
  const Case cases[] = {{"diyhome", 1, {210, -30}, {195, 520}, 2.2f},
                        {"diyhome", 2, {195, 520}, {210, -30}, 2.2f},
                        {"diyrestaurant", 1, {120, 0}, {180, 555}, 2.4f},
                        {"diyrestaurant", 2, {195, 520}, {135, -35}, 2.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " from floor " + std::to_string(c.floor));
    MultistoreyMainLayer2* l = enter(c.scene, Value::object({{"nowIndex", c.floor}}));
    // Keeps the view from following, so the floor shown does not change during the walk.
    l->_canMoveY = false;
    auto* st = findNode<WalkingStairs>(LifeTool.strip(), "S_stairs");
    ASSERT_NE(st, nullptr);
    // The path from the start point ends exactly at the other one.
    auto probe = Node::create();
    // A bare node runs the path alone and must end on the point within 0.001. The character also
    // makes its placing hop, so it is allowed 25 units.
    probe->setPosition(c.start);
    probe->to(st);
    probe->runAction(st->climbStairsAct(c.floor == 2));
    // A character put at the start point walks it (the placing hop runs alongside).
    LifeNode* r = drop(st, Point(150, 300));
    // The order depends on the direction: 800 for a walk up from floor 1 and 400 for a walk down.
    EXPECT_EQ(r->getLocalZOrder(), c.floor == 1 ? 800 : 400);
    // Stops one frame before the end, when the character is still a child of the stairs. Two
    // frames later the walk is over and it is back on the strip.
    run(c.time - 1 / 60.f);
    ASSERT_EQ(r->getParent(), st);
    Point at = footIn(st, r);
    EXPECT_NEAR(at.x, c.end.x, 25);
    EXPECT_NEAR(at.y, c.end.y, 25);
    run(2 / 60.f);
    EXPECT_NEAR(probe->getPositionX(), c.end.x, 1e-3);
    EXPECT_NEAR(probe->getPositionY(), c.end.y, 1e-3);
    EXPECT_EQ(r->getParent(), LifeTool.strip());
    Director::instance().endRunningScene();
    // Without this the next case would build from the saved lists, with this case's character
    // among them.
    SavedLayouts::instance().clear();
  }
}

TEST_F(DiyStairsTest, AWalkUpFollowedByTheViewSwitchesTheFloorInsideTheScene) {
  MultistoreyMainLayer2* l = enter("diyhome");
  MarketScene* sc = l->scene();
  auto* st = findNode<WalkingStairs>(LifeTool.strip(), "S_stairs");
  ASSERT_NE(st, nullptr);
  // A drop near the top still goes up from the foot on floor 1.
  LifeNode* r = drop(st, Point(150, 500));
  // All of this holds at the moment of the drop: touches are blocked and the character already
  // counts as one of floor 2 while it stands at the foot.
  EXPECT_TRUE(r->_noIgnore);
  EXPECT_TRUE(l->_noTouch);
  EXPECT_EQ(r->_nowFloorIndex.value_or(0), 2);
  run(0.55f);
  EXPECT_FLOAT_EQ(LifeTool.strip()->getPositionY(), 0);  // the view waits 0.6 s
  // A second character falls to the floor at once.
  LifeNode* other = build("R_adult", Point(0, 0));
  other->setPosition(LifeTool.strip()->convertToNodeSpace(st->convertToWorldSpace(Point(150, 100))));
  // The stairs are taken, so this one does not walk, but the drop still counts as dealt with.
  EXPECT_TRUE(st->staticJudgeNode(other));
  EXPECT_EQ(other->getParent(), LifeTool.strip());
  run(0.3f);
  EXPECT_LT(LifeTool.strip()->getPositionY(), 0);
  run(1.7f);  // 2.55 s: the view arrived
  EXPECT_EQ(l->_nowIndex, 2);
  // The floor number is kept in both the layer and the scene, and the two must agree after the
  // switch.
  EXPECT_EQ(sc->_nowIndex, 2);
  EXPECT_EQ(sc, l->scene());  // no new scene
  EXPECT_FLOAT_EQ(LifeTool.strip()->getPositionY(), -744 * scale());
  EXPECT_FALSE(l->_noTouch);
  run(1);
  EXPECT_EQ(r->getParent(), LifeTool.strip());
  EXPECT_FALSE(r->_noIgnore);
  EXPECT_EQ(count(saved("39", 2), "R_adult"), 1);
  EXPECT_EQ(count(saved("39", 1), "R_adult"), 1);  // the second one
  // Back down: the home's strip ends at exactly 0.
  drop(st, Point(150, 300));
  // Long enough for the walk down and the view. Floor 1 then holds two characters, the one that
  // fell earlier and this one.
  run(3);
  EXPECT_EQ(l->_nowIndex, 1);
  EXPECT_EQ(LifeTool.strip()->getPositionY(), 0);
  EXPECT_EQ(count(saved("39", 1), "R_adult"), 2);
}

// The character changes floor on its own: it is recorded on floor 2 and lands at 744 or higher
// while the strip stays at 0. Touches are not blocked, as there is no view move to wait for.
TEST_F(DiyStairsTest, WithoutVerticalMovesTheCharacterLandsUpstairsAndTheViewStays) {
  MultistoreyMainLayer2* l = enter("diyrestaurant");
  l->_canMoveY = false;
  auto* st = findNode<WalkingStairs>(LifeTool.strip(), "S_stairs");
  ASSERT_NE(st, nullptr);
  LifeNode* r = drop(st, Point(150, 100));
  EXPECT_FALSE(l->_noTouch);
  run(1.7f);
  EXPECT_EQ(r->_myInfo.get("nowIndex").asInt(), 2);  // the floor record, 1 s after 0.6 s
  run(2);
  EXPECT_EQ(l->_nowIndex, 1);
  EXPECT_FLOAT_EQ(LifeTool.strip()->getPositionY(), 0);
  EXPECT_EQ(r->getParent(), LifeTool.strip());
  EXPECT_GE(r->getPositionY(), 744);
  EXPECT_EQ(count(saved("50", 2), "R_adult"), 1);
}

// A baby does not climb. It stays a child of the stairs and keeps them taken, so an adult dropped
// there falls to the floor.
TEST_F(DiyStairsTest, ABabyStaysTouchableAtTheStartAndKeepsTheStairs) {
  enter("diyhome");
  auto* st = findNode<WalkingStairs>(LifeTool.strip(), "S_stairs");
  ASSERT_NE(st, nullptr);
  LifeNode* baby = drop(st, Point(150, 200), "R_baby");
  run(3);
  EXPECT_EQ(baby->getParent(), st);
  EXPECT_FALSE(baby->_ignoreTouch);
  EXPECT_EQ(layer()->_nowIndex, 1);
  LifeNode* other = build("R_adult", Point(0, 0));
  other->setPosition(LifeTool.strip()->convertToNodeSpace(st->convertToWorldSpace(Point(150, 100))));
  EXPECT_TRUE(st->staticJudgeNode(other));
  EXPECT_EQ(other->getParent(), LifeTool.strip());
  // Outside the box: refused.
  for (Point foot : {Point(150, -40), Point(150, 570), Point(10, 200), Point(343, 200)}) {
    LifeNode* n = build("R_adult", Point(0, 0));
    n->setPosition(LifeTool.strip()->convertToNodeSpace(st->convertToWorldSpace(foot)) +
                   Tool.getChangeAnchorOffset(n, Point(0.5f, 0)));
    // False means outside the box and not that the stairs are taken, since the adult above got
    // true with the baby on them. The four points lie below, above, left and right of it.
    EXPECT_FALSE(st->staticJudgeNode(n)) << foot.x << "," << foot.y;
  }
}

TEST_F(DiyStackedTest, FrontDoorFlipsOnTouchDownAndKeepsItsState) {
  enter("diyhome");
  auto* door = findNode<diyhome::S_home_door>(LifeTool.strip(), "S_home_door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->_status, 1);
  EXPECT_EQ(door->_anchor, Point(0, 0.5f));
  // Worked out once, before the first flip, so that every tap hits the same place on the screen.
  Point at = door->convertToWorldSpace(Point(90, 77));
  struct Step {
    float wait;  // before the tap
    int status;
  };
  // Open (instant), close at once, a tap during the 0.15 s squash is ignored, then open.
  const Step steps[] = {{0, 2}, {0, 1}, {0.05f, 1}, {0.2f, 2}};
  for (const Step& s : steps) {
    // The wait runs before the tap. The third tap comes 0.05 s after the closing one and is
    // ignored; the fourth comes 0.25 s after it and opens the door.
    run(s.wait);
    // A fresh id for each tap, so that no tap is taken for part of an earlier touch.
    int id = nextTouch_++;
    touchDispatcher().began(id, at);
    touchDispatcher().ended(id, at);
    EXPECT_EQ(door->_status, s.status);
    EXPECT_EQ(door->_myInfo.get("params").get("status").asInt(), s.status);
  }
  EXPECT_EQ(door->_door->getPosition(), Point(-2, 92));
  revisit("diyhome");
  // The door is a new node in the new scene, and its open state can only have come from the saved
  // status.
  door = findNode<diyhome::S_home_door>(LifeTool.strip(), "S_home_door");
  EXPECT_EQ(door->_status, 2);
  EXPECT_EQ(door->_door->getPosition(), Point(-2, 92));
  for (auto& h : door->_jointTb) EXPECT_EQ(h->getLocalZOrder(), 99);
}

// The sign goes down 5 and is back after 0.3 s in all. The second call comes at 0.1 s, in the
// middle of the dip; if it started another, the sign would not be at rest on its place at that
// time.
TEST_F(DiyStackedTest, LightSignDipsOnceAndRestsAtItsPlace) {
  enter("diyhome", Value::object({{"nowIndex", 2}}));
  auto* sign = findNode<diyhome::S_lightPlate>(LifeTool.strip(), "S_lightPlate");
  ASSERT_NE(sign, nullptr);
  Point home = sign->getPosition();
  sign->lampEvent();
  run(0.1f);
  EXPECT_NEAR(sign->getPositionY(), home.y - 5, 0.01);
  sign->lampEvent();  // ignored during the dip
  run(0.2f);
  EXPECT_EQ(sign->getPosition(), home);
  EXPECT_FALSE(sign->_lampAct);
  Director::instance().endRunningScene();
  // Read after the scene has ended, from the list of floor 2, where the sign stands.
  Value list = saved("39", 2);
  for (auto& e : list.items())
    if (e.get("node").asString() == "S_lightPlate") {
      EXPECT_EQ(e.get("params").get("openTag").asInt(), 1);
    }
}

}  // namespace
}  // namespace testsupport
}  // namespace town
