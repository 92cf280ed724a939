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

// The whole scene ended from inside one of its own callbacks, while a touch is down, timers
// are pending and actions run on hundreds of nodes: the dispatch finishes, nothing of the old
// scene runs again and every node is released.
TEST_F(RemovalTest, SceneTornDownMidTouchTimerAndAction) {
  enum class From { TouchMoved, Timer, Action };
  const std::vector<std::pair<const char*, From>> cases = {
      {"touch moved", From::TouchMoved}, {"timer", From::Timer}, {"action", From::Action}};
  for (auto& [label, from] : cases) {
    SCOPED_TRACE(label);
    Director::instance().endRunningScene();
    auto s = std::make_shared<Scene>();
    Director::instance().runScene(s);
    int after = 0;  // callbacks of the old scene after its teardown
    bool down = false;
    auto tearDown = [&] {
      Director::instance().endRunningScene();
      down = true;
    };
    auto other = [&] {
      if (down) ++after;
    };
    std::vector<Handle<Node>> handles;
    for (int i = 0; i < 300; ++i) {
      auto n = box(i % 3 == 0 ? s.get() : handles[i - 1 - (i - 1) % 3].get(), {float(i % 10), 0});
      handles.push_back(n);
      n->plan(other, 0.5f + i % 7 * 0.1f);
      n->schedule([=](float) { other(); }, 0);
      n->runAction(A::cycle({{"delay", 1.0 / 60}, {"fn", other}}));
      n->bindTouch({[=](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_NO_SWALLOWS); },
                    [=](float, float, const Touches&) {
                      other();
                      return int(SIGN_TOUCH_NONE);
                    },
                    [=](float, float, const Touches&) { other(); }, nullptr});
    }
    Node* trigger = handles[150].get();
    if (from == From::TouchMoved) {
      trigger->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_NO_SWALLOWS); },
                          [=](float, float, const Touches&) {
                            tearDown();
                            return int(SIGN_TOUCH_NONE);
                          },
                          nullptr, nullptr});
    } else if (from == From::Timer) {
      trigger->plan(tearDown, 0.2f);
    } else {
      trigger->runAction(A::line({{"delay", 0.2}, {"fn", tearDown}, {"fn", other}}));
    }
    s.reset();
    auto& td = touchDispatcher();
    td.began(1, {5, 5});
    frames(6);
    if (from == From::TouchMoved) td.moved(1, {6, 5});
    frames(30);
    td.moved(1, {7, 5});
    td.ended(1, {7, 5});
    frames(60);
    EXPECT_TRUE(down);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scheduler().count(), 0u);
    EXPECT_EQ(actionManager().count(), 0u);
    for (auto& h : handles) EXPECT_FALSE(h) << "every node of the old scene is released";
  }
}

}  // namespace
}  // namespace town::testing
