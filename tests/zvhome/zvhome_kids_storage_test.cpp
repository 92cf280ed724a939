// The kids' room wardrobe shelf and the parents' dressing chair, played on the upper floor's
// own table with test props added.
#include "engine/texture.h"
#include "zvhome_wetroom_fixture.h"

namespace town::zvhome::wettest {
namespace {

class StorageTest : public WetRoomTest {
 protected:
  // A test prop of that picture size standing on the floor at strip x.
  static Value sizedProp(const std::string& cls, float w, float h, float x, int tag) {
    std::string pic = "test/prop_" + std::to_string(int(w)) + "x" + std::to_string(int(h)) + ".png";
    TextureCache::instance().setManifestSize(pic, Size(w, h));
    return layoutEntry(cls, {x, 60}, Value::object({{"imgName", Value(pic)}, {"tag", tag}}));
  }
};

TEST_F(StorageTest, TheWardrobeShelfTakesPropsHighUpAndDropsOversizedOnesBehind) {
  enter({sizedProp("D_book", 40, 30, 3450, 91), sizedProp("D_book", 40, 30, 3500, 92),
         sizedProp("D_book", 40, 30, 3550, 95), sizedProp("D_book", 40, 30, 3600, 96),
         sizedProp("D_book", 301, 40, 4100, 93), sizedProp("D_book", 300, 40, 4410, 94)},
        3400);
  LifeNode* wardrobe = find("S_wardrobe");
  ASSERT_NE(wardrobe, nullptr);
  float cw = wardrobe->getContentSize().width;
  auto book = [](int tag) { return find("D_book", 1, tag); };
  // Low (y 50) or at the right edge (cw - 10): refused, the book is not on the shelf.
  drop(book(95), wardrobe, {100, 50});
  EXPECT_NE(book(95)->getParent(), wardrobe);
  drop(book(96), wardrobe, {cw - 10, 200});
  EXPECT_NE(book(96)->getParent(), wardrobe);
  // High up: on the shelf, its bottom between 95 and 110, the lower one in front.
  drop(book(91), wardrobe, {40, 200});
  drop(book(92), wardrobe, {150, 96});
  ASSERT_EQ(book(91)->getParent(), wardrobe);
  ASSERT_EQ(book(92)->getParent(), wardrobe);
  EXPECT_NEAR(bottomIn(book(91), wardrobe).y, 110, 0.5f);
  EXPECT_NEAR(bottomIn(book(92), wardrobe).y, 96, 0.5f);
  EXPECT_GT(book(92)->getLocalZOrder(), book(91)->getLocalZOrder());
  // 300 wide still fits the shelf; 301 falls behind the wardrobe to the floor.
  drop(book(94), wardrobe, {40, 200});
  EXPECT_EQ(book(94)->getParent(), wardrobe);
  drop(book(93), wardrobe, {40, 200});
  EXPECT_EQ(book(93)->getParent(), LifeTool.strip());
}

TEST_F(StorageTest, TheDressingChairSeatsOneCharacterAndTakesPropsOnItsSeat) {
  enter({layoutEntry("R_zv", {1200, 60}, Value::object({{"name", "a"}})),
         layoutEntry("R_zv", {1300, 60}, Value::object({{"name", "b"}})),
         sizedProp("D_book", 40, 30, 1500, 95), sizedProp("D_book", 40, 30, 1600, 97)},
        800);
  LifeNode* chair = nullptr;
  for (int i = 1; auto* c = find("S_chair", i); ++i)
    if (c->getParent() == LifeTool.strip() && !chair) chair = c;
  ASSERT_NE(chair, nullptr);
  LifeNode* a = nullptr;
  LifeNode* b = nullptr;
  for (int i = 1; auto* r = find("R_zv", i); ++i) (r->_name.asString() == "a" ? a : b) = r;
  ASSERT_TRUE(a && b);
  drop(a, chair, {60, 90});
  ASSERT_EQ(a->getParent(), chair);
  EXPECT_NE(a->_myInfo.get("params").get("status").asInt(1), 1) << "saved seated";
  drop(b, chair, {60, 90});
  EXPECT_NE(b->getParent(), chair) << "one character at a time";
  toFloor(b, 1400);  // out of the way of the props let go over the chair
  LifeNode* refused = find("D_book", 1, 97);
  drop(refused, chair, {30, 80});
  EXPECT_NE(refused->getParent(), chair) << "the chair is taken";
  LifeNode* book = find("D_book", 1, 95);
  // Freed, it takes the prop on its seat zone.
  toFloor(a, 1200);
  drop(book, chair, {30, 80});
  ASSERT_EQ(book->getParent(), chair);
  Point p = bottomIn(book, chair);
  EXPECT_GE(p.x, 4 + 20 - 0.5f);
  EXPECT_GE(p.y, 75 - 0.5f);
  EXPECT_LE(p.y, 100 + 0.5f);
}

}  // namespace
}  // namespace town::zvhome::wettest
