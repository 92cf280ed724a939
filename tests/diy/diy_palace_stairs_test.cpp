// The palace's hopping stairs (drop zone, babies and second climbers, decorating mode, the top
// landing, hops, the rewrite, arrival and plain starts), its treasure chest, and the furniture
// gift box and entry sign with the DIY frame's furniture button.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/touch.h"
#include "host/diy/diy_family.h"
#include "host/diy/diy_furni_button.h"
#include "host/diy/diyroom_tool.h"
#include "host/game.h"
#include "host/services/files.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "markets/market_diypalace/app/diypalace/layer/MainLayer.h"
#include "markets/market_diypalace/app/diypalace/node/S_diyfurni.h"
#include "markets/market_diypalace/app/diypalace/node/S_stairs.h"
#include "markets/market_diypalace/app/diypalace/node/S_treasureBox.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_diypalace(PackageRegistry&);

namespace testsupport {
namespace {

using diypalace::MainLayer;
using diypalace::S_stairs;

class PalaceStairsTest : public MarketTestBase {
 protected:
  PalaceStairsTest() : MarketTestBase("palace-stairs", register_market_diypalace) {}
  void prepare() override { globals.set("HOST_FESTIVAL", "none"); }
  MainLayer* palace(Value params = Value::table()) {
    game->enterScene("diypalace", params);
    run(1.0f);
    return dynamic_cast<MainLayer*>(layer());
  }
  static MarketScene* running() { return dynamic_cast<MarketScene*>(Director::instance().getRunningScene()); }
  static S_stairs* stairs() { return findNode<S_stairs>(LifeTool.strip(), "S_stairs"); }
  static LifeNode* build(const std::string& cls, Point at = {100, 100}, Value extra = Value::table()) {
    LifeNode* n = LifeTool.loadUIAndChild(layoutEntry(cls, at, extra), LifeTool.strip());
    if (n) LifeTool.saveData(n, n->getPosition(), LifeTool.strip());
    return n;
  }
  // A piece the furnishing frame stands in front of the place's furniture (the floor's default
  // depth would put one built in the air at y 250 behind them).
  static Value inFront() { return Value::object({{"z", 0}}); }
  // Moves a node so that the bottom centre of its box stands at `p` of `space`.
  static void bottomAt(LifeNode* n, Node* space, Point p) {
    Rect box = n->getInteractiveBox();
    Point want = space->convertToWorldSpace(p);
    Point by(want.x - box.getMidX(), want.y - box.getMinY());
    Point world = n->getParent()->convertToWorldSpace(n->getPosition()) + by;
    n->setPosition(n->getParent()->convertToNodeSpace(world));
  }
  static bool onStairs(LifeNode* n) { return n && n->getParent() == stairs(); }
};

TEST_F(PalaceStairsTest, DropZoneTakesCharactersOnlyAboveAndWithinTheStairs) {
  auto* ml = palace(Value::object({{"nowBgPoint", Value(Point(-6000, 0))}}));
  ASSERT_NE(ml, nullptr);
  S_stairs* s = stairs();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize().width, 255);
  EXPECT_EQ(ml->roleHolder(50), s);
  struct Case {
    Point p;
    bool taken;
  };
  for (const Case& c : {Case{{100, -55}, false}, Case{{100, -54}, true}, Case{{10, 100}, false},
                        Case{{255, 100}, false}, Case{{11, 100}, true}}) {
    SCOPED_TRACE(c.p.x * 1000 + c.p.y);
    LifeNode* role = build("R_baby");  // a baby stays: no climb takes the scene away
    ASSERT_NE(role, nullptr);
    bottomAt(role, s, c.p);
    EXPECT_EQ(s->staticJudgeNode(role), c.taken);
    EXPECT_EQ(onStairs(role), c.taken);
    if (c.taken) {
      run(0.3f);
      EXPECT_NEAR(role->getPositionX(), 8.6, 0.5);  // the start point of floor 1
      EXPECT_NEAR(role->getPositionY(), -5.8, 0.5);
      EXPECT_FALSE(ml->_noTouch);                  // a baby does not climb
      role->placeFloor();
      run(0.6f);
    }
  }
  // While a character is on the stairs the next one falls where it is.
  LifeNode* baby = build("R_baby");
  bottomAt(baby, s, {100, 50});
  ASSERT_TRUE(s->staticJudgeNode(baby));
  LifeNode* adult = build("R_adult");
  bottomAt(adult, s, {100, 50});
  EXPECT_TRUE(s->staticJudgeNode(adult));
  EXPECT_FALSE(onStairs(adult));
  EXPECT_FALSE(ml->_noTouch);
}

// Through the finger while decorating: the furnishing overlay lets a touch on a character or a
// prop through to the toolkit. On the ground floor a character let go over the stairs stays at
// the start point and does not climb; on the upper floor it lands on the top landing; a prop
// carried sends the content bar away until 2 s after its release.
TEST_F(PalaceStairsTest, DecoratingModeByTouch) {
  auto* ml = palace(Value::object({{"nowBgPoint", Value(Point(-6300, 0))}}));
  ASSERT_NE(ml, nullptr);
  DiyroomTool.openDIY(ml);
  run(0.5f);
  auto* bar = dynamic_cast<DiyContentBar*>(ml->_diyContentBar.get());
  ASSERT_TRUE(bar && bar->_isEnter);
  S_stairs* s = stairs();
  LifeNode* child = build("R_child", {6450, 200});
  run(0.8f);
  drag(child, s->convertToWorldSpace(Point(120, 200)));
  EXPECT_FALSE(bar->_isEnter);
  run(2.5f);
  EXPECT_TRUE(onStairs(child));
  EXPECT_NEAR(child->getPositionX(), 8.6, 0.5);
  EXPECT_NEAR(child->getPositionY(), -5.8, 0.5);
  EXPECT_EQ(ml->_nowIndex, 1);
  EXPECT_FALSE(ml->_noTouch);
  EXPECT_TRUE(bar->_isEnter);

  LifeNode* toy = build("D_toy", {6450, 200}, Value::object({{"tag", 25}}));
  run(0.8f);
  Point before = toy->getBoundingBoxWorld().center();
  drag(toy, Point(before.x - 60, before.y + 20));
  EXPECT_FALSE(bar->_isEnter);
  run(1.9f);
  EXPECT_FALSE(bar->_isEnter);
  run(0.3f);
  EXPECT_TRUE(bar->_isEnter);
  EXPECT_LT(toy->getBoundingBoxWorld().getMidX(), before.x - 30);

  ml = palace(Value::object({{"nowIndex", 2}, {"nowBgPoint", Value(Point(-6300, 0))}}));
  DiyroomTool.openDIY(ml);
  run(0.5f);
  s = stairs();
  ASSERT_EQ(s->_tag, 2);
  LifeNode* up = build("R_child", {6450, 200});
  run(0.8f);
  // The finger lets go where the character's feet come over the landing.
  Rect box = up->getInteractiveBox();
  Point grip = up->getBoundingBoxWorld().center();
  Point feet = s->convertToWorldSpace(Point(150, 500));
  drag(up, Point(feet.x + grip.x - box.getMidX(), feet.y + grip.y - box.getMinY()));
  run(1.0f);
  EXPECT_TRUE(onStairs(up));
  EXPECT_GE(up->getPositionY(), 460 - 0.5);
  EXPECT_LE(up->getPositionY(), 550 + 0.5);
  EXPECT_EQ(ml->_nowIndex, 2);
}

TEST_F(PalaceStairsTest, DecoratingModeAndPropsByTag) {
  // Ground floor: a character stays at the start point while decorating; props are refused.
  auto* ml = palace(Value::object({{"nowBgPoint", Value(Point(-6000, 0))}}));
  DiyroomTool.openDIY(ml);
  S_stairs* s = stairs();
  LifeNode* adult = build("R_adult");
  bottomAt(adult, s, {100, 50});
  EXPECT_TRUE(s->staticJudgeNode(adult));
  run(0.3f);
  EXPECT_TRUE(onStairs(adult));
  EXPECT_NEAR(adult->getPositionY(), -5.8, 0.5);
  EXPECT_FALSE(ml->_noTouch);
  LifeNode* toy = build("D_toy");
  bottomAt(toy, s, {150, 480});
  EXPECT_FALSE(s->staticJudgeNode(toy));

  // Upper floor: the top landing for props in both modes and for characters while decorating.
  ml = palace(Value::object({{"nowIndex", 2}, {"nowBgPoint", Value(Point(-6000, 0))}}));
  s = stairs();
  ASSERT_EQ(s->_tag, 2);
  struct Case {
    float width, x;
    bool taken;
  };
  for (const Case& c : {Case{300, 150, false}, Case{100, 60, false}, Case{100, 61, true}, Case{299, 150, true}}) {
    SCOPED_TRACE(c.width * 1000 + c.x);
    LifeNode* p = build("D_toy");
    p->setContentSize(Size(c.width / p->getScaleX(), 40 / p->getScaleY()));
    bottomAt(p, s, {c.x, 500});
    auto landing = s->dynamicNodeJudge2(p);
    EXPECT_EQ(landing.has_value(), c.taken);
    EXPECT_EQ(s->staticJudgeNode(p), c.taken);
    if (c.taken) {
      float w = c.width;
      float lo = 80 + w / 2, hi = 260 - w / 2;
      float x = lo > hi ? (lo + hi) / 2 : std::clamp(c.x, lo, hi);
      EXPECT_NEAR(landing->pos.x, x, 0.5);
      EXPECT_NEAR(landing->pos.y, 500, 0.5);
      EXPECT_EQ(landing->z, 500);
      EXPECT_TRUE(onStairs(p));
    }
  }
  // A low drop is lifted onto the landing.
  LifeNode* low = build("D_toy");
  bottomAt(low, s, {150, 300});
  EXPECT_NEAR(s->dynamicNodeJudge2(low)->pos.y, 460, 0.01);
  DiyroomTool.openDIY(ml);
  LifeNode* role = build("R_adult");
  bottomAt(role, s, {150, 500});
  EXPECT_TRUE(s->staticJudgeNode(role));
  EXPECT_FALSE(ml->_noTouch);
  EXPECT_TRUE(onStairs(role));
  role->placeFloor();
  run(0.6f);
  LifeNode* wide = build("R_adult");
  wide->setScale(320 / wide->getInteractiveBox().size.width * wide->getScaleX());
  bottomAt(wide, s, {150, 500});
  EXPECT_FALSE(s->staticJudgeNode(wide));
}

TEST_F(PalaceStairsTest, ClimbDownHopsRewritesAndChangesFloor) {
  auto* ml = palace(Value::object({{"nowIndex", 2}, {"nowBgPoint", Value(Point(-6000, 0))}}));
  S_stairs* s = stairs();
  LifeNode* adult = build("R_adult");
  bottomAt(adult, s, {150, 100});
  ASSERT_TRUE(s->staticJudgeNode(adult));
  EXPECT_TRUE(ml->_noTouch);
  EXPECT_TRUE(adult->_noIgnore);
  // First hop down: P6, 114.1 below the start point.
  run(0.5f);
  EXPECT_NEAR(adult->getPositionX(), 164.2, 0.5);
  EXPECT_NEAR(adult->getPositionY(), 475.5, 0.5);
  EXPECT_NEAR(589.6 - adult->getPositionY(), 114.1, 0.5);
  // The entry names floor 1 from 1.2 s after the drop.
  run(0.6f);
  EXPECT_FALSE(adult->_myInfo.get("nowIndex").isNumber());
  run(0.15f);
  EXPECT_EQ(adult->_myInfo.get("nowIndex").asInt(), 1);
  EXPECT_EQ(adult->_myInfo.get("sceneId").asInt(), 55);
  EXPECT_EQ(adult->_myInfo.get("parentId").asInt(), 50);
  Point at = adult->_myInfo.get("params").get("position").asPoint();
  EXPECT_NEAR(at.x, -141.4, 0.01);
  EXPECT_NEAR(at.y, 94.2, 0.01);
  // The view rises past the other floor and the floor changes behind the wave.
  run(3.0f);
  MarketScene* sc = running();
  ASSERT_NE(sc, nullptr);
  EXPECT_EQ(sc->_nowIndex, 1);
  EXPECT_TRUE(sc->_arriveFloor);
  EXPECT_TRUE(sc->_params.get("isMulChange").truthy());
}

TEST_F(PalaceStairsTest, ArrivalHopsOutOntoTheFloorAndPlainStartsSetCharactersDown) {
  // A character carried up waits in floor 2's stairs, hidden, and hops out.
  palace(Value::object({{"nowBgPoint", Value(Point(-6000, 0))}}));
  Director::instance().endRunningScene();
  Value entry = layoutEntry("R_adult", Point(0.5f, 1289.6f));
  entry["parentId"] = 50;
  SavedLayouts::instance().arrivals("55", 2).push(entry);
  game->enterScene("diypalace", Value::object({{"nowIndex", 2}, {"arriveFloor", true},
                                               {"nowBgPoint", Value(Point(-6000, 0))}}));
  run(0.7f);
  S_stairs* s = stairs();
  ASSERT_NE(s, nullptr);
  LifeNode* role = findNode(s, "R_adult");
  ASSERT_NE(role, nullptr);
  EXPECT_FALSE(role->isVisible());
  EXPECT_EQ(role->getLocalZOrder(), 1500);
  run(0.7f);  // shown 0.5 s after its hops start
  EXPECT_TRUE(role->isVisible());
  run(3.5f);
  EXPECT_NE(role->getParent(), s);
  run(1.0f);
  Value list = LifeTool.strip()->_myInfo.get("child");
  int top = 0;
  for (auto& e : list.items()) top += e.get("node").asString() == "R_adult";
  EXPECT_EQ(top, 1);
  Point p = LifeTool.strip()->convertToNodeSpace(role->getParent()->convertToWorldSpace(role->getPosition()));
  Point p7 = LifeTool.strip()->convertToNodeSpace(s->convertToWorldSpace(S_stairs::path().back()));
  EXPECT_NEAR(p.x, p7.x, 30.5);
  EXPECT_FALSE(role->_ignoreTouch);

  // Plain starts: set beside the stairs without a hop.
  for (int floor : {1, 2}) {
    SCOPED_TRACE(floor);
    Director::instance().endRunningScene();
    SavedLayouts::instance().clear();
    Value e = layoutEntry("R_adult", Point(100, 100));
    e["parentId"] = 50;
    SavedLayouts::instance().arrivals("55", floor).push(e);
    MainLayer* ml = palace(Value::object({{"nowIndex", floor}, {"nowBgPoint", Value(Point(-6000, 0))}}));
    ASSERT_NE(ml, nullptr);
    S_stairs* st = stairs();
    LifeNode* r = nullptr;
    for (auto& c : LifeTool.strip()->getChildren())
      if (auto* l = asLife(c.get()); l && l->className() == "R_adult") r = l;
    ASSERT_NE(r, nullptr);
    Point base = floor == 1 ? st->_position
                            : LifeTool.strip()->convertToNodeSpace(st->convertToWorldSpace(S_stairs::path().back()));
    Rect box = r->getInteractiveBox();
    Point foot = LifeTool.strip()->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
    EXPECT_LE(std::fabs(foot.x - base.x), 20.5);
    EXPECT_GE(base.y - foot.y, 9.5);
    EXPECT_LE(base.y - foot.y, 30.5);
  }
}

// ---------------- Treasure chest ----------------

TEST_F(PalaceStairsTest, ChestOpensByItsToggleAndTakesSmallProps) {
  palace();
  auto* chest = dynamic_cast<diypalace::S_treasureBox*>(build("S_treasureBox", {500, 250}));
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(chest->_ignoreTouch && chest->_ignoreDetect);
  LifeNode* toy = build("D_toy");
  toy->setContentSize(Size(40, 40));
  bottomAt(toy, chest, {60, 40});
  EXPECT_FALSE(chest->DynamicJudgeNode(toy));  // a new chest takes nothing
  chest->touchEvent();
  EXPECT_EQ(chest->_openTag, 1);
  EXPECT_EQ(chest->_myInfo.get("params").get("openTag").asInt(), 1);
  struct Case {
    float w, h;
    const char* category;
    bool taken;
    float lo, hi;
  };
  for (const Case& c : {Case{75, 40, "d_toy", false, 0, 0}, Case{40, 70, "d_toy", false, 0, 0},
                        Case{40, 40, "d_toy", true, 10, 15}, Case{40, 40, "d_key", true, 25, 30}}) {
    SCOPED_TRACE(std::string(c.category) + std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
    LifeNode* p = build("D_toy");
    p->_categoryName = c.category;
    p->setContentSize(Size(c.w / p->getScaleX(), c.h / p->getScaleY()));
    bottomAt(p, chest, {60, 50});
    EXPECT_EQ(chest->DynamicJudgeNode(p), c.taken);
    if (!c.taken) continue;
    run(0.3f);
    EXPECT_EQ(p->getParent(), chest);
    EXPECT_EQ(p->getLocalZOrder(), 3);
    Rect box = p->getInteractiveBox();
    float y = chest->convertToNodeSpace(Point(box.getMidX(), box.getMinY())).y;
    EXPECT_GE(y, c.lo - 0.5);
    EXPECT_LE(y, c.hi + 0.5);
  }
  LifeNode* role = build("R_adult");
  bottomAt(role, chest, {60, 50});
  EXPECT_FALSE(chest->DynamicJudgeNode(role));
  // Shutting makes the held props untouchable, opening frees them.
  chest->touchEvent();
  EXPECT_EQ(chest->_openTag, 2);
  LifeNode* held = findNode(chest, "D_toy");
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->_ignoreTouch && held->_ignoreDetect && held->_noIgnore);
  chest->touchEvent();
  EXPECT_FALSE(held->_ignoreTouch || held->_ignoreDetect || held->_noIgnore);
}

// ---------------- Furniture gift box and entry ----------------

class PalaceGiftTest : public PalaceStairsTest {
 protected:
  // Writes the ring's picture files 1 .. 6.
  void writePictures() {
    std::filesystem::path dir = std::filesystem::path(cameraPhotoPath()) / "temp";
    std::filesystem::create_directories(dir);
    for (int n = 1; n <= 6; ++n) {
      std::ofstream out(dir / ("diyfurni_" + std::to_string(n) + ".png"), std::ios::binary);
      out << "not a picture: a placeholder stands in";
    }
  }
  static std::vector<Sprite*> flying() {
    std::vector<Sprite*> out;
    for (auto& c : running()->getChildren())
      if (auto* s = dynamic_cast<Sprite*>(c.get()); s && c->getLocalZOrder() == 9999) out.push_back(s);
    return out;
  }
};

TEST_F(PalaceGiftTest, FilesComeOutBackwardsAlongTheRing) {
  using B = diypalace::S_diyfurni_box;
  EXPECT_EQ(B::fileOrder(3, 2), (std::vector<int>{2, 1, 6}));
  EXPECT_EQ(B::fileOrder(6, 1), (std::vector<int>{1, 6, 5, 4, 3, 2}));
  globals.set(diypalace::kDiyfurniSum, 9);
  globals.set(diypalace::kDiyfurniStart, 0);
  EXPECT_EQ(B::waitingCount(), 6);
  EXPECT_EQ(B::startIndex(), 1);
}

TEST_F(PalaceGiftTest, BoxHiddenWithNothingWaiting) {
  palace();
  LifeNode* box = build("S_diyfurni_box", {500, 250}, inFront());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getOpacity(), 0);
  EXPECT_TRUE(box->_ignoreTouch);
}

