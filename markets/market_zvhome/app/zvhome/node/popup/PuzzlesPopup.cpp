/*
 * Builds the jigsaw window and runs its page turns. onRender fixes the board order, then makes the
 * clipped window, and for each board a page, a dot and a piece bar sharing one position from 1 to
 * 5. A turn, from a button or from the delayed switch, goes through pageChange: pageQueue lines
 * the boards up on the incoming side and renumbers them, then they all slide together. A board's
 * _index is its place relative to the middle (1 is the middle) and changes with each turn, while
 * its position in _pages does not. _canTouch holds off the buttons during a slide, and _startQuit
 * keeps late callbacks from giving touches back once closing has begun.
 */
#include "app/zvhome/node/popup/PuzzlesPopup.h"

#include <algorithm>

#include "app/zvhome/node/popup/PuzzlesBase.h"
#include "app/zvhome/node/popup/PuzzlesItem.h"
#include "com/DataConfigZvhome.h"
#include "engine/action.h"
#include "engine/director.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {

// Page offsets from the window centre by page position: middle, one and two to the right, two
// and one to the left.
constexpr float kPageOffset[] = {0, 800, 1600, -1600, -800};
// Bar position in the frame's own coordinates, since the bars are children of the frame and not of
// the clip.
const Point kBarPos(725, 223.5f);
// The middle board draws above its neighbours, so pageChange must hand kMiddleZ on with each turn.
constexpr int kMiddleZ = 110, kSideZ = 100;

// Shifts that centre each irregular piece in its cell: board 1, and boards 2 to 5.
const Point kOffsetBoard1[12] = {{4, -3}, {0, -6}, {0, -4}, {-4, -3}, {5, 0}, {0, 2},
                                 {-2, 0}, {-5, 0}, {4, 4},  {0, 6},   {0, 5}, {-4, 4}};
// Both tables are indexed by piece number minus 1: piece 5 takes {5, 0} on board 1 and {6, 1} on
// the others.
const Point kOffsetOther[12] = {{3, -4}, {-1, -5}, {1, -5}, {-3, -4}, {6, 1}, {1, 0},
                                {-1, 1}, {-6, 1},  {3, 4},  {-1, 5},  {1, 5}, {-3, 4}};

std::string ui(const std::string& rel) { return std::string(PuzzlesPopup::kUi) + rel; }

}  // namespace

// ---------------- Buttons and dots ----------------

std::shared_ptr<PuzzlesBtn> PuzzlesBtn::create(PuzzlesPopup* popup, Point pos, float scaleSize,
                                               const std::string& dir) {
  // The button keeps only a handle to the pop-up, and its touch handler only a weak pointer to the
  // button, so neither keeps its owner alive.
  auto b = std::make_shared<PuzzlesBtn>();
  b->setAnchorPoint({0.5f, 0.5f});
  if (popup) b->_popup = Handle<PuzzlesPopup>(popup->selfAs<PuzzlesPopup>());
  b->_dir = dir;
  b->_scaleSize = scaleSize;
  b->display(ui("btn.png"));
  b->setPosition(pos);
  b->setScale(scaleSize);
  if (dir == "left") {
    // The one arrow picture serves both directions: the left button mirrors it and is anchored at
    // the opposite edge.
    b->setFlippedX(true);
    b->setAnchorPoint({1, 0.5f});
  } else {
    b->setAnchorPoint({0, 0.5f});
  }
  std::weak_ptr<PuzzlesBtn> wb = b;
  b->bindTouch({[wb](float, float, const Touches&) {
                  auto btn = wb.lock();
                  PuzzlesPopup* p = btn ? btn->_popup.get() : nullptr;
                  // A turn is refused while a slide runs. pageQueue leaves the middle board where
                  // it stands, so a turn must start with that board at rest.
                  if (!p || !p->_canTouch || p->_startQuit || p->_isQuit)
                    return int(SIGN_TOUCH_NONE);
                  float s = btn->_scaleSize;
                  // Both steps scale to absolute sizes, so a press in the middle of an earlier
                  // bounce still ends at the button's own scale.
                  btn->stopAllActions();
                  btn->runAction(act::sequence(
                      {act::scaleTo(0.1, s * 0.85f, s * 0.85f), act::scaleTo(0.1, s, s)}));
                  // The pending switch counted its turn from the board now in the middle.
                  p->stopDelayNextPuzzle();
                  // The strip moves against the arrow: "right" passes -1, which shifts the boards
                  // left and brings in the one on the right.
                  p->pageChange(btn->_dir == "right" ? -1 : 1);
                  return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                },
                nullptr, nullptr, nullptr});
  return b;
}

