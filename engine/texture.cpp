#include "engine/texture.h"

#include "engine/placeholder_paint.h"

#include "engine/blit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>

namespace town {

namespace fs = std::filesystem;

Texture::Texture(cairo_surface_t* surface, std::string path, bool placeholder)
    : surface_(surface), whole_(true), path_(std::move(path)), placeholder_(placeholder) {
  size_ = Size(float(cairo_image_surface_get_width(surface_)), float(cairo_image_surface_get_height(surface_)));
}

namespace {
// Mirrored copies of placeholders (across x, y, both), by texture. Never destroyed: textures
// the cache holds at exit are freed after every function-local static made later.
struct MirroredCopies {
  cairo_surface_t* s[3] = {nullptr, nullptr, nullptr};
};
std::unordered_map<const Texture*, MirroredCopies>& mirroredCopies() {
  static auto* m = new std::unordered_map<const Texture*, MirroredCopies>();
  return *m;
}
}  // namespace

Texture::Texture(std::string path, int w, int h)
    : surface_(nullptr), whole_(false), path_(std::move(path)), size_(float(w), float(h)), placeholder_(true) {}

Texture::~Texture() {
  if (surface_) cairo_surface_destroy(surface_);
  if (!placeholder_) return;
  auto& copies = mirroredCopies();
  if (auto it = copies.find(this); it != copies.end()) {
    for (cairo_surface_t* s : it->second.s)
      if (s) cairo_surface_destroy(s);
    copies.erase(it);
  }
}

int Texture::alphaAt(float x, float y) const {
  int w = int(size_.width);
  int h = int(size_.height);
  int px = int(std::floor(x));
  int py = int(std::floor(float(h) - y));
  if (px < 0 || py < 0 || px >= w || py >= h) return 0;
  // A placeholder stands for a whole picture: opaque everywhere inside its box.
  if (placeholder_) return 255;
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  if (!data) return 0;
  uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + py * stride + px * 4);
  if (cairo_image_surface_get_format(surface_) != CAIRO_FORMAT_ARGB32) return 255;
  return int(pixel >> 24);
}

TextureCache& TextureCache::instance() {
  static TextureCache c;
  return c;
}

void TextureCache::addSearchPath(const std::string& dir) {
  searchPaths_.push_back(dir);
  ++generation_;
}
void TextureCache::setSearchPaths(std::vector<std::string> dirs) {
  searchPaths_ = std::move(dirs);
  ++generation_;
}

std::optional<std::string> TextureCache::resolve(const std::string& path) const {
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  if (fs::path(path).is_absolute()) {
    if (fs::is_regular_file(path, ec)) return path;
    return std::nullopt;
  }
  for (auto& dir : searchPaths_) {
    fs::path p = fs::path(dir) / path;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  if (fs::is_regular_file(path, ec)) return path;
  return std::nullopt;
}

bool TextureCache::loadManifest(const std::string& file) {
  std::ifstream in(file);
  if (!in) return false;
  try {
    nlohmann::json j = nlohmann::json::parse(in);
    for (auto it = j.begin(); it != j.end(); ++it) {
      auto& v = it.value();
      if (v.is_array() && v.size() >= 2) manifest_[it.key()] = Size(v[0].get<float>(), v[1].get<float>());
    }
    ++manifestGen_;
    ++generation_;
  } catch (const std::exception& e) {
    if (log_) log_("picture manifest " + file + " is broken: " + e.what());
    return false;
  }
  return true;
}

void TextureCache::setManifestSize(const std::string& path, Size s) {
  manifest_[path] = s;
  ++manifestGen_;
  ++generation_;
}

void TextureCache::noteUnsized(Cached& c, const std::string& path) {
  if (c.reportedGen == unsizedGen_ || c.codeSizedGen == unsizedGen_) return;
  unsized_.insert(path);
  c.reportedGen = unsizedGen_;
}

void TextureCache::sizedByCode(const std::string& path) {
  if (auto it = cache_.find(path); it != cache_.end()) {
    Cached& c = it->second;
    if (c.codeSizedGen == unsizedGen_ && c.reportedGen != unsizedGen_) return;
    c.codeSizedGen = unsizedGen_;
    c.reportedGen = 0;
  }
  unsized_.erase(path);
}

std::optional<Size> TextureCache::manifestSize(const std::string& path) const {
  auto it = manifest_.find(path);
  if (it == manifest_.end()) return std::nullopt;
  return it->second;
}

static void placeholderColor(const std::string& path, double* r, double* g, double* b) {
  uint32_t h = 2166136261u;
  for (unsigned char c : path) h = (h ^ c) * 16777619u;
  *r = 0.35 + ((h >> 0) & 0xff) / 255.0 * 0.5;
  *g = 0.35 + ((h >> 8) & 0xff) / 255.0 * 0.5;
  *b = 0.35 + ((h >> 16) & 0xff) / 255.0 * 0.5;
}

// The pixel Cairo paints for a colour over a clear picture.
static uint32_t paintedPixel(double r, double g, double b, double a) {
  cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(one);
  cairo_set_source_rgba(cr, r, g, b, a);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(one);
  uint32_t px = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(one));
  cairo_surface_destroy(one);
  return px;
}

