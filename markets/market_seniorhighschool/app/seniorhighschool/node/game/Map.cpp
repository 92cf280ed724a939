/*
 * Builds the playing field and keeps gems and power-ups in supply on it. Each tile's `_objects`
 * says which cells are occupied, and both stones and items are entered there, so a new item is
 * placed in a cell without a record. Gem counts are held twice, per tile and per quadrant, and
 * power-up counts per tile, per quadrant and for the whole map; adding or removing an item must
 * change them together. Touching an item removes its record and lowers the counts first, and only
 * then asks the map for a refill, which decides from those counts how much to add.
 */
#include "app/seniorhighschool/node/game/Map.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "host/services/log.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool::diggame {

namespace {

constexpr const char* kDir = "club/static/gamemachine/";
std::string pic(const std::string& n) { return std::string(kDir) + n; }
constexpr int kBreathTag = 0x8111;

// Creates the concrete item type and then gives it its picture, so the caller gets a Gem or Prop
// pointer without a cast.
template <class T>
std::shared_ptr<T> made(const std::string& picture) {
  auto s = std::make_shared<T>();
  s->display(picture);
  return s;
}

}  // namespace

// ---------------- Gems and power-ups ----------------

void CellItem::showGem() {
  setScale(0);
  runAction(act::ease(act::scaleTo(0.3, 1, 1), "backOut"));
}

void CellItem::breathAct() {
  // Stopping the tagged action first keeps repeated calls from stacking two pulses on one item.
  stopActionByTag(kBreathTag);
  runAction(act::repeatForever(act::sequence({act::scaleTo(0.5, 1.1f, 1.1f), act::scaleTo(0.5, 1, 1)})), kBreathTag);
}

void CellItem::stopBreathAct() {
  stopActionByTag(kBreathTag);
  // A taken item is shrinking on its way to the mole, so its scale must be left alone.
  if (!_taken) setScale(1);
}

namespace {

// A taken gem or power-up leaves its cell at once (so the counts are true for the refills),
// then flies to the mole and vanishes.
void takeItem(CellItem* item, Player* player) {
  // The item stays a child of its tile for the 0.2 seconds of the flight; this flag keeps the
  // collision checks from taking it twice.
  item->_taken = true;
  Node* parent = item->getParent();
  if (auto* tile = dynamic_cast<Maptile*>(parent)) tile->removeItem(item);
  // The move runs in the parent's coordinates, so the mole's world centre is converted into them.
  // Without a parent or a player the item vanishes where it is.
  Point to = parent && player ? parent->convertToNodeSpace(player->centreWorld()) : item->getPosition();
  // A pulse or pop-in still running would fight the flight's scaling.
  item->stopAllActions();
  item->runAction(act::sequence({act::spawn({act::moveTo(0.2, to), act::scaleTo(0.2, 0.3f, 0.3f), act::fadeTo(0.2, 0)}),
                                 act::remove()}));
}

}  // namespace

void Gem::collisionPlayerCheck(Point, Player* player) {
  if (_taken || !player || isNodeGone(player)) return;
  // The mole takes a gem it touches; the magnet takes every gem of the searched cells.
  if (!ND.detectCollision(player, this) && !player->_attractPower) return;
  Map* map = nullptr;
  if (auto* tile = dynamic_cast<Maptile*>(getParent())) map = tile->_map;
  int q = Map::quadrantOf(_tileTag);
  soundEffect.playEffect("sfx26139017");
  // The record and counts must be gone before updateGem, whose pass adds nothing to a quadrant
  // that still counts as full.
  takeItem(this, player);
  if (map) map->updateGem(q);
}

// Unlike a gem, a power-up needs real contact: the magnet doesn't draw it in.
void Prop::collisionPlayerCheck(Point, Player* player) {
  if (_taken || !player || isNodeGone(player) || !ND.detectCollision(player, this)) return;
  Map* map = nullptr;
  if (auto* tile = dynamic_cast<Maptile*>(getParent())) map = tile->_map;
  int type = _type;
  takeItem(this, player);
  player->addPower(type);
  if (map) map->updateProp();
}

// ---------------- Tiles ----------------

std::shared_ptr<Maptile> Maptile::create(Size contentSize, int myTag, Map* map) {
  auto t = std::make_shared<Maptile>();
  t->setContentSize(contentSize);
  t->_myTag = myTag;
  t->_map = map;
  return t;
}

// Ids run from 1, left to right and then upward from the tile's lower left corner. Id 16 gives
// column 2, row 2, so the centre lies 1.5 cells, or 40.5 units, from that corner on both axes.
Point Maptile::cellCentre(int id) const {
  int c = (id - 1) % Map::kCols + 1, r = (id - 1) / Map::kCols + 1;
  return getPosition() + Point((float(c) - 0.5f) * Map::kCell, (float(r) - 0.5f) * Map::kCell);
}

