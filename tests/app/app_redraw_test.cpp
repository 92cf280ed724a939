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
  void checkUndrawnFrames(int part);
};

bool samePixels(const FrameBuffer& a, const FrameBuffer& b) {
  cairo_surface_flush(a.surface());
  cairo_surface_flush(b.surface());
  return std::memcmp(cairo_image_surface_get_data(a.surface()), cairo_image_surface_get_data(b.surface()),
                     size_t(cairo_image_surface_get_stride(a.surface())) * size_t(a.height())) == 0;
}

// Half of the places (every other package, by `part`) and the hub, which stands still.
void RedrawPlacesTest::checkUndrawnFrames(int part) {
  auto& director = Director::instance();
  std::vector<std::pair<std::string, Value>> ways = {{"select", Value::table()}};
  auto& packages = PackageRegistry::instance();
  int index = 0;
  for (const std::string& name : packages.names()) {
    Package* p = packages.find(name);
    if (!p || p->floors < 1 || index++ % 2 != part) continue;
    for (auto& e : sceneRegistry().entries()) {
      if (e.package != name) continue;
      Value params = Value::object({{"disableNewUserGuide", Value(true)}});
      if (!e.flag.empty()) params[e.flag] = true;
      ways.push_back({e.name, params});
      break;
    }
  }
  int idle = 0;
  FrameBuffer drawn(256, 192), fresh(256, 192);
  for (auto& [scene, params] : ways) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(game->enterScene(scene, params));
    run(1.5f);
    director.render(drawn);
    for (int i = 0; i < 20; ++i) {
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

TEST_F(RedrawPlacesTest, AFrameLeftUndrawnShowsWhatTheLastDrawnOneShowed) { checkUndrawnFrames(0); }
TEST_F(RedrawPlacesTest, AFrameLeftUndrawnShowsWhatTheLastDrawnOneShowedToo) { checkUndrawnFrames(1); }

}  // namespace
}  // namespace town
