/*
 * Runs a vertical list of cells behind a clipped window and the touch handling of the cells in it.
 * The list's position is one number, `offset_`, kept between 0 and maxOffset() and applied as the
 * y of `_content`, so scrolling moves the holder and leaves the cells in place. A touch on a cell
 * is handled by the cell, which decides once per touch whether the drag scrolls the list or pulls
 * out a copy. Both kinds of touch end in releaseScroll(), where a glide runs first and a settling
 * motion follows; a new touch cancels both.
 */
#include "host/bar/base_scrollview.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/popup/base_popup.h"
#include "host/services/sound.h"

namespace town {

// A finger that moved further than this drags (a copy or the list).
static constexpr float kDragSlop = 10;

// ---------------- BaseScrollview ----------------

void BaseScrollview::ctor(const ScrollviewParams& params) {
  _contentSize = params.contentSize;
  // At least one cell, because the height is divided by this number: 400 high with 4 cells gives a
  // spacing of 100.
  _showNum = std::max(1, params.showNum);
  needAutoScroll = params.needAutoScroll;
  _params = params.values.isTable() ? params.values : Value::table();
  _id = _params.get("id").asInt(0);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(_contentSize);
  loadDisplay();
  // If loadDisplay() resized the node, that size wins over the one in the params. The window and
  // the cell spacing are derived from it below, so it must be final here.
  if (getContentSize() != _contentSize && getContentSize().width > 0)
    _contentSize = getContentSize();
  setContentSize(_contentSize);
  loadClippingNode();
  // Covers an override of loadClippingNode() that sets no spacing; a spacing set earlier is kept.
  if (_itemsSpace <= 0) _itemsSpace = _contentSize.height / float(_showNum);
  if (!_content) {
    auto content = Node::create();
    content->to(_mclip ? _mclip.get() : static_cast<Node*>(this), 0);
    _content = content;
  }
  for (auto& it : params.items) {
    if (!it) continue;
    _items.push_back(it);
    it->to(_content.get(), 1);
  }
  initPos();
  // The callbacks hold the bar weakly, so that binding them does not keep it alive.
  std::weak_ptr<BaseScrollview> ws = selfAs<BaseScrollview>();
  bindTouch({[ws](float x, float y, const Touches&) {
               auto s = ws.lock();
               if (!s || !s->_canTouch || !s->isVisibleCascade() || !s->inWindow(Point(x, y)))
                 return int(SIGN_TOUCH_NONE);
               s->stopAutoScroll();
               s->stopSorptionAct();
               s->touching_ = true;
               s->last_ = Point(x, y);
               s->velocity_ = 0;
               return int(SIGN_TOUCH_BEGAN_SWALLOWS);
             },
             [ws](float x, float y, const Touches&) {
               auto s = ws.lock();
               if (!s || !s->touching_) return int(SIGN_TOUCH_NONE);
               float dy = y - s->last_.y;
               s->last_ = Point(x, y);
               s->scrollBy(dy);
               // Speed per second, since releaseScroll() multiplies it by the frame time again.
               s->velocity_ = dy / Director::kFrameTime;
               return int(SIGN_TOUCH_NONE);
             },
             [ws](float, float, const Touches&) {
               auto s = ws.lock();
               if (!s || !s->touching_) return;
               s->touching_ = false;
               s->releaseScroll(s->velocity_);
             },
             nullptr});
  // Repeats the tests of the began callback without its side effects; change the two together.
  setTouchTakes([ws](float x, float y) {
    auto s = ws.lock();
    return s && s->_canTouch && s->isVisibleCascade() && s->inWindow(Point(x, y));
  });
}

void BaseScrollview::loadClippingNode() {
  if (_itemsSpace <= 0) _itemsSpace = _contentSize.height / float(_showNum);
  auto clip = ClipRectNode::create(Rect(0, 0, _contentSize.width, _contentSize.height));
  clip->setContentSize(_contentSize);
  clip->to(this, 5);
  _mclip = clip;
  auto content = Node::create();
  content->to(clip.get(), 0);
  _content = content;
}

void BaseScrollview::initPos() {
  offset_ = 0;
  layoutItems();
}

void BaseScrollview::layoutItems() {
  // Cells from the top: cell i centred at (w / 2, h - space * (i + 0.5)).
  for (size_t i = 0; i < _items.size(); ++i) {
    // A removed cell that is still listed keeps its slot, so its gap stays until removeItem().
    // With height 400 and spacing 100, cell 0 sits at y 350 and cell 4 at -50, just below the
    // window until the list is scrolled up.
    auto& it = _items[i];
    if (!it || it->isRemoved()) continue;
    it->setPosition(_contentSize.width / 2, _contentSize.height - _itemsSpace * (float(i) + 0.5f));
  }
  if (_content) _content->setPositionY(offset_);
}

void BaseScrollview::addItemFromScrollView(const std::shared_ptr<BaseItem>& item, int index) {
  if (!item || !_content) return;
  // An index equal to the list's size, like a negative one, appends.
  if (index < 0 || size_t(index) >= _items.size())
    _items.push_back(item);
  else
    _items.insert(_items.begin() + index, item);
  if (item->getParent() != _content.get()) {
    if (item->getParent())
      item->reparent(_content.lock(), 1);
    else
      item->to(_content.get(), 1);
  }
  layoutItems();
  item->appear();
}

// Only takes the cell off the list; detaching the node is left to the caller, as removeSelf()
// does.
void BaseScrollview::removeItem(BaseItem* item) {
  _items.erase(
      std::remove_if(_items.begin(), _items.end(), [&](auto& p) { return p.get() == item; }),
      _items.end());
  // A shorter list may no longer reach the old offset: going from 6 cells to 5, with spacing 100
  // and height 400, the limit drops from 200 to 100.
  offset_ = std::clamp(offset_, 0.0f, maxOffset());
  layoutItems();
}

float BaseScrollview::maxOffset() const {
  // 6 cells of 100 in a window of 400 can scroll by 200; 3 cells fit, so the result is 0 and the
  // list stays put.
  return std::max(0.0f, float(_items.size()) * _itemsSpace - _contentSize.height);
}

void BaseScrollview::setScrollOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, maxOffset());
  if (_content) _content->setPositionY(offset_);
}

