// The upper floor's ward, CT room, drawer, camera and monitor, and the lamps of both floors.
#include "app/hospital/node/S_camera.h"
#include "app/hospital/node/S_ct.h"
#include "app/hospital/node/S_drawer.h"
#include "app/hospital/node/S_lamps.h"
#include "app/hospital/node/S_normal.h"
#include "app/hospital/node/S_ward.h"
#include "engine/texture.h"
#include "host/props/ct_film.h"
#include "host/s_nodes/drop_box.h"
#include "host/tools/tools.h"
#include "hospital_fixture.h"

namespace town::hospital::testing {
namespace {

class HospitalUpperTest : public HospitalTest {
 protected:
  void SetUp() override {
    HospitalTest::SetUp();
    auto& tc = TextureCache::instance();
    for (auto [w, h] : {std::pair{50, 40}, {90, 30}, {60, 60}, {200, 40}, {68, 30}, {69, 30}})
      tc.setManifestSize(pic(w, h), Size(float(w), float(h)));
  }
  static std::string pic(int w, int h) { return "test/q" + std::to_string(w) + "x" + std::to_string(h) + ".png"; }
  LifeNode* prop(int w, int h, const std::string& cls = "D_normal") {
    return LifeTool.loadUI(layoutEntry(cls, Point(100, 600), Value::object({{"imgName", pic(w, h)}})), layer()->_bg.get());
  }
  LifeNode* role(const std::string& cls = "R_child") {
    return LifeTool.loadUI(layoutEntry(cls, Point(300, 150)), layer()->_bg.get());
  }
  static void putAt(LifeNode* node, Node* space, Point p) {
    Strip* strip = LifeTool.strip();
    node->setPosition(strip->convertToNodeSpace(space->convertToWorldSpace(p)) +
                      Tool.getChangeAnchorOffset(node, Point(0.5f, 0)));
  }
  // A night mask on the strip at a known opacity.
  static Node* nightMask(int opacity) {
    Strip* strip = LifeTool.strip();
    if (!strip->_mask) return nullptr;
    strip->_mask->setOpacity(uint8_t(opacity));
    return strip->_mask.get();
  }
};

TEST_F(HospitalUpperTest, CtScanDoorPrinterAndLightBox) {
  setFloor(2, {layoutEntry("S_ct_bed", Point(5250, 70), Value::object({{"z", -1500}})),
               layoutEntry("S_ct_door", Point(4930, 300), Value::object({{"status", -1}})),
               layoutEntry("S_ct_printer", Point(5500, 68)), layoutEntry("S_ct_view", Point(5600, 380))});
  enter(Value::object({{"nowIndex", 2}}));
  auto* bed = find<S_ct_bed>("S_ct_bed");
  auto* door = find<S_ct_door>("S_ct_door");
  auto* printer = find<S_ct_printer>("S_ct_printer");
  auto* view = find<S_ct_view>("S_ct_view");
  ASSERT_TRUE(bed && door && printer && view);
  // A door saved open slides open again at the start.
  run(0.6f);
  EXPECT_EQ(door->getPosition(), Point(4850, 400));
  door->onTouchBegan2(0, 0, {});
  door->onTouchBegan2(0, 0, {});  // during the slide: nothing
  run(0.6f);
  EXPECT_EQ(door->_status, 1);
  EXPECT_EQ(door->_myInfo.get("params").get("status").asInt(), 1);
  EXPECT_EQ(door->getPosition(), Point(4930, 300));
  // A character lies down; a second one and a prop land no further left than x - 150.
  LifeNode* first = role();
  EXPECT_TRUE(bed->staticJudgeNode(first));
  EXPECT_EQ(first->getParent(), bed);
  EXPECT_EQ(bed->_status, 1);
  for (LifeNode* n : {role("R_adult"), prop(50, 40)}) {
    n->setPosition(5120, 200);
    EXPECT_TRUE(bed->staticJudgeNode(n));
    EXPECT_NE(n->getParent(), bed);
    run(1);
    EXPECT_GE(n->getPositionX(), 5250 - 150 - 0.5f);
  }
  // A scan lasts 3 s: drops refused and taps ignored meanwhile.
  bed->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(bed->_isWork);
  bed->onTouchBegan2(0, 0, {});
  EXPECT_EQ(started("sfx26115015"), 1);
  EXPECT_FALSE(bed->staticJudgeNode(prop(50, 40)));
  run(2.9f);
  EXPECT_TRUE(bed->_isWork);
  run(0.2f);
  EXPECT_FALSE(bed->_isWork);
  EXPECT_FLOAT_EQ(bed->getPositionX(), 5250);
  // One film at a time, tag 1 or 2; it hangs on the light box within its band.
  printer->onTouchBegan2(0, 0, {});
  printer->onTouchBegan2(0, 0, {});
  run(1.3f);
  int films = 0;
  D_ct_film* film = nullptr;
  for (auto& c : printer->getChildren())
    if (auto* f = dynamic_cast<D_ct_film*>(c.get())) {
      ++films;
      film = f;
    }
  ASSERT_EQ(films, 1);
  EXPECT_TRUE(film->_tag == 1 || film->_tag == 2);
  EXPECT_FALSE(film->_ignoreDetect);
  EXPECT_EQ(started("sfx26115031"), 1);
  Tool.resetParent(film, layer()->_bg.get());
  putAt(film, view, Point(500, 500));
  EXPECT_TRUE(view->staticJudgeNode(film));
  run(0.3f);
  ASSERT_EQ(film->getParent(), view);
  Point b = snode::dropBox(film, view).p;
  float w = snode::dropBox(film, view).w;
  EXPECT_NEAR(b.x, 222 - w / 2, 0.6f);
  EXPECT_NEAR(b.y, 30, 0.6f);
  EXPECT_TRUE(film->isLit());
  view->onTouchBegan2(0, 0, {});
  EXPECT_FALSE(film->isLit());
  // With the film gone from the tray the printer prints again.
  printer->onTouchBegan2(0, 0, {});
  run(1.3f);
  EXPECT_EQ(started("sfx26115031"), 2);
}

TEST_F(HospitalUpperTest, LampsAndTheNightMask) {
  setFloor(1, {layoutEntry("S_lamp", Point(1800, 500), Value::object({{"tag", 2}})),
               layoutEntry("S_lamp", Point(1900, 500), Value::object({{"tag", 3}, {"openTag", 2}})),
               layoutEntry("S_lamp", Point(2000, 500), Value::object({{"tag", 6}}))});
  enter();
  Strip* strip = LifeTool.strip();
  ASSERT_TRUE(strip->_mask);
  // Clear by day and in the hospital by night too; the lamp of tag 3 that starts off added 10.
  EXPECT_EQ(strip->_mask->getOpacity(), 10);
  auto* two = find<S_lamp>("S_lamp", 1);
  auto* six = find<S_lamp>("S_lamp", 3);
  ASSERT_TRUE(two && six);
  nightMask(100);
  two->onTouchBegan2(0, 0, {});
  EXPECT_EQ(strip->_mask->getOpacity(), 120);
  EXPECT_TRUE(two->_offPic->isVisible());
  EXPECT_FALSE(two->_onPic->isVisible());
  two->onTouchBegan2(0, 0, {});
  EXPECT_EQ(strip->_mask->getOpacity(), 100);
  six->onTouchBegan2(0, 0, {});
  EXPECT_EQ(strip->_mask->getOpacity(), 100);
  EXPECT_EQ(started("sfx26104114"), 2);
  // The dentist's lamp upstairs: dragged within its limits, a short path still switches it.
  Director::instance().reset();
  setFloor(2, {layoutEntry("S_lamp", Point(0, 250), Value::object({{"tag", 5}})), layoutEntry("S_lamp2", Point(800, 600),
                                                                                  Value::object({{"name", "bedLamp1"}})),
               layoutEntry("S_belt", Point(760, 420), Value::object({{"tag", 1}}))});
  enter(Value::object({{"nowIndex", 2}}));
  auto* dentist = find<S_lamp>("S_lamp");
  ASSERT_NE(dentist, nullptr);
  ASSERT_TRUE(dentist->_arm);
  Node* parent = dentist->getParent();
  Point w0 = parent->convertToWorldSpace(Point(0, 250));
  dentist->onTouchBegan2(w0.x, w0.y, {});
  Point far = parent->convertToWorldSpace(Point(-400, 600));
  dentist->onTouchMoved2(far.x, far.y, {});
  EXPECT_EQ(dentist->getPosition(), Point(-200, 350));
  dentist->onTouchEnded2(far.x, far.y, {});
  EXPECT_EQ(dentist->_openTag, 1);  // a drag does not switch
  Point here = parent->convertToWorldSpace(dentist->getPosition());
  dentist->onTouchBegan2(here.x, here.y, {});
  dentist->onTouchMoved2(here.x + 10, here.y, {});
  dentist->onTouchEnded2(here.x + 10, here.y, {});
  EXPECT_EQ(dentist->_openTag, 2);  // 10 units: a tap
  // The ward lamp: taps within 0.1 s switch once; the panel switches it at any time.
  auto* lamp = find<S_lamp2>("S_lamp2");
  auto* panel = find<S_belt>("S_belt");
  ASSERT_TRUE(lamp && panel);
  EXPECT_EQ(layer()->publishedNode<S_lamp2>("bedLamp1"), lamp);
  lamp->onTouchBegan2(0, 0, {});
  lamp->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(lamp->_isBright);
  Point sw = panel->_light->getBoundingBoxWorld().center();
  panel->onTouchBegan2(sw.x, sw.y, {});
  EXPECT_FALSE(lamp->_isBright);
  EXPECT_EQ(panel->_lightStatus, 1);
  // The call bell stops by itself after 2 s.
  Point call = panel->_call->getBoundingBoxWorld().center();
  panel->onTouchBegan2(call.x, call.y, {});
  EXPECT_EQ(panel->_callStatus, 2);
  run(2.1f);
  EXPECT_EQ(panel->_callStatus, 1);
  EXPECT_EQ(started("sfx26115027"), 1);
}

TEST_F(HospitalUpperTest, BedsControlTrayAndDrawer) {
  setFloor(2, {layoutEntry("S_bed1_1", Point(360, 150), Value::object({{"imgName", "test/q200x40.png"}})),
               layoutEntry("S_bed_upDown", Point(820, 150), Value::object({{"name", "bedUpDown1"}})),
               layoutEntry("S_bed_control", Point(980, 200), Value::object({{"controlName", "bedUpDown1"}})),
               layoutEntry("S_bed_desk", Point(760, 273)), layoutEntry("S_drawer", Point(560, 200))});
  enter(Value::object({{"nowIndex", 2}}));
  auto* lying = find<S_bed1_1>("S_bed1_1");
  auto* upDown = find<S_bed_upDown>("S_bed_upDown");
  auto* control = find<S_bed_control>("S_bed_control");
  auto* tray = find<S_bed_desk>("S_bed_desk");
  auto* drawer = find<S_drawer>("S_drawer");
  ASSERT_TRUE(lying && upDown && control && tray && drawer);
  // Lying bed: one character; a second one and props fall. Adjustable bed: refuses instead.
  LifeNode* a = role();
  EXPECT_TRUE(lying->staticJudgeNode(a));
  EXPECT_EQ(a->getParent(), lying);
  LifeNode* b = role("R_adult");
  EXPECT_TRUE(lying->staticJudgeNode(b));
  EXPECT_NE(b->getParent(), lying);
  putAt(b, upDown, Point(100, 50));
  EXPECT_TRUE(upDown->staticJudgeNode(b));
  EXPECT_EQ(b->getParent(), upDown);
  LifeNode* c = role("R_zv");
  putAt(c, upDown, Point(100, 50));
  EXPECT_FALSE(upDown->staticJudgeNode(c));
  EXPECT_FALSE(upDown->staticJudgeNode(prop(50, 40)));
  // Heights P.y, +20, +40; the third press replays the move in place. Presses are locked 0.5 s.
  Point up = control->_btn[0]->getBoundingBoxWorld().center();
  for (float expect : {170.f, 190.f, 190.f}) {
    control->onTouchBegan2(up.x, up.y, {});
    control->onTouchEnded2(up.x, up.y, {});
    run(0.6f);
    EXPECT_FLOAT_EQ(upDown->getPositionY(), expect);
  }
  control->onTouchBegan2(up.x, up.y, {});
  control->onTouchEnded2(up.x, up.y, {});
  control->onTouchBegan2(up.x, up.y, {});  // within the lock: nothing
  EXPECT_EQ(started("sfx26115023"), 4);
  // The control's shelf: 68 wide taken at y 44, 69 refused.
  LifeNode* small = prop(68, 30);
  putAt(small, control, Point(200, 50));
  EXPECT_TRUE(control->staticJudgeNode(small));
  LifeNode* wide = prop(69, 30);
  putAt(wide, control, Point(200, 50));
  EXPECT_FALSE(control->staticJudgeNode(wide));
  // Tray table: no fold with a prop on it; folded it refuses props, also after re-entry.
  LifeNode* cup = prop(50, 40);
  putAt(cup, tray, Point(60, 20));
  EXPECT_TRUE(tray->staticJudgeNode(cup));
  run(0.3f);
  tray->onTouchBegan2(0, 0, {});
  EXPECT_EQ(tray->_status, 1);
  Tool.resetParent(cup, layer()->_bg.get());
  tray->onTouchBegan2(0, 0, {});
  run(0.7f);
  EXPECT_EQ(tray->_status, 2);
  EXPECT_FALSE(tray->staticJudgeNode(prop(50, 40)));
  // Drawer: the first tap pulls it out; 90 wide falls, clothes go in.
  EXPECT_TRUE(drawer->_mask);
  drawer->_mask->onTouchBegan2(0, 0, {});
  EXPECT_EQ(started("sfx26113010"), 1);
  run(0.5f);
  EXPECT_EQ(drawer->_orientation, -1);
  EXPECT_TRUE(drawer->_mask->_ignoreDetect);
  LifeNode* big = prop(90, 30);
  putAt(big, drawer, Point(60, 30));
  EXPECT_TRUE(drawer->staticJudgeNode(big));
  EXPECT_NE(big->getParent(), drawer);
  LifeNode* coat = prop(200, 40, "D_clothes");
  putAt(coat, drawer, Point(60, 30));
  EXPECT_TRUE(drawer->staticJudgeNode(coat));
  EXPECT_EQ(coat->getParent(), drawer);
  EXPECT_TRUE(coat->_ignoreDetect);
  // Back again: the adjustable bed at its layout height with its occupant, the tray folded.
  Director::instance().reset();
  enter(Value::object({{"nowIndex", 2}}));
  upDown = find<S_bed_upDown>("S_bed_upDown");
  tray = find<S_bed_desk>("S_bed_desk");
  ASSERT_TRUE(upDown && tray);
  EXPECT_FLOAT_EQ(upDown->getPositionY(), 150);
  EXPECT_EQ(upDown->_status, 1);
  EXPECT_TRUE(tray->_ignoreDetect);
  EXPECT_FLOAT_EQ(tray->getPositionY(), 223);
}

TEST_F(HospitalUpperTest, CameraSweepPansTheMonitor) {
  setFloor(2, {layoutEntry("S_computer", Point(1700, 200), Value::object({{"isCamera", true}})),
               layoutEntry("S_camera", Point(1950, 640), Value::object({{"status", 1}}))});
  enter(Value::object({{"nowIndex", 2}}));
  auto* screen = find<S_computer>("S_computer");
  auto* cam = find<S_camera>("S_camera");
  ASSERT_TRUE(screen && cam);
  EXPECT_EQ(layer()->publishedNode<S_computer>("_cameraScreen"), screen);
  ASSERT_TRUE(screen->_renderTexture);
  // Status 1 in the layout: one sweep at the start, taps ignored meanwhile.
  EXPECT_TRUE(cam->_touchLock);
  cam->onTouchBegan2(0, 0, {});
  EXPECT_EQ(started("sfx26115034"), 1);
  EXPECT_LT(screen->_offset, 0);  // panning left first
  run(2.1f);
  EXPECT_FALSE(cam->_touchLock);
  EXPECT_EQ(cam->_status, 2);
  EXPECT_NEAR(screen->_offset, -0.2f * 59 + 0.2f * 61, 0.05f);
  cam->onTouchBegan2(0, 0, {});
  EXPECT_EQ(started("sfx26115034"), 2);
  run(0.05f);
  EXPECT_LT(screen->_offset, 0);  // a new sweep starts from 0
}

}  // namespace
}  // namespace town::hospital::testing
