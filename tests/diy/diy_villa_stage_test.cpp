// The villa stage's decorations: the discs' tap (a 5-unit move still toggles, 6 does not), the
// notes and the pulse, the belt's neighbouring bulbs, the spotlights' ranges, and no drops.
#include "diy_fixture.h"

#include "app/diyvilla/node/S_stageDecor.h"
#include "app/diyvilla/node/S_stageScreen.h"
#include "host/services/sound.h"

namespace town::testsupport {
namespace {

// The setup enters floor 2 afresh for each test, and the stage and screen fixtures further down
// derive from this class to reuse it. Deriving brings along only the setup, as googletest does not
// rerun a base fixture's tests.
class VillaStageDecorTest : public DiyTest {
 protected:
  void SetUp() override {
    DiyTest::SetUp();
    game->enterScene("diyvilla", Value::object({{"nowIndex", 2}}));
    run(1.0f);
    hideFixedBars();
  }
};

TEST_F(VillaStageDecorTest, DiscsToggleOnAStillTapAndSendNotesWhilePlaying) {
  auto* disk = findNode<diyvilla::S_disk>(LifeTool.strip(), "S_disk");
  ASSERT_NE(disk, nullptr);
  EXPECT_EQ(disk->_status, 1);
  EXPECT_EQ(disk->_particles.size(), 6u);
  EXPECT_NE(disk->_diskAct, 0);
  struct Case {
    float dx;
    int status;
  };
  // The cases share one disc, so their order matters: from status 1 the 5-unit move switches it to
  // 2, the 6-unit move leaves it at 2, and the still tap brings it back to 1.
  for (const Case& c : {Case{5, 2}, Case{6, 2}, Case{0, 1}}) {
    SCOPED_TRACE(c.dx);
    disk->onTouchBegan2(100, 100, {});
    disk->onTouchMoved2(100 + c.dx, 100, {});
    disk->onTouchEnded2(100 + c.dx, 100, {});
    EXPECT_EQ(disk->_status, c.status);
  }
  // Six again after going off and on; a restart that added notes without dropping the old ones
  // would give more.
  EXPECT_EQ(disk->_particles.size(), 6u);
  Value toy = layoutEntry("D_toy", disk->getPosition());
  EXPECT_FALSE(disk->staticJudgeNode(LifeTool.loadUIAndChild(toy, LifeTool.strip())));
}

TEST_F(VillaStageDecorTest, NeighbouringBulbsAlwaysDiffer) {
  auto* belt = findNode<diyvilla::S_light_belt>(LifeTool.strip(), "S_light_belt");
  ASSERT_NE(belt, nullptr);
  ASSERT_EQ(belt->_dots.size(), 25u);
  EXPECT_EQ(belt->_dots[3]._index, 1);
  for (int step = 0; step < 6; ++step) {
    for (size_t i = 0; i + 1 < belt->_dots.size(); ++i) {
      // Six characters cover a four-character extension such as .png and the two characters before
      // it. A shorter picture name would make substr throw, because the unsigned subtraction wraps
      // round.
      std::string a = belt->_dots[i].node->getPicture(), b = belt->_dots[i + 1].node->getPicture();
      EXPECT_NE(a.substr(a.size() - 6), b.substr(b.size() - 6)) << i;
    }
    run(0.1f);
  }
  Director::instance().endRunningScene();
  Value l = SavedLayouts::instance().list("59", 2);
  for (auto& e : l.items())
    if (e.get("node").asString() == "S_light_belt") {
      EXPECT_EQ(e.get("params").get("status").asInt(), 1);
    }
}

TEST_F(VillaStageDecorTest, SpotlightRangesByTag) {
  // Fifty draws per tag, since the angles may fall anywhere in their range. Tag 3 mirrors tag 2
  // with the ends swapped: 0 to 10 becomes -10 to 0, and -35 to -25 becomes 25 to 35.
  for (int i = 0; i < 50; ++i) {
    auto [a1, b1] = diyvilla::S_stage_light::swingAngles(1);
    EXPECT_TRUE(a1 >= -20 && a1 <= -10 && b1 >= 10 && b1 <= 20);
    auto [a2, b2] = diyvilla::S_stage_light::swingAngles(2);
    EXPECT_TRUE(a2 >= 0 && a2 <= 10 && b2 >= -35 && b2 <= -25);
    auto [a3, b3] = diyvilla::S_stage_light::swingAngles(3);
    EXPECT_TRUE(a3 >= 25 && a3 <= 35 && b3 >= -10 && b3 <= 0);
  }
}

}  // namespace
}  // namespace town::testsupport

#include "app/diyvilla/node/S_stage.h"
#include "host/props/generic_role.h"

