// Action timing at the fixed 1/60 s step, easing curves, step lists and actions run together.
#include <cmath>

#include "engine/action.h"
#include "engine/sprite.h"
#include "engine_support.h"

namespace town::testing {
namespace {

// Every test gets its own node, which starts at the origin of the fixture's scene with no action
// of its own, so the frame counts and positions below can be written as plain numbers.
class ActionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    node = box(scene.get(), {0, 0});
  }
  // Steps until the node has no running action; returns that frame (0 when it never ends).
  int framesUntilIdle(int limit = 600) {
    // The count starts at 1 and a frame is stepped before the check, so the result is the number
    // of frames run since the call. A node that is idle from the start gives 1, which leaves 0
    // free to mean that the limit ran out.
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (node->getNumberOfRunningActions() == 0) return i;
    }
    return 0;
  }
  NodePtr node;
};

struct TimingCase {
  const char* label;
  ActionPtr action;
  int frame;       // the frame at which the action ends
  Point finalPos;  // where the node is then
};

// An action of d seconds has to end on frame 60 * d exactly. A line adds its steps (0.25 + 0.75 s
// is 60 frames), a union lasts as long as its longest part, a repeat multiplies (4 x 15 frames)
// and a speed of 2 halves 2 s to 60 frames. An instant action still needs one frame to run, hence
// frame 1 for place.
TEST_F(ActionTest, EndsAtTheExpectedFrameAndPlace) {
  // clang-format off
  const std::vector<TimingCase> cases = {
      {"moveTo 1 s", act::moveTo(1, {100, 0}), 60, {100, 0}},
      {"line of two 0.5 s moves",
       A::line({{"moveBy", 0.5, Point(50, 0)}, {"moveBy", 0.5, Point(0, 50)}}), 60, {50, 50}},
      {"delay then move", A::line({{"delay", 0.25}, {"moveTo", 0.75, 30, 40}}), 60, {30, 40}},
      {"repeat 4 x 0.25 s", act::repeat(act::moveBy(0.25, {10, 0}), 4), 60, {40, 0}},
      {"union takes the longest",
       A::union_({{"moveBy", 0.5, Point(10, 0)}, {"moveBy", 1.0, Point(0, 10)}}), 60, {10, 10}},
      {"speed x2 of a 2 s move", act::speed(act::moveBy(2, {20, 0}), 2), 60, {20, 0}},
      {"eased move keeps its length", act::ease(act::moveTo(1, {100, 0}), "sineInOut"), 60, {100, 0}},
      {"moveTo 0.1 s", act::moveTo(0.1, {6, 0}), 6, {6, 0}},
      {"instant place", act::place({7, 8}), 1, {7, 8}},
      {"jumpTo lands on its target", act::jumpTo(0.5, {40, 0}, 30, 2), 30, {40, 0}},
  };
  // clang-format on
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one node. Moves add their deltas, so an action left over from a failed case
    // would shift the next one, and the position has to go back to the origin for the moveBy
    // results to hold.
    node->stopAllActions();
    node->setPosition(0, 0);
    frames(1);
    node->runAction(c.action);
    EXPECT_EQ(framesUntilIdle(), c.frame);
    // The place is compared within 1e-3 because the relative moves sum many float deltas, while
    // the frame count above must match exactly.
    EXPECT_TRUE(node->getPosition().fuzzyEquals(c.finalPos, 1e-3f))
        << node->getPosition().x << "," << node->getPosition().y;
  }
}