static const cairo_user_data_key_t kOwnPixels{};
static const cairo_user_data_key_t kUnpaintedKey{};

// A stand-in's pixel memory, not cleared: every pixel is written before anything reads it, bar
// the inside it leaves unpainted, which nothing reads until completeStandIn paints it. Memory the
// allocator hands back from a picture freed before costs no page faults, fresh memory only the
// pages written.
static cairo_surface_t* blankSurface(int w, int h) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  if (stride > 0 && h > 0) {
    auto* data = static_cast<unsigned char*>(std::malloc(size_t(stride) * size_t(h)));
    if (data) {
      cairo_surface_t* surf = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, stride);
      if (cairo_surface_status(surf) == CAIRO_STATUS_SUCCESS &&
          cairo_surface_set_user_data(surf, &kOwnPixels, data, std::free) == CAIRO_STATUS_SUCCESS)
        return surf;
      cairo_surface_destroy(surf);
      std::free(data);
    }
  }
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);  // Cairo's own
}

// What a stand-in leaves unpainted: the box (x0, y0)-(x1, y1) less the hole around its label,
// (hx0, hy0)-(hx1, hy1), which is painted; ends exclusive.
struct Unpainted {
  int x0, y0, x1, y1;
  int hx0, hy0, hx1, hy1;
  uint32_t pixel;
};

// Writes `px` over rows [y0, y1) of the surface, except where `skip` (when given) leaves out.
static void fillRows(cairo_surface_t* surf, uint32_t px, const Unpainted* skip, bool onlySkipped) {
  unsigned char* data = cairo_image_surface_get_data(surf);
  if (!data) return;
  const int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
  const int stride = cairo_image_surface_get_stride(surf);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    const bool inBox = skip && y >= skip->y0 && y < skip->y1;
    const bool inHole = inBox && y >= skip->hy0 && y < skip->hy1 && skip->hx0 < skip->hx1;
    // [a, b): the box's part of the row; [c, d): the hole's part of that.
    const int a = inBox ? skip->x0 : w, b = inBox ? skip->x1 : w;
    const int c = inHole ? std::clamp(skip->hx0, a, b) : b, d = inHole ? std::clamp(skip->hx1, a, b) : b;
    if (onlySkipped) {
      std::fill(row + a, row + c, px);
      std::fill(row + d, row + b, px);
    } else {
      std::fill(row, row + a, px);
      std::fill(row + c, row + d, px);
      std::fill(row + b, row + w, px);
    }
  }
}

bool standInPartlyPainted(cairo_surface_t* surface) {
  return surface && cairo_surface_get_user_data(surface, &kUnpaintedKey) != nullptr;
}

void completeStandIn(cairo_surface_t* surface) {
  if (!surface) return;
  auto* u = static_cast<Unpainted*>(cairo_surface_get_user_data(surface, &kUnpaintedKey));
  if (!u) return;
  cairo_surface_flush(surface);
  fillRows(surface, u->pixel, u, true);
  cairo_surface_mark_dirty(surface);
  cairo_surface_set_user_data(surface, &kUnpaintedKey, nullptr, nullptr);
}

