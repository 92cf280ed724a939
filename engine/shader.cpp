#include "engine/shader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/blit.h"
#include "engine/director.h"
#include "engine/placeholder_paint.h"
#include "engine/render.h"
#include "engine/sprite.h"

namespace town {

namespace {

// What the rows of a wave's last pass show (WaveShader::motionSum): each row's class is the
// first row of the run of equal rows it lies in (kClearRow for a transparent one), `end` the
// row after its run. Empty when the picture has too many runs for the sum to follow them.
struct RowRuns {
  std::vector<int> cls, end;
};
constexpr int kClearRow = -1;

std::unordered_map<const ShaderProgram*, RowRuns>& rowRunsTable() {
  static auto* table = new std::unordered_map<const ShaderProgram*, RowRuns>();  // outlives every program
  return *table;
}

// The one picture a pass would hold when its subtree is a lone picture drawn unscaled at whole
// pixels: pass pixel (x, y) is source pixel (x - x0 + srcX, y - y0 + srcY) inside the box
// [x0, x0 + w) x [y0, y0 + h) and clear elsewhere, so a wave reads it in place of a pass.
struct PassPicture {
  const unsigned char* data = nullptr;
  int stride = 0;
  int srcX = 0, srcY = 0;
  int x0 = 0, y0 = 0, w = 0, h = 0;
  const PlainArea* plain = nullptr;
};
// The picture of the pass a program is processing, while it does (none: the pass's pixels).
thread_local const PassPicture* t_passPicture = nullptr;

// The rows of a pass, read from its pixels or from the picture it stands for, compared and
// composited as the pass's pixels would be.
class PassRows {
 public:
  PassRows(const ShaderProgram::Pixels& px, const PassPicture* pic) : px_(px), pic_(pic) {
    if (pic_) {
      c0_ = std::max(0, pic_->x0);
      c1_ = std::max(c0_, std::min(px.width, pic_->x0 + pic_->w));
    }
  }
  const uint32_t* surfaceRow(int row) const { return reinterpret_cast<const uint32_t*>(px_.data + row * px_.stride); }

  bool equal(int a, int b) const {
    if (!pic_) return std::memcmp(surfaceRow(a), surfaceRow(b), size_t(px_.width) * 4) == 0;
    const bool inA = inside(a), inB = inside(b);
    if (!inA || !inB) return inA ? clear(a) : inB ? clear(b) : true;
    const int ra = sourceRow(a), rb = sourceRow(b);
    return eachSegment([&](int u, int v) {
      const bool pa = plainAt(ra, u), pb = plainAt(rb, u);
      if (pa && pb) return true;
      if (!pa && !pb) return std::memcmp(sourceData(ra) + u, sourceData(rb) + u, size_t(v - u) * 4) == 0;
      const uint32_t* m = sourceData(pa ? rb : ra);
      return std::all_of(m + u, m + v, [&](uint32_t p) { return p == pic_->plain->pixel; });
    });
  }

  bool clear(int a) const {
    if (!pic_) {
      const uint32_t* row = surfaceRow(a);
      return std::all_of(row, row + px_.width, [](uint32_t p) { return p == 0; });
    }
    if (!inside(a)) return true;
    const int r = sourceRow(a);
    return eachSegment([&](int u, int v) {
      if (plainAt(r, u)) return pic_->plain->pixel == 0;
      return std::all_of(sourceData(r) + u, sourceData(r) + v, [](uint32_t p) { return p == 0; });
    });
  }

  uint32_t pixel(int row, int x) const {
    if (!pic_) return surfaceRow(row)[x];
    if (!inside(row) || x < c0_ || x >= c1_) return 0;
    const int r = sourceRow(row), c = x - pic_->x0 + pic_->srcX;
    return plainAt(r, c) ? pic_->plain->pixel : sourceData(r)[c];
  }

  // Columns [from, to) of pass row `row` over `out` (the target's pixel under pass column 0).
  void over(uint32_t* out, int row, int from, int to, int alpha8) const {
    if (!pic_) {
      overPixels(out + from, surfaceRow(row) + from, to - from, alpha8);
      return;
    }
    if (!inside(row)) return;
    from = std::max(from, c0_);
    to = std::min(to, c1_);
    if (from >= to) return;
    const int r = sourceRow(row);
    overPictureRow(out + from, sourceData(r), r, from - pic_->x0 + pic_->srcX, to - from, pic_->plain, alpha8);
  }

 private:
  bool inside(int row) const { return row >= pic_->y0 && row < pic_->y0 + pic_->h && c0_ < c1_; }
  int sourceRow(int row) const { return row - pic_->y0 + pic_->srcY; }
  const uint32_t* sourceData(int r) const { return reinterpret_cast<const uint32_t*>(pic_->data + size_t(r) * pic_->stride); }
  bool plainAt(int r, int c) const {
    const PlainArea* a = pic_->plain;
    if (!a || r < a->y0 || r >= a->y1 || c < a->x0 || c >= a->x1) return false;
    return !(r >= a->hy0 && r < a->hy1 && c >= a->hx0 && c < a->hx1);
  }
  // Calls f(u, v) over the source columns the pass shows, cut where the plain area and its hole
  // begin and end (so that each piece is plain or not throughout); false as soon as f is.
  template <class F>
  bool eachSegment(F f) const {
    const int s0 = c0_ - pic_->x0 + pic_->srcX, s1 = c1_ - pic_->x0 + pic_->srcX;
    int cuts[6] = {s0, s1, s1, s1, s1, s1};
    int n = 1;
    if (const PlainArea* a = pic_->plain)
      for (int c : {a->x0, a->x1, a->hx0, a->hx1})
        if (c > s0 && c < s1) {
          // In order as they come (at most four).
          int i = n++;
          for (; i > 1 && cuts[i - 1] > c; --i) cuts[i] = cuts[i - 1];
          cuts[i] = c;
        }
    cuts[n] = s1;
    for (int i = 0; i < n; ++i)
      if (cuts[i] < cuts[i + 1] && !f(cuts[i], cuts[i + 1])) return false;
    return true;
  }

