/*
 * Draws a picture bent over a grid of movable vertices. Creation fixes the grid and zeroes one
 * offset per vertex; the setters change only offsets, and a vertex's position is computed as rest
 * position plus offset when needed. Drawing pairs each cell's points in the texture with their
 * positions in node space and paints two affinely mapped triangles per cell.
 */
#include "engine/polysprite.h"

#include <algorithm>
#include <cmath>

#include "engine/redraw.h"
#include "engine/render.h"

namespace town {

std::shared_ptr<PolySprite> PolySprite::create(const std::string& picture, int columns, int rows) {
  auto s = std::make_shared<PolySprite>();
  s->setAnchorPoint({0.5f, 0.5f});
  // Two is the minimum because positions are divided by columns - 1 and rows - 1.
  s->columns_ = std::max(2, columns);
  s->rows_ = std::max(2, rows);
  s->offsets_.assign(size_t(s->columns_ * s->rows_), Point());
  auto& cache = TextureCache::instance();
  // A named frame is a region of a larger texture; otherwise the picture is a texture of its own
  // and is used whole.
  if (auto f = cache.frame(picture)) {
    s->texture_ = f->texture;
    s->rect_ = f->rect;
  } else {
    s->texture_ = cache.get(picture);
    s->rect_ = Rect(Point(), s->texture_->size());
  }
  s->setContentSize(s->rect_.size);
  return s;
}

Point PolySprite::restPosition(int index) const {
  if (index < 0 || index >= vertexCount()) return {};
  int col = index % columns_, row = index / columns_;
  Size cs = getContentSize();
  // Rows count downwards while node y points up, hence the 1 - row term. On a 3 x 3 grid over 100
  // x 80, index 5 is column 2, row 1 and rests at (100, 40).
  return {cs.width * col / float(columns_ - 1), cs.height * (1 - row / float(rows_ - 1))};
}

void PolySprite::setVertexOffset(int index, const Point& offset) {
  if (index < 0 || index >= vertexCount() || offsets_[size_t(index)] == offset) return;
  offsets_[size_t(index)] = offset;
  // The frame signature in redraw.cpp does not read offsets, so without this mark a moved vertex
  // might not be redrawn.
  markFrameDirty();
}

Point PolySprite::vertexOffset(int index) const {
  if (index < 0 || index >= vertexCount()) return {};
  return offsets_[size_t(index)];
}

void PolySprite::moveVertexBy(int index, const Point& delta) {
  if (index < 0 || index >= vertexCount()) return;
  offsets_[size_t(index)] += delta;
  markFrameDirty();
}

void PolySprite::resetVertices() {
  std::fill(offsets_.begin(), offsets_.end(), Point());
  markFrameDirty();
}

namespace {

// The affine map taking the three source points onto the three destination points.
bool triangleMap(const Point s[3], const Point d[3], Affine* out) {
  Point s1 = s[1] - s[0], s2 = s[2] - s[0];
  Point d1 = d[1] - d[0], d2 = d[2] - d[0];
  // The determinant is twice the signed area of the source triangle; near zero its points lie on a
  // line and no unique map exists.
  float det = s1.x * s2.y - s2.x * s1.y;
  if (std::fabs(det) < 1e-9f) return false;
  // L = D * S^-1 with S = [s1 s2], D = [d1 d2] as columns.
  float i00 = s2.y / det, i01 = -s2.x / det, i10 = -s1.y / det, i11 = s1.x / det;
  Affine a;
  // Source (0,0), (10,0), (0,10) onto (0,0), (20,0), (0,10) gives det 100, a = 20 * 0.1 = 2 and d
  // = 10 * 0.1 = 1, a stretch along x only.
  a.a = d1.x * i00 + d2.x * i10;
  a.c = d1.x * i01 + d2.x * i11;
  a.b = d1.y * i00 + d2.y * i10;
  a.d = d1.y * i01 + d2.y * i11;
  // The translation is chosen last, so that s[0] lands exactly on d[0].
  a.tx = d[0].x - (a.a * s[0].x + a.c * s[0].y);
  a.ty = d[0].y - (a.b * s[0].x + a.d * s[0].y);
  *out = a;
  return true;
}

}  // namespace

void PolySprite::draw(RenderContext& ctx) {
  if (!texture_ || ctx.opacity() <= 0 || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  ctx.drawnNodes++;
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  ctx.applyNodeSpace();
  const Color3& tint = ctx.color();
  bool tinted = tint != Color3::white();
  if (tinted) {
    // Keep the groups no larger than the mesh.
    Point lo = vertexPosition(0), hi = lo;
    for (int i = 1; i < vertexCount(); ++i) {
      Point p = vertexPosition(i);
      lo = Point(std::min(lo.x, p.x), std::min(lo.y, p.y));
      hi = Point(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    cairo_rectangle(cr, lo.x - 1, lo.y - 1, hi.x - lo.x + 2, hi.y - lo.y + 2);
    cairo_clip(cr);
    // The mesh is assembled off screen first, so that tint and opacity apply once to the finished
    // picture.
    cairo_push_group(cr);
  }
  auto texPoint = [&](int index) {
    int col = index % columns_, row = index / columns_;
    // Texture rows run downwards like the vertex rows, so y is not flipped here as it is in
    // restPosition.
    return Point(rect_.origin.x + rect_.size.width * col / float(columns_ - 1),
                 rect_.origin.y + rect_.size.height * row / float(rows_ - 1));
  };
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(texture_->surface());
  cairo_pattern_set_filter(pat, CAIRO_FILTER_GOOD);
  // Samples just past the surface's edge repeat its border pixels instead of fading to
  // transparent.
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
  float alpha = tinted ? 1 : ctx.opacity();
  for (int row = 0; row + 1 < rows_; ++row)
    for (int col = 0; col + 1 < columns_; ++col) {
      int tl = vertexIndex(col, row), tr = vertexIndex(col + 1, row);
      int bl = vertexIndex(col, row + 1), br = vertexIndex(col + 1, row + 1);
      const int tris[2][3] = {{tl, tr, bl}, {tr, br, bl}};
      for (auto& t : tris) {
        Point src[3] = {texPoint(t[0]), texPoint(t[1]), texPoint(t[2])};
        Point dst[3] = {vertexPosition(t[0]), vertexPosition(t[1]), vertexPosition(t[2])};
        Affine map;
        if (!triangleMap(src, dst, &map)) continue;
        cairo_save(cr);
        // Hard triangle edges so neighbouring triangles share each pixel exactly once.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_move_to(cr, dst[0].x, dst[0].y);
        cairo_line_to(cr, dst[1].x, dst[1].y);
        cairo_line_to(cr, dst[2].x, dst[2].y);
        cairo_close_path(cr);
        cairo_clip(cr);
        // Cairo's pattern matrix goes from user space to the pattern, the opposite way to the map,
        // hence the inverse.
        cairo_matrix_t pm = toCairo(map.inverse());
        cairo_pattern_set_matrix(pat, &pm);
        cairo_set_source(cr, pat);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
      }
    }
  cairo_pattern_destroy(pat);
  if (tinted) {
    cairo_pattern_t* mesh = cairo_pop_group(cr);
    cairo_push_group(cr);
    cairo_set_source(cr, mesh);
    cairo_paint(cr);
    // Multiplying by an opaque colour also fills the empty pixels around the mesh; the DEST_IN
    // pass below cuts the result back to the mesh's own alpha.
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, tint.r / 255.0, tint.g / 255.0, tint.b / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source(cr, mesh);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint_with_alpha(cr, ctx.opacity());
    cairo_pattern_destroy(mesh);
  }
  cairo_restore(cr);
}

}  // namespace town
