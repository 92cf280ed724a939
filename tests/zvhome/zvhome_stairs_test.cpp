// The home's stairs and slide: floor changes that carry characters, props sent down the slide.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/zvhome/node/S_slide.h"
#include "app/zvhome/node/S_stairs.h"
#include "engine/director.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/services.h"

namespace town {
// Declared in namespace town, outside the test's unnamed namespace, so that it links to the
// package's real function. SetUp hands it the registry.
void register_market_zvhome(PackageRegistry&);
}

namespace town::zvhome {
namespace {

// Writes the position into the given parameters, replacing one that is already there. The default
// table is made anew for each call, so entries without extras never share one.
Value layoutEntry(const std::string& node, Point pos, Value extra = Value::table()) {
  Value params = extra;
  params["position"] = Value(pos);
  return Value::object({{"node", Value(node)}, {"params", params}});
}

// Pushes the items in the order given, so their order in the saved list is the order written in
// the test.
Value with(Value list, std::initializer_list<Value> items) {
  for (auto& v : items) list.push(v);
  return list;
}

// Entries of a class anywhere in a layout list.
int countEntries(const Value& list, const std::string& node) {
  int n = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    Value e = list.at(i);
    if (e.get("node").asString() == node) ++n;
    // Goes into the children as well, so a character saved inside the stairs counts like one on
    // the floor: stairs with one R_child in them give 1. An entry without children ends the
    // descent.
    n += countEntries(e.get("child"), node);
  }
  return n;
}

// Positions in the strip. Tests place characters relative to these, for example the kid at (1400,
// 150), which is 400 to the right of the lower stairs.
const Point kLowerStairs(1000, 150);
const Point kUpperStairs(2478.4f, 119.9f);
const Point kEntrance(4898.2f, 9.2f);
const Point kGroundChute(4500, 60);

// Gives each test its own data folder and emptied singletons, so a layout saved by one test cannot
// turn up in the next. Tests write the floors with preset, open one with enter, act on its nodes,
// and compare the running scene with what saved returns.
class HomeFloorsTest : public ::testing::Test {
 protected:
  // The folder name holds the process id and the test name, so test processes running side by side
  // do not share storage. The folder is emptied before the services open their storage in it.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("town-zvstairs-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    // The host and the package registration belong to the process, not to one test, so they are
    // set up by the first test only. The load further down is repeated for every test.
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      register_market_zvhome(PackageRegistry::instance());
    }
    // Layouts are also held in memory, so emptying the folder is not enough: lists of the test
    // before would still be found here.
    SavedLayouts::instance().clear();
    PackageRegistry::instance().load("zvhome");
  }
  // The scene goes first, while the services it uses are still running, and the folder is removed
  // only after the storage in it has been shut down.
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }

  // Replaces the floor's whole list under the home's key "11". It has to run before enter, because
  // the floor is built from the list on entering.
  void preset(int floor, const Value& list) {
    SavedLayouts::instance().setList("11", floor, list);
    SavedLayouts::instance().flush();
  }
  // A floor without a saved list reads as an empty table, so countEntries gives 0 for it and
  // callers need no check of their own.
  Value saved(int floor) {
    auto& s = SavedLayouts::instance();
    return s.hasList("11", floor) ? s.list("11", floor) : Value::table();
  }
  // The smallest ground floor that a change can arrive on: stairs and chute, both with tag 1.
  // Callers push the character or prop they need.
  static Value lowerFloor() {
    return with(Value::table(), {layoutEntry("S_stairs", kLowerStairs, Value::object({{"tag", 1}})),
                                 layoutEntry("S_slide", kGroundChute, Value::object({{"tag", 1}}))});
  }
  // Holds two S_slide nodes that only the tag tells apart: tag 2 is the entrance a finger drops
  // things on, tag 1 the chute behind it. The chute lies at (4838.2, 0), 60 to the left of the
  // entrance, with its anchor at the top centre and a very low z.
  static Value upperFloor() {
    return with(
        Value::table(),
        {layoutEntry("S_stairs", kUpperStairs, Value::object({{"tag", 2}, {"z", -9999}})),
         layoutEntry("S_slide", kEntrance, Value::object({{"tag", 2}})),
         layoutEntry("S_slide", kEntrance - Point(60, 9.2f),
               Value::object({{"tag", 1}, {"z", -10000}, {"anchor", Value(Point(0.5f, 1))}}))});
  }

  // stripX is the scroll position to open with; the floor-change tests expect to find the same
  // -500 on the other floor. The short run lets the scene start before its nodes are looked up.
  MultistoreyMainLayer* enter(int floor, float stripX = -500) {
    Value params = Value::object({{"nowIndex", floor},
                                  {"disableNewUserGuide", true},
                                  {"nowBgPoint", Value(Point(stripX, 0))}});
    game->enterScene("zvhome", params);
    run(0.2f);
    return layer();
  }
  // Null while no market scene is running or its main layer is of another kind, so loops that step
  // through a scene change can call it on each step.
  static MultistoreyMainLayer* layer() {
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? dynamic_cast<MultistoreyMainLayer*>(sc->getMainLayer()) : nullptr;
  }
  static void run(float seconds) {
    // Counts 60 steps to the second, so 1.85 s is 111 steps. The added half rounds to the nearest
    // step, where a plain cast would drop one whenever the product falls just short of a whole
    // number.
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) Director::instance().step();
  }
  // Runs until the home shows floor `floor` again after a change (at most `limit` s).
  static MultistoreyMainLayer* runUntilFloor(int floor, Node* old, float limit = 6) {
    for (int i = 0; i < int(limit * 60); ++i) {
      Director::instance().step();
      auto* l = layer();
      // The old layer is compared by address only and never read, as it may be gone by now.
      // Waiting for _gameStarted keeps the caller from looking at a floor that is not ready yet.
      if (l && l != old && l->_nowIndex == floor && l->_gameStarted) return l;
    }
    return nullptr;
  }
  // The first node of a class in the place (not among the role bar's characters).
  static LifeNode* find(Node* root, const std::string& cls, int tag = 0) {
    // Goes depth first and stops at the first match, so the order of the children decides between
    // equals. Tag 0 takes any tag. The whole FixedNode branch is skipped, or a character in the
    // bar could be returned for one in the place.
    LifeNode* out = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
      if (out || !n || n->className() == "FixedNode") return;
      if (auto* l = asLife(n); l && l->className() == cls && (tag == 0 || l->_tag == tag)) {
        out = l;
        return;
      }
      for (auto& c : n->getChildren()) walk(c.get());
    };
    walk(root);
    return out;
  }
  // Nodes of a class in the place (the role bar's characters are not in it).
  static int count(Node* root, const std::string& cls) {
    // Skips the same branch as find but never stops early, so a character built twice shows up as
    // 2.
    int n = 0;
    std::function<void(Node*)> walk = [&](Node* x) {
      if (x->className() == "FixedNode") return;
      if (auto* l = asLife(x); l && l->className() == cls) ++n;
      for (auto& c : x->getChildren()) walk(c.get());
    };
    if (root) walk(root);
    return n;
  }
  // Releases a node so that its bottom centre is at `local` of `target`, as a finger would.
  static void dropAt(LifeNode* node, LifeNode* target, Point local) {
    // The position is set in the strip's space, so the node must be a child of the strip when this
    // is called. The anchor offset turns the wanted bottom centre into the position of the node's
    // own anchor, and placeStaticNode then carries out the release.
    Strip* strip = LifeTool.strip();
    Point onStrip = strip->convertToNodeSpace(target->convertToWorldSpace(local));
    node->setPosition(onStrip + anchorOffsetAt(node, Point(0.5f, 0), node->getScaleX()));
    node->placeStaticNode();
  }

  std::filesystem::path dir_;
};

