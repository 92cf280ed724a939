// Helpers: random whole numbers, list helpers, alpha tests and the canned animations.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/director.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "host/node/life_node.h"
#include "host/services/services.h"
#include "host/tools/tools.h"

namespace town {
namespace {

namespace fs = std::filesystem;

// Runs the value, list, alpha, motion and box helpers against a scene made new for each test, and
// compares the results with numbers worked out by hand. Set-up resets the director, empties the
// texture cache, silences its logger and fixes the view at 1024 x 768 before the scene runs.
// Nothing moves by itself: a test starts a motion on a node in the scene, then pushes time on with
// frames and looks at where the node ends. Tests that repeat or shuffle draws seed the shared
// generator first, so a run can be repeated.
class HelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    TextureCache::instance().clear();
    TextureCache::instance().setLogger([](const std::string&) {});
    V.set(1024, 768);
    scene = std::make_shared<Scene>();
    Director::instance().runScene(scene);
    frames(1);
  }
  void TearDown() override {
    // The fixture lets go of its own reference first, so the scene does not outlive the director's
    // reset on its account.
    scene.reset();
    Director::instance().reset();
    TextureCache::instance().clear();
  }
  // Sixty steps make one second: the lap of length 1 in the oval test is back at its start after
  // 15 + 45 steps.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }
  std::shared_ptr<Scene> scene;
};

