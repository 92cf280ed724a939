// The home's scene: entry parameters, the choice between the ordinary and the guide layers,
// the preload list of each floor and the answer on full-screen advertisements.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/scene_base.h"
#include "host/value.h"

namespace town::zvhome {

inline constexpr int kSceneId = 11;
inline constexpr const char* kSceneName = "zvhome";
inline constexpr const char* kStickerGuideDoneKey = "MARKET_ZVHOME_STICKER_GUIDE_DONE";

// The user's guide stage: the host's getter when it has one, else the global.
Value guideStage();
// The stage as a number, an absent stage counting as 0.
double guideStageNumber();
// The user's guide group, none when the host has no user-type tool.
std::optional<int> userGroup();
// Whether the home guide has finished (common store; common mode only for the read).
bool stickerGuideDone();
// Entry parameters of the hub's home tile: the ground floor while a player of the guide group
// has the home guide due and not done, else none (the scene's default floor).
Value hubTileParams();

class ZvhomeScene : public MarketScene {
 public:
  ZvhomeScene();

  void ctor(const Value& params) override;
  void onRender() override {}
  void beginPage() override {}
  void endPage() override {}
  void onEnterTransitionFinish() override;

  std::vector<std::string> getLayerNames() override;
  std::vector<std::string> getResourceNames() override { return {}; }
  Value getResourcesInfos() override;
  bool isShowNativeAd() override;
  // The guide layer while it is the layer built.
  BaseMainLayer* getMainLayer() override;

  // An entry on the ground floor that no floor change made and that did not opt out.
  bool isGuideEntry() const;
  bool usesGuideLayer() const { return useGuideLayer_; }

 private:
  bool useGuideLayer_ = false;
};

}  // namespace town::zvhome
