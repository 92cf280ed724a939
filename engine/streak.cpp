/*
 * Each frame update() ages the trail points, drops those past the fade time and brings the head to
 * where the streak or its target now is; draw() turns the points into a ribbon, at most one quad
 * per pair of neighbours. The deque runs from oldest at the front to newest at the back, so expiry
 * pops the front and the ribbon fades towards its tail.
 */
#include "engine/streak.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/redraw.h"
#include "engine/render.h"

namespace town {

std::shared_ptr<Streak> Streak::create(float fade, float minSeg, float stroke, Color3 color,
                                       const std::string& texture) {
  auto s = std::make_shared<Streak>();
  // A zero fade would make draw() divide by zero when it turns age into opacity.
  s->fade_ = std::max(1e-3f, fade);
  s->minSeg_ = std::max(0.0f, minSeg);
  s->stroke_ = std::max(0.0f, stroke);
  s->setColor(color);
  if (!texture.empty()) s->texture_ = TextureCache::instance().get(texture);
  return s;
}

void Streak::onEnter() {
  Node::onEnter();
  // A node can enter more than once; a second callback would age the points twice a frame.
  if (!scheduled_) {
    scheduled_ = true;
    scheduleUpdate([this](float dt) { update(dt); });
  }
}

Point Streak::currentPoint() const {
  // An expired or removed target is ignored, and the streak's own position is recorded instead.
  if (auto t = target_.lock(); t && !t->isRemoved()) {
    Point world = t->convertToWorldSpaceAR(Point());
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
  }
  return getPosition();
}

void Streak::update(float dt) {
  // A trail of two points or more fades as it ages, so it is drawn again.
  if (points_.size() > 1) markFrameDirty();
  for (auto& p : points_) p.age += dt;
  while (!points_.empty() && points_.front().age >= fade_) points_.pop_front();
  Point now = currentPoint();
  if (points_.empty() || points_.back().pos.distance(now) >= std::max(minSeg_, 1e-3f)) {
    points_.push_back({now, 0});
  } else {
    // Too close to the last point: the head follows without adding a point.
    points_.back().pos = now;
    points_.back().age = 0;
  }
  // Catches a trail that has just reached two points; the check before ageing catches one about to
  // drop below two, whose last picture must be cleared.
  if (points_.size() > 1) markFrameDirty();
}

void Streak::draw(RenderContext& ctx) {
  if (points_.size() < 2 || stroke_ <= 0 || ctx.opacity() <= 0) return;
  ctx.drawnNodes++;
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  // Trail points are in the parent's space.
  cairo_matrix_t m = toCairo(ctx.base() * ctx.world() * nodeToParentTransform().inverse());
  // The inverse cancels the node's own transform, so moving the streak does not drag old points
  // along.
  cairo_set_matrix(cr, &m);
  const Color3& c = ctx.color();
  double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
  size_t n = points_.size();
  // Normals at each point, averaged between neighbouring segments for smooth joins.
  std::vector<Point> normals(n);
  // For (0,0), (10,0), (10,10) the middle point takes d = (10,10) and normal (-0.71, 0.71); end
  // points use their one segment.
  for (size_t i = 0; i < n; ++i) {
    Point d = points_[std::min(i + 1, n - 1)].pos - points_[i == 0 ? 0 : i - 1].pos;
    float len = d.length();
    normals[i] = len > 1e-6f ? Point(-d.y / len, d.x / len) : Point(0, 1);
  }
  float half = stroke_ / 2;
  for (size_t i = 0; i + 1 < n; ++i) {
    const Point& p0 = points_[i].pos;
    const Point& p1 = points_[i + 1].pos;
    Point d = p1 - p0;
    float len = d.length();
    if (len <= 1e-6f) continue;
    // With fade 0.5, a point aged 0.125 gets 0.75 of the node's opacity.
    double a0 = std::clamp(1 - points_[i].age / fade_, 0.0f, 1.0f) * ctx.opacity();
    double a1 = std::clamp(1 - points_[i + 1].age / fade_, 0.0f, 1.0f) * ctx.opacity();
    if (a0 <= 0 && a1 <= 0) continue;
    // Neighbouring quads share the normal at their common point, so their edges meet without a
    // gap.
    Point q0 = p0 + normals[i] * half, q1 = p1 + normals[i + 1] * half;
    Point q2 = p1 - normals[i + 1] * half, q3 = p0 - normals[i] * half;
    cairo_new_path(cr);
    cairo_move_to(cr, q0.x, q0.y);
    cairo_line_to(cr, q1.x, q1.y);
    cairo_line_to(cr, q2.x, q2.y);
    cairo_line_to(cr, q3.x, q3.y);
    cairo_close_path(cr);
    if (texture_ && texture_->size().width > 0 && texture_->size().height > 0) {
      // The picture's width lies across the ribbon, its height along the whole trail.
      float tw = texture_->size().width, th = texture_->size().height;
      // Rows are shared out by point index, not length: with 5 points and height 64, segment 1
      // shows rows 16 to 32.
      float ty0 = th * float(i) / float(n - 1), ty1 = th * float(i + 1) / float(n - 1);
      Point dir = d / len, nrm(-dir.y, dir.x);
      Point origin = p0 - nrm * half;
      // Texture (tx, ty) to trail space, then inverted for the pattern.
      Affine toTrail{nrm.x * stroke_ / tw,
                     nrm.y * stroke_ / tw,
                     dir.x * len / (ty1 - ty0),
                     dir.y * len / (ty1 - ty0),
                     0,
                     0};
      // The offset is still zero here, so this shift puts texture point (0, ty0) on the ribbon's
      // edge at p0.
      Point shift = origin - toTrail.apply(Point(0, ty0));
      toTrail.tx = shift.x;
      toTrail.ty = shift.y;
      cairo_pattern_t* pat = cairo_pattern_create_for_surface(texture_->surface());
      cairo_matrix_t pm = toCairo(toTrail.inverse());
      cairo_pattern_set_matrix(pat, &pm);
      // Averaged normals can push the quad's corners beyond the picture's strip; padding repeats
      // edge pixels there.
      cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
      cairo_save(cr);
      cairo_clip(cr);
      bool white = c == Color3::white();
      if (white) {
        cairo_set_source(cr, pat);
        cairo_paint_with_alpha(cr, (a0 + a1) / 2);
      } else {
        // Any colour but white uses the picture's alpha alone as a mask.
        cairo_set_source_rgba(cr, r, g, b, (a0 + a1) / 2);
        cairo_mask(cr, pat);
      }
      cairo_pattern_destroy(pat);
      cairo_restore(cr);
    } else {
      // Each gradient starts at the opacity the previous one ended on, so the fade has no steps.
      cairo_pattern_t* grad = cairo_pattern_create_linear(p0.x, p0.y, p1.x, p1.y);
      cairo_pattern_add_color_stop_rgba(grad, 0, r, g, b, a0);
      cairo_pattern_add_color_stop_rgba(grad, 1, r, g, b, a1);
      cairo_set_source(cr, grad);
      cairo_fill(cr);
      cairo_pattern_destroy(grad);
    }
  }
  cairo_restore(cr);
}

}  // namespace town