void BaseScrollview::scrollBy(float dy) { setScrollOffset(offset_ + dy); }

void BaseScrollview::stopAutoScroll() {
  if (glideId_) unschedule(glideId_);
  if (_delayAutoScroll) unschedule(_delayAutoScroll);
  glideId_ = _delayAutoScroll = 0;
}

void BaseScrollview::stopSorptionAct() {
  if (sorptionId_) unschedule(sorptionId_);
  sorptionId_ = 0;
}

// Without `needAutoScroll` the list rests where the finger left it. Otherwise any running motion
// is cancelled first, so that two updates never drive `offset_` at once.
void BaseScrollview::releaseScroll(float velocity) {
  if (!needAutoScroll) return;
  stopAutoScroll();
  stopSorptionAct();
  velocity_ = velocity;
  auto settle = [this] {
    // Settles on the nearest cell edge.
    float target = std::clamp(std::round(offset_ / _itemsSpace) * _itemsSpace, 0.0f, maxOffset());
    sorptionId_ = scheduleUpdate(
        [this, target](float dt) {
          float d = target - offset_;
          if (std::fabs(d) < 0.5f) {
            setScrollOffset(target);
            stopSorptionAct();
            return;
          }
          // Covers a share of the remaining distance each frame, a fifth at 60 frames per second.
          // The cap at 1 keeps a long frame from overshooting the target.
          setScrollOffset(offset_ + d * std::min(1.0f, dt * 12));
        },
        0);
  };
  glideId_ = scheduleUpdate(
      [this, settle](float dt) {
        // Leaves 2% of the speed after one second at any frame rate: 1000 falls to 20, where the
        // glide ends.
        velocity_ *= std::pow(0.02f, dt);
        float before = offset_;
        scrollBy(velocity_ * dt);
        // An unchanged offset means the list has hit an end, or was let go without speed; either
        // way there is nothing left to glide.
        if (std::fabs(velocity_) < 20 || offset_ == before) {
          unschedule(glideId_);
          glideId_ = 0;
          settle();
        }
      },
      0);
}

