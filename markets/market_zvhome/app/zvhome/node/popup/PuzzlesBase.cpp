/*
 * Keeps the jigsaw progress and runs the boards with their pieces. A piece released near its
 * hidden marker goes through judgeRight, which records its flag at once, then putOn, which slides
 * it into place and counts it on landing; the twelfth sets off the celebration. Lifting a placed
 * piece undoes both flag and count, and a release elsewhere returns it to the bar. The flags live
 * in a global table that outlasts the board, while _successNum is the board's own running count,
 * so the two must be changed together.
 */
#include "app/zvhome/node/popup/PuzzlesBase.h"

#include "app/zvhome/node/popup/PuzzlesItem.h"
#include "app/zvhome/node/popup/PuzzlesPopup.h"
#include "com/DataConfigZvhome.h"
#include "engine/action.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {
constexpr const char* kConfigName = "PUZZLES_CONFIG";
constexpr const char* kSharedUi = "zvhome/1/static/popup/puzzles/ui/";

// Checks the shape only: the right number of boards, each a table with the right number of pieces.
// The flags themselves are not examined.
bool wellFormed(const Value& config) {
  if (!config.isTable() || config.size() != size_t(DataConfigZvhome::kPuzzleBoards)) return false;
  for (size_t b = 0; b < config.size(); ++b)
    if (!config.at(b).isTable() || config.at(b).size() != size_t(DataConfigZvhome::kPuzzlePieces))
      return false;
  return true;
}
}  // namespace

std::string puzzlesFolder(int board) {
  return "zvhome/1/static/popup/puzzles/" + std::to_string(board) + "/";
}

// One malformed row resets the progress of all boards, since the table is rebuilt as a whole. A
// board number out of range gives an empty Value, but only after the table has been checked.
Value puzzleRow(int board) {
  Value config = globals.get(kConfigName);
  if (!wellFormed(config)) {
    release_print("[ZVHOME][PUZZLES] jigsaw progress missing or broken; starting over");
    config = Value::table();
    for (int b = 0; b < DataConfigZvhome::kPuzzleBoards; ++b) {
      Value row = Value::table();
      for (int p = 0; p < DataConfigZvhome::kPuzzlePieces; ++p) row.push(Value(false));
      config.push(row);
    }
    globals.set(kConfigName, config);
  }
  if (board < 1 || board > int(config.size())) return Value();
  return config.at(size_t(board - 1));
}

int placedCount(int board) {
  Value row = puzzleRow(board);
  int n = 0;
  for (size_t i = 0; i < row.size(); ++i)
    if (row.at(i).truthy()) ++n;
  return n;
}

// ---------------- PuzzlesMove ----------------

std::shared_ptr<PuzzlesMove> PuzzlesMove::create(const PuzzlesMoveParams& p) {
  auto m = std::make_shared<PuzzlesMove>();
  m->setAnchorPoint({0.5f, 0.5f});
  m->_barId = p.barId;
  m->_id = p.id;
  if (p.popup) m->_popup = Handle<PuzzlesPopup>(p.popup->selfAs<PuzzlesPopup>());
  if (p.puzzle) m->_puzzle = Handle<PuzzlesBase>(p.puzzle->selfAs<PuzzlesBase>());
  if (p.layer) m->_layer = Handle<Node>(p.layer->self());
  m->display(puzzlesFolder(p.barId) + std::to_string(p.id) + ".png");
  return m;
}

// Slides the piece while it still hangs on its old parent, so the world target is first converted
// to that parent's space; local is used once the board has become the parent. Touches are off
// until it lands.
void PuzzlesMove::putOn(PuzzlesBase* board, const Point& world, const Point& local) {
  if (!board) return;
  _canTouch = false;
  Handle<PuzzlesMove> self(selfAs<PuzzlesMove>());
  Handle<PuzzlesBase> hb(board->selfAs<PuzzlesBase>());
  Node* parent = getParent();
  Point target = parent ? parent->convertToNodeSpace(world) : world;
  stopAllActions();
  runAction(act::sequence({act::moveTo(0.1, target), act::fn([self, hb, local] {
                             PuzzlesMove* m = self.get();
                             if (!m) return;
                             PuzzlesBase* b = hb.get();
                             if (!b || isNodeGone(b)) {
                               // The flag was already set by judgeRight, so the piece still counts
                               // as placed the next time the board is built.
                               m->remove();  // the pop-up closed meanwhile
                               return;
                             }
                             Tool.resetParent(m, b, 0);
                             // The board's own scale now applies to the piece as its child, so any
                             // scale it had on the drag layer must go.
                             m->setScale(1);
                             m->setPosition(local);
                             // A piece dragged from the bar was created without a board, and the
                             // lift handlers refuse to start without one.
                             m->_puzzle = hb;
                             m->_canTouch = true;
                             m->enableLift();
                             // Counting comes last, because the twelfth piece makes judgeSuccess
                             // lock the board.
                             b->addSuccessNum();
                           })}));
}

