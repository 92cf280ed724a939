/*
 * Shows part of a picture by clipping it to a growing rectangle or a pie, and animates the shown
 * percentage. The action only calls setPercentage, which clamps the value and marks the frame
 * dirty; drawing then derives the clip from the percentage and paints the whole picture through
 * it.
 */
#include "engine/progress.h"

#include <algorithm>
#include <cmath>

#include "engine/placeholder_paint.h"
#include "engine/redraw.h"
#include "engine/render.h"
#include "engine/sprite.h"

namespace town {

namespace {

class ProgressAction : public Action {
 public:
  ProgressAction(double duration, float from, float to, bool fromCurrent)
      : from_(from), to_(to), fromCurrent_(fromCurrent) {
    duration_ = duration;
  }
  void start(Node* target) override {
    Action::start(target);
    // On a target that is no FillBar this is null and update() does nothing.
    bar_ = dynamic_cast<FillBar*>(target);
    // Read at start rather than at creation, so the action continues from whatever the bar shows
    // by then.
    if (bar_ && fromCurrent_) from_ = bar_->getPercentage();
  }
  void update(double t) override {
    if (bar_) bar_->setPercentage(float(from_ + (to_ - from_) * t));
  }
  ActionPtr clone() const override {
    return std::make_shared<ProgressAction>(duration_, from_, to_, fromCurrent_);
  }
  ActionPtr reverse() const override {
    // The reversed action has fixed ends. from_ is 0 for a progressTo action until start()
    // replaces it.
    return std::make_shared<ProgressAction>(duration_, to_, from_, false);
  }

 private:
  float from_, to_;
  bool fromCurrent_;
  FillBar* bar_ = nullptr;
};

}  // namespace

std::shared_ptr<FillBar> FillBar::create(const std::string& picture, Type type) {
  auto b = std::make_shared<FillBar>();
  b->setAnchorPoint({0.5f, 0.5f});
  b->type_ = type;
  b->setPicture(picture);
  return b;
}

void FillBar::setPicture(const std::string& picture) {
  auto& cache = TextureCache::instance();
  markFrameDirty();
  if (picture.empty()) {
    // The old rectangle and content size stay; draw() stops at the missing texture.
    texture_.reset();
    return;
  }
  if (auto f = cache.frame(picture)) {
    texture_ = f->texture;
    rect_ = f->rect;
  } else {
    texture_ = cache.get(picture);
    rect_ = Rect(Point(), texture_->size());
  }
  setContentSize(rect_.size);
}

void FillBar::setPercentage(float p) {
  float was = percentage_;
  // NaN and both infinities become 0, not the nearest limit.
  percentage_ = std::clamp(std::isfinite(p) ? p : 0.0f, 0.0f, 100.0f);
  if (percentage_ != was) markFrameDirty();
}

Rect FillBar::barRect() const {
  float alpha = percentage_ / 100;
  float rx = std::clamp(rate_.x, 0.0f, 1.0f), ry = std::clamp(rate_.y, 0.0f, 1.0f);
  // A rate of 0 keeps the axis whole and 1 makes it follow the percentage: rate (1, 0) at 25%
  // gives fx 0.25 and fy 1.
  float fx = 1 - rx + rx * alpha, fy = 1 - ry + ry * alpha;
  auto span = [](float mid, float f, float* lo, float* hi) {
    *lo = mid - f / 2;
    *hi = mid + f / 2;
    // A span that sticks out is shifted back inside, keeping its length. Midpoint 0 with f 0.25
    // starts as -0.125 to 0.125 and becomes 0 to 0.25, so the bar grows from the left edge.
    if (*lo < 0) {
      *hi -= *lo;
      *lo = 0;
    }
    if (*hi > 1) {
      *lo -= *hi - 1;
      *hi = 1;
    }
    *lo = std::max(0.0f, *lo);
  };
  float x0, x1, y0, y1;
  span(midpoint_.x, fx, &x0, &x1);
  span(midpoint_.y, fy, &y0, &y1);
  Size s = getContentSize();
  return Rect(x0 * s.width, y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height);
}

ActionPtr FillBar::progressTo(double duration, float percent) {
  return std::make_shared<ProgressAction>(duration, 0, percent, true);
}

ActionPtr FillBar::progressFromTo(double duration, float from, float to) {
  return std::make_shared<ProgressAction>(duration, from, to, false);
}

void FillBar::draw(RenderContext& ctx) {
  if (!texture_ || percentage_ <= 0 || ctx.opacity() <= 0) return;
  Size s = getContentSize();
  if (s.width <= 0 || s.height <= 0) return;
  ctx.drawnNodes++;
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  ctx.applyNodeSpace();
  if (type_ == Type::Bar) {
    Rect r = barRect();
    if (r.size.width <= 0 || r.size.height <= 0) {
      cairo_restore(cr);
      return;
    }
    cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    // The clip ignores the flip flags, which go only to the painting below.
    cairo_clip(cr);
  } else if (percentage_ < 100) {
    // A pie from twelve o'clock, clockwise on screen (node y points up).
    Point c(midpoint_.x * s.width, midpoint_.y * s.height);
    // Twice the diagonal reaches past every corner from any midpoint within the picture, so the
    // arc itself never shows.
    double radius = 2 * std::hypot(s.width, s.height);
    // 25% is a quarter turn; clockwise that runs from twelve to three o'clock.
    double sweep = percentage_ / 100 * 2 * M_PI;
    double top = M_PI / 2;
    cairo_move_to(cr, c.x, c.y);
    if (reverse_)
      cairo_arc(cr, c.x, c.y, radius, top, top + sweep);
    else
      cairo_arc_negative(cr, c.x, c.y, radius, top, top - sweep);
    cairo_close_path(cr);
    cairo_clip(cr);
  }
  paintTexture(ctx, surfaceToPaint(ctx, *texture_, rect_, s, isFlippedX(), isFlippedY()), rect_, s, isFlippedX(),
               isFlippedY());
  cairo_restore(cr);
}

}  // namespace town
