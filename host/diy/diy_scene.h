// The scene and button layer of the one-floor DIY places: the entry fields, the guide-layer
// rules, the native-advertisement answer, and the refresh keys of the button layer. Each DIY
// package's scene and button classes are these with their own constants.
#pragma once

#include <string>
#include <vector>

#include "host/layers/base_button_layer.h"
#include "host/scene_base.h"

namespace town {

struct DiySceneRules {
  enum class Guide {
    Never,  // the main layer always
    A,      // no ISOLDUSER41, not an old user without guide, guide group, stage 2
    B,      // guide group and stage 2
  };
  std::string tag;  // "DiyroomScene"
  Guide guide = Guide::Never;
  // Whether the scene answers on the native advertisement itself, and whether that answer
  // also needs a user who is not an old user without guide.
  bool answersNativeAd = false;
  bool adNeedsOldUserTest = false;
};

inline constexpr const char* kDiyActivityLabel = "建筑-DIY房屋建筑一";

class DiyScene : public MarketScene {
 public:
  explicit DiyScene(DiySceneRules rules);
  void onRender() override {}
  void onEnterTransitionFinish() override {}
  void beginPage() override;
  std::vector<std::string> getLayerNames() override;
  std::vector<std::string> getResourceNames() override { return {}; }
  Value getResourcesInfos() override { return Value::table(); }
  bool isIgnoreAdForDrag() override { return true; }
  bool isShowNativeAd() override;
  BaseMainLayer* getMainLayer() override;
  bool usesGuideLayer() const { return useGuideLayer_; }
  // Whether a layer choice now would build the guide layer.
  bool guideDue() const;

  DiySceneRules rules;

 private:
  bool useGuideLayer_ = false;
};

// The DIY button layer: a refresh writes NOW_TBLINDEX 2 and an empty TBLINDEX_POOL; leaving
// calls the host's advertisement-hold hook first when `_backHookTag` is set and the host has it.
class DiyButtonLayer : public BaseButtonLayer {
 public:
  DiyButtonLayer();
  void backToSelectScene(bool ignoreShader = false) override;
  // The way to the furniture maker. The maker is not part of this game: the request is logged
  // and the child stays in the place.
  virtual void onDiyfurniButton(Node* target, bool flag);
  std::string _backHookTag;
};

}  // namespace town