// Guards the last step against rounding: 60 units in 60 frames is one unit a frame, so frame 59
// stands at 59 with the action still running. Frame 60 must end it and land on 60 exactly, which
// is why the last check has no tolerance.
TEST_F(ActionTest, MoveIsNotDoneOneFrameEarly) {
  node->runAction(act::moveTo(1, {60, 0}));
  frames(59);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
  EXPECT_NEAR(node->getPositionX(), 59, 1e-3);
  frames(1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  EXPECT_EQ(node->getPositionX(), 60);
}

// Instant steps cost no frame of their own. The first mark fires in the first frame after
// runAction, the second in frame 30, the same one that ends the 0.5 s move, and the third in frame
// 60 with the end of the delay.
TEST_F(ActionTest, FnStepsFireAtTheirFrame) {
  std::vector<unsigned long> fired;
  auto mark = [&] { fired.push_back(frame()); };
  unsigned long start = frame();
  node->runAction(A::line(
      {{"fn", mark}, {"moveBy", 0.5, Point(1, 0)}, {"fn", mark}, {"delay", 0.5}, {"fn", mark}}));
  // Ten frames more than the list needs, so a mark that came late or twice would show in the
  // count.
  frames(70);
  // Stops the test when marks are missing, since the lines below index into the list.
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[0] - start, 1u);
  EXPECT_EQ(fired[1] - start, 30u);
  EXPECT_EQ(fired[2] - start, 60u);
}

// One lap is 0.25 s, or 15 frames, so 600 frames hold 40 laps and lap i fires at 15 * (i + 1), the
// last at 600. Time lost or gained at the end of a lap would add up and push the later laps off
// their frame.
TEST_F(ActionTest, CycleRepeatsWithoutDrift) {
  std::vector<unsigned long> fired;
  unsigned long start = frame();
  node->runAction(A::cycle({{"delay", 0.25}, {"fn", [&] { fired.push_back(frame() - start); }}}));
  frames(600);
  ASSERT_EQ(fired.size(), 40u);
  for (size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i], 15 * (i + 1)) << "lap " << i;
  // A cycle has no end of its own, so it still counts as running.
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

