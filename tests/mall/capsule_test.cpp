// The hub's capsule machine: the prize cycle, the gift series, the hand-over of the gifts, the
// ticket counter, a draw's timeline, refusal and closing, and the drum's physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/select/machine/PopupEgg.h"
#include "host/game.h"
#include "host/hub/egg_machine.h"
#include "host/hub/hub_scenes.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_mall(PackageRegistry&);
}

namespace town::capsule {
namespace {

// Shared steps for the tests below: register the mall once, enter the hub with a chosen ticket
// count, open the popup, then compare live globals with stored numbers. The helpers advance game
// time themselves, so a test starts from a popup whose entrance is over.
class CapsuleTest : public testsupport::HomeTestBase {
 protected:
  CapsuleTest() : HomeTestBase("capsule") {}
  void SetUp() override {
    HomeTestBase::SetUp();
    // SetUp runs before each test, but the package registry is a single instance that outlives
    // them, so the mall is registered by the first test only.
    static bool once = false;
    if (!once) {
      once = true;
      register_market_mall(PackageRegistry::instance());
    }
  }
  // The hub with `tickets` stored (nothing stored when negative).
  EggMachine* enterHub(int tickets) {
    if (tickets >= 0) lucky::storeNumber(lucky::kTickets, tickets);
    game->enterScene("select", Value::table());
    run(0.2f);
    return EggMachine::current();
  }
  // Accepts a null machine, so enterHub's result can be passed straight in. A failed entry, a
  // refused opening and a popup of another type all come back as null, which the callers'
  // ASSERT_TRUE(p) catches.
  PopupEgg* openPopup(EggMachine* m) {
    if (!m || !m->openPopup()) return nullptr;
    run(0.5f);  // the entrance
    return dynamic_cast<PopupEgg*>(m->_popup.get());
  }
  void tapSwitch(PopupEgg* p) { tap(p->_switch.get()); }
  // The fallback of -1 tells "never stored" apart from a stored 0.
  static double stored(const char* key) { return lucky::storedNumber(key, -1); }
  static int events(const std::string& name) {
    auto& ev = analytics().events();
    return int(std::count_if(ev.begin(), ev.end(), [&](auto& e) { return e.name == name; }));
  }
  // Searches the record of started sounds, so it stays true after the sound has ended. Use
  // isPlaying for what is audible now.
  static bool played(const std::string& id) {
    auto& r = soundSystem().records();
    return std::any_of(r.begin(), r.end(), [&](auto& s) { return s.id == id && s.op == "start"; });
  }
  static bool popupGone(EggMachine* m) { return !m->_popup || isNodeGone(m->_popup); }
};

TEST_F(CapsuleTest, CycleOfPrizes) {
  const int first[12] = {1, 2, 3, 1, 4, 5, 2, 1, 3, 4, 2, 1};
  int pos = 0;
  // The walk starts from 0, the state before the first draw, so the first pass checks position 1.
  for (int kind : first) {
    pos = nextLuckyPosition(pos);
    EXPECT_EQ(luckyKind(pos), kind) << "position " << pos;
  }
  EXPECT_EQ(nextLuckyPosition(141), 1);
  EXPECT_EQ(luckyKind(141), 4);
  int gifts = 0, beads = 0, tens = 0;
  for (int p = 1; p <= kCycleLength; ++p) {
    int k = luckyKind(p);
    // Kind 1 is a gift and the kinds from 2 up pay beads, hence the shift by two: kind 2 reads
    // kBeads[0] and kind 6 reads kBeads[4].
    if (k == 1) ++gifts;
    else beads += kBeads[k - 2];
    if (k == 6) ++tens;
  }
  EXPECT_EQ(gifts, 47);
  EXPECT_EQ(beads, 256);
  EXPECT_EQ(tens, 4);
}

TEST_F(CapsuleTest, DecisionsStorePositionTicketsAndBeads) {
  auto* m = enterHub(5);
  auto* p = openPopup(m);
  ASSERT_TRUE(p);
  // Position 20 -> 21: ten beads added to the total and stored.
  globals.set(lucky::kPosition, 20);
  globals.set(lucky::kMoney, 7);
  // Storage still holds the 5 tickets from enterHub. Reading 4 back below proves that the decision
  // writes the live count to storage without taking another ticket.
  globals.set(lucky::kTickets, 4);
  p->loadLuckyGift(nullptr);
  EXPECT_EQ(p->lastPrize, 6);
  EXPECT_EQ(stored(lucky::kPosition), 21);
  EXPECT_EQ(stored(lucky::kTickets), 4);
  EXPECT_EQ(stored(lucky::kMoney), 17);
  // 141 wraps to 1, a gift, queued on the machine.
  globals.set(lucky::kPosition, 141);
  p->loadLuckyGift(nullptr);
  EXPECT_EQ(p->lastPrize, 1);
  EXPECT_EQ(stored(lucky::kPosition), 1);
  // With a machine present the gift waits in the machine's list and the popup's own list stays
  // empty. The popup's list is used in the test without a machine.
  EXPECT_EQ(m->_gift.size(), 1u);
  EXPECT_EQ(p->_gift.size(), 0u);
}

TEST_F(CapsuleTest, SeriesOfTwentyWithoutRepeats) {
  auto* p = openPopup(enterHub(1));
  ASSERT_TRUE(p);
  std::set<int> seen;
  for (int i = 0; i < 20; ++i) {
    p->loadGift(nullptr);
    EXPECT_TRUE(seen.insert(p->lastGift).second) << "repeat " << p->lastGift;
  }
  EXPECT_EQ(seen.size(), 20u);
  // The twentieth gift completes the series and empties the list, so the next draw may give any
  // gift again.
  EXPECT_EQ(globals.get(lucky::kSeries).size(), 0u);
  // Numbers out of range and repeats are dropped; a list naming every gift restarts.
  Value given = Value::table();
  for (int n = 1; n <= 19; ++n) given.push(n);
  // 0 and 25 lie outside 1 to 20, 3 is already listed and "x" is no number. With these dropped, 1
  // to 19 remain used and 20 is the only gift left to draw.
  for (Value bad : {Value(0), Value(25), Value(3), Value("x")}) given.push(bad);
  globals.set(lucky::kSeries, given);
  p->loadGift(nullptr);
  EXPECT_EQ(p->lastGift, 20);
  Value full = Value::table();
  for (int n = 1; n <= 20; ++n) full.push(n);
  globals.set(lucky::kSeries, full);
  p->loadGift(nullptr);
  // After a restart the gift is random, so only its lower bound is checked. The list length of 1
  // shows that the twenty old numbers went and the new one was noted.
  EXPECT_GE(p->lastGift, 1);
  EXPECT_EQ(globals.get(lucky::kSeries).size(), 1u);
}

TEST_F(CapsuleTest, HandOverToTheMachineRecordsAllButFoodAndDrink) {
  auto* m = enterHub(1);
  ASSERT_TRUE(m);
  auto& config = lucky::eggConfig();
  ASSERT_EQ(config.size(), 21u);
  int food = 0;
  for (size_t n = 1; n <= 20; ++n) {
    // The gifts are copied because handing them over may write into them, for instance a position,
    // and the catalogue is shared by all later draws. The last check of this test guards that.
    m->_gift.push(config.at(n).deepCopy());
    food += lucky::isFoodOrDrink(config.at(n));
  }
  // Without some food or drink in the catalogue the exclusion below would pass without being
  // exercised.
  EXPECT_GE(food, 2);
  m->appearGift();
  EXPECT_EQ(m->_gift.size(), 0u);
  lucky::CommonStore common;
  Value info = ST.getTable(lucky::kGiftInfo);
  EXPECT_EQ(int(info.size()), 20 - food);
  for (auto& e : info.items()) EXPECT_FALSE(lucky::isFoodOrDrink(e));
  EXPECT_EQ(config.at(1).ref("params").ref("position").isNil(), true);  // the catalogue is untouched
}

TEST_F(CapsuleTest, KeptGiftsAreTheNewestHundred) {
  Value many = Value::table();
  for (int i = 0; i < 130; ++i) many.push(Value::object({{"node", Value("D_doll")}, {"n", Value(i)}}));
  // The result counts the gifts handed in, not those kept: 130 go in, entries 0 to 29 fall out,
  // and the oldest one left is number 30.
  EXPECT_EQ(lucky::recordGifts(many), 130);
  lucky::CommonStore common;
  Value info = ST.getTable(lucky::kGiftInfo);
  ASSERT_EQ(info.size(), 100u);
  EXPECT_EQ(info.at(0).ref("n").asInt(), 30);
}

TEST_F(CapsuleTest, WithoutMachineGiftsDropIntoThePlaceAndAreRecorded) {
  // This scene is entered instead of the hub, so the popup has no machine to hand its gifts to and
  // must place them itself.
  game->enterScene("zvhome", Value::table());
  run(0.5f);
  ASSERT_TRUE(LifeTool.strip());
  auto popup = importNew<PopupEgg>("app.select.machine.PopupEgg");
  ASSERT_TRUE(popup);
  popup->_gift.push(lucky::eggConfig().at(1).deepCopy());  // a doll
  popup->_gift.push(lucky::eggConfig().at(7).deepCopy());  // a drink
  // findNode counts matches from 1, so asking for the next one until none is found gives the
  // number of nodes of that class.
  auto count = [](const char* cls) {
    int n = 0;
    while (findNode(LifeTool.strip(), cls, n + 1)) ++n;
    return n;
  };
  // Counted beforehand because the place may already contain dolls and drinks of its own.
  int dolls = count("D_doll"), drinks = count("D_drinks");
  popup->loadGiftNode();
  run(2);
  EXPECT_EQ(count("D_doll"), dolls + 1);
  EXPECT_EQ(count("D_drinks"), drinks + 1);
  EXPECT_EQ(popup->_gift.size(), 0u);
  lucky::CommonStore common;
  Value info = ST.getTable(lucky::kGiftInfo);
  // Both gifts appear in the place, but the drink is left out of the record, so one entry remains.
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info.at(0).ref("node").asString(), "D_doll");
  EXPECT_TRUE(info.at(0).ref("params").ref("position").isPoint());
}

TEST_F(CapsuleTest, CounterShowsOneOrTwoDigits) {
  auto* p = openPopup(enterHub(1));
  ASSERT_TRUE(p);
  struct Case {
    int count;
    bool ten;
    std::string unit, tens;
  } cases[] = {{0, false, "0", ""}, {7, false, "7", ""}, {12, true, "2", "1"}, {150, true, "9", "9"}};
  // Counts above 99 are shown as 99, as 150 is here, because there are only two digit pictures.
  for (auto& c : cases) {
    p->updateNum(c.count);
    EXPECT_EQ(p->_ten->isVisible(), c.ten) << c.count;
    EXPECT_EQ(p->_unit->getPicture(), "select/3/static/cash/num/" + c.unit + ".png") << c.count;
    if (c.ten) {
      EXPECT_EQ(p->_ten->getPicture(), "select/3/static/cash/num/" + c.tens + ".png");
      EXPECT_FLOAT_EQ(p->_multiple->getPositionX(), 56);
    } else {
      EXPECT_FLOAT_EQ(p->_unit->getPositionX(), 92);
      EXPECT_FLOAT_EQ(p->_multiple->getPositionX(), p->_icon->getContentSize().width / 2 + 5);
    }
  }
}

TEST_F(CapsuleTest, DrawsLastTheirTimeAndTheLastTicketClosesThePopup) {
  auto* m = enterHub(2);
  auto* p = openPopup(m);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->_eggs.size(), 8u);
  tapSwitch(p);  // position 1: a gift
  EXPECT_TRUE(p->_switchOpen);
  EXPECT_EQ(globals.number(lucky::kTickets), 1);
  // A tap takes the ticket from the live count only. Storage follows when the prize is decided, so
  // a draw broken off earlier costs nothing.
  EXPECT_EQ(stored(lucky::kTickets), 2);  // nothing stored before the prize
  // Three frames short of ten seconds the switch must still be on, and the next 0.1 s crosses the
  // limit. A bead draw, checked the same way below, lasts eleven.
  run(10.0f - 3 / 60.f);
  EXPECT_TRUE(p->_switchOpen);
  EXPECT_EQ(p->lastPrize, 1);
  run(0.1f);
  EXPECT_FALSE(p->_switchOpen);
  tapSwitch(p);  // position 2: one bead
  run(11.0f - 3 / 60.f);
  EXPECT_TRUE(p->_switchOpen);
  run(0.1f);
  EXPECT_FALSE(p->_switchOpen);
  EXPECT_EQ(p->lastPrize, 2);
  EXPECT_FALSE(p->_isQuit);
  // Read now because the popup is gone by the end of the test. The second draw paid a bead, so
  // lastGift still names the gift of the first.
  bool food = lucky::isFoodOrDrink(lucky::eggConfig().at(size_t(p->lastGift)));
  run(3.1f);
  EXPECT_FALSE(p->_isQuit);
  run(0.2f);
  EXPECT_TRUE(p->_isQuit);
  run(1);
  EXPECT_TRUE(popupGone(m));
  EXPECT_EQ(stored(lucky::kTickets), 0);
  EXPECT_EQ(stored(lucky::kPosition), 2);
  EXPECT_EQ(stored(lucky::kMoney), 1);
  EXPECT_EQ(events("recordzvtwmk005"), 2);
  lucky::CommonStore common;
  EXPECT_EQ(ST.getTable(lucky::kGiftInfo).size(), food ? 0u : 1u);
}

