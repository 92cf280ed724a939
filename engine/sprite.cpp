#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/blit.h"
#include "engine/placeholder_paint.h"
#include "engine/redraw.h"
#include "engine/render.h"

namespace town {

std::shared_ptr<Sprite> Sprite::create(const std::string& picture) {
  auto s = std::make_shared<Sprite>();
  s->setAnchorPoint({0.5f, 0.5f});
  if (!picture.empty()) s->display(picture);
  return s;
}

Sprite* Sprite::display(const std::string& picture) {
  // Copied first: `picture` may be this sprite's own shared path (display(getPicture())).
  picture_ = picture;
  sharedPicture_.reset();
  if (picture_.empty()) {
    texture_.reset();
    return this;
  }
  auto& cache = TextureCache::instance();
  if (auto f = cache.frame(picture_)) {
    texture_ = f->texture;
    rect_ = f->rect;
    if (!tiled_) setContentSize(rect_.size);
    return this;
  }
  setTexture(cache.get(picture_));
  return this;
}

Sprite* Sprite::display(SharedPicture& pic) {
  auto& cache = TextureCache::instance();
  const std::string& path = *pic.path_;
  if (pic.gen_ != cache.generation() || path.empty()) {
    // Looked up the ordinary way, and the answer kept while the cache stays as it is.
    display(path);
    if (!path.empty()) {
      picture_.clear();
      sharedPicture_ = pic.path_;
    }
    pic.gen_ = cache.generation();
    pic.frame_ = path.empty() ? std::nullopt : cache.frame(path);
    pic.entry_ = pic.frame_ ? nullptr : cache.entry(path);
    pic.manifestSized_ = cache.manifestSize(path).has_value();
    if (!pic.frame_ && !pic.entry_) pic.gen_ = 0;  // not held by the cache: asked each time
    return this;
  }
  picture_.clear();
  sharedPicture_ = pic.path_;
  if (pic.frame_) {
    texture_ = pic.frame_->texture;
    rect_ = pic.frame_->rect;
    if (!tiled_) setContentSize(rect_.size);
    return this;
  }
  setTexture(*pic.entry_);
  return this;
}

void Sprite::setTexture(TexturePtr tex) {
  texture_ = std::move(tex);
  if (texture_) {
    rect_ = Rect(Point(), texture_->size());
    if (!tiled_) setContentSize(texture_->size());
  }
}

void Sprite::setTextureRect(const Rect& r) {
  rect_ = r;
  if (!tiled_) setContentSize(r.size);
}

void Sprite::setTiled(const Size& area) {
  tiled_ = true;
  setContentSize(area);
}

int Sprite::alphaAtWorld(const Point& world) const {
  if (!texture_) return 0;
  Point local = convertToNodeSpace(world);
  Size cs = getContentSize();
  if (local.x < 0 || local.y < 0 || local.x > cs.width || local.y > cs.height) return 0;
  float u = local.x, v = local.y;
  if (isFlippedX()) u = cs.width - u;
  if (isFlippedY()) v = cs.height - v;
  if (tiled_) {
    u = std::fmod(u, rect_.size.width);
    v = std::fmod(v, rect_.size.height);
  } else if (cs.width > 0 && cs.height > 0) {
    u = u * rect_.size.width / cs.width;
    v = v * rect_.size.height / cs.height;
  }
  // Texture rows count from the top; node y counts from the bottom of the rect.
  float tx = rect_.origin.x + u;
  float tyFromTop = rect_.origin.y + (rect_.size.height - v);
  return texture_->alphaAt(tx, texture_->size().height - tyFromTop);
}

cairo_surface_t* surfaceToPaint(RenderContext& ctx, const Texture& texture, const Rect& src, Size dst, bool flipX,
                                bool flipY) {
  if (!texture.isPlaceholder() || !(src == Rect(Point(), texture.size()))) return texture.surface();
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  ctx.applyPictureSpace(dst.height);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_restore(cr);
  // Picture x runs right and picture y down on the device unless something mirrors them.
  return surfaceShownMirrored(texture, (m.xx < 0) != flipX, (m.yy < 0) != flipY);
}

cairo_matrix_t pictureToDevice(const RenderContext& ctx, Size dst, bool flipX, bool flipY) {
  cairo_matrix_t m = toCairo(ctx.base() * ctx.world() * Affine{1, 0, 0, -1, 0, dst.height});
  if (flipX) {
    cairo_matrix_translate(&m, dst.width, 0);
    cairo_matrix_scale(&m, -1, 1);
  }
  if (flipY) {
    cairo_matrix_translate(&m, 0, dst.height);
    cairo_matrix_scale(&m, 1, -1);
  }
  return m;
}

bool snapToPixels(cairo_matrix_t* m, const Rect& src, Size dst) {
  const bool unitScale = std::fabs(std::fabs(m->xx) - 1) < 1e-4 && std::fabs(std::fabs(m->yy) - 1) < 1e-4 &&
                         std::fabs(m->xy) < 1e-6 && std::fabs(m->yx) < 1e-6 &&
                         std::fabs(src.size.width - dst.width) < 1e-3 && std::fabs(src.size.height - dst.height) < 1e-3;
  if (!unitScale) return false;
  m->x0 = std::round(m->x0);
  m->y0 = std::round(m->y0);
  return true;
}

void paintTexture(RenderContext& ctx, cairo_surface_t* surface, const Rect& src, Size dst, bool flipX,
                  bool flipY, cairo_operator_t op, bool tiled) {
  if (!surface || dst.width <= 0 || dst.height <= 0 || src.size.width <= 0 || src.size.height <= 0) return;
  float alpha = ctx.opacity();
  if (alpha <= 0) return;
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  // Unscaled, unrotated pictures snap to whole pixels and copy without filtering: much faster.
  bool snapped = false;
  {
    cairo_matrix_t m = pictureToDevice(ctx, dst, flipX, flipY);
    snapped = !tiled && snapToPixels(&m, src, dst);
    cairo_set_matrix(cr, &m);
  }
  const Color3& tint = ctx.color();
  bool tinted = tint != Color3::white();
  // Plain pictures at whole pixels: a straight copy-over, the pixels Cairo gives without its
  // per-call set-up.
  if (snapped && !tinted && op == CAIRO_OPERATOR_OVER && ownTransformedBlit()) {
    cairo_matrix_t toDevice;
    cairo_get_matrix(cr, &toDevice);
    if (blitUnscaled(cr, surface, toDevice, src.origin.x, src.origin.y, dst.width, dst.height, alpha)) {
      cairo_restore(cr);
      return;
    }
  }
  // Tiled pictures, unturned: repeated by the engine's own blitter (at whole pixels unscaled, the
  // very pixels of Cairo's repeating pattern; else sampled as a scaled picture is).
  if (tiled && !tinted && op == CAIRO_OPERATOR_OVER && ownTransformedBlit()) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Within Cairo's fixed-point step of a whole pixel and of the unit scale, it is both.
    auto snap = [](double* v) {
      if (std::fabs(*v - std::round(*v)) < 1e-6) *v = std::round(*v);
    };
    snap(&m.xx), snap(&m.yy), snap(&m.x0), snap(&m.y0);
    if (blitTiled(cr, surface, m, src.origin.x, src.origin.y, dst.width, dst.height, alpha)) {
      cairo_restore(cr);
      return;
    }
  }
  // Turned or scaled pictures: our own blitter, much faster than Cairo's general path for them
  // (only the antialiased edge pixels differ).
  if (!snapped && !tiled && !tinted && op == CAIRO_OPERATOR_OVER && ownTransformedBlit()) {
    cairo_matrix_t toDevice, toSource, t;
    cairo_get_matrix(cr, &toDevice);
    cairo_matrix_init_scale(&toSource, src.size.width / dst.width, src.size.height / dst.height);
    cairo_matrix_init_translate(&t, src.origin.x, src.origin.y);
    cairo_matrix_multiply(&toSource, &toSource, &t);
    // A stand-in's blit surface leaves the inside of its plain area unpainted, past the pixels
    // the blitters read near its edges and label; shrunk to less than a third, its edge pixels
    // sample further in, so it is painted whole first. (Source pixels a device pixel at most:
    // the larger source ratio over the map's least stretch, its smaller singular value.)
    if (standInPartlyPainted(surface)) {
      const double det = std::fabs(toDevice.xx * toDevice.yy - toDevice.xy * toDevice.yx);
      const double sq = toDevice.xx * toDevice.xx + toDevice.yx * toDevice.yx + toDevice.xy * toDevice.xy +
                        toDevice.yy * toDevice.yy;
      const double least = std::sqrt(std::max(0.0, (sq - std::sqrt(std::max(0.0, sq * sq - 4 * det * det))) / 2));
      const double ratio = std::max(src.size.width / dst.width, src.size.height / dst.height);
      if (!(least > 0) || ratio > 3 * least) completeStandIn(surface);
    }
    if (blitTransformed(cr, surface, toDevice, toSource, dst.width, dst.height, alpha)) {
      cairo_restore(cr);
      return;
    }
  }
  // Cairo reads every pixel: a stand-in's unpainted inside is painted first.
  completeStandIn(surface);
  // Opaque, untinted pictures fill their rectangle; the rest paint through a clip.
  bool plainFill = !tinted && alpha >= 1 && op == CAIRO_OPERATOR_OVER;
  cairo_rectangle(cr, 0, 0, dst.width, dst.height);
  if (!plainFill) cairo_clip(cr);
  if (tinted) cairo_push_group(cr);
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(surface);
  cairo_matrix_t m;
  if (tiled) {
    cairo_matrix_init_translate(&m, src.origin.x, src.origin.y);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
  } else {
    cairo_matrix_init_scale(&m, src.size.width / dst.width, src.size.height / dst.height);
    cairo_matrix_t t;
    cairo_matrix_init_translate(&t, src.origin.x, src.origin.y);
    cairo_matrix_multiply(&m, &m, &t);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
  }
  cairo_pattern_set_matrix(pat, &m);
  cairo_pattern_set_filter(pat, snapped ? CAIRO_FILTER_FAST : CAIRO_FILTER_BILINEAR);
  cairo_set_source(cr, pat);
  if (tinted) {
    cairo_paint(cr);
    // Multiply by the tint, then keep only the picture's own alpha.
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, tint.r / 255.0, tint.g / 255.0, tint.b / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source(cr, pat);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
  }
  cairo_set_operator(cr, op);
  if (plainFill) cairo_fill(cr);
  else cairo_paint_with_alpha(cr, alpha);
  cairo_pattern_destroy(pat);
  cairo_restore(cr);
}

