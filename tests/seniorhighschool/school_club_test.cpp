// The club floor: its table, the leaves, the shelves and candles, the chess board, the band's
// speaker, track buttons, board and screen, and the drum kit and keyboard.
#include "app/seniorhighschool/node/S_band.h"
#include "app/seniorhighschool/node/S_bandKit.h"
#include "app/seniorhighschool/node/S_checkerboard.h"
#include "app/seniorhighschool/node/S_clubFixtures.h"
#include "host/props/role_poses.h"
#include "school_fixture.h"

namespace town::seniorhighschool::testing {
namespace {

class SchoolClubTest : public SchoolTest {
 protected:
  MainLayer* club(std::initializer_list<Value> list = {}) {
    if (list.size()) {
      // The place is left first, so that its leaving does not write over the list set here.
      if (layer()) {
        game->enterScene("select", Value::table());
        run(0.2f);
      }
      setFloor(2, list);
    }
    return enter(Value::object({{"nowIndex", 2}}));
  }
  static double volume(int index) {
    MainLayer* l = layer();
    if (!l || size_t(index) > l->_musicTable.size()) return -1;
    auto st = soundSystem().state(l->_musicTable[size_t(index - 1)]);
    return st ? st->volume : -1;
  }
  static Value params(LifeNode* n) { return n->_myInfo.get("params"); }
  // The n-th character standing directly on the strip (not in the role bar).
  static GenericRole* floorRole(int nth) {
    for (auto& c : layer()->_bg->getChildren())
      if (auto* r = dynamic_cast<GenericRole*>(c.get()); r && !isNodeGone(r) && --nth == 0) return r;
    return nullptr;
  }
};

TEST_F(SchoolClubTest, TheTableBuildsEveryEntryAndTheSpeakerRaisesTrackOne) {
  MainLayer* ml = club();
  ASSERT_NE(ml, nullptr);
  // Half way through the 0.5 s rise, then all the way.
  EXPECT_GT(volume(1), 0);
  run(0.5f);
  EXPECT_DOUBLE_EQ(volume(1), 1);
  EXPECT_DOUBLE_EQ(volume(2), 0);
  auto* screen = findType<S_band_screen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->chartRunning());
  EXPECT_FALSE(screen->ledRunning());
  game->enterScene("select", Value::table());
  run(0.2f);
  usePackage();
  Value list = saved(2);
  std::function<int(const Value&)> count = [&](const Value& l) {
    int n = 0;
    for (size_t i = 0; i < l.size(); ++i) n += 1 + count(l.at(i).get("child"));
    return n;
  };
  EXPECT_EQ(list.size(), 29u);
  EXPECT_EQ(count(list), 72);
}

TEST_F(SchoolClubTest, SpeakerStatesAndTrackButtons) {
  struct Case {
    const char* what;
    Value params;
    double v1, v2;
    bool chart, rings;
  };
  const Case cases[] = {
      {"saved off", Value::object({{"status", 1}}), 0, 0, false, false},
      {"saved on with track 2", Value::object({{"status", 2}, {"musicIndex", 2}}), 0, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    club({layoutEntry("S_sound2", Point(128, 481.8f), c.params), layoutEntry("S_band_screen", Point(401.6f, 345.3f)),
          layoutEntry("S_band_btnBoard", Point(674.8f, 481.8f)), layoutEntry("S_band_board", Point(786.4f, 364.2f))});
    run(0.6f);
    EXPECT_DOUBLE_EQ(volume(1), c.v1);
    EXPECT_DOUBLE_EQ(volume(2), c.v2);
    auto* screen = findType<S_band_screen>();
    EXPECT_EQ(screen->chartRunning(), c.chart);
    EXPECT_EQ(screen->ledRunning(), c.rings);
  }
  // Off: a track button turns it on with the other track.
  club({layoutEntry("S_sound2", Point(128, 481.8f), Value::object({{"status", 1}})), layoutEntry("S_band_btnBoard", Point(674.8f, 481.8f))});
  auto* speaker = findType<S_sound2>();
  auto* buttons = findType<S_band_btnBoard>();
  ASSERT_TRUE(speaker && buttons);
  EXPECT_EQ(speaker->className(), "S_sound");
  buttons->press(1);
  run(0.6f);
  EXPECT_TRUE(speaker->isOn());
  EXPECT_EQ(speaker->_musicIndex, 2);
  EXPECT_DOUBLE_EQ(volume(2), 1);
  EXPECT_EQ(params(speaker).get("status").asInt(), 2);
  // On: the other button mutes the current track at once and raises the other.
  buttons->press(0);
  run(1 / 60.f);
  EXPECT_DOUBLE_EQ(volume(2), 0);
  EXPECT_EQ(speaker->_musicIndex, 1);
  // Its own lock holds for 0.12 s; the other button is free.
  buttons->press(0);
  EXPECT_EQ(speaker->_musicIndex, 1);
  run(0.15f);
  buttons->press(0);
  EXPECT_EQ(speaker->_musicIndex, 2);
  // A tap switches it off, and the state is saved.
  tap(speaker);
  EXPECT_FALSE(speaker->isOn());
  EXPECT_EQ(params(speaker).get("status").asInt(), 1);
}

TEST_F(SchoolClubTest, ChartStencilIsNotResetByAStop) {
  club({layoutEntry("S_band_screen", Point(401.6f, 345.3f))});
  auto* screen = findType<S_band_screen>();
  ASSERT_NE(screen, nullptr);
  screen->playClipChartAct();
  run(0.85f);
  EXPECT_EQ(screen->_chartTag, 2);
  screen->stopClipChartAct();
  EXPECT_FALSE(screen->_chartWindow->isVisible());
  EXPECT_EQ(screen->_chartWindow->getPosition(), Point(0, 0));
  EXPECT_EQ(screen->_chartTag, 2);
  screen->playLedAct();
  run(1);
  screen->stopLedAct();
  for (auto& r : screen->_rings) {
    EXPECT_FALSE(r->isVisible());
    EXPECT_FLOAT_EQ(r->getScaleX(), 0);
  }
}

TEST_F(SchoolClubTest, LeavesOpenAndCloseAndKeepTheirState) {
  struct Case {
    const char* cls;
    int tag;
    Point openOffset;
  };
  for (Case c : {Case{"S_window2", 1, {-30, -20}}, Case{"S_window2", 2, {30, -20}}, Case{"S_door2", 1, {-50, -28}},
                 Case{"S_door2", 2, {50, -28}}}) {
    SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.tag));
    Point at(500, 300);
    club({layoutEntry(c.cls, at, Value::object({{"tag", c.tag}, {"closePos", Value(at)}}))});
    auto* leaf = findType<S_base_door>();
    ASSERT_NE(leaf, nullptr);
    EXPECT_FALSE(leaf->_isOpen);
    EXPECT_EQ(leaf->getAnchorPoint(), c.tag == 1 ? Point(0, 0.5f) : Point(1, 0.5f));
    run(0.3f);
    tap(leaf);
    EXPECT_TRUE(leaf->_isOpen);
    EXPECT_EQ(leaf->getPosition(), at + c.openOffset);
    // Closing bounces for 0.15 s; a tap then does nothing.
    tap(leaf);
    EXPECT_FALSE(leaf->_isOpen);
    EXPECT_EQ(leaf->getPosition(), at);
    leaf->onTouchBegan2(0, 0, {});
    EXPECT_FALSE(leaf->_isOpen);
    run(0.2f);
    tap(leaf);
    EXPECT_TRUE(leaf->_isOpen);
    enter(Value::object({{"nowIndex", 2}}));
    leaf = findType<S_base_door>();
    EXPECT_TRUE(leaf->_isOpen);
    EXPECT_EQ(leaf->getPosition(), at + c.openOffset);
  }
}

