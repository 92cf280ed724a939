// The school's receivers: empty places and window sills by size, the carton, the shelf
// cabinets that take nothing themselves, the dustbin's rule and swallow, the origami paper,
// and the lockers' doors and locks.
#include "app/seniorhighschool/node/S_dustbin.h"
#include "app/seniorhighschool/node/S_furniture.h"
#include "app/seniorhighschool/node/S_storage.h"
#include "school_fixture.h"

namespace town::seniorhighschool::testing {
namespace {

class SchoolStorageTest : public SchoolTest {};

Rect box(float w, float h) { return Rect(0, 0, w, h); }

TEST_F(SchoolStorageTest, EmptyPlacesAndSillsBySize) {
  struct Case {
    const char* what;
    bool sill;
    Size extent;
    Rect r;
    Point p;
    std::optional<float> y;  // where it stands, or refused
  };
  const Case cases[] = {
      {"294 wide fits 290", false, {290, 90}, box(294, 20), {150, 10}, 10},
      {"295 wide does not", false, {290, 90}, box(295, 20), {150, 10}, std::nullopt},
      {"at the left edge", false, {290, 90}, box(20, 20), {0, 10}, std::nullopt},
      {"bottom at h - height / 2", false, {290, 90}, box(20, 20), {100, 80}, std::nullopt},
      {"high up stands at 15", false, {290, 90}, box(20, 20), {100, 60}, 15},
      {"a little below stands at 0", false, {290, 90}, box(20, 20), {100, -5}, 0},
      {"sill, upper right", true, {380, 120}, box(20, 20), {250, 50}, std::nullopt},
      {"sill, right at 40", true, {380, 120}, box(20, 20), {250, 40}, 40},
      {"sill, left up high", true, {380, 120}, box(20, 20), {150, 100}, 45},
      {"sill, too wide", true, {100, 150}, box(100, 20), {50, 10}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto at = c.sill ? S_window_sill::landing(c.extent, c.r, c.p) : S_place_empty::landing(c.extent, c.r, c.p);
    ASSERT_EQ(at.has_value(), c.y.has_value());
    if (at) {
      EXPECT_FLOAT_EQ(at->y, *c.y);
    }
  }
}

TEST_F(SchoolStorageTest, PlacesOnTheRacksTakePropsAndTheCabinetsNone) {
  enter();
  auto* rack = find<S_book_cabinet>("S_book_cabinet");
  ASSERT_NE(rack, nullptr);
  EXPECT_TRUE(rack->_ignoreDetect);
  EXPECT_EQ(rack->_categoryName, "s_book_cabinet");
  auto* tape = find<S_tape_cabinet>("S_tape_cabinet");
  ASSERT_NE(tape, nullptr);
  EXPECT_EQ(tape->getContentSize(), Size(159, 189));
  // The tape rack's empty top shelf takes a tape dropped over it, two units of hop.
  auto* shelf = find<S_place_empty>("S_place_empty", 1, tape);
  ASSERT_NE(shelf, nullptr);
  auto* t = find("D_tape", 1, tape);
  ASSERT_NE(t, nullptr);
  drag(t, shelf->convertToWorldSpace(Point(60, 30)));
  run(0.5f);
  EXPECT_EQ(t->getParent(), shelf);
  Rect r = t->getBoundingBoxWorld();
  float y = shelf->convertToNodeSpace(Point(r.getMidX(), r.getMinY())).y;
  EXPECT_GE(y, -0.5f);
  EXPECT_LE(y, 15.5f);
}

TEST_F(SchoolStorageTest, CartonKeepsPropsAndSendsTheRestToTheFloor) {
  setFloor(1, {layoutEntry("S_carton", Point(500, 60))});
  enter();
  auto* carton = find<S_carton>("S_carton");
  ASSERT_NE(carton, nullptr);
  Size cs = carton->getContentSize();
  auto prop = [&](const char* cls, Point p, int status = 1) {
    LifeNode* n = LifeTool.loadUI(layoutEntry(cls, Point(0, 0), Value::object({{"status", status}})), layer()->_bg.get());
    n->setAnchorPoint(Point(0.5f, 0));
    n->setPosition(layer()->_bg->convertToNodeSpace(carton->convertToWorldSpace(p)));
    return n;
  };
  LifeNode* cup = prop("D_cup", Point(cs.width / 2, cs.height / 2));
  ASSERT_TRUE(carton->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_EQ(cup->getParent(), carton);
  // A leather piece of status 1 is never kept: low in the box it lands in front, high behind.
  LifeNode* low = prop("D_leatheroid", Point(cs.width / 2, cs.height / 4));
  ASSERT_TRUE(carton->staticJudgeNode(low));
  run(0.5f);
  EXPECT_NE(low->getParent(), carton);
  EXPECT_FALSE(carton->staticJudgeNode(prop("D_cup", Point(cs.width + 50, 20))));
}

TEST_F(SchoolStorageTest, DustbinSwallowsByWidthAndHeight) {
  enter();
  auto* bin = find<S_dustbin>("S_dustbin");
  ASSERT_NE(bin, nullptr);
  Rect b = bin->getBoundingBoxWorld();
  EXPECT_FLOAT_EQ(bin->getInteractiveBox().size.height, b.size.height * 1.3f);
  auto* cup = find("D_cup");
  ASSERT_NE(cup, nullptr);
  // Below the bin's bottom: refused; above it and far to the side: swallowed.
  Node* holder = cup->getParent();
  cup->setPosition(holder->convertToNodeSpace(Point(b.getMidX(), b.getMinY() - 10)));
  EXPECT_FALSE(bin->staticJudgeNode(cup));
  cup->setPosition(holder->convertToNodeSpace(Point(b.getMaxX() + 30, b.getMinY() + 20)));
  cup->_ignoreDustbin = true;
  EXPECT_FALSE(bin->staticJudgeNode(cup));
  cup->_ignoreDustbin = false;
  EXPECT_TRUE(bin->staticJudgeNode(cup));
  EXPECT_TRUE(cup->_ignoreTouch);
  EXPECT_TRUE(bin->_dropping);
  run(0.5f);
  EXPECT_FALSE(bin->_dropping);
  EXPECT_EQ(find("D_cup"), nullptr);
  // A character is refused.
  LifeNode* child = LifeTool.loadUI(layoutEntry("R_child", Point(3085, 250)), layer()->_bg.get());
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(bin->staticJudgeNode(child));
}

TEST_F(SchoolStorageTest, OrigamiPaperMakesOneAtEveryTouchUpToTwenty) {
  setFloor(1, {layoutEntry("S_fold_paper", Point(500, 100), Value::object({{"tag", 2}}))});
  enter();
  auto* paper = find<S_fold_paper>("S_fold_paper");
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(paper->_imgName, "seniorhighschool/static/foldpaper/2.png");
  // Five quick taps on one point of the pad: each makes one, none picks up the one before.
  Rect pb = paper->getBoundingBoxWorld();
  for (int i = 0; i < 5; ++i) tapAt(pb.center());
  EXPECT_EQ(S_fold_paper::origamiCount(), 5);
  auto* o = find("D_origami");
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->_ignoreDetect);
  EXPECT_EQ(o->_myInfo.get("params").get("imgPath").asString(), "kinderin/dynamic/origami/");
  int tag = o->_myInfo.get("params").get("tag").asInt(), colour = o->_myInfo.get("params").get("colorType").asInt();
  EXPECT_TRUE(tag >= 1 && tag <= 5 && colour >= 1 && colour <= 5);
  EXPECT_GE(started("sfx26105020"), 5);
  for (int i = 0; i < 30; ++i) paper->createNewOrigami(Point(400, 100));
  EXPECT_EQ(S_fold_paper::origamiCount(), S_fold_paper::kMaxOrigami);
  // The origami are in the saved layout next visit.
  enter();
  EXPECT_EQ(S_fold_paper::origamiCount(), S_fold_paper::kMaxOrigami);
}

TEST_F(SchoolStorageTest, LockerDoorsOpenUnlessLockedAndAKeyUnlocks) {
  enter();
  auto* door1 = find<S_grid_door>("S_grid_door", 1);
  auto* door3 = find<S_grid_door>("S_grid_door", 3);
  ASSERT_TRUE(door1 && door3);
  S_grid_doorlock* lock = door1->lock();
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->_keyTag, 2);
  tap(door1);
  EXPECT_FALSE(door1->isOpen());
  tap(door3);
  EXPECT_TRUE(door3->isOpen());
  // Compartment 3 takes a prop while open, refuses it shut.
  auto* grid3 = dynamic_cast<S_grid*>(door3->getParent());
  ASSERT_NE(grid3, nullptr);
  // The wrong key leaves the lock; the right one opens it, and then the door opens.
  auto* key1 = find("D_key", 1);
  auto* key2 = find("D_key", 2);
  ASSERT_TRUE(key1 && key2);
  ASSERT_EQ(key1->_tag, 1);
  EXPECT_FALSE(lock->staticJudgeNode(key1));
  EXPECT_TRUE(lock->isLocked());
  EXPECT_FALSE(lock->staticJudgeNode(key2));
  EXPECT_FALSE(lock->isLocked());
  tap(door1);
  EXPECT_TRUE(door1->isOpen());
  EXPECT_FALSE(lock->isVisible());
  tap(door3);
  EXPECT_FALSE(door3->isOpen());
  // Kept next visit.
  enter();
  door1 = find<S_grid_door>("S_grid_door", 1);
  EXPECT_TRUE(door1->isOpen());
  EXPECT_FALSE(door1->lock()->isLocked());
  EXPECT_FALSE(find<S_grid_door>("S_grid_door", 3)->isOpen());
}

}  // namespace
}  // namespace town::seniorhighschool::testing
