// Particle emitters: emission and death, stop and restart, plist files, position types.
#include <cstring>
#include <fstream>

#include "engine/particles.h"
#include "engine/random.h"
#include "extras_support.h"

namespace town::testing {
namespace {

// Runs particle emitters in a small scene and judges them by their live count, their state flags
// and the pixels they leave. Time passes in frames(), while render() only draws into fb, so a test
// can move or retexture an emitter and look at the same particles again. Pixel reads see the last
// picture drawn, so each needs a render() after the change it checks. Tests that need an exact
// colour at an exact place start from stillDot(), whose one particle neither moves nor changes.
class ParticlesTest : public ExtrasTest {
 protected:
  // One still white dot of size 10 at a time, living 10 s, emitted at once.
  static ParticleConfig stillDot() {
    ParticleConfig c;
    // The cap of one and the endless duration work together: the high rate fills the single slot
    // almost at once, and no second dot can appear while the first lives.
    c.maxParticles = 1;
    c.duration = -1;
    c.emissionRate = 1000;
    c.life = 10;
    c.lifeVar = 0;
    c.speed = c.speedVar = 0;
    c.gravity = Point();
    c.positionVar = Point();
    // Equal start and end values with no variance keep the dot the same at every age, so tests can
    // compare exact pixels.
    c.startColor = c.endColor = Color4F(1, 1, 1, 1);
    c.startColorVar = c.endColorVar = Color4F(0, 0, 0, 0);
    c.startSize = c.endSize = 10;
    c.startSizeVar = c.endSizeVar = 0;
    return c;
  }
  bool anyLit() const {
    // Masks out alpha, so the opaque black of a cleared screen counts as dark.
    for (int y = 0; y < fb.height(); ++y)
      for (int x = 0; x < fb.width(); ++x)
        if ((fb.pixel(x, y) & 0xffffff) != 0) return true;
    return false;
  }
};

TEST_F(ParticlesTest, BuiltInBurstEmitsAndDiesWithinAboutASecondAndAHalf) {
  auto p = ParticleSystem::createPreset("no_such_preset_lz");
  p->setPosition(100, 75);
  scene->addChild(p);
  frames(6);
  EXPECT_GT(p->getParticleCount(), 10u);
  render();
  EXPECT_TRUE(anyLit());
  // Checks fall after 6, 36 and 96 frames in all: emitting, emission over, last particle dead.
  frames(30);
  EXPECT_FALSE(p->isActive());  // the burst is over; its particles still fly
  frames(60);
  EXPECT_EQ(p->getParticleCount(), 0u);
  EXPECT_TRUE(p->isFinished());
  render();
  EXPECT_FALSE(anyLit());
  EXPECT_FALSE(p->isRemoved());  // not asked to go
}

TEST_F(ParticlesTest, StopEndsEmissionResetStartsAgainAndAutoRemoveEndsTheNode) {
  ParticleConfig c = ParticleSystem::defaultConfig();
  // Endless emission leaves stopSystem() as the only thing here that can end it.
  c.duration = -1;
  auto p = ParticleSystem::create(c);
  scene->addChild(p);
  frames(30);
  EXPECT_TRUE(p->isActive());
  EXPECT_GT(p->getParticleCount(), 0u);
  p->stopSystem();
  // Stopping ends only the emission, so the particles already out need these frames to live out
  // their time.
  frames(120);
  EXPECT_EQ(p->getParticleCount(), 0u);
  p->resetSystem();
  frames(5);
  EXPECT_GT(p->getParticleCount(), 0u);
  // Set only for the second stop; the first had to leave the node in place for resetSystem().
  p->setAutoRemoveOnFinish(true);
  p->stopSystem();
  frames(120);
  EXPECT_TRUE(p->isRemoved());
}

TEST_F(ParticlesTest, SameSeedGivesTheSamePicture) {
  auto run = [&] {
    // Clears the emitter of the previous run, which would otherwise be drawn into the second
    // picture too.
    scene->removeAllChildren();
    // Seeded before the emitter is made, so both runs start from the same random state whether
    // numbers are drawn at creation or later.
    rng().seed(7);
    auto p = ParticleSystem::createPreset("burst");
    p->setPosition(100, 75);
    scene->addChild(p);
    frames(12);
    render();
    std::vector<uint32_t> px;
    for (int y = 0; y < fb.height(); ++y)
      for (int x = 0; x < fb.width(); ++x) px.push_back(fb.pixel(x, y));
    return px;
  };
  auto first = run();
  auto second = run();
  EXPECT_TRUE(first == second);
}

TEST_F(ParticlesTest, PlistFileSetsTheEmitter) {
  // Puts the picture in the texture cache under the very name the plist gives as textureFileName,
  // so no image file has to be written.
  makeSolidPicture("particles/test_dot.png", 4, 4, 0xffffffff);
  std::ofstream(file("sparkle.plist")) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>5</integer>
  <key>duration</key><real>-1</real>
  <key>particleLifespan</key><real>0.5</real>
  <key>particleLifespanVariance</key><real>0</real>
  <key>speed</key><real>0</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>-10</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorGreen</key><real>0.5</real>
  <key>startColorBlue</key><real>0</real>
  <key>startColorAlpha</key><real>1</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>startParticleSize</key><real>12</real>
  <key>emitterType</key><integer>0</integer>
  <key>sourcePositionVariancex</key><real>7</real>
  <key>blendFuncSource</key><integer>1</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>particles/test_dot.png</string>
</dict></plist>)";
  auto p = ParticleSystem::createWithFile(file("sparkle.plist"));
  const ParticleConfig& c = p->config();
  EXPECT_EQ(c.maxParticles, 5);
  EXPECT_FLOAT_EQ(c.life, 0.5f);
  EXPECT_FLOAT_EQ(c.gravity.y, -10);
  EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
  EXPECT_FLOAT_EQ(c.endColor.a, 0);
  EXPECT_FLOAT_EQ(c.startSize, 12);
  EXPECT_FLOAT_EQ(c.positionVar.x, 7);
  EXPECT_TRUE(c.blend == BlendFunc::additive());
  ASSERT_TRUE(p->getTexture());
  EXPECT_EQ(p->getTexture()->size(), Size(4, 4));
  scene->addChild(p);
  frames(60);
  EXPECT_EQ(p->getParticleCount(), 5u);  // capped by maxParticles, endless
  EXPECT_TRUE(p->isActive());

