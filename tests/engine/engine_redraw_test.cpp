// The frame's dirty mark: what changes a drawn picture marks it, a step that changes nothing
// leaves it clear, and a frame left undrawn matches the one drawn before it.
#include <cstring>
#include <functional>
#include <vector>

#include "engine/action.h"
#include "engine/canvas.h"
#include "engine/clip.h"
#include "engine/particles.h"
#include "engine/redraw.h"
#include "engine/render.h"
#include "engine/shader.h"
#include "engine/sprite.h"
#include "engine_support.h"

namespace town::testing {
namespace {

// Drives a small scene step by step and checks two answers of the engine: whether a frame must be
// drawn, and which parts of it. SetUp leaves one sprite in the scene with its frame drawn and the
// mark taken. From there the tests follow the window's cycle of change, step, ask and draw. Asking
// takes the mark, so its place in that order matters, and a change still waiting would be counted
// against the next step. The kept buffer `fb` is the picture on show, which sameAsDrawn compares
// byte by byte with a fresh drawing of the scene.
class RedrawTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The sizes must be known before the sprite is created: a picture with neither a file nor a
    // manifest size would come out at the default 100 x 100.
    TextureCache::instance().setManifestSize("redraw/a.png", Size(60, 40));
    TextureCache::instance().setManifestSize("redraw/b.png", Size(30, 30));
    sprite = Sprite::create("redraw/a.png");
    sprite->setPosition(200, 200);
    scene->addChild(sprite);
    settle();
  }
  // Steps and draws until a step leaves the frame clear.
  void settle() {
    // At most five steps, as the count is tested before the step. The step that comes out clear is
    // not drawn, so `fb` already shows the settled scene.
    for (int i = 0; i < 5 && dirtyAfterStep(); ++i) Director::instance().render(fb);
  }
  // Moves time on by one step and takes the mark, so a second call answers for the next step and
  // not for the same change again.
  bool dirtyAfterStep() {
    Director::instance().step();
    return frameNeedsDrawing();
  }
  // What the window does with a changed frame: takes the change and draws it.
  void draw() {
    // The answer is dropped on purpose: without this call the change just drawn would still be
    // waiting and would be blamed on the next step.
    frameNeedsDrawing();
    Director::instance().render(fb);
  }
  bool sameAsDrawn() {
    // Drawn without a step, so the scene is in the state it had when the caller asked. Both
    // buffers have the same size and so the same stride, which lets one memcmp cover the whole
    // picture.
    FrameBuffer fresh(fb.width(), fb.height());
    Director::instance().render(fresh);
    auto* a = cairo_image_surface_get_data(fb.surface());
    auto* b = cairo_image_surface_get_data(fresh.surface());
    return std::memcmp(a, b, size_t(cairo_image_surface_get_stride(fb.surface())) * fb.height()) == 0;
  }
  // The builders the case tables share: a small picture added to `holder` at `at`; the first
  // child of `holder`; water of one colour (every row of the pass alike) 60 x 40 at `at` under
  // a wave of height `high`, lowered by `offY`.
  static SpritePtr picture(Node* holder, Point at) {
    auto s = Sprite::create("redraw/b.png");
    s->setPosition(at);
    holder->addChild(s);
    return s;
  }
  // The holder must have a child already, since front() of an empty list is undefined.
  static NodePtr first(Node* holder) { return holder->getChildren().front(); }
  static void water(Node* holder, Point at, float high, float offY) {
    auto w = Node::create();
    w->setContentSize(Size(60, 40));
    w->setPosition(at);
    w->addChild(LayerColor::create(Color4B(40, 120, 220, 255), Size(60, 40)));
    holder->addChild(w);
    shaderWave(*w, high, 3, 2, offY);
  }
  // A quarter of the 1024 x 768 design each way: four design units make one buffer pixel.
  FrameBuffer fb{256, 192};
  SpritePtr sprite;
};

