// The gift corner: the packing paper's sheets and wraps, the paper rolls and their shelf.
#include "app/christmashouse/node/Packing.h"
#include "christmashouse_fixture.h"
#include "engine/touch.h"
#include "host/props/packing_box.h"

namespace town::christmashouse {
namespace {

// Each test enters the cottage scene, takes the packing paper from it and offers it nodes placed
// over its sheets. Wrapping goes through the table's staticJudgeNode or straight through packing,
// and the results are read from parents, tags and the sheet counter. run() has to come between an
// action and what takes time, such as fresh sheets spreading out or a prop settling. The last two
// tests leave the sheets alone and use the same scene for the paper rolls and their shelf.
class ChristmasPackingTest : public ChristmasTest {
 protected:
  void SetUp() override {
    ChristmasTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
    paper_ = findNode<S_packingpaper>("S_packingpaper");
    ASSERT_NE(paper_, nullptr);
  }
  // Only places the node over the sheets; nothing is wrapped until the caller offers it.
  LifeNode* onSheets(const std::string& cls, Value extra = Value::table()) {
    LifeNode* n = make(cls, extra);
    putAt(n, paper_, {80, 30});
    return n;
  }
  MainLayer* ml_ = nullptr;
  S_packingpaper* paper_ = nullptr;
};

TEST_F(ChristmasPackingTest, SheetsWrapThreeTimesThenSpreadOutAgain) {
  auto* table = dynamic_cast<S_table2*>(paper_->getParent());
  ASSERT_NE(table, nullptr);
  // The props below are offered to the table, so its link has to lead to this same paper for the
  // sheets to be used up.
  EXPECT_EQ(table->_packingPaper.get(), paper_);
  std::vector<int> tags;
  for (int i = 0; i < 3; ++i) {
    LifeNode* toy = onSheets("D_toy");
    ASSERT_TRUE(table->staticJudgeNode(toy));
    auto* box = dynamic_cast<D_packingbox*>(toy->getParent());
    ASSERT_NE(box, nullptr);
    tags.push_back(box->_tag);
    EXPECT_FALSE(toy->isVisible());
  }
  // A box takes the sheet count from before its own wrap as its tag: from a full stack of 3 the
  // boxes get 3, 2 and 1, and the counter ends at 0.
  EXPECT_EQ(tags, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(paper_->_paperNum, 0);
  LifeNode* late = onSheets("D_toy");
  EXPECT_FALSE(paper_->packing(late));
  run(1);
  EXPECT_EQ(paper_->_paperNum, 3);
  for (auto& s : paper_->_papers) EXPECT_TRUE(s.get()->isVisible());
  // The wrapped boxes fell beside the table.
  Point base = table->_position;
  int boxes = 0;
  for (auto& c : ml_->_bg->getChildren())
    if (auto* b = dynamic_cast<D_packingbox*>(c.get()); b && b->_myInfo.get("params").get("prePath").asString() ==
                                                                  S_packingpaper::kBoxPrefix) {
      Point p = b->getPosition();
      if (p.x >= base.x - 30 && p.x <= base.x + 170) ++boxes;
    }
  // A lower bound, so another box of the same prefix within the span does no harm.
  EXPECT_GE(boxes, 3);
}

TEST_F(ChristmasPackingTest, PetsStayFlowersTakeTurnsAndBoxesAreRewrapped) {
  LifeNode* pet = onSheets("D_dog");
  if (pet && pet->_categoryName == "d_pet") {
    EXPECT_FALSE(paper_->packing(pet));
    // A refused pet must not cost a sheet.
    EXPECT_EQ(paper_->_paperNum, 3);
  }
  // Read before the call, because packing moves _preType on while the bouquet still takes the
  // earlier kind: with kind 3 its class is D_packingbox3.
  int kind = paper_->_preType;
  LifeNode* flower = onSheets("D_flower", Value::object({{"tag", Value(7)}}));
  // Wrapping destroys the flower, so a handle watches it; the raw pointer is void after the run
  // below.
  Handle<LifeNode> flowerH(std::static_pointer_cast<LifeNode>(flower->self()));
  ASSERT_TRUE(paper_->packing(flower));
  EXPECT_NE(paper_->_preType, kind);
  run(0.2f);
  EXPECT_EQ(flowerH.get(), nullptr);
  D_packingbox* bouquet = nullptr;
  for (auto& c : paper_->getParent()->getChildren())
    if (auto* b = dynamic_cast<D_packingbox*>(c.get()); b && b->className() == "D_packingbox" + std::to_string(kind))
      bouquet = b;
  ASSERT_NE(bouquet, nullptr);
  EXPECT_EQ(bouquet->_flowerTag.at(0).asInt(), 7);
  // A plain box is rewrapped in the new sheet, not boxed again.
  LifeNode* box = onSheets("D_packingbox", Value::object({{"tag", Value(5)}}));
  Node* before = box->getParent();
  ASSERT_TRUE(paper_->packing(box));
  EXPECT_EQ(box->getParent(), before);
  // The flower used the first sheet and left 2, so the rewrap replaces tag 5 with 2.
  EXPECT_EQ(box->_tag, 2);
  // A box of the second kind is boxed like any prop.
  paper_->_paperNum = 3;
  LifeNode* two = onSheets("D_packingbox2");
  ASSERT_TRUE(paper_->packing(two));
  EXPECT_NE(dynamic_cast<D_packingbox*>(two->getParent()), nullptr);
}

TEST_F(ChristmasPackingTest, RollsGiveOutPaperInTheHandUpToTwenty) {
  hideFixedBars();
  auto* roll = findNode<S_paper>("S_paperShelf", 2);
  ASSERT_NE(roll, nullptr);
  // Roll and shelf share this class name; only the C++ type tells them apart.
  ASSERT_EQ(roll->className(), "S_paperShelf");
  ASSERT_EQ(roll->_categoryName, "S_paperShelf");
  // Aims the roll at window x 300. With the roll at 1500 and the strip at -200 the target is
  // -1400, which moves the roll 1200 to the left.
  ml_->_bg->scrollTo(-roll->convertToWorldSpace(Point()).x + ml_->_bg->getPositionX() + 300);
  run(0.1f);
  Point at = roll->getBoundingBoxWorld().center();
  int id = nextTouch_++;
  // The touch is sent in steps because the paper appears while the finger is still down and must
  // already be the dragged node one frame later.
  touchDispatcher().began(id, at);
  run(1 / 60.f);
  LifeNode* dragged = LifeTool.draggedNode();
  ASSERT_NE(dragged, nullptr);
  EXPECT_EQ(dragged->className(), "D_packingpaper");
  EXPECT_EQ(dragged->_tag, roll->_tag);
  touchDispatcher().moved(id, at - Point(0, 150));
  run(1 / 60.f);
  touchDispatcher().ended(id, at - Point(0, 150));
  run(1);
  EXPECT_EQ(S_paper::paperCount(), 1);
  for (int i = 0; i < 25; ++i) {
    // Cleared by hand before each press, so that the paper limit and not this flag ends the
    // supply: 1 paper and 25 presses would otherwise make 26.
    roll->_clicking = false;
    roll->onTouchBegan2(at.x, at.y, {});
    LifeTool.cancelActiveTouches();
  }
  EXPECT_EQ(S_paper::paperCount(), S_paper::kMaxPapers);
}

TEST_F(ChristmasPackingTest, ShelfLiftsPropsOntoItsBoardAndDropsTheRest) {
  auto* shelf = findNode<S_paperShelf>("S_paperShelf");
  ASSERT_NE(shelf, nullptr);
  ASSERT_EQ(shelf->className(), "S_paperShelf");
  LifeNode* cup = make("D_normal", Value::object({{"imgName", Value("christmashouse/dynamic/normal/1.png")}}));
  putAt(cup, shelf, {60, 50});
  ASSERT_TRUE(shelf->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_EQ(cup->getParent(), shelf);
  // The cup was let go with its foot at 50 and is lifted to the board at 110.
  EXPECT_NEAR(footIn(cup, shelf).y, 110, 0.6f);
  LifeNode* role = make("R_adult");
  putAt(role, shelf, {60, 50});
  // True means that the shelf dealt with the character, not that it kept it.
  EXPECT_TRUE(shelf->staticJudgeNode(role));
  run(1);
  EXPECT_NE(role->getParent(), shelf);
}

}  // namespace
}  // namespace town::christmashouse
