#include "engine/blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace town {
namespace {

// x * a / 255 for each of the four bytes of x, rounded.
inline uint32_t mulUn8x4(uint32_t x, uint32_t a) {
  uint32_t rb = (x & 0xff00ffu) * a + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
  uint32_t ag = ((x >> 8) & 0xff00ffu) * a + 0x800080u;
  ag = (ag + ((ag >> 8) & 0xff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

#if defined(__SSE2__)
// x * a / 255 in each 16-bit lane (values 0..255), rounded.
inline __m128i mulUn8x4(__m128i x, __m128i a) {
  return _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(x, a), _mm_set1_epi16(0x80)), _mm_set1_epi16(0x101));
}

// Bilinear mix of four premultiplied pixels with 7-bit weights (wx, wy in 0..127), truncated.
inline uint32_t bilinear(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t wx, uint32_t wy) {
  const __m128i zero = _mm_setzero_si128();
  __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(tl)), _mm_cvtsi32_si128(int(tr))), zero);
  __m128i bot = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(bl)), _mm_cvtsi32_si128(int(br))), zero);
  // Down first (each lane at most 255 * 128), then across, in 32 bits.
  __m128i v = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(128 - wy))),
                            _mm_mullo_epi16(bot, _mm_set1_epi16(short(wy))));
  __m128i lr = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
  __m128i sum = _mm_srli_epi32(_mm_madd_epi16(lr, _mm_set1_epi32(int((wx << 16) | (128 - wx)))), 14);
  sum = _mm_packs_epi32(sum, sum);
  return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
}
#else
// Bytes 0 and 2 of p in the two 32-bit lanes of a 64-bit word, so two channels are weighed at once.
inline uint64_t spread(uint32_t p) { return (p & 0xffu) | (uint64_t(p & 0xff0000u) << 16); }
inline uint32_t gather(uint64_t v) { return uint32_t(v & 0xffu) | uint32_t((v >> 16) & 0xff0000u); }

// Bilinear mix of four premultiplied pixels with 7-bit weights (wx, wy in 0..127), truncated.
inline uint32_t bilinear(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t wx, uint32_t wy) {
  uint64_t w00 = (128 - wx) * (128 - wy), w10 = wx * (128 - wy), w01 = (128 - wx) * wy, w11 = wx * wy;
  uint64_t lo = spread(tl) * w00 + spread(tr) * w10 + spread(bl) * w01 + spread(br) * w11;
  uint64_t hi = spread(tl >> 8) * w00 + spread(tr >> 8) * w10 + spread(bl >> 8) * w01 + spread(br >> 8) * w11;
  return gather(lo >> 14) | (gather(hi >> 14) << 8);
}
#endif

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
};

// The clip of `cr` in target pixels; false when it is not a single whole-pixel rectangle (or none).
bool clipBox(cairo_t* cr, double offX, double offY, PixelBox* out) {
  cairo_matrix_t saved;
  cairo_get_matrix(cr, &saved);
  cairo_identity_matrix(cr);
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  cairo_set_matrix(cr, &saved);
  bool ok = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles <= 1;
  if (ok && list->num_rectangles == 1) {
    const cairo_rectangle_t& r = list->rectangles[0];
    out->x0 = int(std::lround(r.x + offX));
    out->y0 = int(std::lround(r.y + offY));
    out->x1 = int(std::lround(r.x + r.width + offX));
    out->y1 = int(std::lround(r.y + r.height + offY));
  } else if (ok) {
    *out = PixelBox{};
  }
  cairo_rectangle_list_destroy(list);
  return ok;
}

// Narrows [lo, hi) to the x where a + b * x > 0 may hold, with a pixel to spare either side.
void narrow(double a, double b, int* lo, int* hi) {
  if (b > 0) {
    double x = -a / b;
    if (x > *lo) *lo = int(std::min<double>(*hi, std::floor(x) - 1));
  } else if (b < 0) {
    double x = -a / b;
    if (x < *hi) *hi = int(std::max<double>(*lo, std::ceil(x) + 1));
  } else if (a <= 0) {
    *hi = *lo;
  }
}

// Narrows [lo, hi) to x where a + b * x >= 0 surely holds, a pixel inside the exact bound.
void narrowInside(double a, double b, int* lo, int* hi) {
  if (b > 0) {
    double x = std::ceil(-a / b) + 1;
    if (x > *lo) *lo = int(std::min<double>(*hi, x));
  } else if (b < 0) {
    double x = std::floor(-a / b);
    if (x < *hi) *hi = int(std::max<double>(*lo, x));
  } else if (a < 0) {
    *hi = *lo;
  }
}

inline float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

bool g_ownBlit = true;

}  // namespace

void setOwnTransformedBlit(bool on) { g_ownBlit = on; }
bool ownTransformedBlit() { return g_ownBlit; }

