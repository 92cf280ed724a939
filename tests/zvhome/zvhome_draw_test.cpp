// The drawing pad (pens, stickers, eraser, the numbered picture files) and the easel (its
// paper pulled down, drawn on with the home's pens, kept in its picture file and wiped).
#include <cairo.h>

#include <filesystem>

#include "app/zvhome/node/S_drawBorad.h"
#include "app/zvhome/node/S_drawPaper.h"
#include "app/zvhome/node/draw/Draw.h"
#include "app/zvhome/node/draw/DrawItem.h"
#include "app/zvhome/node/draw/DrawPopup.h"
#include "app/zvhome/node/draw/DrawScrollview.h"
#include "app/zvhome/node/draw/DrawTools.h"
#include "engine/texture.h"
#include "host/props/generic_prop.h"
#include "host/services/analytics.h"
#include "host/services/files.h"
#include "zvhome_plays_fixture.h"

namespace town::zvhome {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r = 0, g = 0, b = 0, a = 0;
  int sum() const { return r + g + b; }
};

// A pixel of a PNG file, y counted from the bottom as nodes count it.
class Png {
 public:
  explicit Png(const std::string& path) : s_(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Png() { cairo_surface_destroy(s_); }
  bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(s_); }
  int height() const { return cairo_image_surface_get_height(s_); }
  Rgb at(float x, float yUp) const {
    int px = int(x), py = height() - 1 - int(yUp);
    auto* row = cairo_image_surface_get_data(s_) + py * cairo_image_surface_get_stride(s_);
    uint32_t v = reinterpret_cast<const uint32_t*>(row)[px];
    int a = int(v >> 24);
    auto un = [a](uint32_t c) { return a ? int(c * 255 / uint32_t(a)) : 0; };
    return {un((v >> 16) & 0xff), un((v >> 8) & 0xff), un(v & 0xff), a};
  }

 private:
  cairo_surface_t* s_;
};

class ZvhomeDrawTest : public HomePlaysTest {
 protected:
  void SetUp() override {
    HomePlaysTest::SetUp();
    // The surface at the size the pad's pictures will have.
    auto& tc = TextureCache::instance();
    const std::pair<const char*, Size> sizes[] = {{"board.png", Size(460, 330)},
                                                  {"ui/bar.png", Size(120, 380)},
                                                  {"ui/grid.png", Size(100, 90)},
                                                  {"ui/grid2.png", Size(100, 90)}};
    for (auto& [name, size] : sizes) {
      tc.setManifestSize(DrawPopup::pic(name), size);
      tc.unload(DrawPopup::pic(name));
    }
  }
  DrawPopup* openPad() {
    ml_ = enterFloor(1);
    if (!ml_) return nullptr;
    ml_->loadDrawPopup();
    seconds(0.6);
    return dynamic_cast<DrawPopup*>(ml_->_popup.get());
  }
  static Point onBoard(Draw* board, float fx, float fy) {
    Size s = board->getContentSize();
    return board->convertToWorldSpace(Point(s.width * fx, s.height * fy));
  }
  static DrawItem* cell(DrawPopup* pad, int bar, int id) {
    DrawScrollview* sv = pad->_uis[size_t(bar - 1)]->_bar.get();
    for (auto& it : sv->_items)
      if (it->_id == id) return dynamic_cast<DrawItem*>(it.get());
    return nullptr;
  }
  static Point centre(Node* n) { return n->getBoundingBoxWorld().center(); }
  static std::string drawingPath(int n) {
    return cameraPhotoPath() + "/drawBoard/" + std::to_string(n) + ".png";
  }
  MainLayer* ml_ = nullptr;
};

