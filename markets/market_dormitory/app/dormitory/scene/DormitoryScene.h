// The dormitory's scene: the layers "main" and "button", the pictures preloaded before the place
// opens, and the back key handed to the button layer.
#pragma once

#include <string>
#include <vector>

#include "host/scene_base.h"
#include "host/value.h"

namespace town::dormitory {

inline constexpr int kSceneId = 60;
inline constexpr const char* kSceneName = "dormitory";

class DormitoryScene : public MarketScene {
 public:
  DormitoryScene();

  // The host's parameter copy; floor 1 and strip point (0, 0) when not given.
  void ctor(const Value& params) override;
  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  // The backdrop pictures and the furniture's fixed pictures, without extension.
  Value getResourcesInfos() override;
  bool isIgnoreAdForDrag() override { return true; }
  void onKeypadBackHandler() override;
};

}  // namespace town::dormitory