// The cases run in order on one sprite and build on each other: moveTo leaves (10, 20), so moveBy
// by 5, 5 must give (15, 25), and rotateTo 90 makes the later rotateBy 45 end at 135. Moving or
// adding a case can change what later ones expect.
TEST_F(ActionTest, StepNamesBuildTheirActions) {
  auto sprite = Sprite::create("pics/idle.png");
  scene->addChild(sprite);
  // Shared by the fn and callFunc cases, which expect 1 and then 2 calls, so each name must run
  // its function exactly once.
  int calls = 0;
  struct Case {
    Step step;
    std::function<bool(Sprite&)> check;
  };
  // Several names take more than one form: moveBy a point or two numbers, scaleTo one factor for
  // both axes or one for each, easing the action before or after the curve's name. An imagerange
  // of 4, 2 shows two pictures from number 4 on, so it ends on run5. The blink case has true as
  // its last argument and goes back to the picture shown before it, run5 again. The remove case
  // stands last because it takes the sprite out of the scene.
  const std::vector<Case> cases = {
      {{"moveTo", 0.2, Point(10, 20)}, [](Sprite& s) { return s.getPosition() == Point(10, 20); }},
      {{"moveBy", 0.2, 5, 5}, [](Sprite& s) { return s.getPosition() == Point(15, 25); }},
      {{"jumpTo", 0.2, Point(0, 0), 40.0, 2.0},
       [](Sprite& s) { return s.getPosition() == Point(0, 0); }},
      {{"jumpBy", 0.2, Point(3, 4), 40.0},
       [](Sprite& s) { return s.getPosition() == Point(3, 4); }},
      {{"scaleTo", 0.2, 2.0}, [](Sprite& s) { return s.getScaleX() == 2 && s.getScaleY() == 2; }},
      {{"scaleTo", 0.2, 1.0, 3.0},
       [](Sprite& s) { return s.getScaleX() == 1 && s.getScaleY() == 3; }},
      {{"rotateTo", 0.2, 90.0}, [](Sprite& s) { return std::fabs(s.getRotation() - 90) < 1e-3; }},
      {{"fadeTo", 0.2, 100}, [](Sprite& s) { return s.getOpacity() == 100; }},
      {{"fadeOut", 0.2}, [](Sprite& s) { return s.getOpacity() == 0; }},
      {{"fadeIn", 0.2}, [](Sprite& s) { return s.getOpacity() == 255; }},
      {{"delay", 0.2}, [](Sprite& s) { return s.getOpacity() == 255; }},
      {{"fn", [&] { ++calls; }}, [&](Sprite&) { return calls == 1; }},
      {{"callFunc", [&] { ++calls; }}, [&](Sprite&) { return calls == 2; }},
      {{"easing", act::moveTo(0.2, {9, 9}), "backOut"},
       [](Sprite& s) { return s.getPosition() == Point(9, 9); }},
      {{"easing", "in", act::scaleTo(0.2, 1, 1), 3.0},
       [](Sprite& s) { return s.getScaleY() == 1; }},
      {{"image", "pics/walk", 3, 0.05},
       [](Sprite& s) { return s.getPicture() == "pics/walk3.png"; }},
      {{"imagerange", "pics/run", 4, 2, 0.05},
       [](Sprite& s) { return s.getPicture() == "pics/run5.png"; }},
      {{"image", "pics/blink", 2, 0.05, true},
       [](Sprite& s) { return s.getPicture() == "pics/run5.png"; }},
      {{"hide"}, [](Sprite& s) { return !s.isVisible(); }},
      {{"show"}, [](Sprite& s) { return s.isVisible(); }},
      {{"tintTo", 0.2, Color3(10, 20, 30)},
       [](Sprite& s) { return s.getColor() == Color3(10, 20, 30); }},
      {{"rotateBy", 0.2, 45.0}, [](Sprite& s) { return std::fabs(s.getRotation() - 135) < 1e-3; }},
      {{"place", Point(1, 2)}, [](Sprite& s) { return s.getPosition() == Point(1, 2); }},
      {{"remove"}, [](Sprite& s) { return isNodeGone(&s); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.step.name);
    sprite->runAction(buildStep(c.step));
    // Half a second, well beyond the longest step of 0.2 s (12 frames), so each action is over
    // before its result is read and none runs into the next case.
    frames(30);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    // The test's own pointer keeps the sprite alive, so it can still be read after the remove
    // step.
    EXPECT_TRUE(c.check(*sprite));
  }
}

// A bad step must fail while the action is being built, before any node runs it. Nothing is given
// to a node in this test.
TEST_F(ActionTest, BadStepsRaiseScriptErrors) {
  const std::vector<Step> bad = {
      {"flyTo", 1.0},             // unknown name
      {"moveTo", Point(1, 1)},    // time missing
      {"moveBy", 1.0, "left"},    // offset is not a point
      {"fn", 3.0},                // not a function
      {"easing", act::delay(1)},  // easing name missing
      {"easing", "sineIn"},       // eased action missing
  };
  for (auto& s : bad) EXPECT_THROW(buildStep(s), ScriptError) << s.name;
  // One bad step fails the whole list, even when a valid step comes before it.
  EXPECT_THROW(A::line({{"delay", 1.0}, {"nope"}}), ScriptError);
}

struct EaseCase {
  const char* name;
  // The exponent of the in, out and inOut curves: in with rate 3 at 0.5 is 0.5^3 = 0.125, and out
  // with rate 2 at 0.25 is 0.25^(1/2) = 0.5.
  double rate;
  double t;
  double expected;
};

// Names match whatever their case, with or without underscores and a leading Ease, so the first
// three rows must give the same value, 1 - cos(45 degrees) = 0.2928932. Values outside 0 to 1 are
// right for the back and elastic curves, which overshoot. An unknown name gives the straight line,
// so 0.3 stays 0.3.
TEST(Easing, NamedCurvesAtKnownPoints) {
  const std::vector<EaseCase> cases = {
      {"sineIn", 2, 0.5, 0.2928932},
      {"SINE_IN", 2, 0.5, 0.2928932},
      {"EaseSineIn", 2, 0.5, 0.2928932},
      {"sineOut", 2, 0.5, 0.7071068},
      {"sine_out", 2, 0.5, 0.7071068},
      {"sineInOut", 2, 0.5, 0.5},
      {"sine_in_out", 2, 0.25, 0.1464466},
      {"backIn", 2, 0.5, -0.0876975},
      {"BackOut", 2, 0.5, 1.0876975},
      {"bounceOut", 2, 0.5, 0.765625},
      {"bounceIn", 2, 0.5, 0.234375},
      {"bounceInOut", 2, 0.25, 0.1171875},
      {"elasticOut", 2, 0.5, 1.015625},
      {"elastic_in", 2, 0.5, -0.015625},
      {"exponentialOut", 2, 0.5, 0.96875},
      {"in", 2, 0.5, 0.25},
      {"easeIn", 3, 0.5, 0.125},
      {"out", 2, 0.25, 0.5},
      {"inOut", 2, 0.25, 0.125},
      {"IN_OUT", 2, 0.75, 0.875},
      {"linear", 2, 0.3, 0.3},
      {"no such curve", 2, 0.3, 0.3},
  };
  for (auto& c : cases) EXPECT_NEAR(easingByName(c.name, c.rate)(c.t), c.expected, 1e-6) << c.name;
  // As easingByName accepts unknown names without an error, isKnownEasing is the way to tell a
  // misspelt curve from one that exists.
  EXPECT_TRUE(isKnownEasing("Sine_In_Out"));
  EXPECT_FALSE(isKnownEasing("no such curve"));
}

// A curve that missed 0 or 1 at its ends would make an eased action start with a jump or stop
// short of its target.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (const char* n : {"sineIn", "sineOut", "sineInOut", "backIn", "backOut", "backInOut",
                        "elasticIn", "elasticOut", "elasticInOut", "bounceIn", "bounceOut",
                        "bounceInOut", "exponentialIn", "exponentialOut", "in", "out", "inOut"}) {
    auto f = easingByName(n, 2);
    EXPECT_NEAR(f(0), 0, 1e-6) << n;
    EXPECT_NEAR(f(1), 1, 1e-6) << n;
  }
}

