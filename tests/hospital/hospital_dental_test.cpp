// Seats and the dentistry: chairs and their seat table, the dental chair with the arm's screen,
// the tool pole, the lifting chairs, the compartment door and the instrument table.
#include "app/hospital/node/S_dental.h"
#include "engine/texture.h"
#include "host/props/generic_role.h"
#include "host/tools/tool.h"
#include "hospital_fixture.h"

namespace town::hospital::testing {
namespace {

class HospitalDentalTest : public HospitalTest {
 protected:
  void SetUp() override {
    HospitalTest::SetUp();
    auto& tc = TextureCache::instance();
    for (auto [w, h] : {std::pair{30, 20}, {60, 40}, {40, 30}})
      tc.setManifestSize(pic(w, h), Size(float(w), float(h)));
  }
  static std::string pic(int w, int h) { return "test/d" + std::to_string(w) + "x" + std::to_string(h) + ".png"; }
  LifeNode* prop(int w, int h, const std::string& cls = "D_normal") {
    return LifeTool.loadUI(layoutEntry(cls, Point(100, 600), Value::object({{"imgName", pic(w, h)}})), layer()->_bg.get());
  }
  GenericRole* role(const std::string& cls = "R_child") {
    return dynamic_cast<GenericRole*>(LifeTool.loadUI(layoutEntry(cls, Point(300, 150)), layer()->_bg.get()));
  }
  // The node's bottom centre at a point of `space`.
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

TEST_F(HospitalDentalTest, SeatTableOfTheChairs) {
  setFloor(1, {layoutEntry("S_chair", Point(1800, 235), Value::object({{"tag", 1}})),
               layoutEntry("S_chair", Point(2400, 235), Value::object({{"tag", 1}})),
               layoutEntry("S_chair", Point(2700, 252), Value::object({{"tag", 3}}))});
  enter();
  auto* bench = find<S_chair>("S_chair", 1);
  auto* bench2 = find<S_chair>("S_chair", 2);
  auto* purple = find<S_chair>("S_chair", 3);
  ASSERT_TRUE(bench && bench2 && purple);
  EXPECT_NEAR(seatRow(1).space(), 69.17f, 0.01f);
  // Three characters take the three seats; a fourth over a taken seat is refused.
  float centres[] = {69.17f, 207.5f, 345.83f};
  float xs[] = {100, 200, 300};
  for (int i = 0; i < 3; ++i) {
    GenericRole* r = role();
    putAt(r, bench, Point(xs[i], 60));
    ASSERT_TRUE(bench->staticJudgeNode(r));
    run(0.5f);
    EXPECT_EQ(r->getParent(), bench);
    EXPECT_NE(r->_status, 1);
    EXPECT_NEAR(bottomIn(r, bench).x, centres[i], 2) << i;
  }
  GenericRole* fourth = role();
  putAt(fourth, bench, Point(200, 60));
  EXPECT_FALSE(bench->staticJudgeNode(fourth));
  // A character that does not stand, and a prop that holds characters, are never seated.
  fourth->_status = 2;
  putAt(fourth, bench2, Point(200, 60));
  EXPECT_FALSE(bench2->staticJudgeNode(fourth));
  LifeNode* holder = prop(30, 20);
  holder->_canPlaceRole = true;
  putAt(holder, bench2, Point(200, 60));
  EXPECT_FALSE(bench2->staticJudgeNode(holder));
  // Props: clamped into the row (x 30 to 60 on the bench; the purple chair down to y 90).
  LifeNode* cup = prop(30, 20);
  putAt(cup, bench2, Point(30, 60));
  ASSERT_TRUE(bench2->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_NEAR(bottomIn(cup, bench2).x, 60, 0.5f);
  LifeNode* low = prop(30, 20);
  putAt(low, purple, Point(35, 60));
  ASSERT_TRUE(purple->staticJudgeNode(low));
  run(0.5f);
  EXPECT_NEAR(bottomIn(low, purple).y, 90, 0.5f);
}

TEST_F(HospitalDentalTest, DentalChairAndTheArmsScreen) {
  setFloor(2, {layoutEntry("S_chair", Point(1800, 229), Value::object({{"tag", 4}})),
               layoutEntry("S_mechanics", Point(2000, 229), Value::object({{"openTag", 1}}))});
  enter(Value::object({{"nowIndex", 2}}));
  auto* chair = find<S_chair>("S_chair");
  auto* arm = find<S_mechanics>("S_mechanics");
  ASSERT_TRUE(chair && arm);
  Point screen = arm->_screen.get()->getBoundingBoxWorld().center();
  auto tapScreen = [&] {
    arm->onTouchBegan2(screen.x, screen.y, {});
    return arm->_openTag;
  };
  // Empty chair: 3, 2, 1, 4, 3, 2, 1 from picture 1.
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) seen.push_back(tapScreen());
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 4, 3, 2, 1}));
  arm->onTouchBegan2(screen.x + 500, screen.y, {});  // beside the screen: nothing
  EXPECT_EQ(arm->_openTag, 1);
  // A patient sits down: a tooth picture 1 to 3, then taps alternate 1 and 4.
  GenericRole* patient = role("R_adult");
  putAt(patient, chair, Point(85, 80));
  arm->_openTag = 4;
  ASSERT_TRUE(chair->staticJudgeNode(patient));
  EXPECT_TRUE(chair->_isRole);
  EXPECT_GE(arm->_openTag, 1);
  EXPECT_LE(arm->_openTag, 3);
  int first = tapScreen();
  EXPECT_EQ(first, arm->_openTag);
  EXPECT_TRUE(first == 1 || first == 4);
  EXPECT_EQ(tapScreen(), first == 1 ? 4 : 1);
  chair->roleTouchBegan(patient);
  EXPECT_FALSE(chair->_isRole);
  EXPECT_EQ(patient->_status, 1);
}

