// The item bar bases (`app.common.bar.BaseScrollview`, `app.common.bar.BaseItem`): a vertical
// list of cells that scrolls with the finger inside a clipped window, and the cells, from
// which a drag sideways pulls a copy out of the bar.
#pragma once

#include <memory>
#include <vector>

#include "engine/clip.h"
#include "engine/sprite.h"
#include "host/value.h"

namespace town {

class BaseItem;
class BaseScrollview;
class BasePopup;

struct ScrollviewParams {
  Size contentSize;
  std::vector<std::shared_ptr<BaseItem>> items;
  int showNum = 4;                // cells in view
  bool needAutoScroll = true;     // glide and settle on a cell after a swipe
  Value values = Value::table();  // own keys (`id`, ...)
};

class BaseScrollview : public Node {
 public:
  std::string className() const override { return TAG; }
  std::string TAG = "BaseScrollview";

  template <class T = BaseScrollview>
  static std::shared_ptr<T> create(const ScrollviewParams& params) {
    auto s = std::make_shared<T>();
    s->ctor(params);
    return s;
  }
  // Overrides call the base first. Builds the bar: loadDisplay(), loadClippingNode(), cells.
  virtual void ctor(const ScrollviewParams& params);
  // The bar's own picture (none by default); may replace `_contentSize`.
  virtual void loadDisplay() {}
  // The window `_mclip` that shows the cells; `_itemsSpace` from the height and `_showNum`.
  // An override that leaves `_content` unset gets one made inside its `_mclip`.
  virtual void loadClippingNode();
  // Cells from the top, the list at its start.
  virtual void initPos();
  // Adds a cell (at the end, or before `index`), which appears.
  virtual void addItemFromScrollView(const std::shared_ptr<BaseItem>& item, int index = -1);
  // Takes a cell out and closes the gap.
  void removeItem(BaseItem* item);

  // ---- Scrolling ----
  // Moves the list by dy (up is positive), within its range.
  void scrollBy(float dy);
  void setScrollOffset(float offset);
  float scrollOffset() const { return offset_; }
  float maxOffset() const;
  // Called when a finger lets go of the list; glides and settles when `needAutoScroll`.
  void releaseScroll(float velocity);
  void stopAutoScroll();
  void stopSorptionAct();
  // Whether a world point is inside the visible window.
  bool inWindow(const Point& world) const;

  std::vector<std::shared_ptr<BaseItem>> _items;
  Size _contentSize;
  float _itemsSpace = 0;
  int _showNum = 4;
  Handle<Node> _mclip;    // the window (a ClipRectNode by default; a ClipNode may replace it)
  Handle<Node> _content;  // holds the cells and moves inside the window
  bool _canTouch = true;
  bool needAutoScroll = true;
  int _id = 0;
  Value _params = Value::table();
  int _delayAutoScroll = 0;  // pending automatic scroll (schedule handle), 0 when none

 protected:
  void layoutItems();
  float offset_ = 0;
  int glideId_ = 0;
  int sorptionId_ = 0;
  float velocity_ = 0;
  bool touching_ = false;
  Point last_;
};

struct ItemParams {
  std::string imgName;  // the cell's own picture
  std::string image;    // the content picture
  int id = 0;
  int barId = 0;
  BasePopup* popup = nullptr;
  Node* layer = nullptr;  // where dragged copies go (default: the main layer)
  Value values = Value::table();
};

class BaseItem : public Sprite {
 public:
  std::string className() const override { return TAG; }
  std::string TAG = "BaseItem";

  template <class T = BaseItem>
  static std::shared_ptr<T> create(const ItemParams& params) {
    auto s = std::make_shared<T>();
    s->ctor(params);
    return s;
  }
  // Overrides call the base first: the cell picture, createContent(), touch.
  virtual void ctor(const ItemParams& params);

  // ---- Hooks ----
  // The content picture `_content` at the cell's centre.
  virtual void createContent();
  virtual void beganEven(float x, float y) { (void)x, (void)y; }
  // The dragged copy, made when a drag leaves the bar (layer space at the touch point);
  // null keeps the finger on the bar.
  virtual NodePtr createMoveNode(float x, float y);
  // The copy follows the finger.
  virtual void movedEven(float x, float y);
  // A dragged copy is let go; by default it falls away.
  virtual void endedEven(float x, float y);
  // Every release.
  virtual void endedEvenAll(float x, float y) { (void)x, (void)y; }
  virtual void playClickSound();

  // ---- Services ----
  // The dragged copy falls off the screen and is removed.
  void fallDown();
  // The cell grows in from nothing.
  void appear();
  // The cell leaves its bar.
  void removeSelf();

  BaseScrollview* scrollview() const;
  Node* layer() const;

  std::string _imgName;
  std::string _image;
  int _id = 0;
  int _barId = 0;
  Handle<BasePopup> _popup;
  Handle<Node> _layer;
  Point _offset;  // from the finger to the copy
  Point _beganPos;
  Handle<Sprite> _content;
  Handle<Node> _move;  // the dragged copy
  bool _isMoveUi = false;
  bool _isMoveBar = false;
  bool _isTouch = false;
  Value _params = Value::table();

 protected:
  int onBegan(float x, float y);
  void onMoved(float x, float y);
  void onEnded(float x, float y);
  Point lastPos_;
  double lastTime_ = 0;
  float velocity_ = 0;
};

}  // namespace town
