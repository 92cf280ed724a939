// The home's upper floor running from its own layout table (with extra entries when a case
// needs them): a test taps and drags as a child would, through the touch dispatcher, steps the
// clock, and leaves and comes back to see what was kept.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/market_test.h"
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/services.h"
#include "host/services/sound.h"

namespace town {
void register_market_zvhome(PackageRegistry&);
}

namespace town::zvhome::wettest {

using testsupport::layoutEntry;

class WetRoomTest : public testsupport::HomeTestBase {
 protected:
  WetRoomTest() : HomeTestBase("zvwet") {}

  // The upper floor's table with `extra` top-level entries, entered with the strip at the x
  // that shows strip x `showX` at the screen's left edge.
  void enter(std::vector<Value> extra = {}, float showX = 0) {
    // A home still running would store its own layout over this one when it is left.
    if (Director::instance().getRunningScene()) Director::instance().endRunningScene();
    Value list = PackageRegistry::instance().find("zvhome")->table("Config2").deepCopy();
    for (auto& e : extra) list.push(e);
    SavedLayouts::instance().setList("11", 2, list);
    SavedLayouts::instance().flush();
    reenter(showX);
  }
  void reenter(float showX = 0) {
    Value params = Value::object(
        {{"nowIndex", 2}, {"disableNewUserGuide", true}, {"nowBgPoint", Value(Point(-showX, 0))}});
    game->enterScene("zvhome", params);
    run(0.3f);
    hideFixedBars();
    scrollTo(showX);
  }
  // Leaves the home (every node writes its state) and comes back.
  void revisit(float showX = 0) {
    Director::instance().endRunningScene();
    reenter(showX);
  }
  // Scrolls so that strip x `showX` is at the screen's left edge.
  static void scrollTo(float showX) {
    if (Strip* s = LifeTool.strip()) {
      LifeTool.stopSceneMove();
      s->scrollTo(-showX * s->getScaleX());
    }
  }

  template <class T = LifeNode>
  static T* find(const std::string& cls, int nth = 1, std::optional<int> tag = std::nullopt) {
    return findNode<T>(Director::instance().getRunningScene(), cls, nth, tag);
  }
  static GenericProp* prop(const std::string& cls, int tag) {
    return find<GenericProp>(cls, 1, tag);
  }
  template <class T = LifeNode>
  static std::vector<T*> childrenOf(Node* n, const std::string& cls) {
    std::vector<T*> out;
    if (!n) return out;
    for (auto& c : n->getChildren())
      if (auto* l = asLife(c.get()); l && !l->isRemoved() && l->className() == cls)
        if (auto* t = dynamic_cast<T*>(l)) out.push_back(t);
    return out;
  }

  // ---- Fingers ----
  // Where a finger takes an item: just above the middle of its bottom edge, the part of it
  // that shows in front of things stacked in rows (clothes in a basket, in a drum).
  static Point grabPoint(LifeNode* item) {
    Rect box = item->getBoundingBoxWorld();
    return Point(box.getMidX(), box.getMinY() + 3);
  }
  // Drags an item so that the bottom centre of its interactive box is released at a point of
  // `target`'s space.
  void drop(LifeNode* item, Node* target, Point local, float settle = 0.8f,
            std::optional<Point> grab = std::nullopt) {
    ASSERT_NE(item, nullptr);
    ASSERT_NE(target, nullptr);
    Rect box = item->getInteractiveBox();
    Point from = grab ? *grab : grabPoint(item);
    Point bottom(box.getMidX(), box.getMinY());
    Point to = from + (target->convertToWorldSpace(local) - bottom);
    dragPath(from, to, settle);
  }
  // Drags an item so that its anchor point (its position) is released at a world point.
  void dropAnchorAt(LifeNode* item, Point world, float settle = 0.8f,
                    std::optional<Point> grab = std::nullopt) {
    ASSERT_NE(item, nullptr);
    Point from = grab ? *grab : grabPoint(item);
    Point anchor = item->worldpoint();
    dragPath(from, from + (world - anchor), settle);
  }
  // Lets a node go on the floor at a strip x, clear of the furniture; a finger takes it by the
  // middle of its box, above what lies at its feet.
  void toFloor(LifeNode* n, float stripX) {
    dropAnchorAt(n, LifeTool.strip()->convertToWorldSpace(Point(stripX, 60)), 0.8f,
                 n->getBoundingBoxWorld().center());
  }
  void dragPath(Point from, Point to, float settle) {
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
  // Holds a finger down on a node's point, moves it through `path` (world points) and lets
  // go when `release`.
  int press(Point world) {
    int id = nextTouch_++;
    touchDispatcher().began(id, world);
    run(1 / 60.f);
    return id;
  }
  void moveTo(int id, Point world) {
    touchDispatcher().moved(id, world);
    run(1 / 60.f);
  }
  void release(int id, Point world) {
    touchDispatcher().ended(id, world);
    run(1 / 60.f);
  }

  // ---- What happened ----
  static int started(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records()) n += r.op == "start" && r.id == id;
    return n;
  }
  static int playing(const std::string& id) {
    int n = 0;
    for (SoundHandle h : soundSystem().playing())
      if (auto st = soundSystem().state(h); st && st->id == id) ++n;
    return n;
  }
  static std::optional<SoundState> playingState(const std::string& id) {
    for (SoundHandle h : soundSystem().playing())
      if (auto st = soundSystem().state(h); st && st->id == id) return st;
    return std::nullopt;
  }
  static Point bottomIn(Node* item, Node* space) {
    Rect box = item->getBoundingBoxWorld();
    return space->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  }
  static Value params(LifeNode* n) { return n->_myInfo.get("params"); }
  // The saved entry list of the upper floor.
  static Value saved() { return SavedLayouts::instance().list("11", 2); }

};

}  // namespace town::zvhome::wettest
