// Rectangle clips and stencil clips: what shows inside and outside the mask.
#include "engine/action.h"
#include "engine/clip.h"
#include "extras_support.h"

namespace town::testing {
namespace {

// Renders rectangle and stencil clips and checks at chosen screen points whether the red child
// shows or the black background. The fixture makes a stencil of three alpha bands, and redClip
// hangs a clip with a screen-filling red layer in the scene, so red means that the mask let the
// point through. The pixel checks read the last render, so a change to a clip needs a new render()
// before it can be seen. Other checks ask the clip and its stencil directly about coverage,
// touches and running state.
constexpr uint32_t kBlack = 0xff000000;
constexpr uint32_t kRed = 0xffff0000;

class ClipTest : public ExtrasTest {
 protected:
  void SetUp() override {
    ExtrasTest::SetUp();
    // 40 x 40 stencil: columns 0-12 opaque, 13-25 alpha 100, 26-39 clear.
    makePicture("stencil/bands.png", 40, 40, [](int x, int) -> uint32_t {
      if (x < 13) return 0xffffffff;
      // Alpha 0x64 is 100 of 255, about 0.39, so this band passes threshold 0 and fails 0.5. The
      // colour is premultiplied and so equals the alpha.
      if (x < 26) return 0x64646464;
      return 0;
    });
  }
  // A clip at (100, 75) whose stencil, centred on the clip's origin, spans x 80..120 and
  // y 55..95, holding a red layer over the whole screen.
  std::shared_ptr<ClipNode> redClip(float threshold, bool inverted) {
    auto clip = ClipNode::create(Sprite::create("stencil/bands.png"));
    clip->setAlphaThreshold(threshold);
    clip->setInverted(inverted);
    clip->setPosition(100, 75);
    auto red = LayerColor::create({255, 0, 0, 255}, {400, 300});
    // Relative to the clip at (100, 75) this covers x -100..300 and y -75..225, more than the 200
    // x 150 screen, so only the mask can limit the red.
    red->setPosition(-200, -150);
    clip->addChild(red);
    scene->addChild(clip);
    return clip;
  }
};

struct ThresholdCase {
  const char* label;
  float threshold;
  bool inverted;
  uint32_t opaqueBand, halfBand, clearBand, outside;
};

TEST_F(ClipTest, StencilShowsChildrenOnlyWhereItsAlphaPassesTheThreshold) {
  // Threshold 1 turns the alpha test off and shows the same as 0. Inverting also turns the area
  // outside the stencil red, not just its clear band.
  const ThresholdCase cases[] = {
      {"threshold 0", 0, false, kRed, kRed, kBlack, kBlack},
      {"threshold 0.5", 0.5f, false, kRed, kBlack, kBlack, kBlack},
      {"threshold 0.95", 0.95f, false, kRed, kBlack, kBlack, kBlack},
      {"no alpha test", 1, false, kRed, kRed, kBlack, kBlack},
      {"inverted", 0, true, kBlack, kBlack, kRed, kRed},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The clip of the previous case would otherwise still be drawn.
    scene->removeAllChildren();
    redClip(c.threshold, c.inverted);
    render();
    // The stencil starts at x 80, so the three samples fall in its columns 5, 19 and 35, one in
    // each band.
    EXPECT_EQ(at(85.5f, 75.5f), c.opaqueBand);
    EXPECT_EQ(at(99.5f, 75.5f), c.halfBand);
    EXPECT_EQ(at(115.5f, 75.5f), c.clearBand);
    EXPECT_EQ(at(85.5f, 30.5f), c.outside);  // below the stencil
    EXPECT_EQ(at(10.5f, 140.5f), c.outside);
  }
}

TEST_F(ClipTest, NestedClipsIntersect) {
  auto outer = ClipRectNode::create(Rect(0, 0, 90, 150));  // screen x 0..90
  scene->addChild(outer);
  auto inner = redClip(0, false);
  // redClip has already added the clip to the scene, so it is detached before it gets a new
  // parent; false leaves it fit for use there.
  inner->removeFromParent(false);
  outer->addChild(inner);
  render();
  EXPECT_EQ(at(85.5f, 75.5f), kRed);    // in both
  EXPECT_EQ(at(95.5f, 75.5f), kBlack);  // in the stencil, outside the rectangle
  EXPECT_EQ(at(50.5f, 75.5f), kBlack);  // in the rectangle, outside the stencil
}

TEST_F(ClipTest, StencilCanBeScaledAndSwappedWhileShown) {
  auto clip = redClip(0, false);
  render();
  ASSERT_EQ(at(75.5f, 75.5f), kBlack);  // left of the stencil
  // It grows about its centre: x 75.5 now maps to (75.5 - 60) / 2, column 7, in the opaque band.
  clip->getStencil()->setScale(2);      // now spans x 60..140
  render();
  EXPECT_EQ(at(75.5f, 75.5f), kRed);

  makeSolidPicture("stencil/small.png", 10, 10, 0xffffffff);
  // Kept so that it can still be asked after the clip has let go of it.
  auto old = clip->getStencil();
  clip->setStencil(Sprite::create("stencil/small.png"));  // x 95..105
  EXPECT_TRUE(old->isRemoved());
  render();
  EXPECT_EQ(at(75.5f, 75.5f), kBlack);
  EXPECT_EQ(at(100.5f, 75.5f), kRed);
  EXPECT_EQ(at(110.5f, 75.5f), kBlack);
}

TEST_F(ClipTest, StencilRunsActionsWhileTheClipIsOnStageAndEndsWithIt) {
  auto clip = redClip(0, false);
  auto stencil = clip->getStencil();
  EXPECT_TRUE(stencil->isRunning());
  // 0.1 s takes 6 frames, so the 10 below finish it. The stencil gets them only because the clip
  // passes its running state on.
  stencil->runAction(act::scaleTo(0.1, 2, 2));
  frames(10);
  EXPECT_FLOAT_EQ(stencil->getScale(), 2);
  clip->removeFromParent();
  EXPECT_FALSE(stencil->isRunning());
  EXPECT_TRUE(stencil->isRemoved());
}

TEST_F(ClipTest, ClipWithoutStencilShowsNothingUnlessInverted) {
  auto clip = redClip(0, false);
  clip->setStencil(nullptr);
  render();
  EXPECT_EQ(at(85.5f, 75.5f), kBlack);
  // With no stencil the mask is empty, and its inverse is the entire area.
  clip->setInverted(true);
  render();
  EXPECT_EQ(at(85.5f, 75.5f), kRed);
}

TEST_F(ClipTest, StencilCoverageAndTouchAreaFollowTheStencil) {
  // stencilCovers applies the threshold, touchHit only the stencil's box: (115, 75) lies in the
  // clear band and still counts as a touch.
  auto clip = redClip(0.5f, false);
  EXPECT_TRUE(clip->stencilCovers({85.5f, 75.5f}));
  EXPECT_FALSE(clip->stencilCovers({99.5f, 75.5f}));  // alpha 100 is below 0.5
  EXPECT_TRUE(clip->touchHit({115, 75}));             // inside the stencil's box
  EXPECT_FALSE(clip->touchHit({130, 75}));
}

TEST_F(ClipTest, RectangleClipCutsToItsRegionInItsOwnSpace) {
  auto rc = ClipRectNode::create(Rect(10, 10, 50, 30));
  rc->setPosition(40, 20);  // screen region x 50..100, y 30..60
  auto red = LayerColor::create({255, 0, 0, 255}, {200, 150});
  // Cancels the clip's own position, so the red covers the screen exactly.
  red->setPosition(-40, -20);
  rc->addChild(red);
  scene->addChild(rc);
  render();
  EXPECT_EQ(at(75.5f, 45.5f), kRed);
  EXPECT_EQ(at(45.5f, 45.5f), kBlack);
  EXPECT_EQ(at(75.5f, 65.5f), kBlack);
  // The child stays as it is; x 45.5, left of the region, turns red only because the cut is gone.
  rc->setClippingEnabled(false);
  render();
  EXPECT_EQ(at(45.5f, 45.5f), kRed);
}

}  // namespace
}  // namespace town::testing
