/*
 * Prepares the couture scene's parameters, passes the back key to the button layer and lists the
 * backdrop pictures as resources. The picture list comes from the main layer, so what is listed
 * and what is drawn stay the same.
 */
#include "app/couture/scene/CoutureScene.h"

#include "app/couture/layer/MainLayer.h"
#include "host/layers/base_button_layer.h"

namespace town::couture {

CoutureScene::CoutureScene() {
  TAG = "CoutureScene";
  package = "couture";
}

void CoutureScene::ctor(const Value& params) {
  MarketScene::ctor(params);
  // A missing or non-numeric index starts the shop at 1.
  if (!params.get("nowIndex").isNumber()) _nowIndex = 1;
  if (!_hasNowBgPoint) _nowBgPoint = Point(0, 0);
  _sceneId = kSceneId;
}

void CoutureScene::onKeypadBackHandler() {
  if (BaseButtonLayer* b = getButtonLayer()) b->onBackButton();
}

Value CoutureScene::getResourcesInfos() {
  Value out = Value::table();
  for (const std::string& path : MainLayer::backdropPictures()) {
    // Cuts off the four characters of ".png": "couture/background/1.png" becomes
    // "couture/background/1". A backdrop path with an ending of another length would be cut
    // wrongly.
    std::string p = path.substr(0, path.size() - 4);
    out.push(Value::object({{"kind", "image"}, {"path", p}}));
  }
  return out;
}

}  // namespace town::couture