void PuzzlesMove::enableLift() {
  if (isTouchBound()) return;
  // The handlers are stored on the piece itself, so a strong pointer in them would keep it alive
  // forever.
  std::weak_ptr<PuzzlesMove> wm = selfAs<PuzzlesMove>();
  bindTouch({[wm](float x, float y, const Touches&) {
               auto m = wm.lock();
               if (!m || !m->_canTouch || m->lifted_ || !m->isVisibleCascade())
                 return int(SIGN_TOUCH_NONE);
               PuzzlesBase* board = m->_puzzle.get();
               PuzzlesPopup* popup = m->_popup.get();
               Node* layer = m->_layer.get();
               if (!board || !popup || !layer || !board->_canTouch || !popup->_canTouch ||
                   popup->_startQuit || popup->_isQuit)
                 return int(SIGN_TOUCH_NONE);
               // The flag and count are withdrawn as soon as the piece is picked up, not on
               // release. A piece in the hand is therefore unplaced, and judgeRight has to place
               // it anew even when it is dropped back on the same spot.
               popup->stopDelayNextPuzzle();
               board->setConfig(m->_id, false);
               board->subSuccessNum();
               m->lifted_ = true;
               m->_canTouch = false;
               Tool.resetParent(m.get(), layer, 999);
               // Must follow the change of parent, as both points have to be in the layer's space.
               // With the piece at (200, 150) and the touch at (190, 140) the offset is (10, 10),
               // and a drag to (250, 200) puts it at (260, 210), so it does not jump to the
               // finger.
               m->offset_ = m->getPosition() - layer->convertToNodeSpace(Point(x, y));
               soundEffect.playEffect("sfx26116037");
               return int(SIGN_TOUCH_BEGAN_SWALLOWS);
             },
             [wm](float x, float y, const Touches&) {
               auto m = wm.lock();
               if (!m || !m->lifted_) return int(SIGN_TOUCH_NONE);
               if (Node* layer = m->_layer.get()) {
                 m->setPosition(layer->convertToNodeSpace(Point(x, y)) + m->offset_);
                 qx::si::Tool::limitRectMove({m.get()});
               }
               return int(SIGN_TOUCH_NONE);
             },
             [wm](float, float, const Touches&) {
               auto m = wm.lock();
               if (!m || !m->lifted_) return;
               m->lifted_ = false;
               PuzzlesBase* board = m->_puzzle.get();
               PuzzlesPopup* popup = m->_popup.get();
               // No bar cell is passed, since the piece came from the board. On success judgeRight
               // has already started putOn, so the piece must not be removed here.
               if (board && !isNodeGone(board) && board->judgeRight(m->_id, m.get(), nullptr))
                 return;
               // Away from its place: back into the bar.
               soundEffect.playEffect("sfx26106083");
               if (popup && board && !isNodeGone(popup)) popup->addNewItem(board->_id, m->_id);
               m->remove();
             },
             nullptr});
}

// ---------------- PuzzlesBase ----------------

const std::array<Point, PuzzlesBase::kPieces>& PuzzlesBase::places() {
  // Three rows of four, with piece 1 to 4 in the row of highest y.
  static const std::array<Point, kPieces> t = {
      Point(88.8f, 311.2f), Point(194.8f, 296.7f), Point(302.2f, 297.1f), Point(424.6f, 311.1f),
      Point(74.3f, 205.4f), Point(195.6f, 177.3f), Point(331.0f, 177.2f), Point(438.8f, 205.0f),
      Point(89.1f, 86.8f),  Point(195.0f, 72.6f),  Point(302.3f, 72.5f),  Point(424.6f, 87.0f)};
  return t;
}

std::shared_ptr<PuzzlesBase> PuzzlesBase::create(const PuzzlesBaseParams& params) {
  auto b = std::make_shared<PuzzlesBase>();
  b->build(params);
  return b;
}

// An id out of range falls back to board 1. The id, pop-up and layer are set before the load
// steps, which hand them on to the pieces they create.
void PuzzlesBase::build(const PuzzlesBaseParams& p) {
  _id = p.id >= 1 && p.id <= DataConfigZvhome::kPuzzleBoards ? p.id : 1;
  _px = p.px;
  if (p.popup) _popup = Handle<PuzzlesPopup>(p.popup->selfAs<PuzzlesPopup>());
  if (p.layer) _layer = Handle<Node>(p.layer->self());
  loadDisplay();
  loadPuzzles();
  loadInstallPuzzles();
}

void PuzzlesBase::loadDisplay() {
  std::string folder = puzzlesFolder(_id);
  // The board draws no picture of its own (its children must not share the template's faint
  // opacity); the template gives it its extent.
  auto tmpl = Sprite::create(folder + "0_1.png");
  setContentSize(tmpl->getContentSize());
  setAnchorPoint({0.5f, 0.5f});
  setScale(kScale);
  Point mid(cw() / 2, ch() / 2);
  auto bg = Sprite::create(std::string(kSharedUi) + "bg.png");
  bg->setColor(Color3(128, 128, 128));
  bg->p(mid)->to(this, -1);
  tmpl->setOpacity(120);
  tmpl->p(mid)->to(this, 0);
  auto art = Sprite::create(folder + "13.png");
  art->setScale(kScale);
  art->p(mid)->to(this, 0);
  // Hidden until the board is complete. At z 2 it covers the pieces, which lie at 0, while the
  // line picture at 3 stays on top.
  auto complete = Sprite::create(folder + "complete.png");
  complete->setScale(1.035f);
  complete->hide();
  complete->p(mid)->to(this, 2);
  _complete = complete;
  auto line = Sprite::create(std::string(kSharedUi) + "line.png");
  line->p(mid)->to(this, 3);
}