TEST_F(SchoolClubTest, ShelvesTakePropsByTheirAreas) {
  struct Case {
    Size b;
    Point p;
    std::optional<Point> at;
    int z;
  };
  const Case book[] = {
      {{20, 60}, {40, 120}, Point(40, 110), 100},  {{20, 60}, {88, 20}, Point(98, 25), 46},
      {{20, 60}, {175, 30}, Point(185, 30), 52},   {{75, 40}, {40, 20}, std::nullopt, 0},
      {{20, 80}, {40, 20}, std::nullopt, 0},       {{20, 140}, {40, 100}, Point(40, 100), 110},
      {{20, 150}, {40, 100}, std::nullopt, 0},     {{20, 20}, {40, 0}, std::nullopt, 0},
  };
  for (const Case& c : book) {
    SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
    auto lay = S_bookshelf::landing(c.b, c.p);
    ASSERT_EQ(lay.has_value(), c.at.has_value());
    if (!lay) continue;
    EXPECT_FLOAT_EQ(lay->first.x, c.at->x);
    EXPECT_FLOAT_EQ(lay->first.y, c.at->y);
    EXPECT_EQ(lay->second, c.z);
  }
  Size shelf(210, 20);
  EXPECT_EQ(S_window_shelf::landing(shelf, Size(30, 30), Point(100, 50)), Point(100, 35));
  EXPECT_EQ(S_window_shelf::landing(shelf, Size(30, 30), Point(2, 10)), Point(20, 25));
  EXPECT_FALSE(S_window_shelf::landing(shelf, Size(30, 30), Point(100, 0)));
  EXPECT_FALSE(S_window_shelf::landing(shelf, Size(30, 30), Point(210, 10)));
  // A book refused by the book shelf is still closed.
  club({layoutEntry("S_bookshelf", Point(989.9f, 403)), layoutEntry("D_book", Point(600, 100), Value::object({{"status", 1}}))});
  auto* shelfNode = findType<S_bookshelf>();
  auto* b = find("D_book");
  ASSERT_TRUE(shelfNode && b);
  EXPECT_FALSE(shelfNode->staticJudgeNode(b));
  EXPECT_EQ(b->_status, 2);
}