  const ShaderProgram::Pixels& px_;
  const PassPicture* pic_;
  int c0_ = 0, c1_ = 0;  // the pass columns the picture covers
};

}  // namespace

namespace {

void logShader(const std::string& line) {
  if (!std::getenv("TOWN_QUIET")) std::cerr << "shader: " << line << "\n";
}

// Largest side of an off-screen pass, in pixels.
constexpr int kMaxPassSide = 4096;
// Largest pass, in pixels, whose surfaces a program keeps for the next frame (16 MB each).
constexpr size_t kKeptPassPixels = size_t(2048) * 2048;

uint32_t* pixelAt(ShaderProgram::Pixels& px, int x, int y) {
  return reinterpret_cast<uint32_t*>(px.data + y * px.stride) + x;
}

std::vector<uint32_t> copyPixels(const ShaderProgram::Pixels& px) {
  std::vector<uint32_t> out(size_t(px.width) * px.height);
  for (int y = 0; y < px.height; ++y)
    std::memcpy(&out[size_t(y) * px.width], px.data + y * px.stride, size_t(px.width) * 4);
  return out;
}

// The picture size a pass maps u and v over: the content size, else the drawn bounds.
Size pictureSize(const ShaderProgram::Pixels& px) {
  if (px.content.width > 0 && px.content.height > 0) return px.content;
  return px.bounds.size;
}

// Along which axes a program's pass may leave out what lies off screen: a pixel of the wave
// reads only its own column (and maps u over the content size, which must then be set), grey
// and tint only the pixel itself; the scroll reads across.
struct Crop {
  bool x = false, y = false;
};
Crop cropFor(const ShaderProgram& program, const Size& content) {
  const std::string name = program.name();
  if (name == "wave") return {content.width > 0 && content.height > 0, false};
  if (name == "grey" || name == "tint") return {true, true};
  return {};
}

// Narrows an axis [lo, hi) of a pass to what covers [from, to), keeping the pass's pixel grid
// (`scale` pixels a unit, counted from lo, or from hi when `fromHigh`: x counts from the left,
// y from the top) so that the pixels kept are those the whole pass would have.
void cropAxis(float* lo, float* hi, float from, float to, float scale, bool fromHigh) {
  float a = fromHigh ? *hi : *lo;
  float start = a + std::floor((from - a) * scale) / scale, end = a + std::ceil((to - a) * scale) / scale;
  start = std::max(start, *lo);
  end = std::min(end, *hi);
  if (end < start) end = start;
  *lo = start;
  *hi = end;
}

}  // namespace

// ---- Blend modes ----

bool blendFactorFromNumber(int value, BlendFactor* out) {
  switch (value) {
    case 0:
      *out = BlendFactor::Zero;
      return true;
    case 1:
      *out = BlendFactor::One;
      return true;
    case 0x300:
      *out = BlendFactor::SrcColor;
      return true;
    case 0x301:
      *out = BlendFactor::OneMinusSrcColor;
      return true;
    case 0x302:
      *out = BlendFactor::SrcAlpha;
      return true;
    case 0x303:
      *out = BlendFactor::OneMinusSrcAlpha;
      return true;
    case 0x304:
      *out = BlendFactor::DstAlpha;
      return true;
    case 0x305:
      *out = BlendFactor::OneMinusDstAlpha;
      return true;
    case 0x306:
      *out = BlendFactor::DstColor;
      return true;
    case 0x307:
      *out = BlendFactor::OneMinusDstColor;
      return true;
    default:
      return false;
  }
}

cairo_operator_t blendOperatorFor(BlendFunc f) {
  using B = BlendFactor;
  if (f.src == B::Zero && f.dst == B::OneMinusSrcAlpha) return CAIRO_OPERATOR_DEST_OUT;
  if ((f.src == B::One || f.src == B::SrcAlpha) && f.dst == B::OneMinusSrcAlpha)
    return CAIRO_OPERATOR_OVER;
  if (f.src == B::OneMinusSrcAlpha && f.dst == B::SrcColor) return CAIRO_OPERATOR_MULTIPLY;
  if (f.src == B::DstColor && (f.dst == B::Zero || f.dst == B::OneMinusSrcAlpha))
    return CAIRO_OPERATOR_MULTIPLY;
  if (f.src == B::One && f.dst == B::OneMinusSrcColor) return CAIRO_OPERATOR_SCREEN;
  if ((f.src == B::One || f.src == B::SrcAlpha) && f.dst == B::One) return CAIRO_OPERATOR_ADD;
  if (f.src == B::One && f.dst == B::Zero) return CAIRO_OPERATOR_SOURCE;
  if (f.src == B::Zero && f.dst == B::One) return CAIRO_OPERATOR_DEST;
  if (f.src == B::Zero && f.dst == B::SrcAlpha) return CAIRO_OPERATOR_DEST_IN;
  return CAIRO_OPERATOR_OVER;
}

void setBlendFunc(Sprite& sprite, BlendFunc f) { sprite.setBlendOperator(blendOperatorFor(f)); }

// ---- Shader programs ----

float ShaderProgram::getUniformFloat(const std::string& name, float fallback) const {
  auto it = uniforms_.find(name);
  return it == uniforms_.end() ? fallback : it->second;
}

namespace {

// Whether the subtree of `node` drawn into a pass (`passAffine` from node space to its w x h
// pixels) is one picture copied unscaled at whole pixels, as paintTexture draws a plain sprite
// without children: then `out` tells where it lies.
bool lonePicture(Node& node, RenderContext& ctx, const Affine& passAffine, int w, int h, PassPicture* out) {
  if (typeid(node) != typeid(Sprite) || !ownTransformedBlit()) return false;
  for (const auto& c : node.getChildren())
    if (c->isVisible()) return false;
  auto& sprite = static_cast<Sprite&>(node);
  const TexturePtr& texture = sprite.getTexture();
  const Size cs = sprite.getContentSize();
  const Rect& src = sprite.getTextureRect();
  if (!texture || sprite.isTiled() || sprite.blendOperator() != CAIRO_OPERATOR_OVER || ctx.color() != Color3::white())
    return false;
  if (!(cs.width > 0 && cs.height > 0 && src.size.width > 0 && src.size.height > 0)) return false;
  RenderContext off(ctx.cr(), passAffine);
  off.setDeviceBounds(w, h);
  off.push(Affine::identity(), 1, ctx.color());
  if (off.offScreen(cs.width, cs.height)) return false;
  cairo_matrix_t m = pictureToDevice(off, cs, sprite.isFlippedX(), sprite.isFlippedY());
  if (!snapToPixels(&m, src, cs) || m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0) return false;
  auto whole = [](double v) { return v == std::round(v) && std::fabs(v) < 1e6; };
  if (!whole(m.x0) || !whole(m.y0) || !whole(src.origin.x) || !whole(src.origin.y) || !whole(cs.width) ||
      !whole(cs.height))
    return false;
  cairo_surface_t* surface = surfaceToPaint(off, *texture, src, cs, sprite.isFlippedX(), sprite.isFlippedY());
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
    return false;
  const int sx = int(src.origin.x), sy = int(src.origin.y), iw = int(cs.width), ih = int(cs.height);
  if (sx < 0 || sy < 0 || sx + iw > cairo_image_surface_get_width(surface) ||
      sy + ih > cairo_image_surface_get_height(surface))
    return false;
  cairo_surface_flush(surface);
  out->data = cairo_image_surface_get_data(surface);
  if (!out->data) return false;
  out->stride = cairo_image_surface_get_stride(surface);
  out->srcX = sx;
  out->srcY = sy;
  out->x0 = int(m.x0);
  out->y0 = int(m.y0);
  out->w = iw;
  out->h = ih;
  out->plain = plainArea(surface);
  return true;
}

}  // namespace

void ShaderProgram::render(Node& node, RenderContext& ctx) {
  // The area the subtree covers in node space: own content and the children's extents.
  Size cs = node.getContentSize();
  Rect bounds(0, 0, cs.width, cs.height);
  bool any = cs.width > 0 && cs.height > 0;
  for (auto& c : node.getChildren()) {
    if (!c->isVisible()) continue;
    Rect r = c->getCascadeBoundingBox();
    bounds = any ? bounds.unionWith(r) : r;
    any = true;
  }
  if (!any || bounds.size.width <= 0 || bounds.size.height <= 0) {
    noPass();
    node.visitContent(ctx);
    return;
  }
  // Nothing of the subtree on screen: no pass.
  {
    auto saved = ctx.push(ctx.world() * Affine{1, 0, 0, 1, bounds.origin.x, bounds.origin.y}, ctx.opacity(), ctx.color());
    bool off = ctx.offScreen(bounds.size.width, bounds.size.height);
    ctx.pop(saved);
    if (off) {
      noPass();
      return;
    }
  }
  Affine toDevice = ctx.base() * ctx.world();
  // What lies outside the picture drawn into is left out of the pass where the program allows
  // it (two pixels of margin for the paint's filtering).
  cairo_surface_t* target = cairo_get_target(ctx.cr());
  const bool image = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE;
  const int targetW = image ? cairo_image_surface_get_width(target) : 0;
  const int targetH = image ? cairo_image_surface_get_height(target) : 0;
  if (Crop crop = cropFor(*this, cs); (crop.x || crop.y) && targetW > 0 && targetH > 0) {
    Rect seen = toDevice.inverse().applyRect(Rect(-2, -2, float(targetW) + 4, float(targetH) + 4));
    float s = std::clamp(std::max(std::hypot(toDevice.a, toDevice.b), std::hypot(toDevice.c, toDevice.d)), 0.05f, 8.0f);
    float x0 = bounds.getMinX(), x1 = bounds.getMaxX(), y0 = bounds.getMinY(), y1 = bounds.getMaxY();
    if (crop.x) cropAxis(&x0, &x1, seen.getMinX(), seen.getMaxX(), s, false);
    if (crop.y) cropAxis(&y0, &y1, seen.getMinY(), seen.getMaxY(), s, true);
    if (x1 <= x0 || y1 <= y0) {
      noPass();
      return;
    }
    bounds = Rect(x0, y0, x1 - x0, y1 - y0);
  }
  float sx = std::hypot(toDevice.a, toDevice.b), sy = std::hypot(toDevice.c, toDevice.d);
  float scale = std::clamp(std::max(sx, sy), 0.05f, 8.0f);
  float longest = std::max(bounds.size.width, bounds.size.height) * scale;
  if (longest > kMaxPassSide) scale *= kMaxPassSide / longest;
  // A pass at the device's own scale and not turned is laid on the device's pixels: what is
  // drawn into it lands where it would on screen, and it is painted back as a straight copy.
  if (longest <= kMaxPassSide && toDevice.a > 0 && toDevice.d < 0 && std::fabs(toDevice.b) < 1e-6f &&
      std::fabs(toDevice.c) < 1e-6f && std::fabs(toDevice.a - scale) < 1e-4f &&
      std::fabs(-toDevice.d - scale) < 1e-4f) {
    float left = (std::floor(toDevice.a * bounds.getMinX() + toDevice.tx) - toDevice.tx) / toDevice.a;
    float top = (std::floor(toDevice.d * bounds.getMaxY() + toDevice.ty) - toDevice.ty) / toDevice.d;
    bounds = Rect(left, bounds.getMinY(), bounds.getMaxX() - left, top - bounds.getMinY());
  }
  int w = std::max(1, int(std::ceil(bounds.size.width * scale)));
  int h = std::max(1, int(std::ceil(bounds.size.height * scale)));

  const float alpha = ctx.opacity() * std::clamp(extraAlpha(), 0.0f, 1.0f);
  cairo_t* dst = ctx.cr();
  // The pass result is painted over the scene by the engine's own blitter (a straight copy at
  // whole pixels), else by Cairo; a sprite's blend mode applies where it meets the scene.
  cairo_operator_t op = CAIRO_OPERATOR_OVER;
  if (auto* sprite = dynamic_cast<Sprite*>(&node)) op = sprite->blendOperator();
  cairo_matrix_t passToDevice = toCairo(toDevice);
  cairo_matrix_translate(&passToDevice, bounds.origin.x, bounds.getMaxY());
  cairo_matrix_scale(&passToDevice, 1 / scale, -1 / scale);
  const bool ownBlit = op == CAIRO_OPERATOR_OVER && ownTransformedBlit();
  const bool whole = ownBlit && std::fabs(passToDevice.xx - 1) < 1e-4 && std::fabs(passToDevice.yy - 1) < 1e-4 &&
                     std::fabs(passToDevice.xy) < 1e-6 && std::fabs(passToDevice.yx) < 1e-6 &&
                     std::fabs(passToDevice.x0 - std::round(passToDevice.x0)) < 1e-3 &&
                     std::fabs(passToDevice.y0 - std::round(passToDevice.y0)) < 1e-3 &&
                     std::fabs(passToDevice.x0) < 1e6 && std::fabs(passToDevice.y0) < 1e6;
  if (whole) {
    passToDevice.x0 = std::round(passToDevice.x0);
    passToDevice.y0 = std::round(passToDevice.y0);
  }
  // A wave over a lone picture, painted back as a straight copy, reads the picture where the
  // pass would hold it: no pass is cleared, drawn or kept.
  if (whole && alpha > 0 && !busy_ && name() == "wave") {
    PassPicture picture;
    BlitTarget t;
    const Affine passAffine{scale, 0, 0, -scale, -bounds.origin.x * scale, bounds.getMaxY() * scale};
    if (lonePicture(node, ctx, passAffine, w, h, &picture) && blitTarget(dst, &t)) {
      const Pixels px{nullptr, w, h, 0, bounds, scale, cs};
      const OverTarget over{t.data, t.stride, int(passToDevice.x0) + t.offX, int(passToDevice.y0) + t.offY,
                            t.x0, t.y0, t.x1, t.y1, blitAlphaByte(alpha)};
      t_passPicture = &picture;
      const bool done = processOver(px, over);
      t_passPicture = nullptr;
      if (done) {
        const int x0 = std::max(t.x0, over.x), y0 = std::max(t.y0, over.y);
        const int x1 = std::min(t.x1, over.x + w), y1 = std::min(t.y1, over.y + h);
        if (x0 < x1 && y0 < y1) cairo_surface_mark_dirty_rectangle(t.surface, x0 - t.offX, y0 - t.offY, x1 - x0, y1 - y0);
        ctx.drawnNodes += 1;
        return;
      }
    }
  }
  cairo_surface_t* drawn = passSurface(&pass_, w, h, true);
  if (!drawn) {
    noPass();
    node.visitContent(ctx);
    return;
  }
  cairo_t* cr = cairo_create(drawn);
  RenderContext off(
      cr, Affine{scale, 0, 0, -scale, -bounds.origin.x * scale, bounds.getMaxY() * scale});
  off.setDeviceBounds(w, h);
  off.push(Affine::identity(), 1, ctx.color());
  // A pass of this program inside the subtree takes surfaces of its own.
  const bool wasBusy = busy_;
  busy_ = true;
  node.visitContent(off);
  busy_ = wasBusy;
  cairo_destroy(cr);
  cairo_surface_flush(drawn);
  ctx.drawnNodes += off.drawnNodes;

  Pixels px{cairo_image_surface_get_data(drawn),
            w,
            h,
            cairo_image_surface_get_stride(drawn),
            bounds,
            scale,
            cs};
  // A program that writes apart, painted back as a straight copy, composites its result over
  // the scene as it makes it, without a result surface.
  if (whole && alpha > 0 && writesApart()) {
    BlitTarget t;
    if (blitTarget(dst, &t)) {
      OverTarget over{t.data, t.stride, int(passToDevice.x0) + t.offX, int(passToDevice.y0) + t.offY,
                      t.x0, t.y0, t.x1, t.y1, blitAlphaByte(alpha)};
      if (processOver(px, over)) {
        const int x0 = std::max(t.x0, over.x), y0 = std::max(t.y0, over.y);
        const int x1 = std::min(t.x1, over.x + w), y1 = std::min(t.y1, over.y + h);
        if (x0 < x1 && y0 < y1) cairo_surface_mark_dirty_rectangle(t.surface, x0 - t.offX, y0 - t.offY, x1 - x0, y1 - y0);
        releasePass(&pass_, drawn);
        return;
      }
    }
  }
  // The result goes to a second surface where the program writes it apart, else in place.
  cairo_surface_t* surf = drawn;
  if (cairo_surface_t* result = writesApart() ? passSurface(&result_, w, h, false) : nullptr) {
    Pixels out = px;
    out.data = cairo_image_surface_get_data(result);
    out.stride = cairo_image_surface_get_stride(result);
    cairo_surface_flush(result);
    processInto(px, out);
    cairo_surface_mark_dirty(result);
    surf = result;
  } else {
    process(px);
    cairo_surface_mark_dirty(surf);
  }

  if (alpha > 0) {
    cairo_save(dst);
    bool blitted = false;
    if (whole) {
      blitted = blitUnscaled(dst, surf, passToDevice, 0, 0, w, h, alpha);
    } else if (ownBlit) {
      cairo_matrix_t identity;
      cairo_matrix_init_identity(&identity);
      blitted = blitTransformed(dst, surf, passToDevice, identity, w, h, alpha);
    }
    if (!blitted) {
      cairo_matrix_t m = toCairo(toDevice);
      cairo_set_matrix(dst, &m);
      cairo_translate(dst, bounds.origin.x, bounds.getMaxY());
      cairo_scale(dst, 1 / scale, -1 / scale);
      cairo_set_source_surface(dst, surf, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(dst), CAIRO_FILTER_GOOD);
      cairo_set_operator(dst, op);
      cairo_paint_with_alpha(dst, alpha);
    }
    cairo_restore(dst);
  }
  if (surf != drawn) releasePass(&result_, surf);
  releasePass(&pass_, drawn);
}

ShaderProgram::~ShaderProgram() {
  rowRunsTable().erase(this);
  if (pass_) cairo_surface_destroy(pass_);
  if (result_) cairo_surface_destroy(result_);
}

cairo_surface_t* ShaderProgram::passSurface(cairo_surface_t** slot, int w, int h, bool clear) {
  cairo_surface_t* kept = *slot;
  if (!busy_ && kept && cairo_image_surface_get_width(kept) == w && cairo_image_surface_get_height(kept) == h) {
    if (clear) {
      cairo_surface_flush(kept);
      std::memset(cairo_image_surface_get_data(kept), 0, size_t(cairo_image_surface_get_stride(kept)) * size_t(h));
      cairo_surface_mark_dirty(kept);
    }
    return kept;
  }
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surf);
    return nullptr;
  }
  if (!busy_ && size_t(w) * size_t(h) <= kKeptPassPixels) {
    if (kept) cairo_surface_destroy(kept);
    *slot = surf;
  }
  return surf;
}