TEST_F(CapsuleTest, NoTicketIsRefusedAndThePopupCloses) {
  auto* m = enterHub(0);
  auto* p = openPopup(m);
  ASSERT_TRUE(p);
  tapSwitch(p);
  EXPECT_TRUE(played("sfx26103106"));
  EXPECT_FALSE(p->_switchOpen);
  EXPECT_EQ(events("recordzvtwmk005"), 0);
  run(0.5f);
  EXPECT_FALSE(p->_isQuit);
  run(0.2f);
  EXPECT_TRUE(p->_isQuit);
  run(0.5f);
  EXPECT_TRUE(popupGone(m));
  EXPECT_EQ(stored(lucky::kTickets), 0);
}

TEST_F(CapsuleTest, SecondTapDuringADrawClosesAndLosesNoTicket) {
  auto* m = enterHub(2);
  auto* p = openPopup(m);
  ASSERT_TRUE(p);
  tapSwitch(p);
  run(1);
  tapSwitch(p);
  run(2);
  EXPECT_TRUE(popupGone(m));
  EXPECT_EQ(stored(lucky::kTickets), 2);
  // Position was never stored in this test, so -1 shows that the broken-off draw decided no prize.
  // The live ticket count is back at 2 as well.
  EXPECT_EQ(stored(lucky::kPosition), -1);
  EXPECT_EQ(globals.number(lucky::kTickets), 2);
  EXPECT_EQ(m->_gift.size(), 0u);
  lucky::CommonStore common;
  EXPECT_TRUE(ST.getTable(lucky::kGiftInfo).isNil());
}

