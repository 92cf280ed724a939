// The candy-bubble game's pieces: score and time bars, the egg's swipes and burst, the candy's
// flight and pop, the planet's squash and moons, the line, and the computer that opens the game.
#include "app/luxurymall/node/ESportsComputer.h"
#include "app/luxurymall/node/sweet/PopupSweet.h"
#include "app/luxurymall/node/sweet/SweetPieces.h"
#include "engine/director.h"
#include "host/tools/guide_tool.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

// Steps the game's pieces through short waits and compares positions, pictures, scores and sound
// counts with what should have happened by then. The fixture enters floor 3 first. Single pieces
// go straight onto the mall through onStage(); the egg and candy tests need a running game from
// openGame(), while the computer test taps its way in. Time moves on through run(), so a check
// depends on the sum of the waits before it.
class MallSweetTest : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    enterFloor(3);
    ASSERT_NE(mall(), nullptr);
  }
  static S_computer2* computer() { return findNode<S_computer2>(LifeTool.strip(), "S_computer"); }
  // The game opened and in play (the planet has flown in).
  static PopupSweet* openGame() {
    // Null comes back for a missing computer, a refused opening or a popup of another type, so
    // callers assert on the result before they use it.
    S_computer2* c = computer();
    if (!c || !c->openGame()) return nullptr;
    run(3.5f);
    return dynamic_cast<PopupSweet*>(mall()->_popup.get());
  }
  template <class T>
  static T* onStage(std::shared_ptr<T> n) {
    mall()->addChild(n, 500);
    return n.get();
  }
  static std::string fileOf(Sprite* s) {
    // A null sprite gives an empty name, so the comparison fails instead of crashing. A path
    // without a slash comes back whole, because npos + 1 wraps to 0.
    std::string p = s ? s->getPicture() : "";
    return p.substr(p.find_last_of('/') + 1);
  }
};

TEST_F(MallSweetTest, TheScoreBarLaysItsDigitsOutByTheirCount) {
  ScoreBar* bar = onStage(ScoreBar::make());
  float c = bar->getContentSize().width / 2;
  EXPECT_EQ(fileOf(bar->_num[0].get()), "0.png");
  EXPECT_NEAR(bar->_num[0]->getPositionX(), c, 0.01f);
  EXPECT_TRUE(bar->_num[0]->isVisible());
  EXPECT_FALSE(bar->_num[1]->isVisible());
  // Both lists start with the lowest digit, which stands furthest right: 10 puts "0" at c + 20 and
  // "1" at c - 20. Two digits lie 40 apart, three lie 30 apart, and 1234 shows as 999 because
  // there are three places.
  struct Case {
    int score;
    std::vector<float> xs;
    std::vector<std::string> files;
  } cases[] = {{9, {c}, {"9.png"}},
               {10, {c + 20, c - 20}, {"0.png", "1.png"}},
               {100, {c + 30, c, c - 30}, {"0.png", "0.png", "1.png"}},
               {1234, {c + 30, c, c - 30}, {"9.png", "9.png", "9.png"}}};
  for (const Case& k : cases) {
    bar->_score = k.score;
    bar->showScore();
    for (size_t i = 0; i < k.xs.size(); ++i) {
      EXPECT_NEAR(bar->_num[i]->getPositionX(), k.xs[i], 0.01f) << k.score << " digit " << i;
      EXPECT_EQ(fileOf(bar->_num[i].get()), k.files[i]) << k.score << " digit " << i;
      EXPECT_TRUE(bar->_num[i]->isVisible());
    }
  }
  ScoreBar* fresh = onStage(ScoreBar::make());
  int sounds = started("sfx26110015");
  // Points arrive singly, about ten a second, each with its own sound: 10 by 1.05 s, 20 by 2.05 s.
  // The odd 0.05 s keeps the checks off the moment of a tick.
  fresh->addMany();
  run(1.05f);
  EXPECT_EQ(fresh->_score, 10);
  run(1.0f);
  EXPECT_EQ(fresh->_score, 20);
  EXPECT_EQ(started("sfx26110015"), sounds + 20);
  run(0.2f);
  EXPECT_NEAR(fresh->getScaleX(), 1, 0.01f);
}

