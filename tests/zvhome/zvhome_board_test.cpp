// The board game: the two maps traced into their tracks, a game played to the finish with a
// seeded dice, ladders, traps, shared cells, the one-tap-per-turn rule, the map switch and the
// music at the end.
#include <algorithm>

#include "app/zvhome/node/S_monopoly.h"
#include "app/zvhome/node/popup/MonopolyPieces.h"
#include "app/zvhome/node/popup/MonopolyPopup.h"
#include "engine/random.h"
#include "host/services/globals.h"
#include "zvhome_plays_fixture.h"

namespace town::zvhome {
namespace {

class ZvhomeBoardTest : public HomePlaysTest {
 protected:
  // The upper floor with the board game opened from its carpet on map `map`.
  MonopolyPopup* open(int map) {
    ml_ = enterFloor(2);
    if (!ml_) return nullptr;
    ml_->_randMonoIndex = map;
    carpet_ = findNode<S_monopoly>(ml_);
    if (!carpet_) return nullptr;
    carpet_->onTouchBegan2(0, 0, {});
    seconds(0.35);
    return current();
  }
  MonopolyPopup* current() const {
    auto* p = dynamic_cast<MonopolyPopup*>(ml_->_popup.get());
    return p && !isNodeGone(p) ? p : nullptr;
  }
  // Until the hand of the turn is out and the board takes a tap.
  static bool ready(MonopolyPopup* p) {
    return until([p] { return !p->_touchTag; }, 6);
  }
  static void tapBoard(MonopolyPopup* p) { tap(p->_frame->getBoundingBoxWorld().center()); }
  static MonopolyRole* mover(MonopolyPopup* p) { return p->_chesses[p->_gameIndex].get(); }
  // Puts the piece of the turn on `cell` and moves it `num` cells.
  static void moveFrom(MonopolyPopup* p, const Cell& cell, int num) {
    MonopolyRole* r = mover(p);
    r->_nowLoc = cell;
    r->setPosition(p->standPoint(cell));
    p->_nowDiceNum = num;
    p->chessMove();
  }
  static size_t trackIndex(MonopolyPopup* p, const Cell& c) {
    return size_t(std::find(p->_track.begin(), p->_track.end(), c) - p->_track.begin());
  }
  static void expectNear(Point a, Point b, float tol = 0.6f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
  }
  double musicVolume() const { return soundSystem().state(ml_->_musicTable.front())->volume; }

