// The hotel's scene: its entry fields (floor 1 unless the entry names 1 to 3; `isFloorMove`
// always set; `isMulChange` not kept), the main and button layers, nothing preloaded, and the
// activity label when the page begins. The back key goes to the button layer (the base's).
#pragma once

#include "host/diy/diy_scene.h"
#include "host/scene_base.h"
#include "host/services/native.h"

namespace town::diyhotel {

class DiyhotelScene : public MarketScene {
 public:
  DiyhotelScene() {
    TAG = "DiyhotelScene";
    package = "diyhotel";
  }
  void ctor(const Value& params) override {
    MarketScene::ctor(params);
    Value idx = _params.get("nowIndex");
    _nowIndex = idx.isNumber() && idx.asInt() >= 1 && idx.asInt() <= 3 ? idx.asInt() : 1;
    if (!_hasNowBgPoint) _nowBgPoint = Point(0, 0);
    _isFloorMove = true;
    _isMulChange = false;
    _fromDiyFurni = _params.get("fromDiyFurni");
  }
  void onRender() override {}
  void onEnterTransitionFinish() override {}
  void beginPage() override { NV.sceneActivating(kDiyActivityLabel); }
  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  std::vector<std::string> getResourceNames() override { return {}; }
  Value getResourcesInfos() override { return Value::table(); }
  Value _fromDiyFurni;
};

}  // namespace town::diyhotel
