/*
 * Draws a node tree into a Cairo image surface. FrameBuffer::render clears the surface, builds the
 * matrix from design units to pixels and passes a RenderContext to the root's visit. push swaps in
 * a node's world transform, opacity and colour and returns the old ones for pop to restore.
 * Neither touches Cairo's own matrix, so applyNodeSpace or applyPictureSpace must run after a push
 * for drawing to land in the new space.
 */
#include "engine/render.h"

#include "engine/node.h"
#include "engine/texture.h"

namespace town {

cairo_matrix_t toCairo(const Affine& a) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, a.a, a.b, a.c, a.d, a.tx, a.ty);
  return m;
}

RenderContext::RenderContext(cairo_t* cr, const Affine& designToPixels) : cr_(cr), base_(designToPixels) {}

void RenderContext::applyNodeSpace() const {
  cairo_matrix_t m = toCairo(base_ * world_);
  cairo_set_matrix(cr_, &m);
}

void RenderContext::applyPictureSpace(float height) const {
  // Picture y = 0 becomes node y = height, and picture y = height becomes 0.
  Affine flip{1, 0, 0, -1, 0, height};
  cairo_matrix_t m = toCairo(base_ * world_ * flip);
  cairo_set_matrix(cr_, &m);
}

bool RenderContext::offScreen(float w, float h) const {
  if (deviceW_ <= 0 || deviceH_ <= 0) return false;
  Rect r = (base_ * world_).applyRect(Rect(Point(), Size(w, h)));
  // A pixel of margin for antialiased edges.
  return r.getMaxX() < -1 || r.getMaxY() < -1 || r.getMinX() > deviceW_ + 1 || r.getMinY() > deviceH_ + 1;
}

RenderContext::Saved RenderContext::push(const Affine& world, float opacity, const Color3& color) {
  Saved s{world_, opacity_, color_};
  world_ = world;
  opacity_ = opacity;
  color_ = color;
  return s;
}

void RenderContext::pop(const Saved& s) {
  world_ = s.world;
  opacity_ = s.opacity;
  color_ = s.color;
}

FrameBuffer::FrameBuffer(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

FrameBuffer::~FrameBuffer() { cairo_surface_destroy(surface_); }

void FrameBuffer::render(Node* root, Size design, Color3 clear) {
  cairo_t* cr = cairo_create(surface_);
  cairo_set_source_rgb(cr, clear.r / 255.0, clear.g / 255.0, clear.b / 255.0);
  cairo_paint(cr);
  // Without a root or with an empty design the buffer is still cleared, but lastDrawn_ keeps its
  // earlier count.
  if (root && design.width > 0 && design.height > 0) {
    // Design units, origin bottom left, to pixels, origin top left.
    float sx = float(width_) / design.width;
    float sy = float(height_) / design.height;
    // The negative y scale needs the shift by height_: with 600 pixels for 300 units, y = 0 lands
    // on 600 and y = 300 on 0.
    Affine base{sx, 0, 0, -sy, 0, float(height_)};
    RenderContext ctx(cr, base);
    ctx.setDeviceBounds(width_, height_);
    root->visit(ctx);
    lastDrawn_ = ctx.drawnNodes;
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
}

bool FrameBuffer::writePng(const std::string& path) const { return town::writePng(surface_, path); }

uint32_t FrameBuffer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}

}  // namespace town