bool blitTransformed(cairo_t* cr, cairo_surface_t* source, const cairo_matrix_t& userToDevice,
                     const cairo_matrix_t& userToSource, double w, double h, double alpha) {
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (!target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
    return false;
  if (!source || cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  cairo_format_t srcFormat = cairo_image_surface_get_format(source);
  if (srcFormat != CAIRO_FORMAT_ARGB32 && srcFormat != CAIRO_FORMAT_RGB24) return false;
  const int srcW = cairo_image_surface_get_width(source), srcH = cairo_image_surface_get_height(source);
  const int dstW = cairo_image_surface_get_width(target), dstH = cairo_image_surface_get_height(target);
  if (srcW <= 0 || srcH <= 0) return false;
  double scaleX = 1, scaleY = 1, offX = 0, offY = 0;
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  if (scaleX != 1 || scaleY != 1) return false;
  cairo_surface_get_device_offset(target, &offX, &offY);
  if (!(w > 0 && h > 0 && alpha > 0)) return true;

  // Target pixel -> user space -> source pixels.
  cairo_matrix_t pixelToUser;
  cairo_matrix_init_translate(&pixelToUser, -offX, -offY);
  cairo_matrix_t deviceToUser = userToDevice;
  if (cairo_matrix_invert(&deviceToUser) != CAIRO_STATUS_SUCCESS) return false;
  cairo_matrix_multiply(&pixelToUser, &pixelToUser, &deviceToUser);
  cairo_matrix_t pixelToSource;
  cairo_matrix_multiply(&pixelToSource, &pixelToUser, &userToSource);

  PixelBox clip;
  if (!clipBox(cr, offX, offY, &clip)) return false;

  // The box's pixels: its corners' bounds within the clip and the target.
  PixelBox box{dstW, dstH, 0, 0};
  {
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    const double cx[4] = {0, w, 0, w}, cy[4] = {0, 0, h, h};
    for (int i = 0; i < 4; ++i) {
      double x = cx[i], y = cy[i];
      cairo_matrix_transform_point(&userToDevice, &x, &y);
      minX = std::min(minX, x + offX);
      maxX = std::max(maxX, x + offX);
      minY = std::min(minY, y + offY);
      maxY = std::max(maxY, y + offY);
    }
    if (!(maxX - minX < 1e6 && maxY - minY < 1e6)) return false;
    box.x0 = int(std::max({0.0, double(clip.x0), std::floor(minX)}));
    box.y0 = int(std::max({0.0, double(clip.y0), std::floor(minY)}));
    box.x1 = int(std::min({double(dstW), double(clip.x1), std::ceil(maxX)}));
    box.y1 = int(std::min({double(dstH), double(clip.y1), std::ceil(maxY)}));
  }
  if (box.x0 >= box.x1 || box.y0 >= box.y1) return true;

  // Edge coverage: each user axis in device pixels from the box's edges, so a pixel's share of
  // the box along an axis is clamp(d + 0.5) of the near edge minus the same past the far edge.
  const cairo_matrix_t& m = pixelToUser;
  double gx = std::hypot(m.xx, m.xy), gy = std::hypot(m.yx, m.yy);
  if (!(gx > 0 && gy > 0)) return false;
  const double kx = 1 / gx, ky = 1 / gy;
  const double wk = w * kx, hk = h * ky;
  const float exStep = float(m.xx * kx), eyStep = float(m.yx * ky);
  const int alpha8 = int(std::lround(std::min(1.0, alpha) * 255));
  if (alpha8 <= 0) return true;

  cairo_surface_flush(target);
  unsigned char* dstData = cairo_image_surface_get_data(target);
  const int dstStride = cairo_image_surface_get_stride(target);
  cairo_surface_flush(source);
  const unsigned char* srcData = cairo_image_surface_get_data(source);
  const int srcStride = cairo_image_surface_get_stride(source);
  const uint32_t alphaFill = srcFormat == CAIRO_FORMAT_RGB24 ? 0xff000000u : 0;
  if (!dstData || !srcData) return false;

#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), alphaV = _mm_set1_epi16(short(alpha8));
  const __m128i fill = _mm_set1_epi32(int(alphaFill));
#endif
  const cairo_matrix_t& s = pixelToSource;
  const int64_t one = 65536;
  const int64_t sxStep = std::llround(s.xx * one), syStep = std::llround(s.yx * one);
  for (int py = box.y0; py < box.y1; ++py) {
    const double Y = py + 0.5;
    // Edge distances at x = 0 of this row (plus 0.5: half a pixel of coverage).
    const double ex0Row = ((m.xy * Y + m.x0) + m.xx * 0.5) * kx + 0.5;
    const double ey0Row = ((m.yy * Y + m.y0) + m.yx * 0.5) * ky + 0.5;
    int lo = box.x0, hi = box.x1;
    narrow(ex0Row, m.xx * kx, &lo, &hi);              // near x edge
    narrow(1 - (ex0Row - wk), -m.xx * kx, &lo, &hi);  // far x edge
    narrow(ey0Row, m.yx * ky, &lo, &hi);
    narrow(1 - (ey0Row - hk), -m.yx * ky, &lo, &hi);
    lo = std::max(lo, box.x0);
    hi = std::min(hi, box.x1);
    if (lo >= hi) continue;
    // Pixels wholly inside the box need no coverage.
    int inLo = lo, inHi = hi;
    narrowInside(ex0Row - 1, m.xx * kx, &inLo, &inHi);
    narrowInside(wk - ex0Row, -m.xx * kx, &inLo, &inHi);
    narrowInside(ey0Row - 1, m.yx * ky, &inLo, &inHi);
    narrowInside(hk - ey0Row, -m.yx * ky, &inLo, &inHi);
    // ... and, there, all four samples inside the source, so they need no clamping (with an
    // eighth of a source pixel to spare for the fixed-point steps).
    const double fxRow = s.xx * 0.5 + s.xy * Y + s.x0 - 0.5, fyRow = s.yx * 0.5 + s.yy * Y + s.y0 - 0.5;
    narrowInside(fxRow - 0.125, s.xx, &inLo, &inHi);
    narrowInside(srcW - 1.125 - fxRow, -s.xx, &inLo, &inHi);
    narrowInside(fyRow - 0.125, s.yx, &inLo, &inHi);
    narrowInside(srcH - 1.125 - fyRow, -s.yx, &inLo, &inHi);
    if (inLo >= inHi) inLo = inHi = hi;
    const float wkf = float(wk), hkf = float(hk);
    // Source position of the first pixel's centre, less half a pixel: the top left of its four samples.
    const double X = lo + 0.5;
    int64_t fx = std::llround((s.xx * X + s.xy * Y + s.x0 - 0.5) * one);
    int64_t fy = std::llround((s.yx * X + s.yy * Y + s.y0 - 0.5) * one);
    uint32_t* dst = reinterpret_cast<uint32_t*>(dstData + size_t(py) * dstStride);
    auto put = [&](int px, uint32_t a) {
      int64_t ix = fx >> 16, iy = fy >> 16;
      uint32_t wx = uint32_t(fx >> 9) & 0x7f, wy = uint32_t(fy >> 9) & 0x7f;
      int x0 = int(std::clamp<int64_t>(ix, 0, srcW - 1)), x1 = int(std::clamp<int64_t>(ix + 1, 0, srcW - 1));
      int y0 = int(std::clamp<int64_t>(iy, 0, srcH - 1)), y1 = int(std::clamp<int64_t>(iy + 1, 0, srcH - 1));
      const uint32_t* r0 = reinterpret_cast<const uint32_t*>(srcData + size_t(y0) * srcStride);
      const uint32_t* r1 = reinterpret_cast<const uint32_t*>(srcData + size_t(y1) * srcStride);
      uint32_t p = bilinear(r0[x0] | alphaFill, r0[x1] | alphaFill, r1[x0] | alphaFill, r1[x1] | alphaFill, wx, wy);
      if (a < 255) p = mulUn8x4(p, a);
      uint32_t pa = p >> 24;
      if (pa == 255) dst[px] = p;
      else if (p) dst[px] = p + mulUn8x4(dst[px], 255 - pa);
    };
    auto edge = [&](int from, int to) {
      float ex = float(ex0Row + m.xx * kx * from), ey = float(ey0Row + m.yx * ky * from);
      for (int px = from; px < to; ++px, ex += exStep, ey += eyStep, fx += sxStep, fy += syStep) {
        float cov = (clamp01(ex) - clamp01(ex - wkf)) * (clamp01(ey) - clamp01(ey - hkf));
        if (cov > 0) put(px, cov >= 1 ? uint32_t(alpha8) : uint32_t(cov * float(alpha8) + 0.5f));
      }
    };
    edge(lo, inLo);
#if defined(__SSE2__)
    for (int px = inLo; px < inHi; ++px, fx += sxStep, fy += syStep) {
      const unsigned char* p0 = srcData + size_t(fy >> 16) * srcStride + size_t(fx >> 16) * 4;
      const int wx = int(fx >> 9) & 0x7f, wy = int(fy >> 9) & 0x7f;
      __m128i top = _mm_unpacklo_epi8(_mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0)), fill), zero);
      __m128i bot = _mm_unpacklo_epi8(
          _mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0 + srcStride)), fill), zero);
      __m128i v = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(128 - wy))),
                                _mm_mullo_epi16(bot, _mm_set1_epi16(short(wy))));
      __m128i lr = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
      __m128i sum = _mm_srli_epi32(_mm_madd_epi16(lr, _mm_set1_epi32((wx << 16) | (128 - wx))), 14);
      __m128i p = _mm_packs_epi32(sum, zero);  // 16-bit channels
      if (alpha8 < 255) p = mulUn8x4(p, alphaV);
      __m128i sa = _mm_shufflelo_epi16(p, 0xff);
      __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(dst[px])), zero);
      d = mulUn8x4(d, _mm_sub_epi16(c255, sa));
      dst[px] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(p, d), zero)));
    }
#else
    for (int px = inLo; px < inHi; ++px, fx += sxStep, fy += syStep) put(px, uint32_t(alpha8));
#endif
    edge(inHi, hi);
  }
  cairo_surface_mark_dirty_rectangle(target, box.x0 - int(offX), box.y0 - int(offY), box.x1 - box.x0,
                                     box.y1 - box.y0);
  return true;
}

}  // namespace town
