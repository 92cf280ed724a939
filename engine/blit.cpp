#include "engine/blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TOWN_BLIT_AVX2 1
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

// floor and ceil of a value already within int range (no library call).
inline int floorInt(double x) {
  int i = int(x);
  return i - (x < i);
}
inline int ceilInt(double x) {
  int i = int(x);
  return i + (x > i);
}

// A linear bound a + b * x along a row, with 1 / b precomputed (b = 0: inv unused).
struct Bound {
  double b = 0, inv = 0;
  explicit Bound(double slope) : b(slope), inv(slope != 0 ? 1 / slope : 0) {}
};

// Narrows [lo, hi) to the x where a + b * x > 0 may hold, with a pixel to spare either side.
inline void narrow(double a, const Bound& k, int* lo, int* hi) {
  if (*lo >= *hi) return;
  if (k.b > 0) {
    double x = -a * k.inv;
    if (x > *hi) *lo = *hi;
    else if (x > *lo) *lo = std::max(*lo, floorInt(x) - 1);
  } else if (k.b < 0) {
    double x = -a * k.inv;
    if (x < *lo) *hi = *lo;
    else if (x < *hi) *hi = std::min(*hi, ceilInt(x) + 1);
  } else if (a <= 0) {
    *hi = *lo;
  }
}

// Narrows [lo, hi) to x where a + b * x >= 0 surely holds, a pixel inside the exact bound.
inline void narrowInside(double a, const Bound& k, int* lo, int* hi) {
  if (*lo >= *hi) return;
  if (k.b > 0) {
    double x = -a * k.inv;
    if (x >= *hi) *lo = *hi;
    else if (x > *lo - 2) *lo = std::min(*hi, std::max(*lo, ceilInt(x) + 1));
  } else if (k.b < 0) {
    double x = -a * k.inv;
    if (x <= *lo) *hi = *lo;
    else if (x < *hi) *hi = std::max(*lo, floorInt(x));
  } else if (a < 0) {
    *hi = *lo;
  }
}

inline float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// An opacity as the 8-bit mask Cairo makes of it (16 bits, rounded, then the high byte).
inline int alphaByte(double alpha) {
  alpha = std::clamp(alpha, 0.0, 1.0);
  return int(alpha * 65535.0 + 0.5) >> 8;
}

// A target ARGB32 image of cr with its device offset, when it has one of whole pixels and no scale.
bool imageTarget(cairo_t* cr, cairo_surface_t** target, int* offX, int* offY) {
  cairo_surface_t* t = cairo_get_group_target(cr);
  if (!t || cairo_surface_get_type(t) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(t) != CAIRO_FORMAT_ARGB32)
    return false;
  double sx = 1, sy = 1, ox = 0, oy = 0;
  cairo_surface_get_device_scale(t, &sx, &sy);
  cairo_surface_get_device_offset(t, &ox, &oy);
  if (sx != 1 || sy != 1 || ox != std::round(ox) || oy != std::round(oy) || std::fabs(ox) > 1e6 || std::fabs(oy) > 1e6)
    return false;
  *target = t;
  *offX = int(ox);
  *offY = int(oy);
  return true;
}

// dst = src * m / 255 + dst * (255 - alpha) / 255 over a row of premultiplied pixels (m = 255: plain OVER).
void overRowScalar(uint32_t* dst, const uint32_t* src, int n, uint32_t fill, uint32_t m) {
  for (int i = 0; i < n; ++i) {
    uint32_t p = src[i] | fill;
    if (m < 255) p = mulUn8x4(p, m);
    uint32_t pa = p >> 24;
    if (pa == 255) dst[i] = p;
    else if (p) dst[i] = p + mulUn8x4(dst[i], 255 - pa);
  }
}

#if defined(TOWN_BLIT_AVX2)
__attribute__((target("avx2"))) inline __m256i mulUn8x16(__m256i x, __m256i a) {
  return _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(0x80)),
                            _mm256_set1_epi16(0x101));
}

__attribute__((target("avx2"))) void overRowAvx2(uint32_t* dst, const uint32_t* src, int n, uint32_t fill,
                                                 uint32_t m) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i fillV = _mm256_set1_epi32(int(fill)), mV = _mm256_set1_epi16(short(m));
  const __m256i alphaMask = _mm256_set1_epi32(int(0xff000000u)), c255 = _mm256_set1_epi16(255);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), fillV);
    if (m < 255) {
      __m256i lo = mulUn8x16(_mm256_unpacklo_epi8(s, zero), mV);
      __m256i hi = mulUn8x16(_mm256_unpackhi_epi8(s, zero), mV);
      s = _mm256_packus_epi16(lo, hi);
    }
    if (_mm256_testz_si256(s, s)) continue;  // all clear
    __m256i* d = reinterpret_cast<__m256i*>(dst + i);
    if (_mm256_testc_si256(s, alphaMask)) {  // all opaque
      _mm256_storeu_si256(d, s);
      continue;
    }
    __m256i dv = _mm256_loadu_si256(d);
    __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
    __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, 0xff), 0xff);
    __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, 0xff), 0xff);
    __m256i dlo = mulUn8x16(_mm256_unpacklo_epi8(dv, zero), _mm256_sub_epi16(c255, alo));
    __m256i dhi = mulUn8x16(_mm256_unpackhi_epi8(dv, zero), _mm256_sub_epi16(c255, ahi));
    _mm256_storeu_si256(d, _mm256_adds_epu8(s, _mm256_packus_epi16(dlo, dhi)));
  }
  overRowScalar(dst + i, src + i, n - i, fill, m);
}

bool hasAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}

