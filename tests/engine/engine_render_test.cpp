// Rendering into the frame buffer, PNG output, pictures from files and placeholders.
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/blit.h"
#include "engine/clip.h"
#include "engine/placeholder_paint.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine_support.h"

namespace town::testing {
namespace {

namespace fs = std::filesystem;

class RenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = fs::path(TOWN_BINARY_DIR) / "enginetests-files" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // The pixel under a design point (origin bottom left) in a buffer the size of the design.
  static uint32_t at(const FrameBuffer& fb, float x, float y) {
    return fb.pixel(int(x * fb.width() / V.w), int(fb.height() - y * fb.height() / V.h));
  }
  void render(FrameBuffer& fb) { fb.render(scene.get(), Director::instance().designSize()); }
  // The scene drawn into `own` with the engine's own blits and into `ref` by Cairo alone.
  void renderOwnAndCairo(FrameBuffer& own, FrameBuffer& ref) {
    render(own);
    setOwnTransformedBlit(false);
    render(ref);
    setOwnTransformedBlit(true);
  }
  // A 37x23 picture (odd sizes: the copy's wide steps end in a remainder): ramps with alpha, or
  // an opaque one stored without alpha.
  static std::shared_ptr<Texture> rampPicture(cairo_format_t format, const char* path) {
    cairo_surface_t* img = cairo_image_surface_create(format, 37, 23);
    unsigned char* data = cairo_image_surface_get_data(img);
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x) {
        uint32_t a = format == CAIRO_FORMAT_RGB24 ? 255 : (x * 7 + y * 3) % 256;
        uint32_t r = (x * 6) * a / 255, g = (y * 11) * a / 255, b = ((x + y) * 4) * a / 255;
        reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(img))[x] =
            a << 24 | r << 16 | g << 8 | b;
      }
    cairo_surface_mark_dirty(img);
    return std::make_shared<Texture>(img, path, false);
  }
  fs::path dir;
};

int channel(uint32_t px, int shift) { return int((px >> shift) & 0xff); }

// The largest difference between two pixels in one channel.
int channelDiff(uint32_t a, uint32_t b) {
  int diff = 0;
  for (int shift = 0; shift < 32; shift += 8) diff = std::max(diff, std::abs(channel(a, shift) - channel(b, shift)));
  return diff;
}

// The engine's frame against Cairo's over buffer pixels [x0, x1) x [y0, y1) around sprite `s`
// (one design unit a pixel): a pixel more than mx, my of the sprite's units outside it is the
// same in both (the first that is not fails the test); one more than that inside counts as
// inside, the rest as its edge.
struct AroundSprite {
  int inside = 0, worst = 0, edgeWorst = 0, differ = 0;
};
void compareAroundSprite(const FrameBuffer& own, const FrameBuffer& ref, Node* s, float mx, float my, int x0, int y0,
                         int x1, int y1, AroundSprite& r) {
  const Size cs = s->getContentSize();
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      Point local = s->convertToNodeSpace(Point(px + 0.5f, V.h - (py + 0.5f)));
      bool in = local.x > mx && local.x < cs.width - mx && local.y > my && local.y < cs.height - my;
      bool out = local.x < -mx || local.x > cs.width + mx || local.y < -my || local.y > cs.height + my;
      const uint32_t a = own.pixel(px, py), b = ref.pixel(px, py);
      r.differ += a != b;
      if (out) {
        ASSERT_EQ(a, b) << px << "," << py;
        continue;
      }
      const int diff = channelDiff(a, b);
      if (in) {
        ++r.inside;
        r.worst = std::max(r.worst, diff);
      } else {
        r.edgeWorst = std::max(r.edgeWorst, diff);
      }
    }
}

struct LayerCase {
  const char* label;
  Color4B colour;
  uint8_t parentOpacity;
  Color3 parentColour;
  uint32_t expected;  // 0xAARRGGBB over a black clear
};

TEST_F(RenderTest, LayerColourGivesTheExpectedPixels) {
  const std::vector<LayerCase> cases = {
      {"opaque red", {255, 0, 0, 255}, 255, Color3::white(), 0xffff0000},
      {"half green", {0, 255, 0, 128}, 255, Color3::white(), 0xff008000},
      {"parent opacity cascades", {0, 0, 255, 255}, 128, Color3::white(), 0xff000080},
      {"parent tint cascades", {255, 255, 255, 255}, 255, Color3(255, 0, 0), 0xffff0000},
  };
  FrameBuffer fb(1024, 768);
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    scene->removeAllChildren();
    auto parent = box(scene.get(), {0, 0}, {0, 0});
    parent->setOpacity(c.parentOpacity);
    parent->setColor(c.parentColour);
    parent->setCascadeColorEnabled(true);
    auto layer = LayerColor::create(c.colour, {200, 100});
    layer->p(100, 100)->to(parent);
    render(fb);
    uint32_t px = at(fb, 150, 150);
    for (int shift : {24, 16, 8, 0})
      EXPECT_NEAR(channel(px, shift), channel(c.expected, shift), 1) << shift;
    EXPECT_EQ(at(fb, 50, 150), 0xff000000u) << "left of the layer";
    EXPECT_EQ(at(fb, 150, 250), 0xff000000u) << "above the layer";
  }
}