void ShaderProgram::releasePass(cairo_surface_t** slot, cairo_surface_t* surf) {
  if (surf != *slot) cairo_surface_destroy(surf);
}

namespace {

// The wave's shift of each column of a pass (in picture heights) and the same in whole rows of
// the pass: one computation for the pass and for the sum that tells whether it moved.
struct WaveColumns {
  std::vector<float> shift;
  std::vector<int> rowOffset;
};

void waveColumns(const ShaderProgram::Pixels& px, Size pic, float t, float high, float speed, float waveNum,
                 float offY, WaveColumns& out) {
  out.shift.resize(size_t(px.width));
  out.rowOffset.resize(size_t(px.width));
  for (int x = 0; x < px.width; ++x) {
    float u = px.nodeX(x) / pic.width;
    out.shift[size_t(x)] = -offY + high * std::sin(t * speed + u * 3.1415f * waveNum);
    out.rowOffset[size_t(x)] = int(std::floor(0.5f + out.shift[size_t(x)] * pic.height * px.scale));
  }
}

// The picture's v at the top of pass row y (before the column's shift), as processInto has it.
float waveRowV(const ShaderProgram::Pixels& px, Size pic, int y) { return (pic.height - px.nodeY(y)) / pic.height; }

// The first row of a pass whose v, shifted by `shift`, is at least `v` (the pass's height when
// none is): v grows down a column, so it is found by halving, comparing as processInto does.
int firstRowAtOrPast(const ShaderProgram::Pixels& px, Size pic, float shift, float v) {
  int lo = 0, hi = px.height;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (waveRowV(px, pic, mid) + shift >= v) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

}  // namespace

float WaveShader::waveTime() const {
  bool clock = selfTimed_ && !hasUniform("u_time");
  return clock ? float(Director::instance().time()) : getUniformFloat("u_time");
}

uint64_t WaveShader::motionSum() const {
  if (!hasShape_) return 0;
  const Pixels& px = shape_;
  Size pic = pictureSize(px);
  thread_local WaveColumns cols;
  waveColumns(px, pic, waveTime(), getUniformFloat("u_high"), getUniformFloat("u_speed"),
              getUniformFloat("u_waveNum"), getUniformFloat("u_offY"), cols);
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(uint64_t(px.width) | uint64_t(px.height) << 32);
  static const RowRuns none;
  auto found = rowRunsTable().find(this);
  const RowRuns& runs = found != rowRunsTable().end() ? found->second : none;
  if (!runs.cls.empty() && int(runs.cls.size()) == px.height) {
    // Each column as the runs of rows of one class it shows, top down: transparent above the
    // picture's edge, the rows its offset brings (clamped to the picture) down to the bottom
    // edge, and the bottom row repeated past it.
    const int last = px.height - 1;
    const int bottomClass = runs.cls[size_t(std::clamp(px.row(0), 0, last))];
    for (int x = 0; x < px.width; ++x) {
      const float sh = cols.shift[size_t(x)];
      const int shown = firstRowAtOrPast(px, pic, sh, 0);
      const int bottom = std::max(shown, firstRowAtOrPast(px, pic, sh, 1));
      const int offset = cols.rowOffset[size_t(x)];
      int runClass = kClearRow - 1;  // none yet
      auto show = [&](int from, int cls) {
        if (cls == runClass) return;
        runClass = cls;
        mix(uint64_t(uint32_t(from)) | uint64_t(uint32_t(cls)) << 32);
      };
      if (shown > 0) show(0, kClearRow);
      for (int y = shown; y < bottom;) {
        const int src = y + offset;
        if (src < 0) {
          show(y, runs.cls[0]);
          y = std::min(bottom, -offset);
        } else if (src > last) {
          show(y, runs.cls[size_t(last)]);
          y = bottom;
        } else {
          show(y, runs.cls[size_t(src)]);
          y = std::min(bottom, runs.end[size_t(src)] - offset);
        }
      }
      if (bottom < px.height) show(bottom, bottomClass);
      mix(uint64_t(0xc01));
    }
    return h ? h : 1;
  }
  // A pixel of the result shows its column's row shifted by rowOffset, nothing where v < 0 and
  // the bottom row where v >= 1; v grows down the column, so the rows of the three kinds are
  // told by two counts, found as processInto compares.
  for (int x = 0; x < px.width; ++x) {
    const float sh = cols.shift[size_t(x)];
    const int shown = firstRowAtOrPast(px, pic, sh, 0);
    const int bottom = firstRowAtOrPast(px, pic, sh, 1);
    mix(uint64_t(uint32_t(cols.rowOffset[size_t(x)])) | uint64_t(uint32_t(shown)) << 32);
    mix(uint64_t(uint32_t(bottom)));
  }
  return h ? h : 1;
}

// A wave's pass result row by row: the row runs recorded for the sum, each column's shift once,
// and the runs of neighbouring columns that share their row offset.
class WaveShader::Rows {
 public:
  Rows(WaveShader& wave, const Pixels& px, const PassPicture* picture)
      : px_(px), pic_(pictureSize(px)), source_(px, picture) {
    const float t = wave.waveTime();
    // The frame's signature asks whether a pass of this shape would move (engine/redraw.h).
    wave.shape_ = px;
    wave.shape_.data = nullptr;
    wave.hasShape_ = true;
    recordRowRuns(rowRunsTable()[&wave]);
    // A column's shift moves it by a whole number of the pass's rows: each column's shift and
    // row offset once, then row by row (the pass's own order in memory).
    waveColumns(px, pic_, t, wave.getUniformFloat("u_high"), wave.getUniformFloat("u_speed"),
                wave.getUniformFloat("u_waveNum"), wave.getUniformFloat("u_offY"), cols_);
    // Neighbouring columns mostly share their row offset: such a run is copied from one row as a
    // whole wherever every column of it lies inside the picture (v in [0, 1)), and pixel by
    // pixel only along the wave's edges.
    runs_.clear();
    for (int x = 0; x < px.width; ++x) {
      const float sh = cols_.shift[size_t(x)];
      if (!runs_.empty() && cols_.rowOffset[size_t(x)] == cols_.rowOffset[size_t(runs_.back().from)]) {
        Run& r = runs_.back();
        r.to = x + 1;
        r.lo = std::min(r.lo, sh);
        r.hi = std::max(r.hi, sh);
      } else {
        runs_.push_back({x, x + 1, sh, sh});
      }
    }
    // Past the bottom edge the last row of the picture repeats, as a clamped texture does.
    bottomRow_ = std::clamp(px.row(0), 0, px.height - 1);
  }

