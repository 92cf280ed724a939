// Shared set-up of the nursery's tests: the market test base with the nursery's package,
// entering and leaving the place, its saved layout and node search.
#pragma once

#include "app/nursery/layer/MainLayer.h"
#include "app/nursery/scene/NurseryScene.h"
#include "com/DataConfigNursery.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/game.h"
#include "host/life_tool.h"
#include "host/saved_layouts.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_nursery(PackageRegistry&);

namespace nursery::testing {

using testsupport::layoutEntry;

class NurseryTest : public testsupport::MarketTestBase {
 protected:
  NurseryTest() : MarketTestBase("nursery", register_market_nursery, "nursery") {}
  void prepare() override { ST.setCommon(false); }

  static MainLayer* layer() {
    auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
    return sc ? dynamic_cast<MainLayer*>(sc->getMainLayer()) : nullptr;
  }
  // Enters the nursery and runs until the game has started.
  static MainLayer* enter(Value params = Value::table()) {
    game->enterScene(kSceneName, params);
    run(0.2f);
    hideFixedBars();
    return layer();
  }
  static void leave() {
    game->enterScene("select", Value::table());
    run(0.2f);
  }
  // The place's saved list replaced by `list` before entering.
  static void setLayout(std::initializer_list<Value> list) {
    Value l = Value::table();
    for (auto& e : list) l.push(e);
    SavedLayouts::instance().setList("12", 1, l);
  }
  static Value savedLayout() { return SavedLayouts::instance().list("12", 1); }
  template <class T = LifeNode>
  static T* find(const std::string& cls, int nth = 1, std::optional<int> tag = std::nullopt) {
    MainLayer* l = layer();
    return l ? findNode<T>(l->_bg.get(), cls, nth, tag) : nullptr;
  }
  static int started(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records()) n += r.op == "start" && r.id == id;
    return n;
  }
  // Entries of a class anywhere in a layout list.
  static int countClass(const Value& list, const std::string& cls) {
    int n = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      n += list.at(i).get("node").asString() == cls;
      n += countClass(list.at(i).get("child"), cls);
    }
    return n;
  }
  // A node built from an entry into the strip at a strip point and registered for touch.
  static LifeNode* build(const std::string& cls, Point stripPos, Value extra = Value::table()) {
    LifeNode* n = LifeTool.loadUIAndChild(layoutEntry(cls, stripPos, extra), layer()->_bg.get());
    if (n) LifeTool.updateNodeData(n);
    return n;
  }
  // Puts `node` so that its bottom centre stands at `local` of `holder`'s space.
  static void standAt(LifeNode* node, Node* holder, Point local) {
    Point world = holder->convertToWorldSpace(local);
    Node* parent = node->getParent();
    Point p = parent ? parent->convertToNodeSpace(world) : world;
    node->setAnchorPoint({0.5f, 0});
    node->setPosition(p);
  }
  static int maskLevel() {
    Strip* s = LifeTool.strip();
    if (!s || !s->_mask) return -1;
    return s->_maskLevel ? *s->_maskLevel : int(s->_mask->getOpacity());
  }
};

}  // namespace nursery::testing
}  // namespace town
