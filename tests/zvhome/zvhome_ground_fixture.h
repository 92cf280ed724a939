// A running home on its ground floor for the furniture tests: a small saved layout is entered,
// and a test taps and drags as a child would (through the touch dispatcher), then leaves and
// comes back to see what was kept.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/market_test.h"
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/zvhome/node/S_basedoor.h"
#include "app/zvhome/node/S_tvCabinet_drawer.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/services.h"
#include "host/services/sound.h"

namespace town {
void register_market_zvhome(PackageRegistry&);
}

namespace town::zvhome::test {

// A piece of furniture that holds others in the tests: it refuses drops (or takes them when
// its entry says `takes`), and counts what its children hand it.
class TestHolder : public StaticNode, public NodeToFloorHolder {
 public:
  void ctor(const Value& params) override {
    StaticNode::ctor(params);
    _contentSize = params.get("contentSize").asSize(Size(600, 300));
    takes = params.get("takes").truthy();
  }
  void loadDisplay() override {}
  void loadOther() override { setContentSize(_contentSize); }
  bool hasTapHandlers() const override { return false; }
  bool staticJudgeNode(LifeNode* node) override {
    ++judged;
    if (!takes) return false;
    node->placeFloor();
    return true;
  }
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override {
    ++floored;
    StaticNode::placeFloorFor(node, disy, behind);
  }
  void nodeToFloor(LifeNode* node) override {
    ++toFloor;
    placeFloorFor(node);
  }
  bool takes = false;
  int judged = 0, floored = 0, toFloor = 0;
};

// A television that publishes itself as `_tv` and records the programme changes asked of it.
class TestTv : public StaticNode, public TvProgrammes {
 public:
  void loadDisplay() override {}
  void loadOther() override {
    setContentSize(Size(50, 50));
    if (auto* layer = LifeTool.layer()) layer->publish("_tv", this);
  }
  bool hasTapHandlers() const override { return false; }
  void updateStatus(std::optional<int> programme) override {
    ++changes;
    _status = programme ? *programme : _status + 1;
  }
  int changes = 0;
};

using testsupport::layoutEntry;

inline Value layout(std::initializer_list<Value> items) {
  Value list = Value::table();
  for (auto& v : items) list.push(v);
  return list;
}

class GroundFloorTest : public testsupport::HomeTestBase {
 protected:
  GroundFloorTest() : HomeTestBase("zvground") {}
  // Test furniture is the host's, so the home's own class list stays as shipped.
  void registerTestClasses() override {
    PackageRegistry::instance().addHost<TestHolder>("S_testHolder");
    PackageRegistry::instance().addHost<TestTv>("S_testTv");
  }

  // The picture of a test prop of that size.
  static std::string pic(float w, float h) {
    return "test/prop_" + std::to_string(int(w)) + "x" + std::to_string(int(h)) + ".png";
  }
  // Params of a test prop whose picture has that size.
  static Value sized(float w, float h, Value params = Value::table()) {
    TextureCache::instance().setManifestSize(pic(w, h), Size(w, h));
    params["imgName"] = Value(pic(w, h));
    return params;
  }

  // Stores the ground floor's saved list and enters it with the strip at `stripX`.
  BaseMainLayer* enter(const Value& list, float stripX = 0) {
    // A home still running would store its own layout over this one when it is left.
    if (Director::instance().getRunningScene()) Director::instance().endRunningScene();
    SavedLayouts::instance().setList("11", 1, list);
    SavedLayouts::instance().flush();
    return reenter(stripX);
  }
  // Enters the ground floor from what is saved.
  BaseMainLayer* reenter(float stripX = 0) {
    Value params = Value::object(
        {{"nowIndex", 1}, {"disableNewUserGuide", true}, {"nowBgPoint", Value(Point(stripX, 0))}});
    game->enterScene("zvhome", params);
    run(0.2f);
    hideFixedBars();
    return layer();
  }
  // Leaves the home (every node writes its state) and comes back.
  BaseMainLayer* revisit(float stripX = 0) {
    Director::instance().endRunningScene();
    return reenter(stripX);
  }
  static Node* strip() { return LifeTool.strip(); }

  template <class T = LifeNode>
  static T* find(const std::string& cls, int nth = 1) {
    return findNode<T>(strip(), cls, nth);
  }

  // ---- Fingers ----
  // Drags an item from its centre so that the bottom centre of its box is released at a point
  // of `target`'s space.
  void drop(LifeNode* item, Node* target, Point local, float settle = 0.8f) {
    ASSERT_NE(item, nullptr);
    ASSERT_NE(target, nullptr);
    Rect box = item->getInteractiveBox();
    Point from = box.center();
    Point bottom(box.getMidX(), box.getMinY());
    Point to = from + (target->convertToWorldSpace(local) - bottom);
    int id = nextTouch_++;
    auto& td = touchDispatcher();
    td.began(id, from);
    run(1 / 60.f);
    for (int i = 1; i <= 10; ++i) {
      td.moved(id, from + (to - from) * (float(i) / 10));
      run(1 / 60.f);
    }
    td.ended(id, to);
    run(settle);
  }
  // Lifts an item out of its holder and keeps it under the finger; `put` ends the drag.
  int lift(LifeNode* item) {
    int id = nextTouch_++;
    Point p = item->getInteractiveBox().center();
    touchDispatcher().began(id, p);
    run(1 / 60.f);
    touchDispatcher().moved(id, p + Point(0, 3));
    run(1 / 60.f);
    lifted_ = p + Point(0, 3);
    return id;
  }
  void put(int id, Point world) {
    touchDispatcher().moved(id, world);
    run(1 / 60.f);
    touchDispatcher().ended(id, world);
    run(0.8f);
  }
  Point lifted_;

  // ---- What happened ----
  static int sounds(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records()) n += r.op == "start" && r.id == id;
    return n;
  }
  static int events(const std::string& name) {
    int n = 0;
    for (auto& e : analytics().events()) n += e.name == name;
    return n;
  }
  // The bottom centre of a node's box in another node's space.
  static Point bottomIn(Node* item, Node* space) {
    Rect box = item->getBoundingBoxWorld();
    return space->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  }
  // Scale of a node on the strip.
  static float stripScale(Node* n) {
    float s = n->getScaleX();
    for (Node* p = n->getParent(); p && p != strip(); p = p->getParent()) s *= p->getScaleX();
    return s;
  }
  static Value params(LifeNode* n) { return n->_myInfo.get("params"); }

};

}  // namespace town::zvhome::test