// Four target pixels at a time of a turned picture's inside span (every sample inside the
// source, positions within 32 bits): the same arithmetic as the one-pixel loop. Returns how
// many pixels it drew (a multiple of four); fx and fy advance past them.
__attribute__((target("avx2"))) int bilinearSpanAvx2(uint32_t* dst, int n, const unsigned char* src, int stride,
                                                     int64_t& fx, int64_t& fy, int64_t sxStep, int64_t syStep,
                                                     uint32_t fill, int alpha8) {
  if (n < 4) return 0;
  __m128i vx = _mm_setr_epi32(int(fx), int(fx + sxStep), int(fx + 2 * sxStep), int(fx + 3 * sxStep));
  __m128i vy = _mm_setr_epi32(int(fy), int(fy + syStep), int(fy + 2 * syStep), int(fy + 3 * syStep));
  const __m128i stepX = _mm_set1_epi32(int(sxStep * 4)), stepY = _mm_set1_epi32(int(syStep * 4));
  const __m128i strideV = _mm_set1_epi32(stride), m7f = _mm_set1_epi32(0x7f), c128x = _mm_set1_epi32(128);
  const __m256i zero = _mm256_setzero_si256(), fillV = _mm256_set1_epi32(int(fill));
  const __m256i c255 = _mm256_set1_epi16(255), c128 = _mm256_set1_epi16(128), alphaV = _mm256_set1_epi16(short(alpha8));
  // Byte picks within each 128-bit half: a pixel's 16-bit weight repeated, a pixel's weight pair
  // repeated, and a pixel's left and right channels side by side.
  const __m256i pickLo = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9,
                                          8, 9, 8, 9, 8, 9);
  const __m256i pickHi = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 12, 13, 12, 13, 12, 13, 12,
                                          13, 12, 13, 12, 13, 12, 13, 12, 13);
  const __m256i pairLo = _mm256_setr_epi8(0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 8, 9, 10, 11, 8, 9, 10, 11,
                                          8, 9, 10, 11, 8, 9, 10, 11);
  const __m256i pairHi = _mm256_setr_epi8(4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 12, 13, 14, 15, 12, 13, 14,
                                          15, 12, 13, 14, 15, 12, 13, 14, 15);
  const __m256i sideBySide = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9, 2, 3,
                                              10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
  const long long* top0 = reinterpret_cast<const long long*>(src);
  const long long* bot0 = reinterpret_cast<const long long*>(src + stride);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i off = _mm_add_epi32(_mm_mullo_epi32(_mm_srai_epi32(vy, 16), strideV),
                                      _mm_slli_epi32(_mm_srai_epi32(vx, 16), 2));
    // Pixels 0 and 2 in the low halves of each 128-bit lane after unpacking, 1 and 3 in the high.
    // Plain loads, not gathers: a gather is several times slower on some processors.
    alignas(16) int32_t o[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(o), off);
    auto load8 = [](const long long* base, int32_t at) {
      long long v;
      std::memcpy(&v, reinterpret_cast<const unsigned char*>(base) + at, sizeof v);
      return v;
    };
    const __m256i top = _mm256_or_si256(
        _mm256_setr_epi64x(load8(top0, o[0]), load8(top0, o[1]), load8(top0, o[2]), load8(top0, o[3])), fillV);
    const __m256i bot = _mm256_or_si256(
        _mm256_setr_epi64x(load8(bot0, o[0]), load8(bot0, o[1]), load8(bot0, o[2]), load8(bot0, o[3])), fillV);
    const __m128i wx = _mm_and_si128(_mm_srai_epi32(vx, 9), m7f), wy = _mm_and_si128(_mm_srai_epi32(vy, 9), m7f);
    const __m256i wy2 = _mm256_broadcastsi128_si256(wy);
    const __m256i wyLo = _mm256_shuffle_epi8(wy2, pickLo), wyHi = _mm256_shuffle_epi8(wy2, pickHi);
    const __m256i pair = _mm256_broadcastsi128_si256(_mm_or_si128(_mm_slli_epi32(wx, 16), _mm_sub_epi32(c128x, wx)));
    const __m256i wxLo = _mm256_shuffle_epi8(pair, pairLo), wxHi = _mm256_shuffle_epi8(pair, pairHi);
    const __m256i vLo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(top, zero), _mm256_sub_epi16(c128, wyLo)),
                                         _mm256_mullo_epi16(_mm256_unpacklo_epi8(bot, zero), wyLo));
    const __m256i vHi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(top, zero), _mm256_sub_epi16(c128, wyHi)),
                                         _mm256_mullo_epi16(_mm256_unpackhi_epi8(bot, zero), wyHi));
    const __m256i sLo = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(vLo, sideBySide), wxLo), 14);
    const __m256i sHi = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(vHi, sideBySide), wxHi), 14);
    __m256i p = _mm256_packs_epi32(sLo, sHi);  // pixels 0-3 in order, 16-bit channels
    if (alpha8 < 255) p = mulUn8x16(p, alphaV);
    const __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xff), 0xff);
    __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i)));
    d = mulUn8x16(d, _mm256_sub_epi16(c255, sa));
    const __m256i r = _mm256_permute4x64_epi64(_mm256_packus_epi16(_mm256_add_epi16(p, d), zero), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm256_castsi256_si128(r));
    vx = _mm_add_epi32(vx, stepX);
    vy = _mm_add_epi32(vy, stepY);
  }
  fx += sxStep * i;
  fy += syStep * i;
  return i;
}
#endif

void overRow(uint32_t* dst, const uint32_t* src, int n, uint32_t fill, uint32_t m) {
#if defined(TOWN_BLIT_AVX2)
  if (hasAvx2()) {
    overRowAvx2(dst, src, n, fill, m);
    return;
  }
#endif
  overRowScalar(dst, src, n, fill, m);
}

// One premultiplied pixel p (already multiplied by its opacity) over a row: what the copy-over
// and the bilinear sampler give where every sample is p.
void overConstRowScalar(uint32_t* dst, int n, uint32_t p) {
  const uint32_t pa = p >> 24;
  if (!p) return;
  if (pa == 255) {
    std::fill_n(dst, n, p);
    return;
  }
  for (int i = 0; i < n; ++i) dst[i] = p + mulUn8x4(dst[i], 255 - pa);
}

#if defined(TOWN_BLIT_AVX2)
__attribute__((target("avx2"))) void overConstRowAvx2(uint32_t* dst, int n, uint32_t p) {
  const __m256i zero = _mm256_setzero_si256(), s = _mm256_set1_epi32(int(p));
  const __m256i inv = _mm256_set1_epi16(short(255 - (p >> 24)));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i* d = reinterpret_cast<__m256i*>(dst + i);
    const __m256i dv = _mm256_loadu_si256(d);
    const __m256i lo = mulUn8x16(_mm256_unpacklo_epi8(dv, zero), inv);
    const __m256i hi = mulUn8x16(_mm256_unpackhi_epi8(dv, zero), inv);
    _mm256_storeu_si256(d, _mm256_adds_epu8(s, _mm256_packus_epi16(lo, hi)));
  }
  if (i < n) {
    // The last few pixels through a mask, the same arithmetic.
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    int* d = reinterpret_cast<int*>(dst + i);
    const __m256i dv = _mm256_maskload_epi32(d, mask);
    const __m256i lo = mulUn8x16(_mm256_unpacklo_epi8(dv, zero), inv);
    const __m256i hi = mulUn8x16(_mm256_unpackhi_epi8(dv, zero), inv);
    _mm256_maskstore_epi32(d, mask, _mm256_adds_epu8(s, _mm256_packus_epi16(lo, hi)));
  }
}
#endif

// p (one source pixel, fill or'ed in) at opacity m (0..255) over n target pixels.
void overConstRow(uint32_t* dst, int n, uint32_t p, uint32_t m) {
  if (n <= 0) return;
  if (m < 255) p = mulUn8x4(p, m);
  if (!p) return;
#if defined(TOWN_BLIT_AVX2)
  if ((p >> 24) != 255 && hasAvx2()) {
    overConstRowAvx2(dst, n, p);
    return;
  }
#endif
  overConstRowScalar(dst, n, p);
}

// The plain part of a source (see PlainArea), or null.
const cairo_user_data_key_t kPlainAreaKey{};

// Which of [from, to) along a target row have all their samples inside the source interval
// [a, b) of one axis, for samples at f0 + k * step (k = px - from) in source pixels: the
// pixels whose f satisfies a <= f and f + 1 < b less an eighth of a pixel either side.
// Fills [*lo, *hi) (empty when none).
void plainSpan(double f0, double step, double a, double b, int from, int to, int* lo, int* hi) {
  *lo = from;
  *hi = to;
  const Bound up(step), down(-step);
  // f(px) = f0 + step * (px - from) = (f0 - step * from) + step * px
  const double c = f0 - step * from;
  narrowInside(c - (a + 0.125), up, lo, hi);
  narrowInside((b - 1.125) - c, down, lo, hi);
}

// Which of [from, to) may have a sample inside the hole [ha, hb) x [va, vb) (x samples at
// fx0 + kx * k, y at fy0 + ky * k, k = px - from): a span no smaller than the exact one.
void holeSpan(double fx0, double kx, double fy0, double ky, const PlainArea& a, int from, int to, int* lo, int* hi) {
  *lo = from;
  *hi = to;
  if (a.hx1 <= a.hx0 || a.hy1 <= a.hy0) {
    *lo = *hi = from;
    return;
  }
  const double cx = fx0 - kx * from, cy = fy0 - ky * from;
  narrow(cx - (a.hx0 - 1.125), Bound(kx), lo, hi);
  narrow((a.hx1 + 0.125) - cx, Bound(-kx), lo, hi);
  narrow(cy - (a.hy0 - 1.125), Bound(ky), lo, hi);
  narrow((a.hy1 + 0.125) - cy, Bound(-ky), lo, hi);
  *lo = std::max(*lo, from);
  *hi = std::min(*hi, to);
  if (*lo >= *hi) *lo = *hi = from;
}

#if defined(__SSE2__)
// Working rows of blitAxisAligned, kept between calls so that drawing allocates nothing.
struct AxisScratch {
  std::vector<int32_t> index, weights;  // per target column: its left sample in `mixed`, its weights
  std::vector<float> covX;
  std::vector<uint16_t> mixed;
  std::vector<std::pair<int, int>> straight;
};

