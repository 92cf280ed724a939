/*
 * Builds a two-player board from a tile map and a table per map, then runs its turns from the
 * first hand to the closing of the pop-up. The tile values are read first, the track is traced
 * over them and stored in the tiles as directions, and the moves follow those directions. A turn
 * goes from newRound to the hand, its dice and, once the roll is over, chessMove, which hands the
 * number to a piece. A touch flag lets one tap through per turn, and the over and quit flags stop
 * later timers and actions from starting another step.
 */
#include "app/zvhome/node/popup/MonopolyPopup.h"

#include <filesystem>

#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/node/popup/MonopolyPieces.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "host/package.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLayerName = "mono";
constexpr const char* kRibbon = "particle/tongyongcaidai.plist";
constexpr const char* kWobbleFlag = "isfirst";
constexpr float kTrackWobble = 1;
constexpr float kLadderWobble = 0.3f;

std::string pic(const std::string& name) { return std::string(MonopolyPopup::kFolder) + name; }

std::string cellText(const Cell& c) {
  return "(" + std::to_string(c.col) + ", " + std::to_string(c.row) + ")";
}

// The centre of a cell in the map node's space (y up, row 1 at the top).
Point cellCentreInMap(const Cell& c) {
  // Rows count down from the top while y grows upwards, so the row is turned round: the last row
  // lies half a cell above the bottom edge and row 1 lies kRows - 0.5 cells above it.
  return {MonopolyPopup::kCellWidth * (float(c.col) - 0.5f),
          MonopolyPopup::kCellHeight * (float(MonopolyPopup::kRows - c.row) + 0.5f)};
}

}  // namespace

bool Cell::onBoard() const {
  return col >= 1 && col <= MonopolyPopup::kColumns && row >= 1 && row <= MonopolyPopup::kRows;
}

// The order is part of the tracing rule: routeConfig takes the first match, so straight steps win
// over diagonal ones. Tiles store the position in this list plus one. Rows grow downwards, which
// makes {0, -1} a step up.
const std::array<Cell, 8> MonopolyPopup::kDirections = {Cell{0, -1}, Cell{1, 0},   Cell{0, 1},
                                                        Cell{-1, 0}, Cell{-1, -1}, Cell{1, -1},
                                                        Cell{1, 1},  Cell{-1, 1}};

const MonopolyMapConfig& monopolyMap(int mapType) {
  static const MonopolyMapConfig kMap1{
      Cell{9, 1},
      Cell{1, 1},
      Point(95.4f, 374.6f),
      {Point(618.6f, 405.8f), Point(665.4f, 405.8f)},
      10,
      {std::pair{Cell{6, 3}, Cell{5, 1}}, std::pair{Cell{4, 4}, Cell{1, 4}}},
      {std::pair{Cell{7, 5}, Cell{9, 4}}, std::pair{Cell{4, 3}, Cell{6, 4}}},
      {std::array{Point(503.3f, 175.8f), Point(573.8f, 175.8f)},
       std::array{Point(362.3f, 254.3f), Point(362.3f, 175.8f)}},
      {Point(397.0f, 305.1f), Point(183.9f, 149.2f)},
      {65, 0},
      {29, 39},
      {Point(364.0f, 185.0f), Point(542.8f, 137.5f)},
      {Point(-23, 0), Point(23, 0)}};
  static const MonopolyMapConfig kMap2{
      Cell{9, 5},
      Cell{2, 1},
      Point(167.2f, 375.3f),
      {Point(645.4f, 115.2f), Point(645.4f, 74.0f)},
      50,
      {std::pair{Cell{5, 5}, Cell{4, 3}}, std::pair{Cell{6, 3}, Cell{5, 1}}},
      {std::pair{Cell{2, 3}, Cell{3, 5}}, std::pair{Cell{8, 1}, Cell{7, 3}}},
      {std::array{Point(150.8f, 175.8f), Point(221.3f, 175.8f)},
       std::array{Point(573.8f, 332.8f), Point(503.3f, 332.8f)}},
      {Point(325.9f, 152.0f), Point(396.5f, 306.7f)},
      {65, 65},
      {49, 29},
      {Point(184.9f, 147.6f), Point(538.4f, 303.6f)},
      {Point(0, 20), Point(0, -24)}};
  return mapType == 2 ? kMap2 : kMap1;
}

