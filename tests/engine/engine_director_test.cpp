// Scene replacement lifecycle, transitions, the back key and errors escaping callbacks.
#include <algorithm>

#include "engine/render.h"
#include "engine/sprite.h"
#include "engine_support.h"

namespace town::testing {
namespace {

using Log = std::vector<std::string>;

// Logs "name.event@step", where step is set by the test before each Director step.
template <class Base>
class Logged : public Base {
 public:
  // The log and the step counter are borrowed, so both must outlive the node, whose last entry
  // comes from its onDestructor.
  Logged(std::string name, Log* log, const int* step)
      : name_(std::move(name)), log_(log), step_(step) {}
  // These overrides only write to the log and do not call the base class. Children still get their
  // own events, as the kid entries in the expected logs show.
  void onEnter() override { put("enter"); }
  void onEnterTransitionFinish() override { put("enterFinish"); }
  void onExitTransitionStart() override { put("exitStart"); }
  void onExit() override { put("exit"); }
  void onDestructor() override { put("destructor"); }
  // The counter is read through its pointer when the event happens, so an entry carries the step
  // of the event and not that of the node's creation.
  void put(const char* what) { log_->push_back(name_ + "." + what + "@" + std::to_string(*step_)); }

 private:
  std::string name_;
  Log* log_;
  const int* step_;
};

class LoggedScene : public Logged<Scene> {
 public:
  using Logged<Scene>::Logged;
  // Logged for scenes only, since the key goes to the running scene.
  void onKeyBack() override { put("back"); }
};

class DirectorTest : public EngineTest {
 protected:
  // The child makes the order between parent and child visible in the log: a scene enters before
  // its child, but the child exits and is destroyed first.
  std::shared_ptr<LoggedScene> makeScene(const std::string& name) {
    auto s = std::make_shared<LoggedScene>(name, &log, &step);
    s->addChild(std::make_shared<Logged<Node>>(name + ".kid", &log, &step));
    return s;
  }
  // Ends the fixture's scene and starts a logged one at once.
  std::shared_ptr<LoggedScene> startScene(const std::string& name) {
    // With no scene running, the new one enters inside runScene, at the current step and without a
    // transition. The log is not cleared, so it then holds the enter events.
    Director::instance().endRunningScene();
    auto s = makeScene(name);
    Director::instance().runScene(s);
    return s;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted up before the Director runs, so events of the first step are logged as @1, and @0
      // means that no step has run yet.
      ++step;
      Director::instance().step();
    }
  }
  Log log;
  int step = 0;
};

struct LifecycleCase {
  const char* label;
  Transition transition;
  Log expected;
};

// exitStart comes in the first step after the request, whatever the transition. The old scene
// leaves and the new one enters at half time, and enterFinish comes at the end: steps 30 and 60
// for a 1 s fade, 15 and 30 for 0.5 s. Without a transition all of it happens in step 1.
TEST_F(DirectorTest, ReplacementRunsTheLifecycleInOrder) {
  const std::vector<LifecycleCase> cases = {
      {"no transition",
       {},
       {"A.exitStart@1", "A.kid.exitStart@1", "A.kid.exit@1", "A.exit@1", "A.kid.destructor@1",
        "A.destructor@1", "B.enter@1", "B.kid.enter@1", "B.enterFinish@1", "B.kid.enterFinish@1"}},
      {"fade",
       Transition::fade(1.0f),
       {"A.exitStart@1", "A.kid.exitStart@1", "A.kid.exit@30", "A.exit@30", "A.kid.destructor@30",
        "A.destructor@30", "B.enter@30", "B.kid.enter@30", "B.enterFinish@60",
        "B.kid.enterFinish@60"}},
      {"white fade",
       Transition::whiteFade(0.5f),
       {"A.exitStart@1", "A.kid.exitStart@1", "A.kid.exit@15", "A.exit@15", "A.kid.destructor@15",
        "A.destructor@15", "B.enter@15", "B.kid.enter@15", "B.enterFinish@30",
        "B.kid.enterFinish@30"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Ends the scene of the case before. That writes exit entries to the log, so the log is
    // cleared after this call and not before.
    resetEngine();
    step = 0;
    log.clear();
    Director::instance().runScene(makeScene("A"));
    EXPECT_EQ(log, (Log{"A.enter@0", "A.kid.enter@0", "A.enterFinish@0", "A.kid.enterFinish@0"}));
    steps(1);
    log.clear();
    // Set back to 0 after the settling step, so the expected numbers count from the request.
    step = 0;
    Director::instance().replaceScene(makeScene("B"), c.transition);
    EXPECT_TRUE(log.empty()) << "the change waits for the next step";
    // Half as long again as the longest transition of 60 steps, so that extra or late events would
    // show up in the comparison.
    steps(90);
    EXPECT_EQ(log, c.expected);
    EXPECT_FALSE(Director::instance().inTransition());
    EXPECT_EQ(Director::instance().getRunningScene()->className(), "Scene");
  }
  log.clear();
  // Shutting down gives the running scene the full way out as well, child before parent. The
  // counter still stands at 90 from the last case.
  resetEngine();
  EXPECT_EQ(log, (Log{"B.exitStart@90", "B.kid.exitStart@90", "B.kid.exit@90", "B.exit@90",
                      "B.kid.destructor@90", "B.destructor@90"}));
}

TEST_F(DirectorTest, ReplacingFromInsideTheOldScenesCallbackWaits) {
  auto a = startScene("A");
  bool sawExitInside = false;
  a->plan(
      [&] {
        Director::instance().replaceScene(makeScene("B"));
        sawExitInside = std::find(log.begin(), log.end(), "A.exit@1") != log.end();
        a->setTag(5);  // the old scene is still whole here
      },
      0);
  // This step runs the planned callback, which only leaves a request behind. The next step carries
  // it out, so the scene is not taken apart while its own code is running.
  steps(1);
  EXPECT_FALSE(sawExitInside);
  EXPECT_EQ(Director::instance().getRunningScene(), a.get());
  steps(1);
  EXPECT_NE(Director::instance().getRunningScene(), a.get());
  // The test still holds a pointer to the scene, so a node counts as gone once it has been torn
  // down, even while its object exists.
  EXPECT_TRUE(isNodeGone(a));
}

TEST_F(DirectorTest, FadeDarkensHalfWayOut) {
  auto a = startScene("A");
  a->addChild(LayerColor::create({255, 255, 255, 255}, {1024, 768}));
  Director::instance().replaceScene(makeScene("B"), Transition::fade(1.0f));
  FrameBuffer fb(64, 48);
  // A 1 s fade darkens over its first 30 steps. After 15 the white layer is half covered, so a
  // channel reads about 255 / 2 = 128.
  steps(15);
  Director::instance().render(fb);
  uint32_t px = fb.pixel(32, 24);
  EXPECT_NEAR(int((px >> 16) & 0xff), 128, 3);
  steps(15);  // B is in, fully covered
  Director::instance().render(fb);
  EXPECT_EQ(fb.pixel(32, 24), 0xff000000u);
}

// Follows four fingers: 1 is down when the leave is asked for, 2 comes and goes during the fade, 3
// goes down in the fade and is lifted only after it, and 4 touches the new scene.
TEST_F(DirectorTest, ALeavingSceneTakesNoTouchAndBackGoesToTheRunningScene) {
  auto a = startScene("A");
  auto n = box(a.get(), {0, 0});
  Log touches;
  n->bindTouch({[&](float, float, const Touches&) {
                  touches.push_back("began");
                  // A result of 1 claims the touch, which is what makes the later events of this
                  // finger come to the node.
                  return 1;
                },
                [&](float, float, const Touches&) {
                  touches.push_back("moved");
                  return 0;
                },
                [&](float, float, const Touches&) { touches.push_back("ended"); },
                [&](float, float, const Touches&) { touches.push_back("cancelled"); }});
  touchDispatcher().began(1, {10, 10});
  Director::instance().keyBack();
  EXPECT_NE(std::find(log.begin(), log.end(), "A.back@0"), log.end());
  // The finger down is lifted where it is as the leave is asked for, before the change runs.
  Director::instance().replaceScene(makeScene("B"), Transition::fade(1));
  EXPECT_EQ(touches, (Log{"began", "cancelled"}));
  EXPECT_EQ(touchDispatcher().activeCount(), 0);
  // Fingers put down while the scene fades out reach nothing, however long they stay.
  touchDispatcher().moved(1, {12, 12});
  touchDispatcher().began(2, {10, 10});
  steps(1);
  touchDispatcher().moved(2, {12, 12});
  touchDispatcher().ended(2, {12, 12});
  touchDispatcher().began(3, {10, 10});
  EXPECT_EQ(touches, (Log{"began", "cancelled"}));
  log.clear();
  Director::instance().keyBack();  // not during a transition
  EXPECT_TRUE(log.empty());
  steps(60);
  // Finger 3 went down during the fade, so lifting it in the new scene must not reach anything
  // either.
  touchDispatcher().ended(3, {10, 10});
  log.clear();
  Director::instance().keyBack();
  // One step plus 60 have run since the request, hence 61.
  EXPECT_EQ(log, (Log{"B.back@61"}));
  // The next scene takes touches again.
  Log inB;
  auto m = box(Director::instance().getRunningScene(), {0, 0});
  m->bindTouch({[&](float, float, const Touches&) {
                  inB.push_back("began");
                  return 1;
                },
                nullptr, [&](float, float, const Touches&) { inB.push_back("ended"); }, nullptr});
  touchDispatcher().began(4, {10, 10});
  touchDispatcher().ended(4, {10, 10});
  EXPECT_EQ(inB, (Log{"began", "ended"}));
}

// No cancelled callback is bound, so a touch that is called off must come to the ended one;
// otherwise a node would believe it is still held.
TEST_F(DirectorTest, ATouchThatStartsTheLeaveIsLetGoByItsNode) {
  auto a = startScene("A");
  auto below = box(a.get(), {0, 0});
  auto front = box(a.get(), {0, 0});
  Log touches;
  below->bindTouch({[&](float, float, const Touches&) {
                      touches.push_back("below began");
                      return 1;
                    },
                    nullptr, [&](float, float, const Touches&) { touches.push_back("below ended"); }, nullptr});
  // The front node claims without swallowing and asks for the next scene as it is touched (a
  // door that opens on touch); a second finger holds the node below.
  front->bindTouch({[&](float, float, const Touches&) {
                      touches.push_back("front began");
                      // The list holds one entry when finger 1 reaches the front node and three
                      // when finger 2 does, so only the second touch asks for the scene.
                      if (touches.size() > 2) Director::instance().replaceScene(makeScene("B"));
                      return 2;
                    },
                    nullptr, [&](float, float, const Touches&) { touches.push_back("front ended"); }, nullptr});
  touchDispatcher().began(1, {10, 10});
  touchDispatcher().began(2, {10, 10});
  // Each began has its ended. Finger 2 claims the front node only after its callback has asked for
  // the leave, so it is let go last, and the node below never sees it.
  EXPECT_EQ(touches,
            (Log{"front began", "below began", "front began", "front ended", "below ended", "front ended"}));
  EXPECT_EQ(touchDispatcher().activeCount(), 0);
  steps(2);
  EXPECT_NE(Director::instance().getRunningScene(), a.get());
}

struct ErrorCase {
  const char* where;
  std::function<void(Node*)> arm;  // makes the node raise once
};

// An error in one callback must be reported with the place it came from and must not stop other
// callbacks, later frames or the test itself.
TEST_F(DirectorTest, ErrorsReachTheHookAndTheGameGoesOn) {
  auto boom = [] { throw ScriptError("boom"); };
  const std::vector<ErrorCase> cases = {
      {"touch",
       [=](Node* n) {
         n->bindTouch({[=](float, float, const Touches&) {
                         boom();
                         // Not reached, as boom throws; it gives the callback its int result.
                         return 0;
                       },
                       nullptr, nullptr, nullptr});
       }},
      {"timer", [=](Node* n) { n->plan(boom, 0); }},
      {"timer", [=](Node* n) { n->schedule([=](float) { boom(); }, 0.0f, 0); }},
      {"update", [=](Node* n) { n->scheduleUpdate([=](float) { boom(); }); }},
      {"action",
       [=](Node* n) {
         n->runAction(A::line({{"fn", boom}}));
       }},
      {"action",
       [](Node* n) {
         // Throws a standard exception where the others throw ScriptError, so both kinds have to
         // be caught.
         n->runAction(act::tween(0.5, [](Node*, double) { throw std::runtime_error("boom"); }));
       }},
      {"scene event",
       [](Node* n) {
         // Raises while it is being added to a node that is already in the running scene.
         class Bad : public Node {
           void onEnter() override { throw ScriptError("boom"); }
         };
         n->addChild(std::make_shared<Bad>());
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.where);
    // The list is held by reference and shared by the cases, so it is emptied before each one.
    auto& seen = catchErrors();
    seen.clear();
    resetErrorCount();
    auto n = box(scene.get(), {0, 0});
    int before = 0, after = 0;
    // The two counters run at priorities -100 and 100, on either side of the failing callback.
    // Both must reach 3 after three frames, which shows that the rest of a frame goes on after an
    // error.
    n->scheduleUpdate([&](float) { ++before; }, -100);
    c.arm(n.get());
    n->scheduleUpdate([&](float) { ++after; }, 100);
    // Needed by the touch case only, but sent in each one so that the cases share the same course.
    touchDispatcher().began(1, {10, 10});
    touchDispatcher().ended(1, {10, 10});
    frames(3);
    // At least one, as an update callback can raise again in each of the three frames.
    ASSERT_GE(seen.size(), 1u);
    EXPECT_EQ(seen[0].where, c.where);
    EXPECT_EQ(seen[0].message, "boom");
    EXPECT_FALSE(seen[0].trace.empty());
    EXPECT_GE(errorCount(), 1);
    EXPECT_EQ(before, 3);
    EXPECT_EQ(after, 3);
    // Takes the node and its failing callbacks away, so the next case sees only its own errors.
    n->remove();
  }
  // An error inside the hook itself is dropped.
  setErrorHook([](const ErrorReport&) { throw std::runtime_error("hook"); });
  scene->plan([] { throw ScriptError("again"); }, 0);
  EXPECT_NO_THROW(frames(1));
}

}  // namespace
}  // namespace town::testing
