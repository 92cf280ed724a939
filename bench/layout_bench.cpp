// Building and tearing down large layouts, and the cost of one save with few or many places saved.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/director.h"
#include "engine/texture.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/services.h"
#include "host/services/storage.h"
#include "host/town_ledger.h"
#include "src/fixture_market.h"

using namespace town;

namespace {

std::filesystem::path setUpHost(const char* tag) {
  static bool once = false;
  // A folder of this run's own, so that runs side by side do not share one; gone when it ends.
  struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("town-bench-layout-" + std::to_string(::getpid()));
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  auto dir = folder.path / tag;
  std::filesystem::remove_all(dir);
  resetServicesForTest(dir);
  Director::instance().reset();
  if (!once) {
    once = true;
    initHost(TOWN_SOURCE_DIR_BENCH);
    registerFixtureMarket();
  }
  SavedLayouts::instance().clear();
  return dir;
}

Value bigLayout(int n) {
  Value list = Value::table();
  for (int i = 0; i < n; ++i) {
    const char* cls = i % 3 == 0 ? "S_fixShelf" : i % 3 == 1 ? "D_cup" : "R_child";
    list.push(Value::object({{"node", cls},
                             {"params", Value::object({{"position", Value(Point(float(i * 5 % 2900), 100))},
                                                       {"z", -1000 - i}})}}));
  }
  // Props and characters carry their origins, as those built from a table do.
  ledger::stampTable(list, "fixture", 1);
  return list;
}

BaseMainLayer* enterFixture() {
  game->enterScene("fixture", Value::table());
  for (int i = 0; i < 3; ++i) Director::instance().step();
  auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
  return sc ? sc->getMainLayer() : nullptr;
}

// Builds the layout under a fresh strip of the place's own size and scroll range (the layout's
// positions then lie inside the place, as in a real build: none is logged and moved in); the
// caller tears it down.
std::shared_ptr<Strip> buildStrip(BaseMainLayer* layer, const Value& layout, bool copy = true) {
  auto strip = std::make_shared<Strip>();
  if (Strip* own = layer->_bg.get()) {
    strip->setScale(own->getScaleX());
    strip->setAnchorPoint(own->getAnchorPoint());
    strip->setContentSize(own->getContentSize());
    strip->myWidth = own->myWidth;
    strip->minX = own->minX;
    strip->maxX = own->maxX;
  }
  layer->addChild(strip, 1);
  LifeTool.init(strip, layer);
  LifeTool.loadUIByConfig(copy ? layout.deepCopy() : layout, strip.get());
  return strip;
}

void tearDownStrip(const std::shared_ptr<Strip>& strip) {
  LifeTool.leaving = true;
  strip->removeFromParent();
  LifeTool.leaving = false;
}

// Seconds per layout entry, so a flat cost shows as the same figure at every size.
void perEntry(benchmark::State& state, int entries) {
  state.counters["per_entry"] =
      benchmark::Counter(double(entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Pushes the previous work out of the processor's caches (64 MB written), so that every size
// starts from the same cold state. Without it, a place small enough to stay in the caches from
// its last build or teardown runs faster per entry than a large one for that reason alone.
void evictCaches() {
  static std::vector<char> junk(64 << 20);
  for (size_t i = 0; i < junk.size(); i += 64) junk[i] = char(junk[i] + 1);
  benchmark::DoNotOptimize(junk.data());
}

// Building N entries (deep copy of the table included), teardown not timed.
void layoutBuild(benchmark::State& state, bool cold) {
  int n = int(state.range(0));
  setUpHost("build");
  PackageRegistry::instance().load("fixture");
  auto layer = enterFixture();
  Value layout = bigLayout(n);
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      evictCaches();
      state.ResumeTiming();
    }
    auto strip = buildStrip(layer, layout);
    benchmark::DoNotOptimize(strip->getChildrenCount());
    state.PauseTiming();
    tearDownStrip(strip);
    strip.reset();
    state.ResumeTiming();
  }
  perEntry(state, n);
  Director::instance().reset();
}

// Tearing down N built entries (the scene's teardown: no layout changes), building not timed.
void layoutTeardown(benchmark::State& state, bool cold) {
  int n = int(state.range(0));
  setUpHost("teardown");
  PackageRegistry::instance().load("fixture");
  auto layer = enterFixture();
  Value layout = bigLayout(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto strip = buildStrip(layer, layout);
    if (cold) evictCaches();
    state.ResumeTiming();
    tearDownStrip(strip);
    strip.reset();  // the last reference: the nodes are freed here
  }
  perEntry(state, n);
  Director::instance().reset();
}

// The first build of a floor from its table in a town where a child played everywhere (24
// other packages with two floors of 200 entries saved): the town's ledger is asked what it holds
// of the table's things before the same build as BM_LayoutBuild's.
void layoutFirstBuild(benchmark::State& state) {
  int n = int(state.range(0));
  setUpHost("first");
  PackageRegistry::instance().load("fixture");
  auto& backend = storageBackend();
  for (int p = 1; p <= 24; ++p) {
    std::string pkg = "other" + std::to_string(p);
    for (int f = 1; f <= 2; ++f) {
      Value list = bigLayout(200);
      ledger::stampTable(list, pkg, f);
      backend.set("market_" + pkg + "_MARKET_NOW_UI_CONFIGS/" + std::to_string(300 + p) + "/" + std::to_string(f),
                  list);
    }
  }
  auto layer = enterFixture();
  Value layout = bigLayout(n);
  Value table;
  for (auto _ : state) {
    table = layout.deepCopy();
    ledger::buildOnlyWhatIsNowhere(table, layer, 1);
    auto strip = buildStrip(layer, table, false);
    benchmark::DoNotOptimize(strip->getChildrenCount());
    state.PauseTiming();
    tearDownStrip(strip);
    strip.reset();
    table = Value();  // freed untimed, as the build's own copy is
    state.ResumeTiming();
  }
  perEntry(state, n);
  Director::instance().reset();
}

// The list a refresh leaves for a place of N built entries, every other prop brought from
// another floor: the town is asked, the bare table taken, the characters and the brought props
// kept. The place stays as it is.
void layoutRefresh(benchmark::State& state) {
  int n = int(state.range(0));
  setUpHost("refresh");
  PackageRegistry::instance().load("fixture");
  auto layer = enterFixture();
  Value layout = bigLayout(n);
  int props = 0;
  for (auto& e : layout.items())
    if (ledger::isPropEntry(e) && props++ % 2 == 0) ledger::stampTable(Value::list({e}), "fixture", 2);
  layer->_bg->_myInfo["child"] = layout;
  LifeTool.loadUIByConfig(layout, layer->_bg.get());
  for (auto _ : state) {
    Value out = layer->refreshedLayout();
    benchmark::DoNotOptimize(out.size());
  }
  perEntry(state, n);
  Director::instance().reset();
}

void BM_LayoutRefresh(benchmark::State& state) { layoutRefresh(state); }
BENCHMARK(BM_LayoutRefresh)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_LayoutBuild(benchmark::State& state) { layoutBuild(state, false); }
void BM_LayoutFirstBuild(benchmark::State& state) { layoutFirstBuild(state); }
void BM_LayoutTeardown(benchmark::State& state) { layoutTeardown(state, false); }
void BM_LayoutBuildCold(benchmark::State& state) { layoutBuild(state, true); }
void BM_LayoutTeardownCold(benchmark::State& state) { layoutTeardown(state, true); }
BENCHMARK(BM_LayoutBuild)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutFirstBuild)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutTeardown)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutBuildCold)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutTeardownCold)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_SaveAfterDrop(benchmark::State& state) {
  int places = int(state.range(0));
  setUpHost("save");
  PackageRegistry::instance().load("fixture");
  // Other places' saved lists, as a child who played everywhere would leave them.
  for (int p = 1; p < places; ++p) SavedLayouts::instance().setList(std::to_string(200 + p), 1, bigLayout(200));
  SavedLayouts::instance().flush();
  auto* layer = enterFixture();
  LifeNode* cup = nullptr;
  for (auto& c : layer->_bg->getChildren())
    if (auto* l = asLife(c.get()); l && l->className() == "D_cup") cup = l;
  float x = 100;
  for (auto _ : state) {
    x = x > 2000 ? 100 : x + 1;
    cup->setPosition(x, 120);
    LifeTool.saveData(cup);
  }
  Director::instance().reset();
}
BENCHMARK(BM_SaveAfterDrop)->Arg(1)->Arg(24)->Unit(benchmark::kMicrosecond);