// Creates the hidden, untouchable markers whose positions judgeRight measures against. They are
// stored in order, so piece n is found at n - 1.
void PuzzlesBase::loadPuzzles() {
  for (int n = 1; n <= kPieces; ++n) {
    auto marker = PuzzlesMove::create({_id, n, _popup.get(), nullptr, nullptr});
    // The tag joins board and piece: board 3, piece 7 gives 307.
    marker->setTag(_id * 100 + n);
    marker->p(places()[size_t(n - 1)])->to(this, 0);
    marker->hide();
    marker->unbindTouch();
    _puzlesTb.push_back(Handle<PuzzlesMove>(marker));
  }
}

void PuzzlesBase::loadInstallPuzzles() {
  Value row = puzzleRow(_id);
  for (int n = 1; n <= kPieces; ++n) {
    // The rows are built with kPuzzlePieces flags while this loop runs to kPieces, so the two
    // constants have to agree.
    if (!row.at(size_t(n - 1)).truthy()) continue;
    auto piece = PuzzlesMove::create({_id, n, _popup.get(), this, _layer.get()});
    piece->p(places()[size_t(n - 1)])->to(this, 0);
    piece->_canTouch = true;
    piece->enableLift();
    // Raises the count directly instead of through addSuccessNum, so opening a finished board does
    // not celebrate it again; initData sets its dot.
    ++_successNum;
  }
}

PuzzlesDot* PuzzlesBase::dot() const { return dynamic_cast<PuzzlesDot*>(_dot.get()); }

void PuzzlesBase::initData() {
  if (_successNum == kPieces)
    if (PuzzlesDot* d = dot()) d->setDotType();
}

// Returns true as soon as the piece is accepted, while it is still sliding into place. Only the
// piece's own marker is tried, so another piece's place never takes it.
bool PuzzlesBase::judgeRight(int pieceId, PuzzlesMove* move, PuzzlesItem* cell) {
  if (!move || isNodeGone(move) || pieceId < 1 || pieceId > kPieces) return false;
  PuzzlesMove* marker = _puzlesTb[size_t(pieceId - 1)].get();
  if (!marker) return false;
  Point markerWorld = marker->worldpoint();
  // World points are compared because piece and marker have different parents. A piece 60 across
  // and 80 up from its marker is exactly 100 away and still snaps.
  if (move->worldpoint().distance(markerWorld) > kSnapDistance) return false;
  setConfig(pieceId, true);
  if (cell && !isNodeGone(cell)) cell->removeSelf();
  move->putOn(this, markerWorld, marker->getPosition());
  return true;
}

void PuzzlesBase::setConfig(int pieceId, bool value) {
  // Nothing is written back to the globals here: the change relies on the row sharing its storage
  // with the global table.
  Value row = puzzleRow(_id);
  if (pieceId >= 1 && size_t(pieceId) <= row.size()) row.at(size_t(pieceId - 1)) = Value(value);
}

void PuzzlesBase::addSuccessNum() {
  ++_successNum;
  judgeSuccess();
}

void PuzzlesBase::subSuccessNum() {
  if (_successNum > 0) --_successNum;
  if (PuzzlesDot* d = dot()) d->resetDotType();
}

bool PuzzlesBase::judgeSuccess() {
  // Acts only when the count reaches exactly twelve, so earlier pieces pass through without
  // effect.
  if (_successNum != kPieces) return false;
  soundEffect.playEffect("sfx26116093");
  // Stops pieces being lifted from under the completed picture; showOver lifts the lock and hides
  // the picture again.
  _canTouch = false;
  Sprite* complete = _complete.get();
  if (complete) complete->show();
  if (PuzzlesDot* d = dot()) d->setDotType();
  if (complete) Tool.createStreamer(complete, 1, 0.08f, -1, 1);
  if (auto ps = Tool.createParticle("pintujililz", this)) {
    ps->setLocalZOrder(99999);
    ps->setPosition(cw() / 2, ch() / 2);
  }
  if (PuzzlesPopup* popup = _popup.get()) {
    Handle<PuzzlesBase> self(selfAs<PuzzlesBase>());
    popup->delayNextPuzzle(_tbOrder, [self] {
      if (PuzzlesBase* b = self.get()) b->showOver();
    });
  }
  return true;
}

void PuzzlesBase::showOver() {
  _canTouch = true;
  if (Sprite* c = _complete.get()) c->hide();
}

}  // namespace town::zvhome