namespace town::testsupport {
namespace {

class VillaStageTest : public VillaStageDecorTest {
 protected:
  diyvilla::S_stage* stage() { return findNode<diyvilla::S_stage>(LifeTool.strip(), "S_stage"); }
  // A character released with its feet at `local` of the stage.
  static GenericRole* dancer(Node* s, Point local, const std::string& cls = "R_adult") {
    // The node has to be loaded before it can be measured, so it starts at the origin and is
    // shifted afterwards by the distance between its feet and the wanted point.
    Value e = layoutEntry(cls, Point(0, 0));
    LifeNode* n = LifeTool.loadUIAndChild(e, LifeTool.strip());
    Rect box = n->getInteractiveBox();
    // Both points are converted to strip space before subtracting, so the strip's own scroll
    // offset cancels out and the shift is in the units setPosition uses.
    Point d = LifeTool.strip()->convertToNodeSpace(s->convertToWorldSpace(local)) -
              LifeTool.strip()->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
    n->setPosition(n->getPosition() + d);
    return dynamic_cast<GenericRole*>(n);
  }
};

TEST_F(VillaStageTest, DancesVaryAndFireworksWaitASecond) {
  auto* s = stage();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(layer()->_roleStaticNode[73].get(), s);
  int fire = starts("sfx26152126");
  std::vector<int> dances;
  for (int i = 0; i < 4; ++i) {
    GenericRole* r = dancer(s, Point(200 + 150 * float(i), 150));
    ASSERT_TRUE(s->staticJudgeNode(r));
    run(0.5f);
    EXPECT_EQ(r->getParent(), s);
    dances.push_back(r->_danceId);
  }
  // The four drops come at 0, 0.5, 1.0 and 1.5 s, so a count of two means the middle drops fired
  // nothing.
  EXPECT_EQ(starts("sfx26152126") - fire, 2);  // 0 s and 1.5 s: two firings in 2 s
  EXPECT_NE(dances[0], dances[1]);
  EXPECT_NE(dances[1], dances[2]);
  EXPECT_NE(dances[0], dances[2]);
  // The fourth dance must differ only from the one just before it; it may repeat the first or
  // second.
  EXPECT_NE(dances[3], dances[2]);
  for (int d : dances) EXPECT_GE(d, 1);
  // Refused: feet 20 or less above the bottom, a flying cloak; a baby stands without dancing.
  EXPECT_FALSE(s->staticJudgeNode(dancer(s, Point(300, 10))));
  // The feet are at 150, the height accepted for the dancers above, so a refusal here comes from
  // the cloak and not from the position.
  GenericRole* caped = dancer(s, Point(300, 150));
  Value cloak = layoutEntry("D_fly_cloak", Point(0, 0));
  if (LifeNode* c = LifeTool.loadUIAndChild(cloak, caped); c && c->_categoryName == "d_fly_cloak") {
    EXPECT_FALSE(s->staticJudgeNode(caped));
  }
  GenericRole* baby = dancer(s, Point(400, 150), "R_baby");
  EXPECT_TRUE(s->staticJudgeNode(baby));
  run(0.5f);
  // 0 stands for no dance, while the dancers above had at least 1.
  EXPECT_EQ(baby->_danceId, 0);
  // Lifting one off stops its dance.
  auto* first = findNode<GenericRole>(s, "R_adult");
  // No frames run between this call and the check, so the dance has to be cleared within the call
  // itself.
  s->roleTouchBegan(first);
  EXPECT_EQ(first->_danceId, 0);
}

TEST_F(VillaStageTest, SavedDancersDanceAgainWithoutFireworks) {
  auto* s = stage();
  s->staticJudgeNode(dancer(s, Point(300, 150)));
  run(0.6f);
  Director::instance().endRunningScene();
  // Counted after the first scene has ended, so the firework of the original drop is not mistaken
  // for one set off by the restored dancer.
  int fire = starts("sfx26152126");
  game->enterScene("diyvilla", Value::object({{"nowIndex", 2}}));
  run(1.0f);
  auto* r = findNode<GenericRole>(stage(), "R_adult");
  ASSERT_NE(r, nullptr);
  EXPECT_GT(r->_danceId, 0);
  EXPECT_EQ(starts("sfx26152126"), fire);
}

// ---------------- The stage screen ----------------

class VillaScreenTest : public VillaStageDecorTest {
 protected:
  diyvilla::S_stage_screen* screen() { return findNode<diyvilla::S_stage_screen>(LifeTool.strip(), "S_stage_screen"); }
  // A still tap on the screen.
  static void tapScreen(diyvilla::S_stage_screen* s) {
    s->onTouchBegan2(100, 100, {});
    s->onTouchEnded2(100, 100, {});
  }
  static std::string lastTrack() {
    std::string id;
    // Records are read in order and the last match wins, so this is the music started most
    // recently, or an empty string if none was. The rfind from position 0 is a prefix test.
    for (auto& r : soundSystem().records())
      if (r.op == "start" && r.id.rfind("bgm", 0) == 0) id = r.id;
    return id;
  }
};

TEST_F(VillaScreenTest, ATapSwitchesTheShowAndTheMusicAndTheModeIsKept) {
  auto* s = screen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(layer()->publishedNode<Node>("_stageScreen"), s);
  EXPECT_EQ(s->_bgmTag, 1);
  EXPECT_EQ(s->_roles.size(), 6u);
  EXPECT_EQ(s->_prosodies.size(), 14u);
  EXPECT_TRUE(s->_rings.empty());
  EXPECT_EQ(lastTrack(), "bgm26164006");  // the stage song, not in Chinese
  tapScreen(s);
  EXPECT_EQ(s->_bgmTag, 2);
  // The two shows do not overlap: switching removes the six figures and brings eight rings.
  EXPECT_TRUE(s->_roles.empty());
  EXPECT_EQ(s->_rings.size(), 8u);
  EXPECT_EQ(lastTrack(), "bgm26164001");
  tapScreen(s);  // within 0.2 s: ignored
  EXPECT_EQ(s->_bgmTag, 2);
  run(0.25f);
  EXPECT_FALSE(s->_touchTag);
  // A touch that slides sideways switches nothing.
  s->onTouchBegan2(100, 100, {});
  s->onTouchMoved2(120, 100, {});
  s->onTouchEnded2(120, 100, {});
  EXPECT_EQ(s->_bgmTag, 2);
  // A slide must not start the 0.2 s lock either, or the next real tap would be lost.
  EXPECT_FALSE(s->_touchTag);
  // Kept over a visit: the club show runs and the villa's music stays wherever the view is.
  Director::instance().endRunningScene();
  game->enterScene("diyvilla", Value::object({{"nowIndex", 2}}));
  run(1.5f);
  s = screen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->_bgmTag, 2);
  EXPECT_EQ(s->_rings.size(), 8u);
  EXPECT_EQ(lastTrack(), "bgm26164001");
  LifeTool.strip()->setPositionX(LifeTool.strip()->maxX);
  run(0.5f);
  EXPECT_EQ(lastTrack(), "bgm26164001");
}

TEST_F(VillaScreenTest, FiguresChangePoseTogetherAndBarsAlwaysMove) {
  auto* s = screen();
  ASSERT_NE(s, nullptr);
  std::vector<int> levels;
  for (auto& b : s->_bars) levels.push_back(b.level);
  run(0.1f);
  // Each bar must be exactly one level up or down from its copy, so none may pause, even at the
  // top or bottom of its range.
  for (size_t i = 0; i < s->_bars.size(); ++i) EXPECT_EQ(std::abs(s->_bars[i].level - levels[i]), 1) << i;
  run(2.2f - 0.1f - 0.15f);  // just after the first pose change (2.0 s)
  int plain = 0;
  for (int i = 1; i <= 6; ++i) {
    // Figures are numbered from 1 but stored from 0, hence the i - 1.
    Sprite* f = s->_roles[i - 1].get();
    plain += f->getPicture() == diyvilla::S_stage_screen::figurePicture(i, false);
  }
  EXPECT_EQ(plain, 0);  // the first pass shows the dance pictures
  run(2.2f);
  for (int i = 1; i <= 6; ++i) {
    Sprite* f = s->_roles[i - 1].get();
    EXPECT_EQ(f->getPicture(), diyvilla::S_stage_screen::figurePicture(i, false)) << i;
  }
  EXPECT_FLOAT_EQ(s->_roles[3]->getPositionX(), 265.2f);
}

TEST_F(VillaScreenTest, RingEightStartsAfterThreeAndAHalfSeconds) {
  auto* s = screen();
  tapScreen(s);
  // Fetched after the tap, because the ring list is empty during the first show.
  Sprite* ring8 = s->_rings[7].get();
  run(3.45f);
  EXPECT_FLOAT_EQ(ring8->getScaleX(), 0);
  // This reaches 5.55 s after the tap, about 2.05 s into the ring's growth, when it must be
  // visible but still short of scale 1.5.
  run(0.1f + 2.0f);
  EXPECT_GT(ring8->getScaleX(), 0);
  EXPECT_LT(ring8->getScaleX(), 1.5f);
}

}  // namespace
}  // namespace town::testsupport