  // Row y of the result, columns [x0, x1), into out[x0 .. x1).
  void row(int y, int x0, int x1, uint32_t* out) const {
    const std::vector<float>& shift = cols_.shift;
    const std::vector<int>& rowOffset = cols_.rowOffset;
    const float v0 = waveRowV(px_, pic_, y);
    for (const Run& r : runs_) {
      const int from = std::max(r.from, x0), to = std::min(r.to, x1);
      if (from >= to) continue;
      if (v0 + r.lo >= 0 && v0 + r.hi < 1) {
        const int row = std::clamp(y + rowOffset[size_t(r.from)], 0, px_.height - 1);
        std::memcpy(out + from, source_.surfaceRow(row) + from, size_t(to - from) * 4);
        continue;
      }
      for (int x = from; x < to; ++x) {
        const float v = v0 + shift[size_t(x)];
        int row = v >= 1 ? bottomRow_ : std::clamp(y + rowOffset[size_t(x)], 0, px_.height - 1);
        out[x] = v >= 0 ? source_.surfaceRow(row)[x] : 0;
      }
    }
  }

  // Row y of the result, columns [x0, x1), composited over out[x0 .. x1) at `alpha8`: the
  // pixels row() gives painted over it.
  void rowOver(int y, int x0, int x1, uint32_t* out, int alpha8) const {
    const std::vector<float>& shift = cols_.shift;
    const std::vector<int>& rowOffset = cols_.rowOffset;
    const float v0 = waveRowV(px_, pic_, y);
    for (const Run& r : runs_) {
      const int from = std::max(r.from, x0), to = std::min(r.to, x1);
      if (from >= to) continue;
      if (v0 + r.lo >= 0 && v0 + r.hi < 1) {
        source_.over(out, std::clamp(y + rowOffset[size_t(r.from)], 0, px_.height - 1), from, to, alpha8);
        continue;
      }
      for (int x = from; x < to; ++x) {
        const float v = v0 + shift[size_t(x)];
        if (v < 0) continue;
        const int row = v >= 1 ? bottomRow_ : std::clamp(y + rowOffset[size_t(x)], 0, px_.height - 1);
        const uint32_t p = source_.pixel(row, x);
        overPixels(out + x, &p, 1, alpha8);
      }
    }
  }

