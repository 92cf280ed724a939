/*
 * Names the scene and its package, falls back to a (0, 0) background point when the parameters
 * bring none, and passes the back key to the button layer.
 */
#include "app/christmashouse/scene/ChristmashouseScene.h"

#include "host/layers/base_button_layer.h"

namespace town::christmashouse {

ChristmashouseScene::ChristmashouseScene() {
  TAG = "ChristmashouseScene";
  package = "christmashouse";
}

void ChristmashouseScene::ctor(const Value& params) {
  MarketScene::ctor(params);
  if (!_hasNowBgPoint) _nowBgPoint = Point(0, 0);
}

void ChristmashouseScene::onKeypadBackHandler() {
  if (BaseButtonLayer* b = getButtonLayer()) b->onBackButton();
}

}  // namespace town::christmashouse
