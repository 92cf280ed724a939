/*
 * Sets up the bakery's scene and lists the pictures to preload. The list is built from fixed names
 * and from numbered series, so a new frame or machine picture needs its loop bound or its name
 * changed here.
 */
#include "app/bakery/scene/BakeryScene.h"

#include "host/layers/base_button_layer.h"

namespace town::bakery {

BakeryScene::BakeryScene() {
  TAG = "BakeryScene";
  package = "bakery";
}

void BakeryScene::ctor(const Value& params) {
  MarketScene::ctor(params);
  if (!_hasNowBgPoint) _nowBgPoint = Point(0, 0);
  // Set after the base constructor step, so the bakery's own id replaces whatever scene id was
  // there before.
  _sceneId = kSceneId;
}

void BakeryScene::onKeypadBackHandler() {
  // Without a button layer the back key does nothing.
  if (BaseButtonLayer* b = getButtonLayer()) b->onBackButton();
}

namespace {
std::string n(int i) { return std::to_string(i); }
}  // namespace

// The total is 8 single pictures, 6 rounds of 1 ground and 17 stir frames (108), 10 chocolate
// pictures and 2 rounds of 14 machine pictures (28), which makes 154. The count noted in the
// header has to follow a change here.
Value BakeryScene::getResourcesInfos() {
  Value out = Value::table();
  auto img = [&](const std::string& path) {
    out.push(Value::object({{"kind", "image"}, {"path", path}}));
  };
  for (const char* p : {"bakery/background/icon_light", "bakery/background/icon",
                        "bakery/background/light", "bakery/background/light1",
                        "bakery/static/light_board", "bakery/static/oceanball/board",
                        "bakery/static/candy_rack/front", "bakery/static/worktop/shadow"})
    img(p);
  for (int i = 1; i <= 6; ++i) {
    img("bakery/background/screen1/ground/" + n(i));
    for (int j = 1; j <= 17; ++j) img("bakery/static/make_machine/stir/frames/" + n(i) + "/" + n(j));
  }
  for (int i = 1; i <= 10; ++i) img("bakery/static/chocolate_falls/" + n(i));
  for (int i = 1; i <= 2; ++i) {
    std::string s = n(i);
    for (const std::string& p :
         {"bakery/static/cake_printer/base/" + s, "bakery/static/cake_printer/" + s,
          "bakery/static/cake_printer/light/" + s, "bakery/static/cargocounter/" + s,
          "bakery/static/chair/" + s, "bakery/static/lantern/1_" + s, "bakery/static/oven/" + s,
          "bakery/static/oven/door/" + s, "bakery/static/icecream/" + s,
          "bakery/static/icecream/btn" + s, "bakery/static/make_machine/charge/" + s,
          "bakery/static/make_machine/color/" + s, "bakery/static/make_machine/printing/" + s,
          "bakery/static/icecream/btn" + s + "_1"})
      img(p);
  }
  return out;
}

}  // namespace town::bakery