// Picks evenly among the cells with no record. Ids start at 1, which leaves 0 free to mean that
// the tile is full.
int Maptile::freeCell() {
  std::vector<int> free;
  for (int r = 1; r <= Map::kRows; ++r)
    for (int c = 1; c <= Map::kCols; ++c) {
      int id = c + (r - 1) * Map::kCols;
      if (!_objects.count(id)) free.push_back(id);
    }
  if (free.empty()) return 0;
  return free[size_t(N.random(1, int(free.size())) - 1)];
}

Gem* Maptile::addGem() {
  int id = freeCell();
  if (!id || !_map) return nullptr;
  auto g = made<Gem>(pic("gem/" + std::to_string(N.random(1, 3)) + ".png"));
  Point centre = cellCentre(id);
  // The sprite is a child of the tile and needs a tile-relative position, while the record keeps
  // the centre in map space.
  g->setPosition(centre - getPosition());
  g->_tileTag = number();
  g->_cellId = id;
  addChild(g, 1);
  // The "germ" text is what removeItem compares to choose which counts to lower, so both places
  // must keep the same spelling.
  _objects[id] = CellRecord{Handle<Node>(g), centre, "germ"};
  ++_gemNum;
  ++_map->_gemMapNumTb[size_t(Map::quadrantOf(number()) - 1)];
  return g.get();
}

Prop* Maptile::addProp(int type) {
  int id = freeCell();
  if (!id || !_map) return nullptr;
  auto p = made<Prop>(pic("prop/" + std::to_string(type) + ".png"));
  p->_type = type;
  Point centre = cellCentre(id);
  p->setPosition(centre - getPosition());
  p->_tileTag = number();
  p->_cellId = id;
  addChild(p, 2);
  _objects[id] = CellRecord{Handle<Node>(p), centre, "prop"};
  ++_propNum;
  ++_map->_propNum;
  ++_map->_propMapNumTb[size_t(Map::quadrantOf(number()) - 1)];
  return p.get();
}

void Maptile::removeItem(CellItem* item) {
  auto it = _objects.find(item->_cellId);
  // The record must still belong to this very item. A second removal, or a cell since given to
  // something else, therefore leaves the record and the counts untouched.
  if (it == _objects.end() || it->second.node.get() != item) return;
  bool gem = it->second.myType == "germ";
  _objects.erase(it);
  if (!_map) return;
  size_t q = size_t(Map::quadrantOf(number()) - 1);
  if (gem) {
    --_gemNum;
    --_map->_gemMapNumTb[q];
  } else {
    --_propNum;
    --_map->_propNum;
    --_map->_propMapNumTb[q];
  }
}

// ---------------- Map ----------------

const std::vector<Map::StoneDef>& Map::stoneTable() {
  static const std::vector<StoneDef> t = {{1, 1, 1}, {2, 3, 2}, {5, 8, 1}, {8, 3, 2}, {10, 9, 6}, {13, 10, 3}, {15, 9, 6}};
  return t;
}

const std::array<std::array<int, 4>, 4>& Map::quadrants() {
  static const std::array<std::array<int, 4>, 4> q = {{{1, 2, 5, 6}, {3, 4, 7, 8}, {9, 10, 13, 14}, {11, 12, 15, 16}}};
  return q;
}

// Tiles are numbered row by row from the top left, four to a row. Tile 7 is column 2, row 1
// counted from 0, so quadrant 2; tile 10 is column 1, row 2, so quadrant 3. The result must agree
// with the lists in quadrants().
int Map::quadrantOf(int tile) {
  int col = (tile - 1) % 4, row = (tile - 1) / 4;
  return (row < 2 ? 1 : 3) + (col < 2 ? 0 : 1);
}

std::shared_ptr<Map> Map::create(GameLayer* layer) {
  auto m = std::make_shared<Map>();
  // The layer must be set before build(), which hands it to the player.
  m->_layer = layer;
  m->build();
  return m;
}

Maptile* Map::tile(int number) const {
  if (number < 1 || number > int(_maptileTb.size())) return nullptr;
  return _maptileTb[size_t(number - 1)].get();
}