TEST_F(ZvhomeDrawTest, DrawingStampedErasedAndSavedAsTheNextNumber) {
  DrawPopup* pad = openPad();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->className(), "CakePopup");
  EXPECT_TRUE(pad->_uis[0]->_isPitchOn);
  EXPECT_TRUE(pad->_uis[0]->_bar->isVisible());
  EXPECT_FALSE(pad->_uis[1]->_bar->isVisible());
  Draw* board = pad->_drawBoard.get();
  ASSERT_NE(board, nullptr);
  // A tap on pen cell 2 recolours the pen (red) and marks the cell.
  tap(centre(cell(pad, 1, 2)));
  EXPECT_EQ(pad->_pen->_id, 2);
  EXPECT_TRUE(cell(pad, 1, 2)->_isTouch);
  // A red stroke across the upper part of the surface.
  drag(onBoard(board, 0.15f, 0.75f), onBoard(board, 0.85f, 0.75f), 20);
  // A sticker of bar 2 dragged onto the lower left of the surface.
  tap(centre(pad->_uis[1].get()));
  seconds(0.3);
  ASSERT_TRUE(pad->_uis[1]->_bar->isVisible());
  Point sticker = onBoard(board, 0.25f, 0.3f);
  drag(centre(cell(pad, 2, 1)), sticker, 15);
  seconds(0.4);
  EXPECT_EQ(soundStarts("sfx26106084"), 1);  // the slap of an odd cell
  EXPECT_TRUE(cell(pad, 2, 1)->_isTouch);
  // The eraser rubs a band down through the stroke.
  {
    DrawEarser* e = pad->_earser.get();
    ASSERT_NE(e, nullptr);
    Point from = centre(e);
    touchDispatcher().began(900, from);
    steps(1);
    Point top = onBoard(board, 0.7f, 0.95f), bottom = onBoard(board, 0.7f, 0.55f);
    touchDispatcher().moved(900, top);
    steps(1);
    for (int i = 1; i <= 10; ++i) {
      touchDispatcher().moved(900, top + (bottom - top) * (float(i) / 10));
      steps(1);
    }
    touchDispatcher().ended(900, bottom);
    seconds(0.3);
    EXPECT_EQ(e->getPosition(), e->_homePos);  // back in its box
  }
  EXPECT_EQ(ST.getNumber(DrawPopup::kIndexKey).value_or(1), 1);  // the first-run default
  Handle<DrawPopup> held(pad->selfAs<DrawPopup>());
  pad->onCloseButton();
  seconds(0.8);
  EXPECT_TRUE(isNodeGone(held));
  EXPECT_FALSE(ml_->_noTouch);
  EXPECT_EQ(ST.getNumber(DrawPopup::kIndexKey).value_or(0), 2);
  ASSERT_TRUE(fs::exists(drawingPath(2)));
  Png png(drawingPath(2));
  ASSERT_TRUE(png.ok());
  Size s(460, 330);
  ASSERT_EQ(png.width(), 460);
  ASSERT_EQ(png.height(), 330);
  Rgb stroke = png.at(s.width * 0.4f, s.height * 0.75f);
  Rgb erased = png.at(s.width * 0.7f, s.height * 0.75f);
  Rgb plain = png.at(s.width * 0.4f, s.height * 0.9f);
  Rgb stuck = png.at(s.width * 0.25f - 30, s.height * 0.3f + 30);
  EXPECT_GT(stroke.r, stroke.g + 120) << "the red stroke";
  EXPECT_LT(erased.g, 70) << "the dark under-layer shows through the erased band";
  EXPECT_LT(erased.b, 20);
  EXPECT_GT(plain.sum(), erased.sum() + 60);
  EXPECT_NE(plain.sum(), stuck.sum()) << "the sticker is painted in";
  EXPECT_EQ(stroke.a, 255);
}

TEST_F(ZvhomeDrawTest, EveryClosingWritesANewPictureEvenWithoutDrawing) {
  for (int n : {2, 3}) {
    DrawPopup* pad = openPad();
    ASSERT_NE(pad, nullptr);
    pad->quit();
    seconds(0.5);
    EXPECT_EQ(ST.getNumber(DrawPopup::kIndexKey).value_or(0), n);
    EXPECT_TRUE(fs::exists(drawingPath(n)));
    leave();
  }
  // Leaving the home with the pad open saves it too.
  DrawPopup* pad = openPad();
  ASSERT_NE(pad, nullptr);
  leave();
  EXPECT_TRUE(fs::exists(drawingPath(4)));
}