  // A missing file falls back to the built-in look.
  auto fallback = ParticleSystem::createWithFile(file("missing.plist"));
  // Compared with defaultConfig() and not with a number, so the test holds when the defaults are
  // tuned.
  EXPECT_EQ(fallback->config().maxParticles, ParticleSystem::defaultConfig().maxParticles);
}

TEST_F(ParticlesTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
  struct Case {
    const char* label;
    ParticleSystem::PositionType type;
    bool litAtOldPlace;
  };
  const Case cases[] = {{"free", ParticleSystem::PositionType::Free, true},
                        {"relative", ParticleSystem::PositionType::Relative, true},
                        {"grouped", ParticleSystem::PositionType::Grouped, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    scene->removeAllChildren();
    auto p = ParticleSystem::create(stillDot());
    p->setPositionType(c.type);
    p->setPosition(50, 75);
    scene->addChild(p);
    // The dot must be born before the emitter moves, and no frame runs after the move. What
    // render() shows is therefore the old particle, either left at x 50 or carried along to x 150.
    frames(2);
    ASSERT_EQ(p->getParticleCount(), 1u);
    p->setPosition(150, 75);
    render();
    // The dot spans 10 units around its centre, and the half unit picks a pixel well inside it:
    // (50.5, 75.5) reads column 50, row 74 from the top.
    EXPECT_EQ(at(50.5f, 75.5f) == 0xffffffffu, c.litAtOldPlace);
    EXPECT_EQ(at(150.5f, 75.5f) == 0xffffffffu, !c.litAtOldPlace);
  }
}

TEST_F(ParticlesTest, TextureSwapAndTintedParticles) {
  makeSolidPicture("particles/note/2.png", 8, 8, 0xffffffff);
  ParticleConfig c = stillDot();
  // White texture times this tint gives pure red, so the expected pixel is exact.
  c.startColor = c.endColor = Color4F(1, 0, 0, 1);
  auto p = ParticleSystem::create(c);
  p->setTextureByPath("particles/note/2.png");
  ASSERT_TRUE(p->getTexture());
  p->setPosition(100, 75);
  scene->addChild(p);
  frames(2);
  render();
  EXPECT_EQ(at(100.5f, 75.5f), 0xffff0000u);
  p->setTextureByPath("particles/note/none.png");  // missing: round dots stand in
  EXPECT_FALSE(p->getTexture());
  // No frame has run since the swap, so the same live particle is drawn again, now as a round dot.
  // The middle pixel lies inside both shapes and keeps its colour.
  render();
  EXPECT_EQ(at(100.5f, 75.5f), 0xffff0000u);
}

}  // namespace
}  // namespace town::testing