// ---------------- Stairs ----------------

struct StairsCase {
  int from, to;
  Point landing;  // in the target stairs' space
  int landingZ;   // 0: kept from the placement
};

class StairsFloorChange : public HomeFloorsTest,
                          public ::testing::WithParamInterface<StairsCase> {};

TEST_P(StairsFloorChange, KeepsXCarriesTheCharacterAndBuildsItOnceOnTheOtherStairs) {
  const StairsCase c = GetParam();
  Value lower = lowerFloor(), upper = upperFloor();
  // A reference, so the push below puts the child into the very list that is preset for the
  // starting floor. The other floor starts without a child, which lets every later count be
  // exactly 0 or 1.
  Value& start = c.from == 1 ? lower : upper;
  start.push(layoutEntry("R_child", (c.from == 1 ? kLowerStairs : kUpperStairs) + Point(400, 0)));
  preset(1, lower);
  preset(2, upper);
  auto* l = enter(c.from);
  ASSERT_NE(l, nullptr);
  auto* stairs = dynamic_cast<S_stairs*>(find(l->_bg.get(), "S_stairs"));
  LifeNode* kid = find(l->_bg.get(), "R_child");
  ASSERT_TRUE(stairs && kid);
  // The stairs answer to holder number 50, and the same number appears below as the character's
  // parentId. That is how the entry names the stairs it belongs to without pointing to a node.
  EXPECT_EQ(l->roleHolder(50), stairs);
  EXPECT_EQ(l->publishedNode<S_stairs>("_stairs"), stairs);

  dropAt(kid, stairs, stairs->startPoint() + Point(0, 30));
  EXPECT_EQ(kid->getParent(), stairs);
  // Touches are locked from the drop on, so nothing else can be picked up while the floors change.
  EXPECT_TRUE(l->_noTouch);
  EXPECT_EQ(kid->_myInfo.get("parentId").asInt(), 50);
  // The entry is rewritten 1 s into the scroll, before the floor change.
  run(c.from == 1 ? 1.85f : 1.35f);
  EXPECT_EQ(kid->_myInfo.get("nowIndex").asInt(), c.to);
  EXPECT_EQ(kid->_myInfo.get("sceneId").asInt(), 11);
  EXPECT_EQ(kid->_myInfo.get("params").get("position").asPoint(), c.landing);
  if (c.landingZ) {
    EXPECT_EQ(kid->_myInfo.get("params").get("z").asInt(), c.landingZ);
  }
  EXPECT_EQ(layer(), l);

  auto* next = runUntilFloor(c.to, l);
  ASSERT_NE(next, nullptr);
  // The strip opens at the same scroll position that enter asked for, so the view does not jump
  // sideways between the floors.
  EXPECT_FLOAT_EQ(next->_bg->getPositionX(), -500);
  auto* there = dynamic_cast<S_stairs*>(find(next->_bg.get(), "S_stairs"));
  ASSERT_NE(there, nullptr);
  EXPECT_EQ(there->_tag, c.to == 2 ? 2 : 1);
  EXPECT_EQ(count(next->_bg.get(), "R_child"), 1);
  LifeNode* arrived = find(next->_bg.get(), "R_child");
  EXPECT_EQ(arrived->getParent(), there);
  EXPECT_TRUE(arrived->_ignoreTouch);
  // The sceneId seen on the entry during the move must be gone once the character is built; it
  // belongs to the journey only.
  EXPECT_FALSE(arrived->_myInfo.has("sceneId"));
  // Both lists are checked at the moment of arrival, before the scene is left: the character has
  // moved from one to the other and is in neither twice.
  EXPECT_EQ(countEntries(saved(c.from), "R_child"), 0);
  EXPECT_EQ(countEntries(saved(c.to), "R_child"), 1);

  // The arrival walk takes it off the stairs onto the floor, where it stays once.
  run(4);
  arrived = find(next->_bg.get(), "R_child");
  ASSERT_NE(arrived, nullptr);
  EXPECT_EQ(arrived->getParent(), next->_bg.get());
  EXPECT_FALSE(arrived->_ignoreTouch);
  EXPECT_FALSE(next->_noTouch);
  // Lower than the stairs' own position means it has walked off the foot and stands in front of
  // them.
  EXPECT_LT(arrived->getPositionY(), there->_position.y);
  Director::instance().endRunningScene();
  EXPECT_EQ(countEntries(saved(c.from), "R_child"), 0);
  EXPECT_EQ(countEntries(saved(c.to), "R_child"), 1);
  Value top = saved(c.to);
  bool onFloor = false;
  // Looks at the top level only. A character still saved inside the stairs would not be met here,
  // so onFloor would stay false, as it would for one that still has a parentId.
  for (size_t i = 0; i < top.size(); ++i)
    if (top.at(i).get("node").asString() == "R_child") onFloor = !top.at(i).has("parentId");
  EXPECT_TRUE(onFloor);
}