// Frame 30 is t = 0.5, where sineIn gives 0.2928932, so the node stands at 29.28932 of 100. At
// frame 60 it must be on the target exactly.
TEST_F(ActionTest, EasedMoveFollowsItsCurveFrameByFrame) {
  node->runAction(buildStep({"easing", act::moveTo(1, {100, 0}), "sineIn"}));
  frames(30);
  EXPECT_NEAR(node->getPositionX(), 29.28932, 1e-3);
  frames(30);
  EXPECT_EQ(node->getPositionX(), 100);
}

// Moves add their deltas, so several on one node stack; other properties run beside them.
TEST_F(ActionTest, ActionsTogetherOnOneNode) {
  struct Case {
    const char* label;
    std::vector<ActionPtr> actions;
    // The places expected after 30 and after 60 frames.
    Point mid, end;
    float endScale;
  };
  std::vector<Case> cases;
  // At half time the moveBy gives x = 50, and the jumpBy gives half its rise plus the top of its
  // arc, 25 + 20 = 45.
  cases.push_back({"moveBy with jumpBy",
                   {act::moveBy(1, {100, 0}), act::jumpBy(1, {0, 50}, 20)},
                   {50, 45},
                   {100, 50},
                   1});
  // The moveTo covers its distance as deltas too; if it set absolute positions, it would hold y at
  // 0 and undo the other move.
  cases.push_back({"moveTo with moveBy",
                   {act::moveTo(1, {100, 0}), act::moveBy(1, {0, 100})},
                   {50, 50},
                   {100, 100},
                   1});
  cases.push_back({"scaleTo with moveTo",
                   {act::scaleTo(1, 3, 3), act::moveTo(1, {0, 80})},
                   {0, 40},
                   {0, 80},
                   3});
  // After 30 frames the short move is done and the long one is half way, 10 + 5 = 15.
  cases.push_back(
      {"two moveBy", {act::moveBy(1, {10, 0}), act::moveBy(0.5, {10, 0})}, {15, 0}, {20, 0}, 1});
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Both are reset for each case because the scaleTo case leaves the node at scale 3.
    node->setPosition(0, 0);
    node->setScale(1);
    for (auto& a : c.actions) node->runAction(a);
    frames(30);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(c.mid, 1e-2f))
        << node->getPositionX() << "," << node->getPositionY();
    frames(30);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(c.end, 1e-3f))
        << node->getPositionX() << "," << node->getPositionY();
    EXPECT_FLOAT_EQ(node->getScaleX(), c.endScale);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  }
}

