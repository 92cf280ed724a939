// Entering a place, from the scene change to its first rendered frame (1024x768), and one
// frame of a place once it runs (step and render), for the home's floors and the other places.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/blit.h"
#include "engine/director.h"
#include "engine/render.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/services/services.h"
#include "src/fixture_market.h"

namespace town {
void registerAllMarkets(PackageRegistry& r);
}

using namespace town;

namespace {

struct Place {
  const char* label;
  const char* scene;
  const char* params;  // JSON
};

const Place kPlaces[] = {
    {"home_floor2", "zvhome", R"({"nowIndex":2,"disableNewUserGuide":true})"},
    {"home_floor1", "zvhome", R"({"nowIndex":1,"disableNewUserGuide":true})"},
    {"bakery", "bakery", "{}"},
    {"hospital_floor1", "hospital", R"({"nowIndex":1})"},
    {"supermarket", "supermarket", "{}"},
    {"fixture", "fixture", "{}"},
};

void setUpHost() {
  static bool once = false;
  auto dir = std::filesystem::temp_directory_path() / "town-bench-enter";
  std::filesystem::remove_all(dir);
  resetServicesForTest(dir);
  Director::instance().reset();
  Director::instance().setDesignSize(Size(1024, 768));
  if (!once) {
    once = true;
    initHost(TOWN_SOURCE_DIR_BENCH);
    registerAllMarkets(PackageRegistry::instance());
    registerFixtureMarket();
  }
  connectHostToEngine();
  SavedLayouts::instance().clear();
}

size_t countNodes(Node* n) {
  size_t c = 1;
  for (auto& k : n->getChildren()) c += countNodes(k.get());
  return c;
}

void leavePlace() {
  Director::instance().replaceScene(std::make_shared<Scene>());
  Director::instance().step();
}

bool enter(const Place& p) {
  if (!game->enterScene(p.scene, Value::parse(p.params))) return false;
  Director::instance().step();
  return true;
}

void BM_EnterPlace(benchmark::State& state, const Place& place) {
  setUpHost();
  if (!sceneRegistry().has(place.scene)) {
    state.SkipWithError("no such place in this build");
    return;
  }
  FrameBuffer fb(1024, 768);
  // A first visit stores the place's layout; the timed visits read it back, as most do.
  enter(place);
  for (auto _ : state) {
    state.PauseTiming();
    leavePlace();
    state.ResumeTiming();
    enter(place);
    Director::instance().render(fb);
  }
  state.counters["nodes"] = double(countNodes(Director::instance().getRunningScene()));
  Director::instance().reset();
}

void BM_PlaceFrame(benchmark::State& state, const Place& place) {
  setUpHost();
  if (!sceneRegistry().has(place.scene)) {
    state.SkipWithError("no such place in this build");
    return;
  }
  FrameBuffer fb(1024, 768);
  enter(place);
  for (int i = 0; i < 60; ++i) Director::instance().step();
  for (auto _ : state) {
    Director::instance().step();
    Director::instance().render(fb);
  }
  state.counters["drawn"] = double(fb.lastDrawnNodes());
  Director::instance().reset();
}

const bool registered = [] {
  for (const Place& p : kPlaces) {
    benchmark::RegisterBenchmark((std::string("BM_EnterPlace/") + p.label).c_str(),
                                 [&p](benchmark::State& s) { BM_EnterPlace(s, p); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_PlaceFrame/") + p.label).c_str(),
                                 [&p](benchmark::State& s) { BM_PlaceFrame(s, p); })
        ->Unit(benchmark::kMillisecond);
    // The same frame with every picture drawn by Cairo, for comparison with the engine's blitter.
    benchmark::RegisterBenchmark((std::string("BM_PlaceFrameCairoOnly/") + p.label).c_str(),
                                 [&p](benchmark::State& s) {
                                   setOwnTransformedBlit(false);
                                   BM_PlaceFrame(s, p);
                                   setOwnTransformedBlit(true);
                                 })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