// Going up, the character lands at (120, 20) of the upper stairs with z -200. Going down, it lands
// at (-55.2, 261) of the lower ones, and the 0 leaves z unchecked.
INSTANTIATE_TEST_SUITE_P(BothWays, StairsFloorChange,
                         ::testing::Values(StairsCase{1, 2, Point(120, 20), -200},
                                           StairsCase{2, 1, Point(-55.2f, 261), 0}),
                         [](const auto& info) { return info.param.to == 2 ? "Up" : "Down"; });

TEST_F(HomeFloorsTest, SentCharacterArrivesWhenTheTargetFloorHasNoSavedListYet) {
  Value lower = lowerFloor();
  lower.push(layoutEntry("R_child", kLowerStairs + Point(400, 0)));
  // Only the ground floor is preset. The upper one has no list, so the arrival has to be kept
  // somewhere until that floor is built for the first time.
  preset(1, lower);
  auto* l = enter(1);
  ASSERT_NE(l, nullptr);
  auto* stairs = dynamic_cast<S_stairs*>(find(l->_bg.get(), "S_stairs"));
  dropAt(find(l->_bg.get(), "R_child"), stairs, stairs->startPoint());
  auto* next = runUntilFloor(2, l, 8);
  ASSERT_NE(next, nullptr);
  // Built from the floor's table with the arrival added: once, in that floor's stairs when the
  // table has them, else on the floor.
  EXPECT_EQ(count(next->_bg.get(), "R_child"), 1);
  Director::instance().endRunningScene();
  EXPECT_EQ(countEntries(saved(1), "R_child"), 0);
  EXPECT_EQ(countEntries(saved(2), "R_child"), 1);
}

