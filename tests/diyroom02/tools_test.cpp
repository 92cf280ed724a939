// The crafts' hand tools and the crafts that use them: the spray cans on the house's roof
// (paint above the finger, a refused can, the sound), the hammer's four nails (order, travel,
// no fourth strike), the small hammer of the photo frame (the drop, three strikes, one next
// step), and the potted plant trimmed with its scissors.
#include "app/diyroom02/node/Scissors.h"
#include "app/diyroom02/node/popup/Hand.h"
#include "app/diyroom02/node/popup/Scrollview.h"
#include "craft_fixture.h"

namespace town::testsupport {
namespace {

using diyroom02::Bursh;
using diyroom02::Hammer;
using diyroom02::Hammer2;
using diyroom02::House;
using diyroom02::Nail;

class ToolsTest : public CraftTest {
 protected:
  House* house = nullptr;
  diyroom02::DiyPopup* openHouse() {
    room();
    auto* p = open("S_house", "s_house");
    house = p ? dynamic_cast<House*>(p->craft()) : nullptr;
    run(0.4f);
    return p;
  }
  Bursh* can(diyroom02::DiyPopup* p, int i) {
    return p->_bar ? dynamic_cast<Bursh*>(p->_bar->_items[size_t(i)].get()) : nullptr;
  }
  // Drags a can out of the bar along a list of finger points and lets it go at the last.
  void spray(Bursh* b, const std::vector<Point>& path) {
    Point from = b->getBoundingBoxWorld().center();
    touchDown(from);
    for (auto& p : path) touchMove(p);
    touchUp(path.back());
  }
  Point roofWorld(float fx, float fy) {
    Rect r = house->_roof->getBoundingBoxWorld();
    return Point(r.getMinX() + r.size.width * fx, r.getMinY() + r.size.height * fy);
  }
};

TEST_F(ToolsTest, SprayCansPaintAboveTheFingerAndARefusedCanGoesBack) {
  auto* p = openHouse();
  ASSERT_NE(house, nullptr);
  Bursh* b = can(p, 1);
  ASSERT_NE(b, nullptr);
  Point from = b->getBoundingBoxWorld().center();
  touchDown(from);
  EXPECT_EQ(b->beganPoint, Point(from.x, from.y + 90));
  EXPECT_EQ(house->_index, b->_id);
  // Released below the roof: back to the bar.
  Point low = roofWorld(0.5f, 0) - Point(0, 300);
  touchMove(from - Point(40, 0));
  touchMove(low);
  ASSERT_TRUE(b->_move);
  EXPECT_EQ(b->endedPoint, Point(low.x, low.y + 90));
  touchUp(low);
  EXPECT_FALSE(b->_move);
  EXPECT_EQ(starts("sfx28801018"), 1);
  EXPECT_EQ(stops("sfx28801018"), 1);
  run(0.3f);
  EXPECT_TRUE(b->_content->isVisible());
  // Painted over the roof, let go there.
  float before = house->_roof->coverage();
  Point over = roofWorld(0.3f, 0.5f) - Point(0, 90);
  spray(b, {from - Point(40, 0), over, over + Point(60, 0)});
  EXPECT_GT(house->_roof->coverage(), before);
  EXPECT_FALSE(b->_move);
  EXPECT_EQ(stops("sfx28801018"), starts("sfx28801018"));
  EXPECT_FALSE(p->_finishBtn);
}

TEST_F(ToolsTest, ThePaintedRoofThenFourNailsMakeTheHouse) {
  auto* p = openHouse();
  ASSERT_NE(house, nullptr);
  Bursh* b = can(p, 3);
  std::vector<Point> path{b->getBoundingBoxWorld().center() - Point(40, 0)};
  for (float y = 0.05f; y < 1; y += 0.15f) {
    path.push_back(roofWorld(0, y) - Point(0, 90));
    path.push_back(roofWorld(1, y) - Point(0, 90));
  }
  spray(b, path);
  EXPECT_TRUE(house->isPaintCompleted(4));
  EXPECT_FALSE(b->isTouchBound());
  ASSERT_TRUE(p->_finishBtn);
  run(0.6f);
  tapAt(Point(711, 411));
  EXPECT_EQ(house->_step, 2);
  Hammer* h = house->_hammer.get();
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(house->nails.size(), 4u);
  Nail* n1 = house->nails[0][0].get();
  Nail* n3 = house->nails[2][0].get();
  run(0.5f);

  // Brings the hammer's head onto a nail after a start `away` units from it.
  auto strike = [&](Nail* nail, float away) {
    touchDown(h->getPosition() + Point(0, 1));
    Point off = h->checkWorld() - h->getParent()->convertToWorldSpace(h->getPosition());
    Point target = nail->worldpoint() - off;
    touchMove(target + Point(away, 0));
    touchUp(target + Point(away, 0));
    touchDown(target + Point(away, 0));
    touchMove(target);
    touchUp(target);
  };
  // The third nail is not open yet; too short a travel strikes nothing.
  strike(n3, 40);
  EXPECT_TRUE(h->_canTouch);
  EXPECT_EQ(n3->beatCount, 0);
  strike(n1, 20);
  EXPECT_EQ(n1->beatCount, 0);
  EXPECT_TRUE(p->_hand.get() == nullptr || p->_hand->_isQuit);
  for (int k = 0; k < 3; ++k) {
    strike(n1, 45);
    EXPECT_FALSE(h->_canTouch);
    run(1.7f);
    EXPECT_TRUE(h->_canTouch);
    EXPECT_EQ(n1->beatCount, k + 1);
  }
  EXPECT_EQ(h->_nailCount, 2);
  EXPECT_EQ(house->_nailing.nailIndex, 2);
  // No fourth strike.
  strike(n1, 45);
  run(1.7f);
  EXPECT_EQ(n1->beatCount, 3);
  for (int i = 1; i < 4; ++i) {
    Nail* n = house->nails[size_t(i)][0].get();
    for (int k = 0; k < 3; ++k) {
      strike(n, 45);
      run(1.7f);
    }
    EXPECT_EQ(n->beatCount, 3) << i;
  }
  EXPECT_EQ(house->_nailing.nailIndex, 5);
  run(0.6f);
  EXPECT_TRUE(isNodeGone(house->_hammer));
  ASSERT_TRUE(p->_finishBtn);
  ASSERT_EQ(starts("sfx24602003"), 12);
  tapAt(Point(711, 411));
  run(2.5f);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(p->_node->getPicture(), "diyroom/static/s_house/diy/4_4.png");
}

struct FakeNailHost : diyroom02::NailHost {
  int moves = 0, next = 0;
  void actionNailMove() override { ++moves; }
  void enterNextStep() override { ++next; }
};

TEST_F(ToolsTest, TheSmallHammerStrikesOnlyAfterItsDropAndLeavesAfterThree) {
  auto* p = openHouse();
  ASSERT_NE(p, nullptr);
  FakeNailHost host;
  auto h = Hammer2::create(&host, p);
  h->p(800, 150)->to(layer(), 999);
  Point at(800, 150);
  // Taps before the drop only drag it.
  touchDown(at);
  EXPECT_TRUE(h->isBeating);
  touchMove(Point(600, 200));
  touchUp(Point(600, 200));
  EXPECT_TRUE(h->isEnter);
  EXPECT_EQ(h->beatCount, 0);
  // Settling on the nail: taps do nothing.
  tapAt(h->getBoundingBoxWorld().center());
  EXPECT_EQ(h->beatCount, 0);
  run(0.6f);
  EXPECT_FALSE(h->isBeating);
  for (int k = 1; k <= 3; ++k) {
    tapAt(h->getBoundingBoxWorld().center());
    tapAt(h->getBoundingBoxWorld().center());  // during the strike: nothing
    run(0.6f);
    EXPECT_EQ(h->beatCount, k);
    EXPECT_EQ(host.moves, k);
  }
  run(0.6f);
  EXPECT_TRUE(isNodeGone(h.get()));
  EXPECT_EQ(host.next, 1);
}

TEST_F(ToolsTest, ThePhotoFrameIsNailedAndThePottedPlantTrimmed) {
  room();
  auto* p = open("S_wallthing", "s_wallthing");
  ASSERT_NE(p, nullptr);
  auto* photo = dynamic_cast<diyroom02::Photo*>(p->craft());
  photo->chooseItem(5);
  run(0.6f);
  tapAt(Point(711, 411));
  Hammer2* h = photo->_hammer.get();
  ASSERT_NE(h, nullptr);
  touchDown(h->getBoundingBoxWorld().center());
  touchMove(Point(500, 250));
  touchUp(Point(500, 250));
  run(0.6f);
  for (int k = 0; k < 3; ++k) {
    tapAt(h->getBoundingBoxWorld().center());
    run(0.6f);
  }
  run(0.6f);
  EXPECT_EQ(photo->_step, 3);
  EXPECT_TRUE(photo->_diyFinish);
  run(2);
  EXPECT_EQ(p->_node->getPicture(), "diyroom/static/s_wallthing/diy/5.png");

  auto* q = open("S_potting", "s_potting");
  ASSERT_NE(q, nullptr);
  auto* pot = dynamic_cast<diyroom02::Potting*>(q->craft());
  pot->chooseItem(2);
  run(0.6f);
  tapAt(Point(711, 411));
  run(0.5f);
  diyroom02::Scissors* s = q->_scissors.get();
  ASSERT_NE(s, nullptr);
  Point tip = s->convertToWorldSpace(Point(0, s->getContentSize().height));
  touchDown(s->getBoundingBoxWorld().center());
  Point finger = s->getBoundingBoxWorld().center();
  for (auto& leaf : pot->_leaves) {
    Point to = leaf->getBoundingBoxWorld().center();
    finger = finger + (to - tip);
    tip = to;
    touchMove(finger);
  }
  touchUp(finger);
  EXPECT_EQ(pot->_cut, diyroom02::Potting::kLeaves);
  ASSERT_TRUE(q->_finishBtn);
  run(0.6f);
  tapAt(Point(711, 411));
  run(2.5f);
  EXPECT_EQ(q->_node->getPicture(), "diyroom/static/s_potting/diy/2_2.png");
}

}  // namespace
}  // namespace town::testsupport
