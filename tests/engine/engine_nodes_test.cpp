// Draw order, coordinates under scale, rotation and anchor, and reparenting.
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine_support.h"

namespace town::testing {
namespace {

// A node that writes its name into a shared list when drawn.
class Probe : public Node {
 public:
  // The list belongs to the test and is shared by its probes; it must outlive them.
  Probe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  void draw(RenderContext&) override { log_->push_back(name_); }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

using NodeTest = EngineTest;

// Children with a negative z come before their parent, the others after it. Equal z keeps the
// order of arrival, so c1 follows b1.
TEST_F(NodeTest, SiblingsDrawByZThenArrivalAndNegativeZUnderTheParent) {
  std::vector<std::string> drawn;
  auto add = [&](Node* parent, const char* name, int z) {
    auto p = std::make_shared<Probe>(name, &drawn);
    parent->addChild(p, z);
    return p;
  };
  auto root = add(scene.get(), "root", 0);
  add(root.get(), "b1", 1);
  add(root.get(), "a0", 0);
  add(root.get(), "m1", -1);
  auto c1 = add(root.get(), "c1", 1);
  add(root.get(), "a0'", 0);
  add(c1.get(), "c1.kid", -5);  // still inside c1's slot
  FrameBuffer fb(64, 48);
  fb.render(scene.get(), Director::instance().designSize());
  // c1.kid has the lowest z of all and still comes after b1, because z orders a node only among
  // its siblings and against its own parent.
  EXPECT_EQ(drawn, (std::vector<std::string>{"m1", "root", "a0", "a0'", "b1", "c1.kid", "c1"}));

  // A new z moves the node after its new equals.
  c1->setLocalZOrder(0);
  // c1 was added before a0', yet it now comes after it: setting z counts as a new arrival among
  // the nodes of that z.
  drawn.clear();
  fb.render(scene.get(), Director::instance().designSize());
  EXPECT_EQ(drawn, (std::vector<std::string>{"m1", "root", "a0", "a0'", "c1.kid", "c1", "b1"}));

  // Hidden nodes and their subtrees are not drawn.
  c1->hide();
  drawn.clear();
  fb.render(scene.get(), Director::instance().designSize());
  EXPECT_EQ(drawn, (std::vector<std::string>{"m1", "root", "a0", "a0'", "b1"}));
}

struct TransformCase {
  const char* label;
  // A fraction of the size, so 0.5, 0.5 on 100 x 50 is the point (50, 25). It is the point that
  // sits at the node's position and that scale and rotation turn about.
  Point anchor;
  Size size;
  Point position;
  float sx, sy, rotation;
  Point local, world;
};

TEST_F(NodeTest, NodeToWorldUnderScaleRotationAndAnchor) {
  // World is position + rotation(scale * (local - anchor point)). For scale 2, 3 the corner (100,
  // 50) is (50, 25) from the anchor, grows to (100, 75) and lands on (300, 175). A clockwise
  // quarter turn takes (x, y) to (y, -x), so with scale 2 the same corner goes from (100, 50) to
  // (50, -100) and lands on (250, 0).
  const std::vector<TransformCase> cases = {
      {"plain", {0, 0}, {100, 50}, {10, 20}, 1, 1, 0, {5, 5}, {15, 25}},
      {"centre anchor", {0.5f, 0.5f}, {100, 50}, {200, 100}, 1, 1, 0, {50, 25}, {200, 100}},
      {"centre anchor corner", {0.5f, 0.5f}, {100, 50}, {200, 100}, 1, 1, 0, {0, 0}, {150, 75}},
      {"scale about the anchor",
       {0.5f, 0.5f},
       {100, 50},
       {200, 100},
       2,
       3,
       0,
       {100, 50},
       {300, 175}},
      {"negative scale mirrors",
       {0.5f, 0.5f},
       {100, 50},
       {200, 100},
       -1,
       1,
       0,
       {100, 50},
       {150, 125}},
      {"90 degrees turns clockwise", {0, 0}, {100, 50}, {0, 0}, 1, 1, 90, {10, 0}, {0, -10}},
      {"rotation about the anchor",
       {0.5f, 0.5f},
       {100, 50},
       {200, 100},
       2,
       2,
       90,
       {100, 50},
       {250, 0}},
      {"-90 degrees turns anticlockwise", {0, 0}, {10, 10}, {5, 5}, 1, 1, -90, {10, 0}, {5, 15}},
      {"180 degrees", {1, 1}, {10, 10}, {0, 0}, 1, 1, 180, {0, 0}, {10, 10}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto n = box(scene.get(), c.position, c.size);
    n->setAnchorPoint(c.anchor);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rotation);
    Point w = n->convertToWorldSpace(c.local);
    EXPECT_TRUE(w.fuzzyEquals(c.world, 1e-3f)) << w.x << "," << w.y;
    EXPECT_TRUE(n->convertToNodeSpace(c.world).fuzzyEquals(c.local, 1e-3f));
    // The AR form measures from the anchor and not from the lower left corner, so the anchor point
    // is taken off first to name the same place.
    EXPECT_TRUE(n->convertToWorldSpaceAR(c.local - n->getAnchorPointInPoints())
                    .fuzzyEquals(c.world, 1e-3f));
  }
}

TEST_F(NodeTest, NestedTransformsRoundTrip) {
  auto outer = box(scene.get(), {300, 200}, {200, 100});
  outer->anchor(0.5f, 0.5f)->scale(0.5f, 2.0f)->rotate(30);
  auto mid = box(outer.get(), {20, 40}, {50, 50});
  mid->anchor(1, 0)->scale(-1.5f)->rotate(-75);
  mid->setSkewX(10);
  auto leaf = box(mid.get(), {5, 7}, {10, 10});
  leaf->anchor(0.25f, 0.75f)->rotate(200);
  // Points inside, on the edge and far outside the leaf. The tolerance is wider than elsewhere
  // because float errors grow over three nested transforms and their inverses.
  for (Point p : {Point(0, 0), Point(10, 10), Point(-33.5f, 12), Point(1000, -250)}) {
    Point w = leaf->convertToWorldSpace(p);
    EXPECT_TRUE(leaf->convertToNodeSpace(w).fuzzyEquals(p, 1e-2f)) << p.x << "," << p.y;
  }
  // The world point of a child's position is the parent's conversion of it.
  EXPECT_TRUE(leaf->worldpoint().fuzzyEquals(mid->convertToWorldSpace(leaf->getPosition()), 1e-3f));
  // The chain of parent transforms is the world transform.
  Point local(3, 4);
  // Goes up by hand from the leaf's space to mid's and then to outer's, and leaves only the last
  // part to outer's own conversion.
  Point viaParents = outer->convertToWorldSpace(
      mid->nodeToParentTransform().apply(leaf->nodeToParentTransform().apply(local)));
  EXPECT_TRUE(leaf->convertToWorldSpace(local).fuzzyEquals(viaParents, 1e-3f));
}

TEST_F(NodeTest, BoundingBoxesFollowTheTransform) {
  auto n = box(scene.get(), {200, 100}, {100, 50});
  n->anchor(0.5f, 0.5f)->rotate(90);
  // A quarter turn swaps the sides, so 100 x 50 about the centre (200, 100) covers x 175 to 225
  // and y 50 to 150.
  Rect bb = n->getBoundingBox();
  EXPECT_NEAR(bb.getMinX(), 175, 1e-3);
  EXPECT_NEAR(bb.getMinY(), 50, 1e-3);
  EXPECT_NEAR(bb.size.width, 50, 1e-3);
  EXPECT_NEAR(bb.size.height, 100, 1e-3);

  // The cascade box reaches a child sticking out; a hidden child does not count.
  auto parent = box(scene.get(), {0, 0}, {10, 10});
  box(parent.get(), {50, 50}, {10, 10});
  auto hidden = box(parent.get(), {-500, -500}, {10, 10});
  hidden->hide();
  Rect cb = parent->getCascadeBoundingBox();
  // The visible child reaches from 50 to 60 and stretches the box to 60. The hidden one would have
  // pulled its lower corner to -500.
  EXPECT_EQ(cb, Rect(0, 0, 60, 60));
  parent->scale(2);
  // The parent's scale shows only in the world box, 2 * 60 = 120.
  EXPECT_EQ(parent->getCascadeBoundingBoxWorld(), Rect(0, 0, 120, 120));
}

TEST_F(NodeTest, ChangeParentKeepsTheScreenPlaceAndTheNodeAlive) {
  auto a = box(scene.get(), {100, 100});
  auto b = box(scene.get(), {400, 300});
  // With another scale and angle in the new parent, keeping the old local position would move the
  // node on screen, so it has to be worked out anew.
  b->scale(2)->rotate(45);
  auto n = box(a.get(), {10, 20}, {5, 5});
  int ticks = 0;
  n->schedule([&](float) { ++ticks; }, 0);
  n->runAction(act::moveBy(1, {10, 0}));
  // Taken before the move, as it is the place that changeParent must keep.
  Point before = n->worldpoint();
  n->changeParent(b, 3, true);
  EXPECT_EQ(n->getParent(), b.get());
  EXPECT_EQ(n->z(), 3);
  EXPECT_TRUE(n->worldpoint().fuzzyEquals(before, 1e-3f));
  // A change of parent must not count as removal, which would end the timer and the action.
  EXPECT_FALSE(isNodeGone(n));
  frames(60);
  // A tick in each of the 60 frames and a 1 s action that ends on time show that both went on
  // without a gap.
  EXPECT_EQ(ticks, 60);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(NodeTest, OpacityAndVisibilityCascade) {
  auto parent = box(scene.get(), {0, 0});
  auto child = box(parent.get(), {0, 0});
  parent->opacity(128);
  child->opacity(128);
  // Opacity multiplies down the tree: 128 / 255 is about 0.502, and twice that way gives about
  // 0.252.
  EXPECT_NEAR(child->getDisplayedOpacity(), (128 / 255.0) * (128 / 255.0), 1e-6);
  parent->hide();
  // isVisible reads the node's own flag, which hiding the parent leaves alone; isVisibleCascade
  // takes the parents into account.
  EXPECT_TRUE(child->isVisible());
  EXPECT_FALSE(child->isVisibleCascade());
}

}  // namespace
}  // namespace town::testing