// An empty string means that neither the search paths nor the home's res folder has the file, and
// callers test for that. The error code keeps the file check from throwing.
std::string homeResource(const std::string& path) {
  if (auto found = TextureCache::instance().resolve(path)) return *found;
  if (Package* p = PackageRegistry::instance().find("zvhome")) {
    std::error_code ec;
    fs::path local = fs::path(p->folder) / "res" / path;
    if (fs::is_regular_file(local, ec)) return local.string();
  }
  return "";
}

MonopolyPopup::MonopolyPopup() { TAG = "MonopolyPopup"; }

MainLayer* MonopolyPopup::mainLayer() const { return dynamic_cast<MainLayer*>(layer()); }

void MonopolyPopup::ctor(const PopupParams& params) {
  BasePopup::ctor(params);
  MainLayer* ml = mainLayer();
  // A missing home layer or a value other than 1 and 2 falls back to map 1, so the file names and
  // tables below have a match.
  _mapType = ml && (ml->_randMonoIndex == 1 || ml->_randMonoIndex == 2) ? ml->_randMonoIndex : 1;
  // The map number also picks who begins: player 1 on map 1, player 2 on map 2.
  _gameIndex = _mapType;
  _nowDiceNum = 1;
  _touchTag = true;
  _isTouch = true;
  _isMono = true;
}

// ---------------- Building ----------------

void MonopolyPopup::onRender() {
  BasePopup::onRender();
  loadButton();
  // The order matters: loadGridInfo needs the map data and the tile layer made here.
  loadTiledMap();
  loadGridInfo();
  loadBackBotany();
  loadLadder();
  loadTrap();
  loadEndFlag();
  loadChessRole();
  loadHand();
}

void MonopolyPopup::loadTiledMap() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  std::string name = "tiled/monopolymap" + std::to_string(_mapType) + ".tmx";
  std::string file = homeResource(name);
  if (!file.empty()) _mapData = TileMap::load(file);
  if (!_mapData) release_print("[MONOPOLY] board map not readable:", name);
  auto map = Node::create();
  map->setAnchorPoint({0, 0});
  map->setContentSize(Size(kCellWidth * kColumns, kCellHeight * kRows));
  map->p(kMapOrigin)->to(frame, 2);
  if (globals.DEVICE_MODEL().value_or("") == "x2") map->setScale(0.5f);
  _tileMap = map;
  auto layerNode = Node::create();
  layerNode->setContentSize(map->getContentSize());
  layerNode->to(map.get(), 0);
  _layer = layerNode;
}

void MonopolyPopup::loadGridInfo() {
  const TileLayer* layer = _mapData ? _mapData->layer(kLayerName) : nullptr;
  if (_mapData && !layer) release_print("[MONOPOLY] board map has no layer", kLayerName);
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) {
      // Board cells count from 1 and the tile layer from 0, and a gid of 0 is an empty cell.
      uint32_t gid = layer ? layer->gidAt(col - 1, row - 1) : 0;
      const TileSet* set = gid ? _mapData->tileSetFor(gid) : nullptr;
      MonopolyTile* tile = nullptr;
      if (set && _layer) {
        auto t = std::make_shared<MonopolyTile>();
        std::string image = set->imagePath;
        if (TextureCache::instance().resolve(image)) {
          t->display(image);
          t->setTextureRect(set->tileRect(gid));
        } else {
          // Without the tile set picture every kind of tile shows its own placeholder.
          t->display(pic("tiles/" + std::to_string(gid) + ".png"));
          t->setContentSize(Size(float(set->tileWidth), float(set->tileHeight)));
        }
        Cell c{col, row};
        t->_loc = c;
        t->_tileId = gid;
        Size s = t->getContentSize();
        t->setAnchorPoint({0, 0});
        t->p(cellCentreInMap(c) - Point(s.width / 2, s.height / 2))->to(_layer.get(), 0);
        // tileCentre reads the anchor as the cell's middle, so the anchor moves there once the
        // tile is placed by its corner.
        Tool.changeAnchorP(t.get(), Point(0.5f, 0.5f));
        _grids[col][row] = t;
        tile = t.get();
      }
      // The value is stored even when no tile could be made, so tracing does not depend on
      // pictures.
      int value = int(gid);
      if (gid == 4) {
        value = ladderConfig(col, row, tile);
      } else if (gid == 6) {
        trapStartConfig(col, row, tile);
      }
      _gridInfos[col][row] = value;
    }
  }
}

