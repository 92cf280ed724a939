// A prop carried by the finger in furnishing mode, in the DIY places whose tables hold no prop
// of their own (the touch scripts carry the tables' props in the others): the furnishing
// overlay lets the touch through, the toolkit moves the prop, and where the bar steps aside it
// is away until 2 s after the release.
#include "engine/touch.h"
#include "host/diy/diy_frame.h"
#include "host/diy/diyroom_tool.h"
#include "host/game.h"
#include "host/layers/base_main_layer.h"
#include "host/services/globals.h"
#include "tests/support/market_test.h"

namespace town {
void register_market_diyroom(PackageRegistry&);
void register_market_diyvilla(PackageRegistry&);
void register_market_diyhome(PackageRegistry&);
void register_market_diyrestaurant(PackageRegistry&);
void register_market_diymushroom(PackageRegistry&);

namespace testsupport {
namespace {

class DiyCarryTest : public MarketTestBase {
 protected:
  DiyCarryTest() : MarketTestBase("diycarry", nullptr) {}
  void registerTestClasses() override {
    auto& reg = PackageRegistry::instance();
    for (auto fn : {register_market_diyroom, register_market_diyvilla, register_market_diyhome,
                    register_market_diyrestaurant, register_market_diymushroom})
      fn(reg);
  }
  void prepare() override { globals.set("HOST_FESTIVAL", "none"); }
};

TEST_F(DiyCarryTest, APropIsCarriedWhileFurnishing) {
  struct Case {
    const char* scene;
    Point strip;     // where the strip stands
    bool stepsAside;  // the bar leaves during the carry
  };
  const Case cases[] = {{"diyvilla", {-600, 0}, true},
                        {"diyhome", {-600, 0}, true},
                        {"diyrestaurant", {-600, 0}, true},
                        {"diymushroom", {-600, 0}, true},
                        {"diyroom", {-1500, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    game->enterScene(c.scene, Value::object({{"nowBgPoint", Value(c.strip)}}));
    run(1.5f);
    BaseMainLayer* l = layer();
    ASSERT_NE(l, nullptr);
    DiyroomTool.openDIY(l);
    run(0.5f);
    auto* bar = dynamic_cast<DiyContentBar*>(diyFrameOf(l)->_diyContentBar.get());
    ASSERT_TRUE(bar && bar->_isEnter);
    Strip* strip = LifeTool.strip();
    Point at = strip->convertToNodeSpace(Point(400, 300));
    LifeNode* toy = LifeTool.loadUIAndChild(layoutEntry("D_toy", at, Value::object({{"tag", 25}})), strip);
    ASSERT_NE(toy, nullptr);
    LifeTool.saveData(toy, toy->getPosition(), strip);
    run(1.0f);
    Point before = toy->getBoundingBoxWorld().center();
    drag(toy, Point(before.x + 200, before.y));
    EXPECT_EQ(bar->_isEnter, !c.stepsAside);
    run(1.9f);
    EXPECT_EQ(bar->_isEnter, !c.stepsAside);
    run(0.3f);
    EXPECT_TRUE(bar->_isEnter);
    EXPECT_NEAR(toy->getBoundingBoxWorld().getMidX(), before.x + 200, 30);
  }
}

}  // namespace
}  // namespace testsupport
}  // namespace town
