/*
 * Gives the main layer a starting scroll point when the caller named none, answers the preload
 * list from the package's config and passes the back key to the button layer.
 */
#include "app/nursery/scene/NurseryScene.h"

#include "app/nursery/ResConfig.h"
#include "host/layers/base_button_layer.h"
#include "host/services/globals.h"

namespace town::nursery {

NurseryScene::NurseryScene() {
  TAG = "Nursery";
  package = "nursery";
}

void NurseryScene::ctor(const Value& params) {
  MarketScene::ctor(params);
  if (!_hasNowBgPoint) {
    // Without a registered scale the factor is 1 and the strip opens at -900; a scale of 1.2 gives
    // -1080.
    float scale = float(globalRegistry().get("MARKET_BG_SCALE2").asNumber(1));
    _nowBgPoint = Point(kDefaultBgX * scale, 0);
    _hasNowBgPoint = true;
    // The layers read their parameters from the scene's copy (never the caller's table).
    _params = _params.isTable() ? _params.deepCopy() : Value::table();
    _params["nowBgPoint"] = Value(_nowBgPoint);
  }
  _sceneId = kSceneId;
}

void NurseryScene::onKeypadBackHandler() {
  if (BaseButtonLayer* b = getButtonLayer()) b->onBackButton();
}

Value NurseryScene::getResourcesInfos() { return resConfig(); }

}  // namespace town::nursery