bool BaseScrollview::inWindow(const Point& world) const {
  // Cells scrolled out of the window are clipped from view but still exist as nodes, so they use
  // this test too, to refuse touches outside it.
  Point p = convertToNodeSpace(world);
  return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(p);
}

// ---------------- BaseItem ----------------

void BaseItem::ctor(const ItemParams& params) {
  _imgName = params.imgName;
  _image = params.image;
  _id = params.id;
  _barId = params.barId;
  if (params.popup) _popup = Handle<BasePopup>(params.popup->selfAs<BasePopup>());
  if (params.layer) _layer = Handle<Node>(params.layer->self());
  _params = params.values.isTable() ? params.values : Value::table();
  setAnchorPoint({0.5f, 0.5f});
  // The picture comes before createContent(), which centres the content by the cell's size.
  if (!_imgName.empty()) display(_imgName);
  createContent();
  std::weak_ptr<BaseItem> wi = selfAs<BaseItem>();
  bindTouch({[wi](float x, float y, const Touches&) {
               auto s = wi.lock();
               return s ? s->onBegan(x, y) : int(SIGN_TOUCH_NONE);
             },
             [wi](float x, float y, const Touches&) {
               if (auto s = wi.lock()) s->onMoved(x, y);
               return int(SIGN_TOUCH_NONE);
             },
             [wi](float x, float y, const Touches&) {
               if (auto s = wi.lock()) s->onEnded(x, y);
             },
             nullptr});
  // Must agree with the refusals in onBegan(). A cell outside any bar skips the window test.
  setTouchTakes([wi](float x, float y) {
    auto s = wi.lock();
    if (!s) return false;
    BaseScrollview* sv = s->scrollview();
    if (sv && (!sv->_canTouch || !sv->inWindow(Point(x, y)))) return false;
    if (s->_popup && (s->_popup->_isQuit || !s->_popup->_canTouch)) return false;
    return s->isVisibleCascade();
  });
}

void BaseItem::createContent() {
  if (_image.empty()) return;
  auto c = Sprite::create(_image);
  c->p(getContentSize().width / 2, getContentSize().height / 2)->to(this, 1);
  _content = c;
}

BaseScrollview* BaseItem::scrollview() const {
  for (Node* p = getParent(); p; p = p->getParent())
    if (auto* s = dynamic_cast<BaseScrollview*>(p)) return s;
  return nullptr;
}

Node* BaseItem::layer() const {
  if (_layer) return _layer.get();
  if (auto* l = LifeTool.layer()) return l;
  return Director::instance().getRunningScene();
}

// The cell swallows the touch, so it has to stop the list's motion itself and later scroll on the
// list's behalf. The drag state is reset before beganEven() runs.
int BaseItem::onBegan(float x, float y) {
  BaseScrollview* sv = scrollview();
  if (sv && (!sv->_canTouch || !sv->inWindow(Point(x, y)))) return SIGN_TOUCH_NONE;
  if (_popup && (_popup->_isQuit || !_popup->_canTouch)) return SIGN_TOUCH_NONE;
  if (!isVisibleCascade()) return SIGN_TOUCH_NONE;
  if (sv) {
    sv->stopAutoScroll();
    sv->stopSorptionAct();
  }
  _beganPos = Point(x, y);
  lastPos_ = _beganPos;
  velocity_ = 0;
  _isMoveUi = false;
  _isMoveBar = false;
  playClickSound();
  beganEven(x, y);
  return SIGN_TOUCH_BEGAN_SWALLOWS;
}

