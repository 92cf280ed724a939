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

namespace town {
void register_market_seniorhighschool(PackageRegistry&);

namespace seniorhighschool::testing {

inline Value entry(const std::string& node, Point pos, Value extra = Value::table(),
                   std::initializer_list<Value> kids = {}) {
  Value params = extra.isTable() ? extra.deepCopy() : Value::table();
  params["position"] = Value(pos);
  Value e = Value::object({{"node", Value(node)}, {"params", params}});
  if (kids.size()) {
    Value list = Value::table();
    for (auto& k : kids) list.push(k);
    e["child"] = list;
  }
  return e;
}

class SchoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("town-seniorhighschool-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      register_market_seniorhighschool(PackageRegistry::instance());
    }
    connectHostToEngine();
    SavedLayouts::instance().clear();
  }
  void TearDown() override {
    deviceClock().clearOverride();
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }

  static void run(float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) Director::instance().step();
  }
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
    int seen = 0;
    T* out = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
      if (out || !n) return;
      if (auto* l = asLife(n); l && !l->isRemoved() && l->className() == cls && ++seen == nth) {
        out = dynamic_cast<T*>(l);
        return;
      }
      for (auto& c : n->getChildren()) walk(c.get());
    };
    walk(root);
    return out;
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
  void tapAt(Point world) {
    int id = nextTouch_++;
    touchDispatcher().began(id, world);
    run(2 / 60.f);
    touchDispatcher().ended(id, world);
    run(1 / 60.f);
  }
  void tap(Node* node) {
    ASSERT_NE(node, nullptr);
    tapAt(node->getBoundingBoxWorld().center());
  }
  // A finger picks `node` up at its centre and lets it go at a world point.
  void drag(Node* node, Point to) {
    ASSERT_NE(node, nullptr);
    int id = nextTouch_++;
    Point from = node->getBoundingBoxWorld().center();
    touchDispatcher().began(id, from);
    run(1 / 60.f);
    touchDispatcher().moved(id, Point((from.x + to.x) / 2, (from.y + to.y) / 2));
    run(1 / 60.f);
    touchDispatcher().moved(id, to);
    run(1 / 60.f);
    touchDispatcher().ended(id, to);
    run(1 / 60.f);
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

  std::filesystem::path dir_;
  int nextTouch_ = 100;
};

}  // namespace seniorhighschool::testing
}  // namespace town
