// The Christmas house's scene: its entry parameters and the layers "main" and "button";
// nothing is preloaded.
#pragma once

#include <string>
#include <vector>

#include "host/scene_base.h"
#include "host/value.h"

namespace town::christmashouse {

inline constexpr int kSceneId = 32;
inline constexpr const char* kSceneName = "christmashouse";

class ChristmashouseScene : public MarketScene {
 public:
  ChristmashouseScene();

  // The host's parameter copy; `_nowBgPoint` (0, 0) when absent. `sceneId` and `isDiyhouse`
  // are kept for the main layer.
  void ctor(const Value& params) override;
  void onRender() override {}
  void beginPage() override {}
  void endPage() override {}

  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  std::vector<std::string> getResourceNames() override { return {}; }
  Value getResourcesInfos() override { return Value::table(); }
  // The back key goes straight to the button layer's back operation, pop-up or not.
  void onKeypadBackHandler() override;
};

}  // namespace town::christmashouse
