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

namespace town {

namespace fs = std::filesystem;

Texture::Texture(cairo_surface_t* surface, std::string path, bool placeholder)
    : surface_(surface), path_(std::move(path)), placeholder_(placeholder) {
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
    : surface_(nullptr), path_(std::move(path)), size_(float(w), float(h)), placeholder_(true) {}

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

// A picture filled with one pixel value: its memory is written once (a new Cairo picture is
// cleared first, then painted), which is most of what a large stand-in costs to make.
static cairo_surface_t* filledSurface(int w, int h, uint32_t px) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  auto* data = stride > 0 ? static_cast<unsigned char*>(std::malloc(size_t(stride) * size_t(h))) : nullptr;
  if (data) {
    for (int y = 0; y < h; ++y) std::fill_n(reinterpret_cast<uint32_t*>(data + size_t(y) * stride), w, px);
    cairo_surface_t* surf = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, stride);
    if (cairo_surface_status(surf) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_set_user_data(surf, &kOwnPixels, data, std::free) == CAIRO_STATUS_SUCCESS)
      return surf;
    cairo_surface_destroy(surf);
    std::free(data);
  }
  // Cairo's own picture, painted.
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  uint32_t* first = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surf));
  if (first) {
    const int s = cairo_image_surface_get_stride(surf);
    for (int y = 0; y < h; ++y)
      std::fill_n(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surf) + size_t(y) * s), w, px);
    cairo_surface_mark_dirty(surf);
  }
  return surf;
}

// The picture's file name across the middle of a placeholder, so a person can tell what is
// missing. Returns the box its ink lies in (left, top, right, bottom), in pixels.
struct InkBox {
  double x0, y0, x1, y1;
};
static InkBox paintPlaceholderLabel(cairo_t* cr, const std::string& path, int w, int h) {
  std::string name = fs::path(path).filename().string();
  std::string dir = fs::path(path).parent_path().filename().string();
  std::string label = dir.empty() ? name : dir + "/" + name;
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  double fontSize = std::clamp(std::min(w, h) / 6.0, 7.0, 16.0);
  cairo_set_font_size(cr, fontSize);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, label.c_str(), &ext);
  if (ext.width > w - 4 && ext.width > 0) {
    fontSize = std::max(5.0, fontSize * (w - 4) / ext.width);
    cairo_set_font_size(cr, fontSize);
    cairo_text_extents(cr, label.c_str(), &ext);
  }
  cairo_set_source_rgba(cr, 0.05, 0.05, 0.05, 1);
  cairo_move_to(cr, (w - ext.width) / 2 - ext.x_bearing, (h - ext.height) / 2 - ext.y_bearing);
  cairo_show_text(cr, label.c_str());
  return {(w - ext.width) / 2, (h - ext.height) / 2, (w + ext.width) / 2, (h + ext.height) / 2};
}

// A placeholder's picture: a box in a colour of its own with its label, the label's pixels
// mirrored as asked (for a picture shown mirrored, which then shows the upright label's pixels).
static cairo_surface_t* paintPlaceholder(const std::string& path, int w, int h, bool mirrorX, bool mirrorY) {
  double r, g, b;
  placeholderColor(path, &r, &g, &b);
  const uint32_t fill = paintedPixel(r, g, b, 0.85);
  cairo_surface_t* surf = filledSurface(w, h, fill);
  cairo_t* cr = cairo_create(surf);
  cairo_set_source_rgba(cr, r * 0.6, g * 0.6, b * 0.6, 1);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  cairo_stroke(cr);
  InkBox ink{};
  if (!mirrorX && !mirrorY) {
    ink = paintPlaceholderLabel(cr, path, w, h);
  } else {
    // Glyphs drawn under a mirror come out in other pixels: the upright label is mirrored whole.
    cairo_surface_t* text = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* tc = cairo_create(text);
    ink = paintPlaceholderLabel(tc, path, w, h);
    cairo_destroy(tc);
    if (mirrorX) ink = {w - ink.x1, ink.y0, w - ink.x0, ink.y1};
    if (mirrorY) ink = {ink.x0, h - ink.y1, ink.x1, h - ink.y0};
    cairo_translate(cr, mirrorX ? w : 0, mirrorY ? h : 0);
    cairo_scale(cr, mirrorX ? -1 : 1, mirrorY ? -1 : 1);
    cairo_set_source_surface(cr, text, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_surface_destroy(text);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surf);
  // Inside the border (2 pixels wide, one to spare) and outside the label (two to spare for its
  // antialiased edges) the box is its fill alone.
  if (w > 8 && h > 8 && cairo_surface_status(surf) == CAIRO_STATUS_SUCCESS) {
    PlainArea a;
    a.x0 = 3;
    a.y0 = 3;
    a.x1 = w - 3;
    a.y1 = h - 3;
    if (ink.x1 > ink.x0 && ink.y1 > ink.y0) {
      a.hx0 = std::max(0, int(std::floor(ink.x0)) - 2);
      a.hy0 = std::max(0, int(std::floor(ink.y0)) - 2);
      a.hx1 = std::min(w, int(std::ceil(ink.x1)) + 2);
      a.hy1 = std::min(h, int(std::ceil(ink.y1)) + 2);
    }
    a.pixel = fill;
    setPlainArea(surf, a);
  }
  return surf;
}

void Texture::paintStandIn() const {
  surface_ = paintPlaceholder(path_, int(size_.width), int(size_.height), false, false);
}

cairo_surface_t* surfaceShownMirrored(const Texture& texture, bool mirrorX, bool mirrorY) {
  if (!texture.isPlaceholder() || (!mirrorX && !mirrorY)) return texture.surface();
  cairo_surface_t*& s = mirroredCopies()[&texture].s[mirrorX && mirrorY ? 2 : mirrorX ? 0 : 1];
  if (!s) s = paintPlaceholder(texture.path(), int(texture.size().width), int(texture.size().height), mirrorX, mirrorY);
  return s;
}

namespace {
// Stand-ins made whose pixels are not painted yet, oldest first.
std::vector<std::weak_ptr<Texture>>& unpainted() {
  static auto* v = new std::vector<std::weak_ptr<Texture>>();
  return *v;
}
}  // namespace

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
    // About 2 ns a pixel on fresh memory, and the label: one that would not fit waits.
    const double cost = double(t->size().width) * double(t->size().height) * 2e-6 + 0.1;
    if (spent() + cost <= budgetMs) {
      t->surface();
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
    if (std::find(missing_.begin(), missing_.end(), path) == missing_.end()) {
      missing_.push_back(path);
      if (log_) log_("picture " + path + " is outside the resource and picture folders; not opened");
    }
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
    if (std::find(missing_.begin(), missing_.end(), path) == missing_.end()) {
      missing_.push_back(path);
      if (log_) log_("missing picture " + path);
    }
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
