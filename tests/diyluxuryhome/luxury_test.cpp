// The luxury home: its start keys, floors and resets, the vertical drag's limits, the stairs
// (judge, flights, paths and their times, arrivals), the lamp and the shelves.
#include <cmath>

#include "engine/director.h"
#include "host/diy/diy_package.h"
#include "host/diy/diyroom_tool.h"
#include "host/diy/s_empty_shelf.h"
#include "host/game.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/tool.h"
#include "markets/market_diyluxuryhome/app/diyluxuryhome/layer/MainLayer.h"
#include "markets/market_diyluxuryhome/app/diyluxuryhome/node/S_lamp_shelf.h"
#include "markets/market_diyluxuryhome/app/diyluxuryhome/node/S_nodes.h"
#include "markets/market_diyluxuryhome/app/diyluxuryhome/node/S_stairs.h"
#include "tests/support/market_test.h"

namespace town {
// The packages' registration functions, declared here by hand for registerBoth.
void register_market_diyhotel(PackageRegistry&);
void register_market_diyluxuryhome(PackageRegistry&);

namespace testsupport {
namespace {

using diyluxuryhome::MainLayer;
using diyluxuryhome::S_stairs;

// The hotel is registered too, because a test loads it to show that the two packages keep separate
// stores.
void registerBoth(PackageRegistry& r) {
  register_market_diyhotel(r);
  register_market_diyluxuryhome(r);
}

// Each test enters a floor with home(), and again() ends that scene and enters anew, so state that
// survives does so through the saved layouts and stores. Props are built on the strip, moved with
// bottomAt() and offered to a holder's staticJudgeNode(). The layout helpers then count what was
// saved on either floor.
class LuxuryTest : public MarketTestBase {
 protected:
  LuxuryTest() : MarketTestBase("luxury", registerBoth) {}
  // Runs the opening for a second before returning. The result is null when the layer is not the
  // luxury home's own.
  MainLayer* home(Value params = Value::table()) {
    game->enterScene("diyluxuryhome", params);
    run(1.0f);
    return dynamic_cast<MainLayer*>(layer());
  }
  // Node and layer pointers taken before this call belong to the ended scene and must be fetched
  // again.
  MainLayer* again(Value params = Value::table()) {
    Director::instance().endRunningScene();
    return home(params);
  }
  static MarketScene* running() { return dynamic_cast<MarketScene*>(Director::instance().getRunningScene()); }
  static LifeNode* build(const std::string& cls, Point at = {100, 100}, Value extra = Value::table()) {
    LifeNode* n = LifeTool.loadUIAndChild(layoutEntry(cls, at, extra), LifeTool.strip());
    if (n) LifeTool.saveData(n, n->getPosition(), LifeTool.strip());
    return n;
  }
  // Moves n so that the bottom centre of its world box lies at p of space. The shift is worked out
  // in world coordinates, so parent and space may differ in scale or offset: a box with bottom
  // centre (500, 200) and a target of (620, 250) moves the node by (120, 50).
  static void bottomAt(LifeNode* n, Node* space, Point p) {
    Rect box = n->getBoundingBoxWorld();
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
    // A floor that was never saved gives an empty table, so counts on it are 0 and need no special
    // case.
    return s.hasList("68", floor) ? s.list("68", floor) : Value::table();
  }
  static size_t nodes(const Value& list) {
    size_t n = 0;
    for (auto& e : list.items()) n += 1 + nodes(e.get("child"));
    return n;
  }
  static int count(const Value& list, const std::string& cls) {
    int n = 0;
    // The match adds 1 as a bool. The parentheses are needed, since + binds tighter than == and
    // would join cls to the nested count.
    for (auto& e : list.items()) n += (e.get("node").asString() == cls) + count(e.get("child"), cls);
    return n;
  }
  // Counts over the whole test, so every ordinary entry adds one to the earlier ones.
  static int entryEvents() {
    int n = 0;
    for (auto& e : analytics().dumpJson()) n += e["name"] == "recordzvmkfst260";
    return n;
  }
  template <class T>
  static std::vector<T*> all() {
    // Looks at the strip's direct children only; a node standing on a holder is not found.
    std::vector<T*> out;
    for (auto& c : LifeTool.strip()->getChildren())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Floor 2 has stairs of both types, so the type is needed to tell them apart. Null when the
  // floor has none of that type.
  static S_stairs* stairsOfType(int type) {
    for (S_stairs* s : all<S_stairs>())
      if (s->_type == type) return s;
    return nullptr;
  }
};

TEST_F(LuxuryTest, OpensOnFloorTwoWithItsOwnKeysAndEveryFloorFromItsTable) {
  auto* ml = home();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->_nowIndex, 2);
  EXPECT_EQ(ml->_sceneId, 68);
  EXPECT_EQ(ml->_moduleName, "market_diyluxuryhome");
  EXPECT_TRUE(ml->_canMoveY);
  EXPECT_EQ(globals.get("G_diyLimitZor").asInt(), -11100);
  // The same key reads 10 here and 29 once the hotel package is loaded at the end of this test:
  // the store in use changes with the package.
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 10);
  EXPECT_EQ(ST.getNumber(diy::kFirstDiy), 1);
  EXPECT_EQ(saved(2).size(), 29u);
  EXPECT_EQ(entryEvents(), 1);
  EXPECT_EQ(ml->_bg->myWidth, 5900);
  EXPECT_FLOAT_EQ(ml->getBgMyWidth(), 5900);
  int bgm = 0;
  for (auto& r : soundSystem().records()) bgm += r.op == "start" && r.id == "bgm26189001";
  EXPECT_EQ(bgm, 1);
  ml = again(Value::object({{"nowIndex", 1}}));
  EXPECT_EQ(saved(1).size(), 29u);
  // 41 nodes over 29 roots: 12 props of the garage are nested in others.
  EXPECT_EQ(nodes(saved(1)), 41u);
  EXPECT_EQ(ml->_bg->myWidth, 3300);
  // The scroll limit uses 3430, wider than the 3300 of myWidth, so the two must not be derived
  // from each other.
  EXPECT_FLOAT_EQ(ml->_bg->minX, V.fullSize.width - 3430);
  EXPECT_FLOAT_EQ(ml->getBgMyWidth(), 3300);
  for (auto& e : saved(1).items())
    if (e.get("node").asString() == "S_stairs") {
      EXPECT_EQ(e.get("params").get("z").asInt(), -11165);
    }
  again(Value::object({{"nowIndex", 3}}));
  EXPECT_EQ(saved(3).size(), 27u);
  EXPECT_EQ(entryEvents(), 3);
  // The hotel's store keeps its own counter.
  PackageRegistry::instance().load("diyhotel");
  EXPECT_EQ(ST.getNumber(diy::kNowTblIndex), 29);
}

TEST_F(LuxuryTest, AResetOfFloorOneBuildsTheBareGarageAndRecordsNoEntry) {
  home(Value::object({{"nowIndex", 1}, {"isReset", true}}));
  EXPECT_EQ(saved(1).size(), 28u);
  // Roots equal nodes, so the reset garage has nothing nested, against 41 nodes in normal play.
  EXPECT_EQ(nodes(saved(1)), 28u);
  EXPECT_EQ(count(saved(1), "D_supercar"), 0);
  // A reset entry leaves the analytics count at 0, where an ordinary one adds 1.
  EXPECT_EQ(entryEvents(), 0);
  again(Value::object({{"nowIndex", 3}, {"isReset", true}}));
  EXPECT_EQ(saved(3).size(), 27u);
}

TEST_F(LuxuryTest, VerticalSwipesAreHeldBackWhereTheFloorSaysSo) {
  auto* ml = home(Value::object({{"nowBgPoint", Value(Point(-1400, 0))}}));
  // Finger up (positive step) on floor 2 past -1378 at rest: no swipe; below rest: allowed.
  EXPECT_FALSE(ml->isForbidMoveY(20, 0));
  // Despite the name, true means the swipe may go on. With the strip 5 below rest, the upward step
  // only brings it back and is let through.
  EXPECT_TRUE(ml->isForbidMoveY(20, -5));
  EXPECT_TRUE(ml->isForbidMoveY(-20, 0));
  // To the right of -1378 the same step from rest is free.
  ml->_bg->setPositionX(-1300);
  EXPECT_TRUE(ml->isForbidMoveY(20, 0));
  // Floor 1: the strip moves vertically only while right <= x < left (0).
  ml = again(Value::object({{"nowIndex", 1}}));
  ml->_bg->setPositionX(0);
  // A swipe has to be started before verticalMove() is asked.
  ml->swipeBegan();
  // The left limit is exclusive: x = 0 holds the strip, x = -1 already lets it move.
  EXPECT_EQ(ml->verticalMove(-20), MultistoreyMainLayer::VerticalMove::Hold);
  ml->_bg->setPositionX(-1);
  EXPECT_EQ(ml->verticalMove(-20), MultistoreyMainLayer::VerticalMove::Move);
  // Floor 3 has no limits: free.
  ml = again(Value::object({{"nowIndex", 3}}));
  ml->swipeBegan();
  EXPECT_FALSE(ml->_limitX);
  EXPECT_EQ(ml->verticalMove(20), MultistoreyMainLayer::VerticalMove::Move);
}

TEST_F(LuxuryTest, StairsJudgeTallAndShortCharactersOnlyInPlayMode) {
  // The values fit the lower of 240 - height and -45: 400 gives -160, 285 gives exactly -45, and
  // 100 stays at -45. Taller characters may therefore be released with their feet further below
  // the stairs.
  EXPECT_FLOAT_EQ(S_stairs::lowestDrop(400), -160);
  EXPECT_FLOAT_EQ(S_stairs::lowestDrop(285), -45);
  EXPECT_FLOAT_EQ(S_stairs::lowestDrop(100), -45);
  auto* ml = home(Value::object({{"nowIndex", 1}, {"nowBgPoint", Value(Point(-700, 0))}}));
  S_stairs* s = stairsOfType(1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), S_stairs::kSize);
  // The holder id 150 leads the layer to this flight; the other end on floor 2 has the same id.
  EXPECT_EQ(ml->roleHolder(150), s);
  LifeNode* baby = build("R_baby");
  bottomAt(baby, s, {100, 50});
  EXPECT_FALSE(s->staticJudgeNode(baby));
  LifeNode* toy = build("D_toy");
  bottomAt(toy, s, {100, 50});
  EXPECT_FALSE(s->staticJudgeNode(toy));
  LifeNode* adult = build("R_adult");
  // x 258 is just outside the accepted range and 257, used further down, is inside.
  bottomAt(adult, s, {258, 50});
  EXPECT_FALSE(s->staticJudgeNode(adult));
  DiyroomTool.openDIY(ml);
  // The point is a good one now, so the refusal can only come from the open furnishing mode.
  bottomAt(adult, s, {100, 50});
  EXPECT_FALSE(s->staticJudgeNode(adult));
  DiyroomTool.closeDIY(ml);
  bottomAt(adult, s, {257, 50});
  EXPECT_TRUE(s->staticJudgeNode(adult));
  // While the character climbs, the stairs take no one else into account and the layer accepts no
  // touches.
  EXPECT_TRUE(s->_ignoreDetect);
  EXPECT_TRUE(ml->_noTouch);
  // Handed over at once to holder 150 of floor 2.
  EXPECT_EQ(adult->_myInfo.get("nowIndex").asInt(), 2);
  // No time has run since the judge: the saved entry already names the other floor's holder before
  // the climb is seen.
  EXPECT_EQ(adult->_myInfo.get("parentId").asInt(), 150);
  EXPECT_EQ(adult->_myInfo.get("sceneId").asInt(), 68);
}

TEST_F(LuxuryTest, PathsTakeTheirTimes) {
  // The stairs are built without a scene; path and times need only the floor index and the type,
  // and up keeps its default type.
  S_stairs up, down;
  up._floorIndex = 1;
  down._floorIndex = 3;
  down._type = 2;
  auto total = [](const diyluxuryhome::StairsPath& p, float unit) {
    float t = 0;
    // One time per leg of the path; their sum is the length of the whole walk.
    for (float x : S_stairs::legTimes(p, unit)) t += x;
    return t;
  };
  EXPECT_NEAR(total(up.getMoveInfo(nullptr), S_stairs::kClimbUnitTime), 3.405, 0.002);
  EXPECT_NEAR(total(down.getMoveInfo(nullptr), S_stairs::kClimbUnitTime), 1.043, 0.002);
  // Arriving at the up end takes far longer, 7.311 s against 1.680 s. Waits in other tests must
  // cover the longer one.
  EXPECT_NEAR(total(S_stairs::arrivalPath(true), S_stairs::kEnterUnitTime), 7.311, 0.002);
  EXPECT_NEAR(total(S_stairs::arrivalPath(false), S_stairs::kEnterUnitTime), 1.680, 0.002);
  struct End {
    int floor, type;
    bool up;
  };
  // On these floors the type alone decides: type 1 is the end leading up, type 2 the end leading
  // down.
  for (const End& e : {End{1, 1, true}, End{2, 1, true}, End{2, 2, false}, End{3, 2, false}}) {
    S_stairs s;
    s._floorIndex = e.floor;
    s._type = e.type;
    EXPECT_EQ(s.isUpEnd(), e.up) << e.floor << "/" << e.type;
  }
}

TEST_F(LuxuryTest, EachFlightCarriesACharacterToTheOtherEnd) {
  struct Flight {
    int from, type;
    float x;
    int to, holder;
    bool arrivesAtUpEnd;
  };
  // Type 1 goes one floor up, type 2 one floor down. Holder 150 joins floors 1 and 2, holder 151
  // floors 2 and 3. Walking down ends at the lower floor's up end, so 2/2 arrives on floor 1 at
  // stairs of type 1.
  for (const Flight& f : {Flight{1, 1, -700, 2, 150, false}, Flight{2, 1, -700, 3, 151, false},
                          Flight{2, 2, -1200, 1, 150, true}, Flight{3, 2, -1200, 2, 151, true}}) {
    SCOPED_TRACE(std::to_string(f.from) + "/" + std::to_string(f.type));
    auto* ml = again(Value::object({{"nowIndex", f.from}, {"nowBgPoint", Value(Point(f.x, 0))}}));
    ASSERT_NE(ml, nullptr);
    S_stairs* s = stairsOfType(f.type);
    ASSERT_NE(s, nullptr);
    LifeNode* adult = build("R_adult");
    bottomAt(adult, s, {100, 50});
    // Counted after build(), so the new adult is included. Both floors are compared with their own
    // earlier count, because adults from earlier flights stay in the saved layouts.
    int here = count(saved(f.from), "R_adult");
    int there0 = count(saved(f.to), "R_adult");
    ASSERT_TRUE(s->staticJudgeNode(adult));
    // Covers the climb and the change of floor. Afterwards ml, s and adult belong to the ended
    // scene and are not used again.
    run(12.0f);
    ASSERT_EQ(layer()->_nowIndex, f.to);
    EXPECT_EQ(count(saved(f.from), "R_adult"), here - 1);
    S_stairs* there = nullptr;
    for (S_stairs* t : all<S_stairs>())
      if (t->_tblIndex == f.holder) there = t;
    ASSERT_NE(there, nullptr);
    EXPECT_EQ(there->isUpEnd(), f.arrivesAtUpEnd);
    // Longer than the slowest arrival of 7.311 s, so the character stands at the path's last point
    // and can be touched again.
    run(8.0f);
    // Searched under the stairs, since the arriving character is a child of the flight and its
    // position is in the flight's coordinates.
    LifeNode* r = findNode(there, "R_adult");
    ASSERT_NE(r, nullptr);
    Point last = S_stairs::arrivalPath(f.arrivesAtUpEnd).points.back();
    EXPECT_NEAR(r->getPositionX(), last.x, 1);
    EXPECT_NEAR(r->getPositionY(), last.y, 1);
    EXPECT_FALSE(r->_ignoreTouch);
    EXPECT_EQ(count(saved(f.to), "R_adult"), there0 + 1);
  }
}

TEST_F(LuxuryTest, LampSwitchesOncePerTenthAndKeepsItsState) {
  home(Value::object({{"nowIndex", 1}, {"nowBgPoint", Value(Point(-1300, 0))}}));
  auto lamps = all<diyluxuryhome::S_lamp>();
  ASSERT_EQ(lamps.size(), 4u);
  diyluxuryhome::S_lamp* lamp = lamps[0];
  EXPECT_TRUE(lamp->_isBright);
  EXPECT_TRUE(lamp->_light1->isVisible());
  lamp->onTouchBegan2(0, 0, {});
  // The second tap comes within the same tenth of a second and is ignored; otherwise the lamp
  // would be bright again.
  lamp->onTouchBegan2(0, 0, {});
  EXPECT_FALSE(lamp->_isBright);
  EXPECT_FALSE(lamp->_light2->isVisible());
  // Lets the tenth pass before the scene ends.
  run(0.15f);
  // The position identifies the lamp among the four after the new entry, when the old pointer is
  // no longer valid.
  Point at = lamp->getPosition();
  again(Value::object({{"nowIndex", 1}, {"nowBgPoint", Value(Point(-1300, 0))}}));
  diyluxuryhome::S_lamp* back = nullptr;
  for (auto* l : all<diyluxuryhome::S_lamp>())
    if (l->getPosition() == at) back = l;
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->_isBright);
  EXPECT_FALSE(back->_light1->isVisible());
  back->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(back->_isBright);
  int on = 0, off = 0;
  for (auto& r : soundSystem().records()) {
    on += r.op == "start" && r.id == "sfx26104119";
    off += r.op == "start" && r.id == "sfx26104114";
  }
  // Three taps, but one sound each way: the ignored tap is silent too.
  EXPECT_EQ(on, 1);
  EXPECT_EQ(off, 1);
}