TEST_F(ZvhomeDrawTest, TabPressesSlidePulseAndIgnoreASecondPressMidway) {
  DrawPopup* pad = openPad();
  ASSERT_NE(pad, nullptr);
  DrawTab* t1 = pad->_uis[0].get();
  DrawTab* t2 = pad->_uis[1].get();
  DrawTab* t3 = pad->_uis[2].get();
  EXPECT_FLOAT_EQ(t1->getPositionX(), t1->_pos.x + 10);
  tap(centre(t2));
  tap(centre(t3));  // during tab 2's animation
  seconds(0.3);
  EXPECT_EQ(soundStarts("sfx26106078"), 1);
  EXPECT_EQ(soundStarts("sfx26106079"), 0);
  EXPECT_TRUE(t2->_isPitchOn);
  EXPECT_FALSE(t3->_isPitchOn);
  EXPECT_FLOAT_EQ(t2->getPositionX(), t2->_pos.x + 10);
  EXPECT_FLOAT_EQ(t1->getPositionX(), t1->_pos.x);
  EXPECT_TRUE(t2->_bar->isVisible());
  EXPECT_FALSE(t1->_bar->isVisible());
  // The selected tab again: its sound and pulse, no slide.
  tap(centre(t2));
  seconds(0.05);
  EXPECT_LT(t2->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(t2->getPositionX(), t2->_pos.x + 10);
  seconds(0.3);
  EXPECT_EQ(soundStarts("sfx26106078"), 2);
  EXPECT_FLOAT_EQ(t2->getPositionX(), t2->_pos.x + 10);
}

TEST_F(ZvhomeDrawTest, StickerOffTheSurfaceFallsBackAndPenDraggedOutTakesOver) {
  DrawPopup* pad = openPad();
  ASSERT_NE(pad, nullptr);
  Draw* board = pad->_drawBoard.get();
  // A pen dragged out of bar 1 replaces the pen and draws while it is dragged.
  Handle<DrawPen> first = pad->_pen;
  int before = board->_stamps;
  Point release = onBoard(board, 0.5f, 0.5f);
  drag(centre(cell(pad, 1, 3)), release, 15);
  seconds(0.3);
  EXPECT_TRUE(isNodeGone(first));
  DrawPen* pen = pad->_pen.get();
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->_id, 3);
  EXPECT_GT(board->_stamps, before);
  EXPECT_NEAR(pen->worldpoint().x, release.x, 1);
  EXPECT_TRUE(cell(pad, 1, 3)->_isTouch);
  // A sticker let go far from the surface is refused, its cell highlighted all the same.
  tap(centre(pad->_uis[1].get()));
  seconds(0.3);
  int stamps = board->_stamps;
  Point from = centre(cell(pad, 2, 2));
  drag(from, Point(V.w - 5, from.y), 10);
  seconds(0.6);
  EXPECT_EQ(soundStarts("sfx26106083"), 1);
  EXPECT_EQ(board->_stamps, stamps);
  EXPECT_TRUE(cell(pad, 2, 2)->_isTouch);
  // Stroke lengths: 30 units stamp at 0, 11 and 22; a point stamps nothing.
  int k = board->_stamps;
  board->draw(release, release + Point(30, 0), Color3(1, 2, 3));
  EXPECT_EQ(board->_stamps, k + 3);
  board->draw(release, release, std::nullopt);
  EXPECT_EQ(board->_stamps, k + 3);
}

// ---------------- The easel ----------------

class ZvhomeEaselTest : public HomePlaysTest {
 protected:
  S_drawBorad* stand() { return findNode<S_drawBorad>(ml_); }
  static float bandBottom(S_drawPaper* paper) { return paper->_clip->getClippingRegion().origin.y; }
  static Point canvasWorld(S_drawPaper* paper, Point c) {
    RenderCanvas* canvas = paper->_render.get();
    Size s = canvas->canvasSize();
    return canvas->convertToWorldSpace(Point(c.x - s.width / 2, c.y - s.height / 2));
  }
  static void openStand(S_drawBorad* st) {
    float top = st->_hold->worldpoint().y;
    st->onTouchBegan2(0, top - 19, {});
    seconds(0.6);
  }
  int events(const std::string& name) const {
    int n = 0;
    for (auto& e : analytics().events()) n += e.name == name;
    return n;
  }
  MainLayer* ml_ = nullptr;
};

TEST_F(ZvhomeEaselTest, ClosedStandOpensOnlyFromItsTop) {
  ml_ = enterFloor(1);
  ASSERT_NE(ml_, nullptr);
  S_drawBorad* st = stand();
  ASSERT_NE(st, nullptr);
  S_drawPaper* paper = st->_paper.get();
  ASSERT_NE(paper, nullptr);
  EXPECT_FALSE(st->_isOpen);
  EXPECT_FLOAT_EQ(st->_offset, 119);
  EXPECT_FLOAT_EQ(st->_hold->getPositionY(), 21 + 119);
  EXPECT_FLOAT_EQ(bandBottom(paper), 10 + 119);  // the paper is rolled up
  // Closed: stroke points are dropped.
  Point mid = canvasWorld(paper, Point(24, 60));
  S_baseDrawBoard::strokeAt(nullptr, mid, DrawParams{});
  EXPECT_FALSE(paper->_isDrawn);
  float top = st->_hold->worldpoint().y;
  st->onTouchBegan2(0, top - 21, {});
  seconds(0.6);
  EXPECT_FALSE(st->_isOpen);
  openStand(st);
  EXPECT_TRUE(st->_isOpen);
  EXPECT_FALSE(st->_isMove);
  EXPECT_FLOAT_EQ(st->_hold->getPositionY(), 21);
  EXPECT_FLOAT_EQ(bandBottom(paper), 10);
  Value entry = st->_myInfo;  // the saved entry itself
  leave();
  EXPECT_TRUE(entry.get("params").get("isOpen").truthy());
}

