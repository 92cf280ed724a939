// The school's scene ("seniorhighschool"): entry parameters with their defaults and the two
// layers; nothing is preloaded.
#pragma once

#include <string>
#include <vector>

#include "host/scene_base.h"
#include "host/value.h"

namespace town::seniorhighschool {

inline constexpr int kSceneId = 61;
inline constexpr const char* kSceneName = "seniorhighschool";

class SeniorhighschoolScene : public MarketScene {
 public:
  SeniorhighschoolScene();

  // The base, then `nowBgPoint` (0, 0), `isReset` false, `nowIndex` 1 and `isFloorMove` 1 when
  // absent; the layers read the same values.
  void ctor(const Value& params) override;
  void onRender() override {}
  void beginPage() override {}
  void endPage() override {}
  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  std::vector<std::string> getResourceNames() override { return {}; }
  Value getResourcesInfos() override { return Value::table(); }
  void onKeypadBackHandler() override;
};

}  // namespace town::seniorhighschool
