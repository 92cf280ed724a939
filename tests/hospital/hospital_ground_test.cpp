// The ground floor's furniture: ambulance, scale, number machine, height measure, desks,
// cabinets and panes, safe cabinet, toilet and its door; and the upper floor's coat shelf.
#include "app/hospital/node/S_ambulance.h"
#include "app/hospital/node/S_balance.h"
#include "app/hospital/node/S_cabinets1.h"
#include "app/hospital/node/S_desks1.h"
#include "app/hospital/node/S_dustbin.h"
#include "app/hospital/node/S_fixtures1.h"
#include "app/hospital/node/S_measurement.h"
#include "app/hospital/node/S_normal.h"
#include "app/hospital/node/S_numbermachine.h"
#include "app/hospital/node/S_queuing.h"
#include "app/hospital/node/S_register.h"
#include "app/hospital/node/S_stool.h"
#include "engine/texture.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/drop_box.h"
#include "host/tools/tools.h"
#include "hospital_fixture.h"

namespace town::hospital::testing {
namespace {

class HospitalGroundTest : public HospitalTest {
 protected:
  void SetUp() override {
    HospitalTest::SetUp();
    auto& tc = TextureCache::instance();
    for (auto [w, h] : {std::pair{50, 40}, {60, 80}, {60, 60}, {100, 90}, {80, 60}, {120, 90}, {170, 160}, {150, 150},
                        {40, 220}, {230, 60}, {100, 50}, {30, 30}, {40, 100}, {130, 60}})
      tc.setManifestSize(pic(w, h), Size(float(w), float(h)));
  }
  static std::string pic(int w, int h) { return "test/p" + std::to_string(w) + "x" + std::to_string(h) + ".png"; }
  // A prop of a size loose on the strip.
  LifeNode* prop(int w, int h, const std::string& cls = "D_normal", Value extra = Value::table()) {
    Value p = extra.deepCopy();
    p["imgName"] = pic(w, h);
    return LifeTool.loadUI(layoutEntry(cls, Point(100, 600), p), layer()->_bg.get());
  }
  // The node's bottom centre put at a point of `space` (the node stands on the strip).
  static void putAt(LifeNode* node, Node* space, Point p) {
    Strip* strip = LifeTool.strip();
    Point world = space->convertToWorldSpace(p);
    Point a = Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    node->setPosition(strip->convertToNodeSpace(world) + a);
  }
  static Point bottomIn(LifeNode* node, Node* space) { return snode::dropBox(node, space).p; }
  static void floorOne(std::initializer_list<Value> list) { setFloor(1, list); }
};

TEST_F(HospitalGroundTest, AmbulanceDropRule) {
  floorOne({layoutEntry("S_ambulance", Point(100, 20), Value::table(), {layoutEntry("S_ambulance_door", Point(76.3f, 40))})});
  enter();
  auto* car = find<S_ambulance>("S_ambulance");
  ASSERT_NE(car, nullptr);
  struct Row {
    const char* what;
    int w, h;
    const char* cls;
    Point at;
    bool in;
    float minX, maxX, minY, maxY;
    float scale;
  };
  const Row rows[] = {
      {"prop on the compartment floor", 50, 40, "D_normal", Point(400, 140), true, 345, 525, 130, 135, 1},
      {"prop on the shelf", 50, 40, "D_normal", Point(500, 220), true, 487, 532, 214, 234, 1},
      {"prop too big for the shelf", 120, 90, "D_normal", Point(500, 220), true, 380, 490, 130, 135, 1},
      {"stretcher sticking out to the left", 230, 60, "D_stretcher", Point(200, 10), true, 335, 435, 130, 140, 1},
      {"tall prop at 0.9", 40, 220, "D_normal", Point(400, 140), true, 340, 530, 130, 135, 0.9f},
      {"prop outside the compartment", 50, 40, "D_normal", Point(100, 140), false, 0, 0, 0, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = prop(r.w, r.h, r.cls);
    putAt(n, car, r.at);
    EXPECT_TRUE(car->staticJudgeNode(n));
    run(0.3f);  // the hop ends
    ASSERT_EQ(n->getParent() == car, r.in);
    if (!r.in) continue;
    Point b = bottomIn(n, car);
    EXPECT_GE(b.x, r.minX - 0.5f);
    EXPECT_LE(b.x, r.maxX + 0.5f);
    EXPECT_GE(b.y, r.minY - 0.5f);
    EXPECT_LE(b.y, r.maxY + 0.5f);
    EXPECT_NEAR(n->getScale() * car->getScale(), r.scale, 1e-3);
  }
  // The door shut: everything ends on the floor in front.
  ASSERT_TRUE(car->_door);
  car->_door->doorEvent();
  run(0.6f);
  EXPECT_TRUE(car->_isclose);
  EXPECT_EQ(car->_door->getPositionX(), 76.3f + 235);
  ASSERT_TRUE(car->_mask);
  EXPECT_FALSE(car->_mask->_ignoreDetect);
  LifeNode* n = prop(50, 40);
  putAt(n, car, Point(400, 140));
  EXPECT_TRUE(car->_mask->staticJudgeNode(n));
  EXPECT_EQ(n->getParent(), layer()->_bg.get());
}

TEST_F(HospitalGroundTest, ScaleWeightsAndRefusals) {
  floorOne({layoutEntry("S_balance", Point(1900, 130))});
  enter();
  auto* scale = find<S_balance>("S_balance");
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(layer()->publishedNode<S_balance>("_balance"), scale);
  EXPECT_FLOAT_EQ(scale->getContentSize().height, 180);
  EXPECT_FLOAT_EQ(scale->_weight, 0);
  LifeNode* p = prop(50, 40);
  EXPECT_FLOAT_EQ(scale->calcWeight(p), 100);
  putAt(p, scale, Point(60, 20));
  EXPECT_TRUE(scale->staticJudgeNode(p));
  ASSERT_EQ(p->getParent(), scale);
  run(0.7f);
  EXPECT_NEAR(scale->_pointer->getRotation(), 10, 0.01);
  // A change of 20 or less leaves the pointer where it is.
  scale->_weight = 118;
  scale->updatePointer();
  run(0.7f);
  EXPECT_NEAR(scale->_pointer->getRotation(), 10, 0.01);
  // Thirteen more loads fill it: the fourteenth load is taken, the fifteenth refused.
  for (int i = 2; i <= 15; ++i) {
    SCOPED_TRACE(i);
    LifeNode* q = prop(30, 30);
    putAt(q, scale, Point(60, 20));
    EXPECT_TRUE(scale->staticJudgeNode(q));
    EXPECT_EQ(q->getParent() == scale, i <= 14);
  }
  // Characters: kind "child" weighs half of any other kind of the same box.
  LifeNode* child = LifeTool.loadUI(layoutEntry("R_child", Point(1700, 150)), layer()->_bg.get());
  LifeNode* adult = LifeTool.loadUI(layoutEntry("R_adult", Point(1700, 150)), layer()->_bg.get());
  Rect cb = child->getInteractiveBox(), ab = adult->getInteractiveBox();
  EXPECT_NEAR(scale->calcWeight(child), cb.size.width * cb.size.height * 0.015f, 0.5);
  EXPECT_NEAR(scale->calcWeight(adult), ab.size.width * ab.size.height * 0.03f, 0.5);
  // With two props or more on it a character goes beside the scale.
  putAt(child, scale, Point(50, 10));
  EXPECT_TRUE(scale->staticJudgeNode(child));
  EXPECT_NE(child->getParent(), scale);
}

TEST_F(HospitalGroundTest, NumberMachineDigitsAndTicketCap) {
  floorOne({layoutEntry("S_numbermachine", Point(1900, 130), Value::object({{"number", 20}}))});
  enter();
  auto* m = find<S_numbermachine>("S_numbermachine");
  ASSERT_NE(m, nullptr);
  m->onTouchBegan2(0, 0, {});
  EXPECT_FALSE(m->_canTouch);
  m->onTouchBegan2(0, 0, {});  // while the number changes: nothing
  run(0.5f);
  EXPECT_EQ(m->_number, 1);
  EXPECT_FLOAT_EQ(m->_number2->getPositionY(), 58.7f);  // tens 0
  EXPECT_FLOAT_EQ(m->_number1->getPositionY(), 59);
  EXPECT_EQ(m->_number1->getPicture(), S_numbermachine::digitPicture(1));
  EXPECT_EQ(ticketTable().size(), 1u);
  EXPECT_EQ(started("sfx26115030"), 1);
  // 9 -> 10: the tens digit moves first, the units 0.07 s later.
  m->_number = 9;
  m->_lastNumber = 9;
  m->onTouchBegan2(0, 0, {});
  run(0.05f);
  EXPECT_GT(m->_number2->getScaleX(), 1);
  EXPECT_FLOAT_EQ(m->_number1->getScaleX(), 1);
  run(0.5f);
  EXPECT_EQ(m->_number2->getPicture(), S_numbermachine::digitPicture(1));
  for (int i = 0; i < 18; ++i) {
    m->onTouchBegan2(0, 0, {});
    run(0.4f);
  }
  run(1);
  EXPECT_EQ(ticketTable().size(), 19u);
  int tickets = 0;
  for (auto& c : layer()->_bg->getChildren()) tickets += c->className() == "D_normal" && !c->isRemoved();
  EXPECT_EQ(tickets, 19);
  // Left and entered again: the number is kept.
  int n = m->_number;
  Director::instance().reset();
  enter();
  EXPECT_EQ(find<S_numbermachine>("S_numbermachine")->_number, n);
}

TEST_F(HospitalGroundTest, HeightMeasureAndPointerClamp) {
  floorOne({layoutEntry("S_measurement", Point(1900, 130), Value::table(), {layoutEntry("S_pointer", Point(30, 100))})});
  enter();
  auto* board = find<S_measurement>("S_measurement");
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->_pointer);
  S_pointer* pointer = board->_pointer.get();
  LifeNode* child = LifeTool.loadUI(layoutEntry("R_child", Point(1700, 150)), layer()->_bg.get());
  float h = child->getInteractiveBox().size.height;
  putAt(child, board, Point(50, 10));
  ASSERT_TRUE(board->staticJudgeNode(child));
  ASSERT_EQ(child->getParent(), board);
  float expect = std::min(h + 22, 300.f);
  EXPECT_NEAR(pointer->getPositionY(), expect, 0.5);
  EXPECT_NEAR(board->_myInfo.get("params").get("posY").asNumber(), expect, 0.5);
  EXPECT_TRUE(board->_num);
  // A second character goes elsewhere.
  LifeNode* other = LifeTool.loadUI(layoutEntry("R_adult", Point(1700, 150)), layer()->_bg.get());
  putAt(other, board, Point(50, 10));
  EXPECT_FALSE(board->staticJudgeNode(other));
  // The pointer: at most 290 first, then at least the head.
  pointer->_minY = 300;
  EXPECT_FLOAT_EQ(pointer->clampY(295), 300);
  pointer->_minY = 172;
  EXPECT_FLOAT_EQ(pointer->clampY(295), 290);
  EXPECT_FLOAT_EQ(pointer->clampY(100), 172);
  EXPECT_FLOAT_EQ(S_measurement::headCorrection("zv"), -12);
  EXPECT_FLOAT_EQ(S_measurement::headCorrection("capsule"), -17);
  // Back next time with the saved height and one label.
  Director::instance().reset();
  enter();
  board = find<S_measurement>("S_measurement");
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->_pointer && board->_nowRole);
  EXPECT_NEAR(board->_pointer->getPositionY(), expect, 0.5);
  int labels = 0;
  for (auto& c : board->getChildren()) labels += c.get() == board->_num.get();
  EXPECT_EQ(labels, 1);
  // Stepping off clears the measurement.
  board->roleTouchBegan(board->_nowRole.get());
  EXPECT_FALSE(board->_num);
  EXPECT_FLOAT_EQ(board->_pointer->_minY, 67.2f);
  EXPECT_FALSE(board->_myInfo.get("params").has("posY"));
}

TEST_F(HospitalGroundTest, DesksPhoneSnapComputerAndFrontBand) {
  floorOne({layoutEntry("S_desk2", Point(1800, 130), Value::table(),
                  {layoutEntry("D_phone_base", Point(403.9f, 183.9f), Value::object({{"name", "phoneBottom"}, {"z", 7}}))}),
            layoutEntry("S_desk4", Point(2300, 130))});
  enter();
  auto* desk2 = find<S_desk2>("S_desk2");
  auto* desk4 = find<S_desk4>("S_desk4");
  ASSERT_TRUE(desk2 && desk4);
  ASSERT_TRUE(desk2->_bottom);
  struct Row {
    float dist;
    bool snaps;
  };
  for (Row r : {Row{20, true}, Row{21, false}}) {
    SCOPED_TRACE(r.dist);
    LifeNode* phone = prop(30, 30, "D_phone_receiver", Value::object({{"name", "phone"}}));
    putAt(phone, desk2, Point(403.9f - r.dist, 183.9f));
    EXPECT_TRUE(desk2->staticJudgeNode(phone));
    run(0.3f);
    ASSERT_EQ(phone->getParent(), desk2);
    Point b = bottomIn(phone, desk2);
    if (r.snaps) {
      EXPECT_NEAR(b.x, 403.9f, 0.5);
      EXPECT_EQ(phone->getLocalZOrder(), 7);
    } else {
      EXPECT_NEAR(b.x, 403.9f - r.dist, 0.5);
    }
  }
  // A baby behind the guide desk.
  LifeNode* baby = LifeTool.loadUI(layoutEntry("R_baby", Point(1700, 150)), layer()->_bg.get());
  putAt(baby, desk2, Point(340, 100));
  EXPECT_TRUE(desk2->staticJudgeNode(baby));
  EXPECT_EQ(baby->getParent(), desk2);
  EXPECT_EQ(baby->getLocalZOrder(), -1);
  // The instrument desk: a prop just below the top lands on its front band at y 90.
  LifeNode* p = prop(50, 40);
  putAt(p, desk4, Point(200, 40));
  EXPECT_TRUE(desk4->staticJudgeNode(p));
  run(0.3f);
  ASSERT_EQ(p->getParent(), desk4);
  EXPECT_NEAR(bottomIn(p, desk4).y, 90, 0.5);
  // Wholly left of the desk with no scale: it falls.
  LifeNode* q = prop(50, 40);
  putAt(q, desk4, Point(-60, 40));
  EXPECT_TRUE(desk4->staticJudgeNode(q));
  EXPECT_EQ(q->getParent(), layer()->_bg.get());
}

TEST_F(HospitalGroundTest, MedicineCabinetCellsFollowThePanes) {
  Value cab = layoutEntry("S_floor1cabinet3", Point(1800, 130), Value::table(),
                    {layoutEntry("S_glassdoor", Point(237, 232), Value::object({{"tag", 1}})),
                     layoutEntry("S_glassdoor", Point(119, 232), Value::object({{"tag", 2}}))});
  floorOne({cab, layoutEntry("S_floor1cabinet2", Point(2300, 130))});
  enter();
  auto* cabinet = find<S_floor1cabinet3>("S_floor1cabinet3");
  ASSERT_NE(cabinet, nullptr);
  auto* pane1 = find<S_glassdoor>("S_glassdoor", 1);
  ASSERT_NE(pane1, nullptr);
  // Panes laid out closed: both upper cells closed from the first drop, the lower row open.
  EXPECT_EQ(cabinet->_status, (std::array<int, 4>{0, 0, 1, 1}));
  LifeNode* p = prop(50, 40);
  putAt(p, cabinet, Point(120, 240));
  EXPECT_TRUE(cabinet->staticJudgeNode(p));
  EXPECT_EQ(p->getParent(), layer()->_bg.get());  // its top is in a closed cell: the floor
  // One pane slides open (taps meanwhile do nothing) and frees exactly one cell.
  pane1->onTouchBegan2(0, 0, {});
  run(0.4f);
  pane1->onTouchBegan2(0, 0, {});
  run(0.5f);
  EXPECT_TRUE(pane1->_isOpen);
  EXPECT_FLOAT_EQ(pane1->getPositionX(), 119);
  int open = cabinet->_status[0] + cabinet->_status[1];
  EXPECT_EQ(open, 1);
  int cell = cabinet->_status[0] == 1 ? 0 : 1;
  LifeNode* q = prop(50, 40);
  putAt(q, cabinet, Point(cabinet->_cells[size_t(cell)].getMidX(), 240));
  EXPECT_TRUE(cabinet->staticJudgeNode(q));
  run(0.3f);
  ASSERT_EQ(q->getParent(), cabinet);
  EXPECT_NEAR(bottomIn(q, cabinet).y, 241.6f, 3);
  // Lower compartments: 0.8 for a large item, 0.65 when also wide; the medical box fits.
  struct Row {
    const char* what;
    int w, h;
    const char* cls;
    bool in;
    float scale;
  };
  const Row rows[] = {{"60 x 80", 60, 80, "D_normal", true, 0.8f},
                      {"120 x 90", 120, 90, "D_normal", true, 0.65f},
                      {"170 x 160 medical box", 170, 160, "D_medicalbox", true, 0.65f},
                      {"170 x 160 other", 170, 160, "D_normal", false, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = prop(r.w, r.h, r.cls);
    putAt(n, cabinet, Point(110, 40));
    EXPECT_TRUE(cabinet->staticJudgeNode(n, 1));
    ASSERT_EQ(n->getParent() == cabinet, r.in);
    if (r.in) {
      EXPECT_NEAR(n->getScale() * cabinet->getScale(), r.scale, 1e-3);
    }
  }
  // Behind the counter a baby stands 30 higher than another character.
  auto* counter = find<S_floor1cabinet2>("S_floor1cabinet2");
  ASSERT_NE(counter, nullptr);
  LifeNode* baby = LifeTool.loadUI(layoutEntry("R_baby", Point(2200, 150)), layer()->_bg.get());
  LifeNode* kid = LifeTool.loadUI(layoutEntry("R_child", Point(2200, 150)), layer()->_bg.get());
  putAt(baby, counter, Point(200, 5));
  putAt(kid, counter, Point(300, 5));
  counter->judgeRoleInto(baby);
  counter->judgeRoleInto(kid);
  run(0.3f);
  ASSERT_TRUE(baby->getParent() == counter && kid->getParent() == counter);
  EXPECT_NEAR(bottomIn(baby, counter).y - bottomIn(kid, counter).y, 30, 0.5);
  EXPECT_EQ(kid->getLocalZOrder(), 9999);
}

TEST_F(HospitalGroundTest, SafeCabinetExtinguisherAndCoatShelfHooks) {
  floorOne({layoutEntry("S_safecabinet", Point(1800, 130), Value::table(), {layoutEntry("D_extinguisher", Point(45, 4))}),
            layoutEntry("S_extinguisherdoor", Point(4506.8f, 317.9f), Value::object({{"tag", 1}}))});
  enter();
  auto* safe = find<S_safecabinet>("S_safecabinet");
  auto* ext = find<GenericProp>("D_extinguisher");
  ASSERT_TRUE(safe && ext);
  ASSERT_TRUE(ext->_initPos);
  EXPECT_EQ(*ext->_initPos, Point(45, 4));
  Tool.resetParent(ext, layer()->_bg.get());
  putAt(ext, safe, Point(20, 60));
  EXPECT_TRUE(safe->staticJudgeNode(ext));
  run(0.3f);
  ASSERT_EQ(ext->getParent(), safe);
  EXPECT_EQ(ext->getPosition(), Point(45, 4));
  LifeNode* wide = prop(150, 150);
  putAt(wide, safe, Point(40, 10));
  EXPECT_FALSE(safe->staticJudgeNode(wide));
  LifeNode* pipe = prop(150, 150, "D_normal", Value::object({{"name", "pipe"}}));
  putAt(pipe, safe, Point(40, 10));
  EXPECT_TRUE(safe->staticJudgeNode(pipe));
  // The coat shelf (floor 2): nearest hook, lower index on a tie, a taken hook sends to the floor.
  Director::instance().reset();
  setFloor(2, {layoutEntry("S_shelf", Point(1800, 300))});
  enter(Value::object({{"nowIndex", 2}}));
  auto* shelf = find<S_shelf>("S_shelf");
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->nearestHook(Point(15, 242)), 0);
  EXPECT_EQ(shelf->nearestHook(Point(47.5f, 235)), 0);  // as near hook 1 as hook 2
  EXPECT_EQ(shelf->nearestHook(Point(200, 200)), std::nullopt);
  auto hang = [&](Point top) {
    LifeNode* coat = prop(50, 40, "D_clothes");
    putAt(coat, shelf, top - Point(0, 40));
    EXPECT_TRUE(shelf->staticJudgeNode(coat));
    return coat;
  };
  LifeNode* first = hang(Point(15, 240));
  ASSERT_EQ(first->getParent(), shelf);
  EXPECT_EQ(first->getLocalZOrder(), 9);  // hook 1 in front
  LifeNode* second = hang(Point(15, 240));
  EXPECT_NE(second->getParent(), shelf);  // hook taken: the floor
  shelf->nodeTouchBegan(first);
  first->placeFloor(Point(1500, 100));
  run(0.5f);
  LifeNode* third = hang(Point(15, 240));
  EXPECT_EQ(third->getParent(), shelf);
}

TEST_F(HospitalGroundTest, ToiletSeatsOneAndTheDoorHandsDropsOnlyWhileOpen) {
  floorOne({layoutEntry("S_stool", Point(1800, 150)), layoutEntry("S_toilet_door", Point(0, 0))});
  enter();
  auto* stool = find<S_stool>("S_stool");
  auto* door = find<S_toilet_door>("S_toilet_door");
  ASSERT_TRUE(stool && door);
  EXPECT_EQ(door->getPosition(), Point(3794.8f, 457.3f));  // closed: its fixed place
  LifeNode* adult = LifeTool.loadUI(layoutEntry("R_adult", Point(1700, 150)), layer()->_bg.get());
  LifeNode* kid = LifeTool.loadUI(layoutEntry("R_child", Point(1700, 150)), layer()->_bg.get());
  // Closed door: the character falls.
  putAt(adult, stool, Point(70, 50));
  EXPECT_TRUE(door->staticJudgeNode(adult));
  EXPECT_EQ(adult->getParent(), layer()->_bg.get());
  door->doorEvent();
  run(0.3f);
  EXPECT_EQ(door->_status, 1);
  EXPECT_EQ(door->getPosition(), Point(3869.2f, 446.3f));
  putAt(adult, stool, Point(70, 50));
  EXPECT_TRUE(door->staticJudgeNode(adult));
  ASSERT_EQ(adult->getParent(), stool);
  EXPECT_FALSE(stool->_canTouch);
  // Lid locked while seated; a second character falls.
  stool->onTouchBegan2(0, 0, {});
  EXPECT_EQ(stool->_status, 1);
  putAt(kid, stool, Point(70, 50));
  EXPECT_TRUE(stool->staticJudgeNode(kid));
  EXPECT_NE(kid->getParent(), stool);
  // Picked up: the seat is free; a second quick seating gives one flush 1.5 s after it.
  stool->roleTouchBegan(adult);
  EXPECT_TRUE(stool->_canTouch);
  run(0.5f);
  putAt(kid, stool, Point(70, 50));
  EXPECT_TRUE(stool->staticJudgeNode(kid));
  ASSERT_EQ(kid->getParent(), stool);
  run(1.4f);
  EXPECT_EQ(started("sfx26104104"), 0);
  run(0.2f);
  EXPECT_EQ(started("sfx26104104"), 1);
  // Kept across a visit: the seated character, the door and the lid.
  Director::instance().reset();
  enter();
  stool = find<S_stool>("S_stool");
  door = find<S_toilet_door>("S_toilet_door");
  ASSERT_TRUE(stool && door);
  EXPECT_EQ(door->_status, 1);
  EXPECT_FALSE(stool->_canTouch);
  EXPECT_NE(find<LifeNode>("R_child", 1, stool), nullptr);
}

TEST_F(HospitalGroundTest, QueueRegisterCurtainAndExtinguisherDoor) {
  floorOne({layoutEntry("S_register", Point(1800, 130)), layoutEntry("S_curtain1_1", Point(2000, 500), Value::object({{"status", 2}})),
            layoutEntry("S_extinguisherdoor", Point(4506.8f, 317.9f), Value::object({{"tag", 1}})),
            layoutEntry("S_safecabinet", Point(4500, 250))});
  setFloor(2, {layoutEntry("S_queuing", Point(1800, 400))});
  enter();
  // The register: a random amount with one decimal, back to zero after the jump.
  auto* reg = find<S_register>("S_register");
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(layer()->publishedNode<S_register>("_register"), reg);
  reg->changeNum(5.3);
  EXPECT_FALSE(reg->_nums[0]->isVisible());
  reg->changeNum(0);
  EXPECT_TRUE(reg->_nums[0]->isVisible());
  reg->onTouchBegan2(0, 0, {});
  EXPECT_GE(reg->_shown, 5.0);
  EXPECT_LE(reg->_shown, 50.0);
  reg->onTouchBegan2(0, 0, {});  // while it jumps: nothing
  EXPECT_EQ(started("sfx26102004"), 1);
  run(1.2f);
  EXPECT_DOUBLE_EQ(reg->_shown, 0);
  // The curtain saved gathered closes once at the start with its sound.
  auto* curtain = find<S_curtain1_1>("S_curtain1_1");
  ASSERT_NE(curtain, nullptr);
  EXPECT_EQ(started("sfx26111023"), 1);
  EXPECT_NEAR(curtain->getScaleX(), 0.15f, 1e-3);
  curtain->onTouchBegan2(0, 0, {});
  run(0.05f);
  curtain->onTouchBegan2(0, 0, {});  // during the move: nothing
  run(0.3f);
  EXPECT_EQ(curtain->_status, 1);
  EXPECT_EQ(curtain->_myInfo.get("params").get("status").asInt(), 1);
  // The extinguisher door opens onto the safe cabinet and takes no drops while open.
  auto* door = find<S_extinguisherdoor>("S_extinguisherdoor");
  ASSERT_NE(door, nullptr);
  door->onTouchBegan2(0, 0, {});
  EXPECT_EQ(door->_status, 1);
  EXPECT_TRUE(door->_ignoreDetect);
  EXPECT_EQ(door->getPosition(), Point(4487.0f, 310.5f));
  door->onTouchBegan2(0, 0, {});
  EXPECT_EQ(door->getPosition(), Point(4506.8f, 317.9f));
  EXPECT_FALSE(door->_ignoreDetect);
  // The queue display upstairs: two different faces, both new at each call.
  Director::instance().reset();
  enter(Value::object({{"nowIndex", 2}}));
  auto* q = find<S_queuing>("S_queuing");
  ASSERT_NE(q, nullptr);
  for (int i = 0; i < 5; ++i) {
    std::vector<int> before = q->_nowIcon;
    ASSERT_EQ(before.size(), 2u);
    EXPECT_NE(before[0], before[1]);
    q->onTouchBegan2(0, 0, {});
    for (int k : q->_nowIcon) EXPECT_TRUE(k != before[0] && k != before[1]);
    run(0.15f);
  }
  EXPECT_EQ(started("sfx26115021"), 3);
  EXPECT_EQ(started("sfx26115022"), 2);
}

TEST_F(HospitalGroundTest, DustbinLidAndSwallow) {
  floorOne({layoutEntry("S_dustbin", Point(1800, 130), Value::object({{"tag", 1}})),
            layoutEntry("S_dustbin", Point(2200, 130), Value::object({{"tag", 2}, {"isOpen", false}}))});
  enter();
  auto* lidded = find<S_dustbin>("S_dustbin", 1);
  auto* plain = find<S_dustbin>("S_dustbin", 2);
  ASSERT_TRUE(lidded && plain);
  EXPECT_FLOAT_EQ(lidded->getContentSize().height, 100);
  // A bin without a lid is always open, whatever its saved state.
  LifeNode* p = prop(30, 30);
  Handle<LifeNode> ph(std::static_pointer_cast<LifeNode>(p->self()));
  putAt(p, plain, Point(40, 20));
  EXPECT_TRUE(plain->staticJudgeNode(p));
  run(0.6f);
  EXPECT_TRUE(isNodeGone(ph.get()));
  // The lid shut: refused; open again: swallowed.
  lidded->onTouchBegan2(0, 0, {});
  EXPECT_FALSE(lidded->_isOpen);
  EXPECT_EQ(started("sfx26102010"), 1);
  LifeNode* q = prop(30, 30);
  putAt(q, lidded, Point(40, 20));
  EXPECT_FALSE(lidded->staticJudgeNode(q));
  run(0.4f);
  lidded->onTouchBegan2(0, 0, {});
  run(0.4f);
  EXPECT_TRUE(lidded->_isOpen);
  putAt(q, lidded, Point(40, 20));
  EXPECT_TRUE(lidded->staticJudgeNode(q));
  // Too wide (width x 0.6 against the bin's width) and characters are refused.
  LifeNode* wide = prop(230, 60);
  putAt(wide, lidded, Point(40, 20));
  EXPECT_FALSE(lidded->staticJudgeNode(wide));
  // A shut lid comes back shut, with its sound.
  run(1);
  lidded->onTouchBegan2(0, 0, {});
  run(0.4f);
  Director::instance().reset();
  int before = started("sfx26102010");
  enter();
  lidded = find<S_dustbin>("S_dustbin", 1);
  ASSERT_NE(lidded, nullptr);
  EXPECT_FALSE(lidded->_isOpen);
  EXPECT_EQ(started("sfx26102010"), before + 1);
}

}  // namespace
}  // namespace town::hospital::testing
