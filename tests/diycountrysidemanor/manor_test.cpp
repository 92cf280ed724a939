// The countryside manor: its start keys, tables and resets, the landing clamp under its own id,
// the floor change's x and parameters, the backdrops' answers, the shell's leaves and hooks,
// and the hopping stairs with the manor's values (drop zone, stays, timeline, plain starts).
#include <cmath>

#include "engine/director.h"
#include "host/diy/diy_package.h"
#include "host/diy/diyroom_tool.h"
#include "host/diy/s_hanger_point.h"
#include "host/game.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/tool.h"
#include "markets/market_diycountrysidemanor/app/diycountrysidemanor/layer/MainLayer.h"
#include "markets/market_diycountrysidemanor/app/diycountrysidemanor/node/ManorFloor.h"
#include "markets/market_diycountrysidemanor/app/diycountrysidemanor/node/S_nodes.h"
#include "markets/market_diycountrysidemanor/app/diycountrysidemanor/node/S_stairs.h"
#include "tests/support/market_test.h"

namespace town {
// Declared in `town`, outside the test namespaces. Moved further in, it would name a different
// function and the fixture would not link.
void register_market_diycountrysidemanor(PackageRegistry&);

namespace testsupport {
namespace {

using diycountrysidemanor::MainLayer;
using diycountrysidemanor::S_stairs;

class ManorTest : public MarketTestBase {
 protected:
  ManorTest() : MarketTestBase("manor", register_market_diycountrysidemanor) {}
  // Leaves one second for the floor to be built. The time counts in tests that follow an animation
  // from the start of a scene, which is why the arrivals test enters the scene itself.
  MainLayer* manor(Value params = Value::table()) {
    game->enterScene("diycountrysidemanor", params);
    run(1.0f);
    return dynamic_cast<MainLayer*>(layer());
  }
  static MarketScene* running() { return dynamic_cast<MarketScene*>(Director::instance().getRunningScene()); }
  static S_stairs* stairs() { return findNode<S_stairs>(LifeTool.strip(), "S_stairs"); }
  // Saves the node as well as building it, so that the tallies over the floor's layout include it.
  // Returns null, and saves nothing, when the class cannot be loaded.
  static LifeNode* build(const std::string& cls, Point at = {100, 100}, Value extra = Value::table()) {
    LifeNode* n = LifeTool.loadUIAndChild(layoutEntry(cls, at, extra), LifeTool.strip());
    if (n) LifeTool.saveData(n, n->getPosition(), LifeTool.strip());
    return n;
  }
  // Moves a node so that the bottom centre of its box stands at `p` of `space`.
  static void bottomAt(LifeNode* n, Node* space, Point p) {
    Rect box = n->getInteractiveBox();
    Point want = space->convertToWorldSpace(p);
    Point world = n->getParent()->convertToWorldSpace(n->getPosition()) +
                  Point(want.x - box.getMidX(), want.y - box.getMinY());
    n->setPosition(n->getParent()->convertToNodeSpace(world));
  }
  // The floor's layout: the place's own while it is shown, else the saved one.
  static Value saved(int floor) {
    BaseMainLayer* l = LifeTool.layer();
    if (l && l->_nowIndex == floor && LifeTool.strip()) return LifeTool.strip()->_myInfo.get("child");
    auto& s = SavedLayouts::instance();
    return s.hasList("69", floor) ? s.list("69", floor) : Value::table();
  }
  // Adds 1 for a matching entry and then descends into its children, so a character held by the
  // stairs or a lamp on a hook is counted too.
  static int count(const Value& list, const std::string& cls) {
    int n = 0;
    for (auto& e : list.items()) n += (e.get("node").asString() == cls) + count(e.get("child"), cls);
    return n;
  }
  // Counts entries at every depth, unlike size(), which sees the roots. Floor 1 has 36 roots and
  // 37 nodes, so one entry is nested.
  static size_t nodes(const Value& list) {
    size_t n = 0;
    for (auto& e : list.items()) n += 1 + nodes(e.get("child"));
    return n;
  }
};

TEST_F(ManorTest, StartKeysWrittenOnceAndTheFirstFloor) {
  // A leftover value, to show that the start overwrites this global instead of keeping it. The
  // stored counters checked below behave the other way round.
  globals.set("G_diycountrysidemanorLimitZor", 5);
  auto* ml = manor();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->_nowIndex, 1);
  EXPECT_EQ(ml->_sceneId, 69);
  EXPECT_EQ(ml->_limitZor, -11100);
  EXPECT_EQ(globals.get("G_diycountrysidemanorLimitZor").asInt(), -11100);
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 10);
  EXPECT_EQ(ST.getNumber(diy::kFirstDiy), 1);
  EXPECT_TRUE(ST.getTable(diy::kTblIndexPool).isTable());
  EXPECT_EQ(ST.getTable(diy::kTblIndexPool).size(), 0u);
  EXPECT_EQ(saved(1).size(), 36u);
  EXPECT_EQ(nodes(saved(1)), 37u);
  EXPECT_EQ(ml->_bg->myWidth, 4700);
  EXPECT_FLOAT_EQ(ml->_bg->maxX, 0);
  // The strip's x is 0 at the left end of the floor and grows more negative to the right. On a
  // screen 1600 wide the right end would be at 1600 - 6570 = -4970.
  EXPECT_FLOAT_EQ(ml->_bg->minX, V.fullSize.width - 6570);
  EXPECT_FLOAT_EQ(ml->getBgMyWidth(), 6500);
  // The layer carries 69 while the scene keeps 0. Code that needs the place's id has to ask the
  // layer.
  EXPECT_EQ(running()->_sceneId, 0);
  int bgm = 0;
  // The comparison binds before the addition, so each record adds 0 or 1. Exactly one start is
  // expected, which rules out a second start while the floor opens.
  for (auto& r : soundSystem().records()) bgm += r.op == "start" && r.id == "bgm26192001";
  EXPECT_EQ(bgm, 1);
  // Depths follow the depth base: stairs at L - 50, hooks at L + 100, columns as given.
  for (auto& e : saved(1).items()) {
    std::string cls = e.get("node").asString();
    if (cls == "S_stairs") {
      EXPECT_EQ(e.get("params").get("z").asInt(), -11150);
    }
    if (cls == "S_hangerPoint") {
      EXPECT_EQ(e.get("params").get("z").asInt(), -11000);
    }
    if (cls == "S_column") {
      EXPECT_TRUE(e.get("params").get("z").isNil());
    }
  }
  // Stored values stay at the next start.
  ST.setNumber(diy::kNowTblIndex, 33);
  // Both values differ from the 10 and 1 of a first start, so a second start that wrote its
  // defaults again would be noticed.
  ST.setNumber(diy::kFirstDiy, 0);
  Director::instance().endRunningScene();
  ml = manor(Value::object({{"nowIndex", 2}}));
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 33);
  EXPECT_EQ(ST.getNumber(diy::kFirstDiy), 0);
  EXPECT_EQ(saved(2).size(), 26u);
  EXPECT_EQ(nodes(saved(2)), 29u);
  EXPECT_FLOAT_EQ(ml->_bg->maxX, 400);
  EXPECT_FLOAT_EQ(ml->_bg->minX, V.fullSize.width - 5500);
  EXPECT_FLOAT_EQ(ml->getBgMyWidth(), 5500);
}