// A touch starts undecided, then becomes either a list scroll or a copy drag and stays so until
// release.
void BaseItem::onMoved(float x, float y) {
  Point p(x, y);
  float dy = p.y - lastPos_.y;
  lastPos_ = p;
  if (_isMoveUi) {
    movedEven(x, y);
    return;
  }
  BaseScrollview* sv = scrollview();
  if (_isMoveBar) {
    if (sv) sv->scrollBy(dy);
    velocity_ = dy / Director::kFrameTime;
    return;
  }
  Point d = p - _beganPos;
  // Measured from the start point: a move of (6, 7) is about 9.2 long and decides nothing yet.
  if (d.length() <= kDragSlop) return;
  // Needs strictly more vertical than sideways movement, so (12, 12) pulls a copy. Without a bar,
  // any drag does.
  if (sv && std::fabs(d.y) > std::fabs(d.x)) {
    // Along the bar: the list scrolls.
    _isMoveBar = true;
    // Scrolls by the whole distance since the touch began, so the list catches up with the
    // movement held back by the slop.
    sv->scrollBy(d.y);
    return;
  }
  NodePtr move = createMoveNode(x, y);
  // No flag is set here, so the next move decides afresh and may still scroll the list.
  if (!move) return;
  _move = Handle<Node>(move);
  _isMoveUi = true;
  Node* parent = move->getParent();
  Point local = parent ? parent->convertToNodeSpace(p) : p;
  // Kept in the parent's space, as movedEven() adds it to the finger's position there; the copy
  // does not jump when it is picked up.
  _offset = move->getPosition() - local;
  movedEven(x, y);
}

void BaseItem::onEnded(float x, float y) {
  if (_isMoveUi) {
    endedEven(x, y);
  } else if (_isMoveBar) {
    if (BaseScrollview* sv = scrollview()) sv->releaseScroll(velocity_);
  }
  // Runs for taps too, and before the flags are cleared, so an override can still tell how the
  // touch was used.
  endedEvenAll(x, y);
  _isMoveUi = false;
  _isMoveBar = false;
}

NodePtr BaseItem::createMoveNode(float x, float y) {
  Node* l = layer();
  if (!l || _image.empty()) return nullptr;
  auto copy = Sprite::create(_image);
  copy->p(l->convertToNodeSpace(Point(x, y)))->to(l, 999);
  return copy;
}

void BaseItem::movedEven(float x, float y) {
  Node* m = _move.get();
  if (!m || isNodeGone(m)) return;
  Node* parent = m->getParent();
  Point local = parent ? parent->convertToNodeSpace(Point(x, y)) : Point(x, y);
  m->setPosition(local + _offset);
}

void BaseItem::endedEven(float, float) { fallDown(); }

void BaseItem::playClickSound() { soundEffect.playEffect("sfx26101003"); }

void BaseItem::fallDown() {
  Node* m = _move.get();
  // The cell lets go of the copy before it falls, so a new drag can have its own; unbinding its
  // touch keeps the falling one from being caught.
  _move.reset();
  if (!m || isNodeGone(m)) return;
  m->unbindTouch();
  m->runAction(
      act::sequence({act::ease(act::moveBy(0.5, Point(0, -V.h)), "sinein"), act::remove()}));
}

void BaseItem::appear() {
  // Grows back to the current scale, or to 1 if that is zero or negative; the x scale is used for
  // both axes.
  float s = getScaleX() > 0 ? getScaleX() : 1;
  setScale(0);
  runAction(act::ease(act::scaleTo(0.2, s, s), "backout"));
}

void BaseItem::removeSelf() {
  // Must come before remove(), because the bar is found through the parents.
  if (BaseScrollview* sv = scrollview()) sv->removeItem(this);
  remove();
}

}  // namespace town
