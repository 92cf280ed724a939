// The host's fall to the floor rests what a finger lets go where a finger takes it again: never
// under the buttons that stay on the screen while the floor scrolls, never below the screen.
#include "engine/director.h"
#include "host/bar/fixed_bars.h"
#include "host/floor_fall.h"
#include "snodes_fixture.h"

namespace town {

namespace {

struct Corner {
  const char* name;
  bool leftEnd;  // the strip stands at its left end (else its right end)
  Point letGo;   // world point where the finger lets the cup go
};

}  // namespace

// At either end of the strip the floor runs into the screen's bottom corner, under the role
// bar's or the sticker bar's button. A cup let go there rests beside the button, and a finger
// beginning on the middle of the cup lifts it again.
TEST_F(SNodesTest, FallRestsClearOfTheScreenFixedButtons) {
  const Corner corners[] = {
      {"left end, under the role bar's button", true, Point(40, 60)},
      {"left end, the button's right part", true, Point(90, 90)},
      {"right end, under the sticker bar's button", false, Point(990, 60)},
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.name);
    // A cup on the floor in view at each end of the strip (it shows strip x 0 to 1024 at its
    // left end, 1976 to 3000 at its right end).
    Value cups = Value::list({entry("D_cup", Value::object({{"position", Value(Point(500, 150))}, {"tag", 2}})),
                              entry("D_cup", Value::object({{"position", Value(Point(2500, 150))}, {"tag", 3}}))});
    BaseMainLayer* layer = enterWith(cups);
    ASSERT_TRUE(layer);
    Strip* strip = LifeTool.strip();
    FixedNode* fixed = fixedNodeOf(layer);
    ASSERT_TRUE(strip && fixed && fixed->_icon && fixed->_emojiBar && fixed->_emojiBar->_icon);
    strip->scrollTo(c.leftEnd ? 1e6f : -1e6f);
    steps(2);
    LifeNode* d = nullptr;
    for (int tag : {2, 3})
      for (auto& kid : strip->getChildren())
        if (auto* l = asLife(kid.get()); l && l->className() == "D_cup" && l->_tag == tag &&
                                         l->getBoundingBoxWorld().getMidX() > 0 && l->getBoundingBoxWorld().getMidX() < V.w)
          d = l;
    ASSERT_TRUE(d);
    drag(d, c.letGo);
    seconds(1);
    Rect button = (c.leftEnd ? fixed->_icon.get() : fixed->_emojiBar->_icon.get())->getBoundingBoxWorld();
    Rect box = d->getBoundingBoxWorld();
    ASSERT_EQ(d->getParent(), strip);
    EXPECT_FALSE(button.intersectsRect(box)) << box.origin.x << "," << box.origin.y;
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), V.w);
    // A finger on the cup's middle takes it again.
    EXPECT_EQ(LifeTool.probeTouch(box.center()), d);
    drag(d, Point(500, 200));
    seconds(1);
    EXPECT_GT(d->getBoundingBoxWorld().getMinX(), 300) << "the cup could not be lifted again";
    leave();
  }
}

}  // namespace town
