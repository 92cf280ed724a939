// Shaders, blend modes, fill bars, grid-mesh sprites and motion streaks, as drawn pixels.
#include "engine/blit.h"
#include "engine/clip.h"
#include "engine/polysprite.h"
#include "engine/progress.h"
#include "engine/shader.h"
#include "engine/streak.h"
#include "extras_support.h"

namespace town::testing {
namespace {

constexpr uint32_t kBlack = 0xff000000;
constexpr uint32_t kRed = 0xffff0000;
constexpr uint32_t kGreen = 0xff00ff00;
constexpr uint32_t kBlue = 0xff0000ff;

class DrawingTest : public ExtrasTest {
 protected:
  // A 40 x 40 picture centred at (100, 75): x 80..120, y 55..95.
  SpritePtr centred(const std::string& picture) {
    auto s = Sprite::create(picture);
    s->setPosition(100, 75);
    scene->addChild(s);
    return s;
  }
};

TEST_F(DrawingTest, WaveShaderCutsTheTopAlongASine) {
  makeSolidPicture("water/red.png", 40, 40, kRed);
  auto s = centred("water/red.png");
  // Speed 0: the shift at picture column u is -offY + high * sin(u * pi).
  shaderWave(*s, 0.1f, 0, 1, 0.1f);
  render();
  EXPECT_EQ(at(100.5f, 93.5f), kRed);   // u 0.5: the shift is 0, nothing cut
  EXPECT_EQ(at(80.5f, 93.5f), kBlack);  // u near 0: the top tenth is cut
  EXPECT_EQ(at(80.5f, 85.5f), kRed);    // below the cut
  EXPECT_EQ(at(75.5f, 75.5f), kBlack);  // outside the picture
  EXPECT_EQ(at(100.5f, 60.5f), kRed);

  // The ticker pushes the wave time 30 times a second.
  auto prog = std::dynamic_pointer_cast<WaveShader>(getShaderProgram(*s));
  ASSERT_TRUE(prog);
  frames(30);
  EXPECT_NEAR(prog->getUniformFloat("u_time"), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(prog->getUniformFloat("u_opa"), 1);
}

TEST_F(DrawingTest, WaveShaderMovesOverTimeAndFadesWithOpc) {
  makeSolidPicture("water/red.png", 40, 40, kRed);
  auto s = centred("water/red.png");
  auto prog = createShaderProgram("shader/wave3.vsh", "shader/wave3.fsh");
  ASSERT_TRUE(prog);
  prog->setUniformFloat("u_high", 0.2f);
  prog->setUniformFloat("u_speed", 3);
  prog->setUniformFloat("u_waveNum", 6);
  prog->setUniformFloat("u_offY", 0.3f);
  prog->setUniformFloat("opc", 1);
  setShaderProgram(*s, prog);
  render();
  std::vector<uint32_t> before;
  for (int x = 80; x < 120; ++x) before.push_back(at(x + 0.5f, 88.5f));
  frames(20);  // the self-timed wave follows the clock
  render();
  std::vector<uint32_t> after;
  for (int x = 80; x < 120; ++x) after.push_back(at(x + 0.5f, 88.5f));
  EXPECT_NE(before, after);
  prog->setUniformFloat("opc", 0);
  render();
  EXPECT_EQ(at(100.5f, 60.5f), kBlack);
}

// The wave's result composited straight over the scene gives Cairo's pixels: translucent
// water with its own opacity over a translucent ground, inside a clip that cuts it, one wave
// partly off the screen, at several moments of the wave; the water a picture read where the
// pass would hold it (a plain one, and a stand-in whose inside is left unpainted until Cairo
// needs it), and one with a child, drawn into a pass.
TEST_F(DrawingTest, WaveOverTheSceneGivesCairosPixels) {
  makePicture("wave/ground.png", 200, 150, [](int x, int y) {
    const uint32_t a = 160 + (x + y) % 96;
    return a << 24 | (x * a / 255) << 16 | (y * a / 255) << 8 | ((x ^ y) & 0x7f) * a / 255;
  });
  makePicture("wave/water.png", 61, 33, [](int x, int y) {
    const uint32_t a = y < 3 ? 255 : 90 + (x * 7 + y * 5) % 160;
    return a << 24 | (x * 4 * a / 255) << 16 | (200 * a / 255) << 8 | ((y * 7) & 0xff) * a / 255;
  });
  makeSolidPicture("wave/fish.png", 9, 5, 0xc0204080);
  struct Case {
    const char* label;
    const char* water;
    bool withChild;
  };
  const Case cases[] = {
      {"a picture", "wave/water.png", false},
      {"a stand-in", "wave/missing_water.png", false},
      {"a picture with a child", "wave/water.png", true},
  };
  FrameBuffer ref{200, 150};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    scene->removeAllChildren();
    auto ground = Sprite::create("wave/ground.png");
    ground->setAnchorPoint({0, 0});
    scene->addChild(ground);
    auto clip = ClipRectNode::create(Rect(30, 20, 97, 81));
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    auto water = Sprite::create(c.water);
    water->setPosition(60.3f, 50.6f);  // off whole pixels: the pass is laid on the screen's pixels
    water->setOpacity(200);
    clip->addChild(water);
    if (c.withChild) water->addChild(Sprite::create("wave/fish.png"));
    shaderWave(*water, 0.2f, 3, 2, 0.05f);
    auto edge = Sprite::create(c.water);
    edge->setPosition(190, 130);  // partly off the screen's right and top
    scene->addChild(edge);
    shaderWave(*edge, 0.15f, 3, 3, 0);
    for (int moment = 0; moment < 4; ++moment) {
      SCOPED_TRACE(moment);
      frames(7);
      render();
      setOwnTransformedBlit(false);
      ref.render(scene.get(), {200, 150}, Color3(0, 0, 0));
      setOwnTransformedBlit(true);
      int differ = 0;
      for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) differ += fb.pixel(x, y) != ref.pixel(x, y);
      EXPECT_EQ(differ, 0);
    }
    // The water shows.
    const uint32_t withWater = fb.pixel(60, 100);
    water->setVisible(false);
    render();
    EXPECT_NE(fb.pixel(60, 100), withWater);
  }
}

TEST_F(DrawingTest, GreyAndScrollShadersChangeThePixels) {
  makePicture("belt/halves.png", 40, 40, [](int x, int) { return x < 20 ? kRed : kBlue; });
  auto s = centred("belt/halves.png");
  setScrollShader(*s, 0.5f);
  render();
  EXPECT_EQ(at(85.5f, 75.5f), kBlue);
  EXPECT_EQ(at(115.5f, 75.5f), kRed);
  getShaderProgram(*s)->setUniformFloat("offset", 0);
  render();
  EXPECT_EQ(at(85.5f, 75.5f), kRed);

  setGrey(*s, true);
  render();
  uint32_t g = at(85.5f, 75.5f);
  EXPECT_NEAR(redOf(g), 76, 1);
  EXPECT_EQ(redOf(g), greenOf(g));
  EXPECT_EQ(greenOf(g), blueOf(g));
  setGrey(*s, false);
  render();
  EXPECT_EQ(at(85.5f, 75.5f), kRed);
}

TEST_F(DrawingTest, BlendPairsMapToTheirCairoOperators) {
  using B = BlendFactor;
  struct Case {
    BlendFunc f;
    cairo_operator_t op;
  };
  const Case cases[] = {
      {{B::Zero, B::OneMinusSrcAlpha}, CAIRO_OPERATOR_DEST_OUT},
      {{B::One, B::OneMinusSrcAlpha}, CAIRO_OPERATOR_OVER},
      {{B::SrcAlpha, B::OneMinusSrcAlpha}, CAIRO_OPERATOR_OVER},
      {{B::OneMinusSrcAlpha, B::SrcColor}, CAIRO_OPERATOR_MULTIPLY},
      {{B::One, B::OneMinusSrcColor}, CAIRO_OPERATOR_SCREEN},
      {{B::One, B::One}, CAIRO_OPERATOR_ADD},
      {{B::DstAlpha, B::DstColor}, CAIRO_OPERATOR_OVER},  // no near equivalent
  };
  for (auto& c : cases) EXPECT_EQ(blendOperatorFor(c.f), c.op);
  BlendFactor f;
  EXPECT_TRUE(blendFactorFromNumber(0x303, &f));
  EXPECT_EQ(f, B::OneMinusSrcAlpha);
  EXPECT_FALSE(blendFactorFromNumber(42, &f));

  // The multiplying overlay darkens what is under it; white leaves it alone.
  auto red = LayerColor::create({255, 0, 0, 255}, {200, 150});
  scene->addChild(red);
  makeSolidPicture("overlay/grey.png", 40, 40, 0xff808080);
  auto over = centred("overlay/grey.png");
  setBlendFunc(*over, {B::OneMinusSrcAlpha, B::SrcColor});
  render();
  EXPECT_NEAR(redOf(at(100.5f, 75.5f)), 128, 1);
  EXPECT_EQ(at(10.5f, 10.5f), kRed);
}

struct BarCase {
  const char* label;
  FillBar::Type type;
  Point midpoint, rate;
  Point lit, dark;  // screen points
};

TEST_F(DrawingTest, FillBarAtHalfDrawsHalf) {
  makeSolidPicture("bar/green.png", 40, 40, kGreen);
  const BarCase cases[] = {
      {"along x from the left",
       FillBar::Type::Bar,
       {0, 0},
       {1, 0},
       {85.5f, 75.5f},
       {115.5f, 75.5f}},
      {"along y from the bottom",
       FillBar::Type::Bar,
       {0, 0},
       {0, 1},
       {100.5f, 60.5f},
       {100.5f, 90.5f}},
      {"both from the centre",
       FillBar::Type::Bar,
       {0.5f, 0.5f},
       {1, 1},
       {100.5f, 75.5f},
       {82.5f, 57.5f}},
      {"radial, clockwise from the top",
       FillBar::Type::Radial,
       {0.5f, 0.5f},
       {1, 1},
       {110.5f, 65.5f},
       {90.5f, 65.5f}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    scene->removeAllChildren();
    auto bar = FillBar::create("bar/green.png", c.type);
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(50);
    bar->setPosition(100, 75);
    scene->addChild(bar);
    render();
    EXPECT_EQ(at(c.lit.x, c.lit.y), kGreen);
    EXPECT_EQ(at(c.dark.x, c.dark.y), kBlack);
  }
}

TEST_F(DrawingTest, FillBarProgressesThroughAnAction) {
  makeSolidPicture("bar/green.png", 40, 40, kGreen);
  auto bar = FillBar::create("bar/green.png");
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({1, 0});
  scene->addChild(bar);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
  bar->setPercentage(40);
  bar->runAction(FillBar::progressTo(0.5, 100));
  frames(15);
  EXPECT_NEAR(bar->getPercentage(), 70, 2);
  frames(30);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
  bar->setPercentage(150);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
  EXPECT_EQ(bar->barRect(), Rect(0, 0, 40, 40));
}

TEST_F(DrawingTest, PolySpriteBendsWhereAVertexMoves) {
  makeSolidPicture("tube/red.png", 40, 40, kRed);
  auto poly = PolySprite::create("tube/red.png", 3, 3);
  poly->setPosition(100, 75);
  scene->addChild(poly);
  ASSERT_EQ(poly->vertexCount(), 9);
  EXPECT_EQ(poly->restPosition(0), Point(0, 40));  // top left
  EXPECT_EQ(poly->restPosition(8), Point(40, 0));  // bottom right
  render();
  EXPECT_EQ(at(82.5f, 92.5f), kRed);
  EXPECT_EQ(at(75.5f, 100.5f), kBlack);
  poly->setVertexOffset(0, {-10, 10});  // the top-left corner pulled out
  render();
  EXPECT_EQ(at(75.5f, 100.5f), kRed);
  EXPECT_EQ(at(110.5f, 65.5f), kRed);  // the far cells stay
  poly->resetVertices();
  render();
  EXPECT_EQ(at(75.5f, 100.5f), kBlack);
}

TEST_F(DrawingTest, StreakLeavesAFadingTrail) {
  auto streak = Streak::create(0.5f, 1, 10, Color3(255, 255, 255));
  streak->setPosition(20, 75);
  scene->addChild(streak);
  for (int i = 0; i < 10; ++i) {
    streak->setPosition(20 + i * 10, 75);
    frames(1);
  }
  render();
  EXPECT_GT(redOf(at(60.5f, 75.5f)), 100);  // behind the head, still bright
  EXPECT_EQ(at(60.5f, 95.5f), kBlack);      // beside the trail
  frames(40);                               // standing still past the fade time
  EXPECT_LE(streak->pointCount(), 1u);
  render();
  EXPECT_EQ(at(60.5f, 75.5f), kBlack);
}

}  // namespace
}  // namespace town::testing