// One target pixel from a row mixed down: its left and right samples side by side at `ab`
// (16-bit channels), weighed across by `weight` ((wx << 16) | (128 - wx)), 16-bit channels out.
inline __m128i acrossPixel(const uint16_t* ab, int32_t weight) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ab));
  const __m128i lr = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
  const __m128i sum = _mm_srli_epi32(_mm_madd_epi16(lr, _mm_set1_epi32(weight)), 14);
  return _mm_packs_epi32(sum, _mm_setzero_si128());
}

#if defined(TOWN_BLIT_AVX2)
// Two source rows mixed down, four columns at a time: out = r0 * top + r1 * bottom in 16 bits a
// channel. Returns how many columns it did (a multiple of four).
__attribute__((target("avx2"))) int mixDownAvx2(uint16_t* out, const unsigned char* r0, const unsigned char* r1,
                                                int n, int wy, uint32_t fill) {
  const __m128i fillV = _mm_set1_epi32(int(fill));
  const __m256i top = _mm256_set1_epi16(short(128 - wy)), bottom = _mm256_set1_epi16(short(wy));
  int c = 0;
  for (; c + 4 <= n; c += 4) {
    const __m256i a = _mm256_cvtepu8_epi16(
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + c * 4)), fillV));
    const __m256i b = _mm256_cvtepu8_epi16(
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + c * 4)), fillV));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + c * 4),
                        _mm256_add_epi16(_mm256_mullo_epi16(a, top), _mm256_mullo_epi16(b, bottom)));
  }
  return c;
}

// Four target pixels at a time across a row mixed down, all at opacity `alpha8`, over the
// target: the arithmetic of acrossPixel and the one-pixel loop. Pixels whose four are all clear
// leave the target as it is, and four opaque ones are stored without reading it. Returns how
// many pixels it drew (a multiple of four).
__attribute__((target("avx2"))) int acrossRowAvx2(uint32_t* dst, int n, const uint16_t* mixed, const int32_t* index,
                                                  const int32_t* weights, int alpha8) {
  const __m256i zero = _mm256_setzero_si256(), c255 = _mm256_set1_epi16(255), alphaV = _mm256_set1_epi16(short(alpha8));
  const __m256i sideBySide = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9, 2, 3,
                                              10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
  const __m256i pick02 = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2), pick13 = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
  auto at = [&](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + size_t(index[k]) * 4)); };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    // Pixels 0 and 2 in the two halves of one register, 1 and 3 of the other, so that packing
    // the sums puts all four in order.
    const __m256i x02 =
        _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(at(i)), at(i + 2), 1), sideBySide);
    const __m256i x13 =
        _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(at(i + 1)), at(i + 3), 1), sideBySide);
    const __m256i w = _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i)));
    const __m256i s02 = _mm256_srli_epi32(_mm256_madd_epi16(x02, _mm256_permutevar8x32_epi32(w, pick02)), 14);
    const __m256i s13 = _mm256_srli_epi32(_mm256_madd_epi16(x13, _mm256_permutevar8x32_epi32(w, pick13)), 14);
    __m256i p = _mm256_packs_epi32(s02, s13);  // pixels 0-3 in order, 16-bit channels
    if (alpha8 < 255) p = mulUn8x16(p, alphaV);
    if (_mm256_testz_si256(p, p)) continue;  // all clear
    const __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xff), 0xff);
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(sa, c255)) == -1) {  // all opaque
      _mm_storeu_si128(d, _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(p, zero), 0x08)));
      continue;
    }
    const __m256i t = mulUn8x16(_mm256_cvtepu8_epi16(_mm_loadu_si128(d)), _mm256_sub_epi16(c255, sa));
    const __m256i r = _mm256_permute4x64_epi64(_mm256_packus_epi16(_mm256_add_epi16(p, t), zero), 0x08);
    _mm_storeu_si128(d, _mm256_castsi256_si128(r));
  }
  return i;
}

// acrossRowAvx2 where every pixel's left sample weighs it all (wx 0) and the pixels' samples are
// neighbours in the row mixed down, from `mixed` on: each pixel is its sample alone, so eight
// are taken at a time without picking them apart. The same arithmetic; returns how many pixels
// it drew (a multiple of eight).
__attribute__((target("avx2"))) int straightRowAvx2(uint32_t* dst, int n, const uint16_t* mixed, int alpha8) {
  const __m256i c255 = _mm256_set1_epi16(255), alphaV = _mm256_set1_epi16(short(alpha8));
  const __m256i alphaMask = _mm256_set1_epi32(int(0xff000000u)), zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // Pixels 0-3 and 4-7, 16-bit channels.
    __m256i lo = _mm256_srli_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(mixed + size_t(i) * 4)), 7);
    __m256i hi = _mm256_srli_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(mixed + size_t(i) * 4 + 16)), 7);
    if (alpha8 < 255) {
      lo = mulUn8x16(lo, alphaV);
      hi = mulUn8x16(hi, alphaV);
    }
    // packus works within 128-bit halves: pixels 0 1 4 5 | 2 3 6 7, put back in order.
    const __m256i p = _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xd8);
    if (_mm256_testz_si256(p, p)) continue;  // all clear
    __m256i* d = reinterpret_cast<__m256i*>(dst + i);
    if (_mm256_testc_si256(p, alphaMask)) {  // all opaque
      _mm256_storeu_si256(d, p);
      continue;
    }
    const __m256i dv = _mm256_loadu_si256(d);
    const __m256i plo = _mm256_unpacklo_epi8(p, zero), phi = _mm256_unpackhi_epi8(p, zero);
    const __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(plo, 0xff), 0xff);
    const __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(phi, 0xff), 0xff);
    const __m256i dlo = mulUn8x16(_mm256_unpacklo_epi8(dv, zero), _mm256_sub_epi16(c255, alo));
    const __m256i dhi = mulUn8x16(_mm256_unpackhi_epi8(dv, zero), _mm256_sub_epi16(c255, ahi));
    _mm256_storeu_si256(d, _mm256_adds_epu8(p, _mm256_packus_epi16(dlo, dhi)));
  }
  return i;
}
#endif