// A tile with the ladder gid counts as a ladder (4) just when the table lists it as a start;
// otherwise it becomes 3, with no end cell.
int MonopolyPopup::ladderConfig(int col, int row, MonopolyTile* tile) {
  const auto& cfg = config();
  for (int i = 0; i < 2; ++i) {
    if (cfg.ladders[i].first != Cell{col, row}) continue;
    if (tile) {
      tile->_endLoc = cfg.ladders[i].second;
      tile->_ladInd = i + 1;
    }
    return 4;
  }
  return 3;
}

// Unlike ladderConfig this returns no value: the cell keeps its 6, and a listed start gains its
// end cell and trap number, counted from 1.
void MonopolyPopup::trapStartConfig(int col, int row, MonopolyTile* tile) {
  const auto& cfg = config();
  for (int i = 0; i < 2; ++i) {
    if (cfg.traps[i].first != Cell{col, row} || !tile) continue;
    tile->_endLoc = cfg.traps[i].second;
    tile->_endIndex = i + 1;
  }
}

void MonopolyPopup::loadBackBotany() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  Size fs = frame->getContentSize();
  auto grass = Sprite::create(pic("botany" + std::to_string(_mapType) + ".png"));
  grass->p(fs.width / 2, fs.height / 2 - 10)->to(frame, 0);
}

void MonopolyPopup::loadLadder() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  const auto& cfg = config();
  for (int i = 0; i < 2; ++i) {
    auto ladder = Sprite::create(pic("ladder.png"));
    ladder->p(cfg.ladderPos[i])->to(frame, cfg.ladderZ[i]);
    ladder->setRotation(cfg.ladderAngle[i]);
    _ladders.push_back(ladder);
  }
}

void MonopolyPopup::loadTrap() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  const auto& cfg = config();
  for (int i = 0; i < 2; ++i) {
    std::string name = "trap" + std::to_string(_mapType) + "_" + std::to_string(i + 1) + ".png";
    auto trap = Sprite::create(pic(name));
    trap->p(cfg.trapPos[i])->to(frame, 1);
    _traps.push_back(trap);
  }
}

void MonopolyPopup::loadEndFlag() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  auto flag = Sprite::create(pic("flag.png"));
  flag->setAnchorPoint({0.5f, 0});
  flag->p(config().flag)->to(frame, 13);
  _flag = flag;
}

void MonopolyPopup::loadChessRole() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  const auto& cfg = config();
  for (int i = 1; i <= 2; ++i) {
    auto piece = MonopolyRole::create(pic("chess" + std::to_string(i) + ".png"), this, i);
    piece->_nowLoc = cfg.start;
    piece->p(cfg.pieceStart[i - 1])->to(frame, cfg.pieceZ);
    _chesses[i] = piece;
  }
}

void MonopolyPopup::loadHand() {
  for (int i = 1; i <= 2; ++i) {
    auto hand =
        MonopolyHand::create(pic("hand" + std::to_string(i) + ".png"), this, i, i == 1 ? 1 : -1);
    hand->setAnchorPoint({0.5f, 0});
    if (i == 1) hand->setFlippedX(true);
    // The hands hang on the pop-up, not on the frame, so the frame's entrance scale does not touch
    // them.
    hand->p(hand->createdPos())->to(this, 999);
    _hands[i] = hand;
  }
}

// ---------------- Entrance and start ----------------