TEST_F(PalaceGiftTest, OneTapShakesTheBoxOpenAndThePicturesFlyIntoTheButton) {
  globals.set(diypalace::kDiyfurniSum, 3);
  globals.set(diypalace::kDiyfurniStart, 2);
  writePictures();
  auto* ml = palace();
  auto* button = dynamic_cast<DiyFurniButton*>(ml->_diyFurniButton.get());
  ASSERT_NE(button, nullptr);
  button->_guideCount = 2;
  auto* box = dynamic_cast<diypalace::S_diyfurni_box*>(build("S_diyfurni_box", {300, 250}, inFront()));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getOpacity(), 255);
  tap(box);
  run(0.5f);
  EXPECT_TRUE(flying().empty());
  run(0.1f);  // the opening step, 0.56 s into the shake
  EXPECT_EQ(flying().size(), 3u);
  EXPECT_EQ(button->_guideCount, 1);
  EXPECT_EQ(box->getOpacity(), 0);
  EXPECT_EQ(ml->publishedNode<Node>("_diyFurniBox"), box);
  // Picture i starts its flight 0.3 + 0.3 i s after appearing and lands 0.35 s later.
  run(0.3f + 0.3f + 0.35f + 0.05f);
  EXPECT_EQ(flying().size(), 2u);
  EXPECT_EQ(globals.get(diypalace::kDiyfurniSum).asInt(), 0);
  EXPECT_EQ(globals.get(diypalace::kDiyfurniStart).asInt(), 0);
  run(0.6f + 0.3f);
  EXPECT_TRUE(flying().empty());
  EXPECT_TRUE(button->guideShown());
  // A second tap does nothing.
  tap(box);
  run(1.0f);
  EXPECT_TRUE(flying().empty());
}