TEST_F(ManorTest, ResetsRebuildTheShellAndFloorTwoDiffersOnlyInItsFirstGround) {
  manor();
  Package* p = PackageRegistry::instance().find("diycountrysidemanor");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->table("Config1"), p->table("Config1Init"));
  Value c2 = p->table("Config2"), c2i = p->table("Config2Init");
  ASSERT_EQ(c2.size(), c2i.size());
  // Entry 20 is left out here and then required to differ, so the test fails both when another
  // entry drifts apart and when this one becomes equal.
  for (size_t i = 0; i < c2.size(); ++i)
    if (i != 20) {
      EXPECT_EQ(c2.at(i), c2i.at(i)) << i;
    }
  EXPECT_NE(c2.at(20), c2i.at(20));
  // A reset of floor 2 in a fresh folder builds from its Init table.
  Director::instance().endRunningScene();
  manor(Value::object({{"nowIndex", 2}, {"isReset", true}}));
  // Read by the same index as in the table, which relies on the saved list keeping the table's
  // order.
  Value g = saved(2).at(20).get("params");
  EXPECT_EQ(g.get("contentSize").asSize(), Size(450, 270));
  EXPECT_FLOAT_EQ(g.get("size").asNumber(), 1.65);
  EXPECT_EQ(g.get("info").get("ignorePolyInfo").size(), 1u);
  // A saved list wins over the tables, reset or not.
  Director::instance().endRunningScene();
  // One toy in place of the usual 36 roots. The size checked after the reset tells which of the
  // two sources was used.
  SavedLayouts::instance().setList("69", 1, Value::list({layoutEntry("D_toy", Point(800, 200))}));
  manor(Value::object({{"isReset", true}}));
  EXPECT_EQ(saved(1).size(), 1u);
}