TEST_F(SchoolClubTest, CandlesIgnoreTapsWhileFadingAndSaveAtOnce) {
  for (int tag : {1, 2}) {
    SCOPED_TRACE(tag);
    club({layoutEntry("S_candle_stack", Point(600, 200), Value::object({{"tag", tag}}))});
    auto* c = findType<S_candle_stack>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->_fires.size(), tag == 1 ? 2u : 3u);
    run(0.4f);
    tap(c);
    EXPECT_EQ(c->_status, 2);
    EXPECT_EQ(params(c).get("status").asInt(), 2);
    tap(c);  // within the 0.3 s fade
    EXPECT_EQ(c->_status, 2);
    run(0.35f);
    tap(c);
    EXPECT_EQ(c->_status, 1);
  }
}

TEST_F(SchoolClubTest, ChessBoardSwitchesGamesAndStandsCharactersOnOneFoot) {
  club({layoutEntry("S_checkerboard", Point(2664, -8.5f), Value::object({{"z", -9998}}),
              {layoutEntry("S_checkerboard_btn", Point(26.7f, 110), Value::object({{"tag", 1}})),
               layoutEntry("S_checkerboard_btn", Point(552.1f, 108), Value::object({{"tag", 2}})),
               layoutEntry("D_normal", Point(118.9f, 174), Value::object({{"name", "piece"}})),
               layoutEntry("R_child", Point(450, 60))})});
  auto* board = findType<S_checkerboard>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->_tag, 1);
  // Content shown under the strip, kept as the board's in the layout; buttons stay on it.
  auto* piece = find("D_normal");
  GenericRole* child = nullptr;
  for (auto& c : layer()->_bg->getChildren())
    if (auto* r = dynamic_cast<GenericRole*>(c.get()); r && r->holder() == board) child = r;
  ASSERT_TRUE(piece && child);
  EXPECT_EQ(piece->getParent(), layer()->_bg.get());
  EXPECT_EQ(piece->holder(), board);
  EXPECT_EQ(child->_status, 4);
  EXPECT_EQ(board->_myInfo.get("child").size(), 4u);
  auto* btn = find<S_checkerboard_btn>("S_checkerboard_btn", 2);
  ASSERT_EQ(btn->getParent(), board);
  tap(btn);
  EXPECT_EQ(board->_tag, 2);
  EXPECT_FALSE(btn->_glow->isVisible());
  // A prop is refused; a character near the edge is refused; one on the middle raises foot 5.
  EXPECT_FALSE(board->staticJudgeNode(piece));
  // Picking the character up stands it on both feet and takes it out of the board's content.
  LifeTool.pickNode(child);
  EXPECT_EQ(child->_status, 1);
  EXPECT_EQ(board->_myInfo.get("child").size(), 3u);
  // The game is kept.
  enter(Value::object({{"nowIndex", 2}}));
  EXPECT_EQ(findType<S_checkerboard>()->_tag, 2);
}

