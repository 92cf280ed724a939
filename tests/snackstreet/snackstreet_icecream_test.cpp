// The ice-cream maker: its choice bars (wrap, snap, swipe cut-off, taps, the first pop-up's
// preview), its plays (one at a time, cones, flavours, toppings), its picture and the machine's
// slots and counter.
#include <cmath>
#include <fstream>

#include "app/snackstreet/node/S_ice_cream_machine.h"
#include "app/snackstreet/node/ice/IceCreamItem.h"
#include "app/snackstreet/node/ice/IceCreamPopup.h"
#include "app/snackstreet/node/ice/IceCreamScrollview.h"
#include "host/props/generic_prop.h"
#include "host/services/files.h"
#include "snackstreet_fixture.h"

namespace town::testsupport {
namespace {

using snackstreet::IceCreamItem;
using snackstreet::IceCreamPopup;
using snackstreet::IceCreamScrollview;
using snackstreet::S_ice_cream_machine;

// Drives the ice-cream maker from the machine through the pop-up to the picture on disk. SetUp
// enters the street with the first-pop-up flag cleared, so open() gives a pop-up whose bars
// preview themselves. Cases then call touch handlers or determineEvent(tab, choice) directly,
// where tab 1 is cones, 2 flavours and 3 toppings, and move time on with run(). Results are read
// from the pop-up while it is open, and after close() from the machine, its saved params and the
// PNG file.
class IceCreamTest : public SnackstreetTest {
 protected:
  void SetUp() override {
    SnackstreetTest::SetUp();
    globals.erase("IS_FIRSTIN_POPUP");
    ASSERT_NE(enter(), nullptr);
    machine_ = findNode<S_ice_cream_machine>("S_ice_cream_machine");
    ASSERT_NE(machine_, nullptr);
  }
  IceCreamPopup* open() {
    layer()->loadIceCreamPopup();
    run(0.5f);
    // The cast gives null when no pop-up was made, so a caller that may meet this has to check the
    // result.
    return dynamic_cast<IceCreamPopup*>(layer()->_drawPopup.get());
  }
  void close(IceCreamPopup* p) {
    p->onCloseButton();
    // Callers read the written file and the machine's new prop straight after close(), so the
    // closing has to run to its end here.
    run(1.0f);
  }
  // Tabs are numbered from 1 and the vector from 0. A tab of 0 turns into a huge index, for which
  // at() throws rather than reading out of range.
  static IceCreamScrollview* bar(IceCreamPopup* p, int i) { return p->_uis.at(size_t(i - 1))->_bar.get(); }
  static std::vector<float> xs(IceCreamScrollview* b) {
    std::vector<float> out;
    for (auto& it : b->items()) out.push_back(it->getPositionX());
    return out;
  }
  // Width and height from a PNG file's header.
  static std::pair<int, int> pngSize(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // Zeroed first, so a file that can't be opened reads as 0 by 0 instead of leftover bytes.
    unsigned char h[24] = {};
    f.read(reinterpret_cast<char*>(h), 24);
    // PNG stores its numbers with the high byte first; width and height follow the 8-byte
    // signature and the first chunk's length and name, hence offsets 16 and 20. Bytes 0, 0, 0, 65
    // give 65.
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
  }
  S_ice_cream_machine* machine_ = nullptr;
};

TEST_F(IceCreamTest, BarWrapsEveryButtonWithinOneRingLeftOfTheRightLimit) {
  IceCreamPopup* p = open();
  ASSERT_NE(p, nullptr);
  IceCreamScrollview* b = bar(p, 1);
  // The first pop-up's preview moves the bar by itself, which would blur the exact positions
  // checked below.
  b->stopAutoScroll();
  float r = b->rightLimit();
  for (float step : {1.f, 37.f, -53.f, 129.f, -129.f, 400.f, -700.f}) {
    b->scroll({step, 999});
    std::vector<float> x = xs(b);
    std::vector<float> sorted = x;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < x.size(); ++i) {
      EXPECT_LE(x[i], r) << step;
      // The window is open on the left and closed on the right, since r - 780 and r are the same
      // place on the ring. It has room for six buttons 130 apart.
      EXPECT_GT(x[i], r - 780) << step;
      if (i) {
        EXPECT_NEAR(sorted[i] - sorted[i - 1], 130, 0.01) << step;
      }
    }
  }
  // A button pushed past the right limit comes back 780 units further left.
  b->items()[0]->setPositionX(r - 0.5f);
  float before = b->items()[0]->getPositionX();
  // From r - 0.5 a move of 1 reaches r + 0.5, past the limit, so the button lands at r - 779.5.
  b->scroll({1, 0});
  EXPECT_NEAR(b->items()[0]->getPositionX(), before + 1 - 780, 0.01);
}

TEST_F(IceCreamTest, SnapBringsTheNearestButtonWithinFourUnitsWithAnOvershoot) {
  IceCreamPopup* p = open();
  IceCreamScrollview* b = bar(p, 1);
  b->stopAutoScroll();
  float snap = b->snapX();
  struct Case {
    float offset;  // of the nearest button from the snap point
    int steps;
  };
  // The bar closes in by 4 units a step and stops once it is less than 4 away: 10 goes to 6 and
  // then 2 in two steps, 64 needs sixteen to reach 0, and 3 is near enough to need none.
  for (const Case& c : {Case{10, 2}, Case{-10, 2}, Case{64, 16}, Case{3, 0}}) {
    // Puts button 2 at the chosen offset. Even 64 is under half the spacing of 130, so it stays
    // the button nearest to the snap point.
    b->scroll({snap - b->items()[2]->getPositionX() + c.offset, 0});
    float start = b->items()[2]->getPositionX();
    b->sorption();
    float dir = c.offset > 0 ? -1.f : 1.f;
    // One step takes a sixtieth of a second; the further 0.2 s reaches the far point of the
    // overshoot, 8 units beyond the final place, before the bar swings back.
    run(float(c.steps) / 60 + 0.2f);
    float deepest = b->items()[2]->getPositionX();
    run(0.5f);
    float end = b->items()[2]->getPositionX();
    EXPECT_NEAR(end, start + dir * 4 * float(c.steps), 0.05) << c.offset;
    EXPECT_LT(std::fabs(end - snap), 4) << c.offset;
    // The sample need not fall exactly on the turning point, so the tolerance is wider than for
    // the resting place.
    EXPECT_NEAR(deepest, c.steps ? end + dir * 8 : end, 1.5) << c.offset;
    EXPECT_FALSE(b->isSnapping());
  }
}

TEST_F(IceCreamTest, SwipeThatLeavesTheBarMovesNothingUntilTheFingerLifts) {
  IceCreamPopup* p = open();
  IceCreamScrollview* b = bar(p, 1);
  Size s = b->getContentSize();
  struct Case {
    Point leave;  // bar space
  };
  for (const Case& c : {Case{{100, -10}}, Case{{s.width + 10, 40}}}) {
    b->onTouchBegan(0, 0, {});
    // The touch began at 0,0, so the previous point is set by hand to one inside the bar, for the
    // next move to be an ordinary 10-unit drag.
    b->_pTouch = b->convertToWorldSpace({100, 40});
    b->onTouchMoved(b->convertToWorldSpace({110, 40}).x, b->convertToWorldSpace({110, 40}).y, {});
    // The flag reads the other way round from its name: it is false while dragging works and true
    // once the finger has left the bar.
    EXPECT_FALSE(b->_isCanScroll);
    Point out = b->convertToWorldSpace(c.leave);
    b->onTouchMoved(out.x, out.y, {});
    // Taken after the move that leaves the bar, so what is checked is that coming back inside
    // shifts nothing.
    auto frozen = xs(b);
    Point back = b->convertToWorldSpace({120, 40});
    b->onTouchMoved(back.x, back.y, {});
    EXPECT_TRUE(b->_isCanScroll);
    EXPECT_EQ(xs(b), frozen);
    b->onTouchEnded(back.x, back.y, {});
    EXPECT_FALSE(b->_isCanScroll);
    run(0.6f);
  }
}

TEST_F(IceCreamTest, AButtonChoosesOnATapNotOnASwipe) {
  IceCreamPopup* p = open();
  p->touchUiEvent(p->_uis[1].get());
  run(0.3f);
  IceCreamItem* item = bar(p, 2)->items()[0].get();
  EXPECT_EQ(item->onTouchBegan(10, 10, {}), SIGN_TOUCH_BEGAN_NO_SWALLOWS);
  // A move of 31 units ends the press as a choice, while the 2 units further down still count as a
  // tap.
  EXPECT_EQ(item->onTouchMoved(41, 10, {}), SIGN_TOUCH_MOVED_STOP);
  item->onTouchEnded(41, 10, {});
  EXPECT_FALSE(p->_isDetermine);
  item->onTouchBegan(10, 10, {});
  item->onTouchEnded(12, 10, {});
  EXPECT_TRUE(p->_isDetermine);
  EXPECT_TRUE(p->_isOut);
  // While it plays, a tap gives its bounce and chooses nothing.
  IceCreamItem* other = bar(p, 2)->items()[1].get();
  other->onTouchBegan(10, 10, {});
  other->onTouchEnded(10, 10, {});
  EXPECT_FALSE(other->_isPitchOn);
}

TEST_F(IceCreamTest, EachBarPreviewsOnceInTheFirstPopUpOnly) {
  IceCreamPopup* p = open();
  EXPECT_TRUE(bar(p, 1)->isAutoScrolling());
  p->touchUiEvent(p->_uis[1].get());
  EXPECT_TRUE(bar(p, 2)->isAutoScrolling());
  // Any touch on the bar ends its preview, and the bar remembers that it has had one: going to tab
  // 1 and back does not start it again.
  bar(p, 2)->onTouchBegan(0, 0, {});
  EXPECT_FALSE(bar(p, 2)->isAutoScrolling());
  bar(p, 2)->onTouchEnded(0, 0, {});
  run(0.3f);
  p->touchUiEvent(p->_uis[0].get());
  p->touchUiEvent(p->_uis[1].get());
  EXPECT_FALSE(bar(p, 2)->isAutoScrolling());
  close(p);
  // The flag is set once a first pop-up has been closed, so true means that previews are over.
  EXPECT_TRUE(globals.flag("IS_FIRSTIN_POPUP"));
  IceCreamPopup* second = open();
  EXPECT_FALSE(bar(second, 1)->isAutoScrolling());
}

TEST_F(IceCreamTest, OnePlayAtATimeWithTheTabsLocked) {
  IceCreamPopup* p = open();
  p->determineEvent(2, 1);
  EXPECT_FALSE(p->_canTouchUi);
  // Comes while flavour 1 is still playing and is dropped, not queued: after 1.6 s the flavour is
  // still 1.
  p->determineEvent(2, 2);
  run(1.6f);
  EXPECT_EQ(p->_flavor, 1);
  EXPECT_TRUE(p->_canTouchUi);
  EXPECT_FALSE(p->_isDetermine);
}

TEST_F(IceCreamTest, ASecondFlavourReplacesTheFirstOnlyWhenItIsDone) {
  IceCreamPopup* p = open();
  p->determineEvent(2, 1);
  run(1.6f);
  // A handle and not a bare pointer, because the sprite is destroyed later in this case and has to
  // be asked about afterwards.
  Handle<Sprite> first = p->_ice;
  ASSERT_NE(first.get(), nullptr);
  p->determineEvent(2, 4);
  run(1.0f);
  EXPECT_FALSE(isNodeGone(first.get()));
  EXPECT_EQ(p->_ice.get(), first.get());
  run(0.8f);
  // Either outcome means gone: the handle may already be empty or may still reach a node taken out
  // of play.
  EXPECT_TRUE(first.get() == nullptr || isNodeGone(first.get()));
  EXPECT_EQ(p->_flavor, 4);
}

TEST_F(IceCreamTest, AConeChangeKeepsTheSwirlAndGivesARimAtOnce) {
  IceCreamPopup* p = open();
  p->determineEvent(2, 3);
  run(1.6f);
  Sprite* swirl = p->_ice.get();
  p->determineEvent(1, 2);
  // Sampled in the middle of the change: the new cone and its full-size rim are there, but the
  // cone reaches its resting place only within the next half second.
  run(0.45f);
  EXPECT_EQ(p->_coneId, 2);
  EXPECT_EQ(p->_ice.get(), swirl);
  EXPECT_EQ(swirl->getPosition(), Point(94.5f, 214));
  ASSERT_NE(p->_overflow.get(), nullptr);
  EXPECT_FLOAT_EQ(p->_overflow->getScaleY(), 1);
  EXPECT_EQ(p->_overflow->getPosition(), Point(30, 67));
  EXPECT_EQ(p->_cone->getPicture(), "snackstreet/static/popup/cone/2.png");
  run(0.5f);
  EXPECT_EQ(p->_cone->getPosition(), Point(0, -180));
}

TEST_F(IceCreamTest, ToppingsStickToASwirlAndFallThroughWithoutOne) {
  IceCreamPopup* p = open();
  p->determineEvent(3, 1);
  run(3.1f);
  EXPECT_TRUE(p->_canTouchUi);
  // The tabs unlock before the last pieces have finished falling, so the list is given more time
  // to empty.
  run(1.6f);
  EXPECT_TRUE(p->_decorates.empty());
  p->determineEvent(2, 1);
  run(1.6f);
  p->determineEvent(3, 4);
  run(3.1f);
  int stuck = 0;
  // Pieces that stick become sprite children of the swirl, and a comparison adds 0 or 1; children
  // of other kinds are left out.
  for (auto& c : p->_ice->getChildren()) stuck += dynamic_cast<Sprite*>(c.get()) != nullptr;
  EXPECT_GT(stuck, 0);
  EXPECT_LT(stuck, 31);
}

TEST_F(IceCreamTest, ClosingWritesTheConeIntoTheNextSlotAndTheMachineHandsItOut) {
  IceCreamPopup* p = open();
  p->determineEvent(2, 2);
  run(1.6f);
  close(p);
  std::string path = *PH.combine(cameraPhotoPath(), "icecream/1.png");
  ASSERT_TRUE(IO.exists(path));
  EXPECT_EQ(pngSize(path), std::make_pair(65, 88));
  EXPECT_EQ(machine_->_imgIndex, 1);
  EXPECT_EQ(machine_->_myInfo.get("params").get("imgIndex").asInt(), 1);
  GenericProp* ice = findNode<GenericProp>("D_food", 1, machine_);
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(ice->_tag, 132);
  EXPECT_EQ(ice->getPicture(), path);
  // Subtracting the anchor offset turns the position into that of the bottom centre, so the check
  // holds whatever the picture's height.
  EXPECT_FLOAT_EQ(ice->getPositionY() - Tool.getChangeAnchorOffset(ice, {0.5f, 0}).y, 40);
  EXPECT_EQ(layer()->propList("_iceCreams")->size(), 1u);
  // An empty cone writes nothing and hands out nothing, but uses up a slot.
  close(open());
  EXPECT_EQ(machine_->_imgIndex, 2);
  EXPECT_FALSE(IO.exists(*PH.combine(cameraPhotoPath(), "icecream/2.png")));
  EXPECT_EQ(findNode("D_food", 2, machine_), nullptr);
}

TEST_F(IceCreamTest, LeavingWithThePopUpOpenSavesTheIceCream) {
  IceCreamPopup* p = open();
  p->determineEvent(2, 5);
  run(1.6f);
  leave();
  // The layer has been left, so the saved layout of scene 25 is searched for a food of tag 132
  // below the machine.
  Value list = SavedLayouts::instance().list("25", 1);
  int ices = 0;
  for (auto& e : list.items())
    if (e.get("node").asString() == "S_ice_cream_machine")
      for (auto& c : e.get("child").items()) ices += c.get("params").get("tag").asInt() == 132;
  EXPECT_EQ(ices, 1);
}

TEST_F(IceCreamTest, SlotsRunInARingOf24AndBadSavedCountsReadAsZero) {
  std::vector<int> got;
  for (int i = 0; i < 25; ++i) got.push_back(machine_->updateImgIndex());
  EXPECT_EQ(got.front(), 1);
  EXPECT_EQ(got[22], 23);
  EXPECT_EQ(got[23], 0);
  EXPECT_EQ(got[24], 1);
  machine_->_imgIndex = 23;
  machine_->updateImgIndex();
  // Slot 0 is saved as 24, the count before it wraps. Read back, 24 leads to slot 0 again.
  EXPECT_EQ(machine_->_myInfo.get("params").get("imgIndex").asInt(), 24);
  struct Case {
    Value saved;
    int read;
  };
  // Whole numbers from 0 to 24 are accepted, 24 included because the machine saves it. Fractions,
  // negatives, larger numbers, text and an absent value start again from 0.
  for (const Case& c : {Case{Value(24), 24}, Case{Value(0), 0}, Case{Value(7), 7}, Case{Value(3.5), 0},
                        Case{Value(-1), 0}, Case{Value(25), 0}, Case{Value("7"), 0}, Case{Value(), 0}})
    EXPECT_EQ(S_ice_cream_machine::readImgIndex(c.saved), c.read);
  machine_->_imgIndex = S_ice_cream_machine::readImgIndex(Value(24));
  EXPECT_EQ(machine_->updateImgIndex(), 0);
}

TEST_F(IceCreamTest, CounterTakesIceCreamsWithTheirBottomInItsBand) {
  struct Case {
    std::string cls;
    int tag;
    float y;  // bottom in the machine's space
    bool taken;
  };
  for (const Case& c : {Case{"D_food", 132, 60, true}, Case{"D_food", 132, 149, true}, Case{"D_food", 132, 150, false},
                        Case{"D_food", 132, -1, false}, Case{"D_food", 131, 60, false}, Case{"D_food2", 132, 60, false}}) {
    LifeNode* n = spawn(c.cls, {2000, 40}, Value::object({{"tag", Value(c.tag)}}));
    Rect box = n->getInteractiveBox();
    Point bottom = machine_->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
    // The shift is measured in world space but added to a position in the parent's space, so it is
    // exact only while the parent is neither scaled nor turned.
    Point shift = machine_->convertToWorldSpace(Point(200, c.y)) - machine_->convertToWorldSpace(bottom);
    n->setPosition(n->getPosition() + shift);
    EXPECT_EQ(machine_->staticJudgeNode(n), c.taken) << c.cls << " " << c.tag << " " << c.y;
    if (!c.taken) continue;
    run(0.3f);
    EXPECT_EQ(n->getParent(), machine_);
    // An ice cream that is taken moves to one fixed place, bottom centre at (130, 40), wherever in
    // the band it was let go.
    EXPECT_NEAR(n->getPositionX() - Tool.getChangeAnchorOffset(n, {0.5f, 0}).x, 130, 0.01);
    EXPECT_NEAR(n->getPositionY() - Tool.getChangeAnchorOffset(n, {0.5f, 0}).y, 40, 0.01);
  }
}

TEST_F(IceCreamTest, TapOpensThePopUpOnlyWhileThePlaceIsFree) {
  machine_->onTouchBegan2(0, 0, {});
  // The second tap comes before any time has passed, so it arrives while the first pop-up is still
  // on its way.
  machine_->onTouchBegan2(0, 0, {});
  run(0.4f);
  ASSERT_NE(layer()->_drawPopup.get(), nullptr);
  Node* first = layer()->_drawPopup.get();
  EXPECT_TRUE(layer()->_noTouch);
  machine_->onTouchBegan2(0, 0, {});
  run(0.4f);
  EXPECT_EQ(layer()->_drawPopup.get(), first);
}

}  // namespace
}  // namespace town::testsupport
