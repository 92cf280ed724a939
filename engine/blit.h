// Drawing a turned or scaled picture straight into an image surface, without Cairo's general
// transformed-picture path (which is slow for small pictures drawn often).
#pragma once

#include <cairo.h>

#include <cstdint>

namespace town {

// Where a picture holds one pixel value throughout: inside the box (x0, y0)-(x1, y1) and outside
// the hole (hx0, hy0)-(hx1, hy1), in source pixels from the top left, ends exclusive (an empty
// hole is none). The blitters composite that part as the one colour instead of sampling it, which
// gives the same pixels.
struct PlainArea {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int hx0 = 0, hy0 = 0, hx1 = 0, hy1 = 0;
  uint32_t pixel = 0;  // premultiplied ARGB32
};
// Records a surface's plain area (kept with the surface, freed with it); the surface's pixels
// must not change afterwards.
void setPlainArea(cairo_surface_t* surface, const PlainArea& area);
const PlainArea* plainArea(cairo_surface_t* surface);

// Draws the picture box (0, 0)-(w, h) of user space with `source` over the target of `cr`:
// `userToDevice` places the box, `userToSource` maps user space to source pixels; source pixels
// are sampled bilinearly with the edge pixels repeated outward, the box's edges are antialiased
// by coverage, and the result is multiplied by `alpha` and composited with OVER.
// Returns false, having drawn nothing, when the target, source or clip is not one it handles
// (not an ARGB32 image target, a clip other than one whole-pixel rectangle, a source that is
// not an ARGB32 or RGB24 image, a singular transform); the caller then draws with Cairo.
bool blitTransformed(cairo_t* cr, cairo_surface_t* source, const cairo_matrix_t& userToDevice,
                     const cairo_matrix_t& userToSource, double w, double h, double alpha);

// Draws the picture box (0, 0)-(w, h) of user space, placed by `userToDevice` at whole pixels
// and unscaled (flips allowed), as a copy of the source's pixels from (srcX, srcY), multiplied by
// `alpha` and composited with OVER: the same pixels Cairo gives. Returns false, having drawn
// nothing, for what it does not handle (as blitTransformed, and a placement off whole pixels).
bool blitUnscaled(cairo_t* cr, cairo_surface_t* source, const cairo_matrix_t& userToDevice, double srcX,
                  double srcY, double w, double h, double alpha);

// Fills the box (0, 0)-(w, h) of user space with the whole source repeated: user point (u, v)
// shows source pixel ((u + srcX) mod width, (v + srcY) mod height), multiplied by `alpha` and
// composited with OVER. Placed by `userToDevice` at whole pixels and unscaled (flips allowed) it
// copies the source's pixels (those Cairo's repeating pattern gives); otherwise, unturned, it
// samples as blitTransformed does. Returns false, having drawn nothing, for what it does not
// handle (as blitTransformed, and a turned placement).
bool blitTiled(cairo_t* cr, cairo_surface_t* source, const cairo_matrix_t& userToDevice, double srcX, double srcY,
               double w, double h, double alpha);

// Fills a disc (centre and radius in user space, which `userToDevice` maps to device pixels)
// with a colour at an opacity onto the target of `cr` with OVER or ADD, its edge antialiased by
// the distance of each pixel centre from the circle. Returns false, having drawn nothing, for
// what it does not handle (as blitTransformed, another operator, or a map that stretches the
// disc by more than half again or skews it).
bool fillDisc(cairo_t* cr, const cairo_matrix_t& userToDevice, double cx, double cy, double radius, double r,
              double g, double b, double alpha, cairo_operator_t op);

// fillDisc for many discs under one map: the target, its clip and the map are looked at once.
// `fill` returns false, having drawn nothing, for a disc it does not handle (every disc when the
// map, target, clip or operator is not one it handles).
class DiscPainter {
 public:
  DiscPainter(cairo_t* cr, const cairo_matrix_t& userToDevice, cairo_operator_t op);
  DiscPainter(const DiscPainter&) = delete;
  DiscPainter& operator=(const DiscPainter&) = delete;
  bool ok() const { return ok_; }
  bool fill(double cx, double cy, double radius, double r, double g, double b, double alpha);

 private:
  cairo_matrix_t m_, back_{};
  bool add_ = false, ok_ = false;
  double k_ = 1;
  cairo_surface_t* target_ = nullptr;
  int offX_ = 0, offY_ = 0;
  int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;  // the clip within the target
  unsigned char* data_ = nullptr;
  int stride_ = 0;
};

// The pixels of the target of `cr` a blit may write: its ARGB32 image data and the part of it
// inside the clip, [x0, x1) x [y0, y1) in target pixels; (offX, offY) is the device offset.
struct BlitTarget {
  cairo_surface_t* surface = nullptr;
  unsigned char* data = nullptr;
  int stride = 0;
  int offX = 0, offY = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// False, having touched nothing, when the target or its clip is not one the blitters handle
// (as blitUnscaled). The caller marks what it writes dirty.
bool blitTarget(cairo_t* cr, BlitTarget* out);
// An opacity as the 8-bit factor the blitters multiply by (0..255).
int blitAlphaByte(double alpha);
// n premultiplied ARGB32 pixels of `src` multiplied by `alpha8` (0..255) and composited over
// `dst` with OVER: the copy-over blitUnscaled does, the same bytes.
void overPixels(uint32_t* dst, const uint32_t* src, int n, int alpha8);

// Columns [col, col + n) of row `row` of an ARGB32 picture (`rowData` its first pixel) composited
// over `dst` at `alpha8` with OVER, its plain area (when given) as its one colour: the pixels
// blitUnscaled gives, without reading a stand-in's unpainted inside.
void overPictureRow(uint32_t* dst, const uint32_t* rowData, int row, int col, int n, const PlainArea* plain,
                    int alpha8);

// Whether paintTexture uses blitTransformed (on by default); off draws everything with Cairo,
// for comparing the two.
void setOwnTransformedBlit(bool on);
bool ownTransformedBlit();

}  // namespace town