TEST_F(ManorTest, LandingClampsOnlyUnderTheManorsId) {
  auto* ml = manor();
  LifeNode* low = build("D_toy", {1300, 500}, Value::object({{"tag", 25}}));
  FloorParams fp;
  fp.pos = Point(1300, 5);
  LifeTool.placeNodeToFloor(low, fp, false);
  // The landing point refers to the node's anchor, not its feet. Subtracting the offset to the
  // bottom centre gives the height of the feet, and it is this that is raised from below to 20.
  EXPECT_FLOAT_EQ(fp.pos.y - Tool.getChangeAnchorOffset(low, Point(0.5f, 0)).y, 20);
  // The same kind of node and the same low landing under another scene id. The point now stays at
  // 5, so the clamp depends on the id and not on the layer's class.
  ml->_sceneId = 54;
  LifeNode* other = build("D_toy", {1400, 300}, Value::object({{"tag", 25}}));
  FloorParams fo;
  fo.pos = Point(1400, 5);
  LifeTool.placeNodeToFloor(other, fo, false);
  EXPECT_FLOAT_EQ(fo.pos.y, 5);
}

// Going up adds 800 to the x and going down subtracts 800, then the target's limits apply. From
// -2000 to floor 2 gives -1200. From -100 the sum is 700, cut to that floor's maximum of 400. From
// w - 6570 the sum w - 5770 is raised to w - 5500.
TEST_F(ManorTest, FloorChangeShiftsTheXTowardsTheOtherFloorWithinItsLimits) {
  const float w = V.fullSize.width;
  struct Case {
    float x;
    int to;
    float want;
  };
  for (const Case& c : {Case{-100, 2, 400}, Case{400, 1, -400}, Case{0, 2, 400}, Case{-2000, 2, -1200},
                        Case{w - 6570, 2, w - 5500}, Case{w - 5500, 1, w - 6300}, Case{-5000, 1, w - 6570}}) {
    SCOPED_TRACE(std::to_string(c.x) + " to " + std::to_string(c.to));
    EXPECT_FLOAT_EQ(MainLayer::shiftedX(c.x, c.to), c.want);
  }
  auto* ml = manor(Value::object({{"nowBgPoint", Value(Point(-100, 0))}}));
  ml->enterNextFloor(2, true, true);
  run(1.5f);
  Value p = running()->_params;
  EXPECT_EQ(p.get("nowIndex").asInt(), 2);
  EXPECT_EQ(p.get("nowBgPoint").asPoint(), Point(400, 0));
  EXPECT_TRUE(p.get("arriveFloor").truthy() && p.get("isMulChange").truthy());
  // These keys must be missing altogether; a false or 0 would fail as well.
  for (const char* absent : {"sceneId", "isDiyhouse", "downTag", "forceType"}) EXPECT_TRUE(p.get(absent).isNil()) << absent;
  EXPECT_EQ(layer()->_sceneId, 69);
  EXPECT_EQ(running()->_sceneId, 0);
  EXPECT_FLOAT_EQ(LifeTool.strip()->getPositionX(), 400);
  // The layer is fetched again, because `ml` belonged to the floor that has just been left. The
  // way back starts at 400 and ends at -400, not at the first x of -100: the shift cannot be
  // undone once a limit has cut it.
  dynamic_cast<MainLayer*>(layer())->enterNextFloor(1, false, false);
  run(1.5f);
  EXPECT_EQ(layer()->_nowIndex, 1);
  EXPECT_FLOAT_EQ(LifeTool.strip()->getPositionX(), -400);
}