TEST_F(MallSweetTest, TheTimeBarFollowsItsCountAndIgnoresValuesWhileLocked) {
  SweetProgressBar* bar = onStage(SweetProgressBar::make());
  FillBar* fill = bar->_bar.get();
  Sprite* roll = bar->_roll.get();
  ASSERT_TRUE(fill && roll);
  float h = bar->fillHeight();
  EXPECT_EQ(fill->getPercentage(), 100);
  EXPECT_EQ(roll->getPositionY(), 283);
  // While locked, setValue() must leave the count at 70 as well as the picture; once unlocked, the
  // same call raises it to 71.
  bar->_canAction = false;
  bar->setValue(0.3f);
  run(0.6f);
  EXPECT_EQ(fill->getPercentage(), 100);
  EXPECT_EQ(roll->getPositionY(), 283);
  EXPECT_EQ(bar->_count, 70);
  bar->_canAction = true;
  bar->setValue(0.5f);
  run(0.6f);
  EXPECT_EQ(bar->_count, 71);
  EXPECT_NEAR(fill->getPercentage(), 50, 0.5f);
  EXPECT_NEAR(roll->getPositionY(), h * 0.5f + 10, 0.5f);
  bar->countDown(1, 2);
  run(2.1f);
  EXPECT_NEAR(fill->getPercentage(), 0, 0.5f);
  EXPECT_NEAR(roll->getPositionY(), 10, 0.5f) << "10 above the bottom line";
  // changeCount() derives the fill from the count: 35 of 70 is 50 percent. It puts the roll at the
  // bare fill height, where setValue() adds 10.
  bar->_count = 35;
  bar->changeCount();
  run(0.25f);
  EXPECT_NEAR(fill->getPercentage(), 50, 0.5f);
  EXPECT_NEAR(roll->getPositionY(), h * 0.5f, 0.5f) << "without the 10";
  float x = bar->getPositionX();
  bar->leave();
  run(0.9f);
  EXPECT_EQ(bar->getPositionX(), x) << "waits a second";
  run(0.7f);
  EXPECT_NEAR(bar->getPositionX(), -100, 0.5f);
  EXPECT_NEAR(roll->getRotation(), 0, 0.01f);
}

TEST_F(MallSweetTest, TheEggCracksWithEightSwipesAndBurstsIntoTwentyPoints) {
  PopupSweet* game = openGame();
  ASSERT_NE(game, nullptr);
  game->timeUp();
  Egg* egg = game->_egg.get();
  ASSERT_NE(egg, nullptr);
  int score = game->score();
  // Waits add up from timeUp(): at 2.3 s a swipe neither scores nor brings the hand, at 2.5 s the
  // egg accepts swipes.
  run(2.3f);
  egg->eggTouchEffect();
  EXPECT_EQ(game->score(), score) << "still forming";
  EXPECT_EQ(GuideTool.hand(game), nullptr);
  run(0.2f);
  EXPECT_NE(GuideTool.hand(game), nullptr) << "formed: the swipe guide";
  const char* cracks[] = {"crack_1.png", "crack_2.png", "crack_3.png", "crack_4.png",
                          "crack_5.png", "crack_6.png", "crack_6.png", "crack_6.png"};
  for (int i = 0; i < 8; ++i) {
    egg->eggTouchEffect();
    EXPECT_EQ(GuideTool.hand(game), nullptr);
    // Each round swipes twice but scores once. The 0.2 s at its end lets the bounce finish, or the
    // next round's first swipe would be lost too.
    egg->eggTouchEffect();  // during the bounce
    EXPECT_EQ(game->score(), score + i + 1);
    EXPECT_EQ(fileOf(egg->_crack.get()), cracks[i]);
    EXPECT_TRUE(egg->_starPar) << "a star burst at most once a second";
    run(0.2f);
  }
  run(1.0f);
  EXPECT_FALSE(egg->_starPar);
  egg->eggTouchEffect();
  EXPECT_TRUE(egg->_bombLock);
  EXPECT_EQ(game->score(), score + 8) << "the ninth gives no point of its own";
  EXPECT_EQ(egg->_crack.get(), nullptr);
  egg->eggTouchEffect();
  // Counted from the ninth swipe, nothing is added at 1.0 s, some points are in at 1.2 s and all
  // twenty at 3.1 s: 8 from swipes + 20 = 28.
  run(1.0f);
  EXPECT_EQ(game->score(), score + 8);
  run(0.2f);
  EXPECT_GT(game->score(), score + 8) << "the shower's points start 1.04 s after";
  run(1.9f);
  EXPECT_EQ(game->score(), score + 28);
  EXPECT_FALSE(egg->isVisible());
  run(1.0f);
  // isNodeGone() is asked first, so _isQuit is read only when the game is reported as still there.
  EXPECT_TRUE(isNodeGone(game) || game->_isQuit) << "the planet left and the game finished";
}

