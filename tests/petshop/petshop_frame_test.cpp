// The place as a whole: table, scene id, music, the view's slide near the grooming room,
// day and night pictures, swaying plants and the scroll toward a twin burrow.
#include "app/petshop/node/S_burrow.h"
#include "host/bar/fixed_bars.h"
#include "host/tools/tool.h"
#include "petshop_fixture.h"

namespace town::petshop {
namespace {

class PetshopFrameTest : public PetshopTest {};

int picturesNamed(Node* root, const std::string& prefix) {
  int n = 0;
  std::function<void(Node*)> walk = [&](Node* node) {
    if (auto* s = dynamic_cast<Sprite*>(node); s && s->getPicture().rfind(prefix, 0) == 0) ++n;
    for (auto& c : node->getChildren()) walk(c.get());
  };
  walk(root);
  return n;
}

TEST_F(PetshopFrameTest, OpensFromItsTableAndKeepsEveryEntry) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->_sceneId, 23);
  EXPECT_EQ(LifeTool.getSceneIdByName("market_petshop"), 23);
  Value list = ml->_bg->_myInfo.get("child");
  EXPECT_EQ(list.size(), 68u);
  EXPECT_EQ(countEntries(list), 175);
  EXPECT_EQ(started("bgm26117001"), 1);
  // Three dirty pets; the eight packets in packages have no position and still stand inside.
  int dirty = 0, packets = 0;
  std::function<void(Node*)> walk = [&](Node* n) {
    if (auto* l = asLife(n)) {
      if (l->_myInfo.get("params").get("hasBlot").truthy()) ++dirty;
      if (l->className() == "D_foodPet" && asLife(l->getParent()) &&
          asLife(l->getParent())->className() == "D_packaging")
        ++packets;
    }
    for (auto& c : n->getChildren()) walk(c.get());
  };
  walk(ml->_bg.get());
  EXPECT_EQ(dirty, 3);
  EXPECT_EQ(packets, 10);
  leave();
  EXPECT_EQ(countEntries(savedLayout()), 175);
  // Music stopped before the base's leaving work.
  bool stopped = false;
  for (auto& r : soundSystem().records())
    if (r.id == "bgm26117001" && (r.op == "stop" || r.op == "end")) stopped = true;
  EXPECT_TRUE(stopped);
}

TEST_F(PetshopFrameTest, ViewSlidesDownOverTheLastScreenAndTheBarsStay) {
  // The offset as a table: at the right end, halfway into the last 520 units, further left.
  struct Row {
    float fromEnd;
    float offset;
  };
  const Row rows[] = {{0, -84}, {260, -42}, {520, 0}, {900, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fromEnd);
    EXPECT_NEAR(MainLayer::offsetFor(-4000 + r.fromEnd, -4000, 1), r.offset, 0.01f);
  }
  EXPECT_NEAR(MainLayer::offsetFor(-100, -100, 0.5f), -42, 0.01f);
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  Node* fixed = ml->_bg->_fixedNode.get();
  ASSERT_NE(fixed, nullptr);
  Point barsAt = fixed->convertToWorldSpace(Point(0, 0));
  ml->_bg->scrollTo(ml->_bg->minX);
  run(0.1f);
  EXPECT_NEAR(ml->_emptyNode->getPositionY(), -84, 0.01f);
  EXPECT_NEAR(fixed->convertToWorldSpace(Point(0, 0)).y, barsAt.y, 0.01f);
  ml->_bg->scrollTo(ml->_bg->minX + 600);
  run(0.1f);
  EXPECT_EQ(ml->_emptyNode->getPositionY(), 0);
}

TEST_F(PetshopFrameTest, DayAndNightPicturesAndSwayingPlants) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(picturesNamed(ml->_bg.get(), "petshop/background/bg/night/"), 0);
  EXPECT_EQ(picturesNamed(ml->_bg.get(), "petshop/background/bg/screen1/light_1"), 1);
  EXPECT_EQ(picturesNamed(ml->_bg.get(), "petshop/background/bg/screen3/light_1"), 1);
  ASSERT_EQ(ml->_sways.size(), 7u);
  for (auto& s : ml->_sways) {
    EXPECT_GE(s.t1, 1.0f);
    EXPECT_LE(s.t1, 2.0f);
    EXPECT_GE(s.t2, 1.0f);
    EXPECT_LE(s.t2, 2.0f);
    ASSERT_NE(s.node.get(), nullptr);
    EXPECT_LT(s.node->getPositionX(), 3500);  // screen 3 has none
  }
  leave();
  globals.set("IS_MARKET_NIGHT", Value(true));
  ml = enter();
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(picturesNamed(ml->_bg.get(), "petshop/background/bg/night/"), 4);
  EXPECT_EQ(picturesNamed(ml->_bg.get(), "petshop/background/bg/screen1/light_1"), 0);
  EXPECT_EQ(picturesNamed(ml->_bg.get(), "petshop/background/bg/screen3/light_1"), 0);
  globals.set("IS_MARKET_NIGHT", Value(false));
}

TEST_F(PetshopFrameTest, ScreenMoveBringsTheTwinToTheMiddleAndStops) {
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  auto* one = findNode<S_burrow>(ml->_bg.get(), "S_burrow", 1, 1);
  auto* two = findNode<S_burrow>(ml->_bg.get(), "S_burrow", 1, 2);
  ASSERT_TRUE(one && two);
  ASSERT_EQ(one->brother(), two);
  ml->_bg->scrollTo(-1100);
  run(1 / 60.f);
  float dx = V.cw - two->worldpoint().x;
  ASSERT_GT(dx, 0);  // the twin stands left of the centre: the view scrolls left
  ml->moveScreen(one);
  run(std::fabs(dx) / 960 + 0.2f);  // 16 units a frame
  float x = ml->_bg->getPositionX();
  // It follows until the twin stands in the screen's middle (within one step), so that what
  // pops out beside it comes to rest on the screen.
  EXPECT_NEAR(two->worldpoint().x, V.cw, 16.1f);
  run(0.5f);
  EXPECT_EQ(ml->_bg->getPositionX(), x);  // stopped
  // A twin at the screen centre: started and stopped at once.
  ml->_bg->scrollTo(V.cw - 644);
  run(1 / 60.f);
  x = ml->_bg->getPositionX();
  ml->moveScreen(one);
  run(0.3f);
  EXPECT_NEAR(ml->_bg->getPositionX(), x, 16.1f);
  // A burrow without a live twin: nothing.
  Tool.removeNode(two);
  run(1 / 60.f);
  x = ml->_bg->getPositionX();
  ml->moveScreen(one);
  run(0.3f);
  EXPECT_EQ(ml->_bg->getPositionX(), x);
}

}  // namespace
}  // namespace town::petshop