TEST_F(ManorTest, BackdropsAnswerFreshListsAndTheirLimits) {
  auto* ml = manor();
  diycountrysidemanor::Floor1 f1;
  diycountrysidemanor::Floor2 f2;
  EXPECT_EQ(f1.getFloorEdgePos().size(), 21u);
  EXPECT_EQ(f2.getFloorEdgePos().size(), 16u);
  auto walls = f1.getWallEdgePos();
  ASSERT_EQ(walls.size(), 5u);
  // Overwrites a point in the returned list and asks again. The second answer is unaffected, so
  // callers may change what they get.
  walls[0][0] = Point(0, 0);
  EXPECT_NE(f1.getWallEdgePos()[0][0], Point(0, 0));
  EXPECT_EQ(f2.getWallEdgePos().size(), 5u);
  auto rect = ml->getLimitMoveRect();
  ASSERT_TRUE(rect);
  // Left and right name the ends of the floor, not the order of the numbers: `left` holds the
  // larger x. Floor 2 answers with no rectangle at all.
  EXPECT_FLOAT_EQ(rect->left, 0);
  EXPECT_FLOAT_EQ(rect->right, V.fullSize.width - 6570);
  Director::instance().endRunningScene();
  ml = manor(Value::object({{"nowIndex", 2}}));
  EXPECT_FALSE(ml->getLimitMoveRect());
  EXPECT_FLOAT_EQ(ml->_limitMoveLeft, 0);
  // A sway lasts 2 to 4 s, each leg drawn from 1.0 to 2.0 s.
  for (int i = 0; i < 50; ++i) {
    float t = diycountrysidemanor::ManorFloor::swayTime();
    EXPECT_GE(t, 1.0f);
    EXPECT_LE(t, 2.0f);
  }
  // The sky lies behind every other picture of the floor.
  int lowest = 0;
  for (auto& c : LifeTool.strip()->getChildren()) lowest = std::min(lowest, c->getLocalZOrder());
  EXPECT_EQ(lowest, -11100 - 9999);
}

// The strip x in each start brings the part of the floor with the door or the frame into view.
// Waits of 0.7 s cover a full slide.
TEST_F(ManorTest, LeavesSlideBetweenTheirEndsAndKeepTheirState) {
  manor(Value::object({{"nowBgPoint", Value(Point(-5000, 0))}}));
  auto* door = findNode<diycountrysidemanor::S_doorsingle>(LifeTool.strip(), "S_doorsingle");
  ASSERT_NE(door, nullptr);
  EXPECT_FALSE(door->_isOpen);  // it stands at its closePos
  door->toggle();
  run(0.7f);
  EXPECT_EQ(door->getPosition(), Point(5892.3f, 419.6f));
  // The state goes into the saved entry at the toggle, and the restart below proves that it is
  // read back: the door stands at its open end without having been touched.
  EXPECT_EQ(door->_myInfo.get("params").get("status").asInt(), 1);
  Director::instance().endRunningScene();
  manor(Value::object({{"nowBgPoint", Value(Point(-5000, 0))}}));
  door = findNode<diycountrysidemanor::S_doorsingle>(LifeTool.strip(), "S_doorsingle");
  EXPECT_TRUE(door->_isOpen);
  EXPECT_EQ(door->getPosition(), Point(5892.3f, 419.6f));
  // Floor 2: the frame works both leaves; a tap on a leaf works the frame.
  Director::instance().endRunningScene();
  manor(Value::object({{"nowIndex", 2}, {"nowBgPoint", Value(Point(-800, 0))}}));
  auto* frame = findNode<diycountrysidemanor::S_doorout>(LifeTool.strip(), "S_doorout");
  ASSERT_NE(frame, nullptr);
  auto* leaf1 = findNode<diycountrysidemanor::S_doorsingle>(frame, "S_doorsingle");
  ASSERT_NE(leaf1, nullptr);
  // Copied before the tap, since both the direction of the slide and the entry that must stay shut
  // are compared with it.
  Point shut = leaf1->getPosition();
  leaf1->onTouchBegan2(0, 0, {});
  run(0.7f);
  EXPECT_TRUE(frame->_isOpen);
  EXPECT_LT(leaf1->getPositionX(), shut.x);
  EXPECT_EQ(leaf1->_myInfo.get("params").get("position").asPoint(), shut);  // the leaf's entry stays shut
  // The frame is the one that records the state for both leaves, so after a reload it has to place
  // them from its own status.
  EXPECT_EQ(frame->_myInfo.get("params").get("status").asInt(), 1);
  // Curtain tag 4 starts at its position (neither end) and a tap draws it shut.
  auto* c4 = dynamic_cast<diycountrysidemanor::S_curtain1*>(findNode(LifeTool.strip(), "S_curtain1"));
  ASSERT_NE(c4, nullptr);
  // The search answers with one curtain by class name. The tag makes sure it is the one whose
  // positions are checked below.
  ASSERT_EQ(c4->_tag, 4);
  EXPECT_EQ(c4->getPosition(), Point(345.4f, 459.5f));
  c4->toggle();
  run(0.7f);
  EXPECT_EQ(c4->getPosition(), Point(410.5f, 420.8f));
}

