// The pet shop's scene: its two entry parameters and the layers "main" and "button".
#pragma once

#include <string>
#include <vector>

#include "host/scene_base.h"
#include "host/value.h"

namespace town::petshop {

inline constexpr const char* kSceneName = "Petshop";

class PetshopScene : public MarketScene {
 public:
  PetshopScene();

  // The host's parameter copy; `_nowBgPoint` (0, 0) and `_isReset` false when absent.
  void ctor(const Value& params) override;
  void onRender() override {}
  void beginPage() override {}
  void endPage() override {}

  std::vector<std::string> getLayerNames() override { return {"main", "button"}; }
  std::vector<std::string> getResourceNames() override { return {}; }
  Value getResourcesInfos() override { return Value::table(); }
  bool isIgnoreAdForDrag() override { return true; }
  // The back key goes straight to the button layer's back operation.
  void onKeypadBackHandler() override;
};

}  // namespace town::petshop
