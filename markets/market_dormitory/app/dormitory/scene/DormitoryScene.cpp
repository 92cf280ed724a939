/*
 * Fills in the dormitory scene's start values, passes the back key on and lists the backdrops to
 * preload.
 */
#include "app/dormitory/scene/DormitoryScene.h"

#include "app/dormitory/layer/MainLayer.h"
#include "host/layers/base_button_layer.h"

namespace town::dormitory {

DormitoryScene::DormitoryScene() {
  TAG = "DormitoryScene";
  package = "dormitory";
}

void DormitoryScene::ctor(const Value& params) {
  // The base reads the parameters first; the lines below only fill what was not given.
  MarketScene::ctor(params);
  if (!params.get("nowIndex").isNumber()) _nowIndex = 1;
  if (!_hasNowBgPoint) _nowBgPoint = Point(0, 0);
  _sceneId = kSceneId;
}

void DormitoryScene::onKeypadBackHandler() {
  if (BaseButtonLayer* b = getButtonLayer()) b->onBackButton();
}

Value DormitoryScene::getResourcesInfos() {
  Value out = Value::table();
  for (const std::string& path : MainLayer::backdropPictures()) {
    std::string p = path;
    // The length test keeps the subtraction from wrapping on short paths. Paths without this
    // ending pass unchanged.
    if (p.size() > 4 && p.compare(p.size() - 4, 4, ".png") == 0) p.resize(p.size() - 4);
    out.push(Value::object({{"kind", "image"}, {"path", p}}));
  }
  return out;
}

}  // namespace town::dormitory