std::shared_ptr<PuzzlesDot> PuzzlesDot::create(int index, PuzzlesPopup* popup) {
  auto d = std::make_shared<PuzzlesDot>();
  d->setAnchorPoint({0.5f, 0.5f});
  d->_index = index;
  if (popup) d->_popup = Handle<PuzzlesPopup>(popup->selfAs<PuzzlesPopup>());
  d->display(ui("dot1.png"));
  auto star = Sprite::create(ui("dot3.png"));
  // The star is a child of the dot, so changing the dot's picture leaves it alone. Highlight and
  // completion are therefore independent, and a dot can show both.
  star->p(d->cw() / 2, d->ch() / 2)->to(d.get(), 1);
  star->hide();
  d->_star = star;
  return d;
}

void PuzzlesDot::setDotColor() {
  _isColor = true;
  display(ui("dot2.png"));
}
void PuzzlesDot::resetDotColor() {
  _isColor = false;
  display(ui("dot1.png"));
}
void PuzzlesDot::setDotType() {
  _isComplete = true;
  if (Sprite* s = _star.get()) s->show();
}
void PuzzlesDot::resetDotType() {
  _isComplete = false;
  if (Sprite* s = _star.get()) s->hide();
}

// ---------------- Pop-up ----------------

PuzzlesPopup::PuzzlesPopup() { TAG = "PuzzlesPopup"; }

void PuzzlesPopup::ctor(const PopupParams& params) {
  BasePopup::ctor(params);
  // The typed handle is filled only when a layer exists, so _layer may stay empty.
  if (BaseMainLayer* l = layer())
    _layer = Handle<BaseMainLayer>(std::static_pointer_cast<BaseMainLayer>(l->self()));
}

void PuzzlesPopup::loadDisplay() {
  auto frame = Sprite::create(_frameName);
  frame->p(V.w_2, 250 + float(globals.Y_OFFSET()))->to(this, 1);
  frame->setScale(0);
  // The frame keeps touches off the dim mask behind it.
  frame->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); },
                    nullptr, nullptr, nullptr});
  _frame = frame;
}

// With boards 2 and 4 complete the result is 1, 3, 5, 2, 4. onRender takes it once, so finishing a
// board while the pop-up is open does not reorder the pages.
std::vector<int> PuzzlesPopup::getIdOrderTb() {
  std::vector<int> open, done;
  for (int b = 1; b <= kBoards; ++b)
    (placedCount(b) < PuzzlesBase::kPieces ? open : done).push_back(b);
  open.insert(open.end(), done.begin(), done.end());
  return open;
}

void PuzzlesPopup::onRender() {
  BasePopup::onRender();
  // The order of these steps matters: loadPage reads _orderIdTb and puts the boards into the clip
  // that loadClippingNode makes.
  _orderIdTb = getIdOrderTb();
  loadButton();
  if (Sprite* b = _button.get()) b->setTag(kCloseTag);
  loadClippingNode();
  loadPage();
  loadBtns();
}

void PuzzlesPopup::loadClippingNode() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  // Board 1's picture "0.png" is the stencil for all five boards. It stands at the middle position
  // with the boards' scale, so a board one page away, 800 to the side, falls outside the window.
  auto stencil = Sprite::create(puzzlesFolder(1) + "0.png");
  stencil->setScale(PuzzlesBase::kScale);
  stencil->setPosition(_inSreenPos);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  clip->setContentSize(frame->getContentSize());
  clip->to(frame, 1);
  _mclip = clip;
}

std::shared_ptr<PuzzlesItem> PuzzlesPopup::makeItem(int boardId, int pieceId) {
  ItemParams ip;
  ip.imgName = PuzzlesItem::kGrid;
  ip.image = puzzlesFolder(boardId) + std::to_string(pieceId) + "_1.png";
  ip.id = pieceId;
  ip.barId = boardId;
  ip.popup = this;
  ip.layer = layer();
  const Point* offsets = boardId == 1 ? kOffsetBoard1 : kOffsetOther;
  // The piece number is clamped to 1..12 before the lookup, so a number out of range takes the
  // first or last shift instead of reading past the table.
  ip.values = Value::object({{"offsetP", Value(offsets[std::clamp(pieceId, 1, 12) - 1])}});
  return BaseItem::create<PuzzlesItem>(ip);
}

