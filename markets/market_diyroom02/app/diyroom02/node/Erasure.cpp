/*
 * Keeps two records of the painting: dots drawn into a canvas for the eye, and a grid of 10-unit
 * cells for measuring. `create` fixes which cells belong to the region, `actionErase` breaks a
 * stroke into dots, and `paintDot` updates both records. `coverage` then needs only the two
 * counters.
 */
#include "app/diyroom02/node/Erasure.h"

#include <algorithm>
#include <cmath>

#include "engine/texture.h"

namespace town::diyroom02 {

std::shared_ptr<Erasure> Erasure::create(const ErasureParams& params) {
  auto e = std::make_shared<Erasure>();
  e->_size = params.size;
  e->_brushImg = params.brushImg;
  e->_brushRadius = params.brushRadius;
  e->setContentSize(params.size);
  e->setAnchorPoint({0.5f, 0.5f});
  if (!params.maskImg.empty()) {
    auto m = Sprite::create(params.maskImg);
    // Invisible on screen; the mask serves only to answer `inRegion`, so it must be attached and
    // placed before the cells are sampled below.
    m->setOpacity(0);
    m->p(params.size.width / 2, params.size.height / 2)->to(e.get(), 0);
    e->_mask = Handle<Sprite>(m);
  }
  if (auto c = RenderCanvas::create(std::max(1.f, params.size.width), std::max(1.f, params.size.height))) {
    c->p(params.size.width / 2, params.size.height / 2)->to(e.get(), 1);
    e->_canvas = Handle<RenderCanvas>(c);
  }
  // Rounding up covers a partial last cell: 520 by 180 gives 52 by 18 cells, and a width of 523
  // would give 53 columns.
  e->cols_ = std::max(1, int(std::ceil(params.size.width / kCell)));
  e->rows_ = std::max(1, int(std::ceil(params.size.height / kCell)));
  e->inside_.assign(size_t(e->cols_ * e->rows_), 0);
  e->painted_.assign(e->inside_.size(), 0);
  for (int r = 0; r < e->rows_; ++r)
    for (int c = 0; c < e->cols_; ++c) {
      Point p((float(c) + 0.5f) * kCell, (float(r) + 0.5f) * kCell);
      if (e->inRegion(p)) {
        e->inside_[size_t(r * e->cols_ + c)] = 1;
        ++e->regionCells_;
      }
    }
  return e;
}

bool Erasure::inRegion(Point local) const {
  if (local.x < 0 || local.y < 0 || local.x > _size.width || local.y > _size.height) return false;
  Sprite* m = _mask.get();
  // A missing mask picture stands for its whole box.
  if (!m || !m->getTexture() || m->getTexture()->isPlaceholder()) return true;
  return m->alphaAtWorld(convertToWorldSpace(local)) > 0;
}

bool Erasure::detecting(Point world) const { return inRegion(convertToNodeSpace(world)); }

void Erasure::paintDot(Point local) {
  if (RenderCanvas* c = _canvas.get()) {
    auto dot = Sprite::create(_brushImg);
    dot->setColor(_color);
    dot->setPosition(c->canvasPointFromNode(local - Point(_size.width / 2, _size.height / 2)));
    c->drawNode(*dot);
  }
  // Limits the search to cells near the dot and inside the grid: x 100 with radius 36 checks
  // columns 6 to 13.
  int c0 = std::max(0, int((local.x - _brushRadius) / kCell)), c1 = std::min(cols_ - 1, int((local.x + _brushRadius) / kCell));
  int r0 = std::max(0, int((local.y - _brushRadius) / kCell)), r1 = std::min(rows_ - 1, int((local.y + _brushRadius) / kCell));
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      size_t i = size_t(r * cols_ + c);
      // Counting a cell only once, and only inside the region, keeps `paintedCells_` from passing
      // `regionCells_`.
      if (!inside_[i] || painted_[i]) continue;
      Point centre((float(c) + 0.5f) * kCell, (float(r) + 0.5f) * kCell);
      if (centre.distance(local) > _brushRadius) continue;
      painted_[i] = 1;
      ++paintedCells_;
    }
}

void Erasure::actionErase(Point fromWorld, Point toWorld) {
  Point a = convertToNodeSpace(fromWorld), b = convertToNodeSpace(toWorld);
  // Dots lie about half a radius apart so that they overlap. With radius 36 the step is 18, and a
  // stroke of 90 gives n = 5 and six dots; one shorter than a step gives a single dot at its end.
  // The cap of 400 bounds the work, at the price of wider gaps on very long strokes.
  float step = std::max(2.f, _brushRadius / 2);
  int n = std::min(400, int(a.distance(b) / step));
  for (int i = 0; i <= n; ++i) paintDot(n ? a + (b - a) * (float(i) / float(n)) : b);
}

float Erasure::coverage() const {
  // An empty region counts as fully painted, which also avoids dividing by zero.
  if (regionCells_ == 0) return 1;
  return float(paintedCells_) / float(regionCells_);
}

}  // namespace town::diyroom02
