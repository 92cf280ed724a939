// The bakery's scene: its two entry parameters, the layers "main" and "button" and the
// pictures preloaded before the place opens.
#pragma once

#include <string>
#include <vector>

#include "host/scene_base.h"
#include "host/value.h"

namespace town::bakery {

inline constexpr int kSceneId = 21;
inline constexpr const char* kSceneName = "bakery";

class BakeryScene : public MarketScene {
 public:
  BakeryScene();

  // The host's parameter copy; `_nowBgPoint` (0, 0) and `_isReset` false when absent.
  void ctor(const Value& params) override;
  void onRender() override {}
  void beginPage() override {}
  void endPage() override {}

  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  std::vector<std::string> getResourceNames() override { return {}; }
  // The 154 pictures of the place, in load order, without extension.
  Value getResourcesInfos() override;
  bool isIgnoreAdForDrag() override { return true; }
  // The back key goes straight to the button layer's back operation.
  void onKeypadBackHandler() override;
};

}  // namespace town::bakery
