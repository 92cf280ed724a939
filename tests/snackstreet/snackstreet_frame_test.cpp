// The street's frame: the table's shape, the strip's left end, the floor, the backdrop by day
// and night, the music set, the lists of handed-out props and the drawing boards' save.
#include <cmath>

#include "host/props/generic_prop.h"
#include "host/services/files.h"
#include "snackstreet_fixture.h"

namespace town::testsupport {
namespace {

using snackstreet::MainLayer;

// Opens the street through the fixture's enter(), reads the live layer and its strip `_bg`, and
// calls leave() where a case needs a second entry or the effects of closing. Globals and entry
// parameters are set before enter(), because the layer is built from them. Props come from two
// sources: those built from the table, looked up with findNode, and those a case adds itself with
// spawn. Many expected numbers restate the table, so an edit to its entries has to be matched
// here.
TEST_F(SnackstreetTest, OpensFromItsTableAtTheLeftEnd) {
  MainLayer* l = enter();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->_sceneId, 25);
  Value list = l->_bg->_myInfo.get("child");
  // Held in a std::function because the lambda calls itself by name. An entry counts as one plus
  // everything nested below it, so 207 means the 41 top-level entries and 166 inside them.
  std::function<int(const Value&)> count = [&](const Value& v) {
    int n = 0;
    for (auto& e : v.items()) n += 1 + count(e.get("child"));
    return n;
  };
  EXPECT_EQ(list.size(), 41u);
  EXPECT_EQ(count(list), 207);
  EXPECT_FLOAT_EQ(l->_bg->getPositionX(), -100);
  EXPECT_FLOAT_EQ(l->_bg->maxX, -100);
  EXPECT_FLOAT_EQ(l->_bg->myWidth, 6333);
  // Scrolled fully left it stays 100 units out of view.
  l->_bg->scrollTo(5000);
  EXPECT_FLOAT_EQ(l->_bg->getPositionX(), -100);
  // Every list of handed-out props exists, empty, from the start.
  for (const auto& c : MainLayer::listCaps()) {
    ASSERT_NE(l->propList(c.name), nullptr) << c.name;
    EXPECT_TRUE(l->propList(c.name)->empty()) << c.name << " " << l->propList(c.name)->size();
  }
  // `_desk` is set only by the sushi desk itself.
  ASSERT_EQ(l->published.count("_desk"), 1u);
  EXPECT_EQ(l->publishedNode<LifeNode>("_desk")->className(), "S_desk");
  // The table's classes that are built register themselves; no character is in it.
  EXPECT_NE(l->publishedNode<Node>("_iceCreamMachine"), nullptr);
  int roles = 0;
  eachLayoutNode(l->_bg.get(), [&](LifeNode* n) { roles += n->_myType == "RoleNode"; });
  EXPECT_EQ(roles, 0);
}

TEST_F(SnackstreetTest, EntersAtTheGivenPointWithinTheStrip) {
  MainLayer* l = enter(Value::object({{"nowBgPoint", Value(Point(-3000, 0))}}));
  EXPECT_FLOAT_EQ(l->_bg->getPositionX(), -3000);
  leave();
  // A start of 500 would lie right of the strip's leftmost stop, so it is brought back to -100,
  // while -3000 lies within range and is kept.
  l = enter(Value::object({{"nowBgPoint", Value(Point(500, 0))}}));
  EXPECT_FLOAT_EQ(l->_bg->getPositionX(), -100);
}

TEST_F(SnackstreetTest, FloorPolygonHoldsTheBandInFrontOfTheStalls) {
  MainLayer* l = enter();
  struct Case {
    Point p;
    bool in;
  };
  // The points bracket the floor's far edge: at x 800 it runs between y 120 and 150, at x 4500
  // between 60 and 80, so the walkable band is not equally deep along the street.
  for (const Case& c : {Case{{800, 120}, true}, Case{{4500, 60}, true}, Case{{800, 150}, false},
                        Case{{4500, 80}, false}})
    EXPECT_EQ(isPointInPolygon(c.p, l->getFloorEdgePos()), c.in) << c.p.x << "," << c.p.y;
}

TEST_F(SnackstreetTest, NightShowsNightTilesAndTheSameShadows) {
  for (bool night : {false, true}) {
    globals.set("IS_MARKET_NIGHT", Value(night));
    MainLayer* l = enter();
    int tiles = 0, nightTiles = 0, shadows = 0;
    for (auto& c : l->_bg->getChildren()) {
      auto* s = dynamic_cast<Sprite*>(c.get());
      // Props can be sprites on the strip too; asLife sorts them out, so that just the bare
      // backdrop pictures are counted.
      if (!s || asLife(s)) continue;
      const std::string& pic = s->getPicture();
      // The shadows share the tiles' folder, so their longer prefix has to be tried first. In the
      // other order both would count as tiles, giving 11 instead of 9.
      if (pic.rfind("snackstreet/background/shadow", 0) == 0) ++shadows;
      else if (pic.rfind("snackstreet/background/", 0) == 0) {
        ++tiles;
        nightTiles += pic.find("_night.png") != std::string::npos;
      }
    }
    EXPECT_EQ(tiles, 9);
    EXPECT_EQ(nightTiles, night ? 9 : 0);
    EXPECT_EQ(shadows, 2);
    leave();
  }
}

TEST_F(SnackstreetTest, MusicSetStartsSilentAndStopsOnLeaving) {
  MainLayer* l = enter();
  ASSERT_EQ(l->_musicTable.size(), 1u);
  SoundHandle h = l->_musicTable[0];
  auto started = startedSounds();
  EXPECT_NE(std::find(started.begin(), started.end(), "bgm26119001"), started.end());
  leave();
  bool stopped = false;
  // The sound log is still readable after the layer has gone, which is why the stop is looked up
  // there and not on the layer.
  for (auto& r : soundSystem().records()) stopped |= r.op == "stop" && r.id == "bgm26119001";
  EXPECT_TRUE(stopped);
  (void)h;
}

TEST_F(SnackstreetTest, SaveDrawEmptiesItsListAndSavesNothingTheSecondTime) {
  MainLayer* l = enter();
  auto& slot = l->published["_saveDrawNodes"];
  // The pointer form of any_cast gives null when the slot holds another type, so the assertion
  // also pins the exact list type that is published.
  auto* list = std::any_cast<std::vector<Handle<Node>>>(&slot);
  ASSERT_NE(list, nullptr);
  // A node without a board's save is skipped.
  list->push_back(Handle<Node>(l->_bg->self()));
  l->saveDraw();
  // Fetched again because a new value assigned to the slot during saveDraw() would leave the
  // earlier pointer dangling.
  list = std::any_cast<std::vector<Handle<Node>>>(&l->published["_saveDrawNodes"]);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->empty());
  l->saveDraw();
  EXPECT_TRUE(std::any_cast<std::vector<Handle<Node>>>(&l->published["_saveDrawNodes"])->empty());
}

