// Shared set-up of the pet shop's tests: a fresh data folder, the host and the pet shop
// package registered once per test program, entry into the scene, node search and props of a
// known size.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/petshop/layer/MainLayer.h"
#include "app/petshop/scene/PetshopScene.h"
#include "engine/director.h"
#include "engine/texture.h"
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
void register_market_petshop(PackageRegistry&);
}

namespace town::petshop {

class PetshopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("town-petshop-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      register_market_petshop(PackageRegistry::instance());
    }
    connectHostToEngine();
    SavedLayouts::instance().clear();
    ST.setCommon(false);
    PackageRegistry::instance().load("petshop");
  }
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }

  static void run(float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) Director::instance().step();
  }
  static MainLayer* layer() {
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? dynamic_cast<MainLayer*>(sc->getMainLayer()) : nullptr;
  }
  // Enters the pet shop and runs until the game has started.
  static MainLayer* enter(Value params = Value::table()) {
    game->enterScene(kSceneName, params);
    run(0.3f);
    return layer();
  }
  // Leaves for the hub (the layout is saved) and runs until the hub stands.
  static void leave() {
    game->enterScene("select", Value::table());
    run(0.3f);
  }
  // The nth life node of a class (optionally of a tag) below `root` in tree order.
  template <class T = LifeNode>
  static T* findNode(Node* root, const std::string& cls, int nth = 1,
                     std::optional<int> tag = std::nullopt) {
    int seen = 0;
    T* out = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
      if (out || !n) return;
      if (auto* l = asLife(n); l && !l->isRemoved() && l->className() == cls &&
                               (!tag || l->_tag == *tag) && ++seen == nth) {
        out = dynamic_cast<T*>(l);
        return;
      }
      for (auto& c : n->getChildren()) walk(c.get());
    };
    walk(root);
    return out;
  }
  // A prop of `cls` on the strip whose picture is `w` x `h` (a placeholder of that size).
  LifeNode* prop(const std::string& cls, float w, float h, Value extra = Value::table()) {
    std::string picture = "test/petshop/" + std::to_string(int(w)) + "x" + std::to_string(int(h)) + ".png";
    TextureCache::instance().setManifestSize(picture, Size(w, h));
    Value params = extra.deepCopy();
    params["imgName"] = picture;
    if (!params.get("position").isPoint()) params["position"] = Value(Point(2500, 100));
    LifeNode* n = LifeTool.loadUI(Value::object({{"node", Value(cls)}, {"params", params}}), layer()->_bg.get());
    if (n) n->updateNodeData();
    return n;
  }
  // Moves a node so that the bottom centre of its interactive box lies on `local` of `space`.
  static void putAt(LifeNode* n, Node* space, Point local) {
    Rect box = n->getInteractiveBox();
    Point want = space->convertToWorldSpace(local);
    Point d = want - Point(box.getMidX(), box.getMinY());
    Node* p = n->getParent();
    n->setPosition(p->convertToNodeSpace(p->convertToWorldSpace(n->getPosition()) + d));
  }
  // Whether a sound id was started.
  static int started(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records())
      if (r.id == id && r.op == "start") ++n;
    return n;
  }
  // A short tap with a finger at a world point.
  void tapAt(Point world) {
    int id = nextTouch_++;
    touchDispatcher().began(id, world);
    run(2 / 60.f);
    touchDispatcher().ended(id, world);
    run(1 / 60.f);
  }
  // The layout saved for the place's one floor.
  static Value savedLayout() { return SavedLayouts::instance().list("23", 1); }

  std::filesystem::path dir_;
  int nextTouch_ = 100;
};

// Entries of a layout list, counted through every level; the head and hand entries a built
// character keeps for itself are not counted.
inline int countEntries(const Value& list) {
  int n = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list.at(i).get("node").asString() == "PartNode") continue;
    n += 1 + countEntries(list.at(i).get("child"));
  }
  return n;
}

}  // namespace town::petshop
