// The elevator: who gets into the cabin, the panel at the end of the drag, the automatic door
// closing and its cancel, the riders' step-out on arrival; the fixtures' drops.
#include "app/luxurymall/node/Fixtures.h"
#include "app/luxurymall/node/PopupElevator.h"
#include "host/props/generic_role.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

// The tests here position characters and props by hand and call the drop and button handlers
// directly, so no screen touch is involved. After a drop, run() lets time pass until the move it
// started has ended.
class MallElevatorTest : public MallTest {
 protected:
  // Releases `node` with its bottom centre on a point of the cabin's space.
  static bool dropOnCabin(LifeNode* node, Point local) {
    // The point goes from cabin space to world space to strip space because setPosition works in
    // the parent's space. The node must therefore be a child of the strip, as those made by roleAt
    // are.
    S_elevator* c = cabin();
    Point world = c->convertToWorldSpace(local);
    Point strip = LifeTool.strip()->convertToNodeSpace(world);
    node->setPosition(strip);
    return c->staticJudgeNode(node);
  }
};

// staticJudgeNode answers true in every row, even when the drop is refused, so its result cannot
// tell acceptance. The test reads that from the node's parent and from _canPut. With four riders
// the fifth gets in, with five the sixth does not.
TEST_F(MallElevatorTest, CabinTakesUpToFiveCharactersOnlyWhileOpen) {
  struct Case {
    const char* what;
    bool open;
    int riders;
    const char* cls;
    bool getsIn;
  } cases[] = {
      {"open, empty", true, 0, "R_child", true},   {"open, four in", true, 4, "R_child", true},
      {"open, full", true, 5, "R_child", false},   {"closed", false, 0, "R_child", false},
      {"baby", true, 0, "R_baby", false},          {"prop", true, 0, "D_cup", false},
  };
  for (auto& c : cases) {
    enterFloor(1);
    S_elevator* cab = cabin();
    ASSERT_NE(cab, nullptr);
    // The flag is set directly, without the panel or the doors' movement, so a row depends on
    // nothing but its own values.
    cab->_isOpen = c.open;
    // Riders an earlier case left in the cabin (saved there) go first.
    for (auto& k : std::vector<NodePtr>(cab->getChildren()))
      if (auto* l = asLife(k.get()); l && l->_myType == "RoleNode") l->removeFromPlay();
    // The riders stand 30 apart, from x 100 to at most 220 for five. They are placed with noSave,
    // and the half second after the loop lets them settle before the drop that is being tested.
    for (int i = 0; i < c.riders; ++i) {
      LifeNode* r = roleAt({2229, 300});
      PlaceParams pp;
      pp.pos = Point(100 + 30.f * i, 60);
      pp.noSave = true;
      r->placeNode(cab, pp);
    }
    run(0.5f);
    LifeNode* n = roleAt({2229, 300}, c.cls);
    ASSERT_NE(n, nullptr) << c.what;
    EXPECT_TRUE(dropOnCabin(n, {170, 60})) << "the cabin never passes a drop on: " << c.what;
    run(0.5f);
    EXPECT_EQ(n->getParent() == cab, c.getsIn) << c.what;
    EXPECT_EQ(cab->_canPut, c.getsIn) << c.what;
  }
}

// The cabin is open and the test puts nobody in it, so the refusal comes from the height: the drop
// point lies 150 below the cabin's origin. The call still answers true, because the cabin handles
// the drop by letting the character fall.
TEST_F(MallElevatorTest, CharacterFarBelowTheCabinFallsToTheFloor) {
  enterFloor(1);
  cabin()->_isOpen = true;
  LifeNode* n = roleAt({2229, 300});
  EXPECT_TRUE(dropOnCabin(n, {170, -150}));
  run(0.5f);
  EXPECT_NE(n->getParent(), cabin());
}

// The wait counts from closing the panel. The cancelling tap comes after 1 s, and the checks
// follow 5 s later, at 6 s, when an uncancelled closing at 5 s is over. A door's _status is 1 when
// open and 2 when closed.
TEST_F(MallElevatorTest, ClosingThePanelWithoutChoiceClosesTheDoorsFiveSecondsLaterUnlessCancelled) {
  for (bool cancel : {false, true}) {
    enterFloor(1);
    MainLayer* m = mall();
    m->loadElevatorPopup();
    run(0.7f);
    ASSERT_TRUE(cabin()->_isOpen);
    auto* popup = dynamic_cast<PopupElevator*>(m->_popup.get());
    ASSERT_NE(popup, nullptr);
    popup->onCloseButton();
    run(1);
    if (cancel) cabin()->nextStep();  // a tap on the cabin reopens the panel
    run(5);
    EXPECT_EQ(cabin()->_isOpen, cancel) << (cancel ? "cancelled" : "closed at 5 s");
    for (S_elevator_door* d : m->elevatorDoors()) EXPECT_EQ(d->_status, cancel ? 1 : 2);
  }
}

// The riders are placed right after the arrival, before the step-out has moved anyone, and need
// the 2 s to reach the strip. Each later rider stands 7 lower than the one before: y is 169, 162
// and 155 for k = 0, 1 and 2. The x may vary by 50 to either side of 2229.2.
TEST_F(MallElevatorTest, RidersStepOutInFrontOfTheCabinOnArrival) {
  enterFloor(2, true);
  S_elevator* cab = cabin();
  ASSERT_NE(cab, nullptr);
  EXPECT_TRUE(cab->_isOpen);
  std::vector<LifeNode*> riders;
  for (int i = 0; i < 3; ++i) {
    LifeNode* r = roleAt({2229, 300});
    PlaceParams pp;
    pp.pos = Point(100 + 60.f * i, 60);
    pp.noSave = true;
    pp.high = 0;
    r->placeNode(cab, pp);
    riders.push_back(r);
  }
  run(2);
  for (int k = 0; k < 3; ++k) {
    LifeNode* r = riders[k];
    ASSERT_FALSE(isNodeGone(r));
    EXPECT_EQ(r->getParent(), LifeTool.strip());
    Point p = r->getPosition();
    EXPECT_NEAR(p.x, 2229.2f, 50.01f);
    EXPECT_NEAR(p.y, 186 - 10 - 7.f * float(k + 1), 0.5f);
  }
}

