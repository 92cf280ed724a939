// The DIY furnishing frame: the design button (`DiyUi`), the item bar (`DiyContentBar` of
// `DiyContentItem`s) and furnishing mode (`DiyroomTool`): pieces are dragged out of the bar
// into the rooms, moved, mirrored and taken away, and surfaces change their pattern.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/value.h"

namespace town {

class BaseMainLayer;

// The design button; its face is `_content`.
class DiyUi : public Sprite {
 public:
  std::string className() const override { return "DiyUi"; }
  Handle<Sprite> _content;
  bool _canTouch = true;
};

// One piece of the item bar: `_info` is the layout entry it makes.
class DiyContentItem : public Sprite {
 public:
  std::string className() const override { return "DiyContentItem"; }
  Value _info;
  int _groupIndex = 1;
  int _category = 1;
  bool _isHolder = false;
  Handle<Sprite> _content;
};

// The item bar along the bottom of the screen: a row of pieces that scrolls sideways; a
// finger that leaves the bar upwards takes the piece along into the place.
class DiyContentBar : public Node {
 public:
  std::string className() const override { return "DiyContentBar"; }
  static constexpr float kHeight = 130;
  static constexpr float kItemWidth = 120;
  static constexpr float kTakeOut = 30;  // units above the bar at which a piece comes out
  static constexpr size_t kMaxPieces = 120;

  // Fills the row from a catalogue: [{category, groups: [{group, items: [entry + `holder`]}]}].
  void loadCatalogue(const Value& catalogue);
  void enter();
  void quit();
  void scrollBy(float dx);
  DiyContentItem* itemAt(const Point& world) const;

  std::vector<Handle<DiyContentItem>> _items;
  Handle<Node> _row;
  bool _canTouch = true;
  bool _isEnter = false;
  float _rowX = 0;
};

// A piece of DIY furniture that the furnishing frame may move: a root entry of the place with
// `isDiyroom`, not a partition column and not a surface.
bool isMovableDiyPiece(LifeNode* node);
// A point clamped into a polygon (strip space): x into its extent, y into the nearest span.
Point clampIntoPolygon(const Polygon& poly, Point p);

class DiyroomToolT {
 public:
  static constexpr const char* kWallLinePicture = "diyroom/background/ground/line/2.png";
  // The holder of the design button and the item bar (`_diyUiEmpty`) on a DIY layer.
  void diyroomInit(BaseMainLayer* layer);
  // The design button and the item bar, once the layout is built.
  void loadDiyroomModule(BaseMainLayer* layer);
  // Design button at (getButtonX_Right(), V.h - 150 - Y_OFFSET / 2) into `_diyUi`.
  void loadDiyUi(BaseMainLayer* layer);
  // Item bar from the package's catalogue into `_diyContentBar`.
  void loadDiyContentUi(BaseMainLayer* layer);
  // Furnishing mode on (fixed bars leave, item bar enters); FIRST_DIY becomes 0.
  void openDIY(BaseMainLayer* layer);
  // Furnishing mode off (item bar leaves, fixed bars come back).
  void closeDIY(BaseMainLayer* layer);
  // The design button's tap: opens or closes.
  void toggle(BaseMainLayer* layer);

  // ---- Pieces (also what the touch handlers call) ----
  // Builds the entry of a bar item at a strip point, as a finger would take it out.
  LifeNode* makePiece(BaseMainLayer* layer, DiyContentItem* item, Point stripPoint);
  // Lands a piece where it stands: on the floor polygon, or with `isPlaceWall` in a wall
  // quadrilateral; saved.
  void landPiece(BaseMainLayer* layer, LifeNode* piece);
  void flipPiece(LifeNode* piece);
  // Takes a piece away: what it holds falls to the floor first, its holder id is freed.
  void removePiece(BaseMainLayer* layer, LifeNode* piece);
  // The front-most movable piece / surface under a world point.
  LifeNode* pieceAt(BaseMainLayer* layer, const Point& world) const;
  LifeNode* surfaceAt(BaseMainLayer* layer, const Point& world) const;
  // Shows the flip and remove buttons over a piece (null hides them).
  void select(BaseMainLayer* layer, LifeNode* piece);
  // Pieces of the place made by the frame or the tables (`isDiyroom` root entries).
  size_t pieceCount(BaseMainLayer* layer) const;

  // ---- Backdrop records of the DIY buildings ----
  // Moves the supplementary backdrop (`_diyUpAddBg`) of a stacked building to the floor shown.
  void changeAddBg(BaseMainLayer* layer) const;
  // Skirting lines: {pos, z, length} each, a line picture from `pos` stretched to `length`.
  void loadWallLine(BaseMainLayer* layer, const Value& list) const;
  // Column pictures: {pos, z, isFlip, index} each, "diyroom/background/column/<index>.png".
  void loadColumn(BaseMainLayer* layer, const Value& list) const;
};

extern DiyroomToolT DiyroomTool;

}  // namespace town
