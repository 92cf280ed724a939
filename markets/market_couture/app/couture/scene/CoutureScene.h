// The couture shop's scene: the layers "main" and "button", the backdrop preloaded before the
// shop opens, and the back key handed to the button layer.
#pragma once

#include <string>
#include <vector>

#include "host/scene_base.h"
#include "host/value.h"

namespace town::couture {

inline constexpr int kSceneId = 46;
inline constexpr const char* kSceneName = "couture";

class CoutureScene : public MarketScene {
 public:
  CoutureScene();

  // The host's parameter copy; floor 1 and strip point (0, 0) when not given.
  void ctor(const Value& params) override;
  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  // The backdrop pictures, without extension.
  Value getResourcesInfos() override;
  bool isIgnoreAdForDrag() override { return true; }
  void onKeypadBackHandler() override;
};

}  // namespace town::couture
