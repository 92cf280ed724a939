// The nursery's scene: its two entry parameters (the strip opens 900 units in when no point is
// given), the layers "main" and "button" and the preload list.
#pragma once

#include <string>
#include <vector>

#include "host/scene_base.h"
#include "host/value.h"

namespace town::nursery {

inline constexpr int kSceneId = 12;
inline constexpr const char* kSceneName = "Nursery";
// Where the strip opens without a `nowBgPoint`, in design units (times the strip scale).
inline constexpr float kDefaultBgX = -900;

class NurseryScene : public MarketScene {
 public:
  NurseryScene();

  // The host's parameter copy; without `nowBgPoint` the default opening point is handed on
  // to the main layer as that parameter.
  void ctor(const Value& params) override;
  void onRender() override {}

  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  std::vector<std::string> getResourceNames() override { return {}; }
  Value getResourcesInfos() override;
  bool isIgnoreAdForDrag() override { return true; }
  void onKeypadBackHandler() override;
};

}  // namespace town::nursery