TEST_F(HomeFloorsTest, BabyStaysOnTheStairsBlocksThemAndIsPutAtTheFootWhenTheSceneIsLeft) {
  Value lower = lowerFloor();
  // The baby and the child stand on opposite sides of the stairs, so that each can be dropped on
  // its own.
  lower.push(layoutEntry("R_baby", kLowerStairs + Point(400, 0)));
  lower.push(layoutEntry("R_child", kLowerStairs + Point(-400, 0)));
  preset(1, lower);
  auto* l = enter(1);
  auto* stairs = dynamic_cast<S_stairs*>(find(l->_bg.get(), "S_stairs"));
  LifeNode* baby = find(l->_bg.get(), "R_baby");
  LifeNode* kid = find(l->_bg.get(), "R_child");
  dropAt(baby, stairs, stairs->startPoint());
  run(0.5f);
  EXPECT_EQ(baby->getParent(), stairs);
  // The baby is set at x 94.8 of the stairs, and no floor change begins: touches stay unlocked,
  // unlike after a child's drop.
  EXPECT_NEAR(baby->getPositionX(), 94.8f, 0.5f);
  EXPECT_FALSE(l->_noTouch);
  // With the baby on them the stairs must refuse the child, which would otherwise set off the
  // change. The 3 s that follow are well past the point where a carried character's entry is
  // rewritten.
  dropAt(kid, stairs, stairs->startPoint() + Point(0, 40));
  run(3);
  EXPECT_NE(kid->getParent(), stairs);
  EXPECT_EQ(layer(), l);  // no floor change
  // Leaving the scene is what moves the baby off the stairs in the saved list, so the list is read
  // only after this.
  Director::instance().endRunningScene();
  Value list = saved(1);
  bool babyOnFloor = false;
  for (size_t i = 0; i < list.size(); ++i) {
    Value e = list.at(i);
    if (e.get("node").asString() != "R_baby") continue;
    Point p = e.get("params").get("position").asPoint();
    // With the lower stairs at (1000, 150) this accepts x from 980 to 1020 and y from 120 to 140,
    // a small area just below the foot. The missing parentId shows that the entry stands on the
    // floor itself.
    babyOnFloor = !e.has("parentId") && std::abs(p.x - kLowerStairs.x) <= 20 &&
                  p.y <= kLowerStairs.y - 10 && p.y >= kLowerStairs.y - 30;
  }
  EXPECT_TRUE(babyOnFloor);
  EXPECT_EQ(countEntries(list, "R_baby"), 1);
}

// The tag picks both the stairs and the floor that is preset and entered. minY and maxY bound the
// height of the bottom centre and are read only when the prop is taken.
struct StepCase {
  int tag;
  float width;
  Point drop;  // bottom centre in the stairs' space
  bool taken;
  float minY, maxY;
};

