// One frame of the engine: a fixed step (schedules, actions) and a render into a 1024x768 buffer,
// with a scene of placeholder sprites of a few sizes, a quarter of them moving.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/action.h"
#include "engine/blit.h"
#include "engine/director.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace town {
namespace {

ScenePtr buildScene(int sprites) {
  auto& tc = TextureCache::instance();
  const Size sizes[] = {{32, 32}, {64, 48}, {128, 96}, {200, 150}};
  for (int i = 0; i < 4; ++i)
    tc.setManifestSize("bench/pic" + std::to_string(i) + ".png", sizes[i]);
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
  auto scene = std::make_shared<Scene>();
  for (int i = 0; i < sprites; ++i) {
    auto s = Sprite::create("bench/pic" + std::to_string(i % 4) + ".png");
    s->p(x(gen), y(gen))->to(scene, i % 5);
    if (i % 4 == 0)
      s->runAction(A::cycle({{"moveBy", 1.0, Point(40, 0)}, {"moveBy", 1.0, Point(-40, 0)}}));
    if (i % 8 == 1) s->runAction(act::repeatForever(act::rotateBy(2, 360)));
    if (i % 16 == 2) s->runAction(A::cycle({{"fadeTo", 0.5, 80}, {"fadeTo", 0.5, 255}}));
  }
  return scene;
}

void runFrames(benchmark::State& state, bool render) {
  const int sprites = int(state.range(0));
  auto& director = Director::instance();
  director.reset();
  TextureCache::instance().clear();
  director.runScene(buildScene(sprites));
  FrameBuffer fb(1024, 768);
  for (auto _ : state) {
    director.step();
    if (render) director.render(fb);
  }
  state.SetItemsProcessed(state.iterations() * sprites);
  director.reset();
  TextureCache::instance().clear();
}

void BM_Frame(benchmark::State& state) { runFrames(state, true); }
// The same frames with every picture drawn by Cairo (no blitter of the engine's own), for comparison.
void BM_FrameCairoOnly(benchmark::State& state) {
  setOwnTransformedBlit(false);
  runFrames(state, true);
  setOwnTransformedBlit(true);
}
void BM_StepOnly(benchmark::State& state) { runFrames(state, false); }

BENCHMARK(BM_Frame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameCairoOnly)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepOnly)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace town