 private:
  struct Run {
    int from, to;  // columns [from, to)
    float lo, hi;  // the least and greatest shift in it
  };

  // The runs of equal rows of the picture, for the sum to tell what a moved column shows.
  void recordRowRuns(RowRuns& runs) const {
    const Pixels& px = px_;
    constexpr int kMaxRuns = 64;
    runs.cls.resize(size_t(px.height));
    runs.end.resize(size_t(px.height));
    int count = 0;
    for (int y = 0; y < px.height && count <= kMaxRuns; ++y) {
      if (y > 0 && source_.equal(y, y - 1)) {
        runs.cls[size_t(y)] = runs.cls[size_t(y - 1)];
        continue;
      }
      ++count;
      runs.cls[size_t(y)] = source_.clear(y) ? kClearRow : y;
    }
    if (count > kMaxRuns) {
      runs.cls.clear();
      runs.end.clear();
    } else {
      for (int y = px.height - 1; y >= 0; --y)
        runs.end[size_t(y)] =
            y + 1 < px.height && runs.cls[size_t(y + 1)] == runs.cls[size_t(y)] ? runs.end[size_t(y + 1)] : y + 1;
    }
  }

  const Pixels& px_;
  const Size pic_;
  const PassRows source_;
  int bottomRow_ = 0;
  // Kept between passes, so that a pass allocates nothing.
  static thread_local WaveColumns cols_;
  static thread_local std::vector<Run> runs_;
};

thread_local WaveColumns WaveShader::Rows::cols_;
thread_local std::vector<WaveShader::Rows::Run> WaveShader::Rows::runs_;

void WaveShader::processInto(const Pixels& px, Pixels& dst) {
  const Rows rows(*this, px, nullptr);
  for (int y = 0; y < px.height; ++y)
    rows.row(y, 0, px.width, reinterpret_cast<uint32_t*>(dst.data + y * dst.stride));
}

bool WaveShader::processOver(const Pixels& px, const OverTarget& to) {
  // Each row of the result is composited over the target where the clip lets it as it is made:
  // the pixels a result surface painted back would give.
  const Rows rows(*this, px, t_passPicture);
  const int x0 = std::max(0, to.x0 - to.x), x1 = std::min(px.width, to.x1 - to.x);
  const int y0 = std::max(0, to.y0 - to.y), y1 = std::min(px.height, to.y1 - to.y);
  if (x0 >= x1) return true;
  for (int y = y0; y < y1; ++y)
    rows.rowOver(y, x0, x1, reinterpret_cast<uint32_t*>(to.data + size_t(to.y + y) * to.stride) + to.x, to.alpha8);
  return true;
}

void WaveShader::process(Pixels& px) {
  std::vector<uint32_t> copy = copyPixels(px);
  Pixels in = px;
  in.data = reinterpret_cast<unsigned char*>(copy.data());
  in.stride = px.width * 4;
  processInto(in, px);
}

float WaveShader::extraAlpha() const { return hasUniform("opc") ? getUniformFloat("opc") : 1.0f; }

void GreyShader::process(Pixels& px) {
  float amount = std::clamp(getUniformFloat("amount", 1), 0.0f, 1.0f);
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) {
      uint32_t* p = pixelAt(px, x, y);
      float a = float(*p >> 24), r = float((*p >> 16) & 0xff), g = float((*p >> 8) & 0xff),
            b = float(*p & 0xff);
      float l = 0.299f * r + 0.587f * g + 0.114f * b;
      auto mix = [&](float c) { return uint32_t(std::lround(c + (l - c) * amount)) & 0xff; };
      *p = (uint32_t(a) << 24) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
    }
}