  MainLayer* ml_ = nullptr;
  S_monopoly* carpet_ = nullptr;
};

TEST_F(ZvhomeBoardTest, BothMapsTraceATrackOverTheFixedCells) {
  for (int map : {1, 2}) {
    SCOPED_TRACE(map);
    MonopolyPopup* p = open(map);
    ASSERT_NE(p, nullptr);
    const MonopolyMapConfig& cfg = p->config();
    EXPECT_EQ(p->_mapType, map);
    EXPECT_EQ(p->_gameIndex, map);  // the first player follows the map
    ASSERT_FALSE(p->_track.empty());
    EXPECT_EQ(p->_track.front(), cfg.start);
    EXPECT_EQ(p->_track.back(), cfg.finish);
    EXPECT_EQ(p->cellValue(cfg.finish), 2);
    for (int i = 0; i < 2; ++i) {
      auto [ladderStart, ladderEnd] = cfg.ladders[size_t(i)];
      auto [trapStart, trapEnd] = cfg.traps[size_t(i)];
      EXPECT_EQ(p->cellValue(ladderStart), 4);
      EXPECT_EQ(p->cellValue(ladderEnd), 3);  // a ladder tile that starts no ladder is plain
      EXPECT_EQ(p->cellValue(trapStart), 6);
      EXPECT_EQ(p->tileAt(ladderStart)->_ladInd, i + 1);
      EXPECT_EQ(*p->tileAt(ladderStart)->_endLoc, ladderEnd);
      EXPECT_EQ(p->tileAt(trapStart)->_endIndex, i + 1);
      EXPECT_EQ(*p->tileAt(trapStart)->_endLoc, trapEnd);
      // Ladders lead forward, traps back, all of them on the track.
      EXPECT_LT(trackIndex(p, ladderStart), trackIndex(p, ladderEnd));
      EXPECT_LT(trackIndex(p, trapEnd), trackIndex(p, trapStart));
      EXPECT_LT(trackIndex(p, ladderEnd), p->_track.size());
      EXPECT_LT(trackIndex(p, trapStart), p->_track.size());
    }
    // Every track cell but the finish knows its way; the trap waypoints are the stand points
    // of the empty cells the pieces fall over.
    for (size_t i = 0; i + 1 < p->_track.size(); ++i)
      EXPECT_TRUE(p->tileAt(p->_track[i])->_dirIndex);
    EXPECT_FALSE(p->tileAt(cfg.finish)->_dirIndex);
    const Cell passing[2][2][2] = {{{{7, 4}, {8, 4}}, {{5, 3}, {5, 4}}},
                                   {{{2, 4}, {3, 4}}, {{8, 2}, {7, 2}}}};
    for (int t = 0; t < 2; ++t)
      for (int w = 0; w < 2; ++w) {
        const Cell& c = passing[map - 1][t][w];
        EXPECT_EQ(p->cellValue(c), 0);
        expectNear(p->standPoint(c), cfg.trapWaypoints[size_t(t)][size_t(w)], 0.2f);
      }
    // Both pieces start on the start cell at their fixed places, near their shared-cell spots.
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(p->_chesses[i]->_nowLoc, cfg.start);
      expectNear(p->_chesses[i]->getPosition(), cfg.pieceStart[size_t(i - 1)]);
      expectNear(cfg.pieceStart[size_t(i - 1)], p->standPoint(cfg.start) + p->sharedOffset(i), 6);
      EXPECT_EQ(p->_chesses[i]->getLocalZOrder(), cfg.pieceZ);
    }
    p->quit();
    seconds(0.5);
  }
}

TEST_F(ZvhomeBoardTest, SeededGamePlaysToTheFinishWithAlternatingTurns) {
  MonopolyPopup* p = open(1);
  ASSERT_NE(p, nullptr);
  Handle<MonopolyPopup> h(p->selfAs<MonopolyPopup>());
  rng().seed(12);
  std::vector<int> throwers;
  int ladders = 0, traps = 0;
  std::array<Cell, 3> last = {Cell{}, p->_chesses[1]->_nowLoc, p->_chesses[2]->_nowLoc};
  const MonopolyMapConfig& cfg = p->config();
  MonopolyRole* winner = nullptr;
  for (int f = 0; f < 60 * 600 && h; ++f) {
    if (!p->_touchTag && !p->_isQuit) {
      throwers.push_back(p->_gameIndex);
      tapBoard(p);
      continue;
    }
    Director::instance().step();
    if (!h) break;
    for (int i = 1; i <= 2; ++i) {
      Cell now = p->_chesses[i]->_nowLoc;
      if (now == last[size_t(i)]) continue;
      for (auto& [a, b] : cfg.ladders) ladders += last[size_t(i)] == a && now == b;
      for (auto& [a, b] : cfg.traps) traps += last[size_t(i)] == a && now == b;
      if (now == cfg.finish) winner = p->_chesses[i].get();
      last[size_t(i)] = now;
    }
  }
  EXPECT_FALSE(h) << "the pop-up closes by itself after the game";
  ASSERT_NE(winner, nullptr);
  EXPECT_EQ(logCount("[MONOPOLY] player"), 1);
  ASSERT_GE(throwers.size(), 4u);
  EXPECT_EQ(throwers.front(), 1);
  for (size_t i = 1; i < throwers.size(); ++i) EXPECT_NE(throwers[i], throwers[i - 1]);
  EXPECT_GE(ladders + traps, 1) << "this seed meets a ladder or a trap";
  EXPECT_EQ(soundStarts("sfx26116072"), int(throwers.size()));  // one throw per turn
  EXPECT_FALSE(ml_->_noTouch);
  EXPECT_EQ(ml_->_randMonoIndex, 2);
}

TEST_F(ZvhomeBoardTest, TapsOutsideTheReadyStateDoNothingAndAHandTapThrows) {
  MonopolyPopup* p = open(2);
  ASSERT_NE(p, nullptr);
  tapBoard(p);  // before the hand is out
  EXPECT_EQ(soundStarts("sfx26116072"), 0);
  ASSERT_TRUE(ready(p));
  MonopolyHand* hand = p->_hands[2].get();
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->isFlippedX() == false && p->_hands[1]->isFlippedX());
  expectNear(hand->getPosition(), hand->outPos());
  Point at = hand->getBoundingBoxWorld().center();
  EXPECT_EQ(hand->onTouchBegan(at.x, at.y, {}), int(SIGN_TOUCH_BEGAN_SWALLOWS));
  hand->onTouchEnded(at.x, at.y, {});
  EXPECT_EQ(hand->onTouchBegan(at.x, at.y, {}), int(SIGN_TOUCH_NONE));  // one tap per turn
  tapBoard(p);
  steps(2);
  EXPECT_EQ(soundStarts("sfx26116072"), 1);
  // Hand 2 throws to the upper left; the number comes at 1.657 s, the move at 3.5 s.
  seconds(0.2);
  EXPECT_LT(hand->getPositionX(), hand->outPos().x);
  MonopolyDice* dice = p->_dice.get();
  ASSERT_NE(dice, nullptr);
  seconds(1.35);
  EXPECT_EQ(dice->_number, 0);
  seconds(0.2);
  EXPECT_GE(dice->_number, 1);
  EXPECT_LE(dice->_number, 6);
  EXPECT_EQ(p->_nowDiceNum, dice->_number);
  EXPECT_EQ(dice->getBone("dianshu_1")->getPicture(),
            "bone/shaizi/dianshu_" + std::to_string(dice->_number) + ".png");
  Cell start = p->_chesses[2]->_nowLoc;
  seconds(2.3);
  EXPECT_FALSE(p->_dice);
  EXPECT_NE(p->_chesses[2]->_nowLoc, start);  // the move has begun
}

