// The scene of the multi-floor DIY buildings (the hotel, the countryside manor, the luxury
// home): the entry fields with the building's defaults (the floor opened when the entry names
// none of its floors, `isFloorMove` always set), the main and button layers, nothing
// preloaded, and the building's activity label when the page begins. `isMulChange` is not
// kept. The back key goes to the button layer (the base's).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/diy/diy_scene.h"
#include "host/scene_base.h"
#include "host/services/native.h"

namespace town {

struct DiyBuildingSceneValues {
  std::string tag;      // "DiyhotelScene"
  std::string package;  // "diyhotel"
  int floors = 1;
  int defaultFloor = 1;
  std::string label = kDiyActivityLabel;
};

class DiyBuildingScene : public MarketScene {
 public:
  explicit DiyBuildingScene(DiyBuildingSceneValues v) : values(std::move(v)) {
    TAG = values.tag;
    package = values.package;
  }
  void ctor(const Value& params) override {
    MarketScene::ctor(params);
    Value idx = _params.get("nowIndex");
    _nowIndex = idx.isNumber() && idx.asInt() >= 1 && idx.asInt() <= values.floors ? idx.asInt() : values.defaultFloor;
    if (!_hasNowBgPoint) _nowBgPoint = Point(0, 0);
    _isFloorMove = true;
    _isMulChange = false;
    _fromDiyFurni = _params.get("fromDiyFurni");
  }
  void onRender() override {}
  void onEnterTransitionFinish() override {}
  void beginPage() override { NV.sceneActivating(values.label); }
  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  std::vector<std::string> getResourceNames() override { return {}; }
  Value getResourcesInfos() override { return Value::table(); }

  DiyBuildingSceneValues values;
  Value _fromDiyFurni;
};

}  // namespace town