TEST_F(SnackstreetTest, IceCreamPictureOutsideThePictureFolderShowsThePlainIceCream) {
  enter();
  std::string inside = *PH.combine(cameraPhotoPath(), "icecream/3.png");
  struct Case {
    std::string imgName;
    std::string shown;
  };
  // A given picture is shown only when it lies in the photo folder. The path with "/../" begins
  // with that folder's text but climbs out of it, so comparing prefixes alone would accept it;
  // even a picture from the game's own food folder gives way to 132.png.
  for (const Case& c : {Case{inside, inside}, Case{"/etc/passwd", "common/food/132.png"},
                        Case{cameraPhotoPath() + "/../x.png", "common/food/132.png"},
                        Case{"common/food/7.png", "common/food/132.png"}}) {
    auto* ice = dynamic_cast<GenericProp*>(
        spawn("D_food", {2000, 40}, Value::object({{"tag", Value(132)}, {"imgName", Value(c.imgName)}})));
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->getPicture(), c.shown) << c.imgName;
  }
  // Other foods keep their given pictures.
  auto* kettle = dynamic_cast<GenericProp*>(
      spawn("D_kettle", {2000, 40}, Value::object({{"imgName", Value("snackstreet/dynamic/kettle.png")}})));
  EXPECT_EQ(kettle->getPicture(), "snackstreet/dynamic/kettle.png");
}

TEST_F(SnackstreetTest, TableKeysReachTheProps) {
  enter();
  // No extra values are passed to spawn, so the type of 3 has to come from the prop's own set-up.
  auto* pizza = dynamic_cast<GenericProp*>(spawn("D_foodPizza", {2000, 40}));
  ASSERT_NE(pizza, nullptr);
  EXPECT_EQ(pizza->_typeId, 3);
  auto* gift = findNode<GenericProp>("D_packingbox");
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->_signinGiftId, 3);
  EXPECT_EQ(gift->_signinGiftType, 6);
  EXPECT_EQ(findNode<GenericProp>("D_packingbox", 2)->_newSigninGiftId, 6);
  // The second argument picks the nth match, counted from 1, and the third limits the search to
  // one node's subtree: here the first fruit on the third shelf.
  auto* veg = findNode<GenericProp>("D_foodFruit", 1, findNode("S_hamburger_bar", 3));
  ASSERT_NE(veg, nullptr);
  EXPECT_EQ(veg->_typeId, 2);
  EXPECT_TRUE(veg->_isPile);
  auto* cheese = findNode<GenericProp>("D_food", 1, findNode("S_hamburger_bar", 2));
  ASSERT_NE(cheese, nullptr);
  EXPECT_EQ(cheese->_typeId, 1);
}

}  // namespace
}  // namespace town::testsupport