// A prop falling to the floor (the host's fall and its rest check: the touch search sampled over
// the prop where it lands) among `range(0)` other props and characters standing on the strip;
// with `range(1)` one of them stands where it lands, so the fall looks for a free place nearby.
void BM_FallToFloor(benchmark::State& state) {
  int others = int(state.range(0));
  bool covered = state.range(1) != 0;
  setUpHost("fall");
  PackageRegistry::instance().load("fixture");
  Value list = bigLayout(others);
  list.push(Value::object({{"node", "D_cup"}, {"params", Value::object({{"position", Value(Point(500, 150))}, {"tag", 90}})}}));
  if (covered)
    list.push(Value::object({{"node", "R_child"}, {"params", Value::object({{"position", Value(Point(300, 90))}, {"z", 100}})}}));
  SavedLayouts::instance().setList("99", 1, list);
  SavedLayouts::instance().flush();
  auto* layer = enterFixture();
  LifeNode* cup = nullptr;
  for (auto& c : layer->_bg->getChildren())
    if (auto* l = asLife(c.get()); l && l->className() == "D_cup" && l->_tag == 90) cup = l;
  if (!cup) {
    state.SkipWithError("the cup is not there");
    return;
  }
  FloorParams params;
  params.noSave = true;
  params.noSnd = true;
  for (auto _ : state) {
    cup->stopAllActions();
    params.pos = Point(300, 90);
    benchmark::DoNotOptimize(LifeTool.defaultPlaceNodeToFloor(cup, params, false));
  }
  Director::instance().reset();
}
BENCHMARK(BM_FallToFloor)->Args({0, 0})->Args({0, 1})->Args({600, 0})->Args({600, 1})->Unit(benchmark::kMicrosecond);