// One action is stopped by the handle that runAction returned and one by its tag, 7. The rotation,
// tag 8, has to run on to its full 60 degrees.
TEST_F(ActionTest, StopByHandleOrTagLeavesTheOthersRunning) {
  int moving = node->runAction(act::moveBy(1, {60, 0}));
  node->runAction(act::scaleTo(1, 2, 2), 7);
  node->runAction(act::rotateBy(1, 60), 8);
  frames(30);
  node->stopAction(moving);
  node->stopActionByTag(7);
  // Read right after the stops: a stopped action leaves its property where it was and does not
  // jump to its end value.
  float x = node->getPositionX(), s = node->getScale();
  frames(30);
  EXPECT_EQ(node->getPositionX(), x);
  EXPECT_EQ(node->getScale(), s);
  EXPECT_NEAR(node->getRotation(), 60, 1e-3);
}

// The wait is twice as long as the action and still moves nothing. Its time starts to count when
// the node joins the scene, so the 0.5 s move ends on the 30th frame after addChild, not before.
TEST_F(ActionTest, ActionOnANodeOutsideTheRunningTreeWaits) {
  auto loose = Node::create();
  loose->runAction(act::moveBy(0.5, {30, 0}));
  frames(60);
  EXPECT_EQ(loose->getPositionX(), 0);
  scene->addChild(loose);
  frames(29);
  EXPECT_EQ(loose->getNumberOfRunningActions(), 1);
  frames(1);
  EXPECT_EQ(loose->getPositionX(), 30);
  EXPECT_EQ(loose->getNumberOfRunningActions(), 0);
}

// A quarter turn edge-on and back, as a lid that changes its picture while edge-on: the node
// comes back at the width it had face-on, also when a scale was set while it stood edge-on.
TEST_F(ActionTest, TurnEdgeOnAndBackKeepsTheFaceOnWidth) {
  // A function rather than one shared action, as the turn there and the turn back each need their
  // own object. The turn starts at 0 and goes by -90 degrees.
  auto quarter = [] { return act::orbitCamera(0.12, 1, 0, 0, -90, -90, 0); };
  struct Case {
    const char* label;
    float start, setWhileEdgeOn, expected;  // setWhileEdgeOn 0: nothing set
  };
  for (const Case& c : {Case{"reversed turn", 0.8f, 0, 0.8f}, Case{"mirrored node", -1.2f, 0, -1.2f},
                        Case{"scale set while edge-on", 0.1f, 1, 1}}) {
    SCOPED_TRACE(c.label);
    node->setScale(c.start);
    std::vector<ActionPtr> steps;
    steps.reserve(3);  // room for every step: GCC 12 otherwise warns of bounds it cannot see
    steps.push_back(quarter());
    // The function holds a plain pointer, so the action does not own the node that runs it.
    if (c.setWhileEdgeOn != 0) steps.push_back(act::fn([n = node.get(), s = c.setWhileEdgeOn] { n->setScale(s); }));
    steps.push_back(quarter()->reverse());
    node->runAction(act::sequence(steps));
    // The turn lasts 0.12 s, or 7.2 frames. Frame 7 is therefore at about 87.5 degrees, where the
    // width is some 4 % of its start, below the 10 % allowed.
    frames(7);  // nearly edge-on
    EXPECT_LT(std::fabs(node->getScaleX()), 0.1f * std::fabs(c.start));
    // A result of 0 would mean the sequence never ended, and the width would tell nothing.
    ASSERT_GT(framesUntilIdle(), 0);
    EXPECT_NEAR(node->getScaleX(), c.expected, 1e-4);
  }
  // The explicit way back (from -90 to 0) ends face-on too.
  node->setScale(0.5f);
  node->runAction(act::sequence({quarter(), act::orbitCamera(0.12, 1, 0, -90, 90, -90, 0)}));
  ASSERT_GT(framesUntilIdle(), 0);
  EXPECT_NEAR(node->getScaleX(), 0.5f, 1e-4);
}

}  // namespace
}  // namespace town::testing
