/*
 * Turns map XML into a TileMap and answers look-ups on the result. Loading reads the file and
 * hands its text to the parser, which checks the map's attributes, gathers the tile sets, sorts
 * them by first id and then collects the layers. Problems with the map itself end the parse with
 * nothing, while a bad layer or an unreadable external tile set is logged and the rest is kept.
 * Look-ups mask the flip flags off an id before comparing it, and rely on the sorted tile sets and
 * on layers holding exactly width times height ids.
 */
#include "engine/tilemap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <pugixml.hpp>
#include <sstream>

namespace town {

namespace {

void logMap(const std::string& name, const std::string& message) {
  std::cerr << "tilemap: \"" << name << "\": " << message << "\n";
}

// A path without a slash gives an empty folder, which joinPath takes as "leave the file name as it
// is".
std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string joinPath(const std::string& dir, const std::string& file) {
  if (dir.empty() || file.empty() || file.front() == '/') return file;
  return dir + "/" + file;
}

bool readFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  // An empty file still counts as read; the XML parser is what then refuses its empty text.
  return !in.bad();
}

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Collects six bits per character and emits a byte once eight are there. For "AQ==", A is 0 and Q
// is 16, so twelve bits hold 16; shifting off the four spare bits gives byte 1. Older bits run out
// of the top of acc harmlessly, since only the low eight after the shift are used. Blanks are
// skipped, and "=" ends the data.
bool decodeBase64(const char* text, std::vector<uint8_t>* out) {
  uint32_t acc = 0;
  int bits = 0;
  for (const char* p = text; *p; ++p) {
    char c = *p;
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') break;
    int v = base64Value(c);
    if (v < 0) return false;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out->push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return true;
}

bool parseCsv(const char* text, std::vector<uint32_t>* out) {
  const char* p = text;
  while (*p) {
    while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t' || *p == ',') ++p;
    if (!*p) break;
    char* end = nullptr;
    // Parsed wider than 32 bits because flip flags make ids large: 2147483649 is tile 1 with the
    // horizontal flag. Anything above 32 bits is refused, including "-1", which wraps to a huge
    // value.
    unsigned long long v = std::strtoull(p, &end, 10);
    if (end == p || v > 0xFFFFFFFFull) return false;
    out->push_back(static_cast<uint32_t>(v));
    p = end;
    // A number must be followed by a separator or the end, so "12x" fails instead of being read as
    // 12.
    if (*p && *p != ',' && *p != ' ' && *p != '\n' && *p != '\r' && *p != '\t') return false;
  }
  return true;
}

// Fills everything but firstGid, which parse takes from the map's own element because an external
// file doesn't settle it. The tile size already in ts serves as the default.
void readTileSetNode(const pugi::xml_node& node, const std::string& dir, TileSet* ts) {
  ts->name = node.attribute("name").value();
  ts->tileWidth = node.attribute("tilewidth").as_int(ts->tileWidth);
  ts->tileHeight = node.attribute("tileheight").as_int(ts->tileHeight);
  ts->spacing = node.attribute("spacing").as_int(0);
  ts->margin = node.attribute("margin").as_int(0);
  ts->tileCount = node.attribute("tilecount").as_int(0);
  ts->columns = node.attribute("columns").as_int(0);
  pugi::xml_node image = node.child("image");
  if (image) {
    ts->imageSource = image.attribute("source").value();
    ts->imagePath = joinPath(dir, ts->imageSource);
    ts->imageWidth = image.attribute("width").as_int(0);
    ts->imageHeight = image.attribute("height").as_int(0);
  }
}

// Reads one layer's tiles; false (logged) when its data cannot be read.
bool readLayerData(const std::string& name, const pugi::xml_node& layerNode, TileLayer* layer) {
  pugi::xml_node data = layerNode.child("data");
  if (!data) {
    logMap(name, "layer \"" + layer->name + "\" has no data");
    return false;
  }
  if (data.child("chunk")) {
    logMap(name, "layer \"" + layer->name + "\" is stored in chunks (infinite map); not supported");
    return false;
  }
  std::string encoding = data.attribute("encoding").value();
  std::string compression = data.attribute("compression").value();
  std::vector<uint32_t>& tiles = layer->tiles;
  if (encoding.empty()) {
    for (pugi::xml_node t = data.child("tile"); t; t = t.next_sibling("tile")) {
      // A tile element without a gid is stored as 0, the empty cell, so later tiles keep their
      // positions.
      tiles.push_back(t.attribute("gid").as_uint(0));
    }
  } else if (encoding == "csv") {
    if (!parseCsv(data.child_value(), &tiles)) {
      logMap(name, "layer \"" + layer->name + "\" has a bad CSV tile list");
      return false;
    }
  } else if (encoding == "base64") {
    if (!compression.empty()) {
      logMap(name, "layer \"" + layer->name + "\" uses " + compression +
                       " compression, which this reader does not support; layer skipped");
      return false;
    }
    std::vector<uint8_t> bytes;
    if (!decodeBase64(data.child_value(), &bytes) || bytes.size() % 4 != 0) {
      logMap(name, "layer \"" + layer->name + "\" has bad base64 data");
      return false;
    }
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
      // Ids are stored lowest byte first: bytes 05 00 00 80 give 0x80000005, tile 5 flipped
      // horizontally.
      tiles.push_back(uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 |
                      uint32_t(bytes[i + 2]) << 16 | uint32_t(bytes[i + 3]) << 24);
    }
  } else {
    logMap(name, "layer \"" + layer->name + "\" has unknown encoding \"" + encoding + "\"");
    return false;
  }
  // Widened before multiplying, since the sizes readLayers lets through can exceed an int: 100000
  // x 100000 is ten billion.
  size_t expected = static_cast<size_t>(layer->width) * static_cast<size_t>(layer->height);
  if (tiles.size() != expected) {
    logMap(name, "layer \"" + layer->name + "\" holds " + std::to_string(tiles.size()) +
                     " tiles instead of " + std::to_string(expected));
    // A short list is filled up with empty cells and a long one is cut, so row * width + col stays
    // a valid index for every cell.
    tiles.resize(expected, 0);
  }
  return true;
}

void readLayers(const std::string& name, const pugi::xml_node& parent, int mapW, int mapH,
                std::vector<TileLayer>* out) {
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
    if (std::strcmp(n.name(), "group") == 0) {
      // Layers inside groups go into the same flat list at the group's place, which keeps document
      // order.
      readLayers(name, n, mapW, mapH, out);
      continue;
    }
    if (std::strcmp(n.name(), "layer") != 0) continue;
    TileLayer layer;
    layer.name = n.attribute("name").value();
    layer.width = n.attribute("width").as_int(mapW);
    layer.height = n.attribute("height").as_int(mapH);
    layer.visible = n.attribute("visible").as_int(1) != 0;
    layer.opacity = n.attribute("opacity").as_float(1);
    if (layer.width <= 0 || layer.height <= 0 || layer.width > 100000 || layer.height > 100000) {
      logMap(name, "layer \"" + layer.name + "\" has no usable size; skipped");
      continue;
    }
    if (readLayerData(name, n, &layer)) out->push_back(std::move(layer));
  }
}

}  // namespace

