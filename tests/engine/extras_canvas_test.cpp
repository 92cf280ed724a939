// Render canvases (drawing, erasing, read-back, saving) and shots of chosen nodes.
#include <cairo.h>

#include <filesystem>

#include "engine/canvas.h"
#include "engine/shader.h"
#include "engine/shot.h"
#include "extras_support.h"

namespace town::testing {
namespace {

// Pixels of a PNG file, origin top left.
struct Png {
  // When a file can't be read, Cairo returns a surface in an error state and not null, so ok() has
  // to be asked before pixel() is used.
  explicit Png(const std::string& path) : s(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Png() { cairo_surface_destroy(s); }
  bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(s); }
  int height() const { return cairo_image_surface_get_height(s); }
  uint32_t pixel(int x, int y) const {
    // Rows are a stride apart, which may be more than width * 4 bytes. The pixel is read as one
    // 32-bit word with alpha in the top byte, so it compares directly with values such as
    // 0xffff0000.
    return *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                              y * cairo_image_surface_get_stride(s) + x * 4);
  }
  cairo_surface_t* s;
};

class CanvasTest : public ExtrasTest {
 protected:
  void SetUp() override {
    ExtrasTest::SetUp();
    // White, so a tint comes out as exactly the colour that was set, and opaque, so an erasing
    // stamp removes everything under it. It reaches 5 pixels to each side of its point.
    makeSolidPicture("brush/square.png", 10, 10, 0xffffffff);
  }
  // A brush stamp at a canvas point.
  static SpritePtr stamp(Point at, BlendFunc blend) {
    auto s = Sprite::create("brush/square.png");
    s->setPosition(at);
    setBlendFunc(*s, blend);
    return s;
  }
};

TEST_F(CanvasTest, EraseLeavesTransparentPixelsWhereTheBrushPassed) {
  auto canvas = RenderCanvas::create(60, 40);
  ASSERT_TRUE(canvas);
  // Opaque blue to begin with, so alpha 0 later can only come from the eraser.
  canvas->clear(Color4F(0, 0, 1, 1));
  canvas->begin();
  // Five stamps at x 10, 15, 20, 25 and 30 overlap by half and clear x 5..35, y 15..25 without
  // gaps; the samples below run from 6 to 34.
  for (float x = 10; x <= 30; x += 5) canvas->drawNode(*stamp({x, 20}, BlendFunc::erase()));
  canvas->end();
  for (float x = 6; x <= 34; x += 4) EXPECT_EQ(canvas->alphaAt(x, 20), 0) << x;
  EXPECT_EQ(canvas->alphaAt(20, 30), 255);  // above the stroke
  EXPECT_EQ(canvas->alphaAt(45, 20), 255);  // past its end
  EXPECT_EQ(canvas->alphaAt(-1, 20), 0);    // off the canvas

  // On screen the layer below shows through the erased stroke only.
  auto red = LayerColor::create({255, 0, 0, 255}, {200, 150});
  scene->addChild(red);
  canvas->setPosition(100, 75);  // canvas pixels x 70..130, y 55..95
  scene->addChild(canvas, 1);
  render();
  // World (90.5, 75.5) is canvas point (20.5, 20.5), inside the stroke, while (90.5, 90.5) is
  // (20.5, 35.5), above it and still blue. The .5 aims at the middle of a pixel, away from its
  // edges.
  EXPECT_EQ(at(90.5f, 75.5f), 0xffff0000u);
  EXPECT_EQ(at(90.5f, 90.5f), 0xff0000ffu);
  EXPECT_EQ(canvas->alphaAtWorld({90.5f, 75.5f}), 0);
  EXPECT_EQ(canvas->alphaAtWorld({90.5f, 90.5f}), 255);
}

TEST_F(CanvasTest, DrawingKeepsWhatIsThereAndTintedStampsPaintOver) {
  auto canvas = RenderCanvas::create(40, 40);
  ASSERT_TRUE(canvas);
  // A single draw works without begin and end around it.
  canvas->drawNode(*stamp({10, 10}, BlendFunc::normal()));
  auto tinted = stamp({30, 30}, BlendFunc::normal());
  tinted->setColor(Color3(254, 253, 237));
  canvas->drawNode(*tinted);
  EXPECT_EQ(canvas->alphaAt(10, 10), 255);  // the first stamp survived the second draw
  // pixel counts rows from the top, whereas alphaAt counts y from the bottom, hence 40 - 30.
  uint32_t px = canvas->pixel(30, 40 - 30);
  EXPECT_EQ(alphaOf(px), 255);
  EXPECT_EQ(redOf(px), 254);
  EXPECT_EQ(blueOf(px), 237);
  EXPECT_EQ(canvas->alphaAt(20, 20), 0);  // untouched: transparent
  // Without a colour, clear leaves the canvas transparent.
  canvas->clear();
  EXPECT_EQ(canvas->alphaAt(10, 10), 0);
}

TEST_F(CanvasTest, NodeTreeIsDrawnAtItsOwnPlaceInCanvasPixels) {
  auto canvas = RenderCanvas::create(50, 50);
  ASSERT_TRUE(canvas);
  auto holder = Node::create();
  holder->setPosition(20, 5);
  auto layer = LayerColor::create({0, 255, 0, 255}, {10, 10});
  layer->setPosition(5, 5);  // canvas x 25..35, y 10..20
  holder->addChild(layer);
  scene->addChild(holder);
  // The holder's own position counts: 20 + 5 puts the layer at x 25. If it were ignored, the layer
  // would cover x 5..15 and the first check would find nothing.
  canvas->drawNode(holder);
  EXPECT_EQ(canvas->alphaAt(30, 15), 255);
  EXPECT_EQ(canvas->alphaAt(22, 15), 0);
  EXPECT_EQ(canvas->alphaAt(30, 22), 0);
}

TEST_F(CanvasTest, SavesPngAndRegistersItsLivePicture) {
  auto canvas = RenderCanvas::create(32, 16);
  ASSERT_TRUE(canvas);
  canvas->clear(Color4F(1, 0, 0, 1));
  // Clears only the corner x 0..10, y 0..10. In the file, whose rows run downwards, its middle is
  // row 16 - 5 = 11, so a picture saved upside down would fail.
  canvas->drawNode(*stamp({5, 5}, BlendFunc::erase()));
  ASSERT_TRUE(canvas->saveToFile(file("canvas.png")));
  Png png(file("canvas.png"));
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), 32);
  EXPECT_EQ(png.height(), 16);
  EXPECT_EQ(alphaOf(png.pixel(5, 16 - 5)), 0);
  EXPECT_EQ(png.pixel(20, 3), 0xffff0000u);

  // No file of this name exists; the sprite below finds the canvas through the texture cache.
  canvas->registerTexture("canvas/live");
  auto sprite = Sprite::create("canvas/live");
  EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
  // Cleared after the sprite was made, so green on screen shows that the sprite shares the
  // canvas's picture and holds no copy of it.
  canvas->clear(Color4F(0, 1, 0, 1));  // later drawing shows through the registered picture
  sprite->setPosition(16, 8);
  scene->addChild(sprite);
  render();
  EXPECT_EQ(at(20.5f, 10.5f), 0xff00ff00u);
}