TEST_F(RenderTest, LaterAndHigherZDrawOnTop) {
  auto red = LayerColor::create({255, 0, 0, 255}, {100, 100});
  auto green = LayerColor::create({0, 255, 0, 255}, {100, 100});
  scene->addChild(red);
  scene->addChild(green);
  FrameBuffer fb(1024, 768);
  render(fb);
  EXPECT_EQ(at(fb, 50, 50), 0xff00ff00u);
  red->setLocalZOrder(1);
  render(fb);
  EXPECT_EQ(at(fb, 50, 50), 0xffff0000u);
  red->hide();
  render(fb);
  EXPECT_EQ(at(fb, 50, 50), 0xff00ff00u);
}

TEST_F(RenderTest, DesignUnitsScaleToTheBuffer) {
  auto layer = LayerColor::create({255, 255, 255, 255}, {100, 100});
  layer->p(512, 384)->to(scene);
  FrameBuffer fb(512, 384);
  render(fb);
  EXPECT_EQ(fb.pixel(260, 190), 0xffffffffu);  // design (520, 388)
  EXPECT_EQ(fb.pixel(250, 190), 0xff000000u);  // design (500, 388)
  EXPECT_EQ(fb.pixel(260, 130), 0xff000000u);  // design (520, 508), above the layer
  EXPECT_EQ(fb.lastDrawnNodes(), 1);
}

TEST_F(RenderTest, WrittenPngIsValid) {
  auto layer = LayerColor::create({10, 200, 30, 255}, {100, 100});
  layer->to(scene);
  FrameBuffer fb(320, 240);
  render(fb);
  std::string path = (dir / "sub" / "shot.png").string();
  ASSERT_TRUE(fb.writePng(path));
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back), 320);
  EXPECT_EQ(cairo_image_surface_get_height(back), 240);
  const auto* data = cairo_image_surface_get_data(back);
  int stride = cairo_image_surface_get_stride(back);
  uint32_t px = *reinterpret_cast<const uint32_t*>(data + 239 * stride);  // bottom left
  EXPECT_EQ(px, 0xff0ac81eu);
  cairo_surface_destroy(back);
  EXPECT_FALSE(fb.writePng("/proc/no-such-dir/shot.png"));
}

TEST_F(RenderTest, MissingPictureIsAnOpaquePlaceholderOfTheManifestSizeLoggedOnce) {
  std::vector<std::string> logged;
  auto& tc = TextureCache::instance();
  tc.setLogger([&](const std::string& l) { logged.push_back(l); });
  // Missing paths are logged once per run of the program, so each run of this test uses its own.
  static int run = 0;
  const std::string path = "pics/placeholder_test/house" + std::to_string(++run) + ".png";
  std::ofstream(dir / "manifest.json") << R"({")" << path << R"(": [120, 80], "bad": "x"})";
  ASSERT_TRUE(tc.loadManifest((dir / "manifest.json").string()));

  auto s = Sprite::create(path);
  auto again = Sprite::create(path);
  ASSERT_TRUE(s->getTexture());
  EXPECT_TRUE(s->getTexture()->isPlaceholder());
  EXPECT_EQ(s->getContentSize(), Size(120, 80));
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "missing picture " + path), 1);
  EXPECT_EQ(std::count(tc.missing().begin(), tc.missing().end(), path), 1);

  // Alpha hit tests: opaque everywhere inside the box, under the node's transform.
  s->p(500, 400)->scale(2)->rotate(90)->to(scene);
  for (Point local : {Point(1, 1), Point(60, 40), Point(119, 79), Point(60, 2), Point(3, 70)})
    EXPECT_EQ(s->alphaAtWorld(s->convertToWorldSpace(local)), 255) << local.x << "," << local.y;
  EXPECT_EQ(s->alphaAtWorld(s->convertToWorldSpace({-5, 40})), 0);
  EXPECT_EQ(s->alphaAtWorld(s->convertToWorldSpace({60, 85})), 0);
  // Turned 90 degrees clockwise and doubled: 160 wide, 240 high about (500, 400).
  Rect bb = s->getBoundingBox();
  EXPECT_NEAR(bb.size.width, 160, 1e-3);
  EXPECT_NEAR(bb.size.height, 240, 1e-3);

  // It draws as a filled box.
  FrameBuffer fb(1024, 768);
  render(fb);
  EXPECT_NE(at(fb, 500 - 70, 400 + 100), 0xff000000u);
  EXPECT_EQ(at(fb, 500 - 90, 400), 0xff000000u);

  // Without a manifest entry the default size is used; a broken manifest is refused with a log
  // line.
  EXPECT_EQ(Sprite::create("pics/placeholder_test/unknown.png")->getContentSize(), Size(100, 100));
  std::ofstream(dir / "broken.json") << "{ not json";
  EXPECT_FALSE(tc.loadManifest((dir / "broken.json").string()));
  EXPECT_FALSE(tc.loadManifest((dir / "absent.json").string()));
  EXPECT_EQ(std::count_if(
                logged.begin(), logged.end(),
                [](const std::string& l) { return l.find("broken.json") != std::string::npos; }),
            1);
}