TEST_F(MallSweetTest, CandiesFlyOutBelowOrBesideAndVanishWhenPopped) {
  int bottom = 0;
  for (int i = 0; i < 400; ++i) {
    Point end = Sweet::flyTarget();
    ASSERT_LE(end.y, V.h) << "never through the top";
    bottom += end.y < 0;
  }
  // The targets are random. With even odds 400 draws give about 200 below the screen with a
  // standard deviation of 10, so these limits lie five deviations out.
  EXPECT_GT(bottom, 150);
  EXPECT_LT(bottom, 250);
  PopupSweet* game = openGame();
  ASSERT_NE(game, nullptr);
  auto candy = Sweet::make(3, game);
  game->addChild(candy, 60);
  // The candy must be in the game's list as well as in the tree, because a pop takes it off the
  // list at once but leaves the node to finish its flight.
  game->_sweet.push_back(candy);
  Handle<Sweet> h(candy);
  candy->flyAction();
  run(0.5f);
  candy->touchEffect();
  EXPECT_FALSE(candy->isVisible());
  auto inList = [&] {
    for (auto& s : game->_sweet)
      if (s.get() == h.get()) return true;
    return false;
  };
  EXPECT_FALSE(inList());
  candy->leaveList();
  EXPECT_FALSE(isNodeGone(h.get())) << "its flight ends unseen";
  run(0.55f);
  EXPECT_TRUE(isNodeGone(h.get()));
  auto bob = Sweet::make(1, game);
  game->addChild(bob, 60);
  bob->setPosition(300, 300);
  bob->floatAction();
  run(0.3f);
  EXPECT_GT(bob->getPositionY(), 300);
  run(1.2f);
  EXPECT_NEAR(bob->getPositionY(), 300, 0.01f);
}

TEST_F(MallSweetTest, ThePlanetSquashesOnceAtATimeAndItsMoonsCircle) {
  MainStar* star = onStage(MainStar::make(nullptr));
  Sprite* planet = star->_mainStar.get();
  ASSERT_NE(planet, nullptr);
  star->mainStarScale();
  run(0.15f);
  // This call falls into the first squash and is dropped, so the lock is free and the resting
  // scale 0.85 is back 0.35 s after the first call.
  star->mainStarScale();
  run(0.2f);
  EXPECT_FALSE(star->_mainStarScaleLock);
  EXPECT_NEAR(planet->getScaleX(), 0.85f, 0.001f);
  Sprite* moon = star->_moons[0].get();
  ASSERT_NE(moon, nullptr);
  run(0.05f);
  EXPECT_EQ(moon->getLocalZOrder(), 1) << "towards point 2 it comes in front";
  run(4.0f);  // 4.4 s: eight steps done, the ninth (to point 10) 0.4 s on its way
  EXPECT_EQ(moon->getLocalZOrder(), -1) << "towards point 10 it goes behind";
  // A step lasts 0.5 s, so 0.4 s into the ninth the moon has covered 0.4 / 0.5 = 0.8 of the way
  // between these points.
  Point a = MainStar::orbitPoint(9), b = MainStar::orbitPoint(10);
  EXPECT_NEAR(moon->getPositionX(), a.x + 0.8f * (b.x - a.x), 1.0f);
  EXPECT_NEAR(moon->getPositionY(), a.y + 0.8f * (b.y - a.y), 1.0f);
}

TEST_F(MallSweetTest, TheLineGrowsToItsLengthAndFades) {
  LineNode* line = onStage(LineNode::make("luxurymall/3/static/sweet/line.png", mall()));
  line->initData();
  EXPECT_EQ(line->getScaleX(), 0);
  bool called = false;
  line->drawLine([&] { called = true; });
  run(0.35f);
  EXPECT_TRUE(called);
  EXPECT_NEAR(line->getScaleX(), 1, 0.001f);
  EXPECT_NEAR(line->getScaleY(), 2, 0.001f);
  // With a length given, the target scale is length over picture width; without one, as above, the
  // line grows to scale 1.
  line->initData(250);
  EXPECT_NEAR(line->scaleXNum, 250 / line->getContentSize().width, 0.001f);
  Handle<LineNode> h(std::static_pointer_cast<LineNode>(line->self()));
  line->outStage();
  run(0.6f);
  EXPECT_TRUE(isNodeGone(h.get()));
}

TEST_F(MallSweetTest, TheComputerBouncesAndOpensTheGameAtTwoTenths) {
  S_computer2* c = computer();
  ASSERT_NE(c, nullptr);
  Touches none;
  c->onTouchBegan2(0, 0, none);
  run(0.1f);
  // The tap at 0.1 s hits the touch lock. The popup is still absent then, present at 0.25 s, and
  // the lock is free by 0.35 s.
  c->onTouchBegan2(0, 0, none);
  EXPECT_EQ(mall()->_popup.get(), nullptr);
  run(0.15f);
  auto* game = dynamic_cast<PopupSweet*>(mall()->_popup.get());
  ASSERT_NE(game, nullptr);
  run(0.1f);
  EXPECT_FALSE(c->_touchLock);
  game->onCloseButton();
  run(1);
  c->openComputer();
  c->onTouchBegan2(0, 0, none);
  // A lock that stays open proves the tap was turned away before it could start a bounce. Taps
  // count again once _powerAniMove has cleared.
  EXPECT_FALSE(c->_touchLock) << "the screen blinks: taps are ignored";
  run(0.75f);
  EXPECT_FALSE(c->_powerAniMove);
  c->onTouchBegan2(0, 0, none);
  run(0.3f);
  EXPECT_NE(dynamic_cast<PopupSweet*>(mall()->_popup.get()), nullptr) << "a further game";
}

}  // namespace
}  // namespace town::luxurymall
