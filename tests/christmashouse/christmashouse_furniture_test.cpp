// The cottage's furniture: the door, the bed, the chair, the tree base, the carpet, the
// fireplace with its hooks and fire, and the tap-only decorations.
#include "app/christmashouse/node/Decorations.h"
#include "app/christmashouse/node/Fireplace.h"
#include "app/christmashouse/node/S_bed.h"
#include "app/christmashouse/node/S_home_door.h"
#include "app/christmashouse/node/Seats.h"
#include "christmashouse_fixture.h"
#include "host/props/generic_role.h"

namespace town::christmashouse {
namespace {

class ChristmasFurnitureTest : public ChristmasTest {
 protected:
  void SetUp() override {
    ChristmasTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
  }
  // Counts starts over the whole sound log, not since the last call. A test either compares with
  // an earlier count or relies on the effect not having played before.
  static int effectCount(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records())
      if (r.id == id && r.op == "start") ++n;
    return n;
  }
  MainLayer* ml_ = nullptr;
};

TEST_F(ChristmasFurnitureTest, DoorOpensClosesWithASquashAndKeepsItsState) {
  auto* door = findNode<S_home_door>("S_home_door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->getLocalZOrder(), -6000);
  EXPECT_FALSE(door->staticJudgeNode(make("D_cup")));
  door->onTouchBegan2(0, 0, {});
  EXPECT_EQ(door->_status, 2);
  // Opening moves the door from -6000 to -9900, behind more of the room.
  EXPECT_EQ(door->getLocalZOrder(), -9900);
  EXPECT_EQ(door->_door.get()->getPosition(), Point(289, 188.8f));
  EXPECT_EQ(door->_myInfo.get("params").get("status").asInt(), 2);
  // The second round shows that the squash releases its lock and that scale and closed position
  // don't drift with repetition.
  for (int round = 0; round < 2; ++round) {
    door->onTouchBegan2(0, 0, {});
    EXPECT_EQ(door->_status, 1);
    run(0.05f);
    door->onTouchBegan2(0, 0, {});  // ignored during the squash
    // Had the tap 0.05 s into the squash counted, the status would be 2 again.
    EXPECT_EQ(door->_status, 1);
    run(0.3f);
    EXPECT_EQ(door->getLocalZOrder(), -6000);
    // The squash ends at the door's own scale of 1.03, not at 1.
    EXPECT_NEAR(door->getScaleX(), 1.03f, 1e-4);
    EXPECT_EQ(door->_door.get()->getPosition(), door->_closePos);
    door->onTouchBegan2(0, 0, {});
    EXPECT_EQ(door->_status, 2);
  }
  // The loop's last tap opened the door, so the place is left with status 2 and must be rebuilt
  // open.
  leave();
  enter();
  door = findNode<S_home_door>("S_home_door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->_status, 2);
  // A door rebuilt open stands at -9994, while one opened by a tap stands at -9900. The two depths
  // are set apart from each other.
  EXPECT_EQ(door->getLocalZOrder(), -9994);
  EXPECT_EQ(door->_door.get()->getPosition(), door->_openPos);
}

TEST_F(ChristmasFurnitureTest, BedJudgesSleepersAndProps) {
  auto* bed = findNode<S_bed>("S_bed");
  ASSERT_NE(bed, nullptr);
  struct Row {
    const char* what;
    const char* cls;
    // Where the bottom centre of the node's box is put, in the bed's own space.
    Point at;
    bool taken;
  };
  // The order of the rows matters: the second character is refused because the sleeper of the
  // first row still lies in the bed.
  const Row rows[] = {
      {"sleeper over the bed", "R_adult", {150, 50}, true},
      {"second character", "R_adult", {150, 50}, false},
      {"prop below y 20", "D_cup", {150, 10}, false},
      {"prop at the head end beyond 282", "D_cup", {290, 180}, false},
      {"prop on the mattress far right", "D_cup", {400, 100}, true},
      {"prop at the head end", "D_cup", {100, 190}, true},
  };
  int sinks = effectCount("sfx26102046");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = make(r.cls);
    ASSERT_NE(n, nullptr);
    putAt(n, bed, r.at);
    EXPECT_EQ(bed->staticJudgeNode(n), r.taken);
    if (!r.taken) continue;
    run(0.4f);
    EXPECT_EQ(n->getParent(), bed);
    if (n->_myType == "RoleNode") {
      EXPECT_EQ(n->getLocalZOrder(), S_bed::kSleeperZ);
      EXPECT_EQ(bed->_places[0], 1);
    } else {
      Point foot = footIn(n, bed);
      float w = n->getInteractiveBox().size.width;
      // Drops from y 172 up belong to the head end, lower ones to the mattress, and each has its
      // own limits. The cup dropped at x 400 is taken but pulled back: if it were 60 wide, its
      // foot would end at 250 or less, which is 280 - 30.
      if (r.at.y >= 172) {
        EXPECT_GE(foot.y, 155 - 0.5f);
        EXPECT_LE(foot.x, 282 - w / 2 + 0.5f);
      } else {
        EXPECT_LE(foot.x, 280 - w / 2 + 0.5f);
        EXPECT_LE(foot.y, 140 + 0.5f);
      }
    }
  }
  // The sink sound comes for the accepted sleeper only (the second is no sleeper: one sleeps).
  EXPECT_EQ(effectCount("sfx26102046"), sinks + 1);
  // A refused sleeper still sinks: the place is taken, the bed empty of characters.
  auto* sleeper = findNode<GenericRole>("R_adult");
  ASSERT_NE(sleeper, nullptr);
  ASSERT_EQ(sleeper->getParent(), bed);
  // Touching the sleeper frees its place and returns it to status 1 at once, before it is put
  // anywhere else.
  bed->roleTouchBegan(sleeper);
  EXPECT_EQ(bed->_places[0], 0);
  EXPECT_EQ(sleeper->_status, 1);
  LifeNode* out = make("R_adult");
  putAt(out, bed, {-10, 50});
  // With the first sleeper on the floor the bed is empty, so the refusal below comes from the drop
  // point at x -10 and not from a second character.
  sleeper->placeFloor();
  run(0.5f);
  // Counted again after the wait, so that only the refused drop can add to it.
  sinks = effectCount("sfx26102046");
  EXPECT_FALSE(bed->staticJudgeNode(out));
  EXPECT_EQ(effectCount("sfx26102046"), sinks + 1);
}

TEST_F(ChristmasFurnitureTest, SleepersComeBackAsleepAtNineTenths) {
  auto* bed = findNode<S_bed>("S_bed");
  LifeNode* role = make("R_adult");
  putAt(role, bed, {150, 50});
  ASSERT_TRUE(bed->staticJudgeNode(role));
  run(0.5f);
  leave();
  enter();
  bed = findNode<S_bed>("S_bed");
  auto* back = findNode<GenericRole>("R_adult");
  ASSERT_TRUE(bed && back);
  EXPECT_EQ(back->getParent(), bed);
  EXPECT_FLOAT_EQ(back->getScaleX(), 0.9f);
  // Laid in at x 185 plus its offset: rebuilt in place 2, so place 1 is free and the bed full.
  EXPECT_EQ(bed->_places[1], 1);
  EXPECT_TRUE(bed->hasRole());
  LifeNode* second = make("R_adult");
  // Aimed at the same point that took the first sleeper. The refusal shows that one sleeper in
  // either place closes the whole bed.
  putAt(second, bed, {150, 50});
  EXPECT_FALSE(bed->staticJudgeNode(second));
}

TEST_F(ChristmasFurnitureTest, ChairSeatsOneCharacterAndDropsRefusalsInFront) {
  auto* chair = findNode<S_chair>("S_chair");
  ASSERT_NE(chair, nullptr);
  LifeNode* cup = make("D_cup");
  putAt(cup, chair, {90, 60});
  ASSERT_TRUE(chair->staticJudgeNode(cup));
  run(0.4f);
  ASSERT_EQ(cup->getParent(), chair);
  Point foot = footIn(cup, chair);
  float w = cup->getInteractiveBox().size.width;
  // The foot is held half a width inside x 100, so a cup 40 wide dropped at 90 would end at 80 or
  // less.
  EXPECT_LE(foot.x, 100 - w / 2 + 0.5f);
  EXPECT_GE(foot.y, 53 - 0.5f);
  // A prop leaves the status at 0; only a seated character sets it to 1.
  EXPECT_EQ(chair->_status, 0);
  // A character on a chair with a prop on it is not seated: it drops in front.
  LifeNode* role = make("R_adult");
  putAt(role, chair, {50, 60});
  // True means that the chair dealt with the drop, not that it kept the node. The parent, checked
  // after the fall, tells which of the two happened.
  EXPECT_TRUE(chair->staticJudgeNode(role));
  run(0.6f);
  EXPECT_NE(role->getParent(), chair);
  // Lifting the prop off, the character is seated.
  cup->placeFloor();
  run(0.5f);
  // The same point as before: only the missing cup makes the difference.
  putAt(role, chair, {50, 60});
  EXPECT_TRUE(chair->staticJudgeNode(role));
  run(0.5f);
  EXPECT_EQ(role->getParent(), chair);
  EXPECT_EQ(chair->_status, 1);
  EXPECT_EQ(role->_status, 2);
  // Lifting the character resets both sides, the chair to 0 and the character from 2 to 1. If the
  // chair kept its 1, it would look occupied.
  chair->roleTouchBegan(role);
  EXPECT_EQ(chair->_status, 0);
  EXPECT_EQ(role->_status, 1);
  // Wide props and drops out of the height band go to the floor in front.
  LifeNode* wide = make("D_normal", Value::object({{"imgName", Value("christmashouse/static/carpet/1.png")}}));
  putAt(wide, chair, {50, 60});
  EXPECT_TRUE(chair->staticJudgeNode(wide));
  run(0.5f);
  EXPECT_NE(wide->getParent(), chair);
  // The tree base never takes anything.
  auto* base = findNode<S_tree_seat>("S_tree_seat");
  ASSERT_NE(base, nullptr);
  // Unlike the chair, the tree base returns false and doesn't place the node itself.
  EXPECT_FALSE(base->staticJudgeNode(make("D_cup")));
}

TEST_F(ChristmasFurnitureTest, CarpetPassesSwipesOfFortyUnitsOnly) {
  auto* carpet = findNode<S_carpet>("S_carpet");
  ASSERT_NE(carpet, nullptr);
  EXPECT_TRUE(carpet->_ignoreDetect);
  carpet->onTouchBegan2(100, 100, {});
  // A move of (30, 20) is about 36 units long and stays under the limit.
  carpet->onTouchMoved2(130, 120, {});
  EXPECT_FALSE(carpet->_canDrag);
  // Exactly 40 units from where the touch began, which is enough. From the previous move it is
  // only about 22, so the distance is measured from the start of the touch.
  carpet->onTouchMoved2(140, 100, {});
  EXPECT_TRUE(carpet->_canDrag);
  carpet->onTouchEnded2(140, 100, {});
  run(0.3f);
  carpet->onTouchBegan2(100, 100, {});
  // Whatever the last swipe left behind, a new touch starts with dragging off.
  EXPECT_FALSE(carpet->_canDrag);
}

TEST_F(ChristmasFurnitureTest, FireLightsAndGoesOutWithItsEffectsAndKeepsItsState) {
  auto* fire = findNode<S_wood_fire>("S_wood_fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(ml_->_fire.get(), fire);
  EXPECT_NE(fire->_maskLight.get(), nullptr);
  ASSERT_TRUE(fire->_fireSound.valid());
  ASSERT_NE(fire->_particle1.get(), nullptr);
  fire->onTouchBegan2(0, 0, {});
  // Status 1 is burning and 2 is out. Going out ends the looping sound and stops the first emitter
  // at once, while the flame itself shrinks over the animation.
  EXPECT_EQ(fire->_status, 2);
  EXPECT_FALSE(fire->_fireSound.valid());
  EXPECT_FALSE(fire->_particle1.get()->isActive());
  ASSERT_NE(fire->_particle2.get(), nullptr);
  EXPECT_EQ(effectCount("sfx26122007"), 1);
  fire->onTouchBegan2(0, 0, {});  // within the 0.4 s animation
  EXPECT_EQ(fire->_status, 2);
  run(0.5f);
  // The flame is hidden by its scale, so the picture stays in place for the next lighting.
  EXPECT_NEAR(fire->_fire.get()->getScaleX(), 0, 1e-4);
  fire->onTouchBegan2(0, 0, {});
  EXPECT_EQ(fire->_status, 1);
  EXPECT_TRUE(fire->_fireSound.valid());
  EXPECT_TRUE(fire->_particle1.get()->isActive());
  run(0.5f);
  // Put out once more so that the saved status is 2 and the rebuilt fire has to come up dark.
  fire->onTouchBegan2(0, 0, {});
  run(0.5f);
  leave();
  enter();
  fire = findNode<S_wood_fire>("S_wood_fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->_status, 2);
  EXPECT_FALSE(fire->_fireSound.valid());
  // A fire rebuilt dark has no first emitter at all, whereas one put out by a tap keeps an
  // inactive one. Code using the emitter must allow for both.
  EXPECT_EQ(fire->_particle1.get(), nullptr);
  EXPECT_NEAR(fire->_fire.get()->getScaleX(), 0, 1e-4);
}

TEST_F(ChristmasFurnitureTest, HooksHoldOneStockingAndTheMantelItsBand) {
  auto* hook = findNode<S_fireplace_empty>("S_fireplace_empty");
  ASSERT_NE(hook, nullptr);
  // The fireplace declares the class name "S_shelf1"; its hooks stand in it.
  auto* place = dynamic_cast<S_fireplace*>(hook->getParent());
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->className(), "S_shelf1");
  EXPECT_TRUE(hook->hasChild());
  LifeNode* second = make("D_normal", Value::object({{"tag", Value(96)}}));
  putAt(second, hook, {25, 10});
  // As with the chair, a full hook returns true and sends the stocking elsewhere, so the parent is
  // what counts.
  EXPECT_TRUE(hook->staticJudgeNode(second));
  run(0.6f);
  EXPECT_NE(second->getParent(), hook);
  // The first stocking taken off, the hook takes the second and pins it.
  LifeNode* first = nullptr;
  // The hook can have other children, so the stocking is picked out by its node type.
  for (auto& c : hook->getChildren())
    if (auto* l = asLife(c.get()); l && l->_myType == "DynamicNode") first = l;
  ASSERT_NE(first, nullptr);
  first->placeFloor();
  run(0.5f);
  putAt(second, hook, {30, 10});
  ASSERT_TRUE(hook->staticJudgeNode(second));
  run(0.5f);
  EXPECT_EQ(second->getParent(), hook);
  // Dropped at x 30 but pinned to 25: the hook sets the position itself.
  EXPECT_NEAR(footIn(second, hook).x, 25, 0.5f);
  LifeNode* cup = make("D_cup");
  putAt(cup, hook, {25, 10});
  EXPECT_TRUE(hook->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_NE(cup->getParent(), hook);
  // The mantel: above y 249 within 50 + w/2 .. 220 - w/2; below it, the floor.
  putAt(cup, place, {10, 300});
  ASSERT_TRUE(place->staticJudgeNode(cup));
  run(0.5f);
  ASSERT_EQ(cup->getParent(), place);
  float w = cup->getInteractiveBox().size.width;
  Point foot = footIn(cup, place);
  // Dropped at x 10, the cup is moved to the left limit. With a width of 40 that would be 50 + 20
  // = 70. Its height of 300 is brought down to about 270 as well.
  EXPECT_NEAR(foot.x, 50 + w / 2, 0.5f);
  EXPECT_LE(foot.y, 270.5f);
  putAt(cup, place, {100, 200});
  EXPECT_TRUE(place->staticJudgeNode(cup));
  run(0.6f);
  EXPECT_NE(cup->getParent(), place);
}

TEST_F(ChristmasFurnitureTest, DecorationsIgnoreTapsWhileBusyAndTakeNothing) {
  auto* frame = findNode<S_photoframe>("S_photoframe");
  auto* picture = findNode<S_picture>("S_picture");
  auto* grass = findNode<S_grass1>("S_grass1");
  ASSERT_TRUE(frame && picture && grass);
  for (LifeNode* n : std::initializer_list<LifeNode*>{frame, picture, grass}) EXPECT_TRUE(n->_ignoreDetect);
  // Anchored at the middle of its top edge, the picture turns about that point as if hanging from
  // a nail.
  EXPECT_EQ(picture->getAnchorPoint(), Point(0.5f, 1));
  frame->onTouchBegan2(0, 0, {});
  frame->onTouchBegan2(0, 0, {});
  // Two taps in a row give one sound, because the first sets a busy flag that is cleared when the
  // movement ends.
  EXPECT_EQ(effectCount("sfx26106002"), 1);
  run(0.7f);
  EXPECT_FALSE(frame->_touchTag);
  EXPECT_NEAR(frame->getRotation(), 0, 1e-4);
  grass->onTouchBegan2(10, 10, {});
  EXPECT_TRUE(grass->_isTouch);
  run(0.35f);
  EXPECT_FALSE(grass->_isTouch);
  // Without its night file there is no night picture, and night() does nothing.
  EXPECT_EQ(grass->_nightNode.get(), nullptr);
  // No expectation follows: the check is that the call returns with no night picture to work on.
  grass->night();
}

}  // namespace
}  // namespace town::christmashouse