TEST_F(RenderTest, APlaceholderShownMirroredKeepsItsLabelTheRightWayRound) {
  // A wide box, so its label spans most of it; the box alone is the same mirrored.
  static int run = 0;
  const std::string path = "pics/placeholder_test/mirrored" + std::to_string(++run) + ".png";
  TextureCache::instance().setManifestSize(path, Size(240, 60));
  FrameBuffer fb(1024, 768);
  constexpr int kW = 240, kH = 60, kX0 = 512 - kW / 2, kY0 = 384 - kH / 2;
  using Region = std::vector<int>;  // darkness of each pixel of the box, rows from the top
  auto show = [&](bool flipX, bool flipY, float sx, float sy) {
    scene->removeAllChildren();
    auto s = Sprite::create(path);
    s->setFlippedX(flipX);
    s->setFlippedY(flipY);
    s->setScaleX(sx);
    s->setScaleY(sy);
    s->p(512, 384)->to(scene);
    render(fb);
    Region r;
    for (int y = kY0; y < kY0 + kH; ++y)
      for (int x = kX0; x < kX0 + kW; ++x) r.push_back(255 - channel(fb.pixel(x, y), 8));
    return r;
  };
  auto mirror = [&](const Region& r, bool acrossX, bool acrossY) {
    Region out(r.size());
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        out[size_t(y * kW + x)] = r[size_t((acrossY ? kH - 1 - y : y) * kW + (acrossX ? kW - 1 - x : x))];
    return out;
  };
  // How many pixels of two boxes differ clearly.
  auto apart = [&](const Region& a, const Region& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += std::abs(a[i] - b[i]) > 24;
    return n;
  };
  const Region upright = show(false, false, 1, 1);
  struct Case {
    const char* label;
    bool flipX, flipY;
    float sx, sy;
    bool acrossX, acrossY;  // how the picture shows mirrored
  };
  for (const Case& c : {Case{"flipped across x", true, false, 1, 1, true, false},
                        Case{"flipped across y", false, true, 1, 1, false, true},
                        Case{"scaled -1 across x", false, false, -1, 1, true, false},
                        Case{"scaled -1 across y", false, false, 1, -1, false, true},
                        Case{"turned half round", true, true, 1, 1, true, true}}) {
    int plainMirror = apart(upright, mirror(upright, c.acrossX, c.acrossY));
    ASSERT_GT(plainMirror, 200) << c.label << ": the label is not symmetric";
    EXPECT_LT(apart(upright, show(c.flipX, c.flipY, c.sx, c.sy)), plainMirror / 10) << c.label;
  }
  // Flipped and scaled back is no mirror: the picture itself.
  EXPECT_EQ(apart(upright, show(true, false, -1, 1)), 0);
}

TEST_F(RenderTest, PicturesAskedForWithoutASizeAreRecordedAndAStandInFollowsALaterSize) {
  auto& tc = TextureCache::instance();
  static int run = 0;
  const std::string stem = "pics/unsized_test/" + std::to_string(++run) + "/";
  tc.setManifestSize(stem + "sized.png", Size(40, 30));
  tc.clearUnsized();
  EXPECT_EQ(Sprite::create(stem + "sized.png")->getContentSize(), Size(40, 30));
  EXPECT_EQ(Sprite::create(stem + "late.png")->getContentSize(), Size(100, 100));
  EXPECT_EQ(tc.unsized(), std::set<std::string>{stem + "late.png"});
  // Asked for again from the cache, it is recorded again.
  tc.clearUnsized();
  Sprite::create(stem + "late.png");
  EXPECT_EQ(tc.unsized().count(stem + "late.png"), 1u);

  // A manifest read later sizes the stand-in that was made before it.
  tc.clearUnsized();
  tc.setManifestSize(stem + "late.png", Size(60, 20));
  EXPECT_EQ(Sprite::create(stem + "late.png")->getContentSize(), Size(60, 20));
  EXPECT_TRUE(tc.unsized().empty());
}

// A picture kept by its caller (SharedPicture) shows what the cache answers for its path, and
// follows every change of the cache: the unsized list cleared, a manifest size, eviction, a
// frame of that name.
TEST_F(RenderTest, AKeptPictureShowsWhatTheCacheAnswersAndFollowsItsChanges) {
  auto& tc = TextureCache::instance();
  tc.setLogger([](const std::string&) {});
  static int run = 0;
  const std::string path = "pics/kept_test/" + std::to_string(++run) + "/limb.png";
  SharedPicture pic(path);
  tc.clearUnsized();
  auto a = Sprite::create();
  a->display(pic);
  auto b = Sprite::create();
  b->display(pic);
  EXPECT_EQ(a->getPicture(), path);
  EXPECT_EQ(b->getTexture(), tc.get(path));
  EXPECT_EQ(b->getContentSize(), Size(100, 100));
  EXPECT_EQ(tc.unsized().count(path), 1u);
  EXPECT_FALSE(pic.manifestSized());

  tc.clearUnsized();
  Sprite::create()->display(pic);
  EXPECT_EQ(tc.unsized().count(path), 1u);  // asked again once the list was cleared

  tc.setManifestSize(path, Size(60, 20));
  auto c = Sprite::create();
  c->display(pic);
  EXPECT_EQ(c->getContentSize(), Size(60, 20));
  EXPECT_EQ(c->getTexture(), tc.get(path));
  EXPECT_TRUE(pic.manifestSized());

  // Held by no sprite, it is evicted as any picture; shown again, it is made again.
  a.reset();
  b.reset();
  c.reset();
  tc.evictUnused();
  tc.evictUnused();
  EXPECT_FALSE(tc.has(path));
  auto d = Sprite::create();
  d->display(pic);
  EXPECT_TRUE(tc.has(path));
  EXPECT_EQ(d->getTexture(), tc.get(path));
  EXPECT_EQ(d->getContentSize(), Size(60, 20));

  // A frame registered under the name is shown in place of the picture.
  tc.addFrame(path, SpriteFrame{tc.get(path), Rect(0, 0, 30, 10)});
  auto e = Sprite::create();
  e->display(pic);
  EXPECT_EQ(e->getContentSize(), Size(30, 10));
  EXPECT_EQ(e->getTextureRect().size, Size(30, 10));
  tc.removeFrame(path);
  auto f = Sprite::create();
  f->display(pic);
  EXPECT_EQ(f->getContentSize(), Size(60, 20));
}

