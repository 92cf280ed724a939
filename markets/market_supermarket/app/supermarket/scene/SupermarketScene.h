// The supermarket's scene: its entry parameters and its two layers (main and the host's
// button layer); nothing is preloaded.
#pragma once

#include <string>
#include <vector>

#include "host/scene_base.h"

namespace town::supermarket {

inline constexpr int kSceneId = 3;
inline constexpr const char* kSceneName = "supermarket";

class SupermarketScene : public MarketScene {
 public:
  SupermarketScene();

  // `nowBgPoint` (default (0, 0), the entrance at the left edge) and `isReset` (default false).
  void ctor(const Value& params) override;
  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  std::vector<std::string> getResourceNames() override { return {}; }
  Value getResourcesInfos() override { return Value::table(); }
};

}  // namespace town::supermarket
