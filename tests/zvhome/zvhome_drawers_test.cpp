// Drawers of the ground floor: the kitchen drawer, a bare drawer, the dishwasher's wash and the
// TV cabinet's disc drawer.
#include "app/zvhome/node/S_kitchen_dishwasher.h"
#include "app/zvhome/node/S_kitchen_drawer.h"
#include "app/zvhome/node/S_normal.h"
#include "app/zvhome/node/S_tvCabinet_drawer.h"
#include "zvhome_ground_fixture.h"

namespace town::zvhome::test {
namespace {

// Lays out one counter with three pull-out drawers so that each test can drop props on them. The
// counter is a TestHolder, whose judged and floored counts show which drops a drawer passed on
// instead of settling itself.
class PullDrawerTest : public GroundFloorTest {
 protected:
  // A counter holding a kitchen drawer, a bare drawer and a dishwasher; props on the floor.
  BaseMainLayer* enterKitchen(Value drawer = Value::table(), Value dishwasher = Value::table(),
                              Value floorItems = Value::table()) {
    drawer["z"] = 20;
    dishwasher["z"] = 40;
    Value counter = layoutEntry("S_testHolder", Point(500, 60),
                          Value::object({{"z", -9500}, {"contentSize", Value(Size(900, 300))}}),
                          {layoutEntry("S_kitchen_drawer", Point(150, 80), drawer),
                           layoutEntry("S_baseDrawer", Point(350, 80), Value::object({{"z", 30}})),
                           layoutEntry("S_kitchen_dishwasher", Point(640, 45), dishwasher)});
    Value list = layout({counter});
    // Floor items go in beside the counter, not inside it, so at the start none of them has a
    // drawer as its parent.
    for (size_t i = 0; i < floorItems.size(); ++i) list.push(floorItems.at(i));
    return enter(list);
  }
  TestHolder* counter() { return find<TestHolder>("S_testHolder"); }
  S_kitchen_drawer* drawer() { return find<S_kitchen_drawer>("S_kitchen_drawer"); }
  S_baseDrawer* bare() { return find<S_baseDrawer>("S_baseDrawer"); }
  S_kitchen_dishwasher* washer() { return find<S_kitchen_dishwasher>("S_kitchen_dishwasher"); }
  // Walks the balls by index until the tag matches, or until find returns null, which is then the
  // result for an unknown tag. It searches afresh at each call, so it still works after a ball has
  // changed parent or the home was revisited.
  LifeNode* item(int tag) {
    for (int i = 1;; ++i) {
      auto* p = find("D_ball", i);
      if (!p || p->_tag == tag) return p;
    }
  }
  static Value ball(int tag, float w, float h, float x) {
    return layoutEntry("D_ball", Point(x, 30), sized(w, h, Value::object({{"tag", tag}, {"z", -300}})));
  }
};

// The layout position is the shut one. The kitchen drawer opens 50 lower, 80 - 50 = 30, with its
// mask at the same height, and the mask ignores touches as long as the drawer is open.
TEST_F(PullDrawerTest, StartsAsSavedAndSlidesOnTapsThroughItsMaskOrItsBody) {
  ASSERT_NE(enterKitchen(), nullptr);
  S_kitchen_drawer* d = drawer();
  ASSERT_TRUE(d && d->_mask && d->_door);
  EXPECT_FALSE(d->_isOpen);
  EXPECT_EQ(d->getPosition(), Point(150, 80));
  EXPECT_FALSE(d->_mask->_ignoreTouch);
  EXPECT_TRUE(d->_ignoreDetect);
  // A bare drawer starts open, lowered by 40 with its mask.
  EXPECT_TRUE(bare()->_isOpen);
  // The layout put it at 80, so 80 - 40 = 40 without any tap or animation.
  EXPECT_FLOAT_EQ(bare()->getPositionY(), 40);
  EXPECT_FLOAT_EQ(bare()->_mask->getPositionY(), 40);
  EXPECT_TRUE(bare()->_mask->_ignoreTouch);

  tap(d->_door.get());
  EXPECT_TRUE(d->_isOpen);
  EXPECT_EQ(sounds("sfx26113010"), 1);
  // This tap must be dropped: if it counted, the drawer would be shut again by the check after the
  // slide.
  tap(d);  // while it slides
  run(0.45f);
  EXPECT_TRUE(d->_isOpen);
  EXPECT_FALSE(d->_isMove);
  EXPECT_NEAR(d->getPositionY(), 30, 0.01);
  EXPECT_NEAR(d->_mask->getPositionY(), 30, 0.01);
  EXPECT_TRUE(d->_mask->_ignoreTouch);

  // The nodes belong to one visit, so the drawer has to be looked up again before its saved state
  // is checked.
  ASSERT_NE(revisit(), nullptr);
  d = drawer();
  EXPECT_TRUE(d->_isOpen);
  EXPECT_TRUE(params(d).get("isOpen").asBool());
  EXPECT_FLOAT_EQ(d->getPositionY(), 30);
  tap(d);
  EXPECT_EQ(sounds("sfx26113011"), 1);
  EXPECT_FALSE(d->_mask->_ignoreTouch) << "the mask takes taps again at once";
  run(0.45f);
  EXPECT_NEAR(d->getPositionY(), 80, 0.01);
}

// One prop size and the expected verdict. The name becomes part of the test's name, so it has to
// be unique and made of letters and digits.
struct DrawerSizeCase {
  const char* name;
  bool dishwasher;
  float w, h;
  bool taken;
};

class DrawerSizes : public PullDrawerTest, public ::testing::WithParamInterface<DrawerSizeCase> {};

// Both drawers start open, which leaves the size as the one reason for a refusal. The limit is
// strict: for the kitchen drawer a width of 114 passes and 115 does not.
TEST_P(DrawerSizes, TakesOnlyPropsSmallerThanItsRectAtTheInsideSize) {
  const auto c = GetParam();
  ASSERT_NE(enterKitchen(Value::object({{"isOpen", true}}), Value::object({{"isOpen", true}}),
                         layout({ball(5, c.w, c.h, 900)})),
            nullptr);
  // The two drawer classes are different pointer types, so one branch is cast to the shared base
  // to give the conditional a single type.
  S_baseDrawer* target = c.dishwasher ? static_cast<S_baseDrawer*>(washer()) : drawer();
  LifeNode* prop = item(5);
  drop(prop, target, Point(70, 60));
  if (c.taken) {
    EXPECT_EQ(prop->getParent(), target);
    // Zero means the drawer accepted the prop by itself, without asking its holder.
    EXPECT_EQ(counter()->judged, 0);
    EXPECT_NEAR(stripScale(prop), target->_insideSize * prop->_size, 1e-4);
  } else {
    EXPECT_NE(prop->getParent(), target);
    EXPECT_GE(counter()->judged, 1) << "a refusal is the holder's to decide";
    // The scale is back at the prop's own size, so nothing of the inside scale stays on a refused
    // prop.
    EXPECT_NEAR(stripScale(prop), prop->_size, 1e-4);
  }
}

// For the dishwasher, 200 measures 200 * 0.8 * 0.8 = 128, which fits as a width but is too much as
// a height; 100 high measures 64 and fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawerSizes,
    ::testing::Values(DrawerSizeCase{"DrawerTakes114", false, 114, 30, true},
                      DrawerSizeCase{"DrawerRefuses115", false, 115, 30, false},
                      DrawerSizeCase{"DrawerRefuses80High", false, 60, 80, false},
                      // Scaled to 0.8 before measuring, then the measure times 0.8 again.
                      DrawerSizeCase{"DishwasherTakes200Wide", true, 200, 60, true},
                      DrawerSizeCase{"DishwasherTakes100High", true, 60, 100, true},
                      DrawerSizeCase{"DishwasherRefuses200High", true, 60, 200, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Half the prop's width counts in the clamp, so its edges stay between x 10 and 128, while the
// height of its bottom is held between 40 and 60.
TEST_F(PullDrawerTest, ClampsTheBottomCentreIntoItsArea) {
  ASSERT_NE(enterKitchen(Value::object({{"isOpen", true}}), Value::table(),
                         layout({ball(5, 114, 30, 900), ball(6, 40, 20, 960)})),
            nullptr);
  S_kitchen_drawer* d = drawer();
  drop(item(5), d, Point(20, 95));
  ASSERT_EQ(item(5)->getParent(), d);
  Point p = bottomIn(item(5), d);
  EXPECT_NEAR(p.x, 67, 0.5);  // 10 + 114 / 2
  // Let go at 95, it is brought down to the upper limit; the second ball, let go at 5, is raised
  // to the lower one.
  EXPECT_NEAR(p.y, 60, 0.5);
  drop(item(6), d, Point(130, 5));
  ASSERT_EQ(item(6)->getParent(), d);
  p = bottomIn(item(6), d);
  EXPECT_NEAR(p.x, 108, 0.5);  // 128 - 40 / 2
  EXPECT_NEAR(p.y, 40, 0.5);
  EXPECT_FALSE(item(6)->_ignoreTouch);
  // Lower items are drawn in front.
  EXPECT_GT(item(6)->getLocalZOrder(), item(5)->getLocalZOrder());
  ASSERT_NE(revisit(), nullptr);
  ASSERT_EQ(item(5)->getParent(), drawer());
  EXPECT_NEAR(bottomIn(item(5), drawer()).x, 67, 0.5);
}

// Three ways a drop can end outside a drawer: a shut drawer lets the ball fall without asking the
// holder, the umbrella is handed over to be floored, and a character is handed over to be judged.
// The counts add up through the test, so the order of the drops matters.
TEST_F(PullDrawerTest, ShutDrawersDropEverythingAndPlantsAndUmbrellasGoInFrontOfTheFurniture) {
  Value extra =
      layout({ball(5, 40, 20, 900),
              layoutEntry("D_umbrella", Point(960, 30), sized(30, 50, Value::object({{"z", -300}}))),
              layoutEntry("R_child", Point(700, 10), Value::object({{"z", -300}}))});
  ASSERT_NE(enterKitchen(Value::table(), Value::table(), extra), nullptr);
  drop(item(5), drawer(), Point(70, 60));
  EXPECT_EQ(item(5)->getParent(), strip());
  EXPECT_EQ(counter()->judged, 0);
  LifeNode* umbrella = find("D_umbrella");
  drop(umbrella, bare(), Point(70, 40));
  EXPECT_EQ(counter()->floored, 1);
  EXPECT_EQ(umbrella->getParent(), strip());
  // A character is the holder's to judge, and its answer is the drawer's.
  LifeNode* kid = find("R_child");
  // Called directly instead of through a drop, so that the returned answer can be checked and the
  // holder is asked exactly once.
  EXPECT_FALSE(bare()->staticJudgeNode(kid));
  EXPECT_EQ(counter()->judged, 1);
  EXPECT_NE(kid->getParent(), bare());
}

// Both props are let go at y 2, below the area. The ball is raised to 10 and the pot to 10 + 15 =
// 25.
TEST_F(PullDrawerTest, ATagTwoPotInTheDishwasherLiesFifteenHigher) {
  Value extra = layout(
      {layoutEntry("D_pot", Point(900, 30), sized(50, 30, Value::object({{"tag", 2}, {"z", -300}}))),
       ball(5, 40, 20, 980)});
  ASSERT_NE(enterKitchen(Value::table(), Value::object({{"isOpen", true}}), extra), nullptr);
  LifeNode* pot = find("D_pot");
  drop(pot, washer(), Point(60, 2));
  ASSERT_EQ(pot->getParent(), washer());
  EXPECT_NEAR(bottomIn(pot, washer()).y, 25, 0.5);
  drop(item(5), washer(), Point(140, 2));
  ASSERT_EQ(item(5)->getParent(), washer());
  EXPECT_NEAR(bottomIn(item(5), washer()).y, 10, 0.5);
}

// The wash hangs on the slide: shutting starts it when the front has arrived, and opening ends it
// in the same step as the tap.
TEST_F(PullDrawerTest, ShuttingTheDishwasherWashesAndOpeningItStopsTheWashAtOnce) {
  Value dishes = Value::object({{"isOpen", true}});
  ASSERT_NE(enterKitchen(Value::table(), dishes), nullptr);
  S_kitchen_dishwasher* w = washer();
  Value plate = layoutEntry("D_plate", Point(60, 12), Value::object({{"isDirty", true}}));
  // The plate is loaded straight into the open dishwasher, without a drop, so that it is already a
  // child when the wash begins.
  auto* dish = dynamic_cast<GenericProp*>(LifeTool.loadUIAndChild(plate, w));
  ASSERT_NE(dish, nullptr);
  ASSERT_TRUE(dish->_isDirty);
  tap(w);
  EXPECT_FALSE(w->_isOpen);
  EXPECT_EQ(sounds("sfx26116011"), 1);
  EXPECT_FALSE(w->isWashing()) << "the wash starts once the front has shut";
  run(0.45f);
  EXPECT_TRUE(w->isWashing());
  EXPECT_EQ(sounds(S_kitchen_dishwasher::kWorkSound), 1);
  EXPECT_TRUE(w->_light->isVisible());
  EXPECT_TRUE(w->_bubble->isVisible());
  // The plate is clean from the start of the wash, not from its end.
  EXPECT_FALSE(dish->_isDirty);
  EXPECT_TRUE(dish->fields.count("_moveAct"));
  // Starting again during a wash must change nothing, or the work sound would play twice.
  w->startWork();
  EXPECT_EQ(sounds(S_kitchen_dishwasher::kWorkSound), 1) << "no second work sound";

  tap(w->_door.get());
  EXPECT_TRUE(w->_isOpen);
  EXPECT_FALSE(w->isWashing());
  EXPECT_FALSE(w->_effect);
  // The wash itself has already stopped; the light and bubbles need this extra time before they
  // are hidden.
  run(0.6f);
  EXPECT_FALSE(w->_light->isVisible());
  EXPECT_FALSE(w->_bubble->isVisible());

  // A full wash ends by itself after 2.5 s.
  tap(w);
  // 0.45 s for the front to shut, then the 2.5 s wash with 0.1 s to spare.
  run(0.45f + 2.6f);
  EXPECT_FALSE(w->isWashing());
  run(0.6f);
  EXPECT_FALSE(w->_light->isVisible());
}

// Sets a cabinet with a disc drawer beside a test television and two loose discs. The television's
// status is compared with disc tags, and its changes count shows whether the drawer made it
// switch.
class TvDiscDrawerTest : public GroundFloorTest {
 protected:
  // The discs in inside are loaded as children of the drawer, so they are there from the start
  // without a drop.
  BaseMainLayer* enterCabinet(Value drawerParams, std::initializer_list<Value> inside = {}) {
    drawerParams["z"] = 50;
    Value cabinet =
        layoutEntry("S_testHolder", Point(500, 150),
              Value::object({{"z", -9600}, {"contentSize", Value(Size(280, 120))}}),
              {layoutEntry("S_tvCabinet_drawer", Point(141.2f, 31.3f), drawerParams, inside)});
    return enter(
        layout({cabinet, layoutEntry("S_testTv", Point(500, 400), Value::object({{"status", 1}})),
                layoutEntry("D_cd", Point(800, 30), Value::object({{"tag", 3}, {"z", -300}})),
                layoutEntry("D_cd", Point(900, 30), Value::object({{"tag", 4}, {"z", -300}}))}));
  }
  S_tvCabinet_drawer* drawer() { return find<S_tvCabinet_drawer>("S_tvCabinet_drawer"); }
  TestTv* tv() { return find<TestTv>("S_testTv"); }
  LifeNode* disc(int tag) {
    for (int i = 1;; ++i) {
      auto* p = find("D_cd", i);
      if (!p || p->_tag == tag) return p;
    }
  }
};

// The drawer holds a single disc and remembers its tag in _haveCdID, which is saved with the
// drawer's parameters and is there again on the next visit.
TEST_F(TvDiscDrawerTest, TakesOneDiscWhileOpenAndTellsTheTelevision) {
  ASSERT_NE(enterCabinet(Value::table()), nullptr);
  S_tvCabinet_drawer* d = drawer();
  EXPECT_EQ(layer()->publishedNode<S_tvCabinet_drawer>("_tvCabinetDrawer"), d);
  EXPECT_EQ(d->getPosition(), d->_closeP);
  // Shut: every disc goes on to the cabinet.
  drop(disc(3), d, Point(50, 20));
  EXPECT_NE(disc(3)->getParent(), d);
  EXPECT_GE(find<TestHolder>("S_testHolder")->judged, 1);

  d->drawerEvent();
  EXPECT_EQ(sounds("sfx26116017"), 1);
  run(0.45f);
  EXPECT_TRUE(d->getPosition().fuzzyEquals(d->_openP));
  // With the status equal to the disc's tag beforehand, putting disc 3 in leaves the television
  // alone and changes stays 0.
  tv()->_status = 3;  // already showing the disc's programme
  drop(disc(3), d, Point(20, 20));
  ASSERT_EQ(disc(3)->getParent(), d);
  EXPECT_EQ(sounds("sfx26116018"), 1);
  EXPECT_EQ(d->_haveCdID.asInt(), 3);
  EXPECT_EQ(tv()->changes, 0);
  // The disc was let go at x 20 but snaps to one fixed place, unlike props in the pull drawers,
  // which stay where they fall within the area.
  EXPECT_NEAR(bottomIn(disc(3), d).x, S_tvCabinet_drawer::kDiscPlace.x, 0.01);
  // A second disc is refused while one is inside.
  drop(disc(4), d, Point(20, 20));
  EXPECT_NE(disc(4)->getParent(), d);

  ASSERT_NE(revisit(), nullptr);
  EXPECT_TRUE(drawer()->_isOpen);
  EXPECT_EQ(params(drawer()).get("haveCdID").asInt(), 3);
  EXPECT_EQ(disc(3)->getParent(), drawer());
  EXPECT_FALSE(disc(3)->_ignoreTouch);
}

// Lifting a disc switches the television if its status equals the disc's tag. Status 2 with disc 5
// stays as it is; once the drop has forced status 5, the next lift moves it to 6.
TEST_F(TvDiscDrawerTest, TakingTheDiscOutMovesTheTelevisionOnOnlyFromItsProgramme) {
  Value inside = layoutEntry("D_cd", Point(102.6f, 38), Value::object({{"tag", 5}}));
  ASSERT_NE(enterCabinet(Value::object({{"isOpen", true}}), {inside}), nullptr);
  EXPECT_EQ(drawer()->_haveCdID.asInt(), 5) << "the disc found inside names the programme";
  tv()->_status = 2;
  // The lift alone empties the drawer, before the touch is released; the returned id is kept so
  // that put can end the same touch.
  int id = lift(disc(5));
  EXPECT_FALSE(drawer()->hasDisc());
  EXPECT_EQ(tv()->changes, 0);
  put(id, Point(900, 60));
  EXPECT_NE(disc(5)->getParent(), drawer());
  drop(disc(5), drawer(), Point(20, 20));
  ASSERT_EQ(disc(5)->getParent(), drawer());
  EXPECT_EQ(tv()->changes, 1) << "the disc's programme forced";
  EXPECT_EQ(tv()->_status, 5);
  id = lift(disc(5));
  EXPECT_EQ(tv()->changes, 2);
  EXPECT_EQ(tv()->_status, 6) << "moved on from the disc's programme";
  put(id, Point(900, 60));
  // Shut, the disc inside is untouchable.
  drop(disc(5), drawer(), Point(20, 20));
  // The drawer was open, so this event shuts it, and the disc put back just before must stop
  // taking touches.
  drawer()->drawerEvent();
  run(0.45f);
  EXPECT_TRUE(disc(5)->_ignoreTouch);
}

}  // namespace
}  // namespace town::zvhome::test
