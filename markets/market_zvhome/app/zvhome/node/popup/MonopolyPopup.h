// The board game of the home: two players throw a dice in turn and move their pieces along a
// track of cells traced on a 9 x 5 tile map, with two ladders that carry a piece forward and
// two traps that send it back, up to the finish flag. Maps 1 and 2 take turns from one opening
// to the next; nothing of the game is saved.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/tilemap.h"
#include "host/popup/base_popup.h"

namespace town::zvhome {

class MainLayer;
class MonopolyRole;
class MonopolyHand;
class MonopolyDice;

// A cell of the board: column 1 to 9 from the left, row 1 to 5 from the top.
struct Cell {
  int col = 0;
  int row = 0;
  bool operator==(const Cell& o) const { return col == o.col && row == o.row; }
  bool operator!=(const Cell& o) const { return !(*this == o); }
  bool onBoard() const;
};

// The fixed cells and positions of one map (board frame space).
struct MonopolyMapConfig {
  Cell start, finish;
  Point flag;
  std::array<Point, 2> pieceStart;
  int pieceZ = 10;
  std::array<std::pair<Cell, Cell>, 2> ladders;  // start -> end
  std::array<std::pair<Cell, Cell>, 2> traps;    // start -> end
  std::array<std::array<Point, 2>, 2> trapWaypoints;
  std::array<Point, 2> ladderPos;
  std::array<float, 2> ladderAngle;
  std::array<int, 2> ladderZ;
  std::array<Point, 2> trapPos;
  std::array<Point, 2> sharedOffset;  // piece 1, piece 2
};
const MonopolyMapConfig& monopolyMap(int mapType);

// A resource file of the home: through the picture search paths, else in the package's own
// resource folder. Empty when neither has it.
std::string homeResource(const std::string& path);

// A tile of the board map, pivoted at its centre so it can wobble in place.
class MonopolyTile : public Sprite {
 public:
  std::string className() const override { return "MonopolyTile"; }
  Cell _loc;
  uint32_t _tileId = 0;
  std::optional<int> _dirIndex;  // 1 to 8: the way to the next cell of the track
  std::optional<Cell> _endLoc;   // ladder or trap start: where it leads
  int _ladInd = 0;
  int _endIndex = 0;
};

class MonopolyPopup : public BasePopup {
 public:
  static constexpr const char* kModule = "app.zvhome.node.popup.MonopolyPopup";
  static constexpr const char* kFolder = "zvhome/2/static/popup/monopoly/";
  static constexpr float kCellWidth = 70.5f;
  static constexpr float kCellHeight = 78.5f;
  static constexpr int kColumns = 9;
  static constexpr int kRows = 5;
  static constexpr Point kMapOrigin{45, 28};
  // The eight directions, in the order the track is traced: up, right, down, left, up-left,
  // up-right, down-right, down-left.
  static const std::array<Cell, 8> kDirections;

  MonopolyPopup();

  // ---- Host hooks ----
  // The map from the main layer's `_randMonoIndex` (1 when absent); the first player follows it.
  void ctor(const PopupParams& params) override;
  void onRender() override;
  void onEnterTransitionFinish() override;
  void doEnterAction(std::function<void()> done) override;
  // The entrance and closing sounds are played by doEnterAction and quit themselves.
  void playPopupSnd(bool isEnd) override { (void)isEnd; }
  // The base's close, then the other map for next time, the close sound, hands and dice
  // removed, the music back when it is on.
  void quit(bool noIcon = false) override;

  // ---- Building ----
  void loadTiledMap();
  void loadGridInfo();
  int ladderConfig(int col, int row, MonopolyTile* tile);
  void trapStartConfig(int col, int row, MonopolyTile* tile);
  void loadBackBotany();
  void loadLadder();
  void loadTrap();
  void loadEndFlag();
  void loadChessRole();
  void loadHand();

  // ---- The game ----
  void routeConfig();
  void touchEvent(Sprite* frame);
  void initGame();
  void flagLarge();
  Cell calcuJumpGrid(MonopolyRole* piece) const;
  // The squash wobble (0.5 s); a node already wobbling is left alone.
  void feedback(Node* node, float strength = 1);
  void ladderBounce(int ladderIndex);
  void gameOver(MonopolyRole* piece);
  void newRound();
  void loadDice(MonopolyHand* hand);
  void chessMove();

  // ---- Board geometry ----
  const MonopolyMapConfig& config() const { return monopolyMap(_mapType); }
  int cellValue(const Cell& c) const;
  MonopolyTile* tileAt(const Cell& c) const;
  // Centre of the cell's tile in the board frame's space (the cell's centre when it has none).
  Point tileCentre(const Cell& c) const;
  // Where a piece stands on a cell: the tile's centre, 30 higher.
  Point standPoint(const Cell& c) const;
  Point sharedOffset(int index) const;
  MainLayer* mainLayer() const;
  bool isGameOver() const { return _isOver; }

  // ---- Fields ----
  int _mapType = 1;
  int _gameIndex = 1;
  std::array<std::array<int, kRows + 1>, kColumns + 1> _gridInfos{};
  std::array<std::array<Handle<MonopolyTile>, kRows + 1>, kColumns + 1> _grids{};
  std::optional<TileMap> _mapData;
  Handle<Node> _tileMap;                         // the map node on the frame
  Handle<Node> _layer;                           // the tiles of layer "mono"
  std::array<Handle<MonopolyRole>, 3> _chesses;  // by player, 1 and 2
  std::array<Handle<MonopolyHand>, 3> _hands;
  std::vector<Handle<Sprite>> _ladders;
  std::vector<Handle<Sprite>> _traps;
  Handle<Sprite> _flag;
  Handle<MonopolyDice> _dice;
  int _nowDiceNum = 1;
  bool _touchTag = true;
  std::vector<Cell> _track;  // the traced track, start first (for checks and logs)

 private:
  // A point of `node`'s space in the board frame's space, through the parents (valid while the
  // frame itself is shrunk to nothing by the closing).
  Point toFrameSpace(const Node* node, Point local) const;
  bool _isOver = false;
};

}  // namespace town::zvhome
