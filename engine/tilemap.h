// Reader of TMX tile maps: orthogonal maps of tile layers (global tile ids in CSV, base64 or
// XML form) over tile sets. Row 0 is the top row, as in the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace town {

// Flip flags kept in the top bits of a stored tile id.
constexpr uint32_t kTileFlippedHorizontally = 0x80000000u;
constexpr uint32_t kTileFlippedVertically = 0x40000000u;
constexpr uint32_t kTileFlippedDiagonally = 0x20000000u;
constexpr uint32_t kTileRotatedHexagonal120 = 0x10000000u;
constexpr uint32_t kTileFlagMask = 0xF0000000u;

struct TileSet {
  uint32_t firstGid = 1;
  std::string name;
  int tileWidth = 0, tileHeight = 0;
  int spacing = 0, margin = 0;
  int tileCount = 0, columns = 0;
  std::string imageSource;  // as written in the file, relative to the map (or tile set) file
  std::string imagePath;    // imageSource joined to that file's folder
  int imageWidth = 0, imageHeight = 0;

  bool contains(uint32_t gid) const {
    return gid >= firstGid && (tileCount <= 0 || gid < firstGid + static_cast<uint32_t>(tileCount));
  }
  // The tile's rectangle in the image, in pixels from the image's top-left corner.
  Rect tileRect(uint32_t gid) const;
};

struct TileLayer {
  std::string name;
  int width = 0, height = 0;
  bool visible = true;
  float opacity = 1;
  std::vector<uint32_t> tiles;  // stored ids, flip flags included, row by row from the top

  // The global tile id at (col, row) without its flip flags; 0 when empty or outside.
  uint32_t gidAt(int col, int row) const { return rawGidAt(col, row) & ~kTileFlagMask; }
  // The stored id, flip flags included.
  uint32_t rawGidAt(int col, int row) const;
};

class TileMap {
 public:
  // Reads a map file; logs the path and the reason and returns nothing when it cannot.
  static std::optional<TileMap> load(const std::string& path);
  // Reads map text; `baseDir` is where its external tile sets and images lie.
  static std::optional<TileMap> parse(const std::string& text, const std::string& baseDir = "",
                                      const std::string& nameForLog = "<text>");

  const std::string& orientation() const { return orientation_; }
  int width() const { return width_; }  // in tiles
  int height() const { return height_; }
  Size tileSize() const { return tileSize_; }
  Size mapSizeInTiles() const { return {float(width_), float(height_)}; }
  Size mapSizeInUnits() const { return {width_ * tileSize_.width, height_ * tileSize_.height}; }

  const std::vector<TileLayer>& layers() const { return layers_; }
  const TileLayer* layer(const std::string& name) const;
  const std::vector<TileSet>& tileSets() const { return tileSets_; }
  // The tile set holding the gid (flip flags ignored), or null.
  const TileSet* tileSetFor(uint32_t gid) const;

  // The gid of the named layer at (col, row), 0 when there is no such layer or tile.
  uint32_t gidAt(const std::string& layerName, int col, int row) const;
  // Lower-left corner of the cell in map space (y up, origin at the map's lower-left corner).
  Point cellOrigin(int col, int row) const;
  Point cellCentre(int col, int row) const;

 private:
  std::string orientation_ = "orthogonal";
  int width_ = 0, height_ = 0;
  Size tileSize_;
  std::vector<TileLayer> layers_;
  std::vector<TileSet> tileSets_;  // ordered by firstGid
};

}  // namespace town
