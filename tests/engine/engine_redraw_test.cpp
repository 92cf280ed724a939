// The frame's dirty mark: what changes a drawn picture marks it, a step that changes nothing
// leaves it clear, and a frame left undrawn matches the one drawn before it.
#include <cstring>
#include <functional>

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

class RedrawTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TextureCache::instance().setManifestSize("redraw/a.png", Size(60, 40));
    TextureCache::instance().setManifestSize("redraw/b.png", Size(30, 30));
    sprite = Sprite::create("redraw/a.png");
    sprite->setPosition(200, 200);
    scene->addChild(sprite);
    settle();
  }
  // Steps and draws until a step leaves the frame clear.
  void settle() {
    for (int i = 0; i < 5 && dirtyAfterStep(); ++i) Director::instance().render(fb);
  }
  bool dirtyAfterStep() {
    Director::instance().step();
    return frameNeedsDrawing();
  }
  // What the window does with a changed frame: takes the change and draws it.
  void draw() {
    frameNeedsDrawing();
    Director::instance().render(fb);
  }
  bool sameAsDrawn() {
    FrameBuffer fresh(fb.width(), fb.height());
    Director::instance().render(fresh);
    auto* a = cairo_image_surface_get_data(fb.surface());
    auto* b = cairo_image_surface_get_data(fresh.surface());
    return std::memcmp(a, b, size_t(cairo_image_surface_get_stride(fb.surface())) * fb.height()) == 0;
  }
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
  EXPECT_EQ(dirty, 30);
  // Done moving, and a wait that changes nothing: clear, and the picture is what was drawn.
  frames(5);
  draw();
  sprite->runAction(act::delay(1));
  EXPECT_FALSE(dirtyAfterStep());
  EXPECT_TRUE(sameAsDrawn());
  // A scene change and a fade mark every frame until the fade is over.
  Director::instance().replaceScene(std::make_shared<Scene>(), Transition::fade(0.2f));
  int fading = 0;
  for (int i = 0; i < 20; ++i) {
    fading += dirtyAfterStep();
    Director::instance().render(fb);
  }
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
  EXPECT_GE(dirty, 28);  // from the first particle on
  rain->stopSystem();
  rain->resetSystem();
  rain->stopSystem();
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
  auto picture = [](Node* holder, Point at) {
    auto s = Sprite::create("redraw/b.png");
    s->setPosition(at);
    holder->addChild(s);
    return s;
  };
  auto first = [](Node* holder) { return holder->getChildren().front(); };
  auto line = [](Node* holder, float to) {
    auto* lines = static_cast<DrawNode*>(holder->getChildren().front().get());
    lines->clear();
    lines->drawLine(Point(0, 0), Point(to, 40), 2, Color4F(1, 0, 0, 1));
  };
  auto lines = [&](Point at) {
    return [=](Node* holder) {
      auto d = DrawNode::create();
      d->setPosition(at);
      holder->addChild(d);
      line(holder, 40);
    };
  };
  auto rain = [](Node* holder) {
    auto p = ParticleSystem::create(ParticleConfig{});
    p->setPosition(0, 0);
    holder->addChild(p);
  };
  auto wave = [&](float high) {
    return [=](Node* holder) {
      auto s = picture(holder, Point(100, 100));
      s->setScale(3);
      shaderWave(*s, high, 3, 2, 0.1f);
    };
  };
  auto nudge = [&](Node* holder) { first(holder)->setPositionX(first(holder)->getPositionX() + 3); };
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto holder = Node::create();
    scene->addChild(holder);
    c.build(holder.get());
    draw();
    for (int i = 0; i < 3; ++i) {
      Director::instance().step();
      if (frameNeedsDrawing()) Director::instance().render(fb);
    }
    bool asked = false;
    for (int i = 0; i < 4; ++i) {
      c.change(holder.get());
      asked |= dirtyAfterStep();
      if (!asked) {
        EXPECT_TRUE(sameAsDrawn()) << "a frame left undrawn shows what was drawn";
      }
      Director::instance().render(fb);
    }
    EXPECT_EQ(asked, c.marks);
    holder->removeFromParent();
    draw();
  }
}

}  // namespace
}  // namespace town::testing