// The picture's file name across the middle of a placeholder, so a person can tell what is
// missing: its text and size, chosen on `cr` (which keeps the font).
namespace {
struct StandInLabel {
  std::string text;
  cairo_text_extents_t ext;
};
}  // namespace
static StandInLabel layoutLabel(cairo_t* cr, const std::string& path, int w, int h) {
  std::string name = fs::path(path).filename().string();
  std::string dir = fs::path(path).parent_path().filename().string();
  StandInLabel l;
  l.text = dir.empty() ? name : dir + "/" + name;
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  double fontSize = std::clamp(std::min(w, h) / 6.0, 7.0, 16.0);
  cairo_set_font_size(cr, fontSize);
  cairo_text_extents(cr, l.text.c_str(), &l.ext);
  if (l.ext.width > w - 4 && l.ext.width > 0) {
    fontSize = std::max(5.0, fontSize * (w - 4) / l.ext.width);
    cairo_set_font_size(cr, fontSize);
    cairo_text_extents(cr, l.text.c_str(), &l.ext);
  }
  return l;
}
static void showLabel(cairo_t* cr, const StandInLabel& l, int w, int h) {
  cairo_set_source_rgba(cr, 0.05, 0.05, 0.05, 1);
  cairo_move_to(cr, (w - l.ext.width) / 2 - l.ext.x_bearing, (h - l.ext.height) / 2 - l.ext.y_bearing);
  cairo_show_text(cr, l.text.c_str());
}

// Past the plain area's edges and its hole, the pixels a blitter may still read there (the
// copy-over takes whole steps of eight, the samplers a pixel or two): painted with the rest.
static constexpr int kReadMargin = 8;

// A placeholder's picture: a box in a colour of its own with its label, the label's pixels
// mirrored as asked (for a picture shown mirrored, which then shows the upright label's pixels).
// Unless `whole`, the inside of its plain area, away from the edges, is left unpainted (see
// completeStandIn): a large stand-in costs its border and label alone.
static cairo_surface_t* paintPlaceholder(const std::string& path, int w, int h, bool mirrorX, bool mirrorY,
                                         bool whole) {
  double r, g, b;
  placeholderColor(path, &r, &g, &b);
  const uint32_t fill = paintedPixel(r, g, b, 0.85);
  cairo_surface_t* surf = blankSurface(w, h);
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) return surf;
  cairo_t* cr = cairo_create(surf);
  const StandInLabel label = layoutLabel(cr, path, w, h);
  // The label's ink, where it shows (left, top, right, bottom).
  double ink[4] = {(w - label.ext.width) / 2, (h - label.ext.height) / 2, (w + label.ext.width) / 2,
                   (h + label.ext.height) / 2};
  const double upright[4] = {ink[0], ink[1], ink[2], ink[3]};
  if (mirrorX) {
    ink[0] = w - upright[2];
    ink[2] = w - upright[0];
  }
  if (mirrorY) {
    ink[1] = h - upright[3];
    ink[3] = h - upright[1];
  }
  // Inside the border (2 pixels wide, one to spare) and outside the label (two to spare for its
  // antialiased edges) the box is its fill alone.
  std::optional<PlainArea> plain;
  if (w > 8 && h > 8) {
    PlainArea a;
    a.x0 = 3;
    a.y0 = 3;
    a.x1 = w - 3;
    a.y1 = h - 3;
    if (ink[2] > ink[0] && ink[3] > ink[1]) {
      a.hx0 = std::max(0, int(std::floor(ink[0])) - 2);
      a.hy0 = std::max(0, int(std::floor(ink[1])) - 2);
      a.hx1 = std::min(w, int(std::ceil(ink[2])) + 2);
      a.hy1 = std::min(h, int(std::ceil(ink[3])) + 2);
    }
    a.pixel = fill;
    plain = a;
  }
  std::optional<Unpainted> unpainted;
  if (plain && !whole) {
    const int m = kReadMargin;
    Unpainted u{plain->x0 + m, plain->y0 + m, plain->x1 - m, plain->y1 - m, 0, 0, 0, 0, fill};
    if (plain->hx0 < plain->hx1 && plain->hy0 < plain->hy1) {
      u.hx0 = std::max(0, plain->hx0 - m);
      u.hy0 = std::max(0, plain->hy0 - m);
      u.hx1 = std::min(w, plain->hx1 + m);
      u.hy1 = std::min(h, plain->hy1 + m);
    }
    if (u.x0 < u.x1 && u.y0 < u.y1) unpainted = u;
  }
  fillRows(surf, fill, unpainted ? &*unpainted : nullptr, false);
#ifndef NDEBUG
  // Checked builds paint the inside left unpainted in a colour no stand-in has, so that a pixel
  // test shows any read of it.
  if (unpainted) fillRows(surf, 0xffff00ffu, &*unpainted, true);