TEST_F(CapsuleTest, ClosingDuringTheSpinStopsEverything) {
  auto* m = enterHub(1);
  auto* p = openPopup(m);
  ASSERT_TRUE(p);
  tapSwitch(p);
  run(1.6f);
  // The shared pointer keeps the popup alive after it leaves the scene. Without it the checks on
  // its world, bodies and last prize would read a destroyed object.
  auto keep = p->selfAs<PopupEgg>();  // looked at after its removal
  SoundHandle machine = p->_sound;
  ASSERT_TRUE(machine.valid());
  EXPECT_TRUE(soundSystem().isPlaying(machine));
  EXPECT_EQ(std::count_if(p->bodyLinks().begin(), p->bodyLinks().end(), [](auto& b) { return b.pick; }), 3);
  p->onCloseButton();
  run(0.25f);
  EXPECT_TRUE(p->_isQuit);
  run(1);
  EXPECT_FALSE(keep->_world);
  EXPECT_TRUE(keep->bodyLinks().empty());
  EXPECT_FALSE(keep->_empty);
  EXPECT_EQ(keep->lastPrize, 0);
  EXPECT_FALSE(soundSystem().isPlaying(machine));
  auto& rec = soundSystem().records();
  // A sound that merely ran out would also be silent, so the record must show an explicit stop for
  // this handle.
  EXPECT_TRUE(std::any_of(rec.begin(), rec.end(), [&](auto& r) { return r.handle == machine.id() && r.op == "stop"; }));
  EXPECT_FALSE(played("sfx26103104"));
  EXPECT_TRUE(popupGone(m));
  EXPECT_EQ(stored(lucky::kTickets), 1);
}

TEST_F(CapsuleTest, EggsStayInsideTheDrum) {
  auto* p = openPopup(enterHub(1));
  ASSERT_TRUE(p);
  tapSwitch(p);  // the picks stir them too
  run(10);
  // The drum's box, a little wider than its edge points.
  for (auto& h : p->_eggs) {
    ASSERT_TRUE(h);
    // The limits form a square of 290 units centred on (480, 250), which leaves the eggs a little
    // room beyond the drum's edge points.
    Point e = h->getPosition();
    EXPECT_GT(e.x, 335);
    EXPECT_LT(e.x, 625);
    EXPECT_GT(e.y, 105);
    EXPECT_LT(e.y, 395);
  }
  // They have fallen to the drum's floor half.
  float lowest = 1e9f;
  for (auto& h : p->_eggs) lowest = std::min(lowest, h->getPositionY());
  EXPECT_LT(lowest, 200);
}

}  // namespace
}  // namespace town::capsule