struct TurnedCase {
  const char* label;
  float rotation, sx, sy;
  bool flip;
  int opacity;
  bool clipped;   // inside a whole-pixel clip rectangle
  bool subRect;   // a part of the picture, as from a sheet
  int fbWidth;    // the buffer's width (the design is 1024 wide)
};

// Pictures a left place used stay made across one other scene (the town map between two
// visits) and go at the second scene left; a picture something holds never goes.
TEST_F(RenderTest, UnusedTexturesGoAtTheSecondSceneLeft) {
  auto& tc = TextureCache::instance();
  tc.setLogger([](const std::string&) {});
  const std::string left = "pics/evict_test/left.png", held = "pics/evict_test/held.png";
  tc.unload(left);
  tc.unload(held);
  TexturePtr keep = tc.get(held);
  tc.get(left);
  tc.evictUnused();  // the place that used `left` is left
  EXPECT_TRUE(tc.has(left));
  TexturePtr again = tc.get(left);  // visited again: the same texture
  again.reset();
  tc.evictUnused();
  EXPECT_TRUE(tc.has(left));  // its use reset the count
  tc.evictUnused();
  EXPECT_FALSE(tc.has(left));
  for (int i = 0; i < 3; ++i) tc.evictUnused();
  EXPECT_TRUE(tc.has(held));
  EXPECT_EQ(tc.get(held), keep);
}

