// The upper floor's desks: slots, refusals and what falls, and the CT basin's water.
#include "app/hospital/node/S_desks2.h"
#include "engine/texture.h"
#include "host/tools/tool.h"
#include "hospital_fixture.h"

namespace town::hospital::testing {
namespace {

// Each desk is tested by dropping an item at a point in the desk's own coordinates, running the
// move and reading the item's bottom centre back in the same space.
class HospitalDesks2Test : public HospitalTest {
 protected:
  void SetUp() override {
    HospitalTest::SetUp();
    auto& tc = TextureCache::instance();
    for (auto [w, h] : {std::pair{20, 20}, {121, 20}})
      tc.setManifestSize(pic(w, h), Size(float(w), float(h)));
  }
  static std::string pic(int w, int h) { return "test/k" + std::to_string(w) + "x" + std::to_string(h) + ".png"; }
  // Names starting with D get a picture of the requested size; for others, such as characters, w
  // and h are ignored, which is why their table rows give 0. The new node starts under the
  // background, so finding it under a desk later proves that the drop put it there.
  LifeNode* make(const std::string& cls, int w = 20, int h = 20) {
    Value p = cls[0] == 'D' ? Value::object({{"imgName", pic(w, h)}}) : Value::table();
    return LifeTool.loadUI(layoutEntry(cls, Point(100, 600), p), layer()->_bg.get());
  }
  static void putAt(LifeNode* node, Node* space, Point p) {
    Strip* strip = LifeTool.strip();
    node->setPosition(strip->convertToNodeSpace(space->convertToWorldSpace(p)) +
                      Tool.getChangeAnchorOffset(node, Point(0.5f, 0)));
  }
  static Point bottomIn(LifeNode* node, Node* space) {
    Rect b = node->getBoundingBoxWorld();
    return space->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  }
};

TEST_F(HospitalDesks2Test, SlotsRefusalsAndFalls) {
  setFloor(2, {layoutEntry("S_desk_2_1", Point(1700, 116)), layoutEntry("S_desk_2_1_backup", Point(2200, 116)),
               layoutEntry("S_desk_2_2", Point(2700, 211)), layoutEntry("S_desk_2_3", Point(3000, 211)),
               layoutEntry("S_desk_3", Point(3300, 189)), layoutEntry("S_desk_4", Point(3700, 189))});
  enter(Value::object({{"nowIndex", 2}}));
  auto* d21 = find<S_desk_2_1>("S_desk_2_1");
  // Both variants are the same class under different layout names, and the _backup flag tells them
  // apart.
  auto* backup = find<S_desk_2_1>("S_desk_2_1_backup");
  auto* d22 = find<LifeNode>("S_desk_2_2");
  auto* d23 = find<LifeNode>("S_desk_2_3");
  auto* d3 = find<LifeNode>("S_desk_3");
  auto* d4 = find<LifeNode>("S_desk_4");
  ASSERT_TRUE(d21 && backup && d22 && d23 && d3 && d4);
  EXPECT_FALSE(d21->_backup);
  EXPECT_TRUE(backup->_backup);
  struct Row {
    // Results 0 and 2 both leave the item off the desk; they differ in what staticJudgeNode
    // returns, false for a refusal and true when the desk sends the item elsewhere. An expected
    // point is given just for items that stay, for example x 50 moved to 110 on desk 2_2, or y 200
    // lowered to 110 on desk 2_1.
    const char* what;
    LifeNode* desk;
    const char* cls;
    int w;
    Point at;
    int result;  // 0 refused, 1 on the desk, 2 elsewhere
    std::optional<Point> expect;
  } rows[] = {
      {"2_1 prop at x 280", d21, "D_normal", 20, Point(280, 90), 0, {}},
      {"2_1 prop at y 0", d21, "D_normal", 20, Point(100, 0), 0, {}},
      {"2_1 prop", d21, "D_normal", 20, Point(100, 200), 1, Point(100, 110)},
      {"2_1 character", d21, "R_child", 0, Point(100, 90), 2, {}},
      {"backup right slot", backup, "D_normal", 20, Point(300, 250), 1, Point(326, 250)},
      {"2_2 clamp", d22, "D_normal", 20, Point(50, 60), 1, Point(110, 60)},
      {"2_2 character", d22, "R_child", 0, Point(150, 60), 2, {}},
      {"2_3 too wide", d23, "D_normal", 121, Point(120, 120), 2, {}},
      {"2_3 below the top", d23, "D_normal", 20, Point(120, 70), 1, Point(120, 90)},
      {"2_3 character", d23, "R_child", 0, Point(120, 120), 0, {}},
      {"desk 3 prop", d3, "D_normal", 20, Point(100, 100), 1, Point(100, 120)},
      {"desk 4 inside its left part", d4, "D_normal", 20, Point(100, 100), 1, Point(100, 100)},
      {"desk 4 at y 10", d4, "D_normal", 20, Point(100, 10), 2, {}},
      {"desk 4 character", d4, "R_child", 0, Point(100, 100), 2, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = make(r.cls, r.w);
    putAt(n, r.desk, r.at);
    bool handled = r.desk->staticJudgeNode(n);
    EXPECT_EQ(handled, r.result != 0);
    // The item needs time to reach its place, so its position is read after the move and not
    // straight after the drop.
    run(0.5f);
    EXPECT_EQ(n->getParent() == r.desk, r.result == 1);
    if (r.expect) {
      EXPECT_NEAR(bottomIn(n, r.desk).x, r.expect->x, 0.5f);
      EXPECT_NEAR(bottomIn(n, r.desk).y, r.expect->y, 0.5f);
    }
    // Several rows share a desk, so the item is removed to keep it from occupying a place that a
    // later row needs.
    Tool.removeNode(n);
  }
  // A character on the corner desk lands on the floor at y 80.
  LifeNode* kid = make("R_child");
  putAt(kid, d3, Point(100, 100));
  // Read before the drop, because the desk then moves the character. The landing must keep this x,
  // so the fall goes straight down.
  float x = LifeTool.getFloorPoint(kid).x;
  EXPECT_TRUE(d3->staticJudgeNode(kid));
  run(1);
  EXPECT_NEAR(bottomIn(kid, LifeTool.strip()).y, 80, 0.5f);
  EXPECT_NEAR(bottomIn(kid, LifeTool.strip()).x, x, 0.5f);
}

TEST_F(HospitalDesks2Test, CtBasinRunsUntilTurnedOff) {
  setFloor(2, {layoutEntry("S_desk_5", Point(1800, 189))});
  enter(Value::object({{"nowIndex", 2}}));
  auto* desk = find<S_desk_5>("S_desk_5");
  ASSERT_NE(desk, nullptr);
  EXPECT_TRUE(desk->_ignoreDetect);
  desk->waterFlowsOut();
  // Six seconds without a stop call: the water must still be running, so it doesn't end by itself
  // within that time.
  run(6);
  EXPECT_TRUE(desk->_isOpen);
  EXPECT_TRUE(desk->_water.get()->isVisible());
  desk->stopWater();
  // Stopping works in two stages: _waterFlower is hidden at once, while _water stays visible for a
  // moment and is gone after 0.4 seconds. Checking both right after the call keeps the two from
  // being merged into one step.
  EXPECT_FALSE(desk->_waterFlower.get()->isVisible());
  EXPECT_TRUE(desk->_water.get()->isVisible());
  run(0.4f);
  EXPECT_FALSE(desk->_water.get()->isVisible());
}

}  // namespace
}  // namespace town::hospital::testing