// A picture scaled but not turned: every target row reads one pair of source rows and every
// target column one pair of source columns, so the columns are worked out once, and each row is
// first mixed down (the two source rows) over the columns the picture uses. The same pixels as
// the general path, bar rounding in the last bit of a weight. With `repeat` the source repeats
// in both directions instead of its edge pixels (a tiled picture; no plain area then).
bool blitAxisAligned(unsigned char* dstData, int dstStride, const unsigned char* srcData, int srcStride, int srcW,
                     int srcH, uint32_t alphaFill, const PixelBox& box, const cairo_matrix_t& m,
                     const cairo_matrix_t& s, double w, double h, int alpha8, const PlainArea* plain, bool repeat) {
  if (repeat) plain = nullptr;
  auto wrap = [](int64_t v, int n) { return int(((v % n) + n) % n); };
  const int n = box.x1 - box.x0;
  const double kx = 1 / std::fabs(m.xx), ky = 1 / std::fabs(m.yy);
  thread_local AxisScratch scratch;
  std::vector<int32_t>& index = scratch.index;
  std::vector<int32_t>& weights = scratch.weights;
  std::vector<float>& covX = scratch.covX;
  index.resize(size_t(n));
  weights.resize(size_t(n));
  covX.resize(size_t(n));
  // A column's left sample ix is clamped to [-1, srcW - 1]: further out, both samples are the
  // edge pixel either way. The mixed row then holds source columns ixMin .. ixMax + 1, with the
  // edge pixel repeated where they fall outside the source, so that a column's two samples are
  // always side by side.
  int ixMin = srcW, ixMax = -2, first = n, last = -1, inFirst = n, inLast = -1;
  for (int i = 0; i < n; ++i) {
    const double X = box.x0 + i + 0.5;
    const double ux = m.xx * X + m.x0;
    const float cx = float(std::clamp(ux * kx + 0.5, 0.0, 1.0) - std::clamp((ux - w) * kx + 0.5, 0.0, 1.0));
    covX[size_t(i)] = cx;
    if (cx <= 0) continue;
    first = std::min(first, i);
    last = i;
    if (cx >= 1) {
      inFirst = std::min(inFirst, i);
      inLast = i;
    }
    const int64_t f = std::llround((s.xx * X + s.x0 - 0.5) * 65536);
    const int ix = repeat ? wrap(f >> 16, srcW) : int(std::clamp<int64_t>(f >> 16, -1, srcW - 1));
    index[size_t(i)] = ix;
    const int wx = int(f >> 9) & 0x7f;
    weights[size_t(i)] = (wx << 16) | (128 - wx);
    ixMin = std::min(ixMin, ix);
    ixMax = std::max(ixMax, ix);
  }
  if (last < 0) return true;
  // Repeating, the mixed row holds the whole source row and its first column again after it.
  if (repeat) {
    ixMin = 0;
    ixMax = srcW - 1;
  }
  // Wholly covered columns whose two samples lie in the plain area [pc0, pc1), and those of them
  // that may read its hole [hc0, hc1) (each one span: the samples move one way along the row).
  int pc0 = 0, pc1 = 0, hc0 = 0, hc1 = 0;
  if (plain && inFirst <= inLast) {
    pc0 = inLast + 1;
    hc0 = inLast + 1;
    for (int i = inFirst; i <= inLast; ++i) {
      const int ix = index[size_t(i)];
      if (ix >= plain->x0 && ix + 1 < plain->x1) {
        if (pc0 > inLast) pc0 = i;
        pc1 = i + 1;
        if (ix + 1 >= plain->hx0 && ix < plain->hx1) {
          if (hc0 > inLast) hc0 = i;
          hc1 = i + 1;
        }
      }
    }
    if (pc0 > inLast) pc0 = pc1 = 0;
    if (hc0 > inLast || plain->hx1 <= plain->hx0 || plain->hy1 <= plain->hy0) hc0 = hc1 = 0;
  }
  // The source columns the other columns read, [needLo, needHi] on either side of the plain ones
  // (empty when lo > hi): a row that is plain except there mixes those alone.
  int needLo[2] = {srcW, srcW}, needHi[2] = {-2, -2};
  for (int side = 0; side < 2 && pc0 < pc1; ++side)
    for (int i = side ? pc1 : first; i < (side ? last + 1 : pc0); ++i) {
      if (covX[size_t(i)] <= 0) continue;
      needLo[side] = std::min(needLo[side], index[size_t(i)]);
      needHi[side] = std::max(needHi[side], index[size_t(i)] + 1);
    }
  // The source columns read, within the source.
  const int cmin = std::max(ixMin, 0), cmax = std::min(ixMax + 1, srcW - 1);
  if (cmax - cmin + 1 > 4 * n + 8) return false;  // shrunk a lot: mixing whole rows down would waste work
  const int span = ixMax + 2 - ixMin;               // columns of the mixed row
  for (int i = first; i <= last; ++i) index[size_t(i)] -= ixMin;
  // Runs of wholly covered columns, eight or more, whose left sample weighs all (wx 0) and
  // whose samples are neighbours: a picture moved by whole pixels across, as a sky tiled at a
  // fractional height is. [from, to) each, in order.
  std::vector<std::pair<int, int>>& straight = scratch.straight;
  straight.clear();
  for (int i = inFirst; i <= inLast;) {
    int j = i;
    while (j <= inLast && weights[size_t(j)] == 128 && (j == i || index[size_t(j)] == index[size_t(j - 1)] + 1)) ++j;
    if (j - i >= 8) straight.emplace_back(i, j);
    i = std::max(j, i + 1);
  }
  std::vector<uint16_t>& mixedBuf = scratch.mixed;
  mixedBuf.resize(size_t(span) * 4 + 4);
  uint16_t* const mixed = mixedBuf.data();
  uint16_t* const inner = mixed + size_t(cmin - ixMin) * 4;  // source column cmin
  const int innerN = cmax - cmin + 1;
  const bool padLeft = ixMin < 0, padRight = !repeat && ixMax + 1 > srcW - 1;
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255);
  const __m128i fill = _mm_set1_epi32(int(alphaFill));
#if defined(TOWN_BLIT_AVX2)
  const bool avx2 = hasAvx2();
#endif
  for (int py = box.y0; py < box.y1; ++py) {
    const double Y = py + 0.5;
    const double uy = m.yy * Y + m.y0;
    const float covY = float(std::clamp(uy * ky + 0.5, 0.0, 1.0) - std::clamp((uy - h) * ky + 0.5, 0.0, 1.0));
    if (covY <= 0) continue;
    const int64_t f = std::llround((s.yy * Y + s.y0 - 0.5) * 65536);
    const int64_t iy = f >> 16;
    const int wy = int(f >> 9) & 0x7f;
    const int64_t row0 = repeat ? wrap(iy, srcH) : std::clamp<int64_t>(iy, 0, srcH - 1);
    const int64_t row1 = repeat ? wrap(iy + 1, srcH) : std::clamp<int64_t>(iy + 1, 0, srcH - 1);
    const unsigned char* r0 = srcData + size_t(row0) * srcStride + size_t(cmin) * 4;
    const unsigned char* r1 = srcData + size_t(row1) * srcStride + size_t(cmin) * 4;
    // A whole row whose two source rows lie in the plain area: its plain columns are the one
    // colour, bar those that may read the hole where the rows meet it.
    const bool rowFull = covY >= 1;
    const int ry0 = int(std::clamp<int64_t>(iy, 0, srcH - 1)), ry1 = int(std::clamp<int64_t>(iy + 1, 0, srcH - 1));
    const bool plainRow = rowFull && pc0 < pc1 && ry0 >= plain->y0 && ry1 < plain->y1;
    const bool holeRow = plainRow && hc0 < hc1 && ry1 >= plain->hy0 && ry0 < plain->hy1;
    // Down: the two source rows mixed over the columns used (columns [c0, c1) from cmin), 16 bits
    // a channel.
    const __m128i top = _mm_set1_epi16(short(128 - wy)), bottom = _mm_set1_epi16(short(wy));
    auto mixCols = [&](int c0, int c1) {
      int c = c0;
#if defined(TOWN_BLIT_AVX2)
      if (avx2 && c0 < c1) c += mixDownAvx2(inner + size_t(c0) * 4, r0 + c0 * 4, r1 + c0 * 4, c1 - c0, wy, alphaFill);
#endif
      for (; c + 2 <= c1; c += 2) {
        __m128i a = _mm_unpacklo_epi8(_mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + c * 4)), fill), zero);
        __m128i b = _mm_unpacklo_epi8(_mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + c * 4)), fill), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(inner + size_t(c) * 4),
                         _mm_add_epi16(_mm_mullo_epi16(a, top), _mm_mullo_epi16(b, bottom)));
      }
      for (; c < c1; ++c) {
        uint32_t pa, pb;
        std::memcpy(&pa, r0 + c * 4, 4);
        std::memcpy(&pb, r1 + c * 4, 4);
        __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(pa | alphaFill)), zero);
        __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(pb | alphaFill)), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(inner + size_t(c) * 4),
                         _mm_add_epi16(_mm_mullo_epi16(a, top), _mm_mullo_epi16(b, bottom)));
      }
    };
    if (plainRow && !holeRow) {
      for (int side = 0; side < 2; ++side) {
        const int c0 = std::max(needLo[side], cmin) - cmin, c1 = std::min(needHi[side], cmax) + 1 - cmin;
        mixCols(c0, c1);
      }
    } else {
      mixCols(0, innerN);
    }
    if (padLeft) std::memcpy(mixed, inner, 4 * sizeof(uint16_t));
    if (padRight) std::memcpy(mixed + size_t(span - 1) * 4, mixed + size_t(span - 2) * 4, 4 * sizeof(uint16_t));
    if (repeat) std::memcpy(mixed + size_t(srcW) * 4, mixed, 4 * sizeof(uint16_t));
    // Across, then over the target: wholly covered pixels four at a time where the row is
    // whole, the rest one by one with their coverage.
    uint32_t* dst = reinterpret_cast<uint32_t*>(dstData + size_t(py) * dstStride) + box.x0;
    auto onePixel = [&](int i) {
      const float cx = covX[size_t(i)];
      if (cx <= 0) return;
      __m128i p = acrossPixel(mixed + size_t(index[size_t(i)]) * 4, weights[size_t(i)]);
      const int mult = rowFull && cx >= 1 ? alpha8 : int(cx * covY * float(alpha8) + 0.5f);
      if (mult <= 0) return;
      if (mult < 255) p = mulUn8x4(p, _mm_set1_epi16(short(mult)));
      __m128i sa = _mm_shufflelo_epi16(p, 0xff);
      __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(dst[i])), zero);
      d = mulUn8x4(d, _mm_sub_epi16(c255, sa));
      dst[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(p, d), zero)));
    };
    // Wholly covered columns [a, b) of a whole row, mixed: the straight runs eight at a time,
    // the rest four at a time, what remains one by one.
    auto across = [&](int a, int b) {
#if defined(TOWN_BLIT_AVX2)
      auto wide = [&](int from, int to) {
        int i = from;
        if (avx2 && from < to)
          i += acrossRowAvx2(dst + from, to - from, mixed, &index[size_t(from)], &weights[size_t(from)], alpha8);
        for (; i < to; ++i) onePixel(i);
      };
      int i = a;
      if (avx2) {
        for (const auto& [sa, sb] : straight) {
          if (sb <= i) continue;
          if (sa >= b) break;
          const int from = std::max(i, sa), to = std::min(b, sb);
          wide(i, from);
          wide(from + straightRowAvx2(dst + from, to - from, mixed + size_t(index[size_t(from)]) * 4, alpha8), to);
          i = to;
        }
      }
      wide(i, b);
#else
      for (int i = a; i < b; ++i) onePixel(i);
#endif
    };
    if (plainRow) {
      const uint32_t colour = plain->pixel | alphaFill;
      for (int i = first; i < inFirst; ++i) onePixel(i);
      across(inFirst, pc0);
      if (holeRow) {
        overConstRow(dst + pc0, hc0 - pc0, colour, uint32_t(alpha8));
        across(hc0, hc1);
        overConstRow(dst + hc1, pc1 - hc1, colour, uint32_t(alpha8));
      } else {
        overConstRow(dst + pc0, pc1 - pc0, colour, uint32_t(alpha8));
      }
      across(pc1, inLast + 1);
      for (int i = inLast + 1; i <= last; ++i) onePixel(i);
      continue;
    }
    if (rowFull && inFirst <= inLast) {
      for (int i = first; i < inFirst; ++i) onePixel(i);
      across(inFirst, inLast + 1);
      for (int i = inLast + 1; i <= last; ++i) onePixel(i);
      continue;
    }
    for (int i = first; i <= last; ++i) onePixel(i);
  }
  return true;
}
#endif

