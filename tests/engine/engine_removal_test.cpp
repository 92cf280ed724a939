// A node removed from inside its own touch, timer or action callback: the dispatch finishes
// safely, the node is gone afterwards and none of its other callbacks run again.
#include <memory>

#include "engine_support.h"

namespace town::testing {
namespace {

// Counts its lifecycle calls.
class Tracked : public Node {
 public:
  void onExit() override { ++exits; }
  void onDestructor() override { ++destructs; }
  int exits = 0, destructs = 0;
};

enum class Where { TouchBegan, TouchMoved, TouchEnded, Plan, Ticker, Update, ActionFn, RemoveStep };

struct RemovalCase {
  const char* label;
  Where where;
};

class RemovalTest : public EngineTest {};

TEST_F(RemovalTest, NodeRemovedInsideItsOwnCallback) {
  const std::vector<RemovalCase> cases = {
      {"touch began", Where::TouchBegan}, {"touch moved", Where::TouchMoved},
      {"touch ended", Where::TouchEnded}, {"plan", Where::Plan},
      {"ticker", Where::Ticker},          {"update", Where::Update},
      {"fn step", Where::ActionFn},       {"remove step", Where::RemoveStep},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto node = std::make_shared<Tracked>();
    node->setContentSize({100, 100});
    scene->addChild(node);
    auto kid = std::make_shared<Tracked>();
    node->addChild(kid);
    Handle<Node> handle(node), kidHandle(kid);
    Node* raw = node.get();

    // Callback state lives in a heap block that the callbacks reach through their captures,
    // so a callback whose storage was freed while it ran is caught by the sanitizer.
    auto state = std::make_shared<std::vector<std::string>>();
    int others = 0;  // calls of the node's other callbacks after the removal
    bool done = false;
    auto removeSelf = [state, raw, &done] {
      raw->remove();
      // Still valid until the dispatch returns.
      state->push_back(raw->isRemoved() ? "removed" : "still there");
      done = true;
    };
    auto other = [&others, &done] {
      if (done) ++others;
    };
    TouchHandlers h;
    h.began = [=](float, float, const Touches&) {
      if (c.where == Where::TouchBegan) removeSelf();
      return SIGN_TOUCH_BEGAN_SWALLOWS;
    };
    h.moved = [=](float, float, const Touches&) {
      if (c.where == Where::TouchMoved)
        removeSelf();
      else
        other();
      return SIGN_TOUCH_NONE;
    };
    h.ended = [=](float, float, const Touches&) {
      if (c.where == Where::TouchEnded)
        removeSelf();
      else
        other();
    };
    node->bindTouch(h);
    unsigned long start = frame();
    switch (c.where) {
      case Where::Plan:
        node->plan(removeSelf, 0.1f);
        break;
      case Where::Ticker:
        node->schedule([=](float) { removeSelf(); }, 0.1f);
        break;
      case Where::Update:
        node->scheduleUpdate(
            [=](float) {
              if (frame() - start == 6) removeSelf();
            },
            1);
        break;
      case Where::ActionFn:
        node->runAction(A::line({{"delay", 0.1}, {"fn", removeSelf}, {"fn", other}}));
        break;
      case Where::RemoveStep:
        node->runAction(
            A::line({{"delay", 0.1}, {"fn", [&done] { done = true; }}, {"remove"}, {"fn", other}}));
        break;
      default:
        break;
    }
    // The node's and its child's other schedules and actions.
    node->schedule([=](float) { other(); }, 0);
    node->scheduleUpdate([=](float) { other(); }, 5);
    node->runAction(A::cycle({{"delay", 1.0 / 60}, {"fn", other}}));
    kid->plan(other, 0.5f);
    kid->runAction(A::cycle({{"delay", 1.0 / 60}, {"fn", other}}));
    node.reset();
    kid.reset();

    auto& td = touchDispatcher();
    td.began(1, {50, 50});
    td.moved(1, {55, 50});
    td.moved(1, {60, 50});
    td.ended(1, {60, 50});
    frames(60);

    EXPECT_TRUE(done);
    if (c.where != Where::RemoveStep) {
      EXPECT_EQ(*state, (std::vector<std::string>{"removed"}));
    }
    EXPECT_EQ(others, 0);
    EXPECT_TRUE(isNodeGone(handle));
    EXPECT_TRUE(isNodeGone(kidHandle));
    EXPECT_FALSE(handle) << "the removed node is released";
    EXPECT_THROW(handle->getPosition(), ScriptError);
    EXPECT_EQ(scheduler().count(), 0u);
    EXPECT_EQ(actionManager().count(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
  }
}

TEST_F(RemovalTest, LifecycleRunsOnceForTheSubtree) {
  auto node = std::make_shared<Tracked>();
  auto kid = std::make_shared<Tracked>();
  scene->addChild(node);
  node->addChild(kid);
  node->plan(
      [n = node.get()] {
        n->remove();
        n->remove();  // a second removal is harmless
      },
      0);
  frames(2);
  for (auto* t : {node.get(), kid.get()}) {
    EXPECT_EQ(t->exits, 1);
    EXPECT_EQ(t->destructs, 1);
  }
}

TEST_F(RemovalTest, RemovingAnotherNodeMidDispatchSkipsItsPendingCallbacks) {
  auto killer = box(scene.get(), {0, 0}, {100, 100}, 1);
  auto victim = box(scene.get(), {0, 0}, {100, 100}, 0);
  int victimCalls = 0;
  killer->bindTouch({[&](float, float, const Touches&) {
                       victim->remove();
                       return int(SIGN_TOUCH_BEGAN_NO_SWALLOWS);
                     },
                     nullptr, nullptr, nullptr});
  victim->bindTouch({[&](float, float, const Touches&) {
                       ++victimCalls;
                       return 1;
                     },
                     nullptr, nullptr, nullptr});
  touchDispatcher().began(1, {10, 10});
  EXPECT_EQ(victimCalls, 0);

  // The same inside one scheduler pass: the victim's timer due this frame does not fire.
  auto victim2 = box(scene.get(), {0, 0});
  killer->plan([&] { victim2->remove(); }, 0.5f);
  victim2->plan([&] { ++victimCalls; }, 0.5f);
  victim2->runAction(A::line({{"delay", 0.5}, {"fn", [&] { ++victimCalls; }}}));
  frames(60);
  EXPECT_EQ(victimCalls, 0);
}

TEST_F(RemovalTest, ARemovedSubtreeAddedBackRunsAgain) {
  auto parent = box(scene.get(), {0, 0});
  auto kid = box(parent.get(), {0, 0});
  parent->remove();
  ASSERT_TRUE(isNodeGone(kid));
  scene->addChild(parent);
  EXPECT_FALSE(isNodeGone(parent));
  EXPECT_FALSE(isNodeGone(kid));
  kid->runAction(act::moveBy(0.5f, {10, 0}));
  frames(30);
  EXPECT_EQ(kid->getPositionX(), 10);
  // Removed a second time, the new action and schedules end as well.
  int ticks = 0;
  kid->schedule([&](float) { ++ticks; }, 0);
  kid->runAction(act::moveBy(1, {10, 0}));
  parent->remove();
  frames(60);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(actionManager().count(), 0u);
  EXPECT_EQ(scheduler().count(), 0u);
}

}  // namespace
}  // namespace town::testing