// Saves `list` as the fixture place's floor list (the place entered once to learn its floor,
// then left).
void saveFixtureList(const Value& list) {
  PackageRegistry::instance().load("fixture");
  auto* first = enterFixture();
  std::string scene = std::to_string(first->_sceneId);
  int floor = first->_nowIndex;
  Director::instance().endRunningScene();
  SavedLayouts::instance().setList(scene, floor, list);
  SavedLayouts::instance().flush();
}

// One game start from the saved list, timed: the previous run's tree (and, with `dropPictures`,
// its pictures) freed untimed first, as a game starts with nothing loaded.
void startFromSavedList(benchmark::State& state, bool dropPictures) {
  state.PauseTiming();
  SavedLayouts::instance().clear();
  if (dropPictures) TextureCache::instance().clear();
  state.ResumeTiming();
  SavedLayouts::instance().load();
  auto* layer = enterFixture();
  benchmark::DoNotOptimize(layer->_bg->getChildrenCount());
  state.PauseTiming();
  Director::instance().endRunningScene();
  state.ResumeTiming();
}

// A saved list of 100,000 entries: read from storage (parsed) and built into the place.
void BM_LoadHugeSavedList(benchmark::State& state) {
  setUpHost("load");
  saveFixtureList(bigLayout(int(state.range(0))));
  for (auto _ : state) startFromSavedList(state, false);
  Director::instance().reset();
}
BENCHMARK(BM_LoadHugeSavedList)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// A saved list of N props each of its own tag, none of whose pictures is there: every prop asks
// for a missing picture of its own (a stand-in made and the path logged once each), so the
// start costs the same per entry at every size. The pictures of the previous run are dropped
// untimed, as a new game starts without them.
void BM_LoadManyMissingPictures(benchmark::State& state) {
  int n = int(state.range(0));
  setUpHost("missing");
  Value list = Value::table();
  for (int i = 0; i < n; ++i)
    list.push(Value::object({{"node", "D_cup"},
                             {"params", Value::object({{"position", Value(Point(float(i * 5 % 2900), 100))},
                                                       {"z", -1000 - i},
                                                       {"tag", 1000 + i}})}}));
  ledger::stampTable(list, "fixture", 1);
  saveFixtureList(list);
  list = Value();
  for (auto _ : state) startFromSavedList(state, true);
  perEntry(state, n);
  Director::instance().reset();
}
BENCHMARK(BM_LoadManyMissingPictures)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