TEST_F(ZvhomeEaselTest, BrushPenDrawingIsKeptForTheNextVisitAndWipedByAReset) {
  ml_ = enterFloor(1);
  ASSERT_NE(ml_, nullptr);
  openStand(stand());
  S_drawPaper* paper = stand()->_paper.get();
  auto* pen = findNode<GenericProp>(
      ml_, [](GenericProp* p) { return p->className() == "D_pen" && p->_tag == 1; });
  ASSERT_NE(pen, nullptr);
  std::string file = S_drawBorad::paperPath(1);
  EXPECT_FALSE(fs::exists(file));
  // The child drags the brush pen across the paper by its tip.
  Point grip = pen->getBoundingBoxWorld().center();
  Point tipToGrip = grip - pen->worldpoint();
  Point a = canvasWorld(paper, Point(15, 60)), b = canvasWorld(paper, Point(35, 60));
  touchDispatcher().began(950, grip);
  steps(1);
  for (int i = 0; i <= 12; ++i) {
    touchDispatcher().moved(950, a + (b - a) * (float(i) / 12) + tipToGrip);
    steps(1);
  }
  touchDispatcher().ended(950, b + tipToGrip);
  seconds(1.0);
  EXPECT_EQ(events("recordzvmkfst080"), 1);  // once per pen, however long it draws
  RenderCanvas* canvas = paper->_render.get();
  EXPECT_EQ(canvas->alphaAt(25, 60), 0) << "the brush blots the paper through";
  EXPECT_GT(canvas->alphaAt(25, 110), 0);
  EXPECT_TRUE(fs::exists(file));
  leave();
  // The next visit starts from the saved picture, with the stand still open.
  ml_ = enterFloor(1);
  S_drawBorad* st = stand();
  ASSERT_NE(st, nullptr);
  EXPECT_TRUE(st->_isOpen);
  paper = st->_paper.get();
  EXPECT_EQ(paper->_imgTexture, file);
  EXPECT_EQ(paper->_render->alphaAt(25, 60), 0);
  EXPECT_GT(paper->_render->alphaAt(25, 110), 0);
  // A tap on the open stand rolls up, wipes, deletes the file and rolls down in 1 s.
  st->onTouchBegan2(0, 0, {});
  seconds(0.3);
  st->onTouchBegan2(0, 0, {});  // during the reset
  EXPECT_EQ(soundStarts("sfx26116026"), 1);
  seconds(0.8);
  EXPECT_FALSE(st->_isMove);
  EXPECT_FALSE(st->_ignoreTouch);
  EXPECT_TRUE(st->_isOpen);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_GT(paper->_render->alphaAt(25, 60), 0);
  EXPECT_FLOAT_EQ(bandBottom(paper), 10);
}

TEST_F(ZvhomeEaselTest, OtherToolsPaintAndAnEraserPaintsThePaperBack) {
  ml_ = enterFloor(1);
  ASSERT_NE(ml_, nullptr);
  openStand(stand());
  S_drawPaper* paper = stand()->_paper.get();
  RenderCanvas* canvas = paper->_render.get();
  auto pen = std::make_shared<GenericProp>();
  pen->setClassInfo("D_crayon", "D_crayon");
  Value params = Value::table();
  params["tag"] = 2;
  pen->ctor(params);
  Point p = canvasWorld(paper, Point(24, 40));
  for (int i = 0; i < 3; ++i)
    S_baseDrawBoard::strokeAt(pen.get(), p + Point(float(i), 0), pen->drawParams());
  S_baseDrawBoard::strokeEnd(pen.get());
  EXPECT_EQ(events("recordzvmkfst081"), 1);
  uint32_t red = canvas->pixel(24, int(canvas->pixelHeight()) - 1 - 40);
  EXPECT_GT((red >> 16) & 0xff, (red >> 8 & 0xff) + 100);
  auto rubber = std::make_shared<GenericProp>();
  rubber->setClassInfo("D_eraser", "D_eraser");
  rubber->ctor(Value::table());
  S_baseDrawBoard::strokeAt(rubber.get(), p, rubber->drawParams());
  S_baseDrawBoard::strokeEnd(rubber.get());
  uint32_t back = canvas->pixel(24, int(canvas->pixelHeight()) - 1 - 40);
  EXPECT_EQ(back >> 24, 255u);
  EXPECT_NEAR(int((back >> 16) & 0xff), 254, 2);
  EXPECT_NEAR(int(back & 0xff), 237, 2);
  EXPECT_EQ(events("recordzvmkfst081"), 2);  // one per tool
  // A drawing left without its stroke end is still in the file after the visit.
  S_baseDrawBoard::strokeAt(pen.get(), p, pen->drawParams());
  leave();
  EXPECT_TRUE(fs::exists(S_drawBorad::paperPath(1)));
}

}  // namespace
}  // namespace town::zvhome
