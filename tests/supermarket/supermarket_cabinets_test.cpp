// The shop's cabinets take goods into their slots, sized and clamped to fit, and drop the rest
// in front; their hinged doors open, shut, hand drops to their cabinet and keep their state.
#include "app/supermarket/node/S_base.h"
#include "app/supermarket/node/S_cabinet_door.h"
#include "app/supermarket/node/ShopCabinet.h"
#include "host/tools/tool.h"
#include "supermarket_fixture.h"

namespace town::testsupport {
namespace {

using supermarket::S_base;
using supermarket::S_cabinet_door;
using supermarket::S_shopCabinet;

class SupermarketCabinetsTest : public SupermarketTest {
 protected:
  void SetUp() override {
    SupermarketTest::SetUp();
    ASSERT_NE(enter(), nullptr);
    strip_ = layer()->_bg.get();
  }
  LifeNode* spawn(const std::string& cls, Point at, Value extra = Value::table()) {
    LifeNode* n = LifeTool.loadUIAndChild(layoutEntry(cls, at, extra), strip_);
    LifeTool.saveData(n);
    return n;
  }
  // A prop of a drawn size with its foot on a point of `space`.
  LifeNode* propAt(const std::string& cls, Node* space, Point local, Size box = Size(30, 30)) {
    LifeNode* n = spawn(cls, Point());
    n->setContentSize(box);
    footTo(n, space, local);
    return n;
  }
  void footTo(LifeNode* n, Node* space, Point local) {
    Tool.resetParent(n, strip_);
    Point world = space->convertToWorldSpace(local);
    Rect b = n->getBoundingBoxWorld();
    Point now(b.getMidX(), b.getMinY());
    n->setPosition(n->getPosition() + strip_->convertToNodeSpace(world) - strip_->convertToNodeSpace(now));
  }
  // A cabinet of the base's own variant 1 (upper shelf (13, 168, 174, 110), lower (13, 28, 174, 110)).
  S_base* baseCabinet() {
    auto* c = dynamic_cast<S_base*>(LifeTool.loadUIAndChild(layoutEntry("S_base", Point(3000, 100)), strip_));
    c->setContentSize(Size(200, 300));
    return c;
  }
  template <class T>
  T* cabinetOf(int variant) {
    T* out = nullptr;
    eachLayoutNode(strip_, [&](LifeNode* n, int) {
      if (!out && n->_tag == variant && dynamic_cast<T*>(n)) out = dynamic_cast<T*>(n);
    });
    return out;
  }
  std::vector<S_cabinet_door*> doors() {
    std::vector<S_cabinet_door*> out;
    eachLayoutNode(strip_, [&](LifeNode* n, int) {
      if (auto* d = dynamic_cast<S_cabinet_door*>(n)) out.push_back(d);
    });
    return out;
  }
  // Sounds started since `mark` records.
  static std::vector<std::string> startedSince(size_t mark) {
    std::vector<std::string> out;
    const auto& r = soundSystem().records();
    for (size_t i = mark; i < r.size(); ++i)
      if (r[i].op == "start") out.push_back(r[i].id);
    return out;
  }
  Strip* strip_ = nullptr;
};

TEST_F(SupermarketCabinetsTest, SlotsTakePropsBySizeKindAndPlace) {
  struct Case {
    const char* what;
    const char* cls;
    Point foot;
    Size box;
    bool taken;
  } cases[] = {
      {"food up to 1.725 x the slot", "D_food", {100, 40}, {300, 150}, true},
      {"food wider than that", "D_food", {100, 40}, {301, 150}, false},
      {"food taller than that", "D_food", {100, 40}, {100, 190}, false},
      {"other props up to 1.15 x", "D_packaging", {100, 40}, {200, 126}, true},
      {"other props wider than that", "D_packaging", {100, 40}, {201, 50}, false},
      {"released below the bottom", "D_packaging", {100, -1}, {30, 30}, false},
      {"over no slot", "D_packaging", {250, 60}, {30, 30}, false},
      {"a character", "R_child", {100, 60}, {30, 30}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    S_base* cab = baseCabinet();
    LifeNode* n = propAt(c.cls, cab, c.foot, c.box);
    EXPECT_TRUE(cab->staticJudgeNode(n));  // never refused
    run(0.5f);
    EXPECT_EQ(n->getParent() == cab, c.taken);
    if (!c.taken) {
      EXPECT_EQ(n->getParent(), layer()->getFloorNode(n, cab));
    }
  }
  // A prop that holds characters lands in front too.
  S_base* cab = baseCabinet();
  LifeNode* tray = propAt("D_packaging", cab, {100, 60});
  tray->_canPlaceRole = true;
  cab->staticJudgeNode(tray);
  run(0.5f);
  EXPECT_NE(tray->getParent(), cab);
}

TEST_F(SupermarketCabinetsTest, TheSlotUnderTheFootWinsThenTheFirstOverlapped) {
  S_base* cab = baseCabinet();
  // Between the shelves: the box reaches only into the upper one.
  EXPECT_EQ(cab->judgeRect(propAt("D_food", cab, {100, 150}, {30, 30})), 0u);
  // Foot on the lower shelf, box up into the upper one: the lower one holds the foot.
  EXPECT_EQ(cab->judgeRect(propAt("D_food", cab, {100, 100}, {30, 80})), 1u);
  EXPECT_FALSE(cab->judgeRect(propAt("D_food", cab, {250, 100}, {30, 30})).has_value());
}

TEST_F(SupermarketCabinetsTest, PlacedPropsAreSizedClampedAndCentredWhenTurned) {
  struct Case {
    const char* what;
    const char* cls;
    Size box;
    float angle;
    float scale;  // shown scale in the cabinet
    bool centred;
  } cases[] = {
      {"a small prop keeps its size", "D_packaging", {30, 30}, 0, 1, false},
      {"food as wide as its slot shrinks by 1.5", "D_food", {174, 40}, 0, 1 / 1.5f, false},
      {"another prop as wide stays", "D_packaging", {174, 40}, 0, 1, false},
      {"turned 15 degrees: centred", "D_packaging", {30, 30}, 15, 1, true},
      {"turned -15 degrees: kept", "D_packaging", {30, 30}, -15, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    S_base* cab = baseCabinet();
    LifeNode* n = spawn(c.cls, Point());
    n->setContentSize(c.box);
    n->setRotation(c.angle);
    footTo(n, cab, {20, 200});
    // Released at x 20: clamped to [slot x + half the box + 5, slot x + width − half the box]
    // (crossed bounds: their midpoint), or the slot's centre when turned.
    float w = n->getBoundingBoxWorld().size.width;
    float lo = 13 + w / 2 + 5, hi = 187 - w / 2;
    float x = c.centred ? 100 : lo <= hi ? lo : (lo + hi) / 2;
    cab->staticJudgeNode(n);
    run(0.5f);
    ASSERT_EQ(n->getParent(), cab);
    EXPECT_NEAR(n->getScaleX(), c.scale, 1e-3);
    EXPECT_NEAR(n->getPositionX(), x, 0.5f);
    EXPECT_GE(n->getPositionY(), 170 - 0.01f);
  }
}

TEST_F(SupermarketCabinetsTest, EveryGoodOfTheTableFitsBackIntoItsCabinet) {
  std::vector<S_shopCabinet*> cabinets;
  eachLayoutNode(strip_, [&](LifeNode* n, int) {
    if (auto* c = dynamic_cast<S_shopCabinet*>(n)) cabinets.push_back(c);
  });
  ASSERT_EQ(cabinets.size(), 26u);  // 24 counters and crates, 2 wall cabinets
  for (S_cabinet_door* d : doors()) d->doorEvent();
  run(0.5f);
  int goods = 0;
  for (S_shopCabinet* cab : cabinets) {
    std::vector<LifeNode*> held;
    for (auto& c : cab->getChildren())
      if (auto* l = asLife(c.get()); l && l->_myType == "DynamicNode") held.push_back(l);
    for (LifeNode* good : held) {
      SCOPED_TRACE(cab->className() + " " + std::to_string(cab->_tag) + " " + good->className() + " at " +
                   std::to_string(good->getPositionX()) + "," + std::to_string(good->getPositionY()) + " box " +
                   std::to_string(good->getCascadeBoundingBoxWorld().size.width) + "x" +
                   std::to_string(good->getCascadeBoundingBoxWorld().size.height));
      Tool.resetParent(good, strip_);
      EXPECT_TRUE(cab->placeInSlot(good));
      ++goods;
    }
  }
  EXPECT_GT(goods, 300);
}

TEST_F(SupermarketCabinetsTest, DoorsStandShutAtTheirShutPointAndToggleOnATap) {
  std::vector<S_cabinet_door*> all = doors();
  ASSERT_EQ(all.size(), 5u);
  for (S_cabinet_door* d : all) {
    EXPECT_EQ(d->_status, 2);
    EXPECT_EQ(d->getPosition(), d->_doorInfo.get("close").asPoint());
  }
  // Variant 3's left door: entry at (24.3, 45.5), shut point (16.6, 46.4).
  S_cabinet_door* door = nullptr;
  for (S_cabinet_door* d : all)
    if (d->_parentTag == 3 && d->_tag == 1) door = d;
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->getPosition(), Point(16.6f, 46.4f));
  auto* cab = dynamic_cast<S_base*>(door->getParent());
  ASSERT_NE(cab, nullptr);

  // A touch that moved does not toggle.
  door->_isMove = true;
  door->onTouchEnded2(0, 0, {});
  EXPECT_EQ(door->_status, 2);
  door->_isMove = false;

  size_t mark = soundSystem().records().size();
  door->onTouchEnded2(0, 0, {});
  EXPECT_EQ(door->_status, 1);
  EXPECT_EQ(door->getPosition(), Point(6.7f, 15.8f));
  EXPECT_TRUE(door->_ignoreDetect);
  EXPECT_EQ(door->getPicture(), "supermarket/static/fruitareacabinet/3/door1_1.png");
  EXPECT_EQ(door->_myInfo["params"]["status"].asInt(), 1);
  EXPECT_TRUE(cab->_particles[1].exists());
  auto started = startedSince(mark);
  EXPECT_NE(std::find(started.begin(), started.end(), "sfx26104040"), started.end());
  EXPECT_NE(std::find(started.begin(), started.end(), "sfx26105040"), started.end());

  // Shutting bounces for 0.15 s; taps meanwhile do nothing.
  door->onTouchEnded2(0, 0, {});
  EXPECT_EQ(door->_status, 2);
  run(0.05f);
  door->onTouchEnded2(0, 0, {});
  EXPECT_EQ(door->_status, 2);
  run(0.2f);
  EXPECT_FALSE(door->_ignoreDetect);
  EXPECT_EQ(door->getPosition(), Point(16.6f, 46.4f));
  EXPECT_FALSE(cab->_particles[1].mist.get()->isActive());
  door->onTouchEnded2(0, 0, {});
  EXPECT_EQ(door->_status, 1);
  // The door's geometry is its own copy.
  door->_doorInfo["open"] = Value(Point(0, 0));
  EXPECT_EQ(door->_myInfo["params"]["doorInfo"]["open"].asPoint(), Point(6.7f, 15.8f));
}

TEST_F(SupermarketCabinetsTest, ColdAirRestartsTheOneMistOfADoor) {
  auto* cab = cabinetOf<S_base>(2);
  ASSERT_NE(cab, nullptr);
  auto count = [&](const std::string& name) {
    int n = 0;
    for (auto& c : cab->getChildren()) n += c->getName() == name;
    return n;
  };
  size_t mark = soundSystem().records().size();
  cab->loadColdParticle(1);
  cab->stopColdParticle(1);
  cab->loadColdParticle(1);
  EXPECT_EQ(count("bingxianglz"), 1);
  EXPECT_EQ(count("bingxiangdakailz"), 2);
  auto started = startedSince(mark);
  EXPECT_EQ(std::count(started.begin(), started.end(), "sfx26105040"), 2);
  // Variant 10 (the extinguisher cupboard) has no cold air.
  auto* cupboard = cabinetOf<S_base>(10);
  cupboard->loadColdParticle(1);
  for (auto& c : cupboard->getChildren()) EXPECT_NE(c->getName(), "bingxianglz");
}

TEST_F(SupermarketCabinetsTest, AShutDoorKeepsPropsOutAsTheCabinetWould) {
  auto* cab = cabinetOf<S_base>(2);
  S_cabinet_door* door = nullptr;
  for (auto& c : cab->getChildren())
    if (auto* d = dynamic_cast<S_cabinet_door*>(c.get()); d && d->_tag == 1) door = d;
  ASSERT_NE(door, nullptr);
  Point basket(90, 40);  // the left basket slot, behind door 1
  LifeNode* onDoor = propAt("D_food", cab, basket);
  LifeNode* onCabinet = propAt("D_food", cab, basket);
  EXPECT_TRUE(door->staticJudgeNode(onDoor));
  EXPECT_TRUE(cab->staticJudgeNode(onCabinet));
  run(0.5f);
  EXPECT_NE(onDoor->getParent(), cab);
  EXPECT_EQ(onDoor->getParent(), onCabinet->getParent());
  EXPECT_NEAR(onDoor->getPositionX(), onCabinet->getPositionX(), 0.5f);
  // Open, the slot takes it.
  door->doorEvent();
  LifeNode* in = propAt("D_food", cab, basket);
  EXPECT_TRUE(cab->staticJudgeNode(in));
  run(0.5f);
  EXPECT_EQ(in->getParent(), cab);
}

TEST_F(SupermarketCabinetsTest, AnOpenDoorComesBackOpenWithoutASound) {
  S_cabinet_door* door = doors()[0];
  door->doorEvent();
  Point open = door->getPosition();
  leave();
  size_t mark = soundSystem().records().size();
  enter();
  strip_ = layer()->_bg.get();
  std::vector<S_cabinet_door*> again = doors();
  int opened = 0;
  for (S_cabinet_door* d : again) {
    if (d->_status != 1) continue;
    ++opened;
    EXPECT_EQ(d->getPosition(), open);
    EXPECT_TRUE(d->_ignoreDetect);
  }
  EXPECT_EQ(opened, 1);
  auto started = startedSince(mark);
  for (const char* id : {"sfx26104040", "sfx26104041", "sfx26105040"})
    EXPECT_EQ(std::find(started.begin(), started.end(), id), started.end()) << id;
}

TEST_F(SupermarketCabinetsTest, TopEdgesAndNestedCabinets) {
  // The first fruit crate (variant 4) takes a prop over its upper half, above its heaps, onto
  // its top edge.
  auto* crate = cabinetOf<S_shopCabinet>(4);
  ASSERT_TRUE(crate->_placeTop);
  Size cs = crate->getContentSize();
  LifeNode* melon = propAt("D_packaging", crate, {cs.width / 2, cs.height + 40}, {30, 30});
  crate->staticJudgeNode(melon);
  run(0.5f);
  ASSERT_EQ(melon->getParent(), crate);
  EXPECT_NEAR(melon->getPositionY(), cs.height, 0.5f);
  // Variant 13 stands in variant 12: what it does not take, variant 12 judges, onto its shelf
  // beside the rack or else to the floor in front of it.
  auto* inner = cabinetOf<S_shopCabinet>(13);
  auto* outer = cabinetOf<S_shopCabinet>(12);
  ASSERT_EQ(inner->getParent(), outer);
  LifeNode* bottle = propAt("D_packaging", inner, {-30, 10});
  inner->staticJudgeNode(bottle);
  run(1);
  EXPECT_EQ(bottle->getParent(), outer);
  LifeNode* box = propAt("D_packaging", inner, {-30, -75});
  inner->staticJudgeNode(box);
  run(1);
  EXPECT_NE(box->getParent(), inner);
  EXPECT_NE(box->getParent(), outer);
  EXPECT_LE(box->getBoundingBoxWorld().getMinY(), outer->getBoundingBoxWorld().getMinY() + 0.5f);
}

}  // namespace
}  // namespace town::testsupport