void TintShader::process(Pixels& px) {
  float amount = std::clamp(getUniformFloat("amount", 1), 0.0f, 1.0f);
  float tr = std::clamp(getUniformFloat("r", 1), 0.0f, 1.0f);
  float tg = std::clamp(getUniformFloat("g", 1), 0.0f, 1.0f);
  float tb = std::clamp(getUniformFloat("b", 1), 0.0f, 1.0f);
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) {
      uint32_t* p = pixelAt(px, x, y);
      uint32_t a = *p >> 24;
      auto ch = [&](int shift, float tint) {
        float c = float((*p >> shift) & 0xff);
        return uint32_t(std::lround(c * (1 - amount + tint * amount))) & 0xff;
      };
      *p = (a << 24) | (ch(16, tr) << 16) | (ch(8, tg) << 8) | ch(0, tb);
    }
}

void ScrollShader::process(Pixels& px) {
  Size pic = pictureSize(px);
  float offset = getUniformFloat("offset");
  std::vector<uint32_t> src = copyPixels(px);
  std::vector<int> fromColumn(px.width);
  for (int x = 0; x < px.width; ++x) {
    float u = px.nodeX(x) / pic.width + offset;
    u -= std::floor(u);
    fromColumn[x] = std::clamp(px.column(u * pic.width), 0, px.width - 1);
  }
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x)
      *pixelAt(px, x, y) = src[size_t(y) * px.width + fromColumn[x]];
}