bool g_ownBlit = true;

}  // namespace

DiscPainter::DiscPainter(cairo_t* cr, const cairo_matrix_t& userToDevice, cairo_operator_t op)
    : m_(userToDevice), add_(op == CAIRO_OPERATOR_ADD) {
  if (op != CAIRO_OPERATOR_OVER && op != CAIRO_OPERATOR_ADD) return;
  // Near-uniform maps only (a disc stretched by at most half again): the edge's coverage is
  // measured in user units and scaled by the map's mean scale.
  const cairo_matrix_t& m = userToDevice;
  const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
  const double det = m.xx * m.yy - m.xy * m.yx;
  if (!(sx > 0 && sy > 0) || std::max(sx, sy) > 1.5 * std::min(sx, sy) || std::fabs(det) < 0.9 * sx * sy) return;
  back_ = m;
  if (cairo_matrix_invert(&back_) != CAIRO_STATUS_SUCCESS) return;
  k_ = std::sqrt(std::fabs(det));
  if (!imageTarget(cr, &target_, &offX_, &offY_)) return;
  PixelBox clip;
  if (!clipBox(cr, offX_, offY_, &clip)) return;
  const int dstW = cairo_image_surface_get_width(target_), dstH = cairo_image_surface_get_height(target_);
  x0_ = std::max(0, clip.x0);
  y0_ = std::max(0, clip.y0);
  x1_ = std::min(dstW, clip.x1);
  y1_ = std::min(dstH, clip.y1);
  cairo_surface_flush(target_);
  data_ = cairo_image_surface_get_data(target_);
  stride_ = cairo_image_surface_get_stride(target_);
  ok_ = data_ != nullptr;
}

bool DiscPainter::fill(double cx, double cy, double radius, double r, double g, double b, double alpha) {
  if (!ok_) return false;
  if (!(radius > 0)) return true;
  const cairo_matrix_t& m = m_;
  double dx = cx, dy = cy;
  cairo_matrix_transform_point(&m, &dx, &dy);
  // The disc's reach along device x and y.
  const double reachX = radius * std::hypot(m.xx, m.xy), reachY = radius * std::hypot(m.yx, m.yy);
  if (!(std::fabs(dx) < 1e7 && std::fabs(dy) < 1e7 && reachX < 1e6 && reachY < 1e6)) return false;
  const int x0 = std::max(x0_, floorInt(dx + offX_ - reachX - 1)), x1 = std::min(x1_, ceilInt(dx + offX_ + reachX + 1));
  const int y0 = std::max(y0_, floorInt(dy + offY_ - reachY - 1)), y1 = std::min(y1_, ceilInt(dy + offY_ + reachY + 1));
  if (x0 >= x1 || y0 >= y1) return true;
  const int alpha8 = alphaByte(alpha);
  if (alpha8 <= 0) return true;
  auto channel = [](double c) { return uint32_t(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
  // The colour at full coverage, premultiplied by the opacity.
  const uint32_t colour = mulUn8x4((255u << 24) | channel(r) << 16 | channel(g) << 8 | channel(b), uint32_t(alpha8));
  const bool add = add_;
  auto put = [&](uint32_t* row, int px, uint32_t p) {
    if (add) {
      // Saturating sum, channel by channel.
      uint32_t d = row[px], out = 0;
      for (int shift = 0; shift < 32; shift += 8)
        out |= std::min(255u, ((d >> shift) & 0xffu) + ((p >> shift) & 0xffu)) << shift;
      row[px] = out;
      return;
    }
    const uint32_t pa = p >> 24;
    row[px] = pa == 255 ? p : p + mulUn8x4(row[px], 255 - pa);
  };
  const cairo_matrix_t& back = back_;
  const double k = k_;
  const int offX = offX_, offY = offY_;
  for (int py = y0; py < y1; ++py) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data_ + size_t(py) * stride_);
    // The pixel's coverage, from its centre's distance to the disc's centre in user space.
    auto cover = [&](int px) {
      const double dx0 = px + 0.5 - offX, dy0 = py + 0.5 - offY;
      const double ux = back.xx * dx0 + back.xy * dy0 + back.x0 - cx;
      const double uy = back.yx * dx0 + back.yy * dy0 + back.y0 - cy;
      return (radius - std::sqrt(ux * ux + uy * uy)) * k + 0.5;
    };
    auto edgePixel = [&](int px, double c) {
      if (c <= 0) return;
      put(row, px, c >= 1 ? colour : mulUn8x4(colour, uint32_t(c * 255 + 0.5)));
    };
    // Along a row the distance is convex, so the wholly covered pixels are one run: the row is
    // measured from both ends to that run, which is filled without measuring.
    int left = x0;
    for (; left < x1; ++left) {
      const double c = cover(left);
      if (c >= 1) break;
      edgePixel(left, c);
    }
    if (left == x1) continue;
    int right = x1 - 1;
    for (; right > left; --right) {
      const double c = cover(right);
      if (c >= 1) break;
      edgePixel(right, c);
    }
    if (add) {
      for (int px = left; px <= right; ++px) put(row, px, colour);
    } else {
      overConstRow(row + left, right + 1 - left, colour, 255);
    }
  }
  cairo_surface_mark_dirty_rectangle(target_, x0 - offX, y0 - offY, x1 - x0, y1 - y0);
  return true;
}

