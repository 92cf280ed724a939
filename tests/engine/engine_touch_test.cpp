// Touch dispatch: front to back, swallowing, moved-stop, hit tests and hidden nodes.
#include "engine_support.h"

namespace town::testing {
namespace {

// Sends finger events straight to the touch dispatcher and compares the calls that reach the nodes
// with the expected order. The fixture's bind gives a node handlers that append to one shared log
// and answer with preset signs, and tap takes one finger through a whole touch. The log keeps
// growing for the length of a test, so a test that plays several scenarios empties it in between.
// The last test binds its own handlers, because it needs the Touch objects themselves and not just
// the order of calls.
class TouchTest : public EngineTest {
 protected:
  // Binds handlers that log "name.phase" and answer the given signs.
  void bind(Node* n, const std::string& name, int beganSign, int movedSign = SIGN_TOUCH_NONE) {
    // The handlers run long after bind has returned, so the name and the signs are captured by
    // copy.
    TouchHandlers h;
    h.began = [this, name, beganSign](float, float, const Touches&) {
      log.push_back(name + ".began");
      return beganSign;
    };
    h.moved = [this, name, movedSign](float, float, const Touches&) {
      log.push_back(name + ".moved");
      return movedSign;
    };
    // Ended and cancelled return nothing: only the answers to began and moved can steer where a
    // touch goes.
    h.ended = [this, name](float, float, const Touches&) { log.push_back(name + ".ended"); };
    h.cancelled = [this, name](float, float, const Touches&) {
      log.push_back(name + ".cancelled");
    };
    n->bindTouch(std::move(h));
  }
  // Down, two moves and up at one point.
  void tap(Point p, int id = 1) {
    // The finger drifts two units in all, far from any box edge in the case that uses it, so the
    // order of calls depends on the signs alone.
    auto& td = touchDispatcher();
    td.began(id, p);
    td.moved(id, p + Point(1, 0));
    td.moved(id, p + Point(2, 0));
    td.ended(id, p + Point(2, 0));
  }
  std::vector<std::string> log;
};

struct SignCase {
  const char* label;
  int front[2], middle[2], back[2];  // began and moved signs
  std::vector<std::string> expected;
};

TEST_F(TouchTest, SwallowNoSwallowAndMovedStop) {
  const int S = SIGN_TOUCH_BEGAN_SWALLOWS, N = SIGN_TOUCH_BEGAN_NO_SWALLOWS,
            X = SIGN_TOUCH_MOVED_STOP, O = SIGN_TOUCH_NONE;
  // S claims the touch and ends the search, so B is absent from the second case. N claims it and
  // lets the nodes behind have it too. O declines it: in the third case F logs one began and
  // nothing more. X given at the first move releases F, which therefore gets neither the second
  // move nor the end.
  const std::vector<SignCase> cases = {
      {"front swallows", {S, O}, {S, O}, {S, O}, {"F.began", "F.moved", "F.moved", "F.ended"}},
      {"front passes on, middle swallows",
       {N, O},
       {S, O},
       {S, O},
       {"F.began", "M.began", "F.moved", "M.moved", "F.moved", "M.moved", "F.ended", "M.ended"}},
      {"untaken touches go on",
       {O, O},
       {N, O},
       {N, O},
       {"F.began", "M.began", "B.began", "M.moved", "B.moved", "M.moved", "B.moved", "M.ended",
        "B.ended"}},
      {"moved-stop drops the node from the rest of the touch",
       {N, X},
       {N, O},
       {O, O},
       {"F.began", "M.began", "B.began", "F.moved", "M.moved", "M.moved", "M.ended"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    // SetUp runs once per test, not once per case. Without a new scene the boxes of the previous
    // case would still lie under the finger and log as well.
    resetEngine();
    scene = std::make_shared<Scene>();
    Director::instance().runScene(scene);
    // Added back to front so that arrival order, not only z, is exercised.
    auto back = box(scene.get(), {0, 0}, {100, 100}, 1);
    auto front = box(scene.get(), {50, 50}, {100, 100}, 2);
    // Shares z 1 with back but was added later, so it lies in front of it and M comes before B.
    auto middle = box(scene.get(), {20, 20}, {100, 100}, 1);
    bind(front.get(), "F", c.front[0], c.front[1]);
    bind(middle.get(), "M", c.middle[0], c.middle[1]);
    bind(back.get(), "B", c.back[0], c.back[1]);
    log.clear();
    // (60, 60) lies in all three boxes, which span 0..100, 50..150 and 20..120 on both axes.
    tap({60, 60});
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(TouchTest, OrderFollowsTheTreeNotOnlyZ) {
  // A child with a high z stays behind its parent's front sibling.
  auto parent = box(scene.get(), {0, 0}, {100, 100}, 0);
  // The 100 ranks it only among its parent's children; the parent, at z 0, stays behind the
  // sibling at z 1 and takes the kid with it.
  auto kid = box(parent.get(), {0, 0}, {100, 100}, 100);
  auto sibling = box(scene.get(), {0, 0}, {100, 100}, 1);
  // A negative z puts a child behind its own parent, so U comes after P.
  auto under = box(parent.get(), {0, 0}, {100, 100}, -1);
  for (auto& [n, name] : std::vector<std::pair<Node*, std::string>>{
           {parent.get(), "P"}, {kid.get(), "K"}, {sibling.get(), "S"}, {under.get(), "U"}})
    bind(n, name, SIGN_TOUCH_NONE);
  // Nobody claims the touch, so this one call visits all four nodes and the log shows the complete
  // order.
  touchDispatcher().began(1, {10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"S.began", "K.began", "P.began", "U.began"}));
  auto order = touchDispatcher().frontToBack();
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order.front().get(), sibling.get());
  EXPECT_EQ(order.back().get(), under.get());
}

TEST_F(TouchTest, OnlyVisibleRunningNodesUnderTheFingerGetIt) {
  auto hidden = box(scene.get(), {0, 0});
  hidden->hide();
  auto hiddenParent = box(scene.get(), {0, 0});
  hiddenParent->hide();
  // Visible by its own flag; only the hidden parent keeps touches away from it.
  auto kidOfHidden = box(hiddenParent.get(), {0, 0});
  auto elsewhere = box(scene.get(), {500, 500});
  auto everywhere = box(scene.get(), {900, 900}, {1, 1});
  // With the hit test off the position no longer matters: a touch at (50, 50) reaches this 1 x 1
  // box at (900, 900).
  everywhere->setTouchHitTest(false);
  auto loose = Node::create();  // bound, but not in the running tree
  loose->setContentSize({1000, 1000});
  // No node swallows, so one that wrongly got the touch would show up in the log and not be masked
  // by another in front.
  bind(hidden.get(), "hidden", SIGN_TOUCH_BEGAN_NO_SWALLOWS);
  bind(kidOfHidden.get(), "kidOfHidden", SIGN_TOUCH_BEGAN_NO_SWALLOWS);
  bind(elsewhere.get(), "elsewhere", SIGN_TOUCH_BEGAN_NO_SWALLOWS);
  bind(everywhere.get(), "everywhere", SIGN_TOUCH_BEGAN_NO_SWALLOWS);
  bind(loose.get(), "loose", SIGN_TOUCH_BEGAN_NO_SWALLOWS);
  touchDispatcher().began(1, {50, 50});
  touchDispatcher().ended(1, {50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"everywhere.began", "everywhere.ended"}));

  // Shown again, the node takes touches; the edge of its box counts as inside.
  log.clear();
  hidden->show();
  // (100, 100) is the far corner of the 0..100 box. The node with the hit test off was added later
  // at the same z, so it is still asked first.
  touchDispatcher().began(2, {100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"everywhere.began", "hidden.began"}));
}

TEST_F(TouchTest, ProbeFindsWhatBeganWouldWithoutCallingIt) {
  // Front declines where it says so; middle's handler has no `takes`; back only exists below.
  auto back = box(scene.get(), {0, 0}, {300, 100}, 1);
  auto middle = box(scene.get(), {0, 0}, {100, 100}, 2);
  auto front = box(scene.get(), {0, 0}, {200, 100}, 3);
  bind(back.get(), "B", SIGN_TOUCH_BEGAN_SWALLOWS);
  bind(middle.get(), "M", SIGN_TOUCH_BEGAN_SWALLOWS);
  bind(front.get(), "F", SIGN_TOUCH_BEGAN_SWALLOWS);
  // This tells a probe what the node would accept without running began. Front sits at the origin,
  // so x is the same in node and world coordinates: 60 is accepted, 20 falls through to middle.
  front->setTouchTakes([](float x, float) { return x >= 50; });
  auto& td = touchDispatcher();
  struct Case {
    Point p;
    Node* expected;
  };
  for (const Case& c : std::vector<Case>{{{60, 50}, front.get()},   // front takes it
                                         {{20, 50}, middle.get()},  // front declines, middle takes
                                         {{250, 50}, back.get()},   // only back is hit
                                         {{400, 50}, nullptr}}) {   // nothing is hit
    SCOPED_TRACE(c.p.x);
    EXPECT_EQ(td.probe(c.p).get(), c.expected);
    auto order = td.frontToBack();
    // A list fetched beforehand must lead to the same node as the one the probe works out for
    // itself.
    EXPECT_EQ(td.probe(c.p, &order).get(), c.expected);
  }
  EXPECT_TRUE(log.empty()) << "a probe calls no handler";
  EXPECT_EQ(td.activeCount(), 0);
}

TEST_F(TouchTest, FingersAreTrackedSeparately) {
  auto left = box(scene.get(), {0, 0});
  auto right = box(scene.get(), {500, 0});
  bind(left.get(), "L", SIGN_TOUCH_BEGAN_SWALLOWS);
  bind(right.get(), "R", SIGN_TOUCH_BEGAN_SWALLOWS);
  auto& td = touchDispatcher();
  td.began(1, {10, 10});
  td.began(2, {510, 10});
  EXPECT_EQ(td.activeCount(), 2);
  td.moved(2, {700, 10});  // a claimed touch follows the finger off the node
  // Finger 1 is lifted first, so cancelAll finds only finger 2: L is told ended, R cancelled.
  td.ended(1, {10, 10});
  td.cancelAll();
  EXPECT_EQ(td.activeCount(), 0);
  EXPECT_EQ(log,
            (std::vector<std::string>{"L.began", "R.began", "R.moved", "L.ended", "R.cancelled"}));
}

TEST_F(TouchTest, TouchesCarryStartPreviousAndDelta) {
  auto n = box(scene.get(), {0, 0});
  std::vector<Touch> seen;
  TouchHandlers h;
  h.began = [&](float, float, const Touches& t) {
    seen.push_back(t.at(0));
    // This has to be an answer that claims the touch, or no move would follow and seen would stop
    // at one entry.
    return 1;
  };
  h.moved = [&](float x, float y, const Touches& t) {
    EXPECT_EQ(Point(x, y), t.at(0).getLocation());
    seen.push_back(t.at(0));
    return 0;
  };
  // The handlers hold seen by reference, so touches may be sent only while this function is
  // running.
  n->bindTouch(h);
  touchDispatcher().began(7, {10, 10});
  touchDispatcher().moved(7, {15, 12});
  touchDispatcher().moved(7, {20, 20});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].id, 7);
  EXPECT_EQ(seen[2].getStartLocation(), Point(10, 10));
  // The third entry is the move to (20, 20). It is measured from the move before, (15, 12), which
  // gives the delta (5, 8), while the start stays at (10, 10).
  EXPECT_EQ(seen[2].getPreviousLocation(), Point(15, 12));
  EXPECT_EQ(seen[2].getDelta(), Point(5, 8));
}

}  // namespace
}  // namespace town::testing