// Turned and scaled pictures go through the engine's own blitter. Away from the picture's
// edges its pixels are Cairo's (bilinear sampling rounds alike to within a step or two), its
// antialiased edges are close to Cairo's, and nothing is drawn outside the picture or its clip.
TEST_F(RenderTest, TurnedAndScaledPicturesMatchCairoAwayFromTheirEdges) {
  // 40x30: colour ramps, alpha falling to the right, a clear band at rows 12-14.
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
  unsigned char* data = cairo_image_surface_get_data(img);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      uint32_t a = y >= 12 && y < 15 ? 0 : 255 - x * 4;
      uint32_t r = (x * 6) * a / 255, g = (y * 8) * a / 255, b = ((x + y) * 3) * a / 255;
      reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(img))[x] =
          a << 24 | r << 16 | g << 8 | b;
    }
  cairo_surface_mark_dirty(img);
  auto tex = std::make_shared<Texture>(img, "test/ramp.png", false);

  const std::vector<TurnedCase> cases = {
      {"turned", 30, 1, 1, false, 255, false, false, 1024},
      {"stretched", 0, 1.7f, 0.6f, false, 255, false, false, 1024},
      {"enlarged, flipped, faded", 0, 3, 3, true, 90, false, false, 1024},
      {"stretched part of a sheet in a clip", 0, 2.5f, 4, false, 255, true, true, 1024},
      {"shrunk unturned", 0, 0.45f, 0.3f, false, 255, false, false, 1024},
      {"turned, flipped, doubled", 125, 2, 2, true, 255, false, false, 1024},
      {"turned and faded", 45, 1.5f, 1.5f, false, 128, false, false, 1024},
      {"turned in a clip", 20, 3, 3, false, 255, true, false, 1024},
      {"part of a sheet", 60, 2, 2, false, 255, false, true, 1024},
      {"shrunk", 10, 0.4f, 0.4f, false, 255, false, false, 1024},
      {"half-size buffer", 15, 1, 1, false, 255, false, false, 512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    scene->removeAllChildren();
    auto s = Sprite::create();
    s->setTexture(tex);
    if (c.subRect) s->setTextureRect(Rect(8, 4, 24, 20));
    s->p(512.3f, 384.6f)->scale(c.sx, c.sy)->rotate(c.rotation)->flipX(c.flip)->opacity(c.opacity);
    Rect clipPx(490, 320, 60, 50);  // buffer pixels, origin top left
    if (c.clipped) {
      auto clip = ClipRectNode::create(Rect(clipPx.origin.x, 768 - clipPx.getMaxY(), 60, 50));
      clip->to(scene);
      s->to(clip);
    } else {
      s->to(scene);
    }
    const int fbw = c.fbWidth, fbh = c.fbWidth * 3 / 4;
    FrameBuffer own(fbw, fbh), ref(fbw, fbh);
    renderOwnAndCairo(own, ref);

    const float ppd = float(fbw) / V.w;  // buffer pixels per design unit
    const Size cs = s->getContentSize();
    const float mx = 1.5f / (c.sx * ppd), my = 1.5f / (c.sy * ppd);
    // The picture's pixel bounds, with a margin; the rest of both buffers is the clear colour.
    int x0 = fbw, y0 = fbh, x1 = 0, y1 = 0;
    for (Point corner : {Point(0, 0), Point(cs.width, 0), Point(0, cs.height), Point(cs.width, cs.height)}) {
      Point w = s->convertToWorldSpace(corner);
      x0 = std::min(x0, int(w.x * ppd) - 4);
      x1 = std::max(x1, int(w.x * ppd) + 4);
      y0 = std::min(y0, int((V.h - w.y) * ppd) - 4);
      y1 = std::max(y1, int((V.h - w.y) * ppd) + 4);
    }
    EXPECT_EQ(own.pixel(x0 - 1, y0 - 1), 0xff000000u);
    int inside = 0, drawn = 0, worst = 0, edgeWorst = 0, differ = 0;
    for (int py = std::max(0, y0); py < std::min(fbh, y1); ++py)
      for (int px = std::max(0, x0); px < std::min(fbw, x1); ++px) {
        Point local = s->convertToNodeSpace(Point((px + 0.5f) / ppd, V.h - (py + 0.5f) / ppd));
        bool in = local.x > mx && local.x < cs.width - mx && local.y > my && local.y < cs.height - my;
        bool out = local.x < -mx || local.x > cs.width + mx || local.y < -my || local.y > cs.height + my;
        if (c.clipped) {
          bool inClip = px > clipPx.origin.x && px < clipPx.getMaxX() - 1 && py > clipPx.origin.y &&
                        py < clipPx.getMaxY() - 1;
          bool outClip = px < clipPx.origin.x || px >= clipPx.getMaxX() || py < clipPx.origin.y ||
                         py >= clipPx.getMaxY();
          in = in && inClip;
          out = out || outClip;
        }
        uint32_t a = own.pixel(px, py), b = ref.pixel(px, py);
        differ += a != b;
        if (out) {
          ASSERT_EQ(a, b) << px << "," << py;
          continue;
        }
        const int diff = channelDiff(a, b);
        if (!in) {
          edgeWorst = std::max(edgeWorst, diff);
          continue;
        }
        ++inside;
        if (a != 0xff000000u) ++drawn;
        worst = std::max(worst, diff);
      }
    EXPECT_GT(inside, 40);
    EXPECT_GT(drawn, inside / 2);
    EXPECT_LE(worst, 2);
    EXPECT_GT(differ, 0);      // drawn by the blitter: its edge coverage is not Cairo's to the byte
    EXPECT_LE(edgeWorst, 32);  // but close to it
  }
}

struct ScaledOverCase {
  const char* label;
  float sx, sy;
  bool flip;
  int opacity;
  bool noAlpha;  // stored without alpha
};

// Scaled, unturned pictures with opaque, clear and see-through parts, over a striped backdrop:
// the blitter's wide steps store opaque runs without reading the target and leave clear ones
// as they are, and still give Cairo's pixels inside the picture, close to them at its edges,
// and the backdrop untouched around it.
TEST_F(RenderTest, ScaledPicturesOverABackdropMatchCairo) {
  // 26x18: columns 0-8 opaque, 9-16 clear, 17-25 see-through (alpha rising to the right).
  auto picture = [](cairo_format_t format) {
    cairo_surface_t* img = cairo_image_surface_create(format, 26, 18);
    unsigned char* data = cairo_image_surface_get_data(img);
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 26; ++x) {
        uint32_t a = x < 9 ? 255 : x < 17 ? 0 : 60 + (x - 17) * 20;
        if (format == CAIRO_FORMAT_RGB24) a = 255;
        uint32_t r = (x * 9) * a / 255, g = (y * 13) * a / 255, b = (230 - x * 8) * a / 255;
        uint32_t top = format == CAIRO_FORMAT_RGB24 ? 0 : a;  // the unused byte left clear
        reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(img))[x] =
            top << 24 | r << 16 | g << 8 | b;
      }
    cairo_surface_mark_dirty(img);
    return std::make_shared<Texture>(img, "test/parts.png", false);
  };
  auto parts = picture(CAIRO_FORMAT_ARGB32), opaque = picture(CAIRO_FORMAT_RGB24);
  const std::vector<ScaledOverCase> cases = {
      {"enlarged a quarter", 1.25f, 1.25f, false, 255, false},
      {"stretched to an odd width, flipped", 1.9f, 0.7f, true, 255, false},
      {"enlarged and faded", 2.2f, 1.5f, false, 150, false},
      {"stored without alpha, shrunk across", 0.8f, 1.3f, false, 255, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    scene->removeAllChildren();
    // Stripes 7 units wide of changing colour and alpha under all of the picture.
    for (int i = 0; i < 20; ++i)
      LayerColor::create({uint8_t(40 + i * 9), uint8_t(200 - i * 7), uint8_t(i * 12), uint8_t(150 + i * 5)}, {7, 300})
          ->p(440.f + 7 * i, 240)
          ->to(scene);
    auto s = Sprite::create();
    s->setTexture(c.noAlpha ? opaque : parts);
    s->p(512.3f, 384.6f)->scale(c.sx, c.sy)->flipX(c.flip)->opacity(c.opacity)->to(scene);
    FrameBuffer own(1024, 768), ref(1024, 768);
    renderOwnAndCairo(own, ref);

    AroundSprite r;
    ASSERT_NO_FATAL_FAILURE(compareAroundSprite(own, ref, s.get(), 1.5f / c.sx, 1.5f / c.sy, 430, 300, 600, 470, r));
    const auto& [inside, worst, edgeWorst, differ] = r;
    EXPECT_GT(inside, 200);
    EXPECT_LE(worst, 2);
    EXPECT_GT(differ, 0);  // drawn by the blitter
    EXPECT_LE(edgeWorst, 32);
  }
}