void MonopolyPopup::doEnterAction(std::function<void()> done) {
  soundEffect.playEffect("sfx26109015");
  show();
  _isQuit = false;
  Sprite* frame = _frame.get();
  std::weak_ptr<MonopolyPopup> wp = selfAs<MonopolyPopup>();
  auto finish = [wp, done] {
    auto p = wp.lock();
    if (!p) return;
    if (BaseMainLayer* l = p->layer()) l->stopGuide();
    if (done) done();
  };
  if (!frame) {
    plan(finish, 0.4f);
    return;
  }
  frame->stopAllActions();
  frame->setScale(0);
  frame->runAction(
      act::sequence({act::ease(act::scaleTo(0.4, _size, _size), "backout"), act::fn(finish)}));
}

void MonopolyPopup::onEnterTransitionFinish() {
  BasePopup::onEnterTransitionFinish();
  if (Sprite* frame = _frame.get()) frame->setPosition(V.w_2, V.h_2 - 40);
  // Tracing comes before the first turn, since it writes the directions that calcuJumpGrid
  // follows.
  routeConfig();
  touchEvent(_frame.get());
  if (!_mapData) return;  // no board to play on: the child can only close the pop-up
  std::weak_ptr<MonopolyPopup> wp = selfAs<MonopolyPopup>();
  plan(
      [wp] {
        if (auto p = wp.lock()) p->initGame();
      },
      0.5f);
}

// Walks from the start to the cell of value 2, taking at each cell the first non-empty neighbour
// other than the one just left. If that is the left neighbour, its index 3 is stored as _dirIndex
// 4, which calcuJumpGrid turns back into {-1, 0}. The finish gets no direction.
void MonopolyPopup::routeConfig() {
  _track.clear();
  const auto& cfg = config();
  Cell cur = cfg.start, prev = cfg.start;
  _track.push_back(cur);
  while (cellValue(cur) != 2) {
    std::optional<Cell> next;
    for (int d = 0; d < 8; ++d) {
      Cell n{cur.col + kDirections[d].col, cur.row + kDirections[d].row};
      if (!n.onBoard() || cellValue(n) == 0 || n == prev) continue;
      if (MonopolyTile* tile = tileAt(cur)) tile->_dirIndex = d + 1;
      next = n;
      break;
    }
    // A map that loops back on itself would trace for ever: stop where it repeats.
    bool repeats = next && std::find(_track.begin(), _track.end(), *next) != _track.end();
    // The trace can stop short of the finish: no neighbour, a cell already on the track, or more
    // cells than the board has.
    if (!next || repeats || _track.size() > size_t(kColumns * kRows)) {
      if (_mapData)
        release_print("[MONOPOLY] track of map", _mapType, "ends at", cellText(cur),
                      "before the finish");
      break;
    }
    prev = cur;
    cur = *next;
    _track.push_back(cur);
  }
}

void MonopolyPopup::touchEvent(Sprite* frame) {
  if (!frame) return;
  std::weak_ptr<MonopolyPopup> wp = selfAs<MonopolyPopup>();
  frame->bindTouch({[wp](float, float, const Touches&) {
                      auto p = wp.lock();
                      if (!p || p->_touchTag || p->_isQuit) return int(SIGN_TOUCH_NONE);
                      // Taking the lock on touch-down refuses a second finger or tap until the
                      // next hand arrives.
                      p->_touchTag = true;
                      return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                    },
                    nullptr,
                    [wp](float, float, const Touches&) {
                      auto p = wp.lock();
                      if (!p || p->_isQuit) return;
                      if (MonopolyDice* dice = p->_dice.get(); dice && !isNodeGone(dice))
                        dice->calcuNewNum();
                    },
                    nullptr});
}

void MonopolyPopup::initGame() { newRound(); }

// ---------------- Turns ----------------

void MonopolyPopup::newRound() {
  if (_isQuit || _isOver) return;
  MonopolyHand* hand = _hands[_gameIndex].get();
  if (!hand || isNodeGone(hand)) return;
  hand->putOutHand();
}

void MonopolyPopup::loadDice(MonopolyHand* hand) {
  if (!hand || isNodeGone(hand)) return;
  auto dice = MonopolyDice::create(this, hand);
  dice->p(hand->_index == 1 ? Point(116.0f, 155.1f) : Point(91.0f, 155.1f))->to(hand, 1);
  _dice = dice;
}

