/*
 * Names the scene and its package, defaults the background point to (0, 0), and passes the back
 * key to the button layer when one exists.
 */
#include "app/petshop/scene/PetshopScene.h"

#include "host/layers/base_button_layer.h"

namespace town::petshop {

PetshopScene::PetshopScene() {
  TAG = "Petshop";
  package = "petshop";
}

void PetshopScene::ctor(const Value& params) {
  MarketScene::ctor(params);
  if (!_hasNowBgPoint) _nowBgPoint = Point(0, 0);
}

void PetshopScene::onKeypadBackHandler() {
  if (BaseButtonLayer* b = getButtonLayer()) b->onBackButton();
}

}  // namespace town::petshop