bool fillDisc(cairo_t* cr, const cairo_matrix_t& userToDevice, double cx, double cy, double radius, double r,
              double g, double b, double alpha, cairo_operator_t op) {
  DiscPainter painter(cr, userToDevice, op);
  return painter.fill(cx, cy, radius, r, g, b, alpha);
}

void setPlainArea(cairo_surface_t* surface, const PlainArea& area) {
  if (!surface) return;
  auto* copy = new PlainArea(area);
  if (cairo_surface_set_user_data(surface, &kPlainAreaKey, copy, [](void* p) { delete static_cast<PlainArea*>(p); }) !=
      CAIRO_STATUS_SUCCESS)
    delete copy;
}

const PlainArea* plainArea(cairo_surface_t* surface) {
  if (!surface) return nullptr;
  return static_cast<const PlainArea*>(cairo_surface_get_user_data(surface, &kPlainAreaKey));
}

bool blitTarget(cairo_t* cr, BlitTarget* out) {
  BlitTarget t;
  if (!imageTarget(cr, &t.surface, &t.offX, &t.offY)) return false;
  PixelBox clip;
  if (!clipBox(cr, t.offX, t.offY, &clip)) return false;
  t.x0 = std::max(0, clip.x0);
  t.y0 = std::max(0, clip.y0);
  t.x1 = std::min(cairo_image_surface_get_width(t.surface), clip.x1);
  t.y1 = std::min(cairo_image_surface_get_height(t.surface), clip.y1);
  cairo_surface_flush(t.surface);
  t.data = cairo_image_surface_get_data(t.surface);
  t.stride = cairo_image_surface_get_stride(t.surface);
  if (!t.data) return false;
  *out = t;
  return true;
}

int blitAlphaByte(double alpha) { return alphaByte(alpha); }

void overPixels(uint32_t* dst, const uint32_t* src, int n, int alpha8) {
  if (n > 0 && alpha8 > 0) overRow(dst, src, n, 0, uint32_t(std::min(alpha8, 255)));
}

void overPictureRow(uint32_t* dst, const uint32_t* rowData, int row, int col, int n, const PlainArea* plain,
                    int alpha8) {
  if (n <= 0 || alpha8 <= 0) return;
  const uint32_t m = uint32_t(std::min(alpha8, 255));
  const int end = col + n;
  // The plain columns of this row: [pa, pb) less the hole [ha, hb).
  int pa = end, pb = end, ha = end, hb = end;
  if (plain && row >= plain->y0 && row < plain->y1) {
    pa = std::clamp(plain->x0, col, end);
    pb = std::clamp(plain->x1, pa, end);
    if (row >= plain->hy0 && row < plain->hy1 && plain->hx0 < plain->hx1) {
      ha = std::clamp(plain->hx0, pa, pb);
      hb = std::clamp(plain->hx1, ha, pb);
    } else {
      ha = hb = pb;
    }
  }
  auto copy = [&](int a, int b) {
    if (a < b) overRow(dst + (a - col), rowData + a, b - a, 0, m);
  };
  auto one = [&](int a, int b) {
    if (a < b) overConstRow(dst + (a - col), b - a, plain->pixel, m);
  };
  copy(col, pa);
  one(pa, ha);
  copy(ha, hb);
  one(hb, pb);
  copy(pb, end);
}

void setOwnTransformedBlit(bool on) { g_ownBlit = on; }
bool ownTransformedBlit() { return g_ownBlit; }