TEST_F(HospitalDentalTest, PoleSlotsAndLiftingChairs) {
  setFloor(2, {layoutEntry("S_pole", Point(1800, 229)),
               layoutEntry("S_chairdown", Point(2000, 96), Value::object({{"tag", 2}}),
                           {layoutEntry("S_updownchair", Point(45, 60),
                                        Value::object({{"tag", 2}, {"imgName", pic(60, 40)}}))})});
  enter(Value::object({{"nowIndex", 2}}));
  auto* pole = find<S_pole>("S_pole");
  auto* chair = find<S_updownchair>("S_updownchair");
  auto* base = find<S_chairdown>("S_chairdown");
  ASSERT_TRUE(pole && chair && base);
  // A tool between slots 1 and 2 hangs on the nearer; with both taken it is refused.
  auto tool = [&](Point bottom) {
    LifeNode* t = LifeTool.loadUI(layoutEntry("D_toothtool", Point(100, 600), Value::object({{"tag", 1}})),
                                  layer()->_bg.get());
    putAt(t, pole, bottom);
    return t;
  };
  LifeNode* a = tool(Point(45, -18));
  ASSERT_TRUE(pole->staticJudgeNode(a));
  EXPECT_EQ(std::any_cast<int>(a->fields["_poolIndex"]), 1);
  LifeNode* b = tool(Point(45, -18));
  ASSERT_TRUE(pole->staticJudgeNode(b));
  EXPECT_EQ(std::any_cast<int>(b->fields["_poolIndex"]), 2);
  EXPECT_FALSE(pole->staticJudgeNode(tool(Point(50, -20))));
  LifeNode* c = tool(Point(103, -18));
  ASSERT_TRUE(pole->staticJudgeNode(c));
  EXPECT_EQ(c->getLocalZOrder(), 150);
  pole->nodeTouchBegan(a);  // taken down: slot 1 is free again
  EXPECT_FALSE(pole->_toolInfo[0].isPut);

  // The lifting chair of tag 2 rises by 20 through its base, and comes back raised.
  float y0 = chair->getPositionY();
  base->onTouchBegan2(0, 0, {});
  base->onTouchBegan2(0, 0, {});  // during the move: nothing
  run(0.6f);
  EXPECT_NEAR(chair->getPositionY(), y0 + 20, 0.01f);
  EXPECT_TRUE(chair->_isUp);
  // A prop let go low over the stick, below the seat, goes onto the seat as over the base.
  LifeNode* low = prop(30, 20);
  putAt(low, chair, Point(30, -35));
  ASSERT_TRUE(chair->staticJudgeNode(low));
  run(0.5f);
  EXPECT_EQ(low->getParent(), chair);
  EXPECT_EQ(chair->_status, 1);
  chair->nodeTouchBegan(low);
  // An item on it keeps characters off; "strange" is considered anywhere.
  LifeNode* item = prop(30, 20);
  putAt(item, chair, Point(30, 20));
  ASSERT_TRUE(chair->staticJudgeNode(item));
  run(0.5f);
  EXPECT_EQ(item->getParent(), chair);
  GenericRole* r = role();
  r->_name = Value("strange");
  putAt(r, chair, Point(500, 300));
  EXPECT_TRUE(chair->staticJudgeNode(r));
  EXPECT_NE(r->getParent(), chair);
  game->enterScene("hospital", Value::object({{"nowIndex", 2}}));
  run(0.2f);
  auto* again = find<S_updownchair>("S_updownchair");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->_isUp);
  EXPECT_NEAR(again->getPositionY(), y0 + 20, 0.01f);
}