#endif
  cairo_surface_mark_dirty(surf);
  cairo_set_source_rgba(cr, r * 0.6, g * 0.6, b * 0.6, 1);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  cairo_stroke(cr);
  if (!mirrorX && !mirrorY) {
    showLabel(cr, label, w, h);
  } else if (upright[2] > upright[0] && upright[3] > upright[1]) {
    // Glyphs drawn under a mirror come out in other pixels: the upright label is drawn into a
    // picture of its own box (whole pixels apart, so its glyphs fall on the same pixels) and
    // mirrored whole.
    const int bx0 = std::max(0, int(std::floor(upright[0])) - 4), by0 = std::max(0, int(std::floor(upright[1])) - 4);
    const int bx1 = std::min(w, int(std::ceil(upright[2])) + 4), by1 = std::min(h, int(std::ceil(upright[3])) + 4);
    if (bx0 < bx1 && by0 < by1) {
      cairo_surface_t* text = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bx1 - bx0, by1 - by0);
      cairo_t* tc = cairo_create(text);
      cairo_translate(tc, -bx0, -by0);
      showLabel(tc, layoutLabel(tc, path, w, h), w, h);
      cairo_destroy(tc);
      cairo_translate(cr, mirrorX ? w : 0, mirrorY ? h : 0);
      cairo_scale(cr, mirrorX ? -1 : 1, mirrorY ? -1 : 1);
      cairo_set_source_surface(cr, text, bx0, by0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_rectangle(cr, bx0, by0, bx1 - bx0, by1 - by0);
      cairo_fill(cr);
      cairo_surface_destroy(text);
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(surf);
  if (plain && cairo_surface_status(surf) == CAIRO_STATUS_SUCCESS) {
    setPlainArea(surf, *plain);
    if (unpainted) {
      auto* copy = new Unpainted(*unpainted);
      if (cairo_surface_set_user_data(surf, &kUnpaintedKey, copy, [](void* p) { delete static_cast<Unpainted*>(p); }) !=
          CAIRO_STATUS_SUCCESS) {
        delete copy;
        fillRows(surf, fill, &*unpainted, true);
        cairo_surface_mark_dirty(surf);
      }
    }
  }
  return surf;
}

void Texture::paintStandIn(bool whole) const {
  if (!surface_) surface_ = paintPlaceholder(path_, int(size_.width), int(size_.height), false, false, whole);
  else if (whole) completeStandIn(surface_);
  if (whole) whole_ = true;
}

cairo_surface_t* surfaceShownMirrored(const Texture& texture, bool mirrorX, bool mirrorY) {
  if (!texture.isPlaceholder()) return texture.surface();
  if (!mirrorX && !mirrorY) return texture.blitSurface();
  cairo_surface_t*& s = mirroredCopies()[&texture].s[mirrorX && mirrorY ? 2 : mirrorX ? 0 : 1];
  if (!s)
    s = paintPlaceholder(texture.path(), int(texture.size().width), int(texture.size().height), mirrorX, mirrorY,
                         false);
  return s;
}

namespace {
// Stand-ins made whose pixels are not painted yet, oldest first.
std::vector<std::weak_ptr<Texture>>& unpainted() {
  static auto* v = new std::vector<std::weak_ptr<Texture>>();
  return *v;
}
}  // namespace

// About what painting a stand-in for the blitters takes: 2 ns a pixel on fresh memory (all of a
// small one's, the border and the margins of a large one's, whose inside is left unpainted), a
// page or so a row of a large one on fresh memory, and the label.
static double standInPaintMs(int w, int h) {
  const double all = double(w) * double(h);
  if (all < 65536) return all * 2e-6 + 0.1;
  const int edge = 2 * (3 + kReadMargin);
  const double inside = double(std::max(0, w - edge)) * double(std::max(0, h - edge));
  return (all - inside) * 2e-6 + double(h) * 1e-3 + 0.1;
}

int paintStandInsAhead(double budgetMs) {
  using Clock = std::chrono::steady_clock;
  auto& list = unpainted();
  if (list.empty() || budgetMs <= 0) return 0;
  const auto start = Clock::now();
  auto spent = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
  int painted = 0;
  size_t keep = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    TexturePtr t = list[i].lock();
    if (!t || t->hasPixels()) continue;
    // One that would not fit waits.
    if (spent() + standInPaintMs(int(t->size().width), int(t->size().height)) <= budgetMs) {
      t->blitSurface();
      ++painted;
      continue;
    }
    list[keep++] = list[i];
  }
  list.resize(keep);
  return painted;
}