TEST_F(ManorTest, HooksHoldOneHangingLamp) {
  manor();
  std::vector<S_hangerPoint*> hooks;
  for (auto& c : LifeTool.strip()->getChildren())
    if (auto* h = dynamic_cast<S_hangerPoint*>(c.get())) hooks.push_back(h);
  ASSERT_EQ(hooks.size(), 2u);
  // Which of the two hooks comes first among the children is left open; they are told apart by
  // whether they already hold a lamp.
  S_hangerPoint* empty = hooks[0]->lamp() ? hooks[1] : hooks[0];
  S_hangerPoint* full = hooks[0]->lamp() ? hooks[0] : hooks[1];
  ASSERT_EQ(empty->getPositionX(), 1064);
  LifeNode* held = full->lamp();
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->_myInfo.get("params").get("ignoreMove").truthy());
  LifeNode* lamp = build("D_tablelamp", {900, 300}, Value::object({{"tag", 32}}));
  LifeNode* toy = build("D_toy", {900, 300}, Value::object({{"tag", 25}}));
  // All offers but one use the same spot, 100 below the hook. The toy and the second lamp are thus
  // refused for their kind and for the occupied hook, not for their distance, and the lamp at -400
  // for distance alone.
  bottomAt(toy, empty, {10, -100});
  EXPECT_FALSE(empty->staticJudgeNode(toy));
  bottomAt(lamp, full, {10, -100});
  EXPECT_FALSE(full->staticJudgeNode(lamp));  // one lamp a hook
  bottomAt(lamp, empty, {10, -400});
  EXPECT_FALSE(empty->staticJudgeNode(lamp));  // too far below
  bottomAt(lamp, empty, {10, -100});
  ASSERT_TRUE(empty->staticJudgeNode(lamp));
  run(0.3f);
  EXPECT_EQ(lamp->getParent(), empty);
  EXPECT_EQ(lamp->getPosition(), S_hangerPoint::kLampPoint);
  // One lamp from the floor's own table and the one just hung. A lamp saved both on the strip and
  // under the hook would make it three.
  EXPECT_EQ(count(saved(1), "D_tablelamp"), 2);
}

// ---------------- Hopping stairs ----------------

