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

// A category of the item bar as the design button knows it: its id (the bar id) and its
// position among the categories (`_index`, from 1).
struct DiyCategoryEntry {
  int id = 0;
  std::optional<int> _index;
  std::string _categoryName;
};

// The touch area of the design button (its `_touchNode`).
class DiyUiTouchNode : public Node {
 public:
  std::string className() const override { return "DiyUiTouchNode"; }
  bool _ignoreTouch = false;
};

// The design button; its face is `_content`. Its own picture can be made transparent while the
// face stays shown (`setOwnOpacity`).
class DiyUi : public Sprite {
 public:
  std::string className() const override { return "DiyUi"; }
  void draw(RenderContext& ctx) override;
  Handle<Sprite> _content;
  Handle<DiyUiTouchNode> _touchNode;
  Handle<Node> _particle;  // the sparkle shown until furnishing mode is first opened
  bool _canTouch = true;
  bool _ignoreTouch = false;
  bool _isHide = false;
  bool _isUiEnter = false;  // the DIY UI (furnishing mode with the item bar) has entered
  std::vector<DiyCategoryEntry> _items;
  int _nowIndex = 1;  // position of the current category
  std::string _categoryName;
  // Category and group the DIY UI opens on at its next entry.
  std::optional<int> _guideDefaultItemId;
  std::optional<int> _guideDefaultGroupIndex;

  // The category entry with that id, or null.
  const DiyCategoryEntry* getItemsForId(int id) const;
  void showUi();
  void hideUi();
  // Ends the button's own pointing (its hands); `instant` drops them without a fade.
  void stopGuide(bool instant = false);
  // The DIY UI enters: furnishing mode, the item bar on its category `_id` and its pending
  // group (else the default group), then `_isUiEnter`.
  void uiEnter();
  void setOwnOpacity(int o) { ownOpacity_ = o < 0 ? 0 : o > 255 ? 255 : o; }
  int ownOpacity() const { return ownOpacity_; }

 private:
  int ownOpacity_ = 255;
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
// finger that leaves the bar's area takes the piece along into the place.
class DiyContentBar : public Node {
 public:
  std::string className() const override { return "DiyContentBar"; }
  static constexpr float kHeight = 130;
  static constexpr float kItemWidth = 120;
  static constexpr size_t kMaxPieces = 120;

  // Fills the row from a catalogue: [{category, groups: [{group, items: [entry + `holder`]}]}].
  void loadCatalogue(const Value& catalogue);
  // The bar comes in (`cb` once it stands); `keepGroup` keeps the group shown, `instant` puts
  // it in place at once.
  void enter(std::function<void()> cb = {}, bool keepGroup = false, bool instant = false);
  // The bar leaves (`cb` once it is gone); `instant` hides it at once.
  void quit(std::function<void()> cb = {}, bool instant = false);
  void scrollBy(float dx);
  DiyContentItem* itemAt(const Point& world) const;
  // The screen area of the bar where it stands when entered (world space): a finger leaving it
  // takes its piece out.
  Rect takeOutArea() const;
  // Shows group `group` of the current category `_id`: the row moves to its first item
  // (at once while `_guideLockAutoScroll` is set); `_itemNum` counts the group's items.
  void loadPropsList(int group);
  // The same, then `cb`.
  void loadGroupForGuide(int group, std::function<void()> cb);
  // Stops a move of the row that the bar started itself.
  void stopAutoScroll();
  // Whether a touch on the bar may act now; calls the guide's callback for one let through.
  bool letTouchThrough();

  std::vector<Handle<DiyContentItem>> _items;
  Handle<Node> _row;
  bool _canTouch = true;
  bool _isEnter = false;
  float _rowX = 0;
  int _id = 1;        // current category (bar id)
  int _nowIndex = 1;  // current group
  std::optional<int> _pendingGroupIndex;
  int _itemNum = 0;
  bool _guideLazyLoadFinished = false;
  bool _changeLock = false;  // a group change is under way
  bool _moveLock = false;    // no piece leaves the bar
  bool isScroll = true;      // the row follows a sideways finger
  bool _guideLockAutoScroll = false;
  // Gates a guide sets: while blocked and not allowed no touch on the bar acts; the callback
  // hears each touch let through.
  bool _diyroomSofaGuideBlockTouch = false;
  bool _diyroomSofaGuideAllowTouch = false;
  std::function<void()> _diyroomSofaGuideTouchCallback;
  bool _diyroomSofaGuideUseUiEnterLoad = false;
};

// The design button's touch area and its sparkle (shown while FIRST_DIY is not 0).
void loadDiyUiExtras(DiyUi* ui);
// The design button's category entries, from the item bar's catalogue.
void setDiyUiCategories(DiyUi* ui, const Value& catalogue);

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