ShaderProgramPtr createShaderProgram(const std::string& vertexFile,
                                     const std::string& fragmentFile) {
  std::string key = vertexFile + " " + fragmentFile;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (key.find("wave") != std::string::npos) {
    auto w = std::make_shared<WaveShader>();
    w->setSelfTimed(true);
    return w;
  }
  if (key.find("scroll") != std::string::npos) return std::make_shared<ScrollShader>();
  if (key.find("grey") != std::string::npos || key.find("gray") != std::string::npos)
    return std::make_shared<GreyShader>();
  if (key.find("tint") != std::string::npos) return std::make_shared<TintShader>();
  logShader("no program for \"" + vertexFile + "\" / \"" + fragmentFile +
            "\"; the node draws plainly");
  return nullptr;
}

void setShaderProgram(Node& node, ShaderProgramPtr program) {
  node.setRenderFilter(std::move(program));
}

ShaderProgramPtr getShaderProgram(const Node& node) {
  return std::dynamic_pointer_cast<ShaderProgram>(node.getRenderFilter());
}

std::shared_ptr<WaveShader> shaderWave(Node& node, float high, float speed, float waveNum,
                                       float offY) {
  auto prog = std::make_shared<WaveShader>();
  prog->setUniformFloat("u_high", high);
  prog->setUniformFloat("u_speed", speed);
  prog->setUniformFloat("u_waveNum", waveNum);
  prog->setUniformFloat("u_offY", offY);
  prog->setUniformFloat("u_time", 0);
  prog->setUniformFloat("u_opa", node.getOpacity() / 255.0f);
  node.setRenderFilter(prog);
  auto id = std::make_shared<int>(0);
  auto t = std::make_shared<float>(0);
  std::weak_ptr<WaveShader> weak = prog;
  Node* n = &node;  // the ticker belongs to the node and ends with it
  *id = node.schedule(
      [n, weak, id, t](float) {
        auto p = weak.lock();
        if (!p || getShaderProgram(*n) != p) {
          // The node got another program: this ticker is done.
          n->unschedule(*id);
          return;
        }
        p->setUniformFloat("u_time", *t);
        p->setUniformFloat("u_opa", n->getOpacity() / 255.0f);
        *t += 1.0f / 30.0f;
      },
      1.0f / 30.0f);
  return prog;
}

std::shared_ptr<ScrollShader> setScrollShader(Node& node, float offset) {
  auto prog = std::make_shared<ScrollShader>();
  prog->setUniformFloat("offset", offset);
  node.setRenderFilter(prog);
  return prog;
}

void setGrey(Node& node, bool grey) {
  if (grey)
    node.setRenderFilter(std::make_shared<GreyShader>());
  else if (std::dynamic_pointer_cast<GreyShader>(node.getRenderFilter()))
    node.setRenderFilter(nullptr);
}

}  // namespace town
