// The villa's scene: opens floor 2 unless the entry names another, keeps `fromDiyFurni`, names
// the main and button layers, preloads nothing and reports the activity label.
#pragma once

#include "host/diy/diy_scene.h"
#include "host/scene_base.h"
#include "host/services/native.h"

namespace town::diyvilla {

class DiyvillaScene : public MarketScene {
 public:
  DiyvillaScene() {
    TAG = "DiyvillaScene";
    package = "diyvilla";
  }
  void ctor(const Value& params) override {
    MarketScene::ctor(params);
    Value idx = _params.get("nowIndex");
    _nowIndex = idx.isNumber() && idx.asInt() >= 1 && idx.asInt() <= 4 ? idx.asInt() : 2;
    _fromDiyFurni = _params.get("fromDiyFurni");
  }
  void onRender() override {}
  void onEnterTransitionFinish() override {}
  void beginPage() override { NV.sceneActivating(kDiyActivityLabel); }
  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  Value getResourcesInfos() override { return Value::table(); }
  Value _fromDiyFurni;
};

}  // namespace town::diyvilla
