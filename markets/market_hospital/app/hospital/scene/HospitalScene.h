// The hospital's scene (`Hospital`, entered as "hospital"): entry parameters with their
// defaults, the two layers and the preload list of the floor that opens.
#pragma once

#include <string>
#include <vector>

#include "host/scene_base.h"
#include "host/value.h"

namespace town::hospital {

inline constexpr int kSceneId = 10;
inline constexpr const char* kSceneName = "hospital";
inline constexpr const char* kSceneLabel = "Hospital";
inline constexpr float kStartX = -1720;

class HospitalScene : public MarketScene {
 public:
  HospitalScene();

  // The base, then the six parameters with their defaults; the layers read the same values.
  void ctor(const Value& params) override;
  void onRender() override {}
  void beginPage() override {}
  void endPage() override {}
  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  std::vector<std::string> getResourceNames() override { return {}; }
  Value getResourcesInfos() override;
  void getResFloor1(Value& res) const;
  void getResFloor2(Value& res) const { (void)res; }
  // The back key goes straight to the button layer (an open pop-up closes as the place is left).
  void onKeypadBackHandler() override;

  // The strip x a place entered from elsewhere opens at.
  static float defaultStartX();
};

}  // namespace town::hospital
