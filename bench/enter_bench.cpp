// Entering a place, from the scene change to its first rendered frame (1024x768), and one
// frame of a place once it runs (step and render), for every floor of every place the packages
// register, the hub, a floor swipe in the villa and a drag across the home.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/blit.h"
#include "engine/director.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "host/game.h"
#include "host/host_init.h"
#include "host/node/life_node.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/services/services.h"
#include "src/fixture_market.h"

namespace town {
void registerAllMarkets(PackageRegistry& r);
}

using namespace town;

namespace {

// What a frame does besides stepping: nothing, or one finger's move.
enum class Motion { None, FloorSwipe, PropDrag };

struct Place {
  std::string label;
  std::string scene;
  std::string params;  // JSON
  Motion motion = Motion::None;
};

void setUpHost() {
  static bool once = false;
  // Its own folder, so that runs side by side do not share one; gone when the run ends.
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("town-bench-enter-" + std::to_string(::getpid()));
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  const auto& dir = folder.path;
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

// Every floor of every package's place (one way in each: a place served under two names is
// measured once), then the hub and the two frames with a finger moving.
std::vector<Place> allPlaces() {
  setUpHost();
  std::vector<Place> out;
  auto& packages = PackageRegistry::instance();
  auto entries = sceneRegistry().entries();
  for (const std::string& name : packages.names()) {
    Package* p = packages.find(name);
    if (!p || p->floors < 1) continue;
    const SceneRegistry::Entry* way = nullptr;
    for (auto& e : entries)
      if (e.package == name && (!way || (!way->flag.empty() && e.flag.empty()))) way = &e;
    if (!way) continue;
    for (int floor = 1; floor <= p->floors; ++floor) {
      std::string params = R"({"disableNewUserGuide":true,"nowIndex":)" + std::to_string(floor);
      if (!way->flag.empty()) params += ",\"" + way->flag + "\":true";
      params += "}";
      std::string label = p->floors > 1 ? name + "_floor" + std::to_string(floor) : name;
      out.push_back({label, way->name, params});
    }
  }
  out.push_back({"hub", "select", "{}"});
  out.push_back({"diyvilla_floor2_swipe", "diyvilla", R"({"nowIndex":2,"nowBgPoint":[-1300,0]})", Motion::FloorSwipe});
  out.push_back({"zvhome_floor2_drag", "zvhome", R"({"nowIndex":2,"disableNewUserGuide":true})", Motion::PropDrag});
  return out;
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

size_t countNodes(Node* n) {
  size_t c = 1;
  for (auto& k : n->getChildren()) c += countNodes(k.get());
  return c;
}

LifeNode* findLife(Node* n, const std::string& cls, int tag) {
  if (auto* l = asLife(n); l && l->className() == cls && l->_tag == tag) return l;
  for (auto& c : n->getChildren())
    if (auto* f = findLife(c.get(), cls, tag)) return f;
  return nullptr;
}

// A finger that keeps moving: down at `from`, then to and fro along `by` in `steps` frames
// each way, never lifted (a floor swipe that never ends in a floor change, a prop that is never
// let go).
class Finger {
 public:
  void start(Point from, Point by, int steps) {
    from_ = from;
    by_ = by;
    steps_ = steps;
    touchDispatcher().began(kId, from_);
  }
  void move() {
    ++frame_;
    int k = frame_ % (2 * steps_);
    float t = float(k <= steps_ ? k : 2 * steps_ - k) / float(steps_);
    touchDispatcher().moved(kId, from_ + by_ * t);
  }
  void stop() { touchDispatcher().ended(kId, from_); }

 private:
  static constexpr int kId = 7;
  Point from_, by_;
  int steps_ = 1;
  int frame_ = 0;
};

bool setUpPlace(benchmark::State& state, const Place& place) {
  setUpHost();
  if (!sceneRegistry().has(place.scene)) {
    state.SkipWithError("no such place in this build");
    return false;
  }
  if (!enter(place)) {
    state.SkipWithError("the place could not be entered");
    return false;
  }
  return true;
}

void BM_EnterPlace(benchmark::State& state, const Place& place, bool cold) {
  if (!setUpPlace(state, place)) return;
  FrameBuffer fb(1024, 768);
  // A first visit stores the place's layout; the timed visits read it back, as most do. A cold
  // visit also makes its pictures anew, as the first visit of a run does.
  Director::instance().render(fb);
  for (auto _ : state) {
    state.PauseTiming();
    leavePlace();
    if (cold) TextureCache::instance().clear();
    state.ResumeTiming();
    enter(place);
    Director::instance().render(fb);
  }
  state.counters["nodes"] = double(countNodes(Director::instance().getRunningScene()));
  Director::instance().reset();
}

void BM_PlaceFrame(benchmark::State& state, const Place& place) {
  if (!setUpPlace(state, place)) return;
  FrameBuffer fb(1024, 768);
  auto& director = Director::instance();
  for (int i = 0; i < 60; ++i) director.step();
  Finger finger;
  if (place.motion == Motion::FloorSwipe) {
    // An empty spot of the villa's wall; the first move of 11 straight down starts the swipe.
    finger.start(Point(600, 650), Point(0, -360), 30);
  } else if (place.motion == Motion::PropDrag) {
    LifeNode* pot = findLife(director.getRunningScene(), "D_plant_pot", 26);
    if (!pot) {
      state.SkipWithError("the home's plant pot is not there");
      director.reset();
      return;
    }
    Point at = pot->getBoundingBoxWorld().center();
    finger.start(at, Point(720 - at.x, 60), 60);
  }
  int drawn = 0;
  for (auto _ : state) {
    if (place.motion != Motion::None) finger.move();
    director.step();
    director.render(fb);
    drawn = std::max(drawn, fb.lastDrawnNodes());
  }
  if (place.motion != Motion::None) finger.stop();
  state.counters["drawn"] = double(drawn);
  director.reset();
}

const bool registered = [] {
  static const std::vector<Place> places = allPlaces();
  for (const Place& p : places) {
    if (p.motion == Motion::None) {
      benchmark::RegisterBenchmark(("BM_EnterPlace/" + p.label).c_str(),
                                   [&p](benchmark::State& s) { BM_EnterPlace(s, p, false); })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("BM_EnterPlaceCold/" + p.label).c_str(),
                                   [&p](benchmark::State& s) { BM_EnterPlace(s, p, true); })
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("BM_PlaceFrame/" + p.label).c_str(),
                                 [&p](benchmark::State& s) { BM_PlaceFrame(s, p); })
        ->Unit(benchmark::kMillisecond);
    // The same frame with every picture drawn by Cairo, for comparison with the engine's blitter.
    benchmark::RegisterBenchmark(("BM_PlaceFrameCairoOnly/" + p.label).c_str(),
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
