// Shared set-up of the school's tests: a fresh data folder, the host and the school's package
// registered once per program, entering the place, stepping and touching.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/seniorhighschool/layer/MainLayer.h"

#include "app/seniorhighschool/scene/SeniorhighschoolScene.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/services/globals.h"
#include "host/services/services.h"
#include "host/services/sound.h"
#include "host/services/storage.h"

#include "tests/support/market_test.h"

namespace town {
void register_market_seniorhighschool(PackageRegistry&);

namespace seniorhighschool::testing {

using testsupport::layoutEntry;

class SchoolTest : public testsupport::MarketTestBase {
 protected:
  SchoolTest() : MarketTestBase("seniorhighschool", register_market_seniorhighschool) {}

  static SeniorhighschoolScene* scene() { return dynamic_cast<SeniorhighschoolScene*>(Director::instance().getRunningScene()); }
  static MainLayer* layer() {
    auto* sc = scene();
    return sc ? dynamic_cast<MainLayer*>(sc->getMainLayer()) : nullptr;
  }
  // The package loaded (as the hub would), so that saved lists set now are the ones read.
  static void usePackage() {
    auto& reg = PackageRegistry::instance();
    if (reg.currentName() != "seniorhighschool" || ST.package() != "seniorhighschool") reg.load("seniorhighschool");
  }
  // Enters the seniorhighschool and lets the transition end.
  static MainLayer* enter(Value params = Value::table()) {
    game->enterScene("seniorhighschool", params);
    run(0.1f);
    return layer();
  }
  // A floor's saved list replaced by `list` before entering.
  static void setFloor(int floor, std::initializer_list<Value> list) {
    usePackage();
    Value l = Value::table();
    for (auto& e : list) l.push(e);
    SavedLayouts::instance().setList("61", floor, l);
  }
  template <class T = LifeNode>
  static T* find(const std::string& cls, int nth = 1, Node* root = nullptr) {
    if (!root) root = layer() ? static_cast<Node*>(layer()->_bg.get()) : nullptr;
    return findNode<T>(root, cls, nth);
  }
  // The first live node of type T below the strip.
  template <class T>
  static T* findType(Node* root = nullptr) {
    if (!root) root = layer() ? static_cast<Node*>(layer()->_bg.get()) : nullptr;
    T* out = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
      if (out || !n) return;
      if (auto* t = dynamic_cast<T*>(n); t && !isNodeGone(n)) {
        out = t;
        return;
      }
      for (auto& c : n->getChildren()) walk(c.get());
    };
    walk(root);
    return out;
  }
  static int started(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records()) n += r.op == "start" && r.id == id;
    return n;
  }
  // A finger dragged from `from` to `to` in `steps` equal moves, one frame apart.
  void swipe(Point from, Point to, int steps = 20) {
    int id = nextTouch_++;
    touchDispatcher().began(id, from);
    run(1 / 60.f);
    for (int i = 1; i <= steps; ++i) {
      touchDispatcher().moved(id, from + (to - from) * (float(i) / float(steps)));
      run(1 / 60.f);
    }
    touchDispatcher().ended(id, to);
    run(1 / 60.f);
  }
  // The saved list of a floor of the school.
  static Value saved(int floor) { return SavedLayouts::instance().list("61", floor); }

};

}  // namespace seniorhighschool::testing
}  // namespace town
