// The supermarket's layout table (1,105 entries) built under a strip as the main layer builds
// it, its teardown, and the first frame of the opening view (one step and one render at
// 1024 x 768).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/director.h"
#include "engine/render.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/services.h"

namespace town {
void register_market_supermarket(PackageRegistry&);
}

using namespace town;

namespace {

void setUpHost() {
  static bool once = false;
  auto dir = std::filesystem::temp_directory_path() / "town-bench-supermarket";
  std::filesystem::remove_all(dir);
  resetServicesForTest(dir);
  Director::instance().reset();
  LifeTool.reset();
  if (!once) {
    once = true;
    initHost(TOWN_SOURCE_DIR_BENCH);
    register_market_supermarket(PackageRegistry::instance());
  }
  connectHostToEngine();
  SavedLayouts::instance().clear();
}

BaseMainLayer* enterSupermarket() {
  game->enterScene("supermarket", Value::table());
  for (int i = 0; i < 3; ++i) Director::instance().step();
  auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
  return sc ? sc->getMainLayer() : nullptr;
}

Value supermarketTable() {
  Package* p = PackageRegistry::instance().find("supermarket");
  return p ? p->table("Config") : Value();
}

// Builds the table into a fresh strip in the layer's holder, as the main layer's loadBody does;
// only the build is timed (the copy the layer makes from the table is taken first).
void BM_SupermarketBuild(benchmark::State& state) {
  setUpHost();
  BaseMainLayer* layer = enterSupermarket();
  Node* holder = layer && layer->_bg ? layer->_bg->getParent() : nullptr;
  Value table = supermarketTable();
  if (!holder || !table.isTable()) {
    state.SkipWithError("the supermarket could not be entered");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Value list = table.deepCopy();
    auto strip = std::make_shared<Strip>();
    holder->addChild(strip, 1);
    LifeTool.init(strip, layer);
    strip->_myInfo = Value::object({{"child", list}});
    state.ResumeTiming();
    LifeTool.loadUIByConfig(list, strip.get());
    state.PauseTiming();
    benchmark::DoNotOptimize(strip->getChildrenCount());
    LifeTool.leaving = true;
    strip->removeFromParent();
    LifeTool.leaving = false;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1105);
  Director::instance().reset();
}
BENCHMARK(BM_SupermarketBuild)->Unit(benchmark::kMillisecond);

// The table's copy, build and teardown together.
void BM_SupermarketBuildAndTeardown(benchmark::State& state) {
  setUpHost();
  BaseMainLayer* layer = enterSupermarket();
  Node* holder = layer && layer->_bg ? layer->_bg->getParent() : nullptr;
  Value table = supermarketTable();
  if (!holder || !table.isTable()) {
    state.SkipWithError("the supermarket could not be entered");
    return;
  }
  for (auto _ : state) {
    Value list = table.deepCopy();
    auto strip = std::make_shared<Strip>();
    holder->addChild(strip, 1);
    LifeTool.init(strip, layer);
    strip->_myInfo = Value::object({{"child", list}});
    LifeTool.loadUIByConfig(list, strip.get());
    benchmark::DoNotOptimize(strip->getChildrenCount());
    LifeTool.leaving = true;
    strip->removeFromParent();
    LifeTool.leaving = false;
  }
  Director::instance().reset();
}
BENCHMARK(BM_SupermarketBuildAndTeardown)->Unit(benchmark::kMillisecond);

// One step and one render of the opening view.
void BM_SupermarketFirstFrame(benchmark::State& state) {
  setUpHost();
  if (!enterSupermarket()) {
    state.SkipWithError("the supermarket could not be entered");
    return;
  }
  FrameBuffer fb(1024, 768);
  for (auto _ : state) {
    Director::instance().step();
    Director::instance().render(fb);
  }
  Director::instance().reset();
}
BENCHMARK(BM_SupermarketFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