TEST_F(MallElevatorTest, ChoosingAFloorAddressesTheRidersAndReloadsThere) {
  enterFloor(1);
  MainLayer* m = mall();
  m->loadElevatorPopup();
  run(0.7f);
  LifeNode* r = roleAt({2229, 300});
  PlaceParams pp;
  // Unlike the other riders in these tests, this one is placed without noSave, because it has to
  // be found again after the floor is reloaded.
  pp.pos = Point(170, 60);
  r->placeNode(cabin(), pp);
  auto* popup = dynamic_cast<PopupElevator*>(m->_popup.get());
  ASSERT_NE(popup, nullptr);
  popup->onFloorButton(3);
  run(0.3f);
  EXPECT_EQ(r->_myInfo.get("nowIndex").asInt(), 3);
  EXPECT_EQ(r->_myInfo.get("parentId").asInt(), 51);
  EXPECT_TRUE(m->_noTouch);
  run(3.5f);
  // The reload builds a new main layer, so mall() is asked again here; m belongs to the floor that
  // was left.
  ASSERT_NE(mall(), nullptr);
  EXPECT_EQ(mall()->_nowIndex, 3);
  EXPECT_NE(findNode(mall()->_bg.get(), "R_child"), nullptr);
}

TEST_F(MallElevatorTest, BinSwallowsSmallPropsOverItsOpeningOnly) {
  enterFloor(1);
  auto* bin = findNode<S_dustbin>(mall()->_bg.get(), "S_dustbin");
  ASSERT_NE(bin, nullptr);
  Size s = bin->getContentSize();
  auto cupAt = [&](Point local) {
    LifeNode* cup = LifeTool.loadUIAndChild(testsupport::layoutEntry("D_cup", {0, 0}), LifeTool.strip());
    Point world = bin->convertToWorldSpace(local);
    cup->setPosition(LifeTool.strip()->convertToNodeSpace(world));
    return cup;
  };
  // A handle is kept instead of a plain pointer because the bin takes this cup out of play, and
  // the last check must still be able to ask whether it is gone.
  Handle<LifeNode> over(std::static_pointer_cast<LifeNode>(cupAt({s.width / 2, 40})->self()));
  EXPECT_TRUE(bin->staticJudgeNode(over.get()));
  LifeNode* beside = cupAt({s.width + 60, 40});
  EXPECT_FALSE(bin->staticJudgeNode(beside));
  LifeNode* high = cupAt({s.width / 2, 130});
  EXPECT_FALSE(bin->staticJudgeNode(high));
  run(1);
  EXPECT_TRUE(isNodeGone(over));
}

// The closed door (_status 2) answers true and drops the cup to the floor itself. Once open
// (_status 1) it answers false, which leaves the drop to the niche behind it.
TEST_F(MallElevatorTest, NicheDoorSendsPropsToTheFloorUntilOpened) {
  enterFloor(1);
  auto* niche = findNode<S_safe_cabinet>(mall()->_bg.get(), "S_safe_cabinet");
  auto* door = findNode<S_hole_door>(mall()->_bg.get(), "S_hole_door");
  ASSERT_TRUE(niche && door);
  EXPECT_EQ(door->_status, 2);
  LifeNode* cup = LifeTool.loadUIAndChild(testsupport::layoutEntry("D_cup", {2460, 420}), LifeTool.strip());
  EXPECT_TRUE(door->staticJudgeNode(cup));
  run(1);
  EXPECT_NE(cup->getParent(), niche);
  door->touchEvent();
  // Were this second touch obeyed, the door would be on its way back to 2, and the check for 1
  // below would fail.
  door->touchEvent();  // ignored while it moves
  run(0.6f);
  EXPECT_EQ(door->_status, 1);
  EXPECT_FALSE(door->staticJudgeNode(cup));
  EXPECT_TRUE(niche->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_EQ(cup->getParent(), niche);
  EXPECT_GE(cup->getPositionY(), 10 - 0.5f);
}

}  // namespace
}  // namespace town::luxurymall

namespace town::luxurymall {
namespace {

// The helper is called directly with points in the niche's space. High or low makes no difference
// to whether it acts, but 10 beyond either side it answers false and leaves the prop to others.
// Each row uses a new cup, since a handled one is already falling.
TEST_F(MallElevatorTest, FrontOrBehindFallbackActsOnlyWithinTheHoldersWidth) {
  enterFloor(1);
  auto* niche = findNode<S_safe_cabinet>(mall()->_bg.get(), "S_safe_cabinet");
  ASSERT_NE(niche, nullptr);
  Size s = niche->getContentSize();
  struct Case {
    Point p;
    bool handled;
  } cases[] = {{{s.width / 2, s.height * 0.9f}, true}, {{s.width / 2, 5}, true}, {{s.width + 10, 5}, false},
               {{-10, 5}, false}};
  for (auto& c : cases) {
    LifeNode* cup = LifeTool.loadUIAndChild(testsupport::layoutEntry("D_cup", {2460, 420}), LifeTool.strip());
    EXPECT_EQ(fallFrontOrBehind(niche, cup, c.p), c.handled) << c.p.x << "," << c.p.y;
  }
}

}  // namespace
}  // namespace town::luxurymall