// Gives an empty rectangle for ids below firstGid or when the tile size is unknown. The upper end
// isn't checked here; tileSetFor does that through contains.
Rect TileSet::tileRect(uint32_t gid) const {
  gid &= ~kTileFlagMask;
  if (gid < firstGid || tileWidth <= 0 || tileHeight <= 0) return {};
  uint32_t local = gid - firstGid;
  int cols = columns;
  // The last column has no spacing after it, so one spacing is added before dividing. With width
  // 136, margin 1, spacing 2 and 32-pixel tiles: (136 - 2 + 2) / 34 = 4 columns. If firstGid is 1,
  // gid 6 is then local tile 5, at column 1, row 1, so x and y are both 1 + 34 = 35.
  if (cols <= 0) cols = (imageWidth - 2 * margin + spacing) / (tileWidth + spacing);
  // Keeps the remainder and division below from dividing by zero when no image width is known.
  cols = std::max(cols, 1);
  float x = float(margin + int(local % uint32_t(cols)) * (tileWidth + spacing));
  float y = float(margin + int(local / uint32_t(cols)) * (tileHeight + spacing));
  return {x, y, float(tileWidth), float(tileHeight)};
}

uint32_t TileLayer::rawGidAt(int col, int row) const {
  // Column and row are tested separately because a column equal to width would otherwise land on
  // the next row's first tile.
  if (col < 0 || row < 0 || col >= width || row >= height) return 0;
  size_t i = static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col);
  return i < tiles.size() ? tiles[i] : 0;
}

std::optional<TileMap> TileMap::load(const std::string& path) {
  std::string text;
  if (!readFile(path, &text)) {
    logMap(path, "cannot read the file");
    return std::nullopt;
  }
  return parse(text, folderOf(path), path);
}