TEST_F(ZvhomeBoardTest, LaddersTrapsAndTheFinishEndTheMove) {
  MonopolyPopup* p = open(1);
  ASSERT_NE(p, nullptr);
  const MonopolyMapConfig& cfg = p->config();
  ASSERT_TRUE(ready(p));
  // A ladder at the end of the move carries the piece; the turn passes.
  auto [ladderStart, ladderEnd] = cfg.ladders[0];
  MonopolyRole* one = mover(p);
  moveFrom(p, p->_track[trackIndex(p, ladderStart) - 1], 1);
  seconds(1.6);
  EXPECT_EQ(one->_nowLoc, ladderEnd);
  expectNear(one->getPosition(), p->standPoint(ladderEnd));
  EXPECT_EQ(one->getLocalZOrder(), ladderEnd.row * 10 + one->_index);
  EXPECT_EQ(p->_gameIndex, 2);
  EXPECT_EQ(soundStarts("sfx26116075"), 1);
  // Passing over a ladder start does nothing.
  ASSERT_TRUE(ready(p));
  MonopolyRole* two = mover(p);
  size_t li = trackIndex(p, cfg.ladders[1].first);
  moveFrom(p, p->_track[li - 1], 2);
  seconds(1.2);
  EXPECT_EQ(two->_nowLoc, p->_track[li + 1]);
  // A trap whose end holds the other piece: both stand at their shared-cell places.
  ASSERT_TRUE(ready(p));
  auto [trapStart, trapEnd] = cfg.traps[1];
  two->_nowLoc = trapEnd;
  MonopolyRole* mv = mover(p);
  ASSERT_EQ(mv, one);
  moveFrom(p, p->_track[trackIndex(p, trapStart) - 1], 1);
  seconds(0.4 + 1.05 + 0.3);
  EXPECT_EQ(one->_nowLoc, trapEnd);
  expectNear(one->getPosition(), p->standPoint(trapEnd) + p->sharedOffset(1));
  expectNear(two->getPosition(), p->standPoint(trapEnd) + p->sharedOffset(2));
  EXPECT_EQ(soundStarts("sfx26116074"), 1);
  // A number past the finish stops on it and wins.
  ASSERT_TRUE(ready(p));
  Handle<MonopolyPopup> h(p->selfAs<MonopolyPopup>());
  MonopolyRole* last = mover(p);
  moveFrom(p, p->_track[p->_track.size() - 3], 6);
  seconds(1.0);
  EXPECT_EQ(last->_nowLoc, cfg.finish);
  EXPECT_TRUE(p->isGameOver());
  EXPECT_EQ(last->getLocalZOrder(), 15);
  EXPECT_EQ(soundStarts(last->_index == 1 ? "sfx26116077" : "sfx26116076"), 1);
  seconds(2.6);
  EXPECT_FALSE(h);
}