TEST_F(HospitalDentalTest, CompartmentDoorAndTheInstrumentTable) {
  setFloor(2, {layoutEntry("S_checkcabinet", Point(1800, 165), Value::table(),
                           {layoutEntry("S_toothdoor", Point(10, 5), Value::object({{"z", -3}, {"status", 1}}))})});
  enter(Value::object({{"nowIndex", 2}}));
  auto* table = find<S_checkcabinet>("S_checkcabinet");
  auto* door = find<S_toothdoor>("S_toothdoor");
  ASSERT_TRUE(table && door);
  EXPECT_EQ(door->getPosition(), Point(37.9f, 6.9f));
  // Closed: a small prop released low falls.
  LifeNode* box = prop(60, 40);
  putAt(box, table, Point(40, 12));
  EXPECT_TRUE(table->staticJudgeNode(box));
  run(0.5f);
  EXPECT_NE(box->getParent(), table);
  // The door slides up 25 once, however often it is tapped meanwhile, and saves its status.
  door->onTouchBegan2(0, 0, {});
  door->onTouchBegan2(0, 0, {});
  run(0.4f);
  EXPECT_NEAR(door->getPositionY(), 31.9f, 0.01f);
  EXPECT_EQ(door->_myInfo.get("params").get("status").asInt(), 2);
  // Open: into the compartment at z -4, shrunk to 0.8 when 50 wide or 30 high.
  LifeNode* box2 = prop(60, 40);
  float size = box2->_size;
  putAt(box2, table, Point(40, 12));
  EXPECT_TRUE(table->staticJudgeNode(box2));
  run(0.5f);
  EXPECT_EQ(box2->getParent(), table);
  EXPECT_EQ(box2->getLocalZOrder(), -4);
  EXPECT_NEAR(box2->getScaleX(), relativeScale(table, size * 0.8f), 0.001f);
  // On top: clamped to the top surface.
  LifeNode* top = prop(30, 20);
  putAt(top, table, Point(70, 80));
  EXPECT_TRUE(table->staticJudgeNode(top));
  run(0.5f);
  EXPECT_EQ(top->getParent(), table);
  EXPECT_NEAR(bottomIn(top, table).x, 77 - 15, 0.5f);
}

}  // namespace
}  // namespace town::hospital::testing
