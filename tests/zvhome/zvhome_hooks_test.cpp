// Hook holders: items meant to hang go on the free hook nearest the release; the chilli string
// mirrors every other hook and the wall shelf hangs handbags by their strap.
#include "app/zvhome/node/S_hooks.h"
#include "zvhome_ground_fixture.h"

namespace town::zvhome::test {
namespace {

class HooksTest : public GroundFloorTest {
 protected:
  // The canHang flag is what lets an item onto a hook here: the cup in the next test is sized the
  // same way but lacks the flag, and the shelf refuses it.
  static Value hangable(float w, float h) {
    return sized(w, h, Value::object({{"canHang", true}}));
  }
};

TEST_F(HooksTest, AHandbagHangsByItsStrapOnTheNearestHookAndComesOffStandingUp) {
  enter(layout({layoutEntry("S_zvhome_shelf", {600, 400}, Value::object({{"z", -9500}})),
                layoutEntry("D_handbag", {300, 60}, hangable(40, 50))}));
  auto* shelf = find<S_zvhome_shelf>("S_zvhome_shelf");
  LifeNode* bag = find("D_handbag");
  drop(bag, shelf, {80, 40});
  ASSERT_EQ(bag->getParent(), shelf);
  // Released at x 80, the bag moves to the hook at x 82.1. The anchor at 0.9 of its height puts
  // the strap on the hook, so the bag's body hangs below that point.
  EXPECT_TRUE(bag->getPosition().fuzzyEquals(Point(82.1f, 53), 0.01f));
  EXPECT_EQ(params(bag).get("anchor").asPoint(), Point(0.5f, 0.9f));

  int id = lift(bag);
  // Lifting has to restore the bottom anchor in the saved params, otherwise the bag would later
  // stand on the floor as if still held by its strap.
  EXPECT_EQ(params(bag).get("anchor").asPoint(), Point(0.5f, 0));
  put(id, Point(300, 100));
}

TEST_F(HooksTest, AnOrdinaryReleaseIsRefusedAndAnItemBetweenTwoHooksTakesTheLaterOne) {
  enter(layout({layoutEntry("S_zvhome_shelf", {600, 400}, Value::object({{"z", -9500}})),
                layoutEntry("D_cup", {300, 60}, sized(40, 30))}));
  auto* shelf = find<S_zvhome_shelf>("S_zvhome_shelf");
  LifeNode* cup = find("D_cup");
  drop(cup, shelf, {50, 40}, 1.5f);
  EXPECT_NE(cup->getParent(), shelf);
  shelf->resetSeats();
  // The midpoint is x 30.4, which is 16.4 from the hook at 14 and 16.4 from the one at 46.8. The
  // tie goes to the later hook, index 1.
  EXPECT_EQ(shelf->vacancyCheck(Point((14 + 46.8f) / 2, 53)), 1);
}

TEST_F(HooksTest, TheChilliStringMirrorsEveryOtherHookUntilTheItemIsTakenOff) {
  enter(layout({layoutEntry("S_chili_kebab", {600, 500}, Value::object({{"z", -9450}})),
                layoutEntry("D_toy", {300, 60}, hangable(40, 20))}));
  auto* chili = find<S_chili_kebab>("S_chili_kebab");
  LifeNode* toy = find("D_toy");
  EXPECT_EQ(chili->getAnchorPoint(), Point(0.5f, 1));
  drop(toy, chili, {27, 70});  // nearest hook 2 at (26.8, 74.6)
  ASSERT_EQ(toy->getParent(), chili);
  // A negative x scale is the mirroring. It belongs to the hook and not to the toy, so lifting
  // must turn the scale positive again.
  EXPECT_LT(toy->getScaleX(), 0);
  int id = lift(toy);
  EXPECT_GT(toy->getScaleX(), 0);
  put(id, Point(300, 100));
}

TEST_F(HooksTest, AFullStandStillFurlsAnOpenUmbrellaButDoesNotTakeIt) {
  Value full = Value::table();
  for (Point p : {Point(27, 36.1f), Point(20, 36.1f), Point(37, 36.1f)})
    full.push(layoutEntry("D_umbrella", p, hangable(40, 80)));
  Value stand = layoutEntry("S_umbrella_bucket", {600, 100}, Value::object({{"z", -2580}}));
  stand["child"] = full;
  Value open = hangable(40, 80);
  open["status"] = Value(2);
  enter(layout({stand, layoutEntry("D_umbrella", {300, 60}, open)}));
  auto* bucket = find<S_umbrella_bucket>("S_umbrella_bucket");
  LifeNode* umbrella = nullptr;
  // Three umbrellas are children of the stand, so the search stops at the first one with another
  // parent. If there were none, find() would end the loop with null, which the assertion catches.
  for (int i = 1; (umbrella = find("D_umbrella", i)); ++i)
    if (umbrella->getParent() != bucket) break;
  ASSERT_NE(umbrella, nullptr);
  Rect box = umbrella->getInteractiveBox();
  Point bottom(box.getMidX(), box.getMinY());
  // Shifts the umbrella so that the bottom centre of its box lies at (30, 20) in the stand. The
  // world offset is added directly to a position in the parent's space, which relies on the parent
  // being neither scaled nor rotated.
  umbrella->setPosition(umbrella->getPosition() +
                        (bucket->convertToWorldSpace(Point(30, 20)) - bottom));
  // The answer is false because the three places are taken, yet the status still goes from 2
  // (open) to 1 (furled).
  EXPECT_FALSE(bucket->placeNodeToBucket(umbrella));
  EXPECT_EQ(umbrella->_status, 1);
}

}  // namespace
}  // namespace town::zvhome::test
