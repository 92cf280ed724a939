// A cell of a jigsaw board's piece bar: one unplaced piece, dragged out onto the board.
#pragma once

#include "host/bar/base_scrollview.h"

namespace town::zvhome {

class PuzzlesPopup;
class PuzzlesMove;

class PuzzlesItem : public BaseItem {
 public:
  static constexpr const char* kGrid = "zvhome/1/static/popup/puzzles/ui/grid.png";
  PuzzlesItem() { TAG = "PuzzlesItem"; }

  // `values.offsetP` shifts the piece picture. The node tag is board x 100 + piece.
  void ctor(const ItemParams& params) override;
  void createContent() override;
  void beganEven(float x, float y) override;
  NodePtr createMoveNode(float x, float y) override;
  void movedEven(float x, float y) override;
  void endedEven(float x, float y) override;
  void endedEvenAll(float, float) override {}
  void playClickSound() override {}

  PuzzlesPopup* popup() const;
  PuzzlesMove* move() const;

  Point _offsetP;
  bool _needAppear = true;
};

}  // namespace town::zvhome