std::optional<TileMap> TileMap::parse(const std::string& text, const std::string& baseDir,
                                      const std::string& name) {
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size());
  if (!res) {
    logMap(name, std::string("not readable XML: ") + res.description());
    return std::nullopt;
  }
  pugi::xml_node mapNode = doc.child("map");
  if (!mapNode) {
    logMap(name, "no <map> element");
    return std::nullopt;
  }
  TileMap map;
  map.orientation_ = mapNode.attribute("orientation").as_string("orthogonal");
  map.width_ = mapNode.attribute("width").as_int(0);
  map.height_ = mapNode.attribute("height").as_int(0);
  map.tileSize_ =
      Size(mapNode.attribute("tilewidth").as_float(0), mapNode.attribute("tileheight").as_float(0));
  if (map.width_ <= 0 || map.height_ <= 0 || map.tileSize_.width <= 0 ||
      map.tileSize_.height <= 0) {
    logMap(name, "map size or tile size missing");
    return std::nullopt;
  }
  if (mapNode.attribute("infinite").as_int(0) != 0) {
    logMap(name, "infinite maps are not supported");
    return std::nullopt;
  }
  // Only logged: the map still loads, and its cells are placed on a plain grid.
  if (map.orientation_ != "orthogonal") {
    logMap(name, "orientation \"" + map.orientation_ + "\" is read as orthogonal");
  }

  for (pugi::xml_node n = mapNode.child("tileset"); n; n = n.next_sibling("tileset")) {
    TileSet ts;
    ts.firstGid = n.attribute("firstgid").as_uint(1);
    ts.tileWidth = static_cast<int>(map.tileSize_.width);
    ts.tileHeight = static_cast<int>(map.tileSize_.height);
    std::string source = n.attribute("source").value();
    if (source.empty()) {
      readTileSetNode(n, baseDir, &ts);
    } else {
      // An external tile set file; its image is relative to that file.
      std::string path = joinPath(baseDir, source);
      std::string tsx;
      // Declared beside tsNode because a node is only a handle into its document, which must live
      // until readTileSetNode has copied the values out.
      pugi::xml_document tsDoc;
      pugi::xml_node tsNode;
      if (readFile(path, &tsx) && tsDoc.load_buffer(tsx.data(), tsx.size())) {
        tsNode = tsDoc.child("tileset");
      }
      if (!tsNode) {
        logMap(name, "tile set \"" + path + "\" cannot be read; its tiles have no picture");
      } else {
        readTileSetNode(tsNode, folderOf(path), &ts);
      }
    }
    // Added even when its file could not be read, so its firstGid still marks where its ids begin.
    // Without it those ids could be matched to the tile set before it and show wrong pictures.
    map.tileSets_.push_back(std::move(ts));
  }
  // tileSetFor needs ascending firstGid; sets that share one keep their file order.
  std::stable_sort(map.tileSets_.begin(), map.tileSets_.end(),
                   [](const TileSet& a, const TileSet& b) { return a.firstGid < b.firstGid; });

  readLayers(name, mapNode, map.width_, map.height_, &map.layers_);
  return map;
}

// The first layer with the name wins. The pointer leads into this map's own list, so it must not
// outlive the map.
const TileLayer* TileMap::layer(const std::string& name) const {
  for (const auto& l : layers_) {
    if (l.name == name) return &l;
  }
  return nullptr;
}

const TileSet* TileMap::tileSetFor(uint32_t gid) const {
  gid &= ~kTileFlagMask;
  if (gid == 0) return nullptr;
  const TileSet* found = nullptr;
  for (const auto& ts : tileSets_) {
    // With ascending order the last match is the nearest start: for sets starting at 1 and 101,
    // gid 150 ends on the second. The contains check below then rejects ids past that set's tile
    // count, if it has one.
    if (ts.firstGid <= gid) found = &ts;
  }
  return found && found->contains(gid) ? found : nullptr;
}

uint32_t TileMap::gidAt(const std::string& layerName, int col, int row) const {
  const TileLayer* l = layer(layerName);
  return l ? l->gidAt(col, row) : 0;
}

// Rows count down from the top while y grows upwards, hence the reversal: in a map 10 rows high
// with tiles 32 high, row 0 lies at y 288 and row 9 at 0. Cells outside the map are not refused;
// they simply get positions beyond its edges.
Point TileMap::cellOrigin(int col, int row) const {
  return {col * tileSize_.width, (height_ - 1 - row) * tileSize_.height};
}

Point TileMap::cellCentre(int col, int row) const {
  return cellOrigin(col, row) + Point(tileSize_.width / 2, tileSize_.height / 2);
}

}  // namespace town
