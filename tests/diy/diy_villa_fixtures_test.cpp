// The villa's doors, windows and fixtures: the side placement of drops on the glass doors (both
// halves, characters and items, mirrored doors, open doors), the kitchen sill's ten items, the
// window sill's one seated character, and the states kept from visit to visit.
#include "diy_fixture.h"

#include "app/diyvilla/node/S_fixtures.h"
#include "host/props/generic_role.h"
#include "host/tools/tool.h"

namespace town::testsupport {
namespace {

class VillaFixturesTest : public DiyTest {
 protected:
  void villa(int floor, float x) {
    game->enterScene("diyvilla", Value::object({{"nowIndex", floor}, {"nowBgPoint", Value(Point(x, 0))}}));
    run(1.0f);
    hideFixedBars();
  }
  // A node whose bottom centre stands at `local` of `holder`.
  static LifeNode* at(const std::string& cls, Node* holder, Point local) {
    Value e = layoutEntry(cls, Point(0, 0));
    LifeNode* n = LifeTool.loadUIAndChild(e, LifeTool.strip());
    Rect box = n->getCascadeBoundingBoxWorld();
    Point want = holder->convertToWorldSpace(local);
    Point shift = want - Point(box.getMidX(), box.getMinY());
    n->setPosition(n->getPosition() + LifeTool.strip()->convertToNodeSpace(shift) -
                   LifeTool.strip()->convertToNodeSpace(Point(0, 0)));
    return n;
  }
};

TEST_F(VillaFixturesTest, GlassDoorsSetDropsDownBesideThem) {
  villa(1, -2000);
  for (int tag : {1, 2}) {
    auto* door = findNode<diyvilla::S_glassdoor>(LifeTool.strip(), "S_glassdoor", 1, tag);
    ASSERT_NE(door, nullptr) << tag;
    EXPECT_EQ(door->getScaleX() < 0, tag == 2);
    float cw = door->getContentSize().width;
    struct Case {
      const char* cls;
      float rx;
      float dx;  // landing x minus door x, without the node's width
      float wSign;
    };
    const Case cases[] = {{"R_adult", cw * 0.75f, 0, 1}, {"R_adult", cw * 0.25f, -50, -1},
                          {"D_toy", cw * 0.75f, 100, 1}, {"D_toy", cw * 0.25f, -100, -1}};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.cls) + " tag " + std::to_string(tag) + " rx " + std::to_string(c.rx));
      LifeNode* n = at(c.cls, door, Point(c.rx, 200));
      ASSERT_TRUE(door->staticJudgeNode(n));
      float w = n->getBoundingBoxWorld().size.width;
      run(1.0f);
      Point off = Tool.getChangeAnchorOffset(n, Point(0.5f, 0));
      EXPECT_NEAR(n->getPositionX() - off.x, door->getPositionX() + c.dx + c.wSign * w, 1.0f);
      n->removeFromPlay();
    }
  }
  // An open door takes nothing.
  auto* door = findNode<diyvilla::S_glassdoor>(LifeTool.strip(), "S_glassdoor");
  door->_openTag = 1;
  LifeNode* toy = at("D_toy", door, Point(40, 200));
  EXPECT_FALSE(door->staticJudgeNode(toy));
}

TEST_F(VillaFixturesTest, KitchenSillHoldsTenItems) {
  villa(2, -3700);
  auto* sill = findNode<diyvilla::S_window>(LifeTool.strip(), "S_window");
  ASSERT_NE(sill, nullptr);
  sill->setContentSize(Size(460, 120));
  for (int i = 0; i < 11; ++i) {
    LifeNode* toy = at("D_toy", sill, Point(60 + 30 * float(i), 60));
    ASSERT_TRUE(sill->staticJudgeNode(toy)) << i;
    run(0.4f);
    EXPECT_EQ(toy->getParent() == sill, i < 10) << i;
    if (toy->getParent() == sill) {
      Point off = Tool.getChangeAnchorOffset(toy, Point(0.5f, 0));
      EXPECT_GE(toy->getPositionY() - off.y, 8 - 0.01f);
      EXPECT_LE(toy->getPositionY() - off.y, 30 + 0.01f);
    }
  }
  // A character falls in front of it; one far to the right is passed on.
  EXPECT_TRUE(sill->staticJudgeNode(at("R_adult", sill, Point(200, 60))));
  EXPECT_FALSE(sill->staticJudgeNode(at("R_adult", sill, Point(460 + 40, 60))));
}

TEST_F(VillaFixturesTest, WindowSillSeatsOneCharacterUnderTheCurtains) {
  villa(3, -4000);
  auto* sill = findNode<diyvilla::S_window_empty>(LifeTool.strip(), "S_window_empty");
  auto* window = findNode<diyvilla::S_window2>(LifeTool.strip(), "S_window2");
  ASSERT_NE(sill, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(layer()->_roleStaticNode[73].get(), sill);
  LifeNode* first = at("R_adult", sill, Point(75, 20));
  EXPECT_TRUE(sill->staticJudgeNode(first));
  run(0.4f);
  EXPECT_EQ(first->getParent(), sill);
  EXPECT_TRUE(dynamic_cast<GenericRole*>(first)->_showEar);
  EXPECT_FALSE(sill->staticJudgeNode(at("R_child", sill, Point(75, 20))));
  EXPECT_FALSE(sill->staticJudgeNode(at("D_toy", sill, Point(75, 20))));
  EXPECT_FALSE(window->staticJudgeNode(at("D_toy", sill, Point(75, 20))));
  // The curtain halves draw over the sill and the seated character.
  EXPECT_GT(window->_leftCurtain->getLocalZOrder(), sill->getLocalZOrder());
  // Shut the curtains; they and the character come back next visit.
  window->curtainEvent();
  run(0.6f);
  EXPECT_EQ(window->_openTag, 2);
  Director::instance().endRunningScene();
  villa(3, -4000);
  window = findNode<diyvilla::S_window2>(LifeTool.strip(), "S_window2");
  sill = findNode<diyvilla::S_window_empty>(LifeTool.strip(), "S_window_empty");
  EXPECT_EQ(window->_openTag, 2);
  EXPECT_EQ(window->_left.front().node->getPosition(), window->_left.front()._closePos);
  EXPECT_TRUE(sill->hasRole());
}

TEST_F(VillaFixturesTest, RoomDoorOpensAgainstTheWallAndStaysOpen) {
  villa(1, -4200);
  auto* door = findNode<diyvilla::S_roomdoor>(LifeTool.strip(), "S_roomdoor");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->getLocalZOrder(), -2130);
  door->_isDoorMove = true;
  door->doorEvent();
  run(0.3f);
  EXPECT_FALSE(door->_isDoorMove);
  EXPECT_EQ(door->getLocalZOrder(), -11110);
  EXPECT_EQ(door->getPosition(), Point(4996.9f, 160.2f));
  // Drops go beside it, open or shut.
  EXPECT_TRUE(door->staticJudgeNode(at("D_toy", door, Point(10, 100))));
  Director::instance().endRunningScene();
  villa(1, -4200);
  door = findNode<diyvilla::S_roomdoor>(LifeTool.strip(), "S_roomdoor");
  EXPECT_EQ(door->_openTag, 1);
  EXPECT_EQ(door->getPosition(), Point(4996.9f, 160.2f));
  EXPECT_EQ(door->getPicture(), "diyvilla/static/roomdoor/1/2.png");
}

}  // namespace
}  // namespace town::testsupport
