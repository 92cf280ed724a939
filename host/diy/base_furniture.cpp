/*
 * Builds furniture pieces and patterned floor or wall surfaces from their entries. In both classes
 * `ctor` reads the fields, `loadDisplay` turns them into pictures, and a later change is shown
 * first and then written back to the entry when `_myInfo` is a table. A surface's tiles depend on
 * `_info`, `_nowId` and the content size, so those must be set before `layTiles` runs.
 */
#include "host/diy/base_furniture.h"

#include <cctype>

#include "engine/texture.h"
#include "host/life_tool.h"

namespace town {

void BaseFurniture::ctor(const Value& params) {
  StaticNode::ctor(params);
  _typeName = "Furniture";
  _isFlip = params.get("isFlip").truthy();
  if (params.get("imgName").isString()) _imgName = params.get("imgName").asString();
}

void BaseFurniture::loadDisplay() {
  std::string pic = _imgName;
  if (pic.empty()) {
    // The class name stands in for a missing category. The folder is lower case, so category
    // "S_Chair" with tag 3 gives "diyroom/static/s_chair/3.png".
    std::string cat = _categoryName.empty() ? className() : _categoryName;
    for (auto& c : cat) c = char(std::tolower(static_cast<unsigned char>(c)));
    pic = "diyroom/static/" + cat + "/" + std::to_string(_tag) + ".png";
  }
  display(pic);
  setFlippedX(_isFlip);
}

void BaseFurniture::setFlip(bool flip) {
  _isFlip = flip;
  setFlippedX(flip);
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "isFlip", Value(flip));
}

// ---------------- Surfaces ----------------

void S_base_texture::ctor(const Value& params) {
  StaticNode::ctor(params);
  _surfaceName = params.get("name").asString("ground");
  _nowId = params.get("nowId").asInt(1);
  if (_nowId < 1) _nowId = 1;
  _info = params.get("info");
  Size cs = params.get("contentSize").asSize(Size());
  if (cs.width > 0 && cs.height > 0) _contentSize = cs;
  // Play passes over surfaces; furnishing mode finds them itself.
  _ignoreDetect = true;
  _ignoreTouch = true;
  _anchor = Point(0, 0);
}

std::string S_base_texture::tilePicture(int tileId) const {
  return "diyroom/texture/" + _surfaceName + "/" + std::to_string(_nowId) + "/" + std::to_string(tileId) + ".png";
}

void S_base_texture::loadDisplay() {
  if (_contentSize.width > 0) setContentSize(_contentSize);
  layTiles();
}

void S_base_texture::layTiles() {
  for (auto& t : _tiles)
    if (t) t->remove();
  _tiles.clear();
  Value tiles = _info.get("contentInfo");
  size_t n = tiles.isTable() ? tiles.size() : 0;
  // The old tiles are gone by now, so an entry without tiles leaves the surface bare.
  if (n == 0) return;
  const Size& cs = getContentSize();
  // Tiles share the width; without a picture a tile is drawn as a box of its share.
  Size share(cs.width / float(n), isWall() ? cs.height * 0.7f : cs.height);
  float x = 0;
  for (size_t i = 0; i < n; ++i) {
    Value t = tiles.at(i);
    std::string pic = tilePicture(t.get("id").asInt(1));
    auto& cache = TextureCache::instance();
    // The share is registered just for a picture that neither resolves nor has a size yet, so
    // known sizes are kept. On a floor 1200 wide with 4 tiles the share is 300 wide.
    if (!cache.resolve(pic) && !cache.manifestSize(pic)) cache.setManifestSize(pic, share);
    auto s = Sprite::create(pic);
    s->setAnchorPoint({0, 0});
    // `pos` is absolute, while `offset` shifts this tile from the running `x` and does not carry
    // over to the tiles after it.
    Point p = t.get("pos").isPoint() ? t.get("pos").asPoint() : Point(x, 0) + t.get("offset").asPoint();
    s->setPosition(p);
    s->setFlippedX(t.get("isFlipX").truthy());
    // A tile's depth is `z`, or `zor` in the tables that name it so.
    addChild(s, t.get("z").isNumber() ? t.get("z").asInt(0) : t.get("zor").asInt(0));
    _tiles.push_back(Handle<Node>(s));
    x += s->getContentSize().width;
  }
}

void S_base_texture::setPattern(int id) {
  auto [first, last] = patternRange();
  // An id outside the range becomes the first pattern, not the nearest: with 1 to 6, both 0 and 9
  // give 1.
  if (id < first || id > last) id = first;
  _nowId = id;
  layTiles();
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "nowId", Value(_nowId));
}

bool S_base_texture::coversWorldPoint(const Point& world) const {
  if (!getBoundingBoxWorld().containsPoint(world)) return false;
  Point p = convertToNodeSpace(world);
  Value ignored = _info.get("ignorePolyInfo");
  for (size_t k = 0; k < ignored.size(); ++k) {
    Value poly = ignored.at(k);
    size_t n = poly.size();
    if (n < 3) continue;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      Point a = poly.at(j).asPoint(), b = poly.at(i).asPoint();
      // Even-odd test: each edge crossed to the right of the point flips `inside`. The first
      // condition fails for a horizontal edge, which keeps the division from having a zero
      // divisor.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    if (inside) return false;
  }
  return true;
}

void S_base_texture::stepPattern() {
  auto [first, last] = patternRange();
  setPattern(_nowId >= last || _nowId < first ? first : _nowId + 1);
}

}  // namespace town
