// The home's screens: programme states by tap, the living-room television's disc rule, the
// wardrobe television's flight scene and the computer's screen pictures.
#include <string>

#include "app/zvhome/node/S_tv.h"
#include "app/zvhome/node/S_tvCabinet_drawer.h"
#include "zvhome_ground_fixture.h"

namespace town::zvhome::test {
namespace {

class TvTest : public GroundFloorTest {
 protected:
  // The living-room set: the cabinet with its drawer and the television on it.
  S_tv* enterLivingRoom(int status = 1) {
    enter(layout({layoutEntry(
        "S_tvCabinet", {600, 100}, Value::object({{"z", -9600}}),
        {layoutEntry("S_tvCabinet_drawer", {141.2f, 31.3f}, Value::object({{"z", 50}})),
         layoutEntry("S_tv", {140, 118}, Value::object({{"tag", 1}, {"status", status}, {"z", 60}}))})}));
    return find<S_tv>("S_tv");
  }
  S_tv* enterScreen(int tag, int status) {
    enter(layout({layoutEntry("S_testHolder", {500, 100}, Value::object({{"z", -9600}}),
                        {layoutEntry("S_tv", {300, 100},
                               Value::object({{"tag", tag}, {"status", status}, {"z", 60}}))})}));
    return find<S_tv>("S_tv");
  }
  static S_tvCabinet_drawer* drawer() { return find<S_tvCabinet_drawer>("S_tvCabinet_drawer"); }
  static void holdDisc(int programme) {
    drawer()->_haveCdID = programme ? Value(programme) : Value(false);
  }
  // States reached by taps, starting from the current one.
  std::vector<int> taps(S_tv* tv, int n) {
    std::vector<int> seen;
    for (int i = 0; i < n; ++i) {
      tap(tv);
      run(0.1f);
      seen.push_back(tv->_status);
    }
    return seen;
  }
  // Programme pictures shown in the screen's parent (`prefix` picks the screen's kind).
  static int screens(Node* parent, const std::string& prefix) {
    int n = 0;
    for (auto& c : parent->getChildren())
      if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->getPicture().rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

TEST_F(TvTest, WithoutADiscTheLivingRoomTelevisionAlternatesProgrammeOneAndOff) {
  S_tv* tv = enterLivingRoom();
  ASSERT_NE(tv, nullptr);
  EXPECT_EQ(layer()->publishedNode<S_tv>("_tv"), tv);
  EXPECT_EQ(taps(tv, 4), (std::vector<int>{5, 1, 5, 1}));
  EXPECT_GE(sounds("sfx26116054"), 4);  // the control click
}

TEST_F(TvTest, ADiscInTheDrawerPicksTheProgrammeAndPowersStraightIntoIt) {
  S_tv* tv = enterLivingRoom();
  holdDisc(3);
  int before = sounds("sfx26116021");
  EXPECT_EQ(taps(tv, 3), (std::vector<int>{3, 5, 3}));
  EXPECT_EQ(sounds("sfx26116021"), before + 2);
  holdDisc(4);
  EXPECT_EQ(taps(tv, 3), (std::vector<int>{4, 5, 4}));
}

TEST_F(TvTest, TheDrawerForcesAProgrammeAndTakingTheDiscOutSwitchesItOff) {
  S_tv* tv = enterLivingRoom(5);
  holdDisc(3);
  tvUpdateStatus(3);  // the disc goes in while the screen is off
  EXPECT_EQ(tv->_status, 3);
  holdDisc(0);
  tvUpdateStatus(std::nullopt);  // and comes out again: 3 goes through 4 to off
  EXPECT_EQ(tv->_status, 5);
  holdDisc(4);
  tvUpdateStatus(4);
  holdDisc(0);
  tvUpdateStatus(std::nullopt);
  EXPECT_EQ(tv->_status, 5);
  // A disc without a programme of this screen changes nothing.
  tvUpdateStatus(9);
  EXPECT_EQ(tv->_status, 5);
}

TEST_F(TvTest, TheScreenComesBackInTheStateItWasLeftIn) {
  S_tv* tv = enterLivingRoom();
  tap(tv);
  ASSERT_EQ(tv->_status, 5);
  revisit();
  tv = find<S_tv>("S_tv");
  EXPECT_EQ(tv->_status, 5);
  EXPECT_EQ(params(tv).get("status").asInt(), 5);
  EXPECT_FALSE(tv->_tvShow);  // dark: no programme picture
}

struct StateCase {
  int tag, start;
  std::vector<int> seen;
};

class ScreenStates : public TvTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ScreenStates, TapsSkipProgrammeTwoAndEndOnTheOffState) {
  const StateCase& c = GetParam();
  S_tv* tv = enterScreen(c.tag, c.start);
  ASSERT_NE(tv, nullptr);
  EXPECT_EQ(taps(tv, int(c.seen.size())), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenStates,
                         ::testing::Values(StateCase{2, 4, {1, 3, 4, 1}},
                                           StateCase{3, 1, {3, 4, 1, 3}},
                                           StateCase{3, 2, {3, 4, 1}}));

TEST_F(TvTest, TheWardrobeTelevisionPowersOnIntoProgrammeOneWithItsSound) {
  S_tv* tv = enterScreen(2, 4);
  EXPECT_FALSE(tv->_tvShow);
  tap(tv);
  EXPECT_EQ(tv->_status, 1);
  EXPECT_EQ(sounds("sfx26116055"), 1);
}

TEST_F(TvTest, TheFlightSceneWrapsItsPiecesAndGoesWithTheProgramme) {
  S_tv* tv = enterScreen(2, 3);
  ASSERT_FALSE(tv->_animPieces.empty());
  run(3);  // long enough for the front column to pass -20 and wrap
  for (auto& h : tv->_animPieces) {
    Node* piece = h.get();
    ASSERT_NE(piece, nullptr);
    EXPECT_GE(piece->getPositionX(), -20);
    EXPECT_LE(piece->getPositionX(), 185);
  }
  tap(tv);  // off
  EXPECT_EQ(tv->_status, 4);
  EXPECT_TRUE(tv->_animPieces.empty());
  for (const char* piece : {"plane", "column", "cloud"})
    EXPECT_EQ(screens(tv->_clip.get(), std::string("zvhome/2/static/tv/anim/3/") + piece), 0)
        << piece;
}

TEST_F(TvTest, TheComputerSwitchedOffAndOnInQuickSuccessionShowsExactlyOneScreen) {
  S_tv* tv = enterScreen(3, 1);
  const std::string prefix = "zvhome/1/static/computer/screen/";
  EXPECT_EQ(screens(tv->_body.get(), prefix), 1);
  for (int i = 0; i < 3; ++i) {  // 3, off, 1 within a few frames
    tap(tv);
  }
  EXPECT_EQ(tv->_status, 1);
  run(1);
  EXPECT_EQ(screens(tv->_body.get(), prefix), 1);
}

TEST_F(TvTest, APropDroppedOnTheComputerStandsOnItsParentJustBelowIt) {
  enter(layout({layoutEntry("S_testHolder", {500, 100}, Value::object({{"z", -9600}}),
                      {layoutEntry("S_tv", {300, 100}, Value::object({{"tag", 3}, {"z", 60}}))}),
                layoutEntry("D_cup", {150, 60}, sized(40, 30))}));
  auto* tv = find<S_tv>("S_tv");
  auto* holder = find("S_testHolder");
  LifeNode* cup = find("D_cup");
  drop(cup, tv, {100, 50});
  ASSERT_EQ(cup->getParent(), holder);
  float y = bottomIn(cup, holder).y;
  EXPECT_GE(y, 100 - 10 - 0.05f);
  EXPECT_LE(y, 100 - 5 + 0.05f);
}

}  // namespace
}  // namespace town::zvhome::test