TEST_F(RedrawTest, ChangesMarkTheFrameAndNothingElseDoes) {
  EXPECT_FALSE(dirtyAfterStep());
  EXPECT_TRUE(sameAsDrawn()) << "a clear frame shows what was drawn last";
  struct Case {
    const char* label;
    std::function<void()> change;
    bool marks;
  };
  auto other = Sprite::create("redraw/b.png");
  // The cases run in order on the same sprite and build on one another. The two that change
  // nothing rely on the state SetUp left, "shown" needs "hidden" before it, and the last child
  // cases share `other`. The touch lands where no handler is bound and must mark all the same.
  const Case cases[] = {
      {"same position", [&] { sprite->setPosition(200, 200); }, false},
      {"same scale, opacity, colour, picture",
       [&] {
         sprite->setScale(1);
         sprite->setOpacity(255);
         sprite->setColor(Color3::white());
         sprite->display("redraw/a.png");
         sprite->setVisible(true);
       },
       false},
      {"moved", [&] { sprite->setPositionX(201); }, true},
      {"turned", [&] { sprite->setRotation(3); }, true},
      {"faded", [&] { sprite->setOpacity(100); }, true},
      {"tinted", [&] { sprite->setColor(Color3(255, 0, 0)); }, true},
      {"hidden", [&] { sprite->hide(); }, true},
      {"shown", [&] { sprite->show(); }, true},
      {"flipped", [&] { sprite->setFlippedX(true); }, true},
      {"another picture", [&] { sprite->display("redraw/b.png"); }, true},
      {"a part of its picture", [&] { sprite->setTextureRect(Rect(0, 0, 10, 10)); }, true},
      {"a child added", [&] { sprite->addChild(other); }, true},
      {"reordered", [&] { other->setLocalZOrder(-3); }, true},
      {"a child removed", [&] { other->removeFromParent(); }, true},
      {"a touch", [&] {
         touchDispatcher().began(1, Point(5, 5));
         touchDispatcher().ended(1, Point(5, 5));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.change();
    // Asked with no step in between, so the mark has to come from the change itself and not from
    // time moving on.
    EXPECT_EQ(frameNeedsDrawing(), c.marks);
    Director::instance().render(fb);
    EXPECT_FALSE(dirtyAfterStep()) << "the mark clears once the frame is drawn";
  }
}

TEST_F(RedrawTest, ActionsMarkEveryFrameWhileTheyChangeSomething) {
  sprite->runAction(act::moveBy(0.5f, Point(50, 0)));
  int dirty = 0;
  for (int i = 0; i < 30; ++i) {
    dirty += dirtyAfterStep();
    Director::instance().render(fb);
  }
  // Half a second at 60 steps a second is 30 steps, about 1.67 units each. A single step that left
  // the sprite in place or went unmarked would make this 29.
  EXPECT_EQ(dirty, 30);
  // Done moving, and a wait that changes nothing: clear, and the picture is what was drawn.
  frames(5);
  // The frames before this were stepped but not drawn; this brings `fb` up to date and takes any
  // mark left, so the next check sees the wait alone.
  draw();
  sprite->runAction(act::delay(1));
  // The wait lasts 60 steps and is still running here: an action under way is no reason to draw by
  // itself.
  EXPECT_FALSE(dirtyAfterStep());
  EXPECT_TRUE(sameAsDrawn());
  // A scene change and a fade mark every frame until the fade is over.
  Director::instance().replaceScene(std::make_shared<Scene>(), Transition::fade(0.2f));
  int fading = 0;
  for (int i = 0; i < 20; ++i) {
    fading += dirtyAfterStep();
    Director::instance().render(fb);
  }
  // A fade of 0.2 seconds is 12 steps. More may mark as the scenes change over, and the 20 steps
  // of the loop leave room for the fade to end before the next check.
  EXPECT_GE(fading, 12);
  EXPECT_FALSE(dirtyAfterStep());
}

TEST_F(RedrawTest, DrawingsCanvasesClipsAndParticlesMark) {
  auto lines = DrawNode::create();
  scene->addChild(lines);
  auto canvas = RenderCanvas::create(40, 40);
  ASSERT_NE(canvas, nullptr);
  canvas->setPosition(100, 100);
  scene->addChild(canvas);
  auto clip = ClipRectNode::create(Rect(0, 0, 50, 50));
  scene->addChild(clip);
  draw();
  // Order matters here too: there must be a line before the drawings are cleared.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a line drawn", [&] { lines->drawLine(Point(0, 0), Point(90, 90), 2, Color4F(1, 0, 0, 1)); }},
      {"drawings cleared", [&] { lines->clear(); }},
      {"a canvas painted", [&] { canvas->clear(Color4F(0, 1, 0, 1)); }},
      {"a node drawn into a canvas", [&] { canvas->drawNode(*Sprite::create("redraw/b.png")); }},
      {"a clip moved", [&] { clip->setClippingRegion(Rect(0, 0, 20, 20)); }},
  };
  for (auto& [label, change] : changes) {
    SCOPED_TRACE(label);
    EXPECT_FALSE(dirtyAfterStep());
    change();
    EXPECT_TRUE(frameNeedsDrawing());
    Director::instance().render(fb);
  }
  // Particles mark while any live, and not once the last is gone.
  auto rain = ParticleSystem::create(ParticleConfig{});
  ASSERT_NE(rain, nullptr);
  rain->setPosition(128, 96);
  scene->addChild(rain);
  draw();
  int dirty = 0;
  for (int i = 0; i < 30; ++i) {
    dirty += dirtyAfterStep();
    Director::instance().render(fb);
  }
  // Out of 30 steps, up to two may pass unmarked before there is a particle to show.
  EXPECT_GE(dirty, 28);  // from the first particle on
  rain->stopSystem();
  rain->resetSystem();
  rain->stopSystem();
  // Takes the mark of the particles' going, so that the step after it answers for a stopped system
  // with none live.
  draw();
  EXPECT_FALSE(dirtyAfterStep());
}

TEST_F(RedrawTest, WhatTheRendererLeavesOutChangesNoFrame) {
  // Each case builds what it needs, is drawn and settled, then `change` runs before each of a
  // few steps: `marks` says whether any of them asks for a frame.
  struct Case {
    const char* label;
    std::function<void(Node* holder)> build;
    std::function<void(Node* holder)> change;
    bool marks;
  };
  // The holder's first child must be a DrawNode, as the cast is unchecked. Clearing and drawing
  // again touches the node even when the line comes out the same, which is what "the same line
  // drawn again" needs.
  auto line = [](Node* holder, float to) {
    auto* lines = static_cast<DrawNode*>(holder->getChildren().front().get());
    lines->clear();
    lines->drawLine(Point(0, 0), Point(to, 40), 2, Color4F(1, 0, 0, 1));
  };
  auto lines = [&](Point at) {
    // Captured by copy: `at` is gone by the time the table calls the builder.
    return [=](Node* holder) {
      auto d = DrawNode::create();
      d->setPosition(at);
      holder->addChild(d);
      line(holder, 40);
    };
  };
  // Placed at the holder's origin, so a case puts the particles on or off the screen by moving the
  // holder.
  auto rain = [](Node* holder) {
    auto p = ParticleSystem::create(ParticleConfig{});
    p->setPosition(0, 0);
    holder->addChild(p);
  };
  auto wave = [&](float high) {
    return [=](Node* holder) {
      auto s = picture(holder, Point(100, 100));
      // Three times 30 units is 90, or about 22 buffer rows, enough rows for a wave to shift.
      s->setScale(3);
      shaderWave(*s, high, 3, 2, 0.1f);
    };
  };
  // Moves by 3 units at each call, 12 over the four steps of a case: a picture at -300 ends at
  // -288, still off the screen.
  auto nudge = [&](Node* holder) { first(holder)->setPositionX(first(holder)->getPositionX() + 3); };
  // Changes nothing, so a mark can come only from what moves with time, such as particles or a
  // wave.
  auto still = [](Node*) {};
  const Case cases[] = {
      {"a picture off the screen moved", [&](Node* h) { picture(h, Point(-300, 100)); }, nudge, false},
      {"a picture moved onto the screen", [&](Node* h) { picture(h, Point(-300, 100)); },
       [&](Node* h) { first(h)->setPositionX(100); }, true},
      {"a picture outside its clip moved",
       [&](Node* h) {
         auto clip = ClipRectNode::create(Rect(0, 0, 50, 50));
         h->addChild(clip);
         picture(clip.get(), Point(400, 400));
       },
       [&](Node* h) { nudge(first(h).get()); }, false},
      {"a faded-out picture moved", [&](Node* h) { picture(h, Point(100, 100))->setOpacity(0); }, nudge, false},
      {"the same line drawn again", lines(Point(50, 50)), [&](Node* h) { line(h, 40); }, false},
      {"another line", lines(Point(50, 50)), [&](Node* h) { line(h, 60); }, true},
      {"a line off the screen changed", lines(Point(50, 900)), [&](Node* h) { line(h, 60); }, false},
      {"particles off the screen", [&](Node* h) { h->setPosition(-400, 100), rain(h); }, still, false},
      {"particles of a faded-out holder", [&](Node* h) { h->setOpacity(0), rain(h); }, still, false},
      {"particles on the screen", [&](Node* h) { h->setPosition(120, 100), rain(h); }, still, true},
      {"a wave too low to move a row", wave(0.0001f), still, false},
      {"a wave that moves rows", wave(0.2f), still, true},
      // Lowered by more than its height, the wave never shows the clear above the water.
      {"a wave that moves rows over rows like them", [](Node* h) { water(h, Point(60, 40), 0.04f, -0.1f); }, still,
       false},
      {"a wave that moves the edge of water", [](Node* h) { water(h, Point(60, 40), 0.2f, 0.1f); }, still, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto holder = Node::create();
    scene->addChild(holder);
    c.build(holder.get());
    draw();
    // Lets what was just built get under way, so that marks from building it are not counted
    // below. Frames are drawn only when asked for, as the window does.
    for (int i = 0; i < 3; ++i) {
      Director::instance().step();
      if (frameNeedsDrawing()) Director::instance().render(fb);
    }
    bool asked = false;
    for (int i = 0; i < 4; ++i) {
      c.change(holder.get());
      // One mark in four steps is enough: a picture set to x 100 moves the first time and stays
      // there afterwards. The |= still runs the step when `asked` is already true.
      asked |= dirtyAfterStep();
      // Checked until the first mark, because from then on `fb` may rightly be behind the scene
      // until it is drawn.
      if (!asked) {
        EXPECT_TRUE(sameAsDrawn()) << "a frame left undrawn shows what was drawn";
      }
      Director::instance().render(fb);
    }
    EXPECT_EQ(asked, c.marks);
    holder->removeFromParent();
    // Takes the mark left by removing the holder, so the next case starts clear.
    draw();
  }
}

TEST_F(RedrawTest, APartRedrawnGivesTheWholeFramesPixels) {
  // Each case is built and drawn whole, then changed: the parts the signature names are drawn
  // over the frame, which must equal the same state drawn whole. `part` says whether the
  // change is drawn as parts at all.
  struct Case {
    const char* label;
    std::function<void(Node* holder)> build;
    std::function<void(Node* holder)> change;
    bool part;
  };
  // Two 30 x 30 pictures, 12 units apart across and 6 up, so they overlap by 18 x 24. Redrawing
  // the part under one must also bring back the other, in the right order.
  auto two = [&](Node* h) {
    picture(h, Point(80, 80));
    picture(h, Point(92, 86));
  };
  auto stillWater = [](Node* h) { water(h, Point(20, 20), 0.04f, -0.1f); };
  // Moving by 4 units shifts a picture by exactly one buffer pixel, 0.37 by less than a tenth. The
  // picture scaled by 40 is 1200 units square about (500, 380) and reaches past the screen on all
  // sides, so there is no smaller part to redraw.
  const Case cases[] = {
      {"a picture moved by whole pixels", two, [&](Node* h) { first(h)->setPositionX(first(h)->getPositionX() + 4); },
       true},
      {"a picture moved by a part of a pixel", two,
       [&](Node* h) { first(h)->setPositionX(first(h)->getPositionX() + 0.37f); }, true},
      {"a picture above another scaled", two, [&](Node* h) { h->getChildren().back()->setScale(1.3f); }, true},
      {"a turned picture turned further", [&](Node* h) { picture(h, Point(90, 90))->setRotation(20); },
       [&](Node* h) { first(h)->setRotation(first(h)->getRotation() + 7); }, true},
      {"a picture faded", two, [&](Node* h) { h->getChildren().back()->setOpacity(120); }, true},
      {"a picture tinted", two, [&](Node* h) { first(h)->setColor(Color3(255, 100, 40)); }, true},
      {"an added glow faded", [&](Node* h) {
         two(h);
         static_cast<Sprite*>(h->getChildren().back().get())->setBlendOperator(CAIRO_OPERATOR_ADD);
       },
       [&](Node* h) { h->getChildren().back()->setOpacity(90); }, true},
      {"a picture drawn as the source moved", [&](Node* h) {
         two(h);
         static_cast<Sprite*>(h->getChildren().back().get())->setBlendOperator(CAIRO_OPERATOR_SOURCE);
       },
       [&](Node* h) { h->getChildren().back()->setPositionX(95); }, false},
      {"a picture faded out", two, [&](Node* h) { first(h)->setOpacity(0); }, true},
      {"a coloured box grown", [](Node* h) { h->addChild(LayerColor::create(Color4B(200, 60, 60, 200), Size(30, 20))); },
       [&](Node* h) { first(h)->setContentSize(Size(47.5f, 20)); }, true},
      {"a picture moved inside a clip",
       [&](Node* h) {
         auto clip = ClipRectNode::create(Rect(60, 60, 45.5f, 40));
         h->addChild(clip);
         picture(clip.get(), Point(70, 70));
       },
       [&](Node* h) { first(first(h).get())->setPositionY(79); }, true},
      {"two pictures far apart moved",
       [&](Node* h) {
         picture(h, Point(20, 20));
         picture(h, Point(900, 700));
       },
       [&](Node* h) {
         for (auto& c : h->getChildren()) c->setPositionX(c->getPositionX() + 2);
       },
       true},
      {"a picture moved over a still wave over rows like them",
       [&](Node* h) {
         stillWater(h);
         picture(h, Point(50, 40));
       },
       [&](Node* h) { h->getChildren().back()->setPositionY(h->getChildren().back()->getPositionY() + 3); }, true},
      {"the wave moved", stillWater, [&](Node* h) { first(h)->setPositionX(first(h)->getPositionX() + 5); }, false},
      {"a picture moved in front of the whole screen", [&](Node* h) { picture(h, Point(500, 380))->setScale(40); },
       [&](Node* h) { first(h)->setPositionX(first(h)->getPositionX() + 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto holder = Node::create();
    scene->addChild(holder);
    c.build(holder.get());
    draw();
    Director::instance().step();
    // Takes whatever that step marked, so the mark asserted below belongs to the change.
    frameNeedsDrawing();
    c.change(holder.get());
    Director::instance().step();
    // Stops the test here, since without a marked change there are no parts to ask for.
    ASSERT_TRUE(frameNeedsDrawing());
    std::vector<PixelRect> parts;
    // Asked after the change is taken and before anything is drawn. False means the frame has to
    // be drawn whole; the design size relates the scene's units to buffer pixels.
    bool part = changedPixelRects(fb.width(), fb.height(), Director::instance().designSize(), &parts);
    EXPECT_EQ(part, c.part);
    // Follows the engine's answer and not the expected one, so the pixels are still compared when
    // the expectation above fails.
    if (part) {
      EXPECT_FALSE(parts.empty());
      // Draws over the previous frame still held in `fb`. Anything that changed outside the parts
      // keeps its old pixels and shows up in the comparison below.
      renderParts(fb, Director::instance().getRunningScene(), Director::instance().designSize(), parts);
    } else {
      Director::instance().render(fb);
    }
    EXPECT_TRUE(sameAsDrawn()) << "the parts redrawn differ from the whole frame";
    holder->removeFromParent();
    draw();
  }
}

}  // namespace
}  // namespace town::testing
