// The cake pipe, the 3D cake printer and the cake painting pop-up.
#include <filesystem>
#include <fstream>

#include "app/bakery/node/CakeMachines.h"
#include "app/bakery/node/Kitchen.h"
#include "app/bakery/node/popup/Cake.h"
#include "app/bakery/node/popup/Pigment.h"
#include "app/bakery/node/popup/PopupCake.h"
#include "bakery_fixture.h"
#include "engine/progress.h"
#include "host/services/files.h"
#include "host/services/globals.h"
#include "host/services/sound.h"

namespace town::bakery {
namespace {

namespace fs = std::filesystem;

class BakeryCakeTest : public BakeryTest {
 protected:
  // The scene has to be entered before the printer can be looked up, because the main layer
  // publishes it.
  void SetUp() override {
    BakeryTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
    printer_ = ml_->publishedNode<S_cake_printer>("_cakePrinterMachine");
    ASSERT_NE(printer_, nullptr);
  }
  // Counts over all the sound records so far, so a test takes the count before an action and
  // compares it with the count after.
  static int starts(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records()) n += r.op == "start" && r.id == id;
    return n;
  }
  static fs::path cakePicture(int n) {
    return fs::path(cameraPhotoPath()) / "photo" / "cake" / (std::to_string(n) + ".png");
  }
  // Gives null when no pop-up is open or when it is of another type, so callers assert on the
  // result before they use it.
  PopupCake* openPopup() {
    ml_->loadCakePopup();
    run(0.6f);
    return dynamic_cast<PopupCake*>(ml_->_popup.get());
  }
  // Null when no cell has this id or the cell is not a pigment; `brush` then reports that no tube
  // came out.
  ItemPigment* cell(PopupCake* p, int id) {
    for (auto& it : p->_uiBar->_items)
      if (it->_id == id) return dynamic_cast<ItemPigment*>(it.get());
    return nullptr;
  }
  // Drags a tube out of cell `id` and rests its nozzle on `target` (world) for `checks` checks,
  // then lets go. Returns whether a tube came out.
  bool brush(PopupCake* p, int id, Point target, int checks = 3) {
    ItemPigment* c = cell(p, id);
    if (!c) return false;
    // Each drag takes a new touch id, so it cannot be mixed up with an earlier one.
    int touch = nextTouch_++;
    Point finger = c->getBoundingBoxWorld().center();
    touchDispatcher().began(touch, finger);
    run(1 / 60.f);
    // The tube appears only once the finger has moved, so this short pull to the left comes before
    // the aiming.
    finger = finger + Point(-30, 0);
    touchDispatcher().moved(touch, finger);
    run(1 / 60.f);
    Pigment* t = c->tube();
    bool out = t != nullptr;
    if (t) {
      Point nozzle = t->helpNode()->worldpoint();
      // The nozzle is not under the finger, so the finger moves by the gap between nozzle and
      // target. With the nozzle at (40, 60) and the target at (100, 90) it moves by (60, 30).
      finger = finger + (target - nozzle);
      touchDispatcher().moved(touch, finger);
    }
    // The checks run every second frame from the first move; the nozzle is on the target from
    // the next frame on.
    run(float(2 * checks - 1) / 60.f);
    // The touch is ended even when no tube came out, so that none stays open for the next drag.
    touchDispatcher().ended(touch, finger);
    run(1 / 60.f);
    return out;
  }
  // Parts are numbered from 1 as in `_curPartId`, while the vector starts at 0.
  static Point partCentre(PopupCake* p, int part) {
    return p->_cake->_paintPart[size_t(part - 1)]->getBoundingBoxWorld().center();
  }
  // Paints the parts from the one due up to `upTo` with the pigments given, part by part.
  void paint(PopupCake* p, std::vector<int> pigments) {
    for (int id : pigments) {
      // The due part is read again on each pass because painting one moves `_curPartId` on.
      int due = p->_cake->_curPartId;
      ASSERT_TRUE(brush(p, id, partCentre(p, due)));
      // Outlasts the 0.8 s after a paint in which no cell gives a tube; with a shorter wait the
      // next `brush` would fail.
      run(0.85f);
    }
  }
  MainLayer* ml_ = nullptr;
  S_cake_printer* printer_ = nullptr;
};

TEST_F(BakeryCakeTest, PipeDropsOneBreadPerShakeAndKeepsFifteen) {
  auto* pipe = findNode<S_cake_pipe>(ml_->_bg.get(), "S_cake_pipe");
  ASSERT_NE(pipe, nullptr);
  // The strip's saved data may already hold raw food, so the check at the end compares with this
  // count and not with zero.
  int before = countNodes(LifeTool.strip()->_myInfo.get("child"), "D_foodRaw");
  // Five taps 0.05 s apart all fall within the first shake of 0.38 s, so four of them are ignored.
  for (int i = 0; i < 5; ++i) {
    pipe->clickBtnEvent();
    run(0.05f);
  }
  run(0.6f);
  ASSERT_EQ(ml_->_pipeCakeTb.size(), 1u) << "taps within the 0.38 s shake give one bread";
  LifeNode* bread = ml_->_pipeCakeTb[0].get();
  EXPECT_EQ(bread->getParent(), ml_->publishedNode<Node>("worktopCabinet2"));
  EXPECT_FALSE(bread->_ignoreTouch);
  EXPECT_TRUE(bread->_myInfo.get("params").get("fromPipe").truthy());
  // These taps are 0.4 s apart, longer than a shake, so each drops a bread: 1 + 19 = 20 are made,
  // five more than are kept.
  for (int i = 0; i < 19; ++i) {
    pipe->clickBtnEvent();
    run(0.4f);
  }
  run(0.6f);
  EXPECT_EQ(ml_->_pipeCakeTb.size(), S_cake_pipe::kMaxBread);
  for (auto& h : ml_->_pipeCakeTb) {
    EXPECT_GE(h->_tag, 43);
    EXPECT_LE(h->_tag, 46);
  }
  // The saved layout grows by 15 and not by 20, so a bread that is dropped from the list has to
  // leave the save as well.
  EXPECT_EQ(countNodes(savedLayout(), "D_foodRaw"), before + 15);
}

TEST_F(BakeryCakeTest, BreadTheCounterRefusesFallsToTheFloorAndIsSaved) {
  auto* pipe = findNode<S_cake_pipe>(ml_->_bg.get(), "S_cake_pipe");
  ASSERT_NE(pipe, nullptr);
  // With the counter no longer published the bread has nothing to land on, and it ends up as a
  // child of the background instead.
  ml_->publish("worktopCabinet2", nullptr);
  pipe->clickBtnEvent();
  run(1.2f);
  ASSERT_EQ(ml_->_pipeCakeTb.size(), 1u);
  LifeNode* bread = ml_->_pipeCakeTb[0].get();
  EXPECT_EQ(bread->getParent(), ml_->_bg.get());
  EXPECT_FALSE(bread->_ignoreTouch);
  EXPECT_TRUE(LifeTool.inPlaceLayout(bread));
}

TEST_F(BakeryCakeTest, PrinterTrayTakesSmallPropsAndPushesTheRestLeftToTheFloor) {
  struct Row {
    const char* what;
    float scale;
    Point at;
    bool tray;
  };
  // The prop is 30 high at scale 1, so 50 / 30 makes it 50 high and 2 makes it 60. `at` is where
  // its foot is put, in the printer's coordinates.
  const Row rows[] = {
      {"50 high between 80 and 180", 50.f / 30, {100, 120}, true},
      {"60 high", 2, {100, 120}, false},
      {"too low", 1, {100, 40}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = makeProp("D_food", 60);
    n->setScale(r.scale);
    // `_size` is set along with the node's scale so that the two agree when the printer judges the
    // prop.
    n->_size = r.scale;
    moveFootTo(n, printer_, r.at);
    // The printer also answers true for a prop it sends to the floor, so only the parent checked
    // below tells the tray from the floor.
    EXPECT_TRUE(printer_->staticJudgeNode(n));
    run(0.8f);
    EXPECT_EQ(n->getParent() == printer_, r.tray);
    if (!r.tray) continue;
    Point f = footOf(n, printer_);
    // The foot comes to rest between 90 and 95, with half a unit allowed on either side.
    EXPECT_GE(f.y, 89.5f);
    EXPECT_LE(f.y, 95.5f);
    EXPECT_TRUE(n->_ignoreDetect);
    // Picking the prop up again has to undo the mark it got on the tray.
    printer_->nodeTouchBegan(n);
    EXPECT_FALSE(n->_ignoreDetect);
  }
  // Reaching past x 210 by 10: pushed 10 left, then down to the floor.
  LifeNode* n = makeProp("D_food", 60);
  float w = n->getBoundingBoxWorld().size.width / printer_->getScaleX();
  moveFootTo(n, printer_, {200 - w / 2 + 10 + 200 - 200, 40});
  Point before = footOf(n, printer_);
  EXPECT_TRUE(printer_->staticJudgeNode(n));
  run(1);
  EXPECT_NEAR(footOf(n, printer_).x, before.x - (before.x + w / 2 - 210), 1);
  LifeNode* left = makeProp("D_food", 60);
  // A foot at x -20 lies left of the printer, and here the printer refuses the prop instead of
  // moving it to the floor.
  moveFootTo(left, printer_, {-20, 120});
  EXPECT_FALSE(printer_->staticJudgeNode(left));
}

TEST_F(BakeryCakeTest, PrintRevealsTheCakeOnItsTimes) {
  // The cake starts hidden and untouchable, so the checks below show when the print itself changes
  // each of the two.
  Value params = Value::object({{"tag", 26}, {"position", Value(Point(95, 120))}});
  LifeNode* cake = LifeTool.loadUI(
      Value::object({{"node", Value("D_foodCakeBakery")}, {"params", params}}), printer_);
  ASSERT_NE(cake, nullptr);
  cake->hide();
  cake->_ignoreTouch = true;
  // Counts the fill bars among the printer's children; the bar exists only for part of the print.
  auto bars = [&] {
    int n = 0;
    for (auto& c : printer_->getChildren()) n += dynamic_cast<FillBar*>(c.get()) != nullptr;
    return n;
  };
  printer_->startPlayWaterFrames(cake);
  EXPECT_TRUE(printer_->_isWaterWork);
  run(0.8f);
  EXPECT_FALSE(cake->isVisible());
  EXPECT_EQ(bars(), 0) << "nothing shows before 0.85 s";
  run(0.2f);
  EXPECT_EQ(bars(), 1);
  EXPECT_FALSE(cake->isVisible());
  // The cake is now in view and the bar is gone, but the cake cannot be touched until the print
  // has ended.
  run(0.8f);  // 1.8 s
  EXPECT_TRUE(cake->isVisible());
  EXPECT_EQ(bars(), 0);
  EXPECT_TRUE(cake->_ignoreTouch);
  // The machine is still working here, so the tap must not open the painting pop-up.
  tap(printer_);
  run(0.3f);
  EXPECT_FALSE(ml_->_popup) << "no tap while printing";
  run(0.8f);  // 2.9 s
  EXPECT_FALSE(cake->_ignoreTouch);
  EXPECT_FALSE(printer_->_isWaterWork);
}

TEST_F(BakeryCakeTest, PartsArePreparedThenPaintedInOrderWithOneSparkleEach) {
  PopupCake* p = openPopup();
  ASSERT_NE(p, nullptr);
  Cake* cake = p->_cake.get();
  ASSERT_NE(cake, nullptr);
  // Asserted and not just expected, because the parts are indexed directly below.
  ASSERT_EQ(cake->_paintPart.size(), 4u);
  ASSERT_TRUE(cake->_guideImg);
  EXPECT_EQ(cake->_guideImg->getPosition(), cake->_paintPart[0]->getPosition());
  // Four cells in view; the other two are reached by scrolling.
  int inView = 0;
  for (auto& it : p->_uiBar->_items) inView += p->_uiBar->inWindow(it->getBoundingBoxWorld().center());
  EXPECT_EQ(inView, 4);
  // A tap without a drag paints nothing.
  tap(cell(p, 2));
  run(0.2f);
  EXPECT_FALSE(cake->_paintPart[0]->_color);
  // The cell's content is in view while its tube is at home, so this shows that the tap took
  // nothing out.
  EXPECT_TRUE(cell(p, 2)->_content->isVisible());
  // A tube over a part that is not due changes nothing.
  ASSERT_TRUE(brush(p, 2, partCentre(p, 3)));
  EXPECT_FALSE(cake->_paintPart[2]->_color);
  EXPECT_FALSE(cake->_paintPart[0]->_color);
  run(0.3f);
  EXPECT_TRUE(cell(p, 2)->_content->isVisible()) << "the cell takes its tube back";
  // One check on the part prepares it; the next paints it.
  ASSERT_TRUE(brush(p, 2, partCentre(p, 1), 1));
  CakePart* first = cake->_paintPart[0].get();
  // The colour name is one above the pigment's id: pigment 2 gives `_3`, and pigment 4 below gives
  // `_5`.
  EXPECT_EQ(first->_color, std::optional<std::string>("_3"));
  EXPECT_FALSE(first->_finish);
  EXPECT_FLOAT_EQ(first->erasedShare(), 0) << "a prepared part still looks plain";
  int sparkles = starts("sfx26127015");
  // The part was prepared with pigment 2 but is not finished, so pigment 4 still replaces the
  // colour before the paint spreads.
  ASSERT_TRUE(brush(p, 4, partCentre(p, 1), 3));
  EXPECT_EQ(first->_color, std::optional<std::string>("_5")) << "the last pigment paints it";
  EXPECT_FALSE(p->_canTouch);
  // No cell for 0.8 s after a paint.
  EXPECT_FALSE(brush(p, 3, partCentre(p, 1)));
  run(0.3f);
  EXPECT_TRUE(first->_finish);
  EXPECT_GT(first->erasedShare(), 0.5f);
  EXPECT_EQ(starts("sfx26127015"), sparkles + 1);
  // Spreading on a finished part again must not start the sound a second time.
  first->spread({10, 10});
  // Together with the refused drag and the 0.3 s above, this goes past the 0.8 s pause, so the
  // cells can be used again and part 2 is due.
  run(0.5f);
  EXPECT_EQ(starts("sfx26127015"), sparkles + 1) << "one sparkle per part";
  EXPECT_TRUE(p->_canTouch);
  EXPECT_EQ(cake->_curPartId, 2);
  EXPECT_EQ(p->_cakeColor->r, 121) << "the cell colour of pigment 4";
}

TEST_F(BakeryCakeTest, FinishedCakeIsPhotographedPrintedAndFoundAgain) {
  EXPECT_EQ(globals.number("BAKERY_CAKE_PHOTO_NUM"), 0);
  PopupCake* p = openPopup();
  ASSERT_NE(p, nullptr);
  // One pigment for each of the four parts, so the cake is finished when this returns. A failed
  // assertion inside `paint` leaves only the helper and not this test.
  paint(p, {1, 1, 1, 3});
  EXPECT_TRUE(p->_finish);
  EXPECT_FALSE(p->_cakeColor) << "only pigment 1 went on parts 1 to 3";
  // The fallback of -1 tells a number that was never saved apart from a saved 0.
  EXPECT_EQ(ST.getNumber("BAKERY_CAKE_PHOTO_NUM").value_or(-1), 1);
  EXPECT_TRUE(fs::exists(cakePicture(1)));
  LifeNode* cake = findNode(printer_, "D_foodCakeBakery");
  ASSERT_NE(cake, nullptr);
  Value params = cake->_myInfo.get("params");
  EXPECT_EQ(params.get("cakeIndex").asInt(), 1);
  // With no cake colour set in the pop-up, the saved parameters have no `color` either.
  EXPECT_TRUE(params.get("color").isNil());
  EXPECT_EQ(params.get("imgName").asString(), cakePicture(1).string());
  // The cake is in the layout while it is still hidden, so it is saved before the print has shown
  // it.
  EXPECT_TRUE(LifeTool.inPlaceLayout(cake));
  EXPECT_FALSE(cake->isVisible());
  run(1.5f);  // the pop-up closes 1.3 s after the photo; the print starts
  EXPECT_FALSE(ml_->_popup);
  EXPECT_TRUE(printer_->_isWaterWork);
  run(3);
  EXPECT_TRUE(cake->isVisible());
  EXPECT_FALSE(cake->_ignoreTouch);
  EXPECT_EQ(ml_->_printCakeTb.size(), 1u);
  leave();
  // The printer is looked up again because `printer_` still points into the scene that was left.
  ml_ = enter();
  auto* again = ml_->publishedNode<S_cake_printer>("_cakePrinterMachine");
  LifeNode* found = findNode(again, "D_foodCakeBakery");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->_imgName, cakePicture(1).string());
  EXPECT_TRUE(found->isVisible());
}

TEST_F(BakeryCakeTest, ClosingEarlyPrintsNothingAndClosingAtTheFinishKeepsTheCake) {
  PopupCake* p = openPopup();
  ASSERT_NE(p, nullptr);
  paint(p, {2, 3, 4});
  // The fourth part is painted with `brush` directly, since `paint` would wait 0.85 s and run past
  // the moment to close.
  ASSERT_TRUE(brush(p, 1, partCentre(p, 4)));
  run(0.5f);  // within the pause after the fourth part
  p->onCloseButton();
  run(0.6f);
  EXPECT_FALSE(ml_->_popup);
  // Closing before the finish leaves no trace: the count is still 0, and there is neither a
  // picture nor a cake.
  EXPECT_EQ(globals.number("BAKERY_CAKE_PHOTO_NUM"), 0);
  EXPECT_FALSE(fs::exists(cakePicture(1)));
  EXPECT_EQ(findNode(printer_, "D_foodCakeBakery"), nullptr);

  p = openPopup();
  ASSERT_NE(p, nullptr);
  paint(p, {2, 2, 2});
  ASSERT_TRUE(brush(p, 2, partCentre(p, 4)));
  // Runs 0.75 s, just short of the 0.8 s pause. The loop then goes on frame by frame, so the
  // pop-up is closed on the first frame that sees `_finish`.
  run(0.8f - 1 / 30.f - 1 / 60.f);
  while (!p->_finish) run(1 / 60.f);
  p->onCloseButton();  // before the printed cake of the photo was made
  // No frame runs between the close and this search, so closing has to make the cake at once.
  LifeNode* cake = findNode(printer_, "D_foodCakeBakery");
  ASSERT_NE(cake, nullptr);
  // The count is 1 and not 2, because the cake given up earlier took no number.
  EXPECT_EQ(globals.number("BAKERY_CAKE_PHOTO_NUM"), 1);
  EXPECT_TRUE(fs::exists(cakePicture(1)));
  EXPECT_EQ(cake->_myInfo.get("params").get("color").get("r").asInt(), 255);
  run(3.5f);
  EXPECT_TRUE(cake->isVisible());
}

TEST_F(BakeryCakeTest, SixteenListedCakesLoseTheOldestAndItsPicture) {
  // Opening a file for writing does not create its folder, so the folder has to exist before
  // `make` writes the pictures.
  fs::create_directories(cakePicture(1).parent_path());
  auto make = [&](int n) {
    // The numbers start at 101, so the cake made first owns picture 101 and the next one 102.
    std::string path = cakePicture(100 + n).string();
    { std::ofstream(path) << "x"; }
    Value params = Value::object({{"tag", 26}, {"position", Value(Point(95, 120))},
                                  {"imgName", Value(path)}, {"cakeIndex", 100 + n}});
    LifeNode* c = LifeTool.loadUI(
        Value::object({{"node", Value("D_foodCakeBakery")}, {"params", params}}), printer_);
    LifeTool.saveData(c, std::nullopt, nullptr, true);
    MainLayer::recordMade(ml_->_printCakeTb, c);
    return c;
  };
  for (int i = 1; i <= 15; ++i) make(i);
  PopupCake* p = openPopup();
  ASSERT_NE(p, nullptr);
  p->updateCakeNum();
  EXPECT_EQ(ml_->_printCakeTb.size(), 15u) << "15 listed: none removed";
  Handle<LifeNode> oldest = ml_->_printCakeTb.front();
  // The sixteenth cake is one too many: the front of the list goes, which is number 101, and 102
  // becomes the oldest.
  make(16);
  p->updateCakeNum();
  EXPECT_EQ(ml_->_printCakeTb.size(), 15u);
  EXPECT_TRUE(isNodeGone(oldest.get()));
  EXPECT_FALSE(fs::exists(cakePicture(101))) << "its picture goes with it";
  EXPECT_TRUE(fs::exists(cakePicture(102)));
  // A cake a dustbin swallows takes its picture too.
  LifeNode* second = ml_->_printCakeTb.front().get();
  // The picture goes on this path too, although the list is not over its limit now.
  LifeTool.updatetDustbinConfig(second, nullptr);
  EXPECT_FALSE(fs::exists(cakePicture(102)));
}

TEST_F(BakeryCakeTest, CakePictureOnlyFromThePictureFolder) {
  struct Row {
    const char* what;
    std::string img;
    bool kept;
  };
  std::string inFolder = cakePicture(7).string();
  // The last path begins in the camera folder, but its first `..` undoes `photo` and the second
  // climbs above that folder, so looking at the start of the path alone would not be enough.
  const Row rows[] = {
      {"picture-folder png", inFolder, true},
      {"not a png", inFolder.substr(0, inFolder.size() - 4) + ".txt", false},
      {"outside", "/etc/passwd.png", false},
      {"leaves the folder", cameraPhotoPath() + "/photo/../../x.png", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* c = makeProp("D_foodCakeBakery", 26, Value::object({{"imgName", Value(r.img)}}));
    ASSERT_NE(c, nullptr);
    // A refused picture still gives a cake; only its `_imgName` differs from the path that was
    // asked for.
    EXPECT_EQ(c->_imgName == r.img, r.kept);
  }
}

}  // namespace
}  // namespace town::bakery
