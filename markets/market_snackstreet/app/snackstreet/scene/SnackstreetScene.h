// The snack street's scene: its entry parameters and its layers (its main layer and the host's
// button layer); nothing is preloaded.
#pragma once

#include <string>
#include <vector>

#include "host/scene_base.h"

namespace town::snackstreet {

inline constexpr int kSceneId = 25;
inline constexpr const char* kSceneName = "snackstreet";

class SnackstreetScene : public MarketScene {
 public:
  SnackstreetScene();

  // `nowBgPoint` stays absent when not given; `isReset` false by default.
  void ctor(const Value& params) override;
  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  std::vector<std::string> getResourceNames() override { return {}; }
  Value getResourcesInfos() override { return Value::table(); }
  // The back key leaves through the button layer.
  void onKeypadBackHandler() override;
};

}  // namespace town::snackstreet