void Map::build() {
  for (int k = 1; k <= 16; ++k) {
    auto t = Maptile::create(_mapSize, k - 1, this);
    int col = (k - 1) % 4, row = (k - 1) / 4;
    t->setAnchorPoint(Point(0, 0));
    // With the anchor at the lower left, the extra tile height puts the top row just below y 0.
    // Tile 6 lands at (378, -432).
    t->setPosition(kTileW * float(col), -kTileH * float(row) - kTileH);
    t->unbindTouch();
    addChild(t, 0);
    _maptileTb.push_back(t);
  }
  struct Edge {
    const char* picture;
    Point pos, anchor;
    bool fx, fy;
  };
  const Edge edges[] = {{"edge/1.png", {0, 0}, {0, 1}, false, false},      {"edge/1.png", {1512, 0}, {0, 1}, true, false},
                        {"edge/1.png", {0, -864}, {0, 1}, false, true},    {"edge/1.png", {1512, -864}, {0, 1}, true, true},
                        {"edge/2.png", {0, -427}, {0, 0.5f}, false, false}, {"edge/2.png", {1512, -427}, {0, 0.5f}, true, false}};
  for (const Edge& e : edges) {
    auto s = Sprite::create(pic(e.picture));
    s->setAnchorPoint(e.anchor);
    s->setPosition(e.pos);
    // Mirrored about its anchor: a mirrored piece reaches back into the map.
    s->setScale(e.fx ? -1.f : 1.f, e.fy ? -1.f : 1.f);
    addChild(s, 100);
  }
  auto player = Player::create(this, _layer);
  player->setAnchorPoint(Point(0.5f, 0.46f));
  // The middle of the 1512 x 864 map.
  player->setPosition(756, -432);
  addChild(player, 10);
  _player = Handle<Player>(player);
  setScaleNum(1);
  // Stones go in before gems and power-ups, so that their cells are already occupied when free
  // cells are drawn.
  for (const StoneDef& d : stoneTable()) addStone(d, d.tile);
  // Five gems on each of a quadrant's four tiles make the 20 that a refill later restores.
  for (auto& t : _maptileTb)
    for (int i = 0; i < kGemsPerTile; ++i) t->addGem();
  if (Maptile* t = tile(10)) t->addProp(1);
  if (Maptile* t = tile(2)) t->addProp(2);
}

void Map::setScaleNum(float n) {
  setScale(n);
  _bgSize = Size(1512 * n, 864 * n);
}

// A stone covers three cells across and two up, starting just past its offset. The last stone
// added for a tile number is the one `_stoneTable` keeps.
Stone* Map::addStone(const StoneDef& def, int tileNo) {
  Maptile* t = tile(tileNo);
  if (!t) return nullptr;
  auto s = Stone::create(this, tileNo);
  s->setAnchorPoint(Point(0, 0));
  s->setPosition(t->getPosition() + Point(kCell * float(def.x), kCell * float(def.y)));
  addChild(s, 7);
  for (int r = def.y + 1; r <= def.y + 2; ++r)
    for (int c = def.x + 1; c <= def.x + 3; ++c) {
      int tt = tileNo, cc = c, rr = r;
      // Cells past the right edge belong to the next tile, and rows past the top to the tile
      // above, whose number is four lower. With x 12 on tile 6, the third column, 15, becomes
      // column 1 of tile 7.
      if (cc > kCols) {
        cc -= kCols;
        tt += 1;
      }
      if (rr > kRows) {
        rr -= kRows;
        tt -= 4;
      }
      s->updateTileInfo(tt, cc, rr, cc + (rr - 1) * kCols);
    }
  _stoneTable[tileNo] = Handle<Stone>(s);
  return s.get();
}

// Requests made while one clod is pending are dropped, which spaces out the trail however often
// this is called.
void Map::addClod(Point point) {
  Player* p = _player.get();
  if (_isAdd || !p) return;
  _isAdd = true;
  Handle<Map> self(std::static_pointer_cast<Map>(shared_from_this()));
  plan([self, point] {
    Map* m = self.get();
    Player* pl = m ? m->_player.get() : nullptr;
    if (!m || !pl) return;
    // Converted when the delay ends, so the clod lands relative to where the mole is by then.
    Point at = m->convertToNodeSpace(pl->convertToWorldSpace(point - Point(100, 0)));
    auto clod = Sprite::create("common/clod.png");
    clod->setScale(0.8f);
    clod->setPosition(at);
    m->addChild(clod, 6);
    // The trail holds up to seven clods; the oldest fades out as the next is added.
    if (m->_clodTb.size() >= 7 && m->_clodTb[0] && m->_clodTb[1]) {
      Handle<Sprite> old = m->_clodTb.front();
      m->_clodTb.erase(m->_clodTb.begin());
      old->runAction(act::sequence({act::fadeTo(0.2, 100), act::remove()}));
    }
    m->_clodTb.push_back(Handle<Sprite>(clod));
    m->_isAdd = false;
  }, 0.03f);
}

void Map::startMapAct() {
  for (auto& t : _maptileTb)
    for (auto& [id, rec] : t->_objects)
      if (auto* item = dynamic_cast<CellItem*>(rec.node.get()); item && !isNodeGone(item)) item->breathAct();
}