// A picture drawn by the engine's copy and by Cairo: where, how big, flipped, faded, clipped,
// from a part of its sheet, stored without alpha.
struct PictureCase {
  const char* label;
  Point at;
  float scale;
  bool flipX, flipY;
  int opacity;
  bool clipped, subRect, opaque;
};

// Shows `c`'s picture over a backdrop (so it composites over something), tiled over `tiled`
// when given, in a clip of `clip` when the case is clipped.
std::shared_ptr<Sprite> showCase(Node* scene, const PictureCase& c, const std::shared_ptr<Texture>& picture,
                                 Rect clip, std::optional<Size> tiled) {
  scene->removeAllChildren();
  LayerColor::create({40, 90, 160, 200}, {1024, 768})->to(scene);
  auto s = Sprite::create();
  s->setTexture(picture);
  if (c.subRect) s->setTextureRect(Rect(5, 3, 20, 15));
  if (tiled) s->setTiled(*tiled);
  s->p(c.at)->flipX(c.flipX)->opacity(c.opacity)->scale(c.scale);
  s->setFlippedY(c.flipY);
  if (c.clipped) {
    auto box = ClipRectNode::create(clip);
    box->to(scene);
    s->to(box);
  } else {
    s->to(scene);
  }
  return s;
}

// Unturned, unscaled pictures are copied over by the engine itself: the very pixels Cairo gives.
TEST_F(RenderTest, PlainPicturesMatchCairoToTheByte) {
  auto ramp = rampPicture(CAIRO_FORMAT_ARGB32, "test/plain.png"),
       opaque = rampPicture(CAIRO_FORMAT_RGB24, "test/plain.png");
  const std::vector<PictureCase> cases = {
      {"plain", {300.5f, 200}, 1, false, false, 255, false, false, false},
      {"faded", {301, 199.5f}, 1, false, false, 100, false, false, false},
      {"flipped across", {302, 201}, 1, true, false, 255, false, false, false},
      {"flipped both ways and faded", {303, 202}, 1, true, true, 180, false, false, false},
      {"in a clip", {305, 203}, 1, false, false, 255, true, false, false},
      {"part of a sheet", {306, 204}, 1, false, false, 255, false, true, false},
      {"half off the buffer", {5, 760}, 1, false, false, 255, false, false, false},
      {"opaque, no alpha", {307, 205}, 1, false, true, 255, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto s = showCase(scene.get(), c, c.opaque ? opaque : ramp, Rect(290, 195, 20, 12), std::nullopt);
    FrameBuffer own(1024, 768), ref(1024, 768);
    renderOwnAndCairo(own, ref);
    int differ = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) differ += own.pixel(x, y) != ref.pixel(x, y);
    EXPECT_EQ(differ, 0);
    Point mid = s->convertToWorldSpace(Point(s->getContentSize().width / 2, s->getContentSize().height / 2));
    if (!c.clipped) {
      EXPECT_NE(at(own, mid.x, mid.y), at(own, 1000, 10));  // the picture is there
    }
  }
}