TEST_F(PalaceGiftTest, NoPulseWhileTheButtonComesIn) {
  globals.set(diypalace::kDiyfurniSum, 1);
  globals.set(diypalace::kDiyfurniStart, 4);
  writePictures();
  auto* ml = palace();
  auto* button = dynamic_cast<DiyFurniButton*>(ml->_diyFurniButton.get());
  ASSERT_NE(button, nullptr);
  button->_isUiEnter = true;
  auto* box = dynamic_cast<diypalace::S_diyfurni_box*>(build("S_diyfurni_box", {300, 250}, inFront()));
  tap(box);
  run(0.56f + 0.6f + 0.3f);
  EXPECT_FLOAT_EQ(button->getScale(), 1);
  run(0.5f);
  EXPECT_FALSE(button->guideShown());
  EXPECT_EQ(globals.get(diypalace::kDiyfurniSum).asInt(), 0);
}

TEST_F(PalaceGiftTest, EntryBreathesLeadsOnAndIsReArmedByATouchEndingOutside) {
  auto* ml = palace();
  auto* entry = dynamic_cast<diypalace::S_diyfurni_entry*>(build("S_diyfurni_entry", {300, 250}, inFront()));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(ml->publishedNode<Node>("_backDiyFurniButton"), entry);
  entry->initData();
  run(1.0f);
  EXPECT_NEAR(entry->getScale(), 1.05, 0.01);
  // Pressed and let go outside: breathing again, taps taken again.
  Point in = entry->getBoundingBoxWorld().center();
  touchDispatcher().began(7, in);
  run(1 / 60.f);
  EXPECT_TRUE(entry->_touchTag);
  EXPECT_NEAR(entry->getScale(), 1.1, 0.01);
  touchDispatcher().moved(7, Point(in.x + 400, in.y));
  touchDispatcher().ended(7, Point(in.x + 400, in.y));
  run(1 / 60.f);
  EXPECT_FALSE(entry->_touchTag);
  clearReleaseLog();
  tap(entry);
  run(0.3f);
  bool asked = false;
  for (auto& l : releaseLogLines()) asked = asked || l.find("[DIYFURNI]") != std::string::npos;
  EXPECT_TRUE(asked);
  EXPECT_EQ(running()->name, "diypalace");  // the child stays in the place
}

}  // namespace
}  // namespace testsupport
}  // namespace town
