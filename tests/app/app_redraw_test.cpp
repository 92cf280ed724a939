// Every place's frames left undrawn (nothing marked them) look exactly like the frame drawn
// before them: no change that shows on screen goes unmarked.
#include <cstring>

#include "engine/redraw.h"
#include "engine/render.h"
#include "host/game.h"
#include "tests/support/market_test.h"

namespace town {
void registerAllMarkets(PackageRegistry& r);

namespace {

class RedrawPlacesTest : public testsupport::MarketTestBase {
 protected:
  RedrawPlacesTest() : MarketTestBase("redraw", &registerAllMarkets) {}
};

bool samePixels(const FrameBuffer& a, const FrameBuffer& b) {
  cairo_surface_flush(a.surface());
  cairo_surface_flush(b.surface());
  return std::memcmp(cairo_image_surface_get_data(a.surface()), cairo_image_surface_get_data(b.surface()),
                     size_t(cairo_image_surface_get_stride(a.surface())) * size_t(a.height())) == 0;
}

TEST_F(RedrawPlacesTest, AFrameLeftUndrawnShowsWhatTheLastDrawnOneShowed) {
  auto& director = Director::instance();
  std::vector<std::pair<std::string, Value>> ways = {{"select", Value::table()}};
  auto& packages = PackageRegistry::instance();
  for (const std::string& name : packages.names()) {
    Package* p = packages.find(name);
    if (!p || p->floors < 1) continue;
    for (auto& e : sceneRegistry().entries()) {
      if (e.package != name) continue;
      Value params = Value::object({{"disableNewUserGuide", Value(true)}});
      if (!e.flag.empty()) params[e.flag] = true;
      ways.push_back({e.name, params});
      break;
    }
  }
  int idle = 0;
  FrameBuffer drawn(512, 384), fresh(512, 384);
  for (auto& [scene, params] : ways) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(game->enterScene(scene, params));
    run(2);
    director.render(drawn);
    for (int i = 0; i < 30; ++i) {
      director.step();
      if (frameNeedsDrawing()) {
        director.render(drawn);
        continue;
      }
      ++idle;
      director.render(fresh);
      ASSERT_TRUE(samePixels(drawn, fresh)) << "frame " << i << " changed without a mark";
    }
  }
  // Some place stands still after its start (most keep something moving), so the comparison ran.
  EXPECT_GT(idle, 0);
}

}  // namespace
}  // namespace town
