#include "app/seniorhighschool/scene/SeniorhighschoolScene.h"

#include "host/layers/base_button_layer.h"

namespace town::seniorhighschool {

SeniorhighschoolScene::SeniorhighschoolScene() {
  TAG = kSceneName;
  package = "seniorhighschool";
}

void SeniorhighschoolScene::ctor(const Value& params) {
  MarketScene::ctor(params);
  // The defaults go into the parameters the layers read, on a copy so that the caller's table
  // stays as it was.
  _params = _params.deepCopy();
  Value idx = _params.get("nowIndex");
  _nowIndex = idx.isNumber() && (idx.asInt() == 1 || idx.asInt() == 2) ? idx.asInt() : 1;
  _nowBgPoint = _params.get("nowBgPoint").isPoint() ? _params.get("nowBgPoint").asPoint() : Point(0, 0);
  _hasNowBgPoint = true;
  _isReset = _params.get("isReset").truthy();
  _isFloorMove = _params.has("isFloorMove") ? _params.get("isFloorMove").truthy() : true;
  _sceneId = kSceneId;
  _params["nowIndex"] = _nowIndex;
  _params["nowBgPoint"] = Value(_nowBgPoint);
  _params["isFloorMove"] = _isFloorMove;
}

void SeniorhighschoolScene::onKeypadBackHandler() {
  if (auto* b = getButtonLayer()) b->onBackButton();
}

}  // namespace town::seniorhighschool