void Map::stopMapAct() {
  for (auto& t : _maptileTb)
    for (auto& [id, rec] : t->_objects)
      if (auto* item = dynamic_cast<CellItem*>(rec.node.get()); item && !isNodeGone(item)) item->stopBreathAct();
}

void Map::shakeEvent() {
  if (Node* parent = getParent()) {
    std::vector<ActionPtr> steps;
    for (int k = 0; k < 6; ++k)
      for (float dx : {4.f, -8.f, 6.f, -6.f, 4.f}) steps.push_back(act::moveBy(1.0 / 60, Point(dx, 0)));
    parent->runAction(act::sequence(steps));
  }
  if (_layer) _layer->lightFlash();
}

int Map::gemsOnTiles(int quadrant) const {
  int n = 0;
  for (int t : quadrants()[size_t(quadrant - 1)])
    if (Maptile* mt = tile(t)) n += mt->_gemNum;
  return n;
}

int Map::propsOnTiles() const {
  int n = 0;
  for (auto& t : _maptileTb) n += t->_propNum;
  return n;
}

// Adds at most five gems per pass, spread at random over the quadrant's tiles that have room. With
// 18 gems counted it adds two and reports that it is done; with 12 it adds five and returns false,
// leaving three for the next pass.
bool Map::gemPass(int q) {
  size_t qi = size_t(q - 1);
  std::vector<Maptile*> candidates;
  for (int t : quadrants()[qi])
    if (Maptile* mt = tile(t); mt && mt->_gemNum < kGemsPerTile) candidates.push_back(mt);
  int added = 0;
  _lastDraws = 0;
  // At most 200 draws, and none once no tile can take a gem, so a broken count never hangs.
  while (_gemMapNumTb[qi] < kGemsPerQuadrant && !candidates.empty() && _lastDraws < kMaxDraws) {
    ++_lastDraws;
    size_t i = size_t(N.random(1, int(candidates.size())) - 1);
    Maptile* mt = candidates[i];
    // A tile may have filled up during this pass, so its count is checked again; full tiles leave
    // the draw.
    if (mt->_gemNum >= kGemsPerTile) {
      candidates.erase(candidates.begin() + long(i));
      continue;
    }
    Gem* g = mt->addGem();
    if (!g) {
      candidates.erase(candidates.begin() + long(i));
      continue;
    }
    g->showGem();
    if (++added == 5) break;
  }
  if (_lastDraws >= kMaxDraws) release_print("[seniorhighschool] dig game: the gem refill stopped after 200 draws");
  // Done when the quadrant is full, or when no tile of it can take a gem any more.
  return _gemMapNumTb[qi] >= kGemsPerQuadrant || candidates.empty();
}

void Map::updateGem(int q) {
  // The flag lets one refill run per quadrant; it is cleared once a pass reports that it is done.
  if (q < 1 || q > 4 || _gemUpdateActionTb[size_t(q - 1)]) return;
  _gemUpdateActionTb[size_t(q - 1)] = true;
  Handle<Map> self(std::static_pointer_cast<Map>(shared_from_this()));
  int tag = kGemRefillTag + q;
  auto pass = [self, q, tag] {
    Map* m = self.get();
    if (!m || !m->gemPass(q)) return;
    m->_gemUpdateActionTb[size_t(q - 1)] = false;
    m->stopActionByTag(tag);
  };
  // The pass comes before the delay, so the first gems don't wait a second.
  runAction(act::repeatForever(act::sequence({act::fn(pass), act::delay(1)})), tag);
}

// Puts at most one power-up on a tile, choosing in shuffled order among tiles that have none. The
// total is checked only after each attempt, so call this while fewer than kProps are out.
bool Map::propPass() {
  std::vector<Maptile*> empty;
  for (auto& t : _maptileTb)
    if (t->_propNum < 1) empty.push_back(t.get());
  T.shuffle(empty);
  for (Maptile* t : empty) {
    if (Prop* p = t->addProp(N.random(1, 2))) p->showGem();
    if (_propNum >= kProps) break;
  }
  return _propNum >= kProps || empty.empty();
}

void Map::updateProp() {
  if (_propUpdateAction) return;
  _propUpdateAction = true;
  Handle<Map> self(std::static_pointer_cast<Map>(shared_from_this()));
  auto pass = [self] {
    Map* m = self.get();
    if (!m || !m->propPass()) return;
    m->_propUpdateAction = false;
    m->stopActionByTag(kPropRefillTag);
  };
  runAction(act::repeatForever(act::sequence({act::fn(pass), act::delay(1)})), kPropRefillTag);
}

}  // namespace town::seniorhighschool::diggame
