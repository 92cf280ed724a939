// A frame of a still place where little moves, as the window makes it: the signature, then the
// drawing of what changed. A glow fading on a button (a 40 x 60 box) among still pictures is
// drawn whole (`/0`, as every frame was before the signature knew the parts) or by its parts
// (`/1`); a bathtub's wave over water whose rows look alike asks for no frame at all.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/redraw.h"
#include "engine/render.h"
#include "engine/shader.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace town {
namespace {

ScenePtr stillScene(int sprites) {
  auto& tc = TextureCache::instance();
  const Size sizes[] = {{32, 32}, {64, 48}, {128, 96}, {200, 150}};
  for (int i = 0; i < 4; ++i) tc.setManifestSize("bench/still" + std::to_string(i) + ".png", sizes[i]);
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
  auto scene = std::make_shared<Scene>();
  auto back = LayerColor::create(Color4B(230, 220, 200, 255), Size(1024, 768));
  scene->addChild(back, -10);
  for (int i = 0; i < sprites; ++i) {
    auto s = Sprite::create("bench/still" + std::to_string(i % 4) + ".png");
    s->p(x(gen), y(gen))->to(scene, i % 5);
  }
  return scene;
}

void windowFrames(benchmark::State& state, const ScenePtr& scene, bool parts) {
  auto& director = Director::instance();
  director.runScene(scene);
  FrameBuffer fb(1024, 768);
  std::vector<PixelRect> rects;
  int drawn = 0, whole = 0;
  for (int i = 0; i < 3; ++i) {
    director.step();
    if (frameNeedsDrawing()) director.render(fb);
  }
  for (auto _ : state) {
    director.step();
    if (!frameNeedsDrawing()) continue;
    ++drawn;
    if (parts && changedPixelRects(fb.width(), fb.height(), director.designSize(), &rects)) {
      renderParts(fb, director.getRunningScene(), director.designSize(), rects);
    } else {
      ++whole;
      director.render(fb);
    }
  }
  state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
  state.counters["whole"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
  director.reset();
  TextureCache::instance().clear();
}

void BM_WindowFrameGlow(benchmark::State& state) {
  auto& director = Director::instance();
  director.reset();
  TextureCache::instance().clear();
  ScenePtr scene = stillScene(300);
  TextureCache::instance().setManifestSize("bench/glow.png", Size(40, 60));
  auto glow = Sprite::create("bench/glow.png");
  glow->p(900, 80)->to(scene, 10);
  glow->runAction(A::cycle({{"fadeTo", 0.5, 60}, {"fadeTo", 0.5, 255}}));
  windowFrames(state, scene, state.range(0) != 0);
}
BENCHMARK(BM_WindowFrameGlow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WindowFrameStillWave(benchmark::State& state) {
  auto& director = Director::instance();
  director.reset();
  TextureCache::instance().clear();
  ScenePtr scene = stillScene(300);
  auto tub = Node::create();
  tub->setContentSize(Size(300, 100));
  tub->setPosition(400, 200);
  tub->addChild(LayerColor::create(Color4B(90, 170, 230, 255), Size(300, 100)));
  scene->addChild(tub, 6);
  // Lowered by more than its height, the wave never shows the clear above the water.
  shaderWave(*tub, 0.03f, 3, 2, -0.05f);
  windowFrames(state, scene, true);
}
BENCHMARK(BM_WindowFrameStillWave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace town
