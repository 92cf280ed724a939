/*
 * Plays out one piece's turn as a chain of timed actions. roleMove looks at the cell under the
 * piece and the steps left, and either ends the game, ends the turn or makes one hop, whose last
 * callback calls roleMove again with one step less. When the steps run out, roundEnd sends the
 * piece along a ladder or trap, or hands the turn over through openNewRound. The pop-up holds the
 * shared state: both pieces, the cell values and _gameIndex, the player whose turn it is.
 * Callbacks hold handles and look the piece up again, since it may be gone by the time they run.
 */
#include "app/zvhome/node/popup/MonopolyPieces.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"

namespace town::zvhome {

// The index must be 1 or 2: it selects the opponent, the offset on a shared cell and the last
// digit of the z order.
std::shared_ptr<MonopolyRole> MonopolyRole::create(const std::string& imgName, MonopolyPopup* popup,
                                                   int index) {
  auto r = std::make_shared<MonopolyRole>();
  r->setAnchorPoint({0.5f, 0.5f});
  r->display(imgName);
  if (popup) r->_popup = Handle<MonopolyPopup>(popup->selfAs<MonopolyPopup>());
  r->_index = index;
  return r;
}

MonopolyRole* MonopolyRole::other() const {
  MonopolyPopup* p = _popup.get();
  if (!p) return nullptr;
  // The index flips between the players: 1 % 2 + 1 = 2 and 2 % 2 + 1 = 1.
  MonopolyRole* o = p->_chesses[_index % 2 + 1].get();
  return o && !isNodeGone(o) && o != this ? o : nullptr;
}

// Needs a live pop-up, which both callers have made sure of by finding their tile through it. The
// offset is added only when the other piece already stands on the cell; shared may be null.
Point MonopolyRole::targetOn(const Cell& cell, bool* shared) const {
  MonopolyPopup* p = _popup.get();
  Point target = p->standPoint(cell);
  MonopolyRole* o = other();
  bool both = o && o->_nowLoc == cell;
  if (both) target = target + p->sharedOffset(_index);
  if (shared) *shared = both;
  return target;
}

void MonopolyRole::roleMove(int num) {
  MonopolyPopup* p = _popup.get();
  if (!p || p->_isQuit) return;
  // The finish ends the game whatever is left of the number.
  if (p->cellValue(_nowLoc) == 2) {
    getFinish();
  } else if (num <= 0) {
    roundEnd();
  } else {
    moveToNextGrid(num);
  }
}

// Makes a single hop and re-enters roleMove from its last callback. A throw of 3 gives hops with
// num 3, 2 and 1, then roleMove(0) ends the turn.
void MonopolyRole::moveToNextGrid(int num) {
  MonopolyPopup* p = _popup.get();
  if (!p) return;
  Cell next = p->calcuJumpGrid(this);
  MonopolyRole* o = p->_chesses[p->_gameIndex % 2 + 1].get();
  if (o == this || (o && isNodeGone(o))) o = nullptr;
  Point target = p->standPoint(next);
  // The cell is occupied, so both pieces shift to their own offsets and stand side by side. This
  // case is tested before the finish, so an occupied finish cell uses the offsets too.
  if (o && o->_nowLoc == next) {
    target = target + p->sharedOffset(_index);
    o->adjustPosAfter();
    // Lower rows are drawn in front and the index settles ties within a row: piece 2 on row 3 gets
    // 32, piece 1 gets 31.
    setLocalZOrder(next.row * 10 + _index);
  } else if (p->cellValue(next) == 2) {
    target = p->tileCentre(next) + Point(-20, 10);
    setLocalZOrder(15);
  } else {
    setLocalZOrder(next.row * 10 + _index);
  }
  soundEffect.playEffect("sfx26116073");
  Handle<MonopolyRole> self(selfAs<MonopolyRole>());
  runAction(act::sequence({act::jumpTo(0.3, target, 20, 1), act::fn([self, next] {
                             MonopolyRole* r = self.get();
                             MonopolyPopup* pp = r ? r->_popup.get() : nullptr;
                             if (pp) pp->feedback(pp->tileAt(next), 1);
                           }),
                           act::delay(0.1), act::fn([self, next, num] {
                             MonopolyRole* r = self.get();
                             if (!r) return;
                             // The location changes only once the hop has landed, and must do so
                             // before roleMove, which reads the cell value from it.
                             r->_nowLoc = next;
                             // With steps left this piece is about to leave the cell, so the
                             // waiting one slides back to the centre. On the last step it keeps
                             // its offset, as the two may be sharing the cell.
                             if (num - 1 > 0) {
                               if (MonopolyRole* w = r->other()) w->adjustPosBefore();
                             }
                             r->roleMove(num - 1);
                           })}));
}

void MonopolyRole::roundEnd() {
  MonopolyPopup* p = _popup.get();
  if (!p) return;
  // Value 4 marks the start of a ladder and 6 the start of a trap. These are tested only here, so
  // a piece passing over such a cell in mid-throw is not carried off.
  int value = p->cellValue(_nowLoc);
  if (value == 4) {
    getLadder();
  } else if (value == 6) {
    getTrap();
  } else {
    openNewRound();
    p->feedback(this, 1);
  }
}

void MonopolyRole::getFinish() {
  if (MonopolyPopup* p = _popup.get()) p->gameOver(this);
}

void MonopolyRole::getLadder() {
  MonopolyPopup* p = _popup.get();
  MonopolyTile* tile = p ? p->tileAt(_nowLoc) : nullptr;
  // A start cell without a tile or a destination still has to pass the turn on, or the game would
  // stop here.
  if (!tile || !tile->_endLoc) {
    openNewRound();
    return;
  }
  Cell end = *tile->_endLoc;
  bool shared = false;
  Point target = targetOn(end, &shared);
  soundEffect.playEffect("sfx26116075");
  p->ladderBounce(tile->_ladInd);
  Handle<MonopolyRole> self(selfAs<MonopolyRole>());
  auto pushOther = act::fn([self, end] {
    MonopolyRole* r = self.get();
    if (!r) return;
    if (MonopolyRole* o = r->other(); o && o->_nowLoc == end) o->adjustPosAfter();
  });
  // The turn passes on straight from the end cell, without another roundEnd, so one ladder never
  // leads directly into a second ladder or a trap.
  auto arrive = act::fn([self, end] {
    MonopolyRole* r = self.get();
    MonopolyPopup* pp = r ? r->_popup.get() : nullptr;
    if (!pp) return;
    r->_nowLoc = end;
    r->setLocalZOrder(end.row * 10 + r->_index);
    pp->feedback(r, 1);
    r->openNewRound();
  });
  // The three hops on the spot last 0.35 + 0.35 + 0.3 = 1 second, the same as the slide they run
  // beside. The other piece makes room after the second hop, 0.7 seconds in, before this one
  // arrives.
  runAction(
      act::sequence({act::spawn({act::moveTo(1, target),
                                 act::sequence({act::jumpBy(0.35, Point(0, 0), 20, 1),
                                                act::jumpBy(0.35, Point(0, 0), 20, 1), pushOther,
                                                act::jumpBy(0.3, Point(0, 0), 20, 1)})}),
                     arrive}));
}

void MonopolyRole::getTrap() {
  MonopolyPopup* p = _popup.get();
  MonopolyTile* tile = p ? p->tileAt(_nowLoc) : nullptr;
  // _endIndex counts from 1 and picks one of the two waypoint pairs, so values outside 1 and 2
  // must not reach the array.
  if (!tile || !tile->_endLoc || tile->_endIndex < 1 || tile->_endIndex > 2) {
    openNewRound();
    return;
  }
  Cell end = *tile->_endLoc;
  const auto& waypoints = p->config().trapWaypoints[size_t(tile->_endIndex - 1)];
  bool shared = false;
  Point target = targetOn(end, &shared);
  soundEffect.playEffect("sfx26116074");
  Handle<MonopolyRole> self(selfAs<MonopolyRole>());
  // Three legs of 0.35 seconds pass through both waypoints to the end cell. The other piece is
  // pushed aside just before the last leg.
  runAction(act::sequence({act::moveTo(0.35, waypoints[0]), act::moveTo(0.35, waypoints[1]),
                           act::fn([self, end] {
                             MonopolyRole* r = self.get();
                             if (!r) return;
                             if (MonopolyRole* o = r->other(); o && o->_nowLoc == end)
                               o->adjustPosAfter();
                           }),
                           act::moveTo(0.35, target), act::fn([self, end] {
                             MonopolyRole* r = self.get();
                             MonopolyPopup* pp = r ? r->_popup.get() : nullptr;
                             if (!pp) return;
                             r->_nowLoc = end;
                             r->setLocalZOrder(end.row * 10 + r->_index);
                             pp->feedback(r, 1);
                             r->openNewRound();
                           })}));
}

void MonopolyRole::openNewRound() {
  MonopolyPopup* p = _popup.get();
  if (!p || p->_isQuit) return;
  p->_gameIndex = p->_gameIndex % 2 + 1;
  p->newRound();
}

// Returns the piece to the middle of its cell. The shared tag lets a new adjustment replace one
// still running, without stopping the piece's other actions.
void MonopolyRole::adjustPosBefore() {
  MonopolyPopup* p = _popup.get();
  if (!p) return;
  stopActionByTag(kAdjustTag);
  runAction(act::moveTo(0.2, p->standPoint(_nowLoc)), kAdjustTag);
}

void MonopolyRole::adjustPosAfter() {
  MonopolyPopup* p = _popup.get();
  if (!p) return;
  stopActionByTag(kAdjustTag);
  runAction(act::moveTo(0.2, p->standPoint(_nowLoc) + p->sharedOffset(_index)), kAdjustTag);
}

// Three hops on the spot tilt the piece to -10, then 10, then back to 0 degrees, so it ends
// upright before the final wobble.
void MonopolyRole::gameOverJump() {
  Handle<MonopolyRole> self(selfAs<MonopolyRole>());
  auto hop = [](float angle) {
    return act::spawn({act::ease(act::jumpBy(0.35, Point(0, 0), 20, 1), "sineinout"),
                       act::rotateTo(0.35, angle)});
  };
  runAction(act::sequence({hop(-10), hop(10), hop(0), act::fn([self] {
                             MonopolyRole* r = self.get();
                             if (MonopolyPopup* p = r ? r->_popup.get() : nullptr)
                               p->feedback(r, 1);
                           })}));
}

TOWN_PACKAGE_CLASS("zvhome", MonopolyRole::kModule, MonopolyRole);

}  // namespace town::zvhome