namespace {

// blitTransformed, and with `repeat` its source repeated (axis-aligned maps only).
bool transformedBlit(cairo_t* cr, cairo_surface_t* source, const cairo_matrix_t& userToDevice,
                     const cairo_matrix_t& userToSource, double w, double h, double alpha, bool repeat) {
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
  const int alpha8 = alphaByte(alpha);
  if (alpha8 <= 0) return true;

  cairo_surface_flush(target);
  unsigned char* dstData = cairo_image_surface_get_data(target);
  const int dstStride = cairo_image_surface_get_stride(target);
  cairo_surface_flush(source);
  const unsigned char* srcData = cairo_image_surface_get_data(source);
  const int srcStride = cairo_image_surface_get_stride(source);
  const uint32_t alphaFill = srcFormat == CAIRO_FORMAT_RGB24 ? 0xff000000u : 0;
  if (!dstData || !srcData) return false;
  const PlainArea* plain = plainArea(source);
  if (plain && !(plain->x0 >= 0 && plain->y0 >= 0 && plain->x1 <= srcW && plain->y1 <= srcH)) plain = nullptr;

#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), alphaV = _mm_set1_epi16(short(alpha8));
  const __m128i fill = _mm_set1_epi32(int(alphaFill));
#endif
  const cairo_matrix_t& s = pixelToSource;
  // Source positions stay well within the fixed-point range.
  for (double cx : {double(box.x0), double(box.x1)})
    for (double cy : {double(box.y0), double(box.y1)}) {
      double x = cx, y = cy;
      cairo_matrix_transform_point(&s, &x, &y);
      if (!(std::fabs(x) < 1e7 && std::fabs(y) < 1e7)) return false;
    }
#if defined(__SSE2__)
  if (m.xy == 0 && m.yx == 0 && s.xy == 0 && s.yx == 0 &&
      blitAxisAligned(dstData, dstStride, srcData, srcStride, srcW, srcH, alphaFill, box, m, s, w, h, alpha8, plain,
                      repeat)) {
    cairo_surface_mark_dirty_rectangle(target, box.x0 - int(offX), box.y0 - int(offY), box.x1 - box.x0,
                                       box.y1 - box.y0);
    return true;
  }
#endif
  if (repeat) return false;
  const int64_t one = 65536;
  const int64_t sxStep = std::llround(s.xx * one), syStep = std::llround(s.yx * one);
#if defined(TOWN_BLIT_AVX2)
  // Four pixels at a time when positions and offsets stay within 32 bits.
  const bool avx2Span = hasAvx2() && srcW < 16384 && srcH < 16384 && int64_t(srcStride) * srcH < (int64_t(1) << 30) &&
                        std::llabs(sxStep) < (int64_t(1) << 27) && std::llabs(syStep) < (int64_t(1) << 27);
#endif
  const Bound exB(m.xx * kx), exF(-m.xx * kx), eyB(m.yx * ky), eyF(-m.yx * ky);
  const Bound sxB(s.xx), sxF(-s.xx), syB(s.yx), syF(-s.yx);
  for (int py = box.y0; py < box.y1; ++py) {
    const double Y = py + 0.5;
    // Edge distances at x = 0 of this row (plus 0.5: half a pixel of coverage).
    const double ex0Row = ((m.xy * Y + m.x0) + m.xx * 0.5) * kx + 0.5;
    const double ey0Row = ((m.yy * Y + m.y0) + m.yx * 0.5) * ky + 0.5;
    int lo = box.x0, hi = box.x1;
    narrow(ex0Row, exB, &lo, &hi);              // near x edge
    narrow(1 - (ex0Row - wk), exF, &lo, &hi);  // far x edge
    narrow(ey0Row, eyB, &lo, &hi);
    narrow(1 - (ey0Row - hk), eyF, &lo, &hi);
    lo = std::max(lo, box.x0);
    hi = std::min(hi, box.x1);
    if (lo >= hi) continue;
    // Pixels wholly inside the box need no coverage.
    int inLo = lo, inHi = hi;
    narrowInside(ex0Row - 1, exB, &inLo, &inHi);
    narrowInside(wk - ex0Row, exF, &inLo, &inHi);
    narrowInside(ey0Row - 1, eyB, &inLo, &inHi);
    narrowInside(hk - ey0Row, eyF, &inLo, &inHi);
    // ... and, there, all four samples inside the source, so they need no clamping (with an
    // eighth of a source pixel to spare for the fixed-point steps).
    const double fxRow = s.xx * 0.5 + s.xy * Y + s.x0 - 0.5, fyRow = s.yx * 0.5 + s.yy * Y + s.y0 - 0.5;
    narrowInside(fxRow - 0.125, sxB, &inLo, &inHi);
    narrowInside(srcW - 1.125 - fxRow, sxF, &inLo, &inHi);
    narrowInside(fyRow - 0.125, syB, &inLo, &inHi);
    narrowInside(srcH - 1.125 - fyRow, syF, &inLo, &inHi);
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
    // The inside span, sampled; where the source is plain, its one colour composited.
    auto sampled = [&](int from, int to) {
      if (from >= to) return;
#if defined(__SSE2__)
      int wide = 0;
#if defined(TOWN_BLIT_AVX2)
      if (avx2Span) wide = bilinearSpanAvx2(dst + from, to - from, srcData, srcStride, fx, fy, sxStep, syStep, alphaFill, alpha8);
#endif
      for (int px = from + wide; px < to; ++px, fx += sxStep, fy += syStep) {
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
      for (int px = from; px < to; ++px, fx += sxStep, fy += syStep) put(px, uint32_t(alpha8));
#endif
    };
    int pLo = inHi, pHi = inHi;
    if (plain && inLo < inHi) {
      const double f0x = double(fx) / one, f0y = double(fy) / one, kxs = double(sxStep) / one,
                   kys = double(syStep) / one;
      int qLo, qHi;
      plainSpan(f0x, kxs, plain->x0, plain->x1, inLo, inHi, &pLo, &pHi);
      plainSpan(f0y, kys, plain->y0, plain->y1, inLo, inHi, &qLo, &qHi);
      pLo = std::max(pLo, qLo);
      pHi = std::min(pHi, qHi);
      if (pLo >= pHi) {
        pLo = pHi = inHi;
      } else {
        const int64_t fx0 = fx, fy0 = fy;
        auto seek = [&](int px) {
          fx = fx0 + sxStep * (px - inLo);
          fy = fy0 + syStep * (px - inLo);
        };
        int hLo, hHi;
        holeSpan(f0x, kxs, f0y, kys, *plain, inLo, inHi, &hLo, &hHi);
        hLo = std::clamp(hLo, pLo, pHi);
        hHi = std::clamp(hHi, hLo, pHi);
        if (hLo == hHi) hLo = hHi = pHi;
        sampled(inLo, pLo);
        overConstRow(dst + pLo, hLo - pLo, plain->pixel | alphaFill, uint32_t(alpha8));
        seek(hLo);
        sampled(hLo, hHi);
        overConstRow(dst + hHi, pHi - hHi, plain->pixel | alphaFill, uint32_t(alpha8));
        seek(pHi);
      }
    }
    if (pLo == inHi) sampled(inLo, inHi);
    else sampled(pHi, inHi);
    edge(inHi, hi);
  }
  cairo_surface_mark_dirty_rectangle(target, box.x0 - int(offX), box.y0 - int(offY), box.x1 - box.x0,
                                     box.y1 - box.y0);
  return true;
}

}  // namespace

namespace {

// What a blit at whole pixels and whole flips works on: the target's and the source's pixels,
// and the box [x0, x1) x [y0, y1) of the target it writes, clipped.
struct WholePixelBlit {
  cairo_surface_t* target = nullptr;
  int offX = 0, offY = 0;
  int srcW = 0, srcH = 0;
  int alpha8 = 0;
  // The flips (+1 or -1) and the target pixel of the picture's user origin.
  int xx = 1, yy = 1, x = 0, y = 0;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  unsigned char* dstData = nullptr;
  const unsigned char* srcData = nullptr;
  int dstStride = 0, srcStride = 0;
  uint32_t fill = 0;  // or-ed into each pixel of a source stored without alpha
};

enum class BlitStart { Cairo, Nothing, Draw };

// Sets `b` up for an `iw` x `ih` picture of `source` drawn through `m` (whole pixels, whole
// flips): Cairo draws it when the target or the source is not plain image memory or `sourceFits`
// (given the source's size) says the source cannot give it; nothing is drawn when it is wholly
// clipped or transparent.
template <class Fits>
BlitStart startWholePixelBlit(cairo_t* cr, cairo_surface_t* source, const cairo_matrix_t& m, int iw, int ih,
                              double alpha, Fits sourceFits, WholePixelBlit* b) {
  if (!imageTarget(cr, &b->target, &b->offX, &b->offY)) return BlitStart::Cairo;
  if (!source || cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE) return BlitStart::Cairo;
  cairo_format_t srcFormat = cairo_image_surface_get_format(source);
  if (srcFormat != CAIRO_FORMAT_ARGB32 && srcFormat != CAIRO_FORMAT_RGB24) return BlitStart::Cairo;
  b->srcW = cairo_image_surface_get_width(source);
  b->srcH = cairo_image_surface_get_height(source);
  if (BlitStart fits = sourceFits(b->srcW, b->srcH); fits != BlitStart::Draw) return fits;
  PixelBox clip;
  if (!clipBox(cr, b->offX, b->offY, &clip)) return BlitStart::Cairo;
  b->alpha8 = alphaByte(alpha);
  if (b->alpha8 <= 0) return BlitStart::Nothing;

  // Target pixel px holds user column (px - x) * xx (less one when flipped), and likewise for rows.
  b->xx = int(m.xx);
  b->yy = int(m.yy);
  b->x = int(m.x0) + b->offX;
  b->y = int(m.y0) + b->offY;
  const int boxX0 = b->xx > 0 ? b->x : b->x - iw, boxY0 = b->yy > 0 ? b->y : b->y - ih;
  b->x0 = std::max({0, clip.x0, boxX0});
  b->x1 = std::min({cairo_image_surface_get_width(b->target), clip.x1, boxX0 + iw});
  b->y0 = std::max({0, clip.y0, boxY0});
  b->y1 = std::min({cairo_image_surface_get_height(b->target), clip.y1, boxY0 + ih});
  if (b->x0 >= b->x1 || b->y0 >= b->y1) return BlitStart::Nothing;

  cairo_surface_flush(b->target);
  cairo_surface_flush(source);
  b->dstData = cairo_image_surface_get_data(b->target);
  b->srcData = cairo_image_surface_get_data(source);
  if (!b->dstData || !b->srcData) return BlitStart::Cairo;
  b->dstStride = cairo_image_surface_get_stride(b->target);
  b->srcStride = cairo_image_surface_get_stride(source);
  b->fill = srcFormat == CAIRO_FORMAT_RGB24 ? 0xff000000u : 0;
  return BlitStart::Draw;
}

}  // namespace

bool blitTransformed(cairo_t* cr, cairo_surface_t* source, const cairo_matrix_t& userToDevice,
                     const cairo_matrix_t& userToSource, double w, double h, double alpha) {
  return transformedBlit(cr, source, userToDevice, userToSource, w, h, alpha, false);
}

bool blitUnscaled(cairo_t* cr, cairo_surface_t* source, const cairo_matrix_t& userToDevice, double srcX,
                  double srcY, double w, double h, double alpha) {
  const cairo_matrix_t& m = userToDevice;
  // Only whole pixels and whole flips: each target pixel is one source pixel.
  auto whole = [](double v) { return v == std::round(v) && std::fabs(v) < 1e6; };
  if (m.xy != 0 || m.yx != 0 || std::fabs(m.xx) != 1 || std::fabs(m.yy) != 1) return false;
  if (!whole(m.x0) || !whole(m.y0) || !whole(srcX) || !whole(srcY) || !whole(w) || !whole(h)) return false;
  const int sx0 = int(srcX), sy0 = int(srcY), iw = int(w), ih = int(h);
  WholePixelBlit bl;
  // The part of the picture must lie within the source (Cairo would repeat its edge pixels outward).
  auto fits = [&](int srcW, int srcH) {
    return sx0 < 0 || sy0 < 0 || iw <= 0 || ih <= 0 || sx0 + iw > srcW || sy0 + ih > srcH ? BlitStart::Cairo
                                                                                          : BlitStart::Draw;
  };
  if (BlitStart start = startWholePixelBlit(cr, source, m, iw, ih, alpha, fits, &bl); start != BlitStart::Draw)
    return start == BlitStart::Nothing;
  const PlainArea* plain = plainArea(source);
  // The target columns of [x0, x1) that show source columns [a, b).
  auto columnsOf = [&](int a, int b, int* lo, int* hi) {
    *lo = std::max(bl.x0, bl.xx > 0 ? bl.x - sx0 + a : bl.x + sx0 - b);
    *hi = std::min(bl.x1, bl.xx > 0 ? bl.x - sx0 + b : bl.x + sx0 - a);
    if (*lo > *hi) *hi = *lo;
  };
  std::vector<uint32_t> reversed;
  // Target columns [a, b) of row py, copied over.
  auto copyOver = [&](int py, const uint32_t* row, int a, int b) {
    if (a >= b) return;
    uint32_t* out = reinterpret_cast<uint32_t*>(bl.dstData + size_t(py) * bl.dstStride) + a;
    const int n = b - a;
    if (bl.xx > 0) {
      overRow(out, row + (a - bl.x), n, bl.fill, uint32_t(bl.alpha8));
    } else {
      // Flipped: the row read backwards.
      reversed.resize(size_t(n));
      const int first = bl.x - a - 1;
      for (int i = 0; i < n; ++i) reversed[size_t(i)] = row[first - i];
      overRow(out, reversed.data(), n, bl.fill, uint32_t(bl.alpha8));
    }
  };
  int pLo = bl.x0, pHi = bl.x0, hLo = bl.x0, hHi = bl.x0;
  if (plain) {
    columnsOf(plain->x0, plain->x1, &pLo, &pHi);
    columnsOf(plain->hx0, plain->hx1, &hLo, &hHi);
    hLo = std::clamp(hLo, pLo, pHi);
    hHi = std::clamp(hHi, hLo, pHi);
    // The copied parts widened into the plain part to whole steps of eight pixels (copying a
    // plain pixel gives the same byte), so that the copy-over takes them eight at a time.
    auto eights = [](int n) { return (n + 7) & ~7; };
    pLo = std::min(pHi, bl.x0 + eights(pLo - bl.x0));
    pHi = std::max(pLo, bl.x1 - eights(bl.x1 - pHi));
    hLo = std::clamp(hLo, pLo, pHi);
    hHi = std::clamp(hLo + eights(hHi - hLo), hLo, pHi);
  }
  for (int py = bl.y0; py < bl.y1; ++py) {
    int userRow = bl.yy > 0 ? py - bl.y : bl.y - py - 1;
    const int srcRow = sy0 + userRow;
    const uint32_t* row = reinterpret_cast<const uint32_t*>(bl.srcData + size_t(srcRow) * bl.srcStride) + sx0;
    if (plain && pLo < pHi && srcRow >= plain->y0 && srcRow < plain->y1) {
      // The plain part of the row is its one colour; where the row crosses the hole, that part
      // is copied.
      uint32_t* out = reinterpret_cast<uint32_t*>(bl.dstData + size_t(py) * bl.dstStride);
      const uint32_t colour = plain->pixel | bl.fill;
      copyOver(py, row, bl.x0, pLo);
      if (srcRow >= plain->hy0 && srcRow < plain->hy1 && hLo < hHi) {
        overConstRow(out + pLo, hLo - pLo, colour, uint32_t(bl.alpha8));
        copyOver(py, row, hLo, hHi);
        overConstRow(out + hHi, pHi - hHi, colour, uint32_t(bl.alpha8));
      } else {
        overConstRow(out + pLo, pHi - pLo, colour, uint32_t(bl.alpha8));
      }
      copyOver(py, row, pHi, bl.x1);
      continue;
    }
    copyOver(py, row, bl.x0, bl.x1);
  }
  cairo_surface_mark_dirty_rectangle(bl.target, bl.x0 - bl.offX, bl.y0 - bl.offY, bl.x1 - bl.x0, bl.y1 - bl.y0);
  return true;
}

}  // namespace town