void MonopolyPopup::chessMove() {
  if (_isQuit || _isOver) return;
  // With two players `% 2 + 1` names the other one: 1 gives 2 and 2 gives 1. The waiting piece
  // adjusts before the mover sets off.
  MonopolyRole* waiting = _chesses[_gameIndex % 2 + 1].get();
  MonopolyRole* mover = _chesses[_gameIndex].get();
  if (waiting && !isNodeGone(waiting)) waiting->adjustPosBefore();
  if (mover && !isNodeGone(mover)) mover->roleMove(_nowDiceNum);
}

Cell MonopolyPopup::calcuJumpGrid(MonopolyRole* piece) const {
  if (!piece) return {};
  MonopolyTile* tile = tileAt(piece->_nowLoc);
  if (!tile || !tile->_dirIndex) return piece->_nowLoc;
  // For a piece on (5, 3) and a _dirIndex of 2, entry 1 is {1, 0} and the next cell is (6, 3).
  const Cell& d = kDirections[size_t(*tile->_dirIndex - 1)];
  return {piece->_nowLoc.col + d.col, piece->_nowLoc.row + d.row};
}

void MonopolyPopup::feedback(Node* node, float strength) {
  if (!node || isNodeGone(node)) return;
  auto& data = node->userData();
  if (auto it = data.find(kWobbleFlag); it != data.end()) {
    if (auto* busy = std::any_cast<bool>(&it->second); busy && *busy) return;
  }
  // A second wobble begun midway would take the stretched scale for the resting one and leave the
  // node distorted, so the flag bars it until the last step.
  data[kWobbleFlag] = true;
  float k = strength;
  // The x scale serves for both axes, so the node is expected to be scaled evenly. At scale 1 and
  // strength 0.3 the first step is 1.045 wide and 0.97 high.
  float s = node->getScaleX();
  std::weak_ptr<Node> wn = node->weak_from_this();
  node->runAction(act::sequence(
      {act::scaleTo(0.1, s + 0.15f * k, s - 0.1f * k),
       act::scaleTo(0.1, s + 0.1f * k, s - 0.05f * k), act::scaleTo(0.1, s, s),
       act::scaleTo(0.1, s + 0.1f * k, s - 0.05f * k), act::scaleTo(0.1, s, s), act::fn([wn] {
         if (auto n = wn.lock()) n->userData()[kWobbleFlag] = false;
       })}));
}

void MonopolyPopup::ladderBounce(int ladderIndex) {
  // Ladder numbers count from 1, as in a tile's _ladInd; 0 or a number past the list is ignored.
  if (ladderIndex < 1 || size_t(ladderIndex) > _ladders.size()) return;
  Sprite* ladder = _ladders[size_t(ladderIndex - 1)].get();
  if (!ladder || isNodeGone(ladder)) return;
  std::weak_ptr<MonopolyPopup> wp = selfAs<MonopolyPopup>();
  std::weak_ptr<Node> wl = ladder->weak_from_this();
  auto wobble = [wp, wl] {
    auto p = wp.lock();
    auto l = wl.lock();
    if (p && l) p->feedback(l.get(), kLadderWobble);
  };
  wobble();
  ladder->plan(wobble, 0.35f);
  ladder->plan(wobble, 0.7f);
}

void MonopolyPopup::flagLarge() {
  Sprite* flag = _flag.get();
  if (!flag || isNodeGone(flag)) return;
  std::weak_ptr<MonopolyPopup> wp = selfAs<MonopolyPopup>();
  std::weak_ptr<Node> wf = flag->weak_from_this();
  // The wobble waits for the growth to end, because feedback returns to the scale it finds: from
  // 1.6 it swings to 1.75 by 1.5 and settles at 1.6, so the flag stays large.
  flag->runAction(act::sequence({act::scaleTo(0.5, 1.6f, 1.6f), act::fn([wp, wf] {
                                   auto p = wp.lock();
                                   auto f = wf.lock();
                                   if (p && f) p->feedback(f.get(), kTrackWobble);
                                 })}));
}

