// The claw machine: its world runs only near the screen, the claw's moves and limits, a grab
// from the button back to the chute, dolls won once, the joystick's lean and the controls.
#include <set>

#include "app/luxurymall/node/DollControls.h"
#include "app/luxurymall/node/DollMachine.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

class MallClawTest : public MallTest {
 protected:
  S_doll_machine* machine() { return mall() ? mall()->dollMachine() : nullptr; }
  Clamp* claw() { return mall() ? mall()->clamp() : nullptr; }
  // The strip scrolled so that the machine stands in the middle of the screen.
  void showMachine() { LifeTool.strip()->setPositionX(-2400); }
};

TEST_F(MallClawTest, TheWorldRunsOnlyWhileTheScreensRightEdgeIsStrictlyInsideTheBand) {
  for (float scale : {1.0f, 1.5f}) {
    SCOPED_TRACE(scale);
    float w = 1024;
    struct Case {
      float rightEdge;  // strip units
      bool on;
    } cases[] = {{2450, false}, {2451, true}, {3000, true}, {4049, true}, {4050, false}, {1000, false}};
    for (const Case& c : cases)
      EXPECT_EQ(S_doll_machine::onScreen(w - c.rightEdge * scale, w, scale), c.on) << c.rightEdge;
  }
}

TEST_F(MallClawTest, DollsHangOffScreenAndFallIntoThePitOnceTheMachineIsShown) {
  enterFloor(1);
  run(1.5f);
  S_doll_machine* m = machine();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->_status, 1);
  std::vector<DollPicture*> dolls = m->dolls();
  ASSERT_EQ(dolls.size(), 6u);
  std::set<int> ids;
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(dolls[size_t(i)]->getPositionY(), 400 + 40.0f * (i + 1));
    EXPECT_TRUE(dolls[size_t(i)]->body.valid());
    ids.insert(dolls[size_t(i)]->_id);
  }
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 6, 7}));
  showMachine();
  run(4);
  EXPECT_EQ(m->_status, 2);
  for (DollPicture* d : m->dolls()) {
    EXPECT_LT(d->getPositionY(), 260);
    EXPECT_GT(d->getPositionX(), 200) << "in the pit, right of the divider";
  }
}

TEST_F(MallClawTest, EveryDollSetHoldsTheSixKindsOtherThanFive) {
  enterFloor(1);
  for (int i = 0; i < 30; ++i) {
    std::vector<int> ids = machine()->getDollIds();
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{1, 2, 3, 4, 6, 7}));
  }
}

TEST_F(MallClawTest, MovesAndTheirLimits) {
  enterFloor(1);
  showMachine();
  run(2);
  Clamp* c = claw();
  ASSERT_NE(c, nullptr);
  // From rest, left of the left limit: the first push left aims at 130 and stops at once.
  int limit = started("sfx26104115");
  c->moveToLeft();
  EXPECT_FLOAT_EQ(c->target().x, 130);
  EXPECT_EQ(c->_actionMoveClamp, 0);
  EXPECT_EQ(started("sfx26104115"), limit + 1);
  run(1);
  EXPECT_NEAR(c->getPositionX(), 130, 3);
  // Right to 400 and no further.
  c->moveToRight();
  run(4);
  EXPECT_FLOAT_EQ(c->target().x, 400);
  EXPECT_EQ(c->_actionMoveClamp, 0);
  EXPECT_EQ(started("sfx26104115"), limit + 2);
  EXPECT_NEAR(c->getPositionX(), 400, 3);
  // Closed jaws refuse right and down; left goes 8 a tick.
  c->_isCloseClamp = true;
  Point before = c->target();
  c->moveToRight();
  c->moveToBottom();
  EXPECT_EQ(c->target(), before);
  EXPECT_FALSE(c->_isClampping);
  c->moveToLeft();
  EXPECT_NEAR(c->target().x, c->getPositionX(), 8.01f);
  EXPECT_NEAR(c->current().x - c->target().x, 8, 0.01f);
  c->stopMoveClamp();
}

TEST_F(MallClawTest, AGrabThatClosesOnNothingStillReturnsAndOpensAtTheLeftEnd) {
  enterFloor(1);
  showMachine();
  run(2);
  Clamp* c = claw();
  auto* button = findNode<S_doll_button>(LifeTool.strip(), "S_doll_button");
  ASSERT_TRUE(c && button);
  int open = started("sfx26104098");
  button->buttonEvent();
  EXPECT_TRUE(c->_isClampping);
  run(0.5f);
  EXPECT_LT(c->getPositionY(), 300) << "descending";
  // The button does nothing while the grab runs.
  int press = started("sfx26104090");
  button->buttonEvent();
  EXPECT_EQ(started("sfx26104090"), press);
  run(5);
  EXPECT_FALSE(c->_isClampping);
  EXPECT_FALSE(c->_isCloseClamp);
  EXPECT_EQ(started("sfx26104098"), open + 1);
  EXPECT_EQ(started("sfx26104097"), 1) << "reached the top";
  EXPECT_NEAR(c->getPositionX(), 130, 4);
  // The jaws are sensors for 0.8 s after the opening, then solid again.
  run(1);
  for (ClampJaw* j : machine()->clamps()) EXPECT_FALSE(j->body.sensor());
}

