// Skeletal animation: movement timing and events, data files, bone displays.
#include <fstream>

#include "engine/armature.h"
#include "extras_support.h"

namespace town::testing {
namespace {

// Plays armature movements in the stepped engine and checks which events arrive, when they arrive
// and what the bones show. The fixture's make hangs an armature in the running scene and records
// its movement events, with the frame number, in one list that the tests count. Tests that need
// real data call writeData before make, since it writes the pictures and the data file and adds
// their folder to the search path. Times are reckoned at 60 frames a second, with one extra frame
// at the front for the start event.
struct Event {
  int kind;
  std::string movement;
  unsigned long frame;
};

class ArmatureTest : public ExtrasTest {
 protected:
  ArmaturePtr make(const std::string& file, const std::string& name) {
    auto a = Armature::create(file, name);
    a->setMovementEventCallback([this](int kind, const std::string& m) {
      events.push_back({kind, m, frame()});
    });
    scene->addChild(a);
    return a;
  }
  int count(int kind) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& e : events) n += e.kind == kind;
    return n;
  }
  void writeData() {
    makeSolidPicture("bone/test/body.png", 20, 40, 0xff0000ff);
    makeSolidPicture("bone/test/face2.png", 20, 20, 0xff00ff00);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before an armature reads it.
    std::ofstream(file("hero.json")) << R"({
      "name": "hero",
      "bones": [
        {"name": "body", "display": "bone/test/body.png",
         "displays": {"two": "bone/test/face2.png"}, "x": 0, "y": 20},
        {"name": "hat", "display": "bone/test/body.png", "x": 0, "y": 50, "hidden": true}
      ],
      "movements": [
        {"name": "run", "duration": 0.5, "loop": true, "events": [{"time": 0.25, "name": "step"}],
         "tracks": {"body": [{"time": 0, "y": 20}, {"time": 0.5, "y": 30}]}},
        {"name": "jump", "duration": 0.3}
      ]
    })";
    TextureCache::instance().addSearchPath(dir.string());
  }
  std::vector<Event> events;
};

TEST_F(ArmatureTest, WithoutDataAMovementCompletesAfterTheDefaultSecond) {
  makeSolidPicture("bone/none.png", 30, 30, 0xff00ff00);  // the still picture that stands in
  auto a = make("bone/none", "none");
  EXPECT_FALSE(a->hasData());
  ASSERT_NE(a->getBone("still"), nullptr);
  EXPECT_EQ(a->getContentSize(), Size(30, 30));
  EXPECT_FLOAT_EQ(a->getAnimationTime("shaizi_ting"), 1);
  unsigned long start = frame();
  a->play("shaizi_ting");
  EXPECT_TRUE(events.empty());  // nothing fires inside play
  frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, MOVEMENT_START);
  // With the start frame this makes 59 steps, just short of the default second.
  frames(58);
  EXPECT_EQ(count(MOVEMENT_COMPLETE), 0);
  // Steps 60 to 62 leave room for the clock's rounding; the NEAR check below then holds the
  // completion to within one frame of 60.
  frames(3);
  ASSERT_EQ(count(MOVEMENT_COMPLETE), 1);
  // Refers into the events vector, so it must be read before later frames can append to it.
  const Event& done = events.back();
  EXPECT_EQ(done.movement, "shaizi_ting");
  EXPECT_NEAR(double(done.frame - start), 60, 1);
  EXPECT_FALSE(a->isPlaying());
  frames(120);
  EXPECT_EQ(count(MOVEMENT_COMPLETE), 1);  // once
}