void Sprite::draw(RenderContext& ctx) {
  if (!texture_) return;
  const Size& cs = getContentSize();
  if (ctx.offScreen(cs.width, cs.height)) return;
  ctx.drawnNodes++;
  cairo_surface_t* surface = tiled_ ? texture_->surface()
                                    : surfaceToPaint(ctx, *texture_, rect_, cs, isFlippedX(), isFlippedY());
  paintTexture(ctx, surface, rect_, cs, isFlippedX(), isFlippedY(), op_, tiled_);
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B c, Size s) {
  auto l = std::make_shared<LayerColor>();
  l->setContentSize(s);
  l->setColor(Color3(c.r, c.g, c.b));
  l->setOpacity(c.a);
  return l;
}

void LayerColor::draw(RenderContext& ctx) {
  Size s = getContentSize();
  if (s.width <= 0 || s.height <= 0 || ctx.opacity() <= 0 || ctx.offScreen(s.width, s.height)) return;
  ctx.drawnNodes++;
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  ctx.applyNodeSpace();
  const Color3& c = ctx.color();
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, ctx.opacity());
  cairo_rectangle(cr, 0, 0, s.width, s.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

std::shared_ptr<DrawNode> DrawNode::create() { return std::make_shared<DrawNode>(); }

void DrawNode::drawLine(Point a, Point b, float width, Color4F c) { drawPolyline({a, b}, width, c); }

void DrawNode::drawPolyline(const std::vector<Point>& pts, float width, Color4F c, bool closed) {
  add(Prim{Prim::Polyline, pts, width, c, {}, false, closed, 0});
}

void DrawNode::drawPolygon(const std::vector<Point>& pts, Color4F fill, float borderWidth, Color4F border) {
  add(Prim{Prim::Polygon, pts, borderWidth, border, fill, true, true, 0});
}

void DrawNode::drawCircle(Point centre, float radius, Color4F c, bool filled, float width) {
  add(Prim{Prim::Circle, {centre}, width, c, c, filled, true, radius});
}

void DrawNode::drawDot(Point p, float radius, Color4F c) { drawCircle(p, radius, c, true); }

void DrawNode::drawRect(Point o, Point d, Color4F c, bool filled) {
  std::vector<Point> pts = {o, {d.x, o.y}, d, {o.x, d.y}};
  if (filled) drawPolygon(pts, c, 0, c);
  else drawPolyline(pts, 1, c, true);
}

void DrawNode::drawCubicBezier(Point from, Point c1, Point c2, Point to, int segments, float width, Color4F c) {
  drawPolyline(cubicBezierPolyline(from, c1, c2, to, segments), width, c);
}

void DrawNode::add(Prim p) {
  // What the frame's signature reads of the drawings (engine/redraw.h): their sum and box.
  auto mix = [this](uint64_t v) { sum_ ^= v + 0x9e3779b97f4a7c15ull + (sum_ << 6) + (sum_ >> 2); };
  auto mixFloat = [&](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    mix(bits);
  };
  mix(uint64_t(p.kind) | uint64_t(p.filled) << 8 | uint64_t(p.closed) << 9 | uint64_t(p.pts.size()) << 16);
  for (const Color4F& c : {p.stroke, p.fill}) {
    mixFloat(c.r);
    mixFloat(c.g);
    mixFloat(c.b);
    mixFloat(c.a);
  }
  mixFloat(p.width);
  mixFloat(p.radius);
  // Joins may reach beyond half the stroke (Cairo's miter limit is 10 half widths).
  float reach = p.radius + std::max(0.0f, p.width) * 5 + 1;
  for (const Point& q : p.pts) {
    mixFloat(q.x);
    mixFloat(q.y);
    Rect r(q.x - reach, q.y - reach, 2 * reach, 2 * reach);
    bounds_ = prims_.empty() && &q == &p.pts.front() ? r : bounds_.unionWith(r);
  }
  prims_.push_back(std::move(p));
}

void DrawNode::clear() {
  prims_.clear();
  sum_ = 0;
  bounds_ = Rect();
}

void DrawNode::draw(RenderContext& ctx) {
  if (prims_.empty() || ctx.opacity() <= 0) return;
  ctx.drawnNodes++;
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  ctx.applyNodeSpace();
  float o = ctx.opacity();
  for (auto& p : prims_) {
    cairo_new_path(cr);
    if (p.kind == Prim::Circle) {
      cairo_arc(cr, p.pts[0].x, p.pts[0].y, p.radius, 0, 2 * M_PI);
    } else {
      for (size_t i = 0; i < p.pts.size(); ++i) {
        if (i == 0) cairo_move_to(cr, p.pts[i].x, p.pts[i].y);
        else cairo_line_to(cr, p.pts[i].x, p.pts[i].y);
      }
      if (p.closed) cairo_close_path(cr);
    }
    if (p.filled) {
      cairo_set_source_rgba(cr, p.fill.r, p.fill.g, p.fill.b, p.fill.a * o);
      if (p.width > 0 && p.kind == Prim::Polygon) cairo_fill_preserve(cr);
      else cairo_fill(cr);
    }
    if (!p.filled || (p.kind == Prim::Polygon && p.width > 0)) {
      cairo_set_source_rgba(cr, p.stroke.r, p.stroke.g, p.stroke.b, p.stroke.a * o);
      // Line width in design units regardless of the node's scale.
      double ux = p.width, uy = 0;
      cairo_user_to_device_distance(cr, &ux, &uy);
      cairo_set_line_width(cr, p.width);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

std::shared_ptr<Label> Label::create(const std::string& text, float fontSize) {
  auto l = std::make_shared<Label>();
  l->fontSize_ = fontSize;
  l->setAnchorPoint({0.5f, 0.5f});
  l->setText(text);
  return l;
}

void Label::setText(const std::string& t) {
  text_ = t;
  // Measure with a scratch surface.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, fontSize_);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text_.c_str(), &ext);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  setContentSize(Size(float(ext.x_advance), fontSize_ * 1.25f));
}

void Label::draw(RenderContext& ctx) {
  if (text_.empty() || ctx.opacity() <= 0) return;
  ctx.drawnNodes++;
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  ctx.applyPictureSpace(getContentSize().height);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, fontSize_);
  const Color3& c = ctx.color();
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, ctx.opacity());
  cairo_move_to(cr, 0, fontSize_);
  cairo_show_text(cr, text_.c_str());
  cairo_restore(cr);
}

}  // namespace town