TEST_F(CanvasTest, BadSizesGiveNoCanvas) {
  EXPECT_FALSE(RenderCanvas::create(0, 10));
  EXPECT_FALSE(RenderCanvas::create(10, -1));
  // An oversized side is refused just like a zero or negative one, with an empty pointer that
  // callers have to test.
  EXPECT_FALSE(RenderCanvas::create(100000, 10));
  // Half pixels round up, so 266.5 x 240.5 becomes 267 x 241 and no part of the requested area is
  // lost.
  auto odd = RenderCanvas::create(266.5f, 240.5f);
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->pixelWidth(), 267);
  EXPECT_EQ(odd->pixelHeight(), 241);
}

class ShotTest : public ExtrasTest {
 protected:
  void SetUp() override {
    ExtrasTest::SetUp();
    holder = Node::create();
    holder->setPosition(40, 40);
    scene->addChild(holder);
    layer = LayerColor::create({255, 0, 0, 255}, {30, 20});
    layer->setPosition(10, 10);  // world x 50..80, y 50..70
    holder->addChild(layer);
  }
  NodePtr holder;
  std::shared_ptr<LayerColor> layer;
};

TEST_F(ShotTest, PngHasTheRectangleSizeAndATransparentBackground) {
  ShotParams p;
  p.nodes = {layer};
  // In world coordinates. The layer therefore lands in columns 10..40 and rows 10..30 of the
  // picture, and both transparent samples below fall outside that.
  p.rect = Rect(40, 40, 60, 40);
  p.path = file("shot.png");
  // The return value is the path on success and an empty string when nothing was written.
  EXPECT_EQ(shot(p), p.path);
  Png png(p.path);
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), 60);
  EXPECT_EQ(png.height(), 40);
  // Row 0 is the rectangle's top (world y 80); the layer spans world y 50..70.
  EXPECT_EQ(png.pixel(20, 40 - 20), 0xffff0000u);  // world (60, 60)
  EXPECT_EQ(alphaOf(png.pixel(2, 2)), 0);
  EXPECT_EQ(alphaOf(png.pixel(55, 35)), 0);
}