TEST_F(SchoolClubTest, DrumsStrikeAndThePlacedCharacterPlaysAlong) {
  club({layoutEntry("S_sound2", Point(128, 481.8f), Value::object({{"status", 1}})),
        layoutEntry("S_band_drum", Point(369.5f, 192.2f), Value::table(),
              {layoutEntry("S_band_drumFront", Point(186.3f, 0)), layoutEntry("S_band_drumLeft", Point(62.2f, 23)),
               layoutEntry("S_band_trayBrace", Point(279.1f, 38.3f), Value::table(),
                     {layoutEntry("S_band_tray", Point(6.5f, 150.5f), Value::object({{"z", -10}}))})}),
        layoutEntry("S_band_piano", Point(515, 65)), layoutEntry("R_child", Point(700, 60)), layoutEntry("R_child", Point(800, 60))});
  auto* kit = findType<S_band_drum>();
  auto* front = findType<S_band_drumFront>();
  auto* tray = findType<S_band_tray>();
  auto* brace = findType<S_band_trayBrace>();
  auto* piano = findType<S_band_piano>();
  ASSERT_TRUE(kit && front && tray && brace && piano);
  EXPECT_EQ(layer()->roleHolder(66), kit);
  EXPECT_EQ(layer()->roleHolder(76), piano);
  // With nobody at the kit a strike only sounds; a second strike within 0.2 s is ignored.
  int n = started("sfx26139002");
  front->playWorkAct();
  front->playWorkAct();
  EXPECT_EQ(started("sfx26139002"), n + 1);
  run(0.25f);
  tray->playWorkAct();
  EXPECT_TRUE(brace->_beatDrumAct);
  // A character at the kit poses at the first strike only.
  GenericRole* drummer = floorRole(1);
  GenericRole* pianist = floorRole(2);
  ASSERT_TRUE(drummer && pianist && drummer != pianist);
  drummer->setPosition(layer()->_bg->convertToNodeSpace(kit->convertToWorldSpace(Point(190, 80))));
  ASSERT_TRUE(kit->staticJudgeNode(drummer));
  run(0.5f);
  EXPECT_FALSE(rolePose::isPlaying(drummer));
  front->playWorkAct();
  EXPECT_TRUE(rolePose::isPlaying(drummer));
  int pose = *kit->_seat.lastPose;
  run(0.3f);
  front->playWorkAct();
  EXPECT_EQ(*kit->_seat.lastPose, pose);
  // A second character is refused by the kit.
  EXPECT_FALSE(kit->staticJudgeNode(pianist));
  LifeTool.pickNode(drummer);
  EXPECT_FALSE(rolePose::isPlaying(drummer));
  EXPECT_EQ(drummer->_status, 1);
  // The keyboard: a character seated on a silent one stands; switched on, it plays.
  pianist->setPosition(layer()->_bg->convertToNodeSpace(piano->convertToWorldSpace(Point(110, 80))));
  ASSERT_TRUE(piano->staticJudgeNode(pianist));
  EXPECT_FALSE(rolePose::isPlaying(pianist));
  piano->checkIsPlayMusic();
  EXPECT_TRUE(piano->_isTurnOn);
  EXPECT_TRUE(rolePose::isPlaying(pianist));
  int first = *piano->_seat.lastPose;
  piano->checkIsPlayMusic();
  EXPECT_FALSE(piano->_isTurnOn);
  EXPECT_FALSE(rolePose::isPlaying(pianist));
  piano->checkIsPlayMusic();
  EXPECT_NE(*piano->_seat.lastPose, first);
  // Kept on: next visit it plays at once.
  enter(Value::object({{"nowIndex", 2}}));
  piano = findType<S_band_piano>();
  EXPECT_TRUE(piano->_isTurnOn);
  EXPECT_TRUE(piano->_breathing);
}

}  // namespace
}  // namespace town::seniorhighschool::testing