TEST_F(MallClawTest, AGrabOverThePitCarriesADollToTheChuteWhereItIsWonOnce) {
  enterFloor(1);
  showMachine();
  run(4);
  Clamp* c = claw();
  S_doll_machine* m = machine();
  ASSERT_TRUE(c && m);
  // A doll dropped onto the chute floor is won once, however often it touches it.
  DollPicture* d = m->dolls().front();
  d->body.setTransform(Point(110, 80), 0);
  d->body.setLinearVelocity(Point(0, 0));
  run(1);
  EXPECT_TRUE(d->_hasDown);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(m->_dollNum, 5);
  std::vector<LifeNode*> prizes = childrenOf(m, "D_doll");
  ASSERT_EQ(prizes.size(), 1u);
  EXPECT_EQ(prizes[0]->_tag, d->_id);
  EXPECT_TRUE(LifeTool.inPlaceLayout(prizes[0]));
  EXPECT_GE(prizes[0]->getPositionX(), 60);
  EXPECT_LE(prizes[0]->getPositionX(), 160);
  EXPECT_FALSE(d->body.valid()) << "its body went 0.3 s later";
  m->dollDown(d);
  EXPECT_EQ(childrenOf(m, "D_doll").size(), 1u);
  // The sixth doll out: a new set 0.5 s later.
  for (DollPicture* other : m->dolls())
    if (!other->_hasDown) m->dollDown(other);
  EXPECT_EQ(m->_dollNum, 0);
  run(0.6f);
  EXPECT_EQ(m->_dollNum, 6);
  EXPECT_EQ(m->dolls().size(), 6u);
  EXPECT_EQ(childrenOf(m, "D_doll").size(), 6u);
}

TEST_F(MallClawTest, TheJoystickLeansAFifthOfTheGapAndStartsOneMovePerSide) {
  struct Case {
    float target;
    std::vector<float> steps;
  } cases[] = {{30, {6, 10, 14, 17, 19, 21, 22, 23, 24, 25, 26, 26}},
               {-30, {-6, -11, -15, -18, -21, -23, -25, -26, -27, -28, -29, -30, -30}}};
  for (const Case& c : cases) {
    float r = 0;
    for (float want : c.steps) {
      r = S_doll_handspike::leanStep(r, c.target);
      EXPECT_EQ(r, want) << c.target;
    }
  }
  enterFloor(1);
  showMachine();
  run(2);
  auto* stick = findNode<S_doll_handspike>(LifeTool.strip(), "S_doll_handspike");
  ASSERT_NE(stick, nullptr);
  float sx = stick->getParent()->convertToWorldSpace(stick->getPosition()).x;
  int right = started("sfx26104092"), left = started("sfx26104091");
  Touches none;
  stick->onTouchBegan2(sx + 20, 0, none);
  stick->onTouchMoved2(sx + 30, 0, none);
  EXPECT_EQ(stick->_direct, 1);
  EXPECT_EQ(started("sfx26104092"), right + 1) << "once per change of side";
  EXPECT_EQ(stick->getRotation(), 10);
  stick->onTouchMoved2(sx - 30, 0, none);
  EXPECT_EQ(stick->_direct, 2);
  EXPECT_EQ(started("sfx26104091"), left + 1);
  stick->onTouchEnded2(sx - 30, 0, none);
  EXPECT_EQ(stick->getRotation(), 0);
  EXPECT_EQ(stick->_direct, 0);
  EXPECT_EQ(claw()->_actionMoveClamp, 0) << "the claw stopped";
  // During a grab the stick leans without giving orders.
  claw()->_isClampping = true;
  stick->onTouchBegan2(sx + 20, 0, none);
  EXPECT_EQ(stick->_direct, 0);
  EXPECT_EQ(stick->getRotation(), 6);
  stick->onTouchEnded2(sx + 20, 0, none);
  claw()->_isClampping = false;
}

TEST_F(MallClawTest, SignAndDoorKeepTheirStateAndTheDoorIgnoresTapsWhileMoving) {
  enterFloor(1);
  showMachine();
  run(1);
  auto* sign = findNode<S_doll_sign>(LifeTool.strip(), "S_doll_sign");
  auto* door = findNode<S_doll_door>(LifeTool.strip(), "S_doll_door");
  ASSERT_TRUE(sign && door);
  EXPECT_EQ(sign->_status, 1);
  tap(sign);
  EXPECT_EQ(sign->_status, 2);
  tap(door);
  EXPECT_TRUE(door->_touchTag);
  EXPECT_EQ(door->_status, 2);
  tap(door);
  EXPECT_EQ(door->_status, 2) << "busy while it opens";
  run(0.5f);
  EXPECT_FALSE(door->_touchTag);
  // Reopened: the sign dark with its switch-off sound at the start, the door open.
  game->enterScene("select", Value::table());
  run(0.5f);
  int off = started("sfx26104114");
  enterFloor(1);
  run(0.3f);
  sign = findNode<S_doll_sign>(LifeTool.strip(), "S_doll_sign");
  door = findNode<S_doll_door>(LifeTool.strip(), "S_doll_door");
  ASSERT_TRUE(sign && door);
  EXPECT_EQ(sign->_status, 2);
  EXPECT_EQ(started("sfx26104114"), off + 1);
  EXPECT_EQ(door->_status, 2);
  EXPECT_EQ(door->_imgName, "luxurymall/1/static/dollmachine/door2.png");
}

TEST_F(MallClawTest, LeavingDuringAGrabRunsNothingAfterwards) {
  enterFloor(1);
  showMachine();
  run(2);
  claw()->openClamp();
  claw()->moveToBottom();
  run(0.3f);
  game->enterScene("select", Value::table());
  run(3);
  EXPECT_EQ(mall(), nullptr);
}

}  // namespace
}  // namespace town::luxurymall
