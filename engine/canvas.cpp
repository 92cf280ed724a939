/*
 * Keeps an ARGB32 Cairo surface in a shared texture that nodes are painted into and that can be
 * read back, saved, cached or shown as a picture. begin opens the one Cairo context and end closes
 * it; drawNode and clear use an open context, or open and close their own when there is none. In
 * canvas units y runs up from the bottom, on the surface it runs down from the top, so drawNode
 * and alphaAt flip it.
 */
#include "engine/canvas.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/redraw.h"
#include "engine/render.h"
#include "engine/sprite.h"

namespace town {

namespace {

constexpr int kMaxCanvasSide = 8192;

void logCanvas(const std::string& line) {
  if (!std::getenv("TOWN_QUIET")) std::cerr << "canvas: " << line << "\n";
}

}  // namespace

std::shared_ptr<RenderCanvas> RenderCanvas::create(float width, float height) {
  // Negated comparisons refuse NaN as well, before the size is turned into integers.
  if (!(width > 0) || !(height > 0) || width > kMaxCanvasSide || height > kMaxCanvasSide) {
    logCanvas("cannot make a canvas of " + std::to_string(width) + " x " + std::to_string(height));
    return nullptr;
  }
  // Fractions round up, so 100.2 x 50 makes a surface of 101 x 50.
  int w = int(std::ceil(width)), h = int(std::ceil(height));
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    // Cairo hands back an error surface rather than null, and that still has to be destroyed.
    cairo_surface_destroy(surf);
    logCanvas("no memory for a canvas of " + std::to_string(w) + " x " + std::to_string(h));
    return nullptr;
  }
  auto c = std::make_shared<RenderCanvas>();
  c->width_ = w;
  c->height_ = h;
  c->texture_ = std::make_shared<Texture>(surf, "", false);
  return c;
}

RenderCanvas::~RenderCanvas() {
  if (cr_) cairo_destroy(cr_);
}

void RenderCanvas::begin() {
  // A second begin keeps the open context, so nested calls do not stack and the first end closes
  // the drawing.
  if (cr_ || !texture_) return;
  cr_ = cairo_create(texture_->surface());
}

void RenderCanvas::beginWithClear(const Color4F& c) {
  begin();
  clear(c);
}

void RenderCanvas::end() {
  if (!cr_) return;
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_flush(texture_->surface());
  // Whatever was drawn between begin and end shows through the canvas's picture.
  markFrameDirty();
}

void RenderCanvas::drawNode(Node& node) {
  if (!texture_) return;
  bool own = !cr_;
  if (own) begin();
  // Canvas units, origin bottom left, to surface pixels, origin top left.
  RenderContext ctx(cr_, Affine{1, 0, 0, -1, 0, float(height_)});
  markFrameDirty();
  cairo_save(cr_);
  drawingInto_ = true;
  node.visit(ctx);
  drawingInto_ = false;
  cairo_restore(cr_);
  if (own) end();
}

void RenderCanvas::clear(const Color4F& c) {
  if (!texture_) return;
  bool own = !cr_;
  if (own) begin();
  markFrameDirty();
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_reset_clip(cr_);
  // SOURCE replaces the pixels, alpha included; with OVER a transparent colour would leave the old
  // picture standing.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
  cairo_paint(cr_);
  cairo_restore(cr_);
  if (own)
    end();
  else
    cairo_surface_flush(texture_->surface());
}

uint32_t RenderCanvas::pixel(int x, int y) const {
  if (!texture_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  cairo_surface_t* s = texture_->surface();
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}

int RenderCanvas::alphaAt(float x, float y) const {
  int px = int(std::floor(x));
  int py = height_ - 1 - int(std::floor(y));
  // With a height of 100, y = 0.5 reads row 99 and y = 99.5 row 0; y = 100 gives row -1 and so
  // returns 0.
  if (x < 0 || y < 0 || px >= width_ || py < 0) return 0;
  return int(pixel(px, py) >> 24);
}

int RenderCanvas::alphaAtWorld(const Point& world) const {
  Point p = canvasPointFromWorld(world);
  return alphaAt(p.x, p.y);
}

bool RenderCanvas::saveToFile(const std::string& path) const {
  if (!texture_ || path.empty()) return false;
  if (!writePng(texture_->surface(), path)) {
    logCanvas("could not write \"" + path + "\"");
    return false;
  }
  return true;
}

void RenderCanvas::registerTexture(const std::string& name) const {
  if (texture_ && !name.empty()) TextureCache::instance().put(name, texture_);
}

void RenderCanvas::draw(RenderContext& ctx) {
  // A canvas inside the tree being drawn into it does not paint itself onto itself.
  if (!texture_ || drawingInto_ || ctx.opacity() <= 0) return;
  if (cr_) cairo_surface_flush(texture_->surface());
  ctx.drawnNodes++;
  // Moves the picture by half its size, (-100, -50) for 200 x 100, so that its centre falls on the
  // node's origin.
  auto saved = ctx.push(ctx.world() * Affine{1, 0, 0, 1, -width_ / 2.0f, -height_ / 2.0f},
                        ctx.opacity(), ctx.color());
  Size s{float(width_), float(height_)};
  paintTexture(ctx, texture_->surface(), Rect(Point(), s), s, isFlippedX(), isFlippedY(), op_);
  ctx.pop(saved);
}

}  // namespace town