class StairsSteps : public HomeFloorsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StairsSteps, PropsRestOnTheStepThatFitsThem) {
  const StepCase c = GetParam();
  Value list = c.tag == 1 ? lowerFloor() : upperFloor();
  list.push(layoutEntry("D_cup", Point(300, 100)));
  preset(c.tag, list);
  auto* l = enter(c.tag);
  auto* stairs = dynamic_cast<S_stairs*>(find(l->_bg.get(), "S_stairs"));
  LifeNode* cup = find(l->_bg.get(), "D_cup");
  ASSERT_TRUE(stairs && cup);
  // Scale 1 and a set content size make the cup exactly as wide as the case says, whatever its
  // picture measures.
  cup->setScale(1);
  cup->setContentSize(Size(c.width, 40));
  Strip* strip = LifeTool.strip();
  cup->setPosition(strip->convertToNodeSpace(stairs->convertToWorldSpace(c.drop)) +
                   anchorOffsetAt(cup, Point(0.5f, 0), 1));
  // Asks for the resting point before anything is released, so the rule can be checked on its own.
  // The release that follows must then agree that the prop is taken.
  auto target = stairs->dropTarget(cup);
  ASSERT_EQ(target.has_value(), c.taken);
  if (!c.taken) return;
  EXPECT_GE(target->y, c.minY);
  EXPECT_LE(target->y, c.maxY);
  // The left edge may not pass x 6 on the lower stairs or x 90 on the upper ones. A prop 120 wide
  // dropped at x 60 would have its edge at 0, so its centre has to move to 66 or more. The 0.01
  // allows for float rounding.
  EXPECT_GE(target->x - c.width / 2, (c.tag == 1 ? 6 : 90) - 0.01f);
  EXPECT_TRUE(stairs->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_EQ(cup->getParent(), stairs);
  // A prop resting on the stairs never starts a floor change.
  EXPECT_EQ(layer(), l);
}

// Width alone changes the outcome for a drop at (60, 150): 90 rests between 140 and 145, 105 falls
// to the next step between 110 and 115, and 160 is refused. The upper stairs have one landing, so
// a drop from 200 may rest anywhere from 11 to 115.
INSTANTIATE_TEST_SUITE_P(
    Rules, StairsSteps,
    ::testing::Values(StepCase{1, 90, Point(60, 150), true, 140, 145},   // top step
                      StepCase{1, 105, Point(60, 150), true, 110, 115},  // too wide for the top
                      StepCase{1, 120, Point(60, 90), true, 71, 76},     // second step
                      StepCase{1, 140, Point(100, 20), true, 27, 32},    // bottom step, clamped
                      StepCase{1, 160, Point(60, 150), false, 0, 0},     // wider than every step
                      StepCase{1, 50, Point(60, 2), false, 0, 0},        // below the bottom step
                      StepCase{2, 120, Point(240, 200), true, 11, 115},  // landing
                      StepCase{2, 120, Point(40, 60), false, 0, 0},      // beside the landing
                      StepCase{2, 310, Point(240, 60), false, 0, 0}));   // too wide

TEST_F(HomeFloorsTest, TapOnTheStairsChangesFloorWithoutCarryingAnyone) {
  Value lower = lowerFloor();
  lower.push(layoutEntry("R_child", kLowerStairs + Point(400, 0)));
  preset(1, lower);
  preset(2, upperFloor());
  auto* l = enter(1);
  auto* stairs = dynamic_cast<S_stairs*>(find(l->_bg.get(), "S_stairs"));
  Touches t{Touch{}};
  Point w = stairs->convertToWorldSpace(Point(100, 100));
  stairs->onTouchBegan2(w.x, w.y, t);
  // The finger is lifted 2 units from where it went down, which must still count as a tap.
  stairs->onTouchEnded2(w.x + 2, w.y, t);
  auto* next = runUntilFloor(2, l);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(count(next->_bg.get(), "R_child"), 0);
  // The child stood 400 away from the stairs and was not dropped on them, so it stays in the
  // ground floor's list while the view goes up.
  EXPECT_EQ(countEntries(saved(1), "R_child"), 1);
}

// ---------------- Slide ----------------

struct SlideCase {
  // Decides whether floor 1 is preset, and with it whether the thing goes down or comes back out
  // upstairs.
  bool groundHasList;
  std::string node;  // a prop or a baby: sent, no floor change
};

class SlideSend : public HomeFloorsTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideSend, PropOrBabyReachesTheGroundFloorOnlyWhenItHasASavedList) {
  const SlideCase c = GetParam();
  Value upper = upperFloor();
  upper.push(layoutEntry(c.node, kEntrance - Point(300, 0)));
  preset(2, upper);
  if (c.groundHasList) preset(1, lowerFloor());
  auto* l = enter(2);
  auto* entrance = dynamic_cast<S_slide*>(find(l->_bg.get(), "S_slide", 2));
  auto* chute = dynamic_cast<S_slide*>(find(l->_bg.get(), "S_slide", 1));
  ASSERT_TRUE(entrance && chute);
  EXPECT_FALSE(chute->isVisible());
  EXPECT_TRUE(chute->_ignoreDetect);
  // Number 51 belongs to the chute, not to the entrance, although the entrance is where things are
  // dropped.
  EXPECT_EQ(l->roleHolder(51), chute);
  LifeNode* thing = find(l->_bg.get(), c.node);
  dropAt(thing, entrance, Point(entrance->getContentSize().width / 2, 60));
  EXPECT_EQ(thing->getParent(), entrance);
  run(1);
  // Without a ground-floor list nothing carries it down: it comes out at the entrance's foot,
  // on the floor, where a finger takes it.
  EXPECT_EQ(count(l->_bg.get(), c.node), c.groundHasList ? 0 : 1);
  EXPECT_EQ(layer(), l);
  EXPECT_FALSE(l->_noTouch);
  // The two lists are compared as opposites: the thing is in exactly one of them, the ground
  // floor's if that has a list and the upper floor's if not.
  EXPECT_EQ(countEntries(saved(1), c.node), c.groundHasList ? 1 : 0);
  EXPECT_EQ(countEntries(saved(2), c.node), c.groundHasList ? 0 : 1);
  if (!c.groundHasList) {
    EXPECT_EQ(thing->getParent(), l->_bg.get());
    // The thing's lower edge must lie below the middle of the entrance, so it is really at the
    // foot and not still on the slide.
    EXPECT_LT(thing->getBoundingBoxWorld().getMinY(), entrance->getBoundingBoxWorld().getMidY());
    for (auto& e : saved(2).items()) {
      if (e.get("node").asString() != c.node) continue;
      EXPECT_FALSE(e.has("parentId"));
    }
  }
  if (c.groundHasList) {
    Value list = saved(1);
    // The thing was sent after the preset entries were in the list, so it is the last one.
    Value e = list.at(list.size() - 1);
    Point p = e.get("params").get("position").asPoint();
    // The middle of the landing area is the ground chute's (4500, 60) plus (140, 60). The
    // tolerance allows a spread of 10 each way and a little rounding.
    EXPECT_NEAR(p.x, 4640, 10.01);
    EXPECT_NEAR(p.y, 120, 10.01);
    EXPECT_FALSE(e.has("parentId"));
  }
  // Nothing is lost across leaving and coming back.
  Director::instance().endRunningScene();
  // The sum holds for both cases and shows that leaving the scene neither drops the thing nor
  // saves it a second time.
  EXPECT_EQ(countEntries(saved(1), c.node) + countEntries(saved(2), c.node), 1);
  if (c.groundHasList) {
    auto* ground = enter(1);
    EXPECT_EQ(count(ground->_bg.get(), c.node), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SlideSend,
                         ::testing::Values(SlideCase{true, "D_cup"}, SlideCase{false, "D_cup"},
                                           SlideCase{true, "R_baby"}),
                         [](const auto& info) {
                           // Cuts the two-character prefix, so the first case becomes
                           // cup_GroundListed. The ending is needed because two cases use D_cup
                           // and gtest wants each name to be unique.
                           return info.param.node.substr(2) +
                                  (info.param.groundHasList ? "_GroundListed" : "_GroundUnsaved");
                         });

// The parameter says whether the ground floor has a saved list. Unlike a prop, a character has to
// arrive in both cases, because the view goes down with it.
class SlideRide : public HomeFloorsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SlideRide, CharacterRidesDownAndIsBuiltOnceAtTheGroundChutesFoot) {
  bool groundHasList = GetParam();
  Value upper = upperFloor();
  upper.push(layoutEntry("R_child", kEntrance - Point(300, 0)));
  preset(2, upper);
  if (groundHasList) preset(1, lowerFloor());
  auto* l = enter(2);
  auto* entrance = dynamic_cast<S_slide*>(find(l->_bg.get(), "S_slide", 2));
  auto* chute = dynamic_cast<S_slide*>(find(l->_bg.get(), "S_slide", 1));
  LifeNode* kid = find(l->_bg.get(), "R_child");
  ASSERT_TRUE(entrance && chute && kid);
  dropAt(kid, entrance, Point(entrance->getContentSize().width / 2, 60));
  EXPECT_TRUE(l->_noTouch);
  // A second drop while the ride runs is refused.
  EXPECT_FALSE(entrance->staticJudgeNode(kid));
  // By now the kid has passed from the entrance to the chute, which was hidden until the ride and
  // has to be visible while someone is on it.
  run(0.7f);
  EXPECT_EQ(kid->getParent(), chute);
  EXPECT_TRUE(chute->isVisible());
  run(1.1f);  // 1.8 s: the entry has been rewritten
  EXPECT_EQ(kid->_myInfo.get("nowIndex").asInt(), 1);
  // The position is already given in the ground chute's space, and parentId 51 names that chute,
  // though the kid is still upstairs.
  EXPECT_EQ(kid->_myInfo.get("params").get("position").asPoint(), Point(-30.25f, 23));
  EXPECT_EQ(kid->_myInfo.get("parentId").asInt(), 51);
  auto* ground = runUntilFloor(1, l);
  ASSERT_NE(ground, nullptr);
  EXPECT_FLOAT_EQ(ground->_bg->getPositionX(), -500);
  EXPECT_EQ(count(ground->_bg.get(), "R_child"), 1);
  // Without a preset list the ground floor comes from its own table, so only the count above is
  // checked then.
  if (groundHasList) {
    LifeNode* arrived = find(ground->_bg.get(), "R_child");
    // Holder 51 was the upper chute before the change and is the ground chute here. The shared
    // number is what lets an entry written upstairs find its parent downstairs.
    auto* groundChute = ground->roleHolder(51);
    ASSERT_NE(groundChute, nullptr);
    EXPECT_EQ(arrived->getParent(), groundChute);
    EXPECT_NEAR(arrived->getPositionX(), -30.25f, 0.01f);
  }
  // Left while still at the chute's foot: stood on the floor at the slide's end.
  Director::instance().endRunningScene();
  EXPECT_EQ(countEntries(saved(2), "R_child"), 0);
  EXPECT_EQ(countEntries(saved(1), "R_child"), 1);
}

INSTANTIATE_TEST_SUITE_P(GroundList, SlideRide, ::testing::Bool());

TEST_F(HomeFloorsTest, GroundChuteRideEndsOnTheFloorTouchableAndSaved) {
  Value lower = lowerFloor();
  lower.push(layoutEntry("D_cup", kGroundChute + Point(-400, 0)));
  preset(1, lower);
  auto* l = enter(1);
  auto* chute = dynamic_cast<S_slide*>(find(l->_bg.get(), "S_slide", 1));
  LifeNode* cup = find(l->_bg.get(), "D_cup");
  ASSERT_TRUE(chute && cup);
  EXPECT_TRUE(chute->isVisible());
  // Kept from before the drop, to show at the end that the ride leaves the cup with the anchor it
  // had.
  Point anchor = cup->getAnchorPoint();
  Size size = chute->getContentSize();
  // The drop point is half of this size, so a chute without a real height would make the drop
  // meaningless.
  ASSERT_GT(size.height, 10);
  dropAt(cup, chute, Point(size.width / 2, size.height / 2));
  EXPECT_EQ(cup->getParent(), chute);
  EXPECT_TRUE(cup->_ignoreTouch);
  // At 1.3 s the cup is already a child of the strip but still ignores touches; after another 0.5
  // s it can be taken. Being back on the floor and being free to touch are two separate steps.
  run(1.3f);
  EXPECT_EQ(cup->getParent(), l->_bg.get());
  EXPECT_TRUE(cup->_ignoreTouch);
  run(0.5f);
  EXPECT_FALSE(cup->_ignoreTouch);
  EXPECT_FALSE(cup->_ignoreDetect);
  EXPECT_EQ(cup->getAnchorPoint(), anchor);
  // The entry must hold the final position, or the cup would be built somewhere else on the next
  // visit.
  EXPECT_EQ(cup->_myInfo.get("params").get("position").asPoint(), cup->getPosition());
}

}  // namespace
}  // namespace town::zvhome