namespace town {

bool blitTiled(cairo_t* cr, cairo_surface_t* source, const cairo_matrix_t& userToDevice, double srcX, double srcY,
               double w, double h, double alpha) {
  const cairo_matrix_t& m = userToDevice;
  auto whole = [](double v) { return v == std::round(v) && std::fabs(v) < 1e6; };
  if (m.xy != 0 || m.yx != 0) return false;
  if (std::fabs(m.xx) != 1 || std::fabs(m.yy) != 1 || !whole(m.x0) || !whole(m.y0) || !whole(srcX) || !whole(srcY) ||
      !whole(w) || !whole(h)) {
    // Off whole pixels or scaled: sampled bilinearly from the repeated source.
    cairo_matrix_t toSource;
    cairo_matrix_init_translate(&toSource, srcX, srcY);
    return transformedBlit(cr, source, userToDevice, toSource, w, h, alpha, true);
  }
  const int iw = int(w), ih = int(h);
  WholePixelBlit bl;
  auto fits = [&](int srcW, int srcH) {
    if (srcW <= 0 || srcH <= 0) return BlitStart::Cairo;
    return iw <= 0 || ih <= 0 ? BlitStart::Nothing : BlitStart::Draw;
  };
  if (BlitStart start = startWholePixelBlit(cr, source, m, iw, ih, alpha, fits, &bl); start != BlitStart::Draw)
    return start == BlitStart::Nothing;
  auto wrap = [](long v, int n) { return int(((v % n) + n) % n); };
  // Target column px shows user column u (counted from the box's left, or from its right when
  // flipped), which shows source column (u + srcX) mod srcW.
  const int sx0 = int(srcX), sy0 = int(srcY);
  std::vector<uint32_t> reversed;
  for (int py = bl.y0; py < bl.y1; ++py) {
    const int userRow = bl.yy > 0 ? py - bl.y : bl.y - py - 1;
    const uint32_t* row =
        reinterpret_cast<const uint32_t*>(bl.srcData + size_t(wrap(long(userRow) + sy0, bl.srcH)) * bl.srcStride);
    uint32_t* out = reinterpret_cast<uint32_t*>(bl.dstData + size_t(py) * bl.dstStride);
    for (int px = bl.x0; px < bl.x1;) {
      const int userCol = bl.xx > 0 ? px - bl.x : bl.x - px - 1;
      const int col = wrap(long(userCol) + sx0, bl.srcW);
      if (bl.xx > 0) {
        // Source columns col.. up to the tile's right edge.
        const int n = std::min(bl.x1 - px, bl.srcW - col);
        overRow(out + px, row + col, n, bl.fill, uint32_t(bl.alpha8));
        px += n;
      } else {
        // Flipped: source columns col down to the tile's left edge, read backwards.
        const int n = std::min(bl.x1 - px, col + 1);
        reversed.resize(size_t(n));
        for (int i = 0; i < n; ++i) reversed[size_t(i)] = row[col - i];
        overRow(out + px, reversed.data(), n, bl.fill, uint32_t(bl.alpha8));
        px += n;
      }
    }
  }
  cairo_surface_mark_dirty_rectangle(bl.target, bl.x0 - bl.offX, bl.y0 - bl.offY, bl.x1 - bl.x0, bl.y1 - bl.y0);
  return true;
}

}  // namespace town
