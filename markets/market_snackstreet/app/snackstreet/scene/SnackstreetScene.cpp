#include "app/snackstreet/scene/SnackstreetScene.h"

#include "host/layers/base_button_layer.h"

namespace town::snackstreet {

SnackstreetScene::SnackstreetScene() {
  TAG = "snackstreet";
  package = "snackstreet";
}

void SnackstreetScene::ctor(const Value& params) {
  MarketScene::ctor(params);
  _sceneId = kSceneId;
}

void SnackstreetScene::onKeypadBackHandler() {
  if (BaseButtonLayer* b = getButtonLayer()) b->onBackButton();
}

}  // namespace town::snackstreet
