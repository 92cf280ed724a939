// The home's upper floor with a small saved layout of the pieces under test: enter, leave and
// come back, find nodes, and move them with a finger as a child would.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/market_test.h"
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/zvhome/layer/MainLayer.h"
#include "engine/director.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/services.h"
#include "host/services/storage.h"

namespace town {
void register_market_zvhome(PackageRegistry&);
}

namespace town::zvhome::upperfloor {

using testsupport::layoutEntry;

class UpperRoomsTest : public testsupport::HomeTestBase {
 protected:
  UpperRoomsTest() : HomeTestBase("zvupper") {}

  // The upper floor's saved list as a previous visit left it.
  static void preset(std::initializer_list<Value> items) {
    Value list = Value::table();
    for (auto& v : items) list.push(v);
    SavedLayouts::instance().setList("11", 2, list);
    SavedLayouts::instance().flush();
  }
  static Value saved() {
    auto& s = SavedLayouts::instance();
    return s.hasList("11", 2) ? s.list("11", 2) : Value::table();
  }
  // Enters the upper floor with the strip at x 0 (strip and screen points coincide).
  static MainLayer* enter() {
    game->enterScene("zvhome", Value::object({{"nowIndex", 2},
                                              {"disableNewUserGuide", true},
                                              {"nowBgPoint", Value(Point(0, 0))}}));
    run(0.3f);
    return layer();
  }
  static void leave() { Director::instance().endRunningScene(); }
  static MainLayer* layer() {
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? dynamic_cast<MainLayer*>(sc->getMainLayer()) : nullptr;
  }
  static Node* strip() { return LifeTool.strip(); }

  template <class T = LifeNode>
  static T* find(const std::string& cls, int nth = 1, Node* root = nullptr) {
    return findNode<T>(root ? root : strip(), cls, nth);
  }
  // The saved entry of the nth node of a class anywhere in the floor's saved list.
  static Value savedEntry(const std::string& cls, int nth = 1) {
    Value out;
    int seen = 0;
    std::function<void(const Value&)> walk = [&](const Value& list) {
      for (size_t i = 0; i < list.size() && out.isNil(); ++i) {
        Value e = list.at(i);
        if (e.get("node").asString() == cls && ++seen == nth)
          out = e;
        else
          walk(e.get("child"));
      }
    };
    walk(saved());
    return out;
  }
  static Value savedParams(const std::string& cls, int nth = 1) {
    return savedEntry(cls, nth).get("params");
  }

  static Touches touchAt(Point p, int id = 1) {
    Touch t;
    t.id = id;
    t.location = t.previous = t.start = p;
    return {t};
  }
  static void tap(Point p) {
    LifeTool.touchBegan(p.x, p.y, touchAt(p));
    LifeTool.touchEnded(p.x, p.y, touchAt(p));
    run(0.05f);
  }
  static void tapNode(Node* n) {
    Rect b = n->getBoundingBoxWorld();
    tap(b.center());
  }
  static Point bottomOf(Node* n) {
    Rect b = n->getBoundingBoxWorld();
    return Point(b.getMidX(), b.getMinY());
  }
  // Puts a finger on a point of the item where nothing else is in front of it; false when
  // there is none.
  static bool lift(LifeNode* item, Point* grab) {
    Rect b = item->getBoundingBoxWorld();
    for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f})
      for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
        Point p(b.getMinX() + fx * b.size.width, b.getMinY() + fy * b.size.height);
        if (LifeTool.getTouchNodeByPoint(p) != item) continue;
        LifeTool.touchBegan(p.x, p.y, touchAt(p));
        *grab = p;
        return LifeTool.draggedNode() == item;
      }
    return false;
  }
  // Lifts the item and lets it go with the bottom centre of its box on the world point `to`,
  // the finger passing the points of `via` (bottom-centre points too) on the way.
  static bool dragTo(LifeNode* item, Point to, std::initializer_list<Point> via = {},
                     float settle = 1.0f) {
    Point grab;
    if (!lift(item, &grab)) return false;
    Point off = grab - bottomOf(item);
    for (Point v : via) {
      Point f = v + off;
      LifeTool.touchMoved(f.x, f.y, touchAt(f));
    }
    Point end = to + off;
    LifeTool.touchMoved(end.x, end.y, touchAt(end));
    LifeTool.touchEnded(end.x, end.y, touchAt(end));
    run(settle);
    return true;
  }

};

}  // namespace town::zvhome::upperfloor