TEST_F(ManorTest, StairsDropZoneAndWhoStays) {
  auto* ml = manor(Value::object({{"nowBgPoint", Value(Point(-3000, 0))}}));
  S_stairs* s = stairs();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(280, 535));
  EXPECT_EQ(ml->roleHolder(50), s);
  struct Case {
    Point p;
    bool taken;
  };
  // Each edge of the zone is probed: -55 is too low and -54 is taken; x = 280, the full width, is
  // outside and 279 is inside. On the left, 10 is still outside.
  for (const Case& c : {Case{{100, -55}, false}, Case{{100, -54}, true}, Case{{10, 100}, false},
                        Case{{280, 100}, false}, Case{{279, 100}, true}}) {
    SCOPED_TRACE(c.p.x * 1000 + c.p.y);
    LifeNode* baby = build("R_baby");
    bottomAt(baby, s, c.p);
    EXPECT_EQ(s->staticJudgeNode(baby), c.taken);
    if (!c.taken) continue;
    run(0.3f);
    EXPECT_EQ(baby->getParent(), s);
    EXPECT_NEAR(baby->getPositionX(), 140, 0.5);  // floor 1's start point
    EXPECT_FALSE(ml->_noTouch);
    // Frees the stairs, which hold one character at a time. Without this a later baby would not be
    // taken in, and its case would test the occupied stairs instead of the zone.
    baby->placeFloor();
    run(0.6f);
  }
  // A baby stays; the next character falls where it is.
  LifeNode* baby = build("R_baby");
  bottomAt(baby, s, {140, 60});
  ASSERT_TRUE(s->staticJudgeNode(baby));
  LifeNode* adult = build("R_adult");
  bottomAt(adult, s, {140, 60});
  // True means the drop has been dealt with, not that the character is held. The adult is sent to
  // the floor, so the parent has to be checked as well.
  EXPECT_TRUE(s->staticJudgeNode(adult));
  EXPECT_NE(adult->getParent(), s);
  EXPECT_FALSE(ml->_noTouch);
  // Props are refused; while decorating a character stays on the stairs.
  baby->placeFloor();
  run(0.6f);
  LifeNode* toy = build("D_toy");
  bottomAt(toy, s, {140, 100});
  EXPECT_FALSE(s->staticJudgeNode(toy));
  DiyroomTool.openDIY(ml);
  bottomAt(adult, s, {140, 60});
  ASSERT_TRUE(s->staticJudgeNode(adult));
  // Longer than the 1.25 s after which a climbing character has been handed to the other floor, so
  // a climb begun by mistake would show here.
  run(2.5f);
  EXPECT_EQ(adult->getParent(), s);
  EXPECT_FALSE(ml->_noTouch);
  EXPECT_EQ(layer()->_nowIndex, 1);
}

// The checks follow the climb in order: the entry is rewritten between 1.15 and 1.25 s, the view
// travels and settles up to about 1.85 s, and then the floor changes. Each wait is added to those
// before it, so altering one moves every later check.
TEST_F(ManorTest, ClimbTimelineHandsOverAndChangesFloor) {
  auto* ml = manor(Value::object({{"nowBgPoint", Value(Point(-3000, 0))}}));
  S_stairs* s = stairs();
  LifeNode* adult = build("R_adult");
  bottomAt(adult, s, {140, 60});
  float stripY = LifeTool.strip()->getPositionY();
  ASSERT_TRUE(s->staticJudgeNode(adult));
  EXPECT_TRUE(ml->_noTouch);
  run(1.15f);
  EXPECT_FALSE(adult->_myInfo.get("nowIndex").isNumber());
  run(0.1f);  // 1.25 s
  EXPECT_EQ(adult->_myInfo.get("sceneId").asInt(), 69);
  EXPECT_EQ(adult->_myInfo.get("nowIndex").asInt(), 2);
  EXPECT_EQ(adult->_myInfo.get("parentId").asInt(), 50);
  // The position is already the arrival point on floor 2's stairs, in their own space. The next
  // scene can place the character without knowing where the climb began.
  EXPECT_EQ(adult->_myInfo.get("params").get("position").asPoint(), Point(174.5f, 105));
  // The view travels down 700 + 30 in 1 s and settles 20 lower, then bounces 30 up and back.
  run(0.15f);  // 1.4 s
  // Relative to the strip's y before the climb: 700 + 30 + 20 gives -750 at the lowest point, and
  // 30 of that is back at the top of the bounce, -720.
  EXPECT_NEAR(LifeTool.strip()->getPositionY() - stripY, -(700 + 30 + 20), 3);
  run(0.3f);  // 1.7 s
  EXPECT_NEAR(LifeTool.strip()->getPositionY() - stripY, -(700 + 30 + 20) + 30, 3);
  run(0.15f);  // 1.85 s: still the old floor
  EXPECT_EQ(layer(), ml);
  run(0.2f);
  run(0.5f);  // the loading screen passes
  MarketScene* sc = running();
  ASSERT_NE(sc, nullptr);
  EXPECT_EQ(sc->_nowIndex, 2);
  EXPECT_TRUE(sc->_arriveFloor);
  EXPECT_EQ(count(saved(1), "R_adult"), 0);
}