std::shared_ptr<BaseScrollview> PuzzlesPopup::loadUi(int boardId) {
  std::vector<int> pieces;
  Value row = puzzleRow(boardId);
  // Flags are stored from 0 and pieces count from 1, so piece n is read at n - 1. A missing or
  // false flag puts the piece in the bar.
  for (int n = 1; n <= PuzzlesBase::kPieces; ++n)
    if (!row.at(size_t(n - 1)).truthy()) pieces.push_back(n);
  // The bar shows the pieces in random order, so their place in it gives no hint about the
  // picture.
  T.shuffle(pieces);
  ScrollviewParams sp;
  sp.contentSize = Size(108, 377);
  sp.showNum = 4;
  sp.needAutoScroll = false;
  sp.values = Value::object({{"id", boardId}});
  for (int n : pieces) sp.items.push_back(makeItem(boardId, n));
  auto bar = BaseScrollview::create(sp);
  bar->p(kBarPos)->to(_frame.get(), 50);
  // Each bar starts hidden, flattened and deaf to touches. afterEnter opens the one at position 1.
  bar->hide();
  bar->setScaleX(0);
  bar->_canTouch = false;
  return bar;
}

void PuzzlesPopup::loadPage() {
  Sprite* frame = _frame.get();
  ClipNode* clip = _mclip.get();
  if (!frame || !clip) return;
  for (int n = 1; n <= kBoards && n <= int(_orderIdTb.size()); ++n) {
    int b = _orderIdTb[size_t(n - 1)];
    // The window centre is x 330, so positions 1 to 5 start at 330, 1130, 1930, -1270 and -470.
    // Both neighbours of the middle board are thus in place from the start.
    float px = _inSreenPos.x + kPageOffset[n - 1];
    auto board = PuzzlesBase::create({this, b, px, layer()});
    board->p(px, _inSreenPos.y)->to(clip, kSideZ);
    auto dot = PuzzlesDot::create(n, this);
    dot->setScale(0.5f);
    dot->p(260 + 30 * float(n - 1), 12)->to(frame, 60);
    // _dots, _bars and _pages are filled together, once per position. page() and barOf() rely on
    // the same position meaning the same board in each list.
    _dots.push_back(Handle<PuzzlesDot>(dot));
    auto bar = loadUi(b);
    _bars.push_back(Handle<BaseScrollview>(bar));
    board->_dot = dot;
    board->_bar = bar;
    // _index and _tbOrder start out equal, but pageQueue changes only _index.
    board->_index = n;
    board->_tbOrder = n;
    board->_canTouch = n == 1;
    // The exact comparison of floats works for the first board because its offset is 0, so nothing
    // is rounded.
    if (board->_px == _inSreenPos.x) {
      board->setLocalZOrder(kMiddleZ);
      _inScreenpage = board;
      dot->setDotColor();
    }
    _pages.push_back(Handle<PuzzlesBase>(board));
  }
}

void PuzzlesPopup::loadBtns() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  auto left = PuzzlesBtn::create(this, Point(60, 230), 1, "left");
  left->to(frame, 2000);
  auto right = PuzzlesBtn::create(this, Point(600, 230), 1, "right");
  right->to(frame, 2000);
  _btns = {Handle<PuzzlesBtn>(left), Handle<PuzzlesBtn>(right)};
}

void PuzzlesPopup::afterEnter() { onUiButton(1); }

// Looks up by picture number, while page() takes a position. The two differ as soon as a finished
// board has been moved to the end of the order.
PuzzlesBase* PuzzlesPopup::boardById(int boardId) const {
  for (auto& h : _pages)
    if (PuzzlesBase* b = h.get(); b && b->_id == boardId) return b;
  return nullptr;
}

PuzzlesBase* PuzzlesPopup::page(int position) const {
  return position >= 1 && position <= int(_pages.size()) ? _pages[size_t(position - 1)].get()
                                                         : nullptr;
}

BaseScrollview* PuzzlesPopup::barOf(int position) const {
  return position >= 1 && position <= int(_bars.size()) ? _bars[size_t(position - 1)].get()
                                                        : nullptr;
}