TEST_F(HelpersTest, RandomWholeNumbersIncludeBothEndsAndFollowTheSeed) {
  rng().seed(42);
  std::set<int> seen;
  std::vector<int> first;
  for (int i = 0; i < 300; ++i) {
    int v = N.random(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    seen.insert(v);
    first.push_back(v);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  rng().seed(42);
  // Both helpers must draw from the same generator and map a draw to the range in the same way, or
  // the second run would drift from the recorded one.
  for (int v : first) ASSERT_EQ(RD.number(1, 3), v);

  for (int i = 0; i < 100; ++i) {
    EXPECT_NE(N.randomExcept(-1, 1, 0), 0);
    // Taking 1, 2 and 4 out of 1 to 5 leaves 3 and 5. The text entry matches no number and must
    // not upset the choice.
    int e = RD.numberExcept(1, 5, Value::list({1, 2, 4, "x"}));
    EXPECT_TRUE(e == 3 || e == 5) << e;
  }
}

TEST_F(HelpersTest, ListHelpersOnValues) {
  Value rec = Value::object({{"k", 1}});
  Value list = Value::list({1, "a", rec, 1, 2});

  EXPECT_TRUE(T.hasValue(list, rec));
  EXPECT_FALSE(T.hasValue(list, rec.deepCopy()));  // tables compare by identity
  // Positions count from zero, and -1 stands for a value that is not there.
  EXPECT_EQ(T.indexOf(list, "a"), 1);
  EXPECT_EQ(T.indexOf(list, 9), -1);
  EXPECT_EQ(T.count(list), 5);
  EXPECT_EQ(T.count(list, 1), 2);
  // The second 1 is dropped, which leaves 1, "a", rec and 2. The result is a table of its own: the
  // next check still finds both ones in the list.
  EXPECT_EQ(T.unique(list).size(), 4u);

  EXPECT_TRUE(T.removeOrder(list, 1));  // the first only, order kept
  EXPECT_EQ(list, Value::list({"a", rec, 1, 2}));
  // With true as the last argument every match goes, and the return value is how many went. This
  // call works on a temporary, so the next one repeats it on a named list to see what is left.
  EXPECT_EQ(T.remove(Value::list({7, 8, 7}), 7, true), 2);
  Value again = Value::list({7, 8, 7});
  EXPECT_EQ(T.remove(again, 7, true), 2);
  EXPECT_EQ(again, Value::list({8}));

  EXPECT_TRUE(T.isEmpty(Value()));
  EXPECT_TRUE(T.isEmpty(Value::table()));
  EXPECT_TRUE(T.isNotEmpty(Value::object({{"a", 1}})));
  EXPECT_TRUE(T.random(Value::table()).isNil());

  // Plain copies of a value share their table, so a write through the copy would reach rec if
  // copyTable did not also copy the nested tables. Index 1 is rec here, because the leading 1 was
  // removed above.
  Value copy = T.copyTable(list);
  copy.at(1)["k"] = 5;
  EXPECT_EQ(rec.get("k").asInt(), 1);
  // The second table's keys are laid over the first's, so the result holds both "keep" and "k".
  Value into = T.copyTable(Value::object({{"keep", true}}), Value::object({{"k", 2}}));
  EXPECT_TRUE(into.get("keep").truthy());
  EXPECT_EQ(into.get("k").asInt(), 2);

  rng().seed(7);
  Value nums = Value::list({1, 2, 3, 4, 5, 6, 7, 8});
  Value same = T.shuffle(nums);
  EXPECT_TRUE(same.same(nums));  // in place
  // A multiset ignores order but keeps repeats, so a shuffle that lost or doubled an entry would
  // show.
  std::multiset<int> all;
  for (auto& v : nums.items()) all.insert(v.asInt());
  EXPECT_EQ(all, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(HelpersTest, ListHelpersOnVectors) {
  std::vector<int> v{1, 2, 3, 4, 5, 6};
  rng().seed(3);
  T.shuffle(v, 3);  // only the first three move
  EXPECT_EQ(std::vector<int>(v.begin() + 3, v.end()), (std::vector<int>{4, 5, 6}));
  std::vector<int> w{5, 1, 5, 2};
  EXPECT_TRUE(T.removeOrder(w, 5));
  EXPECT_EQ(w, (std::vector<int>{1, 5, 2}));
  EXPECT_EQ(T.unique(std::vector<int>{3, 3, 1, 3}), (std::vector<int>{3, 1}));
  EXPECT_EQ(T.random(std::vector<Node*>{}), nullptr);
}

TEST_F(HelpersTest, TouchAlphaIsTrueOnTransparentPixels) {
  // A 20 x 10 picture: left half transparent, right half opaque.
  // Written in a data folder of its own: once a host has started in this process, its picture
  // filter opens absolute paths only inside the data folder.
  fs::path dir = fs::temp_directory_path() / ("town_tools_alpha_" + std::to_string(getpid()));
  fs::create_directories(dir);
  ASSERT_TRUE(resetServicesForTest(dir));
  fs::path file = servicesDataDir() / "alpha.png";
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 10);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 1, 0, 0, 1);
  // A new image surface starts fully transparent, so filling x from 10 to 20 leaves the left half
  // clear.
  cairo_rectangle(cr, 10, 0, 10, 10);
  cairo_fill(cr);
  cairo_destroy(cr);
  ASSERT_TRUE(writePng(s, file.string()));
  cairo_surface_destroy(s);

  auto pic = Sprite::create(file.string());
  pic->setAnchorPoint(Point(0, 0));
  pic->setPosition(100, 100);
  scene->addChild(pic);
  auto holder = Sprite::create("missing/placeholder.png");  // a placeholder: opaque inside
  holder->setAnchorPoint(Point(0, 0));
  holder->setPosition(400, 400);
  scene->addChild(holder);

  // Taking the node's position off the world point gives the picture's own point: (103, 105) is
  // (3, 5) in the clear half, (115, 105) is (15, 5) in the red half, and (150, 105) is (50, 5),
  // past the edge. Outside the picture and on a null node the answer is also true.
  struct Case {
    Node* node;
    Point world;
    bool transparent;
  } cases[] = {
      {pic.get(), {103, 105}, true},    {pic.get(), {115, 105}, false},
      {pic.get(), {150, 105}, true},    {holder.get(), {420, 420}, false},
      {holder.get(), {390, 420}, true}, {nullptr, {0, 0}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TH.isTouchAlpha(c.node, c.world), c.transparent) << c.world.x << "," << c.world.y;
    EXPECT_EQ(TH.isTouchAlpha(c.node, c.world.x, c.world.y), c.transparent);
  }
  // A life node's own test has the other polarity.
  auto life = std::make_shared<LifeNode>();
  life->display(file.string());
  life->setAnchorPoint(Point(0, 0));
  scene->addChild(life);
  EXPECT_TRUE(life->isTouchNotAlpha(15, 5));
  EXPECT_FALSE(TH.isTouchAlpha(life.get(), Point(15, 5)));
  fs::remove_all(dir);
}

TEST_F(HelpersTest, CannedMotionsEndAtRest) {
  auto n = Node::create();
  n->setContentSize(Size(50, 50));
  scene->addChild(n);
  int done = 0;
  actionFn.feedback(n.get(), 0.1f, -0.25f, 0.08f, [&] { ++done; });
  // Four steps stop the bounce partway, off its rest scale. A motion that took the scale it found
  // as its rest would end at the wrong size.
  frames(4);
  EXPECT_NE(n->getScaleX(), 1.0f);
  // A squash that interrupts the bounce measures from the same rest scale.
  actionFn.slowAction(n.get(), 0.05f, 0.6f, [&] { ++done; });
  frames(60);
  EXPECT_EQ(done, 1);  // the interrupted bounce never finishes
  EXPECT_FLOAT_EQ(n->getScaleX(), 1);
  EXPECT_FLOAT_EQ(n->getScaleY(), 1);

  actionFn.feedback(n.get());
  frames(30);
  EXPECT_FLOAT_EQ(n->getScaleX(), 1);

  n->setRotation(5);
  bool settled = false;
  actionFn.swingAction2(
      n.get(), SwingParams::fromValue(Value::object({{"targetAngle", 10}, {"frequency", 0.1}})),
      [&] { settled = true; });
  frames(120);
  EXPECT_TRUE(settled);
  EXPECT_FLOAT_EQ(n->getRotation(), 10);

  // Rest is now 10 degrees, not zero, so a shake that ended at a fixed angle would fail below.
  actionFn.shakeAction(n.get());
  frames(3);
  actionFn.shakeAction(n.get());  // again while shaking: still returns to 10
  frames(60);
  EXPECT_FLOAT_EQ(n->getRotation(), 10);
}

TEST_F(HelpersTest, OvalLapReturnsToItsStart) {
  auto n = Node::create();
  n->setPosition(100, 50);
  scene->addChild(n);
  // The second argument is the centre's offset from the node: 100 + 40 puts it at (140, 50), with
  // the node on the left end of the lap.
  n->runAction(A::actionOvalBy(1, Point(40, 0), 40, 40, true));
  frames(15);  // a quarter lap clockwise round (140, 50): at the top
  EXPECT_NEAR(n->getPositionX(), 140, 3);
  EXPECT_NEAR(n->getPositionY(), 90, 3);
  frames(45);
  EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 50, 1e-3);
}

TEST_F(HelpersTest, BoxHelpers) {
  auto a = Node::create();
  a->setContentSize(Size(100, 100));
  scene->addChild(a);
  auto b = Node::create();
  b->setContentSize(Size(10, 10));
  b->setPosition(95, 95);
  scene->addChild(b);
  auto child = Node::create();
  child->setContentSize(Size(10, 10));
  child->setPosition(100, 0);
  a->addChild(child);

  EXPECT_TRUE(ND.detectCollision(a.get(), b.get()));
  b->setPosition(120, 120);
  EXPECT_FALSE(ND.detectCollision(a.get(), b.get()));
  EXPECT_EQ(ND.getBoundingBox(a.get()), Rect(0, 0, 100, 100));
  // With children counted, the child spanning x 100 to 110 widens the box to 110.
  EXPECT_EQ(ND.getBoundingBox(a.get(), {true, 1}), Rect(0, 0, 110, 100));
  // The factor shrinks the box about its middle: 100 becomes 50, with 25 off each side.
  EXPECT_EQ(ND.getBoundingBox(a.get(), {false, 0.5f}), Rect(25, 25, 50, 50));
  a->setVisible(false);
  EXPECT_FALSE(ND.isVisibleCascade(child.get()));
  // The bounds may come in either order, but the upper end itself is outside, as the next line
  // shows.
  EXPECT_TRUE(ifbetween(5, 10, 0));
  EXPECT_FALSE(ifbetween(10, 0, 10));
  EXPECT_EQ(clampValue(8.0, 10.0, 0.0), 5.0);  // crossed: the midpoint
  EXPECT_EQ(S.capitalize("cake"), "Cake");
}

}  // namespace
}  // namespace town