void MonopolyPopup::gameOver(MonopolyRole* piece) {
  if (_isOver || _isQuit || !piece) return;
  // Set first, this stops newRound and chessMove from starting anything during the 2.5 s before
  // the pop-up closes.
  _isOver = true;
  release_print("[MONOPOLY] player", piece->_index, "reached the finish on map", _mapType);
  if (MainLayer* ml = mainLayer(); ml && !ml->_musicTable.empty())
    sound.voiceFadeTo(ml->_musicTable.front(), 0, 0.5);
  soundEffect.playEffect(piece->_index == 1 ? "sfx26116077" : "sfx26116076");
  piece->gameOverJump();
  flagLarge();
  if (BaseMainLayer* l = layer()) {
    for (int side = 0; side < 2; ++side) {
      auto ribbon = P.newParticle(kRibbon);
      if (!ribbon) continue;
      // The ribbons hang on the layer, outside the pop-up, so they must remove themselves.
      ribbon->setAutoRemoveOnFinish(true);
      if (side == 0) {
        ribbon->setScaleX(-1);
        ribbon->setPosition(0, 0);
      } else {
        ribbon->setPosition(V.w, 0);
      }
      l->addChild(ribbon, 9999);
    }
  }
  std::weak_ptr<MonopolyPopup> wp = selfAs<MonopolyPopup>();
  plan(
      [wp] {
        if (auto p = wp.lock()) p->quit();
      },
      2.5f);
}

// ---------------- Closing ----------------

void MonopolyPopup::quit(bool noIcon) {
  if (_isQuit) return;
  BasePopup::quit(noIcon);
  MainLayer* ml = mainLayer();
  // The map changes for the next opening, and with it the player who begins: 1 becomes 2, anything
  // else becomes 1.
  if (ml) ml->_randMonoIndex = ml->_randMonoIndex == 1 ? 2 : 1;
  soundEffect.playEffect("sfx26106066");
  for (int i = 1; i <= 2; ++i) {
    if (MonopolyHand* hand = _hands[i].get(); hand && !isNodeGone(hand)) hand->remove();
  }
  // A thrown dice has moved to the layer and would outlive the pop-up with its sound, so both are
  // ended here.
  if (MonopolyDice* dice = _dice.get(); dice && !isNodeGone(dice)) {
    if (dice->_diceSound) sound.stopSound(dice->_diceSound);
    dice->remove();
  }
  _dice.reset();
  // gameOver faded the music out; it comes back at once, provided the status is 2.
  if (ml && ml->_bgmStatus == 2 && !ml->_musicTable.empty())
    sound.voiceFadeTo(ml->_musicTable.front(), 1, 0);
}

// ---------------- Geometry ----------------

int MonopolyPopup::cellValue(const Cell& c) const {
  if (!c.onBoard()) return 0;
  return _gridInfos[size_t(c.col)][size_t(c.row)];
}

MonopolyTile* MonopolyPopup::tileAt(const Cell& c) const {
  if (!c.onBoard()) return nullptr;
  MonopolyTile* t = _grids[size_t(c.col)][size_t(c.row)].get();
  return t && !isNodeGone(t) ? t : nullptr;
}

// Climbs from the node to the frame, applying each transform on the way, the map's half scale
// included. The frame's own transform stays out, so its entrance scale does not change the result.
Point MonopolyPopup::toFrameSpace(const Node* node, Point local) const {
  const Node* frame = _frame.get();
  for (const Node* n = node; n && n != frame; n = n->getParent())
    local = n->nodeToParentTransform().apply(local);
  return local;
}

Point MonopolyPopup::tileCentre(const Cell& c) const {
  if (MonopolyTile* t = tileAt(c)) return toFrameSpace(t, t->getAnchorPointInPoints());
  // An empty cell has no tile, so its centre is computed through the map node; without that node
  // the plain origin offset serves.
  if (Node* map = _tileMap.get()) return toFrameSpace(map, cellCentreInMap(c));
  return kMapOrigin + cellCentreInMap(c);
}

Point MonopolyPopup::standPoint(const Cell& c) const { return tileCentre(c) + Point(0, 30); }

Point MonopolyPopup::sharedOffset(int index) const {
  // The table counts from 0 and the players from 1; an index other than 2 takes the first offset.
  return config().sharedOffset[index == 2 ? 1 : 0];
}

TOWN_PACKAGE_CLASS("zvhome", MonopolyPopup::kModule, MonopolyPopup);

}  // namespace town::zvhome