// Sets the bars at once, without animation, and stops any running bar action that could undo it. A
// position outside the list closes every bar.
void PuzzlesPopup::onUiButton(int n) {
  for (int i = 1; i <= int(_bars.size()); ++i) {
    BaseScrollview* bar = barOf(i);
    if (!bar) continue;
    bar->stopAllActions();
    if (i == n) {
      bar->show();
      bar->setScale(1);
      bar->_canTouch = true;
    } else {
      bar->hide();
      bar->setScaleX(0);
      bar->_canTouch = false;
    }
  }
}

bool PuzzlesPopup::judgeEvent(int pieceId, PuzzlesMove* move, int boardId, PuzzlesItem* cell) {
  // With no dragged piece there is nothing to judge and the answer is true. A piece already gone,
  // a closing pop-up or an unknown board gives false.
  if (!move) return true;
  if (isNodeGone(move) || _startQuit || _isQuit) return false;
  PuzzlesBase* board = boardById(boardId);
  return board && board->judgeRight(pieceId, move, cell);
}

// Leaves the given dot as the only highlighted one. With null, no dot stays highlighted.
void PuzzlesPopup::setDotGray(PuzzlesDot* dot) {
  for (auto& h : _dots)
    if (PuzzlesDot* d = h.get(); d && d != dot) d->resetDotColor();
  if (dot) dot->setDotColor();
}

void PuzzlesPopup::addNewItem(int boardId, int pieceId) {
  PuzzlesBase* board = boardById(boardId);
  auto* bar = board ? dynamic_cast<BaseScrollview*>(board->_bar.get()) : nullptr;
  if (!bar) return;
  auto cell = makeItem(boardId, pieceId);
  // The cell is handed to the bar at scale 0, so it does not appear at full size at once.
  cell->setScale(0);
  bar->addItemFromScrollView(cell);
}

// ---------------- Turning pages ----------------

void PuzzlesPopup::pageQueue(int t) {
  for (auto& h : _pages) {
    PuzzlesBase* b = h.get();
    if (!b) continue;
    int j = b->_index;
    // Side boards are moved to the side the turn comes from. For t = -1, index 2 is put at 1130
    // and the slide of -800 ends at 330; for t = 1, index 5 is put at -470 and the slide of 800
    // ends there too.
    if (j != 1) {
      float x =
          t < 0 ? _inSreenPos.x + float(j - 1) * PAGECW : _inSreenPos.x - float(6 - j) * PAGECW;
      b->stopAllActions();
      b->setPositionX(x);
    }
    // The remainder can be negative in C++, so kBoards is added before the second one. Index 1
    // with t = -2 gives -1, then 4; a result of 0 stands for index 5.
    int k = ((j + t) % kBoards + kBoards) % kBoards;
    b->_index = k == 0 ? kBoards : k;
  }
}

