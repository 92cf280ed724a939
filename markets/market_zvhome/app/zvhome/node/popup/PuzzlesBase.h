// One board of the jigsaw pop-up: a picture cut into twelve pieces with fixed places. It shows
// the pieces already placed, takes a dragged piece released within 100 units of its own place,
// counts its pieces, celebrates a completed picture and asks the pop-up to move on. Progress is
// kept in the global `PUZZLES_CONFIG` (in memory only).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "host/value.h"

namespace town::zvhome {

class PuzzlesBase;
class PuzzlesDot;
class PuzzlesItem;
class PuzzlesPopup;

// The picture folder of board `board` ("zvhome/1/static/popup/puzzles/3/").
std::string puzzlesFolder(int board);
// The progress row of a board (1..5) in PUZZLES_CONFIG: twelve flags, piece 1 first. A missing
// or broken table is made anew, all pieces unplaced.
Value puzzleRow(int board);
// Placed pieces of a board.
int placedCount(int board);

struct PuzzlesMoveParams {
  int barId = 1;  // board
  int id = 1;     // piece
  PuzzlesPopup* popup = nullptr;
  PuzzlesBase* puzzle = nullptr;  // the board it lies on, for pieces built on a board
  Node* layer = nullptr;
};

// A jigsaw piece: a place marker of a board, a placed piece or the piece being dragged.
class PuzzlesMove : public Sprite {
 public:
  std::string className() const override { return "PuzzlesMove"; }
  static std::shared_ptr<PuzzlesMove> create(const PuzzlesMoveParams& params);

  // Takes the dragged piece onto the board at `local` (board space), then counts it there.
  void putOn(PuzzlesBase* board, const Point& world, const Point& local);
  // A placed piece can be lifted off again while its board takes touches.
  void enableLift();

  int _barId = 1;
  int _id = 1;
  Handle<PuzzlesPopup> _popup;
  Handle<PuzzlesBase> _puzzle;
  Handle<Node> _layer;
  bool _canTouch = false;

 private:
  bool lifted_ = false;
  Point offset_;
};

struct PuzzlesBaseParams {
  PuzzlesPopup* popup = nullptr;
  int id = 1;
  float px = 0;
  Node* layer = nullptr;
};

class PuzzlesBase : public Sprite {
 public:
  static constexpr int kPieces = 12;
  static constexpr float kSnapDistance = 100;
  static constexpr float kScale = 1.036f;
  std::string className() const override { return "PuzzlesBase"; }

  static std::shared_ptr<PuzzlesBase> create(const PuzzlesBaseParams& params);
  // The board's places, piece 1 first (board space).
  static const std::array<Point, kPieces>& places();

  // Runs initData only.
  void onEnterTransitionFinish() override { initData(); }
  void initData();

  bool judgeRight(int pieceId, PuzzlesMove* move, PuzzlesItem* cell);
  void addSuccessNum();
  void subSuccessNum();
  bool judgeSuccess();
  void setConfig(int pieceId, bool value);
  void showOver();

  PuzzlesDot* dot() const;

  int _id = 1;
  float _px = 0;
  Handle<PuzzlesPopup> _popup;
  Handle<Node> _layer;
  std::vector<Handle<PuzzlesMove>> _puzlesTb;
  int _successNum = 0;
  bool _canTouch = false;
  Handle<Sprite> _complete;
  Handle<Node> _dot;
  Handle<Node> _bar;
  int _index = 1;
  int _tbOrder = 1;

 private:
  void build(const PuzzlesBaseParams& params);
  void loadDisplay();
  void loadPuzzles();
  void loadInstallPuzzles();
};

}  // namespace town::zvhome
