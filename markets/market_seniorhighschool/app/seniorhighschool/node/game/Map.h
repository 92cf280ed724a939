// The arcade's dig game: a map of 4 x 4 tiles (378 x 216, cells of 27), the mole that digs
// toward the finger, stones that stun it, and gems and speed and magnet power-ups that refill
// while play goes on. Map space: origin at the top left corner, y upward, x 0..1512, y -864..0.
// Every piece is a plain sprite that takes no touches; nothing is saved.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "host/services/sound.h"

namespace town::seniorhighschool::diggame {

class Map;
class Player;
class Stone;

// What the map needs of the cabinet that shows it.
class GameLayer {
 public:
  virtual ~GameLayer() = default;
  // The red hit flash.
  virtual void lightFlash() = 0;
  // The pointer at the steering finger (null while there is none).
  virtual Node* guidArrow() const = 0;
};

// A gem or a power-up lying in a cell: the mole's per-frame check and the idle motion.
class CellItem : public Sprite {
 public:
  virtual void collisionPlayerCheck(Point world, Player* player) = 0;
  void showGem();
  void breathAct();
  void stopBreathAct();
  int _tileTag = 0;  // the tile number, 1 to 16
  int _cellId = 0;
  bool _taken = false;
};

class Gem : public CellItem {
 public:
  std::string className() const override { return "Gem"; }
  void collisionPlayerCheck(Point world, Player* player) override;
};

// `_type` 1 speed, 2 magnet.
class Prop : public CellItem {
 public:
  std::string className() const override { return "Prop"; }
  void collisionPlayerCheck(Point world, Player* player) override;
  int _type = 1;
};

struct CellRecord {
  Handle<Node> node;
  Point position;  // the cell's centre in map space
  std::string myType;  // "stone", "germ", "prop"
};

class Maptile : public Node {
 public:
  std::string className() const override { return "Maptile"; }
  // `myTag` 0 to 15.
  static std::shared_ptr<Maptile> create(Size contentSize, int myTag, Map* map);
  int number() const { return _myTag + 1; }
  // Centre of a cell of this tile in map space.
  Point cellCentre(int id) const;
  // A gem in a free cell, entered in `_objects` and counted; null when no cell is free.
  Gem* addGem();
  Prop* addProp(int type);
  // Takes a gem's or power-up's record out and lowers the counts.
  void removeItem(CellItem* item);

  int _myTag = 0;
  Map* _map = nullptr;
  std::map<int, CellRecord> _objects;
  int _gemNum = 0;
  int _propNum = 0;

 private:
  int freeCell();
};

class Map : public Sprite {
 public:
  std::string className() const override { return "Map"; }
  static constexpr float kTileW = 378, kTileH = 216, kCell = 27;
  static constexpr int kCols = 14, kRows = 8;  // cells across and up a tile
  static constexpr int kGemsPerTile = 5, kGemsPerQuadrant = 20, kProps = 2;
  static constexpr int kMaxDraws = 200;
  static constexpr int kGemRefillTag = 0x8101, kPropRefillTag = 0x8105;
  struct StoneDef {
    int tile, x, y;
  };
  static const std::vector<StoneDef>& stoneTable();
  static const std::array<std::array<int, 4>, 4>& quadrants();
  // The quadrant (1 to 4) of a tile.
  static int quadrantOf(int tile);

  static std::shared_ptr<Map> create(GameLayer* layer);
  Player* getPlayer() const { return _player.get(); }
  Size getBgSize() const { return _bgSize; }
  void setScaleNum(float n);
  void addClod(Point point);
  void startMapAct();
  void stopMapAct();
  void shakeEvent();
  void updateGem(int quadrant);
  void updateProp();
  Stone* addStone(const StoneDef& def, int tile);
  Maptile* tile(int number) const;
  // Gems on a quadrant's tiles (what `_gemMapNumTb` must equal).
  int gemsOnTiles(int quadrant) const;
  int propsOnTiles() const;

  GameLayer* _layer = nullptr;
  Size _mapSize{kTileW, kTileH};
  float _tileLength = kCell;
  int _row = kCols, _col = kRows;
  std::vector<std::shared_ptr<Maptile>> _maptileTb;
  Handle<Player> _player;
  std::map<int, Handle<Stone>> _stoneTable;
  Size _bgSize{1512, 864};
  std::array<int, 4> _gemMapNumTb{0, 0, 0, 0};
  std::array<bool, 4> _gemUpdateActionTb{false, false, false, false};
  int _propNum = 0;
  std::array<int, 4> _propMapNumTb{0, 0, 0, 0};
  bool _propUpdateAction = false;
  std::vector<Handle<Sprite>> _clodTb;
  bool _isAdd = false;
  // Draws of the last gem refill pass (the cap keeps a broken count from hanging it).
  int _lastDraws = 0;

 private:
  void build();
  bool gemPass(int quadrant);
  bool propPass();
};

class Player : public Sprite {
 public:
  std::string className() const override { return "Player"; }
  static std::shared_ptr<Player> create(Map* map, GameLayer* layer);
  // One steering step toward a world point.
  void moveEvent(Point target);
  // The new map position of a step toward `target` (none inside the dead zone).
  std::optional<Point> getMovePos(Point target) const;
  void adjustAngle();
  void tileCheck();
  // Records around cell (c, r) of the mole's tile: 1 ring, 4 under the magnet.
  struct Found {
    int tile, cell;
    CellRecord record;
  };
  std::vector<Found> getAroundTile(int c, int r) const;
  static std::vector<Point> ringOffsets(int rings);
  void clodAnimation();
  void resetDigParticle();
  void stopDigParticle();
  void addPower(int type);
  void playerStrike(Stone* stone);
  Point centreWorld() const;

  Map* _map = nullptr;
  GameLayer* _layer = nullptr;
  std::string _myType = "player";
  bool _canMove = true;
  std::string _state;
  bool _canHurt = true;
  int _currentMapTag = 1;
  bool _speedPower = false, _attractPower = false;
  float _moveSpeed = 3, _moveSpeedMin = 3, _moveSpeedMax = 6, _ratio = 0.05f;
  std::vector<Found> _tileAroundPlayer;
  Handle<Sprite> _soil, _helpNode, _centerNode, _speed1, _speed2, _clod;
  Handle<Node> _particle;
  bool _running = false, _clodFlip = true, _flipPending = false;
  int _speedTimers = 0, _magnets = 0;
  SoundHandle _magnetSound;

 private:
  void build();
};

class Stone : public Sprite {
 public:
  std::string className() const override { return "Stone"; }
  static std::shared_ptr<Stone> create(Map* map, int mTag);
  // Enters the stone in a cell {mapTag, xtag, ytag, tag}.
  void updateTileInfo(int mapTag, int xtag, int ytag, int tag);
  void collisionPlayerCheck(Point world, Player* player);
  void feedback();

  Map* _map = nullptr;
  int _mapTag = 0;
  float _size = 1;
  bool _isCollision = false;
};

}  // namespace town::seniorhighschool::diggame
