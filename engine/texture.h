// Pictures: PNG files found through the search paths, or placeholders when missing.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace town {

class Texture {
 public:
  Texture(cairo_surface_t* surface, std::string path, bool placeholder);
  // A stand-in of w x h pixels for the picture at `path`: its size is known at once, its pixels
  // are painted when something first draws or reads them (a place names many more stand-ins
  // than one screen shows).
  Texture(std::string path, int w, int h);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  // Every pixel of the picture.
  cairo_surface_t* surface() const {
    if (!whole_) paintStandIn(true);
    return surface_;
  }
  // The surface the engine's blitters draw from: a stand-in's may leave the inside of its plain
  // area unpainted (the blitters composite that area as its one colour and never read it there;
  // completeStandIn paints it for anything else).
  cairo_surface_t* blitSurface() const {
    if (!surface_) paintStandIn(false);
    return surface_;
  }
  // Whether the pixels exist yet (a stand-in not yet drawn has none).
  bool hasPixels() const { return surface_ != nullptr; }
  Size size() const { return size_; }
  const std::string& path() const { return path_; }
  bool isPlaceholder() const { return placeholder_; }
  // Alpha 0..255 at a point in picture space (origin bottom left, as nodes see it).
  int alphaAt(float x, float y) const;

 private:
  void paintStandIn(bool whole) const;
  mutable cairo_surface_t* surface_;
  mutable bool whole_;  // every pixel of surface_ painted
  std::string path_;
  Size size_;
  bool placeholder_;
};
using TexturePtr = std::shared_ptr<Texture>;

// A region of a texture shown by a sprite.
struct SpriteFrame {
  TexturePtr texture;
  Rect rect;  // in texture pixels, origin top left
  bool rotated = false;
};

class TextureCache {
 public:
  static TextureCache& instance();

  // Search paths tried in order for relative picture paths.
  void addSearchPath(const std::string& dir);
  void setSearchPaths(std::vector<std::string> dirs);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  // Resolves a picture path to a file that exists, or nothing.
  std::optional<std::string> resolve(const std::string& path) const;

  // Sizes of pictures not on disk, from a package's manifest (JSON: path -> [w, h]).
  bool loadManifest(const std::string& file);
  void setManifestSize(const std::string& path, Size s);
  std::optional<Size> manifestSize(const std::string& path) const;
  // Changes whenever what the cache answers for a path it holds may change (manifests, frames,
  // entries put, removed or evicted, the unsized list cleared): a caller that keeps an answer
  // (`SharedPicture`) asks again only then.
  unsigned generation() const { return generation_; }
  // The cache's own entry for a path asked before, valid while the generation stays; null when
  // the path is not held (a refused path's stand-in).
  const TexturePtr* entry(const std::string& path) const;
  void setDefaultPlaceholderSize(Size s) { defaultSize_ = s; }
  // Forgets every manifest size (a layout check starts each package from its own manifests).
  void clearManifest() {
    manifest_.clear();
    ++manifestGen_;
    ++generation_;
  }

  // Pictures asked for with neither a file nor a manifest size (drawn at the default
  // stand-in size), since the last clearUnsized(); a layout check reads them per place.
  const std::set<std::string>& unsized() const { return unsized_; }
  void clearUnsized() {
    unsized_.clear();
    ++unsizedGen_;
    ++generation_;
  }
  // A stand-in given its size by the code that shows it (a character's limbs, sized from its
  // shape) is no default stand-in: it is not reported again until the next clearUnsized().
  void sizedByCode(const std::string& path);

  // Loads or returns the cached texture; a missing picture yields a placeholder (logged once).
  TexturePtr get(const std::string& path);
  bool has(const std::string& path) const;
  // Drops the cached texture so the next get reloads the file.
  void unload(const std::string& path);
  void clear();
  // A scene was left: drops the textures nothing else has held since the scene before it was
  // left (a place visited again across one other scene, such as the town map, finds its
  // pictures still made); returns how many.
  size_t evictUnused();
  // Paths the filter refuses are not opened: a placeholder stands in (logged once).
  void setPathFilter(std::function<bool(const std::string&)> filter) {
    filter_ = std::move(filter);
    ++generation_;
  }
  // Registers a texture under a name (render canvases, shots).
  void put(const std::string& path, TexturePtr tex);
  // Paths logged as missing so far.
  const std::vector<std::string>& missing() const { return missing_; }
  // Where missing-picture lines go (default: stderr unless quiet). A missing file's line is
  // `kMissingLine` and its path.
  static constexpr std::string_view kMissingLine = "missing picture ";
  void setLogger(std::function<void(const std::string&)> log) { log_ = std::move(log); }

  // Named frames of atlases; a frame name not registered falls back to the picture itself.
  void addFrame(const std::string& name, SpriteFrame frame);
  std::optional<SpriteFrame> frame(const std::string& name) const;
  void removeFrame(const std::string& name) {
    frames_.erase(name);
    ++generation_;
  }

 private:
  TexturePtr makePlaceholder(const std::string& path);
  std::vector<std::string> searchPaths_;
  std::function<bool(const std::string&)> filter_;
  struct Cached {
    TexturePtr tex;
    int idle = 0;  // eviction passes since it was last asked for or held
    // What a stand-in's last look-up found, so that asking again for it costs one search:
    // the manifests' generation it was checked against and whether they size it, and the
    // generation of the unsized list in which it was reported or sized by code.
    unsigned manifestGen = 0;
    bool hasManifest = false;
    unsigned reportedGen = 0;
    unsigned codeSizedGen = 0;
  };
  void noteUnsized(Cached& c, const std::string& path);
  std::unordered_map<std::string, Cached> cache_;
  std::unordered_map<std::string, Size> manifest_;  // asked for every picture a place shows
  std::map<std::string, SpriteFrame> frames_;
  std::vector<std::string> missing_;
  std::set<std::string> unsized_;
  unsigned manifestGen_ = 1;  // changes with every change of the manifests
  unsigned unsizedGen_ = 1;   // changes with every clearUnsized()
  unsigned generation_ = 1;
  Size defaultSize_{100, 100};
  std::function<void(const std::string&)> log_;
};

// Writes a Cairo image surface as PNG; false on failure.
bool writePng(cairo_surface_t* surface, const std::string& path);

}  // namespace town