void PuzzlesPopup::pageChange(int t) {
  if (t == 0 || _pages.empty()) return;
  soundEffect.playEffect("sfx26116041");
  // Must come before the loop below, which finds the incoming board by its new _index of 1.
  pageQueue(t);
  std::weak_ptr<PuzzlesPopup> wp = selfAs<PuzzlesPopup>();
  for (auto& h : _pages) {
    PuzzlesBase* b = h.get();
    if (!b) continue;
    auto* bar = dynamic_cast<BaseScrollview*>(b->_bar.get());
    if (b->_index == 1) {
      setDotGray(b->dot());
      if (bar) {
        bar->stopAllActions();
        bar->show();
        bar->setScaleX(0);
        // The callbacks hold handles and a weak pointer, so a bar, board or pop-up that goes away
        // during the animation is simply skipped.
        Handle<BaseScrollview> hbar(bar->selfAs<BaseScrollview>());
        Handle<PuzzlesBase> hb(b->selfAs<PuzzlesBase>());
        bar->runAction(act::sequence({act::scaleTo(0.2, 1, 1), act::fn([hbar, hb, wp] {
                                        auto p = wp.lock();
                                        if (!p || p->_startQuit) return;
                                        if (BaseScrollview* s = hbar.get()) s->_canTouch = true;
                                        if (PuzzlesBase* pb = hb.get()) pb->_canTouch = true;
                                      })}));
      }
      _inScreenpage = Handle<PuzzlesBase>(b->selfAs<PuzzlesBase>());
      b->setLocalZOrder(kMiddleZ);
      if (Sprite* c = b->_complete.get()) c->hide();
    } else {
      b->_canTouch = false;
      if (bar) {
        bar->_canTouch = false;
        bar->stopAllActions();
        Handle<BaseScrollview> hbar(bar->selfAs<BaseScrollview>());
        bar->runAction(act::sequence({act::scaleTo(0.2, 0, 1), act::fn([hbar] {
                                        if (BaseScrollview* s = hbar.get()) s->hide();
                                      })}));
      }
      b->setLocalZOrder(kSideZ);
    }
  }
  _canTouch = false;
  for (auto& h : _pages) {
    PuzzlesBase* b = h.get();
    if (!b) continue;
    // All boards slide for the same time, so one of them carries the closing step. It runs after
    // 0.4 + 0.1 seconds and lets the buttons work again.
    bool last = &h == &_pages.back();
    std::vector<ActionPtr> steps = {
        act::ease(act::moveBy(kSlideTime, Point(float(t) * PAGECW, 0)), "backout"),
        act::delay(0.1)};
    if (last) {
      steps.push_back(act::fn([wp] {
        auto p = wp.lock();
        if (!p || p->_startQuit) return;
        if (PuzzlesBase* mid = p->_inScreenpage.get())
          if (auto* bar = dynamic_cast<BaseScrollview*>(mid->_bar.get())) bar->setScale(1);
        p->_canTouch = true;
      }));
    }
    b->runAction(act::sequence(steps));
  }
}

void PuzzlesPopup::delayNextPuzzle(int position, std::function<void()> callback) {
  // Only one switch can be pending: a second request is ignored and its callback is dropped.
  if (_delayNextAct) return;
  std::weak_ptr<PuzzlesPopup> wp = selfAs<PuzzlesPopup>();
  _delayNextAct =
      runAction(act::sequence({act::delay(kNextDelay), act::fn([wp, position, callback] {
                                 auto p = wp.lock();
                                 if (!p) return;
                                 // Cleared before the turn, so hasPendingSwitch() is already false
                                 // when the callback runs. The callback runs even if no unfinished
                                 // board was found.
                                 p->_delayNextAct = 0;
                                 p->getNextPuzzle(position);
                                 if (callback) callback();
                               })}));
}

void PuzzlesPopup::stopDelayNextPuzzle() {
  if (_delayNextAct) stopAction(_delayNextAct);
  _delayNextAct = 0;
}

// Searches the positions after the given one, wrapping round, and does nothing when the other four
// are complete. From position 4 the order is 5, 1, 2, 3.
void PuzzlesPopup::getNextPuzzle(int position) {
  for (int k = 1; k < kBoards; ++k) {
    int q = (position - 1 + k) % kBoards + 1;
    PuzzlesBase* b = page(q);
    if (b && b->_successNum != PuzzlesBase::kPieces) {
      // Wrapping turns the direction round. From 2 to 4 gives t = -2, a slide from the right; from
      // 5 to 1 gives t = 4, a slide of four pages from the left, which brings index 2 to the
      // middle.
      pageChange(-(q - position));
      return;
    }
  }
}

// ---------------- Closing ----------------

void PuzzlesPopup::lock() {
  // Nothing here is ever set back. The callbacks of a running slide test _startQuit, so they can't
  // unlock the pop-up afterwards.
  _startQuit = true;
  _canTouch = false;
  for (auto& h : _bars)
    if (BaseScrollview* b = h.get()) b->_canTouch = false;
}

void PuzzlesPopup::onCloseButton() {
  // A press during a page slide is ignored as well, because _canTouch is false until the slide
  // ends.
  if (_isQuit || _startQuit || !_canTouch) return;
  lock();
  // Own actions stop: a pending switch is dropped and its callback never runs.
  stopAllActions();
  _delayNextAct = 0;
  std::weak_ptr<PuzzlesPopup> wp = selfAs<PuzzlesPopup>();
  plan(
      [wp] {
        if (auto p = wp.lock()) p->quit();
      },
      0.2f);
}

void PuzzlesPopup::startQuit() { lock(); }

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.popup.PuzzlesPopup", PuzzlesPopup);

}  // namespace town::zvhome
