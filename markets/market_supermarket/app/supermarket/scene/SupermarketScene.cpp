/*
 * Names the scene and its package, and starts the background at the origin when no point was
 * given.
 */
#include "app/supermarket/scene/SupermarketScene.h"

namespace town::supermarket {

SupermarketScene::SupermarketScene() {
  TAG = "supermarket";
  package = "supermarket";
}

void SupermarketScene::ctor(const Value& params) {
  MarketScene::ctor(params);
  if (!_hasNowBgPoint) _nowBgPoint = Point(0, 0);
  _sceneId = kSceneId;
}

}  // namespace town::supermarket
