// The postcard pop-up: strokes on the card, the pen, the tabs, the crayons, stamps and frames,
// and what closing writes.
#include "app/christmashouse/node/S_postCard.h"
#include "app/christmashouse/node/popup/PopupCard.h"
#include "christmashouse_fixture.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "host/services/files.h"

namespace town::christmashouse {
namespace {

// Opens the postcard pop-up over the cottage and checks what strokes, pens, tabs, stamps, frames
// and closing leave behind. SetUp waits 0.6 seconds after loading before it takes the pop-up and
// card pointers the tests share. The helpers build on one another: cardPoint gives a world point
// on the card, cell finds an item in a bar, and dragFrom carries it there with a chain of touches.
// After close the layer has let go of the pop-up, so the tests then look at the layer, the storage
// and the files.
class ChristmasPostcardTest : public ChristmasTest {
 protected:
  void SetUp() override {
    ChristmasTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
    ml_->loadCardPopup();
    run(0.6f);
    popup_ = dynamic_cast<PopupCard*>(ml_->_popup.get());
    ASSERT_NE(popup_, nullptr);
    card_ = popup_->_card.get();
    ASSERT_NE(card_, nullptr);
  }
  // Fractions count from the lower left corner: on a box 560 wide that starts at x 200, fx 0.5
  // gives 480. The box is read at each call, so the point follows the card.
  Point cardPoint(float fx, float fy) {
    Rect r = card_->getBoundingBoxWorld();
    return Point(r.getMinX() + r.size.width * fx, r.getMinY() + r.size.height * fy);
  }
  // Null when the bar has no such item. dragFrom uses the result unchecked, so callers must pass
  // an id the bar holds.
  CardItem* cell(int bar, int id) {
    auto* sv = popup_->tab(bar).bar.get();
    for (auto& it : sv->_items)
      if (it->_id == id) return dynamic_cast<CardItem*>(it.get());
    return nullptr;
  }
  // A finger drags from a cell's centre sideways out of its bar and on to a world point.
  void dragFrom(CardItem* c, Point to) {
    Point from = c->convertToWorldSpace(Point(c->getContentSize().width / 2, c->getContentSize().height / 2));
    int id = nextTouch_++;
    touchDispatcher().began(id, from);
    run(1 / 60.f);
    touchDispatcher().moved(id, from - Point(40, 0));
    run(1 / 60.f);
    for (int i = 1; i <= 4; ++i) {
      // Quarters of the way from the point 40 left of the start, so that step 4 ends exactly on
      // the target. From x 900 to x 500 the finger goes to 860, then 770, 680, 590 and 500.
      touchDispatcher().moved(id, from - Point(40, 0) + (to - from + Point(40, 0)) * (i / 4.f));
      run(1 / 60.f);
    }
    touchDispatcher().ended(id, to);
    run(1 / 60.f);
  }
  // Unlike dragPiece this doesn't switch tabs, so the crayon bar must still be the open one.
  CardPen* dragPen(int id, Point to) {
    dragFrom(cell(1, id), to);
    return popup_->_pen.get();
  }
  void dragPiece(int bar, int id, Point to) {
    popup_->onUiButton(bar);
    dragFrom(cell(bar, id), to);
  }
  void close() {
    popup_->onCloseButton();
    run(1);
  }
  MainLayer* ml_ = nullptr;
  PopupCard* popup_ = nullptr;
  Card* card_ = nullptr;
};

TEST_F(ChristmasPostcardTest, StrokesEveryElevenUnitsAndErasingShowsTheBoard) {
  Point a = cardPoint(0.3f, 0.5f);
  EXPECT_EQ(card_->draw(a, a + Point(1, 0), Color3(255, 0, 0)), 0);
  EXPECT_EQ(card_->draw(a, a + Point(10, 0), Color3(255, 0, 0)), 1);
  // A part step counts as a whole one: 25 / 11 is 2.27 and gives 3, and 10 gives 1. Length 1 gives
  // 0, so a tiny movement is a case of its own.
  EXPECT_EQ(card_->draw(a, a + Point(25, 0), Color3(255, 0, 0)), 3);
  RenderCanvas* canvas = card_->_render.get();
  ASSERT_NE(canvas, nullptr);
  Point c = canvas->canvasPointFromWorld(cardPoint(0.6f, 0.5f));
  int before = canvas->alphaAt(c.x, c.y);
  EXPECT_GT(before, 200);
  // An empty colour erases. The line from 0.55 to 0.65 runs over the point measured at 0.6.
  card_->draw(cardPoint(0.55f, 0.5f), cardPoint(0.65f, 0.5f), std::nullopt);
  // The drawing is cut through: the colour board beneath shows.
  EXPECT_LT(canvas->alphaAt(c.x, c.y), 20);
}

TEST_F(ChristmasPostcardTest, PensReplaceEachOtherAndTheCardWithoutPenTakesNoTouch) {
  EXPECT_EQ(card_->onTouchBegan(cardPoint(0.5f, 0.5f).x, cardPoint(0.5f, 0.5f).y, {}), SIGN_TOUCH_NONE);
  EXPECT_FALSE(popup_->ui1Event(1, nullptr));  // a crayon tap with no pen
  CardPen* first = dragPen(1, cardPoint(0.5f, 0.5f));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(popup_->_creatCard);  // the drag drew across the card
  CardPen* second = dragPen(2, cardPoint(0.4f, 0.4f));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Read through the raw pointer, so this has to follow the swap directly, before more time runs
  // and the old pen may be gone.
  EXPECT_TRUE(first->_isQuit);
  EXPECT_EQ(card_->onTouchBegan(cardPoint(0.5f, 0.5f).x, cardPoint(0.5f, 0.5f).y, {}), SIGN_TOUCH_BEGAN_SWALLOWS);
  // A crayon tap flies a sparkle to the pen and recolours it.
  EXPECT_TRUE(popup_->ui1Event(5, nullptr));
  // The new colour comes with the sparkle, so the id is read only after its flight.
  run(1);
  EXPECT_EQ(second->_id, 5);
  // An id outside the set gives an empty optional, so test the result before dereferencing it.
  EXPECT_FALSE(crayonColor(8));
  EXPECT_EQ(*crayonColor(1), Color3(255, 54, 62));
  // The stamp tab sends the pen away.
  popup_->onUiButton(2);
  EXPECT_TRUE(second->_isQuit);
}

TEST_F(ChristmasPostcardTest, TabsLockDuringTheirAnimation) {
  EXPECT_TRUE(popup_->onTabTouch(2));
  // A tap during the animation is refused, not queued: 0.3 seconds later tab 2 is the chosen one.
  EXPECT_FALSE(popup_->onTabTouch(3));
  run(0.3f);
  EXPECT_TRUE(popup_->tab(2).isPitchOn);
  EXPECT_FALSE(popup_->tab(1).isPitchOn);
  EXPECT_TRUE(popup_->tab(2).bar.get()->isVisible());
  EXPECT_FALSE(popup_->tab(1).bar.get()->isVisible());
  EXPECT_TRUE(popup_->onTabTouch(3));
}

TEST_F(ChristmasPostcardTest, StampsLandOnOneSpotAndASecondReplacesTheFirst) {
  dragPiece(2, 1, cardPoint(0.2f, 0.3f));
  Sprite* first = card_->_stamp.get();
  ASSERT_NE(first, nullptr);
  Handle<Sprite> firstH(first->selfAs<Sprite>());
  Point firstPos = first->getPosition();
  run(0.5f);
  dragPiece(2, 3, cardPoint(0.7f, 0.8f));
  Sprite* second = card_->_stamp.get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The drops were at (0.2, 0.3) and (0.7, 0.8) of the card, yet both stamps rest on one spot. The
  // release point decides only whether the stamp is taken.
  EXPECT_EQ(second->getPosition(), firstPos);
  run(1);
  // The replaced stamp stays for a while: it is still there 1 second after the drop and gone after
  // 2.2.
  EXPECT_NE(firstH.get(), nullptr);
  run(1.2f);
  EXPECT_EQ(firstH.get(), nullptr);
  // Off the card nothing changes.
  dragPiece(2, 2, Point(5, 700));
  EXPECT_EQ(card_->_stamp.get(), second);
}

TEST_F(ChristmasPostcardTest, TheFirstFrameComesWithoutAFade) {
  dragPiece(3, 2, cardPoint(0.5f, 0.5f));
  EXPECT_TRUE(popup_->_isNotFirst);
  // _frame1 shows the previous frame and _frame2 the current one. The first time there is nothing
  // to fade out, so _frame1 stays at 0.
  EXPECT_EQ(popup_->_frame1.get()->getOpacity(), 0);
  EXPECT_TRUE(popup_->_frame2.get()->isVisible());
  run(0.5f);
  dragPiece(3, 4, cardPoint(0.5f, 0.5f));
  EXPECT_GT(popup_->_frame1.get()->getOpacity(), 200);  // the previous frame fading out
  run(0.5f);
  EXPECT_EQ(popup_->_frame1.get()->getOpacity(), 0);
}

TEST_F(ChristmasPostcardTest, ClosingUntouchedWritesNothing) {
  popup_->ui2Event(1, nullptr);  // a stamp tap does nothing
  close();
  // The counter must stay unset, which is not the same as holding 0.
  EXPECT_FALSE(ST.getNumber(PopupCard::kIndexKey).has_value());
  EXPECT_TRUE(ml_->_drawCard.empty());
  // An unset counter would make the next card number 1, so this is the file a mistaken save would
  // leave.
  EXPECT_FALSE(IO.exists(*S_postCard::cardPath(1)));
}

TEST_F(ChristmasPostcardTest, AStampedCardIsWrittenAsTheNextNumberAndDropsIntoTheCottage) {
  // The counter holds the last number used, so 4 leads to card 5.
  ST.setNumber(PopupCard::kIndexKey, 4);
  dragPiece(2, 1, cardPoint(0.5f, 0.5f));
  close();
  EXPECT_EQ(ST.getNumber(PopupCard::kIndexKey).value_or(0), 5);
  auto path = S_postCard::cardPath(5);
  ASSERT_TRUE(IO.exists(*path));
  // Drops any cached copy, so that the size below comes from the written file and not from a
  // picture left in memory.
  TextureCache::instance().unload(*path);
  auto tex = TextureCache::instance().get(*path);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->size(), Size(560, 380));
  ASSERT_EQ(ml_->_drawCard.size(), 1u);
  EXPECT_EQ(ml_->_drawCard[0].get()->_imgName, *path);
  EXPECT_EQ(ml_->_popup.get(), nullptr);
}

TEST_F(ChristmasPostcardTest, ABrokenCounterCountsAsZero) {
  // One negative and one fractional value; neither can be a card number, and both read as 0.
  for (double bad : {-3.0, 2.5}) {
    ST.setNumber(PopupCard::kIndexKey, bad);
    EXPECT_EQ(PopupCard::storedCardIndex(), 0);
  }
  ST.setNumber(PopupCard::kIndexKey, 7);
  EXPECT_EQ(PopupCard::storedCardIndex(), 7);
}

}  // namespace
}  // namespace town::christmashouse