TEST_F(ArmatureTest, LoopingMovementReportsEachLoopAndItsFrameEvents) {
  writeData();
  auto a = make("hero", "hero");
  ASSERT_TRUE(a->hasData());
  int steps = 0;
  a->setFrameEventCallback([&](const std::string& e, const std::string& m) {
    EXPECT_EQ(e, "step");
    EXPECT_EQ(m, "run");
    ++steps;
  });
  EXPECT_FLOAT_EQ(a->getAnimationTime("run"), 0.5f);
  a->play("run");
  // 120 frames are 2 s, or four rounds of 0.5 s, and each round passes the "step" event at 0.25 s
  // once.
  frames(121);  // 2 s of play after the start frame
  EXPECT_EQ(count(MOVEMENT_LOOP_COMPLETE), 4);
  EXPECT_EQ(count(MOVEMENT_COMPLETE), 0);
  EXPECT_EQ(steps, 4);
  EXPECT_TRUE(a->isPlaying());
  a->stop();
  // Another second would hold two more rounds if stop had not ended the movement.
  frames(60);
  EXPECT_EQ(count(MOVEMENT_LOOP_COMPLETE), 4);
}

TEST_F(ArmatureTest, HandlerCanChainTheNextMovementAndLoopFlagCanBeOverridden) {
  writeData();
  auto a = make("hero", "hero");
  // Replaces the callback that make installed, so it has to record the events itself.
  a->setMovementEventCallback([&](int kind, const std::string& m) {
    events.push_back({kind, m, frame()});
    // The data marks run as looping; the 0 overrides that. The check on the name keeps run's own
    // completion from starting it again.
    if (kind == MOVEMENT_COMPLETE && m == "jump") a->play("run", 0);  // once, not looping
  });
  a->play("jump");
  // The two movements need 18 + 30 frames, so 60 leave room for their start frames and would show
  // an unwanted repeat of run.
  frames(60);
  // jump completes after 0.3 s; run then plays once for 0.5 s.
  std::vector<std::pair<int, std::string>> seen;
  for (auto& e : events) seen.push_back({e.kind, e.movement});
  std::vector<std::pair<int, std::string>> want = {{MOVEMENT_START, "jump"},
                                                   {MOVEMENT_COMPLETE, "jump"},
                                                   {MOVEMENT_START, "run"},
                                                   {MOVEMENT_COMPLETE, "run"}};
  EXPECT_EQ(seen, want);
}

TEST_F(ArmatureTest, BonesComeFromTheDataAndTheirDisplaysCanBeSwappedOrHidden) {
  writeData();
  auto a = make("hero", "hero");
  Bone* body = a->getBone("body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->getPicture(), "bone/test/body.png");
  EXPECT_FALSE(a->getBone("hat")->isVisible());
  EXPECT_EQ(a->getBone("nope"), nullptr);

  EXPECT_TRUE(a->change("body", "two"));  // a display name of the bone
  EXPECT_EQ(body->getPicture(), "bone/test/face2.png");
  EXPECT_TRUE(a->change("body", "bone/test/body.png"));  // a picture path
  EXPECT_EQ(body->getPicture(), "bone/test/body.png");
  EXPECT_FALSE(a->change("nope", "two"));
  EXPECT_TRUE(a->hideBone("body"));
  EXPECT_FALSE(body->isVisible());

  // The track moves the body from y 20 to 30 over the loop.
  float restY = body->getPositionY();
  a->play("run");
  frames(16);  // 0.25 s after the start frame
  // Half of the 0.5 s track has passed, so the body has risen by half of 10. It was hidden above,
  // and the track moves it all the same.
  EXPECT_NEAR(body->getPositionY() - restY, 5, 0.5);
}

TEST_F(ArmatureTest, CascadedOpacityReachesTheBones) {
  writeData();
  auto a = make("hero", "hero");
  a->setPosition(100, 40);
  a->hideBone("hat");
  render();
  // The bone's anchor point in world coordinates. Opacity moves nothing, so the same point serves
  // both renders.
  Point mid = a->getBone("body")->convertToWorldSpaceAR(Point());
  EXPECT_EQ(at(mid.x, mid.y), 0xff0000ffu);
  // Set on the armature alone: the pixel turns to the black background only if the bone's picture
  // takes over its parent's opacity.
  a->setOpacity(0);
  render();
  EXPECT_EQ(at(mid.x, mid.y), 0xff000000u);
}

}  // namespace
}  // namespace town::testing