TEST_F(ShotTest, BackgroundColourFillsTheRestWhenAsked) {
  struct Case {
    const char* label;
    Color4B background;
    uint32_t corner;
  };
  // 255, 230, 201 are ff, e6 and c9 in hex. With alpha 0 the whole word is expected to be 0, since
  // premultiplied colour vanishes along with its alpha.
  const Case cases[] = {{"opaque", {255, 230, 201, 255}, 0xffffe6c9},
                        {"alpha 0", {255, 230, 201, 0}, 0}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    ShotParams p;
    p.renderBackground = true;
    p.backgroundColor = c.background;
    p.isClippingNode = true;
    p.nodes = {layer};
    p.rect = Rect(40, 40, 60, 40);
    p.path = file("bg.png");
    ASSERT_EQ(shot(p), p.path);
    // Both cases write the same path. Png reads the file itself and bypasses the texture cache, so
    // the second case sees its own picture.
    Png png(p.path);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.pixel(2, 2), c.corner);
    EXPECT_EQ(png.pixel(20, 20), 0xffff0000u);
  }
}

TEST_F(ShotTest, HiddenHolderStillShootsItsContentAndTheCacheForgetsTheOldFile) {
  auto& cache = TextureCache::instance();
  ShotParams p;
  p.nodes = {layer};
  p.rect = Rect(50, 50, 30, 20);
  p.path = file("again.png");
  ASSERT_EQ(shot(p), p.path);
  // This get also puts the first picture into the cache, which the rest of the test depends on.
  EXPECT_EQ(cache.get(p.path)->size(), Size(30, 20));
  ASSERT_TRUE(cache.has(p.path));

  holder->setVisible(false);
  // A different size tells a fresh read from a stale one: a leftover cache entry would still
  // report 30 x 20.
  p.rect = Rect(50, 50, 10, 10);
  ASSERT_EQ(shot(p), p.path);
  EXPECT_FALSE(cache.has(p.path));
  auto reread = cache.get(p.path);
  EXPECT_EQ(reread->size(), Size(10, 10));
  // The layer's parent is hidden by now, so an opaque pixel shows that the shot drew the layer
  // regardless.
  EXPECT_EQ(reread->alphaAt(5, 5), 255);
}

TEST_F(ShotTest, NothingToWriteGivesAnEmptyPath) {
  ShotParams p;
  p.nodes = {layer};
  p.rect = Rect(0, 0, 0, 10);
  p.path = file("none.png");
  EXPECT_EQ(shot(p), "");
  EXPECT_FALSE(std::filesystem::exists(p.path));
  // The rectangle is valid now, so the empty path alone has to stop the shot.
  p.rect = Rect(0, 0, 10, 10);
  p.path = "";
  EXPECT_EQ(shot(p), "");
}

}  // namespace
}  // namespace town::testing