TEST_F(ZvhomeBoardTest, MusicFadesAtTheFinishAndComesBackOnlyWhenOn) {
  struct Row {
    int status;
    bool finish;
    double atEnd, afterQuit;
  };
  for (const Row& row : {Row{2, true, 0, 1}, Row{1, true, 0, 0}, Row{2, false, 1, 1}}) {
    SCOPED_TRACE(row.status * 10 + row.finish);
    ST.setNumber(MainLayer::kSoundStatusKey, row.status);
    MonopolyPopup* p = open(1);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(musicVolume(), row.status == 2 ? 1 : 0);
    Handle<MonopolyPopup> h(p->selfAs<MonopolyPopup>());
    ASSERT_TRUE(ready(p));
    if (row.finish) {
      moveFrom(p, p->_track[p->_track.size() - 2], 1);
      seconds(1.0);
      EXPECT_TRUE(p->isGameOver());
    } else {
      p->quit();
    }
    EXPECT_NEAR(musicVolume(), row.atEnd, 1e-6);
    until([&] { return !h; }, 4);
    EXPECT_FALSE(h);
    EXPECT_NEAR(musicVolume(), row.afterQuit, 1e-6);
    EXPECT_EQ(ml_->_randMonoIndex, 2);  // every close switches the map
    leave();
  }
}

TEST_F(ZvhomeBoardTest, ClosingMidThrowSwitchesTheMapAndStopsTheRoll) {
  MonopolyPopup* p = open(1);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(ready(p));
  tapBoard(p);
  seconds(0.5);
  MonopolyDice* dice = p->_dice.get();
  ASSERT_NE(dice, nullptr);
  SoundHandle roll = dice->_diceSound;
  Handle<MonopolyDice> held = p->_dice;
  p->quit();
  EXPECT_TRUE(isNodeGone(held));
  EXPECT_FALSE(soundSystem().isPlaying(roll));
  seconds(4);
  EXPECT_EQ(soundStarts("sfx26116073"), 0);  // no move starts after the close
  EXPECT_EQ(ml_->_randMonoIndex, 2);
  EXPECT_FALSE(ml_->_noTouch);
  // The next opening uses the other map and player 2 throws first.
  carpet_->onTouchBegan2(0, 0, {});
  seconds(0.35);
  MonopolyPopup* again = current();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->_mapType, 2);
  EXPECT_EQ(again->_gameIndex, 2);
}

TEST_F(ZvhomeBoardTest, CarpetOpensOnlyWhenThePlaceIsFree) {
  MainLayer* ml = enterFloor(2);
  ASSERT_NE(ml, nullptr);
  auto* carpet = findNode<S_monopoly>(ml);
  ASSERT_NE(carpet, nullptr);
  EXPECT_TRUE(carpet->_ignoreDetect);
  EXPECT_EQ(ml->publishedNode<S_monopoly>("_S_monopoly"), carpet);
  LifeTool._fingerNum = 2;  // another finger is down
  carpet->onTouchBegan2(0, 0, {});
  LifeTool._fingerNum = 0;
  ml->_noTouch = true;
  carpet->onTouchBegan2(0, 0, {});
  seconds(0.5);
  EXPECT_FALSE(ml->_popup);
  ml->_noTouch = false;
  carpet->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(ml->_noTouch);  // blocked from the tap on
  seconds(0.1);
  EXPECT_NEAR(carpet->getScaleX(), 0.95f * carpet->_size, 0.03f);
  seconds(0.25);
  EXPECT_NE(dynamic_cast<MonopolyPopup*>(ml->_popup.get()), nullptr);
}

TEST_F(ZvhomeBoardTest, MapIsDrawnAtHalfScaleOnX2Devices) {
  globals.set("DEVICE_MODEL", "x2");
  MonopolyPopup* p = open(1);
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->_tileMap->getScale(), 0.5f);
  expectNear(p->_flag->getPosition(), p->config().flag);
  globals.erase("DEVICE_MODEL");
}

}  // namespace
}  // namespace town::zvhome