TexturePtr TextureCache::makePlaceholder(const std::string& path) {
  Size s = defaultSize_;
  if (auto m = manifestSize(path)) s = *m;
  else unsized_.insert(path);
  int w = std::max(1, int(std::lround(s.width)));
  int h = std::max(1, int(std::lround(s.height)));
  auto tex = std::make_shared<Texture>(path, w, h);
  auto& list = unpainted();
  // Runs without a window never paint ahead: the list drops what is gone or painted as it grows.
  if (list.size() >= 4096 && (list.size() & (list.size() - 1)) == 0)
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const std::weak_ptr<Texture>& w) {
                                auto t = w.lock();
                                return !t || t->hasPixels();
                              }),
               list.end());
  list.push_back(tex);
  return tex;
}

namespace {
// Logs a missing path once and keeps it in `missing`: the set answers whether it was logged, as a
// place may miss 100,000 pictures (the cache is the one instance).
bool noteMissing(std::vector<std::string>& missing, const std::string& path) {
  static std::unordered_set<std::string> logged;
  if (!logged.insert(path).second) return false;
  missing.push_back(path);
  return true;
}
}  // namespace

TexturePtr TextureCache::get(const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end()) {
    Cached& c = it->second;
    c.idle = 0;
    if (!c.tex->isPlaceholder()) return c.tex;
    // A stand-in follows the manifests in force: one made before a package gave its size is
    // made again at that size. The manifests are searched again only once they changed.
    if (c.manifestGen != manifestGen_) {
      auto m = manifest_.find(path);
      c.hasManifest = m != manifest_.end();
      c.manifestGen = manifestGen_;
      if (c.hasManifest) {
        Size want(std::max(1.0f, std::round(m->second.width)), std::max(1.0f, std::round(m->second.height)));
        if (!(c.tex->size() == want)) c.tex = makePlaceholder(path);
      }
    }
    if (!c.hasManifest) noteUnsized(c, path);
    return c.tex;
  }
  TexturePtr tex;
  if (filter_ && !filter_(path)) {
    if (noteMissing(missing_, path) && log_) log_("picture " + path + " is outside the resource and picture folders; not opened");
    return makePlaceholder(path);
  }
  if (auto file = resolve(path)) {
    cairo_surface_t* surf = cairo_image_surface_create_from_png(file->c_str());
    if (cairo_surface_status(surf) == CAIRO_STATUS_SUCCESS) {
      tex = std::make_shared<Texture>(surf, path, false);
    } else {
      cairo_surface_destroy(surf);
      if (log_) log_("picture " + path + " could not be read; a placeholder stands in");
    }
  }
  if (!tex) {
    if (noteMissing(missing_, path) && log_) log_(std::string(kMissingLine) + path);
    tex = makePlaceholder(path);
  }
  Cached& c = cache_[path];
  c = Cached{tex, 0};
  if (tex->isPlaceholder()) {
    c.manifestGen = manifestGen_;
    c.hasManifest = manifest_.count(path) > 0;
    if (!c.hasManifest) c.reportedGen = unsizedGen_;  // makePlaceholder listed it
  }
  return tex;
}

const TexturePtr* TextureCache::entry(const std::string& path) const {
  auto it = cache_.find(path);
  return it == cache_.end() ? nullptr : &it->second.tex;
}

bool TextureCache::has(const std::string& path) const { return cache_.count(path) > 0; }
void TextureCache::unload(const std::string& path) {
  cache_.erase(path);
  ++generation_;
}
void TextureCache::clear() {
  cache_.clear();
  ++generation_;
}

size_t TextureCache::evictUnused() {
  // The idle counts change too: kept answers are asked again, which marks them used.
  ++generation_;
  size_t n = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    Cached& c = it->second;
    if (c.tex.use_count() != 1) {
      c.idle = 0;
    } else if (++c.idle >= 2) {
      it = cache_.erase(it);
      ++n;
      continue;
    }
    ++it;
  }
  return n;
}
void TextureCache::put(const std::string& path, TexturePtr tex) {
  cache_[path] = Cached{std::move(tex), 0};
  ++generation_;
}

void TextureCache::addFrame(const std::string& name, SpriteFrame frame) {
  frames_[name] = std::move(frame);
  ++generation_;
}

std::optional<SpriteFrame> TextureCache::frame(const std::string& name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) return std::nullopt;
  return it->second;
}

bool writePng(cairo_surface_t* surface, const std::string& path) {
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  cairo_surface_flush(surface);
  return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace town