TEST_F(ManorTest, ArrivalsShowAndLandOnTimeAndPlainStartsSetCharactersDown) {
  manor();
  struct Case {
    int floor;
    Point at;
    float shown;
  };
  for (const Case& c : {Case{2, {174.5f, 105}, 1.0f}, Case{1, {140, 36.4f}, 1.3f}}) {
    SCOPED_TRACE(c.floor);
    Director::instance().endRunningScene();
    // Drops what the last case left behind, so the final tally of one adult counts this arrival
    // alone.
    SavedLayouts::instance().clear();
    Value entry = layoutEntry("R_adult", c.at);
    entry["parentId"] = 50;
    // Queued before the scene is entered, as the start picks waiting arrivals up. Holder id 50
    // ties the entry to the stairs.
    SavedLayouts::instance().arrivals("69", c.floor).push(entry);
    game->enterScene("diycountrysidemanor", Value::object({{"nowIndex", c.floor}, {"arriveFloor", true},
                                                           {"nowBgPoint", Value(Point(-2000, 0))}}));
    // Step to the game start, then time from it.
    float t = 0;
    // Goes frame by frame, because the times below count from the moment the stairs are ready and
    // not from entering the scene. The limit of 3 s turns a start that never gets ready into a
    // failure instead of an endless loop.
    while (!stairs() || !findNode(stairs(), "R_adult") || !stairs()->_hasInit) {
      run(1 / 60.f);
      ASSERT_LT(t += 1 / 60.f, 3);
    }
    S_stairs* s = stairs();
    LifeNode* role = findNode(s, "R_adult");
    EXPECT_FALSE(role->isVisible());
    EXPECT_EQ(role->getLocalZOrder(), 1500);
    // The hidden character must appear within 0.05 s either side of the expected time: at 1.0 s on
    // floor 2, at 1.3 s on floor 1.
    run(c.shown - 0.05f);
    EXPECT_FALSE(role->isVisible());
    run(0.1f);
    EXPECT_TRUE(role->isVisible());
    // Brings the total to 3.15 s whichever the case, since the time already spent is shown + 0.05.
    // The character leaves the stairs within the next 0.1 s.
    run(3.15f - c.shown - 0.05f);
    EXPECT_EQ(role->getParent(), s);
    run(0.1f);
    EXPECT_NE(role->getParent(), s);
    // Floor 1's route is walked backwards on arrival, so its first point is where the hops end; on
    // floor 2 it is the last.
    Point last = c.floor == 2 ? S_stairs::route2().back() : S_stairs::route1().front();
    Point foot = LifeTool.strip()->convertToNodeSpace(s->convertToWorldSpace(last));
    // By now the character has another parent, so both points are turned into the strip's space
    // before they are compared. The y is left out because the fall is still under way.
    Point now = LifeTool.strip()->convertToNodeSpace(role->getParent()->convertToWorldSpace(role->getPosition()));
    EXPECT_NEAR(now.x, foot.x, 1);
    run(1.0f);
    EXPECT_FALSE(role->_ignoreTouch);
    EXPECT_EQ(count(LifeTool.strip()->_myInfo.get("child"), "R_adult"), 1);
  }
  // A plain start sets a character found on the stairs beside them, without a hop.
  Director::instance().endRunningScene();
  SavedLayouts::instance().clear();
  Value e = layoutEntry("R_adult", Point(140, 36.4f));
  e["parentId"] = 50;
  SavedLayouts::instance().arrivals("69", 1).push(e);
  // No arriveFloor this time. The helper waits just one second, far less than the 3.15 s a hop
  // needs, so a character already off the stairs cannot have hopped down.
  manor(Value::object({{"nowBgPoint", Value(Point(-3000, 0))}}));
  S_stairs* s = stairs();
  LifeNode* r = nullptr;
  // Looks at the strip's direct children alone. A character still held by the stairs would not be
  // found, and the test would stop at the null check.
  for (auto& c : LifeTool.strip()->getChildren())
    if (auto* l = asLife(c.get()); l && l->className() == "R_adult") r = l;
  ASSERT_NE(r, nullptr);
  Rect box = r->getInteractiveBox();
  Point foot = LifeTool.strip()->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  // A band and not a fixed point: up to 20 to either side of the stairs' position and 10 to 30
  // below it, with half a pixel to spare.
  EXPECT_LE(std::fabs(foot.x - s->_position.x), 20.5);
  EXPECT_GE(s->_position.y - foot.y, 9.5);
  EXPECT_LE(s->_position.y - foot.y, 30.5);
}

}  // namespace
}  // namespace testsupport
}  // namespace town