// Tiled pictures are repeated by the engine itself: unscaled at whole pixels Cairo's pixels to
// the byte, partial tiles at the area's edges included; off whole pixels or scaled, sampled as
// scaled pictures are (Cairo's pixels inside the area bar rounding, close to them at its edges,
// nothing drawn around it).
TEST_F(RenderTest, TiledPicturesMatchCairo) {
  auto ramp = rampPicture(CAIRO_FORMAT_ARGB32, "test/tile.png"),
       opaque = rampPicture(CAIRO_FORMAT_RGB24, "test/tile.png");
  // A sprite's place is its centre: areas of odd sizes stand on half units at whole pixels.
  const std::vector<PictureCase> cases = {
      {"plain", {300.5f, 200.5f}, 1, false, false, 255, false, false, false},
      {"faded", {301.5f, 199.5f}, 1, false, false, 100, false, false, false},
      {"flipped across", {302.5f, 201.5f}, 1, true, false, 255, false, false, false},
      {"flipped both ways and faded", {303.5f, 202.5f}, 1, true, true, 180, false, false, false},
      {"in a clip", {305.5f, 203.5f}, 1, false, false, 255, true, false, false},
      {"from inside the sheet", {306.5f, 204.5f}, 1, false, false, 255, false, true, false},
      {"half off the buffer", {20.5f, 760.5f}, 1, false, false, 255, false, false, false},
      {"opaque, no alpha", {307.5f, 205.5f}, 1, false, true, 255, false, false, true},
      {"off whole pixels", {300.3f, 200.8f}, 1, false, false, 255, false, false, false},
      {"off whole pixels, flipped and faded", {300.7f, 200.2f}, 1, true, false, 150, false, true, false},
      {"scaled", {300.5f, 200.5f}, 1.6f, false, false, 255, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto s = showCase(scene.get(), c, c.opaque ? opaque : ramp, Rect(260, 180, 50, 30), Size(131, 57));
    FrameBuffer own(1024, 768), ref(1024, 768);
    renderOwnAndCairo(own, ref);
    const bool exact = c.scale == 1 && c.at.x == std::floor(c.at.x) + 0.5f && c.at.y == std::floor(c.at.y) + 0.5f;
    const float margin = 1.5f / c.scale;
    AroundSprite r;
    ASSERT_NO_FATAL_FAILURE(compareAroundSprite(own, ref, s.get(), margin, margin, 0, 0, 1024, 768, r));
    const auto& [inside, worst, edgeWorst, differ] = r;
    if (exact) {
      EXPECT_EQ(differ, 0);
    } else {
      EXPECT_GT(inside, 5000);
      EXPECT_LE(worst, 2);
      EXPECT_GT(differ, 0);  // drawn by the blitter: its edge coverage is not Cairo's to the byte
      EXPECT_LE(edgeWorst, 32);
    }
    // Drawn at all: the area's corner is not the backdrop.
    Point corner = s->convertToWorldSpace(Point(3, 3));
    if (!c.clipped) {
      EXPECT_NE(at(own, corner.x, corner.y), at(own, 1000, 10));
    }
  }
}

TEST_F(RenderTest, AStandInsPixelsAreMadeWhenItIsFirstDrawn) {
  auto& tc = TextureCache::instance();
  tc.setManifestSize("pics/lazy_test/on.png", Size(300, 200));
  tc.setManifestSize("pics/lazy_test/off.png", Size(300, 200));
  auto on = Sprite::create("pics/lazy_test/on.png");
  auto off = Sprite::create("pics/lazy_test/off.png");
  // Sizes and hit tests need no pixels.
  EXPECT_EQ(off->getContentSize(), Size(300, 200));
  EXPECT_EQ(off->alphaAtWorld(off->convertToWorldSpace({150, 100})), 255);
  EXPECT_FALSE(on->getTexture()->hasPixels());
  on->p(500, 400)->to(scene);
  off->p(3000, 400)->to(scene);
  FrameBuffer fb(1024, 768);
  render(fb);
  EXPECT_TRUE(on->getTexture()->hasPixels());
  EXPECT_FALSE(off->getTexture()->hasPixels());
  EXPECT_NE(at(fb, 500, 400), 0xff000000u);
  // The window's spare time paints the rest ahead; no time, nothing.
  EXPECT_EQ(paintStandInsAhead(0), 0);
  EXPECT_FALSE(off->getTexture()->hasPixels());
  EXPECT_GE(paintStandInsAhead(1000), 1);
  EXPECT_TRUE(off->getTexture()->hasPixels());
}

// A stand-in's plain fill is composited as one colour and the inside of it is never painted for
// the engine's blitters: the same bytes as sampling a copy of its whole pixels that carries no
// such knowledge, whole, turned, scaled, flipped, faded, and through Cairo (tinted, or in a clip
// off whole pixels), which paints the rest first (checked builds paint the inside in a colour of
// its own until then, so a read of it shows). A small stand-in and a large one.
TEST_F(RenderTest, AStandInDrawsTheSameBytesAsACopyOfItsPixels) {
  auto& tc = TextureCache::instance();
  struct Case {
    const char* label;
    Point at;
    float scaleX, scaleY, turn;
    bool flipX, flipY;
    uint8_t opacity;
    bool tinted = false, clipped = false;
    bool paintedWhole = false;  // drawn through Cairo, or shrunk far enough to be painted whole
  };
  const std::vector<Case> cases = {
      {"whole pixels", {400, 300}, 1, 1, 0, false, false, 255},
      {"whole pixels, faded", {401, 300}, 1, 1, 0, false, false, 120},
      {"flipped across x", {402, 301}, 1, 1, 0, true, false, 255},
      {"flipped both ways", {403, 302}, 1, 1, 0, true, true, 200},
      {"half off the buffer", {20, 740}, 1, 1, 0, false, false, 255},
      {"scaled up", {500.3f, 380.6f}, 1.7f, 1.3f, 0, false, false, 255},
      {"scaled up a lot", {500.3f, 380.6f}, 4.5f, 3.2f, 0, false, false, 255},
      {"scaled down, faded", {500.5f, 380}, 0.6f, 0.8f, 0, false, false, 90},
      {"shrunk to a strip", {500.5f, 380}, 0.11f, 0.3f, 0, false, false, 255, false, false, true},
      {"shrunk to a third", {500.5f, 380}, 0.34f, 0.4f, 0, false, false, 255},
      {"shrunk and turned", {500.5f, 380}, 0.2f, 0.25f, 12, false, false, 255, false, false, true},
      {"scaled and flipped", {510, 390.2f}, 1.2f, 1.2f, 0, true, false, 255},
      {"turned a little", {512.4f, 384.7f}, 1, 1, 5, false, false, 255},
      {"turned and grown", {512, 384}, 1.2f, 1.2f, -33, false, false, 255},
      {"turned, faded, flipped", {520.7f, 370}, 0.9f, 1.1f, 20, false, true, 150},
      {"tinted", {404, 303}, 1, 1, 0, false, false, 255, true, false, true},
      {"tinted, flipped and scaled", {404, 303}, 1.3f, 1.1f, 0, true, false, 255, true, false, true},
      {"in a clip off whole pixels", {405.5f, 304}, 1.1f, 1, 0, false, false, 255, false, true, true},
  };
  for (Size size : {Size(260, 150), Size(2600, 400)}) {
    const std::string path = "pics/plain_test/a wide stand-in with a label " + std::to_string(int(size.width)) + ".png";
    tc.setManifestSize(path, size);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(int(size.width)));
      tc.unload(path);
      auto standIn = Sprite::create(path);
      ASSERT_TRUE(standIn->getTexture()->isPlaceholder());
      cairo_surface_t* shown = surfaceShownMirrored(*standIn->getTexture(), c.flipX, c.flipY);
      ASSERT_TRUE(plainArea(shown));
      ASSERT_TRUE(standInPartlyPainted(shown));
      // The copy holds the pixels the stand-in paints there, all of them (its label mirrored when
      // it shows so), from a stand-in of its own.
      Texture twin(path, int(size.width), int(size.height));
      cairo_surface_t* full = surfaceShownMirrored(twin, c.flipX, c.flipY);
      completeStandIn(full);
      ASSERT_FALSE(standInPartlyPainted(full));
      cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(size.width), int(size.height));
      cairo_t* cr = cairo_create(copy);
      cairo_set_source_surface(cr, full, 0, 0);
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_paint(cr);
      cairo_destroy(cr);
      auto plainCopy = Sprite::create();
      plainCopy->setTexture(std::make_shared<Texture>(copy, "copy.png", false));
      FrameBuffer a(1024, 768), b(1024, 768);
      for (auto [s, fb] : {std::pair{standIn, &a}, std::pair{plainCopy, &b}}) {
        scene->removeAllChildren();
        LayerColor::create({40, 90, 160, 200}, {1024, 768})->to(scene);
        s->p(c.at)->flipX(c.flipX)->opacity(c.opacity);
        s->setFlippedY(c.flipY);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setRotation(c.turn);
        if (c.tinted) s->setColor(Color3(250, 120, 60));
        if (c.clipped) {
          auto clip = ClipRectNode::create(Rect(150.5f, 120.25f, 700, 500));
          clip->to(scene);
          s->to(clip);
        } else {
          s->to(scene);
        }
        render(*fb);
      }
      int differ = 0;
      for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) differ += a.pixel(x, y) != b.pixel(x, y);
      EXPECT_EQ(differ, 0);
      EXPECT_NE(at(a, c.at.x, c.at.y), at(a, 1000, 10));  // the picture is there
      // Only Cairo and a far shrink needed the inside painted.
      EXPECT_EQ(standInPartlyPainted(shown), !c.paintedWhole);
    }
  }
}