TEST_F(LuxuryTest, ShelvesTakePropsByTheirKind) {
  home(Value::object({{"nowIndex", 1}}));
  // Builds a shelf outside the strip from the tag alone, so that spotFor() can be asked without a
  // scene position.
  auto shelf = [](int tag) {
    auto n = std::make_shared<diyluxuryhome::S_shelf>();
    n->ctor(layoutEntry("S_shelf", Point(0, 0), Value::object({{"tag", tag}})).get("params"));
    n->loadDisplay();
    return n;
  };
  struct Case {
    int tag;
    Point p;
    float w, h;
    bool taken;
    Point spot;
  };
  // Case 1 at x 5 with a prop 30 wide moves to x 15, half its width from the edge; y 55 settles on
  // the board at 40. A prop 70 high fits tag 8 but not tag 7, and 92 fits none of 7, 8 and 9.
  // Points at the edge (x 0) or too far below (y -35) and a prop 120 wide are refused.
  for (const Case& c : {Case{1, {5, 10}, 30, 20, true, {15, 10}}, Case{1, {60, 55}, 30, 20, true, {60, 40}},
                        Case{8, {30, 10}, 40, 70, true, {30, 10}}, Case{7, {30, 10}, 40, 70, false, {}},
                        Case{7, {30, 10}, 40, 92, false, {}}, Case{8, {30, 10}, 40, 92, false, {}},
                        Case{9, {30, 10}, 40, 92, false, {}}, Case{9, {10, 60}, 40, 50, true, {50, 37}},
                        Case{1, {60, -35}, 30, 20, false, {}}, Case{1, {0, 10}, 30, 20, false, {}},
                        Case{1, {60, 10}, 120, 20, false, {}}, Case{4, {60, 70}, 30, 20, true, {60, 60}}}) {
    SCOPED_TRACE(std::to_string(c.tag) + " " + std::to_string(c.h));
    auto s = shelf(c.tag);
    auto spot = s->spotFor(c.p, c.w, c.h);
    EXPECT_EQ(spot.has_value(), c.taken);
    if (spot && c.taken) {
      EXPECT_NEAR(spot->x, c.spot.x, 0.01);
      EXPECT_NEAR(spot->y, c.spot.y, 0.01);
    }
  }
  // A real drop onto the tag-1 shelf of the garage is saved there.
  diyluxuryhome::S_shelf* one = nullptr;
  for (auto* s : all<diyluxuryhome::S_shelf>())
    if (s->_tag == 1) one = s;
  ASSERT_NE(one, nullptr);
  LifeNode* toy = build("D_toy", {400, 300}, Value::object({{"tag", 25}}));
  // The content size is set before scaling, so dividing by the scale gives 30 by 20 on screen, the
  // size of the first case above.
  toy->setContentSize(Size(30 / toy->getScaleX(), 20 / toy->getScaleY()));
  bottomAt(toy, one, {5, 10});
  ASSERT_TRUE(one->staticJudgeNode(toy));
  run(0.3f);
  EXPECT_EQ(toy->getParent(), one);
  // build() had already saved the toy on the strip. A count of 1 over all levels shows that its
  // entry moved to the shelf and was not doubled.
  EXPECT_EQ(count(saved(1), "D_toy"), 1);
}

}  // namespace
}  // namespace testsupport
}  // namespace town
