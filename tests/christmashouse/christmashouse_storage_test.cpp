// Where props are put away: the wardrobe's areas, the drawer (props only while open, a shut
// drawer's props out of reach), the two shelves and the stocking pegboard; and the postcard
// box's limits on the postcards it drops.
#include <fstream>

#include "app/christmashouse/node/S_postCard.h"
#include "app/christmashouse/node/Storage.h"
#include "christmashouse_fixture.h"
#include "host/services/files.h"

namespace town::christmashouse {
namespace {

// Drops props on the cottage's holders and checks who keeps them, where their feet come to rest
// and how many postcards the box lets stay. A prop is placed with putAt, offered with
// staticJudgeNode and given time by run() before its position is read. The drawer and postcard
// tests also leave and come back, which builds the fixtures anew, so they must look their pointers
// up again after each entry.
class ChristmasStorageTest : public ChristmasTest {
 protected:
  void SetUp() override {
    ChristmasTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
  }
  // A 50 x 50 prop.
  static LifeNode* small() {
    return make("D_normal", Value::object({{"imgName", Value("christmashouse/dynamic/normal/1.png")}}));
  }
  MainLayer* ml_ = nullptr;
};

TEST_F(ChristmasStorageTest, HoldersTakeIntoTheirAreasAndDropOrPassTheRest) {
  auto* closet = findNode<S_closet>("S_closet");
  auto* shelf = findNode<S_shelf2>("S_shelf2");
  auto* wall = findNode<S_shelf1>("S_shelf1");
  auto* board = findNode<S_plate>("S_plate");
  ASSERT_TRUE(closet && shelf && wall && board);
  // The two shelves share a category, so only the class name tells them apart.
  EXPECT_EQ(shelf->_categoryName, "S_shelf1");
  // answer is what staticJudgeNode returns, inside whether the holder is the parent 0.6 seconds
  // later. They differ where a holder deals with a prop but doesn't keep it, as in the wall shelf
  // refusal. minY and maxY bound the foot in the holder's space and go unread when inside is
  // false.
  struct Row {
    const char* what;
    LifeNode* holder;
    const char* cls;
    Point at;
    bool answer;
    bool inside;
    float minY, maxY;
  };
  // The drop point picks the area. At height 100 in the wardrobe, x 140 still belongs to the left
  // part with its foot near 80, while x 200 goes to the right part near 40. On the shelf, drops at
  // 260, 140 and 30 rise to the next tier, and 10 is too low to be taken.
  const Row rows[] = {
      {"wardrobe top", closet, "D_normal", {100, 280}, true, true, 280, 300},
      {"wardrobe left at x 140", closet, "D_normal", {140, 100}, true, true, 77, 80},
      {"wardrobe right", closet, "D_normal", {200, 100}, true, true, 35, 40},
      {"wardrobe outside", closet, "D_normal", {10, 100}, false, false, 0, 0},
      {"shelf top tier", shelf, "D_normal", {100, 260}, true, true, 270, 290},
      {"shelf middle tier", shelf, "D_normal", {100, 140}, true, true, 160, 170},
      {"shelf bottom tier", shelf, "D_normal", {100, 30}, true, true, 48, 50},
      {"below the shelf", shelf, "D_normal", {100, 10}, false, false, 0, 0},
      {"wall shelf", wall, "D_normal", {495, 30}, true, true, 14, 18},
      {"wall shelf refusal", wall, "D_normal", {100, -30}, true, false, 0, 0},
      {"pegboard stocking", board, "D_gift_bag", {60, 60}, true, true, 10, 1000},
      {"pegboard other prop", board, "D_cup", {60, 60}, true, false, 0, 0},
      {"character on the wardrobe", closet, "R_adult", {100, 280}, false, false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = std::string(r.cls) == "D_normal" ? small() : make(r.cls);
    ASSERT_NE(n, nullptr);
    putAt(n, r.holder, r.at);
    EXPECT_EQ(r.holder->staticJudgeNode(n), r.answer);
    run(0.6f);
    EXPECT_EQ(n->getParent() == r.holder, r.inside);
    if (!r.inside) continue;
    Point foot = footIn(n, r.holder);
    float w = n->getInteractiveBox().size.width;
    EXPECT_GE(foot.y, r.minY - 0.5f);
    EXPECT_LE(foot.y, r.maxY + 0.5f);
    // The right end is at 500, so a prop 50 wide let go at 495 has to be moved back to 475 or
    // less, or it would hang over the edge.
    if (r.holder == wall) {
      EXPECT_LE(foot.x, 500 - w / 2 + 0.5f);
    }
  }
}

TEST_F(ChristmasStorageTest, DrawerTakesPropsOnlyWhileOpenAndKeepsItsState) {
  auto* drawer = findNode<S_drawer>("S_drawer");
  ASSERT_NE(drawer, nullptr);
  // Status 1 is shut and 2 is open. While shut, the drawer is no drop target and its contents take
  // no touch.
  EXPECT_EQ(drawer->_status, 1);
  EXPECT_TRUE(drawer->_ignoreDetect);
  LifeNode* inside = nullptr;
  // Finds a prop that the layout put into the drawer; with several, the last one wins.
  for (auto& c : drawer->getChildren())
    if (auto* l = asLife(c.get()); l && l->_myType == "DynamicNode") inside = l;
  ASSERT_NE(inside, nullptr);
  EXPECT_TRUE(inside->_ignoreTouch);
  // The front is a sibling of the drawer, not its child, so its order of 232 counts against the
  // drawer and its neighbours.
  EXPECT_EQ(drawer->_front.get()->getParent(), drawer->getParent());
  EXPECT_EQ(drawer->_front.get()->getLocalZOrder(), 232);
  LifeNode* cup = small();
  putAt(cup, drawer, {40, 20});
  EXPECT_FALSE(drawer->staticJudgeNode(cup));
  drawer->onTouchBegan2(0, 0, {});
  drawer->onTouchBegan2(0, 0, {});  // ignored while it moves
  run(0.5f);
  // Had the second tap counted, the drawer would have gone back to 1.
  EXPECT_EQ(drawer->_status, 2);
  EXPECT_FALSE(drawer->_ignoreDetect);
  EXPECT_FALSE(inside->_ignoreTouch);
  // The status is also written to the node's parameters; the drawer built at the next entry has to
  // start from 2 again.
  EXPECT_EQ(drawer->_myInfo.get("params").get("status").asInt(), 2);
  // Placed again because the drawer has moved since the first try.
  putAt(cup, drawer, {40, 20});
  ASSERT_TRUE(drawer->staticJudgeNode(cup));
  run(0.5f);
  EXPECT_EQ(cup->getParent(), drawer);
  // The sofa picture makes a prop too big even for the open drawer.
  LifeNode* big = make("D_normal", Value::object({{"imgName", Value("christmashouse/static/sofa/1.png")}}));
  putAt(big, drawer, {40, 20});
  EXPECT_FALSE(drawer->staticJudgeNode(big));
  EXPECT_FALSE(drawer->staticJudgeNode(make("R_adult")));
  leave();
  enter();
  drawer = findNode<S_drawer>("S_drawer");
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(drawer->_status, 2);
  EXPECT_NEAR(drawer->getPosition().distance(drawer->_openPos), 0, 0.01f);
}

// Writes a card picture as the pop-up would and hands it to the box.
static int makeCard(S_postCard* box, int n, bool now = true) {
  auto path = S_postCard::cardPath(n);
  std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
  // Not a real picture: the tests that use it look only at whether the file exists and how many
  // nodes there are.
  std::ofstream(*path) << "png";
  box->loadFinshCard(*path, n, now);
  return n;
}

// Counts at every depth, since a postcard may hang below another node, and leaves out nodes
// already marked as removed.
static int postcards(Node* root) {
  int n = 0;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(Node*)> walk = [&](Node* x) {
    for (auto& c : x->getChildren()) {
      if (auto* l = asLife(c.get()); l && !l->isRemoved() && l->className() == "D_photo") ++n;
      walk(c.get());
    }
  };
  walk(root);
  return n;
}

TEST_F(ChristmasStorageTest, PostcardBoxKeepsTwelveOfAVisitAndFortyEightInAll) {
  auto* box = findNode<S_postCard>("S_postCard");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ml_->_postCard.get(), box);
  EXPECT_LT(box->getScaleX(), 0);
  EXPECT_TRUE(box->_ignoreDetect);
  // A delayed drop arrives one frame later.
  makeCard(box, 1, false);
  EXPECT_EQ(ml_->_drawCard.size(), 0u);
  run(0.1f);
  ASSERT_EQ(ml_->_drawCard.size(), 1u);
  // With card 1 this makes 13 in one visit, one too many, so the lowest number goes together with
  // its file.
  for (int n = 2; n <= 13; ++n) makeCard(box, n);
  run(0.5f);
  EXPECT_EQ(ml_->_drawCard.size(), 12u);
  EXPECT_FALSE(IO.exists(*S_postCard::cardPath(1)));
  EXPECT_TRUE(IO.exists(*S_postCard::cardPath(2)));
  EXPECT_EQ(postcards(ml_->_bg.get()), 12);
  // The next visits: earlier cards stay; the cottage keeps at most 48 in all.
  leave();
  for (int visit = 0; visit < 4; ++visit) {
    ml_ = enter();
    box = findNode<S_postCard>("S_postCard");
    ASSERT_NE(box, nullptr);
    // The limit of twelve starts afresh with each visit, although the earlier cards still lie in
    // the cottage.
    EXPECT_TRUE(ml_->_drawCard.empty());
    // Numbers run on without repeats: 14 to 25 on the first of these visits, 50 to 61 on the last.
    for (int i = 0; i < 12; ++i) makeCard(box, 14 + visit * 12 + i);
    run(0.5f);
    leave();
  }
  ml_ = enter();
  EXPECT_EQ(postcards(ml_->_bg.get()), 48);
  // 2..13 and 14..61 were made: the 12 lowest of those went with their files.
  EXPECT_FALSE(IO.exists(*S_postCard::cardPath(13)));
  EXPECT_TRUE(IO.exists(*S_postCard::cardPath(14)));
  // The reverse of cardPath, and strict: another folder or one extra character at the end gives 0,
  // which is no card's number.
  EXPECT_EQ(S_postCard::cardNumberOf(*S_postCard::cardPath(7)), 7);
  EXPECT_EQ(S_postCard::cardNumberOf("/tmp/drawCard/7.png"), 0);
  EXPECT_EQ(S_postCard::cardNumberOf(*S_postCard::cardPath(7) + "x"), 0);
}

TEST_F(ChristmasStorageTest, PhotosShowOnlyPicturesOfThePictureFolderAndWidenTheirTouch) {
  auto path = S_postCard::cardPath(3);
  LifeNode* inside = make("D_photo", Value::object({{"imgName", Value(*path)}, {"size", Value(0.1)},
                                                     {"touchSize", Value(0.2)}}));
  LifeNode* outside = make("D_photo", Value::object({{"imgName", Value("/etc/passwd")}}));
  ASSERT_TRUE(inside && outside);
  EXPECT_EQ(inside->_imgName, *path);
  // The node is still made for a path outside the folder; only its picture is left out.
  EXPECT_TRUE(outside->_imgName.empty());
  EXPECT_TRUE(isInPictureFolder(*path));
  // The path begins with the folder but climbs out of it, so comparing the beginning alone would
  // not be enough.
  EXPECT_FALSE(isInPictureFolder(cameraPhotoPath() + "/../x.png"));
  Rect box = inside->getBoundingBoxWorld();
  Rect touch = inside->getTouchBox();
  // touchSize 0.2 over size 0.1 doubles the touch width, and the box grows evenly about its
  // middle.
  EXPECT_NEAR(touch.size.width, box.size.width * 2, 0.01f);
  EXPECT_NEAR(touch.getMidX(), box.getMidX(), 0.01f);
}

}  // namespace
}  // namespace town::christmashouse