TEST_F(RenderTest, PictureFromAFileKeepsItsAlphaTheRightWayUp) {
  // 40x20: top half opaque red, bottom half clear.
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20);
  cairo_t* cr = cairo_create(img);
  cairo_set_source_rgba(cr, 1, 0, 0, 1);
  cairo_rectangle(cr, 0, 0, 40, 10);
  cairo_fill(cr);
  cairo_destroy(cr);
  ASSERT_TRUE(writePng(img, (dir / "pics" / "flag.png").string()));
  cairo_surface_destroy(img);
  auto& tc = TextureCache::instance();
  tc.setSearchPaths({(dir / "nowhere").string(), dir.string()});
  ASSERT_TRUE(tc.resolve("pics/flag.png"));

  auto s = Sprite::create("pics/flag.png");
  EXPECT_FALSE(s->getTexture()->isPlaceholder());
  EXPECT_EQ(s->getContentSize(), Size(40, 20));
  s->p(100, 100)->to(scene);
  EXPECT_EQ(s->alphaAtWorld(s->convertToWorldSpace({5, 15})), 255);
  EXPECT_EQ(s->alphaAtWorld(s->convertToWorldSpace({5, 5})), 0);
  s->flipX();
  s->setFlippedY(true);
  EXPECT_EQ(s->alphaAtWorld(s->convertToWorldSpace({5, 5})), 255);
  s->setFlippedY(false);

  FrameBuffer fb(1024, 768);
  render(fb);
  EXPECT_EQ(at(fb, 100, 105), 0xffff0000u);  // upper half of the sprite
  EXPECT_EQ(at(fb, 100, 95), 0xff000000u);   // lower half shows the clear colour

  // Unloading drops the cached texture; the next use reads the file again.
  auto first = tc.get("pics/flag.png");
  tc.unload("pics/flag.png");
  EXPECT_FALSE(tc.has("pics/flag.png"));
  EXPECT_NE(tc.get("pics/flag.png"), first);
}

}  // namespace
}  // namespace town::testing
